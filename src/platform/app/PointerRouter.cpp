#include "platform/app/PointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasSystem.h"

namespace stin {

PointerRouter::Taker PointerRouter::down(int pointer, const Vector2& at) {
    cancel(pointer);
    Taker taker = Taker::Nothing;
    if (m_canvas.isOverCanvas(at)) {
        m_canvas.pointerDown(pointer, at);
        taker = Taker::Canvas;
    } else {
        pressWorld(at);
        if (m_controls.pointerDown(pointer, at))
            taker = Taker::Controls;
        else
            m_input.reportScenePointer(pointer, at, true);
    }
    m_taken[pointer] = taker;
    return taker;
}

void PointerRouter::pressWorld(const Vector2& at) {
    Camera* camera = Camera::main();
    if (!camera) return;
    // Screen points count from the bottom-left, pointers from the top-left.
    const float x = at.x, y = static_cast<float>(Screen::height()) - at.y;
    const Vector3 nearPoint = camera->screenToWorldPoint({x, y, camera->nearClipPlane});
    const Vector3 farPoint = camera->screenToWorldPoint({x, y, camera->farClipPlane});
    Physics::syncTransforms();
    RaycastHit hit;
    if (!Physics::raycast(nearPoint, farPoint - nearPoint, hit, Vector3::distance(nearPoint, farPoint))) return;
    GameObject& pressed = hit.collider->gameObject();
    // A receiver may add components; index instead of iterating.
    for (std::size_t i = 0; i < pressed.components().size(); ++i)
        if (Component* c = pressed.components()[i].get(); c->isActiveAndEnabled()) c->onMouseDown();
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

void PointerRouter::cancelAll() {
    while (!m_taken.empty()) cancel(m_taken.begin()->first);
}

}  // namespace stin
