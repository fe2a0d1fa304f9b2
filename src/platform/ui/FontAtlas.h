#pragma once
// The canvas's glyphs: DejaVu Sans and Sans Bold rasterised into one atlas, with the RGBA copy the GL
// backend uploads. That takes tens of milliseconds, so a windowed start begins it on a thread of its
// own before the window opens and the painter takes it once the window is there.
#include <memory>

struct ImFont;
struct ImFontAtlas;

namespace stin::FontAtlas {

struct Fonts {
    std::unique_ptr<ImFontAtlas> atlas;
    ImFont* regular = nullptr;  // the built-in font, with an error line, when the file is missing
    ImFont* bold = nullptr;     // null when its file is missing
};

// Starts the build on its own thread; later calls do nothing until the atlas is taken.
void startBuilding();
// Waits for the started build, or builds here. No Dear ImGui context may exist while a build runs on
// its thread (the library counts its allocations in the current one).
Fonts take();

}  // namespace stin::FontAtlas
