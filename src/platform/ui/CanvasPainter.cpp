/*
 * Draws the interface of a frame with ImGui's draw lists, using no ImGui windows or widgets. After
 * init has taken the fonts and made the context, each draw lays out the canvas again, fills the
 * background list with markers, touch controls and canvas nodes, puts the statistics and notice in
 * the foreground list, and hands the result to OpenGL. Without OpenGL the same lists are built but
 * not shown, so text can still be measured and vertices counted. Later shapes cover earlier ones,
 * so the order of the calls is the stacking order.
 */
#include "platform/ui/CanvasPainter.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/GlCommon.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Content.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ObjectiveMarker.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace stin {

namespace {

ImU32 rgba(const Color& c) {
    // Channels outside 0 to 1 are clamped before packing, so none spills into its neighbour; 0.5
    // becomes 127.5 and rounds to 128.
    auto b = [](float v) { return static_cast<int>(std::lround(Mathf::clamp01(v) * 255.0f)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Multiplies channel by channel, alpha included, so a white tint changes nothing and a half
// transparent one halves the opacity.
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImVec2 v(float x, float y) { return ImVec2(x, y); }

}  // namespace

struct CanvasPainter::Impl {
    std::unique_ptr<ImFontAtlas> fonts;  // shared with the context, which does not own it
    ImGuiContext* context = nullptr;
    bool withGl = false;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    std::map<std::string, std::pair<GLuint, Vector2>> textures;  // sprite name: texture, pixel size

    // Textures and the backend go first, while the ImGui context still exists, and the OpenGL
    // context must still be current for them. The font atlas is a member, so it is freed after
    // this body and outlives the context that uses it. A painter that was never initialised has
    // nothing to undo here.
    ~Impl() {
        if (!context) return;
        ImGui::SetCurrentContext(context);
        if (withGl) {
            for (auto& [name, t] : textures)
                if (t.first) glDeleteTextures(1, &t.first);
            ImGui_ImplOpenGL3_Shutdown();
        }
        ImGui::DestroyContext(context);
    }

    // Loads a sprite at its first use and keeps the answer, failures included: a missing file is
    // stored as texture 0, so it is logged once and not read again each frame. The file is read
    // without OpenGL too, so a missing sprite is reported there as well. The returned reference
    // stays good when more sprites are added, because a std::map does not move its entries.
    const std::pair<GLuint, Vector2>& texture(const std::string& name) {
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        std::pair<GLuint, Vector2> t{0, {}};
        Bitmap img;
        if (Status s = readImage(Content::path("textures/" + name + ".png"), 4, img); !s) {
            Log::error("Image: " + s.message);
        } else if (withGl) {
            glGenTextures(1, &t.first);
            glBindTexture(GL_TEXTURE_2D, t.first);
            // OpenGL's default minifying filter expects mipmaps, and only level 0 is uploaded, so
            // without this the texture would be incomplete and not sample properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
            t.second = {static_cast<float>(img.width), static_cast<float>(img.height)};
        }
        return textures.emplace(name, t).first->second;
    }

    // Bold text falls back to the regular face when no bold font was loaded.
    ImFont* fontOf(const Text& t) const { return t.bold && bold ? bold : regular; }
    // Font sizes are in canvas units and unit is the screen pixels in one of them; the floor of 1
    // pixel keeps the size positive for the divisions and measuring that follow.
    static float sizeOf(const Text& t, float unit) { return std::max(1.0f, static_cast<float>(t.fontSize) * unit); }

    // The text broken at newlines and wrapped at word boundaries to `width` pixels.
    std::vector<std::pair<const char*, const char*>> lines(const Text& t, float size, float width) const {
        ImFont* font = fontOf(t);
        // The wrap function takes a factor relative to the size the font was baked at, not pixels:
        // 20 pixel text from a font baked at 40 gives 0.5.
        const float scale = size / font->FontSize;
        // The pairs point into t.text and copy nothing, so they are good only while that string is
        // unchanged.
        std::vector<std::pair<const char*, const char*>> out;
        const char* s = t.text.c_str();
        const char* end = s + t.text.size();
        while (s < end) {
            const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
            const char* lineEnd = nl ? nl : end;
            while (s < lineEnd) {
                // A width of zero or less turns wrapping off, and only newlines then break the
                // text.
                const char* wrap = width > 0 ? font->CalcWordWrapPositionA(scale, s, lineEnd, width) : lineEnd;
                // Taking at least one character makes sure the loop moves on when not even one
                // fits; otherwise it would never end.
                if (wrap == s) wrap = s + 1;  // a word wider than the box goes on its own line
                out.emplace_back(s, wrap);
                s = wrap;
                while (s < lineEnd && *s == ' ') ++s;
            }
            if (nl) {
                // An empty line between two newlines still takes its height.
                if (out.empty() || out.back().second != nl) out.emplace_back(nl, nl);
                // Steps over the newline. "a\n\nb" gives three lines, the middle one empty, while
                // a newline at the very end adds no further line.
                s = nl + 1;
            }
        }
        return out;
    }

    // Places the lines by the alignment number: the quotient by 3 picks top, middle or bottom and
    // the remainder left, centre or right. Alignment 5, for example, has quotient 1 and remainder
    // 2, so the block is centred in height and each line ends at the right edge. Text taller than
    // its box is not cut off and runs over it.
    void text(ImDrawList* dl, const Text& t, const Rect& r, float unit) {
        if (t.text.empty()) return;
        ImFont* font = fontOf(t);
        const float size = sizeOf(t, unit);
        const auto ls = lines(t, size, r.width);
        const int a = static_cast<int>(t.alignment);
        const float total = size * static_cast<float>(ls.size());
        float y = a / 3 == 0 ? r.y : a / 3 == 1 ? r.y + (r.height - total) * 0.5f : r.y + r.height - total;
        const ImU32 col = rgba(t.color);
        for (const auto& [b, e] : ls) {
            const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
            const float x = a % 3 == 0 ? r.x : a % 3 == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
            // Glyphs start on whole pixels to stay sharp. Only the drawn position is rounded,
            // while y keeps its fraction, so rounding errors do not add up from line to line.
            dl->AddText(font, size, v(std::floor(x), std::floor(y)), col, b, e);
            y += size;
        }
    }

    // Measures with the same line breaking as the drawing, so the two agree: the widest line by
    // the number of lines times the font size. Empty text measures 0 by 0.
    Vector2 textSize(const Text& t, float width, float unit) const {
        const float size = sizeOf(t, unit);
        Vector2 out{0, 0};
        for (const auto& [b, e] : lines(t, size, width)) {
            out.x = std::max(out.x, fontOf(t)->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x);
            out.y += size;
        }
        return out;
    }

    // Draws the sprite if it has a texture, else the crosshair, else a plain rectangle, so an
    // image whose file failed to load still shows as a block of its colour. An enabled Selectable
    // on the same object tints whichever is drawn.
    void image(ImDrawList* dl, const stin::Image& img, const Rect& r) {
        Color c = img.color;
        if (const Selectable* s = img.gameObject().getComponent<Selectable>(); s && s->isActiveAndEnabled()) c = times(c, s->tint());
        const float fill = Mathf::clamp01(img.fillAmount);
        if (fill <= 0.0f) return;
        if (!img.sprite.empty()) {
            const auto& [tex, px] = texture(img.sprite);
            if (tex) {
                Rect d = r;
                if (img.preserveAspect && px.x > 0 && px.y > 0) {
                    // The smaller ratio fits the whole sprite inside, centred: 100x50 pixels in a
                    // 200x200 box have ratios 2 and 4, so the sprite is drawn 200x100 with 50
                    // pixels free above and below.
                    const float k = std::min(r.width / px.x, r.height / px.y);
                    d = {r.x + (r.width - px.x * k) * 0.5f, r.y + (r.height - px.y * k) * 0.5f, px.x * k, px.y * k};
                }
                // The width and the texture coordinate shrink by the same fill, so a partly filled
                // sprite is cut off at the right and not squeezed.
                dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), v(d.x, d.y),
                             v(d.x + d.width * fill, d.y + d.height), v(0, 0), v(fill, 1), rgba(c));
                return;
            }
        }
        if (img.shape == ImageShape::Crosshair) {
            crosshair(dl, r, c);
            return;
        }
        dl->AddRectFilled(v(r.x, r.y), v(r.x + r.width * fill, r.y + r.height), rgba(c));
    }

    // Each stroke has a dark edge, so the mark shows on the sky and on pale stone alike.
    static void crosshair(ImDrawList* dl, const Rect& r, const Color& c) {
        const ImVec2 m = v(r.center().x, r.center().y);
        // Taken from the shorter side, so the arms are of equal length in a box that is not
        // square. With a half of 50 each arm runs from 17.5 to 50 pixels from the centre and is 7
        // wide.
        const float half = std::min(r.width, r.height) * 0.5f;
        const float gap = half * 0.35f, w = std::max(2.0f, half * 0.14f);
        const ImU32 col = rgba(c), edge = rgba({0, 0, 0, c.a * 0.6f});
        const ImVec2 dirs[] = {v(1, 0), v(-1, 0), v(0, 1), v(0, -1)};
        for (const ImVec2& d : dirs) {
            const ImVec2 a = v(m.x + d.x * gap, m.y + d.y * gap), b = v(m.x + d.x * half, m.y + d.y * half);
            // The edge goes first and is 2 pixels wider, which leaves 1 pixel of it showing on
            // each side of the stroke.
            dl->AddLine(a, b, edge, w + 2.0f);
            dl->AddLine(a, b, col, w);
        }
        dl->AddCircleFilled(m, w * 0.75f + 1.0f, edge, 12);
        dl->AddCircleFilled(m, w * 0.75f, col, 12);
    }

    // With a handle the track takes the middle 40 percent of the height and the handle the full
    // height; without one the track fills the box. The handle's centre runs from the left edge to
    // the right, so at either end half of it lies outside the box.
    void slider(ImDrawList* dl, const Slider& s, const Rect& r) {
        const Color tint = s.tint();
        const float t = s.normalizedValue();
        const float trackH = s.showHandle ? r.height * 0.4f : r.height;
        const float ty = r.y + (r.height - trackH) * 0.5f;
        const float round = trackH * 0.5f;
        dl->AddRectFilled(v(r.x, ty), v(r.x + r.width, ty + trackH), rgba(times(s.backgroundColor, tint)), round);
        // Skipped at zero, where the bar would have no width to draw.
        if (t > 0.0f) dl->AddRectFilled(v(r.x, ty), v(r.x + r.width * t, ty + trackH), rgba(times(s.fillColor, tint)), round);
        if (s.showHandle)
            dl->AddCircleFilled(v(r.x + r.width * t, r.y + r.height * 0.5f), r.height * 0.5f, rgba(times(s.handleColor, tint)), 24);
    }

    // The box is a square at the left of the rectangle, centred in height. The mark is inset by a
    // quarter of the side, so it covers half the side, and unlike the box it takes no tint.
    void toggle(ImDrawList* dl, const Toggle& t, const Rect& r) {
        const float side = std::min(r.width, r.height);
        const Rect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
        dl->AddRectFilled(v(box.x, box.y), v(box.x + side, box.y + side), rgba(times(t.boxColor, t.tint())), side * 0.15f);
        if (t.isOn()) {
            const float k = side * 0.25f;
            dl->AddRectFilled(v(box.x + k, box.y + k), v(box.x + side - k, box.y + side - k), rgba(t.checkColor), side * 0.1f);
        }
    }

    void progress(ImDrawList* dl, const ProgressBar& p, const Rect& r) {
        dl->AddRectFilled(v(r.x, r.y), v(r.x + r.width, r.y + r.height), rgba(p.backgroundColor));
        // The bar's value is a plain fraction with no limit of its own here, so it is clamped to
        // keep the bar inside its background.
        const float t = Mathf::clamp01(p.value);
        if (t > 0.0f) dl->AddRectFilled(v(r.x, r.y), v(r.x + r.width * t, r.y + r.height), rgba(p.color));
    }

    // A gold frame just outside the focused widget, drawn under it so the widget's own corners stay.
    void focusRing(ImDrawList* dl, const Rect& r, float unit) {
        const float out = 5.0f * unit;
        dl->AddRect(v(r.x - out, r.y - out), v(r.x + r.width + out, r.y + r.height + out), rgba({1.0f, 0.8f, 0.2f, 1.0f}),
                    6.0f * unit, 0, 4.0f * unit);
    }

    // Round buttons with a white sign, brighter while held; the look pad as a faint frame with a ring under
    // each pointer that drives it. Faded while the mouse is captured: fingers still work, the mouse does not.
    void controls(ImDrawList* dl, const OnScreenControls& c, const TouchControls& touch) {
        // Both factors go into one fade that multiplies every alpha below, the dark discs as well
        // as the white lines.
        const float fade = (c.faded ? 0.35f : 1.0f) * c.opacity(), u = c.unit();
        auto white = [&](float alpha) { return rgba({1, 1, 1, alpha * fade}); };
        for (const OnScreenControls::Placement& p : c.placements()) {
            if (!touch.visible(p.name) || !touch.imageShown(p.name)) continue;
            const Rect& r = p.rect;
            if (p.isPad) {
                const float in = 8.0f * u;
                dl->AddRect(v(r.x + in, r.y + in), v(r.x + r.width - in, r.y + r.height - in), white(0.15f), 24.0f * u, 0,
                            2.0f * u);
                for (const Vector2& at : c.padPointers())
                    dl->AddCircle(v(at.x, at.y), 40.0f * u, white(0.6f), 32, 3.0f * u);
                continue;
            }
            // Lit when either source reports it held, the on-screen controls or the touch controls
            // under the same name.
            const bool held = c.held(p.name) || touch.getButton(p.name);
            const ImVec2 mid = v(r.center().x, r.center().y);
            const float radius = std::min(r.width, r.height) * 0.5f;
            dl->AddCircleFilled(mid, radius, rgba({0, 0, 0, (held ? 0.55f : 0.3f) * fade}), 40);
            dl->AddCircle(mid, radius - u, white(held ? 0.95f : 0.6f), 40, 3.0f * u);
            sign(dl, p.name, mid, radius * 0.5f, white(held ? 1.0f : 0.85f));
        }
    }

    // Draws the sign for a control by its name, in coordinates around the centre with s as the
    // unit and y pointing down. The names must match those of the placements exactly; a name not
    // listed here gets a button without a sign.
    static void sign(ImDrawList* dl, const std::string& name, ImVec2 c, float s, ImU32 col) {
        auto at = [&](float x, float y) { return v(c.x + x * s, c.y + y * s); };
        if (name == "Up") dl->AddTriangleFilled(at(0, -0.9f), at(0.8f, 0.5f), at(-0.8f, 0.5f), col);
        if (name == "Down") dl->AddTriangleFilled(at(0, 0.9f), at(-0.8f, -0.5f), at(0.8f, -0.5f), col);
        if (name == "Left") dl->AddTriangleFilled(at(-0.9f, 0), at(0.5f, -0.8f), at(0.5f, 0.8f), col);
        if (name == "Right") dl->AddTriangleFilled(at(0.9f, 0), at(-0.5f, 0.8f), at(-0.5f, -0.8f), col);
        if (name == "Attack") {
            // A blade with its cross-guard.
            dl->AddLine(at(-0.7f, 0.7f), at(0.9f, -0.9f), col, 0.22f * s);
            dl->AddLine(at(-0.75f, 0.15f), at(-0.15f, 0.75f), col, 0.22f * s);
        }
        if (name == "weaponShuriken") {
            // A four-pointed star.
            ImVec2 pts[8];
            for (int i = 0; i < 8; ++i) {
                // Eight points 45 degrees apart, the even ones tips at 0.95 and the odd ones
                // notches at 0.32.
                const float angle = static_cast<float>(i) * 3.14159265f / 4.0f, k = i % 2 ? 0.32f : 0.95f;
                pts[i] = at(std::cos(angle) * k, std::sin(angle) * k);
            }
            // The star is not convex and the fill call needs a convex shape, so it is drawn as the
            // square of the four notches plus one triangle for each tip. Tip 0 lies between points
            // 7 and 1, hence the wrap by 8.
            const ImVec2 inner[4] = {pts[1], pts[3], pts[5], pts[7]};
            dl->AddConvexPolyFilled(inner, 4, col);
            for (int i = 0; i < 8; i += 2) dl->AddTriangleFilled(pts[(i + 7) % 8], pts[i], pts[i + 1], col);
        }
    }

    // The frame statistics: lines at the right edge below the HUD's top strip, scaled as the HUD and the
    // touch controls are, so they cover neither the health and clock at the top nor the buttons below.
    struct Stats {
        float size, pad;
        Rect box;
    };
    // Sizes the box to its widest line and sets it one padding in from the right edge. Drawing and
    // statsBox both use this, so the reported box is the drawn one; a change to the layout belongs
    // here and not in overlay. The text never gets smaller than 12 pixels, though the padding
    // keeps shrinking with the screen.
    Stats statsLayout(const std::vector<std::string>& lines, float w, float h) const {
        const float unit = std::min(h / OnScreenControls::kReferenceHeight, w / OnScreenControls::kReferenceWidth);
        const float size = std::max(12.0f, 17.0f * unit), pad = 8.0f * unit;
        float width = 0.0f;
        for (const std::string& l : lines) width = std::max(width, regular->CalcTextSizeA(size, FLT_MAX, 0.0f, l.c_str()).x);
        const float boxW = width + pad * 2, boxH = size * static_cast<float>(lines.size()) + pad * 2;
        return {size, pad, {w - pad - boxW, kStatsTop * unit, boxW, boxH}};
    }
    static constexpr float kStatsTop = 112.0f;  // reference pixels: below the pause button

    // The frame statistics (above) and the notice in a band across the middle.
    void overlay(ImDrawList* dl, const std::vector<std::string>& corner, const std::string& notice, float w, float h) {
        const float unit = h / 720.0f;
        if (!corner.empty()) {
            const Stats st = statsLayout(corner, w, h);
            const Rect& b = st.box;
            dl->AddRectFilled(v(b.x, b.y), v(b.x + b.width, b.y + b.height), IM_COL32(0, 0, 0, 170), st.pad * 0.75f);
            float y = b.y + st.pad;
            for (const std::string& l : corner) {
                dl->AddText(regular, st.size, v(std::floor(b.x + st.pad), std::floor(y)), IM_COL32(255, 255, 255, 255), l.c_str());
                y += st.size;
            }
        }
        // The notice is split at newlines only and never wrapped, so a long line can run past both
        // sides of the screen.
        if (!notice.empty()) {
            std::vector<std::string> lines;
            for (std::size_t start = 0; start <= notice.size();) {
                // Without a further newline find returns npos, which min turns into the end of the
                // text. For "a\nb" the pieces are 0 to 1 and 2 to 3, then start is 4 and the loop
                // ends. A newline at the end does give an empty last line here.
                const std::size_t nl = std::min(notice.find('\n', start), notice.size());
                lines.push_back(notice.substr(start, nl - start));
                start = nl + 1;
            }
            const float size = std::max(16.0f, 34.0f * unit), pad = 20.0f * unit;
            const float height = size * static_cast<float>(lines.size());
            float y = (h - height) * 0.5f;
            dl->AddRectFilled(v(0, y - pad), v(w, y + height + pad), IM_COL32(0, 0, 0, 190));
            for (const std::string& l : lines) {
                const float lw = regular->CalcTextSizeA(size, FLT_MAX, 0.0f, l.c_str()).x;
                dl->AddText(regular, size, v(std::floor((w - lw) * 0.5f), std::floor(y)), IM_COL32(255, 255, 255, 255), l.c_str());
                y += size;
            }
        }
    }

    // The regular font is used here because marker labels are drawn in it; measuring in another
    // would make their boxes wrong.
    Vector2 measure(const std::string& text, float size) const {
        const ImVec2 ts = regular->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
        return {ts.x, ts.y};
    }

    void marker(ImDrawList* dl, const ObjectiveMarker::Drawn& d) {
        const ObjectiveMarker::Placement& p = d.at;
        const float size = d.iconPixels;
        const ImU32 icon = rgba(d.marker->iconColor);
        if (p.onScreen) {
            // A pin: a ring with a dot, its point on the target.
            const ImVec2 c = v(p.x, p.y - size * 0.9f);
            // The triangle's lower corner is the target itself and the ring sits 0.9 of the size
            // above it, so the pin points at the target and does not cover it.
            dl->AddTriangleFilled(v(p.x - size * 0.35f, c.y + size * 0.2f), v(p.x + size * 0.35f, c.y + size * 0.2f), v(p.x, p.y), icon);
            dl->AddCircleFilled(c, size * 0.5f, icon, 24);
            dl->AddCircleFilled(c, size * 0.2f, IM_COL32(0, 0, 0, 160), 16);
        } else {
            // An arrow at the edge pointing toward the target.
            const float ca = std::cos(p.angle), sa = std::sin(p.angle);
            // Turns the arrow's own coordinates by the angle and scales them. At angle 0 the tip
            // at 0.6 points right; since y grows downward, a quarter turn makes it point down.
            auto at = [&](float fx, float fy) { return v(p.x + (fx * ca - fy * sa) * size, p.y + (fx * sa + fy * ca) * size); };
            dl->AddTriangleFilled(at(0.6f, 0.0f), at(-0.4f, -0.45f), at(-0.4f, 0.45f), icon);
        }
        if (!d.label.empty())
            dl->AddText(regular, d.fontPixels, v(std::floor(d.labelBox.x), std::floor(d.labelBox.y)), rgba(d.marker->textColor),
                        d.label.c_str());
    }
};

CanvasPainter::CanvasPainter() : m(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the full Impl to destroy it.
CanvasPainter::~CanvasPainter() = default;

// Must run before anything that measures or draws, since those use the context and fonts set here.
// Without OpenGL no backend is started, and the rest works the same.
Status CanvasPainter::init(bool withGl) {
    IMGUI_CHECKVERSION();
    // Before the context: a build still running on its thread must not see one.
    FontAtlas::Fonts fonts = FontAtlas::take();
    m->fonts = std::move(fonts.atlas);
    m->regular = fonts.regular;
    m->bold = fonts.bold;
    // Giving the context an atlas makes it share that one instead of making and owning its own.
    m->context = ImGui::CreateContext(m->fonts.get());
    ImGui::SetCurrentContext(m->context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    m->withGl = withGl;
    if (withGl && !ImGui_ImplOpenGL3_Init(gl::kShaderHeader)) return Status::fail("the canvas's OpenGL backend did not start");
    return Status::success();
}

// Fills the draw lists for one frame without touching the framebuffer. ImGui's current context is
// global, so this and the other methods that use ImGui select the painter's own first.
void CanvasPainter::build() {
    ImGui::SetCurrentContext(m->context);
    CanvasSystem& canvas = CanvasSystem::get();
    // Again, after this frame's updates changed texts, values and what is shown.
    canvas.layout();
    ImGuiIO& io = ImGui::GetIO();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    io.DisplaySize = ImVec2(w, h);
    // ImGui wants a time step above zero, and the floor gives it one even when no time has passed
    // between two frames. Unscaled time keeps going when the game's time is slowed or stopped.
    io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime);
    if (m->withGl) ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();

    if (const Camera* cam = Camera::main()) {
        auto measure = [this](const std::string& text, float size) { return m->measure(text, size); };
        // The nearest last, on top.
        const std::vector<ObjectiveMarker::Drawn> drawn = ObjectiveMarker::layoutAll(*cam, w, h, measure);
        // The layout gives the nearest marker first, so the list is walked backwards.
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) m->marker(dl, *it);
    }

    // Under the canvas, which also gets the first chance at a pointer.
    const World& world = World::current();
    if (const OnScreenControls* c = world.system<OnScreenControls>())
        if (const TouchControls* touch = world.system<TouchControls>()) m->controls(dl, *c, *touch);

    const Selectable* focus = canvas.focused();
    // Nodes are painted in the order the canvas system lists them, and the components of one
    // object in their own order, so a component added later covers an earlier one.
    for (const CanvasSystem::Node& n : canvas.nodes()) {
        if (focus && &focus->gameObject() == n.object) m->focusRing(dl, n.rect, n.unit);
        for (const auto& c : n.object->components()) {
            // Each component is tested by itself, so disabling one hides only its part of the
            // object. Types not named in the chain, such as Button, draw nothing of their own.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* img = dynamic_cast<const stin::Image*>(c.get()))
                m->image(dl, *img, n.rect);
            else if (auto* t = dynamic_cast<const Text*>(c.get()))
                m->text(dl, *t, n.rect, n.unit);
            else if (auto* s = dynamic_cast<const Slider*>(c.get()))
                m->slider(dl, *s, n.rect);
            else if (auto* tg = dynamic_cast<const Toggle*>(c.get()))
                m->toggle(dl, *tg, n.rect);
            else if (auto* p = dynamic_cast<const ProgressBar*>(c.get()))
                m->progress(dl, *p, n.rect);
        }
    }
    // The foreground list is rendered after the background one, which keeps the statistics and the
    // notice above every canvas whatever its sorting order.
    m->overlay(ImGui::GetForegroundDrawList(), cornerLines, notice, w, h);
    ImGui::Render();
}

void CanvasPainter::draw() {
    build();
    if (!m->withGl) return;
    // The scene may have left another framebuffer or viewport bound, and the canvas belongs on the
    // window at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    gl::checkErrors("drawing the canvas");
}

// With no lines it still returns a box of bare padding, although nothing is drawn then.
Rect CanvasPainter::statsBox() const {
    ImGui::SetCurrentContext(m->context);
    return m->statsLayout(cornerLines, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())).box;
}

Vector2 CanvasPainter::textSize(const Text& t, float width, float unit) const {
    ImGui::SetCurrentContext(m->context);
    return m->textSize(t, width, unit);
}

// Counts the vertices of the last built frame. Before the first one ImGui has no draw data, and
// the answer is 0.
int CanvasPainter::vertexCount() const {
    ImGui::SetCurrentContext(m->context);
    const ImDrawData* d = ImGui::GetDrawData();
    return d ? d->TotalVtxCount : 0;
}

}  // namespace stin
