/*
 * Checks that a transform's world pose is right straight after a change anywhere above it.
 * slowWorld works the pose out again from the local values alone, and expectFresh compares each
 * transform with that result. The tests move parts of a long parent chain, once from outside the
 * frame and once from inside a hook, and a last test covers a scale of zero. Mover and Reader
 * carry the test's own functions into the frame hooks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/math/Matrix4x4.h"

namespace stin::test {

// Moves one transform in its per-frame hook.
class Mover : public Component {
    STIN_COMPONENT(Mover)
public:
    std::function<void()> move;
    void update() override {
        // May be left unset, unlike Reader's function, which must be set before the first frame:
        // calling an empty std::function throws.
        if (move) move();
    }
};
STIN_REGISTER_COMPONENT(Mover)

// Reads world positions in its per-frame and after-update hooks.
class Reader : public Component {
    STIN_COMPONENT(Reader)
public:
    std::function<void(const char* hook)> read;
    void update() override { read("update"); }
    void lateUpdate() override { read("late"); }
};
STIN_REGISTER_COMPONENT(Reader)

namespace {

constexpr float kTolerance = 2e-4f;

// The world matrix from the locals up the chain, the long way: what any cached pose must equal.
Matrix4x4 slowWorld(const Transform& t) {
    Matrix4x4 m = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? slowWorld(*t.parent()) * m : m;
}

// Every transform's world pose, and a point through each way there and back, against the long way.
void expectFresh(const std::vector<Transform*>& all, const std::string& after) {
    const Vector3 probe{0.3f, -0.7f, 1.1f};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Transform& t = *all[i];
        const Matrix4x4 slow = slowWorld(t);
        // The image of the origin is the transform's world position.
        const Vector3 want = slow.multiplyPoint3x4(Vector3::zero());
        const Vector3 got = t.position();
        ASSERT_NEAR(want.x, got.x, kTolerance) << after << ", depth " << i;
        ASSERT_NEAR(want.y, got.y, kTolerance) << after << ", depth " << i;
        ASSERT_NEAR(want.z, got.z, kTolerance) << after << ", depth " << i;
        for (int k = 0; k < 16; ++k)
            ASSERT_NEAR(slow.m[k], t.localToWorldMatrix().m[k], kTolerance) << after << ", depth " << i;
        // Rotations are composed separately, parent on the left, because the matrix has the scales
        // mixed into it.
        Quaternion rot = t.localRotation();
        for (const Transform* p = t.parent(); p; p = p->parent()) rot = p->localRotation() * rot;
        ASSERT_LT(Quaternion::angle(rot, t.rotation()), 0.05f) << after << ", depth " << i;
        // There and back gives the same point only while no scale up the chain is zero, and the
        // two conversions add up rounding, hence the wider tolerance.
        const Vector3 back = t.inverseTransformPoint(t.transformPoint(probe));
        ASSERT_NEAR(probe.x, back.x, 1e-3f) << after << ", depth " << i;
        ASSERT_NEAR(probe.y, back.y, 1e-3f) << after << ", depth " << i;
        ASSERT_NEAR(probe.z, back.z, 1e-3f) << after << ", depth " << i;
    }
}

struct Chain {
    World w;
    std::vector<Transform*> all;  // root first, each the parent of the next
    explicit Chain(int depth) {
        for (int i = 0; i < depth; ++i) {
            // Not "t" + to_string(i): GCC 12's optimiser sees a false overlap in that (-Wrestrict).
            std::string name = std::to_string(i);
            name.insert(0, 1, 't');
            Transform* t = &w.createObject(name, all.empty() ? nullptr : all.back())->transform();
            // Position, turn and scale differ from link to link so that a skipped or swapped
            // ancestor shows in the result. Link 5, for example, has y = 0.5, a pitch of 5 and a y
            // scale of 1.02.
            t->setLocalPosition({0.5f, 0.25f * static_cast<float>(i % 3), 0.1f});
            t->setLocalEulerAngles({5.0f * static_cast<float>(i % 4), 15, 0});
            t->setLocalScale({1.0f, 1.0f + 0.02f * static_cast<float>(i % 2), 1.0f});
            all.push_back(t);
        }
    }
};

TEST(TransformCache, every_move_of_an_ancestor_reaches_each_descendant_at_once) {
    struct Move {
        const char* what;
        std::function<void(Chain&)> apply;
    };
    // The moves are applied in this order to one chain and build on each other: link 4 can be put
    // back under link 3 because the entry before took it off. From the move under "other" on,
    // links 2 to 11 no longer hang below all[0].
    const Move moves[] = {
        {"root moved", [](Chain& c) { c.all[0]->setPosition({3, 1, -2}); }},
        {"root turned", [](Chain& c) { c.all[0]->rotate(Vector3::up(), 40.0f); }},
        {"root scaled", [](Chain& c) { c.all[0]->setLocalScale({2, 1, 0.5f}); }},
        {"middle turned in the world", [](Chain& c) { c.all[6]->setRotation(Quaternion::euler(0, 90, 30)); }},
        {"middle moved in the world", [](Chain& c) { c.all[5]->setPosition({-4, 2, 7}); }},
        {"middle translated", [](Chain& c) { c.all[8]->translate({0, 0, 1}); }},
        {"leaf's parent turned around a point",
         [](Chain& c) { c.all[10]->rotateAround({1, 0, 0}, Vector3::up(), 25); }},
        {"middle taken off its parent, keeping its pose", [](Chain& c) { c.all[4]->setParent(nullptr); }},
        {"middle put back, keeping its pose", [](Chain& c) { c.all[4]->setParent(c.all[3]); }},
        {"middle hung under another root as it is", [](Chain& c) {
             Transform* other = &c.w.createObject("other")->transform();
             other->setPosition({0, 5, 0});
             other->setLocalEulerAngles({0, 0, 90});
             // With false the local values stay as they are, so the world pose of link 2 and all
             // below it jumps to the new parent.
             c.all[2]->setParent(other, false);
         }},
        {"root looked at a point", [](Chain& c) { c.all[0]->lookAt({10, 3, 10}); }},
    };
    Chain chain(12);
    expectFresh(chain.all, "at the start");
    for (const Move& m : moves) {
        m.apply(chain);
        expectFresh(chain.all, m.what);
        // The first pass may have filled caches while reading; the second checks that what it left
        // behind is right too.
        expectFresh(chain.all, std::string(m.what) + ", read again");
    }
}

TEST(TransformCache, a_parent_moved_in_a_hook_moves_its_deep_descendants_in_that_same_frame) {
    Chain chain(40);
    World& w = chain.w;
    Transform* root = chain.all.front();
    Transform* leaf = chain.all.back();
    auto* mover = root->gameObject().addComponent<Mover>();
    auto* reader = w.createObject("reader")->addComponent<Reader>();
    int step = 0;
    mover->move = [&] {
        ++step;
        root->setPosition({static_cast<float>(step), 0, 0});
        root->rotate(Vector3::up(), 10.0f);
    };
    std::vector<std::string> stale;
    reader->read = [&](const char* hook) {
        // The expected place is worked out at the moment of reading, so the check holds whether
        // the mover's update ran before the reader's or after it.
        const Vector3 want = slowWorld(*leaf).multiplyPoint3x4(Vector3::zero());
        if (Vector3::distance(want, leaf->position()) > kTolerance)
            stale.push_back(std::string(hook) + " of frame " + std::to_string(Time::frameCount));
    };
    for (int i = 0; i < 5; ++i) w.frame(1.0 / 60);
    // Had the mover never run, nothing could have gone stale and the next check would pass for no
    // reason.
    EXPECT_EQ(5, step);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(stale.empty()) << stale.front();
    expectFresh(chain.all, "after the frames");
}

TEST(TransformCache, an_axis_scaled_to_zero_maps_back_to_zero) {
    World w;
    Transform& p = w.createObject("flat")->transform();
    Transform& c = w.createObject("on it", &p)->transform();
    // The parent flattens y: the child at local (1, 2, 3) lands at world (1, 0, 3). On the way
    // back y would be 0 divided by 0, and must come out as 0.
    p.setLocalScale({1, 0, 1});
    c.setLocalPosition({1, 2, 3});
    const Vector3 world = c.position();
    EXPECT_NEAR(0.0f, world.y, 1e-6f);
    const Vector3 back = p.inverseTransformPoint(world);
    EXPECT_NEAR(1.0f, back.x, 1e-6f);
    EXPECT_EQ(0.0f, back.y) << "not infinite, not NaN";
    EXPECT_NEAR(3.0f, back.z, 1e-6f);
    // World y = 9 cannot be reached below a parent flattened to y = 0, so the local y is set to 0
    // instead of to an infinite value.
    c.setPosition({4, 9, 5});
    EXPECT_EQ(0.0f, c.localPosition().y);
}

}  // namespace
}  // namespace stin::test
