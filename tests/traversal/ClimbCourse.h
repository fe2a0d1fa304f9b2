#pragma once
// A scene with the hero in a headless engine, driven frame by frame with keys, with every climb event
// the hero raises recorded. In "climb_playground" the hero starts at the origin facing edge A
// ("climbObject" on the wall 1.2 ahead, its edge 3.2 high); edge B meets A at an inner corner 2 to the
// right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/HeroMotor.h"
#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "traversal/HeroClimb.h"

namespace stin::test {

struct ClimbCourse {
    using State = HeroClimb::ClimbState;
    struct Raised {
        long frame;
        double time;
        std::string name;
    };

    explicit ClimbCourse(double frameDt, const char* scene = "climb_playground") : dt(frameDt) {
        EXPECT_TRUE(engine.scenes().loadNow(scene));
        frame();
        GameObject* h = world().findWithTag("Player");
        hero = &h->transform();
        climb = h->getComponent<HeroClimb>();
        motor = h->getComponent<HeroMotor>();
        body = h->getComponent<Rigidbody>();
        climb->doClimbDel.subscribe([this](const std::string& s) { raised.push_back({Time::frameCount, Time::time, s}); });
    }

    World& world() { return engine.world(); }
    void frame() { world().frame(dt); }
    // Frames until game time has reached t.
    void until(double t) {
        while (Time::time + 1e-6 < t) frame();
    }
    // Frames until the climb state is s; false when it is not reached by game time t.
    bool untilState(State s, double t) {
        while (climb->climbState != s) {
            if (Time::time > t) return false;
            frame();
        }
        return true;
    }
    void key(Key k, bool down) { engine.input().reportKey(k, down); }
    // Down in the next frame, up in the one after.
    void press(Key k) {
        key(k, true);
        frame();
        key(k, false);
        frame();
    }
    void hold(Key k, double seconds) {
        key(k, true);
        until(Time::time + seconds);
        key(k, false);
    }

    // A climb piece of the tower by name; edges named "climbObject" by their order in the scene.
    Transform& piece(const std::string& name, int nth = 0) {
        Transform* tower = &world().findPath("Tower")->transform();
        for (Transform* t : tower->children())
            if (t->gameObject().name() == name && nth-- == 0) return *t;
        ADD_FAILURE() << "no piece " << name;
        return *tower;
    }
    Transform& edgeA() { return piece("climbObject", 0); }
    Transform& edgeB() { return piece("climbObject", 1); }
    void move(Transform& t, const Vector3& position, float yaw) {
        t.setPosition(position);
        t.setEulerAngles({0.0f, yaw, 0.0f});
        Physics::syncTransforms();
    }
    // Puts the hero on its feet at p, turned to yaw, at rest.
    void place(const Vector3& p, float yaw) {
        hero->setPosition(p);
        hero->setEulerAngles({0.0f, yaw, 0.0f});
        body->setVelocity({});
        Physics::syncTransforms();
    }

    // Climbs edge A from the start and waits until the hero rests on it.
    void hangOnA() {
        until(1.0);
        press(Key::E);
        ASSERT_TRUE(untilState(State::Edge, 3.0));
        until(Time::time + 1.0);
    }

    int count(const std::string& name, long fromFrame = 0) const {
        int n = 0;
        for (const Raised& r : raised) n += r.frame >= fromFrame && r.name == name;
        return n;
    }
    // The events raised from that frame on, in order.
    std::vector<std::string> since(long fromFrame) const {
        std::vector<std::string> out;
        for (const Raised& r : raised)
            if (r.frame >= fromFrame) out.push_back(r.name);
        return out;
    }
    // The hero in the frame of the piece it climbs.
    Vector3 local() const { return climb->curT->inverseTransformPoint(hero->position()); }

    double dt;
    Engine engine{EngineOptions{true, ""}};
    Transform* hero = nullptr;
    HeroClimb* climb = nullptr;
    HeroMotor* motor = nullptr;
    Rigidbody* body = nullptr;
    std::vector<Raised> raised;
};

// Frame times the cases run at: one physics step per frame, and the usual display rates.
inline const double kStepDt = 0.02, k30 = 1.0 / 30.0, k60 = 1.0 / 60.0, k144 = 1.0 / 144.0;

}  // namespace stin::test
