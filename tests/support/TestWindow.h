#pragma once
// For tests in window/ folders: a window of the given size without vsync, with the screen size set to
// it. Null, with the test failed, when it does not open or comes out another size.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Screen.h"
#include "platform/render/Window.h"

namespace stin::test {

inline std::unique_ptr<Window> openTestWindow(int width = 1280, int height = 720) {
    WindowOptions wo;
    wo.vsync = false;
    wo.width = width;
    wo.height = height;
    std::unique_ptr<Window> window;
    const Status opened = Window::open(wo, window);
    EXPECT_TRUE(opened) << opened.message;
    if (!window) return nullptr;
    EXPECT_EQ(width, window->width());
    EXPECT_EQ(height, window->height());
    if (window->width() != width || window->height() != height) return nullptr;
    Screen::setSize(width, height);
    return window;
}

}  // namespace stin::test
