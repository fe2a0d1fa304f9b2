#include <gtest/gtest.h>

#include "hero/HeroRig.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "traversal/TrailFX.h"

namespace stin::test {
namespace {

// A blade under the hero: its base carries the trail, its tip is a child 1 m up. The hero stays in
// combat (its own clip dispatch and landing logic are off).
struct Blade {
    Blade() {
        World& w = rig.engine.world();
        base = w.createObject("Blade", &rig.hero->transform());
        base->transform().setLocalPosition({0.3f, 1.0f, 0.2f});
        tip = w.createObject("Tip", &base->transform());
        tip->transform().setLocalPosition({0, 1, 0});
        base->addComponent<MeshFilter>();
        base->addComponent<MeshRenderer>();
        trail = base->addComponent<TrailFX>();
        trail->endPoint = &tip->transform();
        rig.anim->useMotions = false;
        rig.frame();
        rig.anim->mainState = HeroAnim::MainState::Combat;
        trail->atkState = "Atk_R1";
    }
    const Mesh& mesh() const { return *trail->getComponent<MeshFilter>()->sharedMesh(); }
    void step(const Vector3& by) {
        base->transform().setPosition(base->transform().position() + by);
        rig.frame();
    }

    HeroRig rig;
    GameObject* base = nullptr;
    GameObject* tip = nullptr;
    TrailFX* trail = nullptr;
};

TEST(TrailFX, the_first_frame_records_one_section_and_a_blade_moving_more_than_0_1_adds_a_quad) {
    Blade b;
    b.rig.frame();
    ASSERT_EQ(1u, b.trail->sections.size());
    EXPECT_EQ(0, b.mesh().vertexCount()) << "no ribbon from one section";
    b.step({0.04f, 0, 0});
    b.step({0.04f, 0, 0});
    EXPECT_EQ(1u, b.trail->sections.size()) << "0.08 from the newest section is not more than 0.1";
    b.step({0.04f, 0, 0});
    ASSERT_EQ(2u, b.trail->sections.size());
    ASSERT_EQ(4, b.mesh().vertexCount());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 2, 1, 3}), b.mesh().triangles());
    // Vertices in the blade's own space: the newest base is where the blade is, its tip 1 up.
    EXPECT_NEAR(0.0f, (b.mesh().vertices()[0] - Vector3::zero()).magnitude(), 1e-4f);
    EXPECT_NEAR(0.0f, (b.mesh().vertices()[1] - Vector3{0, 1, 0}).magnitude(), 1e-4f);
    EXPECT_NEAR(0.0f, (b.mesh().vertices()[2] - Vector3{-0.12f, 0, 0}).magnitude(), 1e-4f);
}

TEST(TrailFX, a_section_fades_along_its_life_and_drops_off_after_0_4_s) {
    Blade b;
    b.rig.frame();
    const double born = Time::time;
    b.rig.until(born + 0.2);
    b.step({0.2f, 0, 0});  // a new section 0.2 s after the first
    ASSERT_EQ(2u, b.trail->sections.size());
    const float age = static_cast<float>(Time::time - born);
    const float u = age / 0.4f;
    EXPECT_FLOAT_EQ(0.0f, b.mesh().uv()[0].x) << "the newest section";
    EXPECT_FLOAT_EQ(1.0f, b.mesh().uv()[1].y);
    EXPECT_NEAR(u, b.mesh().uv()[2].x, 1e-5f);
    EXPECT_EQ(Color::white(), b.mesh().colors()[0]);
    EXPECT_NEAR(1.0f - u, b.mesh().colors()[2].a, 1e-5f) << "the oldest, half-way to transparent at 0.2 s";
    EXPECT_NEAR(0.5f, u, 0.05f);
    b.rig.until(born + 0.42);
    EXPECT_EQ(1u, b.trail->sections.size()) << "the first section's 0.4 s are up";
    EXPECT_EQ(0, b.mesh().vertexCount()) << "and the ribbon is gone with it";
}

TEST(TrailFX, out_of_combat_or_without_an_attack_the_ribbon_is_cleared_once_sections_have_expired) {
    Blade b;
    b.rig.frame();
    b.step({0.2f, 0, 0});
    ASSERT_EQ(2u, b.trail->sections.size());
    // Ended before anything expired: the last ribbon stays, as the component's cleared flag is still set.
    b.trail->atkState = "None";
    b.rig.frame();
    EXPECT_EQ(2u, b.trail->sections.size());
    EXPECT_EQ(4, b.mesh().vertexCount());
    // Drawing again until a section expires, then out of combat: cleared at once.
    b.trail->atkState = "Atk_R2";
    b.rig.until(Time::time + 0.5);
    b.step({0.2f, 0, 0});
    b.rig.anim->mainState = HeroAnim::MainState::Normal;
    b.rig.frame();
    EXPECT_TRUE(b.trail->sections.empty());
    EXPECT_EQ(0, b.mesh().vertexCount());
    EXPECT_TRUE(b.trail->isClean);
}

TEST(TrailFX, the_heros_melee_event_names_the_attack_unless_the_scene_says_otherwise) {
    for (bool listen : {true, false}) {
        SCOPED_TRACE(listen);
        HeroRig rig;
        GameObject* blade = rig.engine.world().createObject("Blade", &rig.hero->transform());
        auto* trail = blade->addComponent<TrailFX>();
        trail->listenToMelee = listen;
        rig.frame();
        EXPECT_EQ(listen, rig.anim->doMeleeDel.hasListeners());
        rig.anim->doMeleeDel("Atk_R2");
        EXPECT_EQ(listen ? "Atk_R2" : "None", trail->atkState);
    }
}

}  // namespace
}  // namespace stin::test
