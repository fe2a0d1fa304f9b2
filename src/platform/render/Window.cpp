#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/GlCommon.h"

namespace stin {

namespace {

std::optional<Key> keyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        default: return std::nullopt;
    }
}

WindowEvent::PadButton padButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return WindowEvent::PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return WindowEvent::PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return WindowEvent::PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return WindowEvent::PadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return WindowEvent::PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return WindowEvent::PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START: return WindowEvent::PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return WindowEvent::PadButton::Back;
        default: return WindowEvent::PadButton::Other;
    }
}

std::optional<WindowEvent::PadAxis> padAxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return WindowEvent::PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return WindowEvent::PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return WindowEvent::PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return WindowEvent::PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return WindowEvent::PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return WindowEvent::PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

std::map<SDL_JoystickID, SDL_GameController*>& pads() {
    static std::map<SDL_JoystickID, SDL_GameController*> p;
    return p;
}

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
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
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    // A game is watched, not read: keep the screen from dimming.
    SDL_DisableScreenSaver();
    std::unique_ptr<Window> win(new Window());
    win->m_window = w;
    win->m_context = ctx;
    win->m_fullscreen = o.fullscreen;
    Log::info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return win;
}

Window::~Window() {
    for (auto& [id, pad] : pads()) SDL_GameControllerClose(pad);
    pads().clear();
    if (m_captured) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(sdl(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    // The last one out also closes what SDL opened on the side (its session bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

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

void Window::toggleFullscreen() {
    m_fullscreen = !m_fullscreen;
    SDL_SetWindowFullscreen(sdl(m_window), m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::capturePointer(bool on) {
    if (on == m_captured) return;
    m_captured = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

bool Window::poll(WindowEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out = WindowEvent();
        // Mouse positions in drawable pixels: the canvas lays out in those.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(sdl(m_window), &ww, &wh);
        const float sx = static_cast<float>(width()) / static_cast<float>(std::max(1, ww));
        const float sy = static_cast<float>(height()) / static_cast<float>(std::max(1, wh));
        switch (e.type) {
            case SDL_QUIT: out.type = WindowEvent::Type::Quit; return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.type = WindowEvent::Type::Resized;
                    out.width = width();
                    out.height = height();
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    m_focused = false;
                    out.type = WindowEvent::Type::FocusLost;
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    m_focused = true;
                    out.type = WindowEvent::Type::FocusGained;
                    return true;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                std::optional<Key> k = keyOf(e.key.keysym.scancode);
                if (!k) break;
                out.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                out.key = *k;
                return true;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.type = WindowEvent::Type::MouseMove;
                out.x = static_cast<float>(e.motion.x) * sx;
                out.y = static_cast<float>(e.motion.y) * sy;
                out.dx = static_cast<float>(e.motion.xrel);
                out.dy = static_cast<float>(e.motion.yrel);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                      : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                if (b < 0) break;
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
                out.button = b;
                out.x = static_cast<float>(e.button.x) * sx;
                out.y = static_cast<float>(e.button.y) * sy;
                return true;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                out.type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::FingerDown
                         : e.type == SDL_FINGERUP   ? WindowEvent::Type::FingerUp
                                                    : WindowEvent::Type::FingerMove;
                out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                out.x = e.tfinger.x * static_cast<float>(width());
                out.y = e.tfinger.y * static_cast<float>(height());
                return true;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                    pads()[id] = c;
                    out.type = WindowEvent::Type::PadAdded;
                    out.pad = id;
                    Log::info(std::string("Gamepad connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
                    return true;
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = pads().find(e.cdevice.which);
                if (it != pads().end()) {
                    SDL_GameControllerClose(it->second);
                    pads().erase(it);
                }
                out.type = WindowEvent::Type::PadRemoved;
                out.pad = e.cdevice.which;
                return true;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                out.type = WindowEvent::Type::PadButton;
                out.pad = e.cbutton.which;
                out.padButton = padButtonOf(e.cbutton.button);
                out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
                return true;
            case SDL_CONTROLLERAXISMOTION:
                if (auto a = padAxisOf(e.caxis.axis)) {
                    out.type = WindowEvent::Type::PadAxis;
                    out.pad = e.caxis.which;
                    out.padAxis = *a;
                    out.value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                    return true;
                }
                break;
            default: break;
        }
    }
    return false;
}

bool Window::readPixels(std::vector<std::uint8_t>& rgb, int& w, int& h) const {
    w = width();
    h = height();
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows start at the bottom.
    rgb.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y)
        std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row, rgb.data() + static_cast<std::size_t>(y) * row);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace stin
