/*
 * Shows a text hint and its control when the hero walks in, and lets an options checkbox switch
 * hints off. onTriggerEnter starts Repeating, which once a second makes Button2 blink or rest
 * according to whether Button is visible; zrusit and zrusitInvoke each end that repeat. Several
 * triggers can share one TypLabel, so a new hint first clears the pending timeout and the pointers
 * of the one before. The stored "tutorial" value is the switch, and `on` mirrors it on the options
 * page.
 */
#include "level/tutorial.h"

#include <string>

#include "level/HintTexts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace stin {

namespace {

constexpr float kBlinkOffDelay = 0.3f;
constexpr float kEnemyHintSeconds = 5.0f;

void showParent(GameObject& o, bool shown) {
    if (Transform* p = o.transform().parent()) p->gameObject().setActive(shown);
}

// Falls back to touch when the world has no Input system.
InputDevice deviceInUse() {
    Input* input = World::current().system<Input>();
    return input ? input->deviceInUse() : InputDevice::Touch;
}

}  // namespace

void tutorial::describe(TypeBuilder<tutorial>& t) {
    STIN_FIELDS(t, TypLabel, Button, Button2, okno, okno2, vypnout, Checkbox, on);
    t.op("UplneVypnout", &tutorial::UplneVypnout)
        .op("zrusit", &tutorial::zrusit)
        .op("zrusitInvoke", &tutorial::zrusitInvoke)
        .op("splhani", &tutorial::splhani)
        .op("Repeating", &tutorial::Repeating)
        .op("blikaniOff", &tutorial::blikaniOff);
}

void tutorial::start() {
    if (Checkbox) {
        // Without notifying, and with `on` matching the stored switch: otherwise the first change with
        // hints off would store "off" again.
        Checkbox->setIsOnWithoutNotify(Prefs::getInt("tutorial") != 1);
        // `on` is the opposite of the checkbox: a stored 1 gives an unticked box and on = true, so
        // the next change takes the first branch of UplneVypnout and stores 0.
        on = !Checkbox->isOn();
        if (!Checkbox->isOn()) showParent(gameObject(), false);
        hidePointers();
    }
}

void tutorial::UplneVypnout() {
    const bool was = on;
    on = !on;
    Log::info("tutorial was " + std::to_string(Prefs::getInt("tutorial")));
    if (was) {
        Prefs::setInt("tutorial", 0);
        showParent(gameObject(), true);
    } else {
        Prefs::setInt("tutorial", 1);
        zrusit();
        showParent(gameObject(), false);
    }
}

void tutorial::onTriggerEnter(Collider& entering) {
    const GameObject& o = entering.gameObject();
    if (o.tag() != "Player" || o.name() != "_Ninja") return;
    // Earlier timers go first, so that walking in again leaves a single repeat running, with its
    // first call a full second away.
    cancelInvoke("Repeating");
    cancelInvoke("zrusitInvoke");
    invokeRepeating("Repeating", 1.0f, 1.0f);
    // A trigger set this way only ends hints: zrusit also cancels the repeat started just above.
    if (vypnout) {
        zrusit();
        if (Button2) setBlinking(false);
        return;
    }
    // A hint on the same label that was timing itself out (the "Enemy" one) is replaced by this one.
    for (tutorial* hint : World::current().findObjectsOfType<tutorial>())
        if (hint->TypLabel.id() == TypLabel.id()) hint->cancelInvoke("zrusit");
    // Turns off the previous hint's pointers too, which would otherwise reappear with the label.
    if (TypLabel && TypLabel->gameObject().activeSelf()) hideLabel();
    if (TypLabel) TypLabel->gameObject().setActive(true);
    if (Button) Button->setActive(true);
    const std::string& name = gameObject().name();
    const std::string text = hintText(name, deviceInUse());
    // An empty result keeps the label's present text.
    if (TypLabel && !text.empty()) TypLabel->text = text;
    if (name == "Vylest1" && okno) okno2 = true;
    if (name == "Enemy") invoke("zrusit", kEnemyHintSeconds);
}

void tutorial::Repeating() {
    if (!Button2) return;
    setBlinking(Button && Button->activeInHierarchy());
}

void tutorial::zrusit() {
    cancelInvoke("Repeating");
    hideLabel();
}

void tutorial::zrusitInvoke() {
    cancelInvoke("Repeating");
    if (Button2) setBlinking(false);
}

void tutorial::splhani() {
    // okno2 is armed by entering "Vylest1" and cleared here, so Button is hidden once for each
    // arming.
    if (!okno || !okno2) return;
    okno2 = false;
    if (Button) Button->setActive(false);
}

void tutorial::blikaniOff() {
    if (Animator* a = Button2 ? Button2->getComponent<Animator>() : nullptr) a->setEnabled(false);
}

void tutorial::hideLabel() {
    if (TypLabel) TypLabel->gameObject().setActive(false);
    hidePointers();
}

void tutorial::hidePointers() {
    if (!TypLabel) return;
    const Transform& label = TypLabel->transform();
    // A label with fewer than six children is walked only to its last one.
    for (int i = 0; i < kPointers && i < label.childCount(); ++i) label.child(i)->gameObject().setActive(false);
}

// Blinking switches the animator on; stopping lets it settle for 0.3 s before switching it off.
void tutorial::setBlinking(bool blink) {
    // Button2 must be set; every caller tests it first.
    Animator* a = Button2->getComponent<Animator>();
    if (blink) {
        if (a) {
            a->setEnabled(true);
            a->setBool("Blikat", true);
        }
        return;
    }
    if (a) a->setBool("Blikat", false);
    invoke("blikaniOff", kBlinkOffDelay);
}

STIN_REGISTER_COMPONENT(tutorial)

}  // namespace stin
