/*
 * Decides at the press who takes a pointer and keeps that choice by pointer id, so motion and
 * release reach the same taker even after the pointer has left it. Ids with no recorded press are
 * ignored. Each press ends through up, which cancel also uses with a position off the screen.
 */
#include "platform/app/PointerRouter.h"

#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/CanvasSystem.h"

namespace stin {

PointerRouter::Taker PointerRouter::down(int pointer, const Vector2& at) {
    // A second press of the same id without a release ends the first, so its taker is not left
    // holding a press.
    cancel(pointer);
    Taker taker = Taker::Nothing;
    if (m_canvas.isOverCanvas(at)) {
        m_canvas.pointerDown(pointer, at);
        taker = Taker::Canvas;
    } else if (m_controls.pointerDown(pointer, at)) {
        taker = Taker::Controls;
    } else {
        m_input.reportScenePointer(pointer, at, true);
    }
    m_taken[pointer] = taker;
    return taker;
}

void PointerRouter::move(int pointer, const Vector2& at) {
    auto it = m_taken.find(pointer);
    if (it == m_taken.end()) return;
    switch (it->second) {
        case Taker::Canvas: m_canvas.pointerMove(pointer, at); break;
        case Taker::Controls: m_controls.pointerMove(pointer, at); break;
        case Taker::Nothing: m_input.reportScenePointerMove(pointer, at); break;
    }
}

void PointerRouter::up(int pointer, const Vector2& at) {
    auto it = m_taken.find(pointer);
    if (it == m_taken.end()) return;
    switch (it->second) {
        case Taker::Canvas: m_canvas.pointerUp(pointer, at); break;
        case Taker::Controls: m_controls.pointerUp(pointer); break;
        case Taker::Nothing: m_input.reportScenePointer(pointer, at, false); break;
    }
    m_taken.erase(it);
}

void PointerRouter::cancel(int pointer) {
    // Released off every screen: a widget lets go without clicking.
    up(pointer, {-1.0f, -1.0f});
}

// Each cancel erases its entry, so the loop ends; starting from begin() again avoids stepping from
// an erased iterator.
void PointerRouter::cancelAll() {
    while (!m_taken.empty()) cancel(m_taken.begin()->first);
}

}  // namespace stin
