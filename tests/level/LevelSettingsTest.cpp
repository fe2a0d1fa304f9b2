/*
 * Plays short level scenarios and reads their sampled frames and final store to check that stored
 * settings reach the pause screen's sliders and that a moved slider writes back to its own key.
 * Stored values, watched paths and timed actions all go in before run(), and the samples are read
 * only after it. The touch control test uses no scenario: it builds an Engine and steps its world
 * by hand.
 */
#include <gtest/gtest.h>

#include "LevelScenario.h"
#include "platform/app/Engine.h"
#include "platform/input/TouchControlGroup.h"
#include "platform/input/TouchControls.h"

namespace stin::test {
namespace {

// These object paths serve two uses: with ":Slider.value" appended they name a watched value, and
// bare they are the target of a click.
constexpr const char* kHorizontal = "HUD/Canvas/PauseScreen/LookPage/Horizontal";
constexpr const char* kVertical = "HUD/Canvas/PauseScreen/LookPage/Vertical";
constexpr const char* kMusic = "HUD/Canvas/PauseScreen/SoundPage/MusicVolume";
constexpr const char* kSound = "HUD/Canvas/PauseScreen/SoundPage/SoundVolume";

TEST(LevelSettings, the_level_starts_with_the_stored_volumes_and_sensitivities_on_its_sliders) {
    LevelScenario s(0.5);
    // The four slider values all differ, so a slider that read another one's key would fail its
    // check.
    s.store("HorizontalFreeLook", floatValue(2.0f)).store("VerticalFreeLook", floatValue(0.75f));
    s.store("Music", floatValue(0.25f)).store("Sound", floatValue(0.5f)).store("remindValue", intValue(4));
    for (const char* p : {kHorizontal, kVertical, kMusic, kSound}) s.watch(std::string(p) + ":Slider.value");
    s.watch("HUD/Canvas/PauseScreen/LookPage/HorizontalPercent:Text.text")
        .watch("HUD/Canvas/PauseScreen/LookPage/VerticalPercent:Text.text")
        .watch("Music:AudioSource.volume").watch("Music:AudioSource.ignoreListenerVolume");
    // The volume page shows its sliders' values once it opens.
    s.call(0.2, "#gui:guiskript.pauseGame").call(0.3, "#gui:guiskript.OptionsMethod");
    const Json r = s.run();
    // The look sliders, their labels and the music source must be right in the first sample, but
    // the volume sliders are read at 0.4, after the options call at 0.3.
    const Json& first = s.samples.front();
    EXPECT_FLOAT_EQ(2.0f, first[std::string(kHorizontal) + ":Slider.value"].get<float>());
    EXPECT_FLOAT_EQ(0.75f, first[std::string(kVertical) + ":Slider.value"].get<float>());
    EXPECT_FLOAT_EQ(0.25f, s.frameAt(0.4)[std::string(kMusic) + ":Slider.value"].get<float>());
    EXPECT_FLOAT_EQ(0.5f, s.frameAt(0.4)[std::string(kSound) + ":Slider.value"].get<float>());
    // The label is the sensitivity times 100, so 2.0 reads "200 %" and 0.75 reads "75 %".
    EXPECT_EQ("200 %", first["HUD/Canvas/PauseScreen/LookPage/HorizontalPercent:Text.text"]);
    EXPECT_EQ("75 %", first["HUD/Canvas/PauseScreen/LookPage/VerticalPercent:Text.text"]);
    EXPECT_FLOAT_EQ(0.25f, first["Music:AudioSource.volume"].get<float>()) << "the music keeps its own volume";
    EXPECT_TRUE(first["Music:AudioSource.ignoreListenerVolume"].get<bool>());
    EXPECT_EQ(5, r["store"]["remindValue"]["int"].get<int>()) << "one more level start";
    EXPECT_FLOAT_EQ(2.0f, r["store"]["HorizontalFreeLook"]["float"].get<float>()) << "showing it stores nothing new";
}

TEST(LevelSettings, each_slider_stores_its_own_key) {
    struct Case {
        const char* slider;
        const char* key;
        float value;
    };
    // No value equals what its key holds when left alone (1.5 for looking, 1 for volumes), so a
    // write that never happened can't pass.
    const Case cases[] = {{kHorizontal, "HorizontalFreeLook", 2.5f},
                          {kVertical, "VerticalFreeLook", 0.5f},
                          {kMusic, "Music", 0.3f},
                          {kSound, "Sound", 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LevelScenario s(1.5);
        s.watch("Music:AudioSource.volume");
        s.call(0.2, "#gui:guiskript.pauseGame");
        // The volume sliders need their page opened first: that click is added after this one but
        // timed before it, at 0.4 against 0.5. The look sliders need only the pause.
        s.at(0.5, Json{{"click", c.slider}, {"value", c.value}});
        if (std::string(c.key) == "Music" || std::string(c.key) == "Sound")
            s.at(0.4, Json{{"click", "HUD/Canvas/PauseScreen/Options"}});
        const Json r = s.run();
        for (const Case& other : cases) {
            const float stored = r["store"][other.key]["float"].get<float>();
            // Both references point into cases, so equal addresses mean the slider just moved. The
            // other three keys must keep their defaults: in the Music case Sound stays 1 and both
            // look keys stay 1.5.
            if (&other == &c)
                EXPECT_FLOAT_EQ(c.value, stored);
            else
                EXPECT_FLOAT_EQ(other.key[0] == 'M' || other.key[0] == 'S' ? 1.0f : 1.5f, stored) << other.key;
        }
        // Moving the sound slider must leave the music source at 1; only the music slider changes
        // it.
        const float music = s.frameAt(1.5)["Music:AudioSource.volume"].get<float>();
        EXPECT_FLOAT_EQ(std::string(c.key) == "Music" ? c.value : 1.0f, music);
    }
}

TEST(LevelSettings, a_control_group_shows_its_touch_controls_while_active_and_hides_them_otherwise) {
    Engine engine{EngineOptions{true, ""}};
    World& world = engine.world();
    TouchControls& touch = engine.touch();
    // As a scene file makes them: the fields are set before the groups come alive.
    GameObject* playing = world.createObject("Playing");
    GameObject* menu = world.createObject("Menu");
    playing->setActive(false);
    menu->setActive(false);
    playing->addComponent<TouchControlGroup>()->controls = {"Up", "FreeLookTouchPad"};
    auto* hidden = menu->addComponent<TouchControlGroup>();
    hidden->controls = {"Attack"};
    // This turns the group's effect round: Attack is hidden while the group is active.
    hidden->visible = false;
    playing->setActive(true);
    menu->setActive(true);
    world.frame(1.0 / 60);
    EXPECT_TRUE(touch.visible("Up") && touch.visible("FreeLookTouchPad"));
    EXPECT_FALSE(touch.visible("Attack")) << "a group may hide its controls while it is active";
    // No frame runs between this and the checks, so the controls must change within setActive
    // itself.
    playing->setActive(false);
    EXPECT_FALSE(touch.visible("Up") || touch.visible("FreeLookTouchPad"));
    EXPECT_TRUE(touch.visible("Down")) << "only its own";
    playing->setActive(true);
    EXPECT_TRUE(touch.visible("Up"));
    // Unlike the switches above, the removal is given a frame before its effect is checked.
    world.destroy(menu);
    world.frame(1.0 / 60);
    EXPECT_TRUE(touch.visible("Attack")) << "shown again once the group is gone";
}

}  // namespace
}  // namespace stin::test
