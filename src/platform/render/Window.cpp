/*
 * Opens the SDL window with its OpenGL context, feeds its events to the game, and reads back the
 * finished picture. open builds everything in order and undoes the earlier steps when a later one
 * fails; the destructor takes it down in reverse. poll handles gamepads coming and going itself,
 * and passes the rest through translateEvent with sizes measured for that event.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/GlCommon.h"
#include "platform/render/SdlApi.h"
#include "platform/render/SdlEvents.h"

namespace stin {

namespace {

// Open gamepads by instance id, one table for the whole process. A handle in it is owned here and
// closed on removal or by the window's destructor.
std::map<SDL_JoystickID, SDL_GameController*>& pads() {
    static std::map<SDL_JoystickID, SDL_GameController*> p;
    return p;
}

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

}  // namespace

Status Window::open(const WindowOptions& o, std::unique_ptr<Window>& out) {
    // This has to come before any SDL_ call: those go through sdlApi, which would end the process
    // where this returns a failure.
    if (std::string error; !loadSdl(error)) return Status::fail(error);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return Status::fail(std::string("cannot start the video system: ") + SDL_GetError());
    // Context attributes act on windows and contexts made later, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Touch screens send fingers only; the canvas gets the mouse from us, not from SDL's copies.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w) {
        // The message is built before the cleanup, since later SDL calls may replace the error
        // text.
        Status failed = Status::fail(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return failed;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Status failed = Status::fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return failed;
    }
    SDL_GL_MakeCurrent(w, ctx);
    // A game is watched, not read: keep the screen from dimming.
    SDL_DisableScreenSaver();
    out.reset(new Window());
    out->m_window = w;
    out->m_context = ctx;
    out->m_fullscreen = o.fullscreen;
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent, as
    // must the glGetString calls below.
    out->setVsync(o.vsync);
    Log::info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return Status::success();
}

Window::~Window() {
    // Pads are closed while the controller subsystem is still running, and the context goes before
    // its window.
    for (auto& [id, pad] : pads()) SDL_GameControllerClose(pad);
    pads().clear();
    if (m_captured) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(sdl(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    // The last one out also closes what SDL opened on the side (its session bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Drawable pixels, which on a high-density screen can be more than the size asked for in open.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl(m_window), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl(m_window), &w, &h);
    return h;
}

void Window::swap() { SDL_GL_SwapWindow(sdl(m_window)); }

void Window::toggleFullscreen() { setFullscreen(!m_fullscreen); }

void Window::setFullscreen(bool on) {
    if (on == m_fullscreen) return;
    m_fullscreen = on;
    SDL_SetWindowFullscreen(sdl(m_window), m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::setVsync(bool on) {
    // An interval of -1 asks for adaptive sync, where a late frame is shown at once instead of
    // waiting for the next refresh. Drivers without it refuse, and plain sync is used.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on) SDL_GL_SetSwapInterval(0);
}

void Window::capturePointer(bool on) {
    if (on == m_captured) return;
    m_captured = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

// Returns one event per call, skipping those the game has no use for; call it until it answers
// false to empty the queue.
bool Window::poll(WindowEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out = WindowEvent();
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // Here which is a device index, good only for opening; on removal it is the
                // instance id. The table is keyed by the instance id so that the two can meet.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                    pads()[id] = c;
                    out.type = WindowEvent::Type::PadAdded;
                    out.pad = id;
                    Log::info(std::string("Gamepad connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
                    return true;
                }
                continue;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = pads().find(e.cdevice.which);
                if (it != pads().end()) {
                    SDL_GameControllerClose(it->second);
                    pads().erase(it);
                }
                // Reported even when the id was not in the table.
                out.type = WindowEvent::Type::PadRemoved;
                out.pad = e.cdevice.which;
                return true;
            }
            default: break;
        }
        // Measured anew for each event, so one that follows a resize in the same batch is scaled
        // by the new size.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(sdl(m_window), &ww, &wh);
        const EventScale scale{static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(width()),
                               static_cast<float>(height())};
        if (!translateEvent(e, scale, out)) continue;
        if (out.type == WindowEvent::Type::FocusLost) m_focused = false;
        if (out.type == WindowEvent::Type::FocusGained) m_focused = true;
        return true;
    }
    return false;
}

// Gives tightly packed RGB rows, top row first. Call it after drawing and before swap, as the back
// buffer's content is undefined once swapped; a window without area gives false.
bool Window::readPixels(std::vector<std::uint8_t>& rgb, int& w, int& h) const {
    w = width();
    h = height();
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // GL pads rows to 4 bytes by default: a width of 5 makes 15 bytes, padded to 16, which would
    // slant the picture and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows start at the bottom.
    rgb.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    // With h = 3, output row 0 takes raw row 2 and row 2 takes raw row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row, rgb.data() + static_cast<std::size_t>(y) * row);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace stin
