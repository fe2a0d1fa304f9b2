#pragma once
// A world with the animation module, a content folder with a small clip library, and a figure whose
// bones the clips move. In the library, "root" positions encode the clip time they show: x = t.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/World.h"
#include "support/TempContent.h"

namespace stin::test {

inline const char* kTestClips = R"({"clips": [
  {"name": "line", "length": 1,
   "bones": {"root": [{"t": 0, "position": [0, 0, 0]}, {"t": 1, "position": [1, 0, 0]}]}},
  {"name": "a", "length": 1, "wrap": "loop",
   "bones": {"root": [{"t": 0, "position": [2, 0, 0]}],
             "spine": [{"t": 0, "rotation": [0, 0, 0]}],
             "arm": [{"t": 0, "rotation": [0, 0, 0]}]}},
  {"name": "b", "length": 1, "wrap": "loop",
   "bones": {"root": [{"t": 0, "position": [4, 0, 0]}],
             "spine": [{"t": 0, "rotation": [0, 90, 0]}],
             "arm": [{"t": 0, "rotation": [0, 90, 0]}]}},
  {"name": "wave", "length": 1, "wrap": "loop",
   "bones": {"arm": [{"t": 0, "rotation": [0, 0, 80]}]}},
  {"name": "silent", "length": 0.5, "wrap": "clampForever"},
  {"name": "narrow", "length": 0.5, "wrap": "clampForever",
   "fields": {"Camera.fieldOfView": [{"t": 0, "value": 60}, {"t": 0.5, "value": 40}]}}
]})";

class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        content.write("clips/test.json", kTestClips);
        world.addSystem(&animation);
    }

    // Figure / root / spine / arm; the bones start away from anything a clip shows (the rest pose).
    Animation* figure(const std::string& name = "Figure") {
        GameObject* f = world.createObject(name);
        GameObject* root = world.createObject("root", &f->transform());
        root->transform().setLocalPosition({0, 10, 0});
        GameObject* spine = world.createObject("spine", &root->transform());
        world.createObject("arm", &spine->transform());
        f->setActive(false);  // fields first, then the creation hooks, as the loader does
        auto* a = f->addComponent<Animation>();
        a->setLibrary("test");
        a->playAutomatically = false;
        f->setActive(true);
        return a;
    }
    static Transform& bone(Animation* a, const std::string& path) { return *a->transform().find(path); }
    static float yaw(Transform& t) {
        float y = t.localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }

    // Frames of dt until `seconds` of game time have passed; returns the time that did pass.
    double run(double seconds, double dt) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) world.frame(dt);
        return frames * dt;
    }

    TempContent content;
    AnimationSystem animation;
    World world;
};

inline constexpr double kFrameRates[] = {60.0, 144.0};

}  // namespace stin::test
