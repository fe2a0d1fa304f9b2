#pragma once
// Draws the canvases and the objective markers over the 3D picture at step 9, through Dear ImGui's
// draw lists and its OpenGL 3 backend. Only made when there is a window (benchmarks may build the draw
// lists without GL).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Status.h"
#include "platform/core/System.h"
#include "platform/math/Rect.h"

namespace stin {

class Text;

class CanvasPainter final : public System {
public:
    CanvasPainter();
    ~CanvasPainter() override;

    // withGl: the window's GL context is current and the lists are drawn; without, they are only built.
    Status init(bool withGl);
    void draw() override;
    // Lays the canvases out and fills ImGui's draw lists for this frame; draw() does this, then renders.
    void build();
    // Vertices in the last frame's lists, for benchmarks and tests.
    int vertexCount() const;
    // The pixels a text takes as drawn into a rectangle `width` pixels wide at `unit` pixels per canvas
    // unit: its widest line and all its lines' height.
    Vector2 textSize(const Text& text, float width, float unit) const;

    // Text the application lays over everything: lines at the right edge below the top strip (the frame
    // statistics) and a notice across the middle (the pause while the window is in the background).
    // Empty: none.
    std::vector<std::string> cornerLines;
    std::string notice;
    // Where the lines go on the screen as it is now, in pixels from the top-left corner.
    Rect statsBox() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace stin
