#include "platform/app/PointerRouter.h"

#include "platform/input/OnScreenControls.h"
#include "platform/ui/CanvasSystem.h"

namespace stin {

PointerRouter::Taker PointerRouter::down(int pointer, const Vector2& at) {
    cancel(pointer);
    const bool canvas = m_canvas.isOverCanvas(at);
    m_onCanvas[pointer] = canvas;
    if (canvas) {
        m_canvas.pointerDown(pointer, at);
        return Taker::Canvas;
    }
    return m_controls.pointerDown(pointer, at) ? Taker::Controls : Taker::Nothing;
}

void PointerRouter::move(int pointer, const Vector2& at) {
    auto it = m_onCanvas.find(pointer);
    if (it == m_onCanvas.end()) return;
    if (it->second)
        m_canvas.pointerMove(pointer, at);
    else
        m_controls.pointerMove(pointer, at);
}

void PointerRouter::up(int pointer, const Vector2& at) {
    auto it = m_onCanvas.find(pointer);
    if (it == m_onCanvas.end()) return;
    if (it->second)
        m_canvas.pointerUp(pointer, at);
    else
        m_controls.pointerUp(pointer);
    m_onCanvas.erase(it);
}

void PointerRouter::cancel(int pointer) {
    // Released off every screen: a widget lets go without clicking.
    up(pointer, {-1.0f, -1.0f});
}

void PointerRouter::cancelAll() {
    while (!m_onCanvas.empty()) cancel(m_onCanvas.begin()->first);
}

}  // namespace stin
