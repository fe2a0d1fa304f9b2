#pragma once
// A hero object with its body and six components and a HUD with guiskript, in a headless engine with
// no ground, for tests that drive the rig frame by frame.
#include <string>
#include <vector>

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "level/guiskript.h"
#include "platform/anim/Animation.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineRig.h"
#include "traversal/HeroCamera.h"
#include "traversal/HeroClimb.h"
#include "traversal/HeroPhysic.h"
#include "traversal/HeroSwim.h"

namespace stin::test {

// Steps of 10 ms unless a test sets frameTime.
struct HeroRig : EngineRig {
    // The hero's components are added in the order given by their class names.
    explicit HeroRig(const std::vector<std::string>& order = {"HeroMotor", "HeroAnim", "HeroClimb", "HeroPhysic",
                                                              "HeroSwim", "HeroCamera"},
                     bool guiFirst = false)
        : EngineRig(0.01) {
        if (guiFirst) makeGui();
        hero = world.createObject("_Ninja");
        hero->setTag("Player");
        hero->addComponent<Rigidbody>()->setUseGravity(false);
        hero->addComponent<CapsuleCollider>();
        // The hero's clips, as the hero prefab has them: evades end by their clips' time.
        hero->addComponent<Animation>()->setLibrary("hero");
        for (const std::string& name : order) hero->addComponent(*ComponentType::find(name));
        if (!guiFirst) makeGui();
        motor = hero->getComponent<HeroMotor>();
        anim = hero->getComponent<HeroAnim>();
        climb = hero->getComponent<HeroClimb>();
        phys = hero->getComponent<HeroPhysic>();
        swim = hero->getComponent<HeroSwim>();
        motor->guisSkriptt = hud;
    }

    void key(Key k, bool down) { engine.input().reportKey(k, down); }
    void touch(const char* button, bool down) { engine.touch().reportButton(button, down); }
    // A press in one frame and the release in the next.
    void tapTouch(const char* button) {
        touch(button, true);
        frame();
        touch(button, false);
        frame();
    }
    void tapKey(Key k) {
        key(k, true);
        frame();
        key(k, false);
        frame();
    }

    GameObject* hero = nullptr;
    GameObject* gui = nullptr;
    guiskript* hud = nullptr;
    HeroMotor* motor = nullptr;
    HeroAnim* anim = nullptr;
    HeroClimb* climb = nullptr;
    HeroPhysic* phys = nullptr;
    HeroSwim* swim = nullptr;

private:
    void makeGui() {
        gui = world.createObject("HUD");
        gui->setTag("gui");
        hud = gui->addComponent<guiskript>();
    }
};

}  // namespace stin::test
