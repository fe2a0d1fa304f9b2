#include "platform/ui/FontAtlas.h"

#include <imgui.h>

#include <filesystem>
#include <future>
#include <string>

#include "platform/core/Log.h"

namespace stin::FontAtlas {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr float kAtlasFontSize = 48.0f;  // glyphs are drawn scaled from this size
constexpr ImWchar kDoubleAngleOpen = 0x300A, kDoubleAngleClose = 0x300B;

struct Built {
    Fonts fonts;
    std::string error;  // logged by whoever takes it: the log belongs to the game's thread
};

Built build() {
    Built b;
    b.fonts.atlas = std::make_unique<ImFontAtlas>();
    ImFontAtlas& atlas = *b.fonts.atlas;
    // Czech needs Latin Extended-A besides Latin-1; the geometric shapes give hints their arrowheads.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x25A0, 0x25FF, 0};
    const std::string regular = std::string(kFontDir) + "DejaVuSans.ttf", bold = std::string(kFontDir) + "DejaVuSans-Bold.ttf";
    if (std::filesystem::exists(regular)) {
        b.fonts.regular = atlas.AddFontFromFileTTF(regular.c_str(), kAtlasFontSize, nullptr, ranges);
        if (std::filesystem::exists(bold)) b.fonts.bold = atlas.AddFontFromFileTTF(bold.c_str(), kAtlasFontSize, nullptr, ranges);
    }
    if (!b.fonts.regular) {
        b.error = "Canvas: the font " + regular + " is missing (package fonts-dejavu-core); using the built-in one";
        b.fonts.regular = atlas.AddFontDefault();
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    // The hints' double angle brackets have no glyph in the font: they are drawn as its guillemets
    // rather than as question marks.
    for (ImFont* font : {b.fonts.regular, b.fonts.bold}) {
        if (!font) continue;
        font->AddRemapChar(kDoubleAngleOpen, 0x00AB);
        font->AddRemapChar(kDoubleAngleClose, 0x00BB);
    }
    return b;
}

std::future<Built>& pending() {
    static std::future<Built> f;
    return f;
}

}  // namespace

void startBuilding() {
    if (!pending().valid()) pending() = std::async(std::launch::async, build);
}

Fonts take() {
    Built b = pending().valid() ? pending().get() : build();
    if (!b.error.empty()) Log::error(b.error);
    return std::move(b.fonts);
}

}  // namespace stin::FontAtlas
