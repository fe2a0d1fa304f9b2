/*
 * Holds the state of the touch buttons and the look pad between the code that reports input and
 * the code that reads it. Reports only change the pending side, a button's latch or the pad's
 * reported pair; sampleInput then makes them current for the frame, so it has to run after the
 * frame's reports. Visibility filters what comes in: a hidden button takes no press and a hidden
 * pad reads as at rest.
 */
#include "platform/input/TouchControls.h"

#include <cassert>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace stin {

// The buttons go in first, in kButtons order, and the pad last, because handle() works out indices
// into m_controls from that order alone.
TouchControls::TouchControls() {
    for (const char* b : kButtons) {
        Control c;
        c.name = b;
        m_controls.push_back(c);
    }
    Control pad;
    pad.name = kLookPad;
    pad.isPad = true;
    m_controls.push_back(pad);
}

TouchControls& TouchControls::get() {
    TouchControls* t = World::current().system<TouchControls>();
    assert(t && "The world has no TouchControls; the engine adds them at start-up");
    return *t;
}

TouchControls::Control* TouchControls::find(std::string_view name) {
    for (Control& c : m_controls)
        if (c.name == name) return &c;
    return nullptr;
}

const TouchControls::Control* TouchControls::find(std::string_view name) const {
    for (const Control& c : m_controls)
        if (c.name == name) return &c;
    return nullptr;
}

bool TouchControls::hasControl(std::string_view control) const { return find(control) != nullptr; }

// Both look axes share the pad's index and differ in axis, 0 for x and 1 for y. A button or the
// pad as a whole gets axis -1, for which getAxis returns 0.
TouchControls::Handle TouchControls::handle(std::string_view name) {
    constexpr int pad = static_cast<int>(std::size(kButtons));
    for (int axis = 0; axis < 2; ++axis)
        if (name == kLookAxes[axis]) return {pad, axis};
    if (name == kLookPad) return {pad, -1};
    for (int i = 0; i < pad; ++i)
        if (name == kButtons[i]) return {i, -1};
    return {};
}

float TouchControls::getAxis(Handle h) const {
    if (!h || h.axis < 0) return 0.0f;
    const Control& pad = m_controls[static_cast<std::size_t>(h.control)];
    return h.axis == 0 ? pad.x : pad.y;
}

void TouchControls::setSwipeIn(std::string_view control, bool on) {
    if (Control* c = find(control)) c->swipeIn = on;
}
bool TouchControls::swipeIn(std::string_view control) const {
    const Control* c = find(control);
    return c && c->swipeIn;
}

// A hidden control lets go and takes no input until it is shown again.
void TouchControls::setVisible(std::string_view control, bool visible) {
    Control* c = find(control);
    if (!c) return;
    c->visible = visible;
    // These reports still get through with visible already false: reportButton turns away only
    // presses, and reportPad writes zeros. The game sees the release at the next sampleInput.
    if (!visible) {
        if (c->isPad)
            reportPad(control, 0.0f, 0.0f);
        else
            reportButton(control, false);
    }
}
bool TouchControls::visible(std::string_view control) const {
    const Control* c = find(control);
    return c && c->visible;
}

void TouchControls::setImageShown(std::string_view control, bool shown) {
    if (Control* c = find(control)) c->imageShown = shown;
}
bool TouchControls::imageShown(std::string_view control) const {
    const Control* c = find(control);
    return c && c->imageShown;
}

void TouchControls::reportButton(std::string_view name, bool down) {
    Control* c = find(name);
    if (!c || c->isPad) {
        Log::error("Touch controls: no button named \"" + std::string(name) + "\"");
        return;
    }
    // Only a press is dropped, so a button hidden while held can still be let go.
    if (down && !c->visible) return;
    c->button.report(down);
    if (down && World::exists())
        if (Input* input = World::current().system<Input>()) input->setDeviceInUse(InputDevice::Touch);
}

// Each report replaces the last one and stays until the next, so whoever drives the pad must
// report zeros to bring it to rest.
void TouchControls::reportPad(std::string_view name, float x, float y) {
    Control* c = find(name);
    if (!c || !c->isPad) {
        Log::error("Touch controls: no pad named \"" + std::string(name) + "\"");
        return;
    }
    // A hidden pad's report is zeroed rather than skipped, which also clears an older value.
    if (!c->visible) x = y = 0.0f;
    c->reportedX = x;
    c->reportedY = y;
}

// Clears only the reported side and leaves visibility alone; the current values follow at the next
// sampleInput.
void TouchControls::releaseAll() {
    for (Control& c : m_controls) {
        if (c.isPad)
            c.reportedX = c.reportedY = 0.0f;
        else
            c.button.report(false);
    }
}

void TouchControls::fixedStepDone() {
    for (Control& c : m_controls) c.button.stepDone();
}

void TouchControls::sampleInput() {
    for (Control& c : m_controls) {
        if (c.isPad) {
            c.x = c.reportedX;
            c.y = c.reportedY;
            continue;
        }
        c.button.sample();
    }
}

}  // namespace stin
