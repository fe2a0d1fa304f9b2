/*
 * Checks where objective markers land on a 1280 by 720 screen and what their labels say. The first
 * test places one marker around a camera, on and off the screen, then goes through its label,
 * timer, colour and visibility; the second lays out three markers together and checks their order
 * and that their label boxes stay apart. No frame is run: both tests call the placement functions
 * directly with the camera and the screen size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/ObjectiveMarker.h"
#include "support/EngineRig.h"

using namespace stin;

TEST(ObjectiveMarker, follows_its_target_on_screen_and_points_from_the_edge_off_screen) {
    test::EngineRig rig;
    World& world = rig.world;
    Camera* cam = world.createObject("Main Camera")->addComponent<Camera>();
    GameObject* target = world.createObject("Checkpoint");
    ObjectiveMarker* m = target->addComponent<ObjectiveMarker>();
    m->offset = {0, 0, 0};
    const float margin = m->edgeMargin;  // 720-pixel screen: one unit is one pixel

    struct Case {
        const char* what;
        Vector3 at;
        bool onScreen;
        float x, y;      // expected pixels from the top-left, when checked
        float angleDeg;  // off screen
    };
    // Angles follow the screen, where y grows downwards: 0 points right, 90 down, -90 up. A target
    // straight behind has no side to prefer and is expected at the bottom edge.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true, 640, 360, 0},
        {"far right", {100, 0, 10}, false, 1280 - margin, 360, 0},
        {"far left", {-100, 0, 10}, false, margin, 360, 180},
        {"high above", {0, 100, 10}, false, 640, margin, -90},
        {"behind and to the left", {-5, 0, -10}, false, margin, 360, 180},
        {"straight behind", {0, 0, -10}, false, 640, 720 - margin, 90},
    };
    for (const Case& c : cases) {
        target->transform().setPosition(c.at);
        ObjectiveMarker::Placement p = m->place(*cam, 1280, 720);
        EXPECT_EQ(p.onScreen, c.onScreen) << c.what;
        EXPECT_NEAR(p.x, c.x, 0.5f) << c.what;
        EXPECT_NEAR(p.y, c.y, 0.5f) << c.what;
        if (!c.onScreen) {
            // The remainder folds the difference into -180 to 180 degrees, so an angle of -180
            // passes where 180 is expected.
            EXPECT_NEAR(std::remainder(p.angle * Mathf::Rad2Deg - c.angleDeg, 360.0f), 0.0f, 0.5f) << c.what;
        }
    }

    // The level code's four operations.
    target->transform().setPosition({0, 0, 12});
    EXPECT_EQ(m->label(*cam), "12 m");
    m->setTimer(125.7f);
    // A set timer takes the place of the distance. 125.7 seconds are 2 minutes and 5.7 seconds,
    // and the fraction is dropped, not rounded; a negative time shows as zero.
    EXPECT_EQ(m->label(*cam), "2:05");
    m->setTimer(-3.0f);
    EXPECT_EQ(m->label(*cam), "0:00");
    m->setTextColor(Color::red());
    EXPECT_EQ(m->textColor, Color::red());
    EXPECT_TRUE(m->gameObject().sendMessage("Hide"));
    EXPECT_FALSE(m->visible);
    m->gameObject().sendMessage("Show");
    EXPECT_TRUE(m->visible);
}

// Two checkpoints one behind the other, and a third beside them: the nearer keeps its label on its pin.
TEST(ObjectiveMarker, labels_of_markers_one_behind_another_stack_instead_of_overlapping) {
    test::EngineRig rig;
    World& world = rig.world;
    Camera* cam = world.createObject("Main Camera")->addComponent<Camera>();
    auto add = [&](const char* name, Vector3 at) {
        GameObject* target = world.createObject(name);
        target->transform().setPosition(at);
        ObjectiveMarker* m = target->addComponent<ObjectiveMarker>();
        m->offset = {0, 0, 0};  // on one line of sight, the pins coincide
        return m;
    };
    // The far one first, so that the order of the markers is not the order of their distances.
    const ObjectiveMarker* far = add("Far", {0, 0, 40});
    const ObjectiveMarker* near = add("Near", {0, 0, 10});
    const ObjectiveMarker* aside = add("Aside", {-6, 0, 10});
    // Stands in for a font: each character is 0.6 of the size wide, so four characters at size 20
    // measure 48 by 20.
    const auto measure = [](const std::string& text, float size) {
        return Vector2{0.6f * size * static_cast<float>(text.size()), size};
    };
    const std::vector<ObjectiveMarker::Drawn> drawn = ObjectiveMarker::layoutAll(*cam, 1280, 720, measure);
    ASSERT_EQ(3u, drawn.size());
    // The distances are 10, about 11.7 for the one aside, and 40, which puts the far marker last
    // although it was created first.
    EXPECT_EQ(near, drawn[0].marker) << "nearest first";
    EXPECT_EQ(far, drawn.back().marker);
    for (const ObjectiveMarker::Drawn& d : drawn) ASSERT_TRUE(d.at.onScreen);
    const Rect& n = drawn[0].labelBox;
    EXPECT_NEAR(640.0f, n.center().x, 0.5f);
    // The box's y is its top, so y + height is its lower edge, expected one and a half icon sizes
    // above the pin.
    EXPECT_NEAR(drawn[0].at.y - 1.5f * drawn[0].iconPixels, n.y + n.height, 0.5f) << "just above its pin";
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            EXPECT_FALSE(drawn[i].labelBox.overlaps(drawn[j].labelBox))
                << drawn[i].marker->gameObject().name() << " on " << drawn[j].marker->gameObject().name();
        }
    for (const ObjectiveMarker::Drawn& d : drawn)
        if (d.marker == aside) {
            EXPECT_NEAR(n.y, d.labelBox.y, 0.5f) << "a label with room keeps its place";
        }
}
