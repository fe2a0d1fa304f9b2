#pragma once
// The size of the picture in pixels: the window's drawable size, or a nominal 1280×720 when headless so
// that projections and the canvas layout are the same with and without a window.
namespace stin::Screen {

inline constexpr int kNominalWidth = 1280;
inline constexpr int kNominalHeight = 720;

int width();
int height();
void setSize(int width, int height);

}  // namespace stin::Screen
