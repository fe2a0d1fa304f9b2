/*
 * Turns presses, releases and scripted taps into runs of three call lists, each made of targets,
 * operations and arguments. A call may destroy the button itself, so a Ref to it is tested before
 * the next list is read.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiCalls.h"

namespace stin {

void Button::describe(TypeBuilder<Button>& t) {
    describeUiCalls(t, "onClick", &Button::onClickTargets, &Button::onClickOps, &Button::onClickArgs);
    describeUiCalls(t, "onDown", &Button::onDownTargets, &Button::onDownOps, &Button::onDownArgs);
    describeUiCalls(t, "onUp", &Button::onUpTargets, &Button::onUpOps, &Button::onUpArgs);
    STIN_FIELDS(t, padButton);
    // The range names the first and last enumerator, so a binding added after Back needs this
    // bound moved.
    t.range("padButton", FieldRange::of(PadBinding::None, PadBinding::Back));
}
STIN_REGISTER_COMPONENT(Button)

void Button::onPress(const Vector2&, const Rect&) { runUiCalls(*this, "onDown", onDownTargets, onDownOps, onDownArgs, {}); }

void Button::onRelease(const Vector2&, const Rect&, bool inside) {
    Ref<Button> self(this);
    runUiCalls(*this, "onUp", onUpTargets, onUpOps, onUpArgs, {});
    // A press let go outside the button has run onUp but does not click.
    if (inside && self) runUiCalls(*this, "onClick", onClickTargets, onClickOps, onClickArgs, {});
}

void Button::click() {
    // A disabled button runs none of the three lists, not even onDown.
    if (!interactable) return;
    Ref<Button> self(this);
    runUiCalls(*this, "onDown", onDownTargets, onDownOps, onDownArgs, {});
    if (self) runUiCalls(*this, "onUp", onUpTargets, onUpOps, onUpArgs, {});
    if (self) runUiCalls(*this, "onClick", onClickTargets, onClickOps, onClickArgs, {});
}

}  // namespace stin
