/*
 * Holds the picture size, nominal until setSize is called, and never lets a side fall below 1.
 */
#include "platform/core/Screen.h"

#include <algorithm>

namespace stin::Screen {

namespace {
int g_width = kNominalWidth;
int g_height = kNominalHeight;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }

void setSize(int w, int h) {
    g_width = std::max(1, w);
    g_height = std::max(1, h);
}

}  // namespace stin::Screen
