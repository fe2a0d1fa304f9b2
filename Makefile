# The two commands of the README. Each installs what is missing, configures, builds, then plays or tests.
PACKAGES := cmake g++ make pkg-config ccache libbullet-dev librecast-dev libsdl2-dev libgl-dev \
            libimgui-dev libstb-dev fonts-dejavu-core nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev xvfb xauth libgl1-mesa-dri xdg-utils
PRESET ?= release
JOBS ?= $(shell nproc)
# Flags for the game: make play ARGS="--scene playground"
ARGS ?=

.PHONY: play test build deps bench

deps:
	@tools/ensure-packages $(PACKAGES)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

play: build
	@tools/play build/$(PRESET) $(ARGS)

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do echo "== $$b"; $$b; done
