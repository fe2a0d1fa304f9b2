/*
 * Opens the SDL2 library at the first loadSdl or sdlApi call and keeps the outcome, good or bad,
 * for the rest of the run; loadSdl reports a failure to its caller, while sdlApi ends the process.
 */
#include "platform/render/SdlApi.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/SharedLibrary.h"

namespace stin {

namespace {

struct Loaded {
    SdlApi api;
    bool ok = false;
    std::string error;
};

const Loaded& loaded() {
    static const Loaded l = [] {
        Loaded out;
        void* library = openSharedLibrary({"libSDL2-2.0.so.0", "libSDL2.so"}, out.error);
        if (!library) return out;
        const char* missing = nullptr;
// The name is only stringized or pasted, so the header's SDL_ macros don't expand here and the
// real symbol names are looked up. The first one missing is the one reported.
#define STIN_SDL_RESOLVE(name)                                                                                         \
    out.api.name##_ = reinterpret_cast<decltype(out.api.name##_)>(sharedLibrarySymbol(library, #name));              \
    if (!out.api.name##_ && !missing) missing = #name;
        STIN_SDL_FUNCTIONS(STIN_SDL_RESOLVE)
#undef STIN_SDL_RESOLVE
        if (missing)
            out.error = std::string("the SDL2 library has no ") + missing;
        else
            out.ok = true;
        return out;
    }();
    return l;
}

}  // namespace

bool loadSdl(std::string& error) {
    const Loaded& l = loaded();
    if (!l.ok) error = "cannot load SDL2: " + l.error;
    return l.ok;
}

const SdlApi& sdlApi() {
    const Loaded& l = loaded();
    if (!l.ok) {
        std::fprintf(stderr, "stin: cannot load SDL2: %s\n", l.error.c_str());
        std::exit(1);
    }
    return l.api;
}

}  // namespace stin
