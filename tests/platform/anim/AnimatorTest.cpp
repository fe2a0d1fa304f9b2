/*
 * Drives an animator through its named states and reads the outcome back from state names, clip
 * times, bone positions and a camera's field of view. Objects are built from JSON by SceneLoader
 * into the fixture's world, then parameters or direct cross-fades start the changes and run()
 * steps the frames. Since run() rounds to whole frames, checks made midway through a fade use the
 * time it returns, not the time asked for. The later tests load faulty files, play clips whose
 * fields cannot be applied, and copy a loaded animator.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "AnimFixture.h"

namespace stin::test {
namespace {

// "Idle" and "Zoomed" hold the root at x 2 and x 4; "Line" shows its clip time as x, at double speed.
const char* kCamera = R"({"objects": [{"name": "Cam",
  "components": [{"type": "Animator", "library": "test", "parameters": ["Zoom", "Aim"],
    "states": [{"name": "Idle", "clip": "a"}, {"name": "Zoomed", "clip": "b"},
               {"name": "Line", "clip": "line", "speed": 2}, {"name": "Empty"}],
    "transitions": [{"from": "Idle", "to": "Zoomed", "when": {"Zoom": true}, "fade": 0.2},
                    {"from": "Zoomed", "to": "Idle", "when": {"Zoom": false}, "fade": 0.2},
                    {"from": "*", "to": "Line", "when": {"Aim": true, "Zoom": false}, "fade": 0}]}],
  "children": [{"name": "root", "children": [{"name": "spine", "children": [{"name": "arm"}]}]}]}]})";

// The parameter is a frame rate in frames per second, which dt() turns into the length of one
// frame.
class AnimatorStates : public AnimTest, public ::testing::WithParamInterface<double> {
protected:
    // ASSERT macros need a function that returns void, so a failed load is recorded with EXPECT
    // and reaches the caller as null. The status is tested again before roots[0] is indexed.
    Animator* camera() {
        LoadResult r = SceneLoader::loadObjects(world, Json::parse(kCamera), "camera.json");
        EXPECT_TRUE(r.status) << r.status.message;
        return r.status ? r.roots[0]->getComponent<Animator>() : nullptr;
    }
    float rootX(Animator* a) { return a->transform().find("root")->localPosition().x; }
    double dt() const { return 1.0 / GetParam(); }
};

TEST_P(AnimatorStates, parameters_take_transitions_that_fade_over_their_time) {
    Animator* cam = camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->currentStateName(), "Idle") << "it starts in its first state";
    // Longer than the 1 s clip on purpose: a looping state then reports about 1.5, not 0.5.
    const double idle = run(1.5, dt());
    EXPECT_NEAR(cam->normalizedTime(), idle, 1e-3) << "a loop's normalised time grows past 1";
    EXPECT_FLOAT_EQ(rootX(cam), 2.0f);

    cam->setBool("Zoom", true);
    EXPECT_TRUE(cam->getBool("Zoom"));
    const double fading = run(0.1, dt());
    EXPECT_TRUE(cam->isInTransition());
    EXPECT_EQ(cam->currentStateName(), "Idle") << "the state being left is current until the fade ends";
    EXPECT_EQ(cam->nextStateName(), "Zoomed");
    // The pose is the weighted mean of x 2 and x 4. At 60 frames per second 0.1 s is 6 frames,
    // half of the 0.2 s fade, so x is 3; at 144 it rounds to 14 frames (0.0972 s) and x is about
    // 2.97.
    EXPECT_NEAR(rootX(cam), 2.0f + 2.0f * static_cast<float>(fading / 0.2), 1e-3);
    // Running only what is left ends the fade at both rates: 6 + 6 frames at 60 per second, and 14
    // + 15 at 144, which is 0.2014 s.
    const double faded = fading + run(0.2 - fading, dt());
    EXPECT_FALSE(cam->isInTransition());
    EXPECT_EQ(cam->currentStateName(), "Zoomed");
    // Reads the state through the type's field table instead of the accessor. std::get throws if
    // the field holds something other than a string, which also fails the test.
    EXPECT_EQ(std::get<std::string>(Animator::staticType().field("currentState")->get(*cam).v), "Zoomed")
        << "what scenarios watch";
    // Clip "b" is 1 s long, so its normalised time equals the seconds since the fade began, not
    // since it ended.
    EXPECT_NEAR(cam->normalizedTime(), faded, 1e-3) << "the new state started at its beginning";
    EXPECT_FLOAT_EQ(rootX(cam), 4.0f);

    cam->setBool("Zoom", false);
    run(0.25, dt());
    EXPECT_EQ(cam->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(rootX(cam), 2.0f);
}

TEST_P(AnimatorStates, a_transition_from_any_state_needs_all_its_parameters_and_does_not_restart_itself) {
    Animator* cam = camera();
    // With Aim and Zoom both set, the transition from "*" fails on its second condition, which
    // wants Zoom false. One matching parameter is not enough.
    cam->setBool("Aim", true);
    cam->setBool("Zoom", true);
    run(0.5, dt());
    EXPECT_EQ(cam->currentStateName(), "Zoomed") << "Zoom is set, so only Idle to Zoomed holds";
    cam->setBool("Zoom", false);
    // Zoomed to Idle comes first in the list; once in Idle, the one from any state holds.
    run(0.2, dt());
    // The transition from "*" has held since Zoom was cleared, and its fade of 0 would have
    // switched at once. Finding Idle here shows that list order decided and that the running fade
    // was not cut short.
    EXPECT_EQ(cam->currentStateName(), "Idle");
    run(dt(), dt());
    EXPECT_EQ(cam->currentStateName(), "Line") << "a fade of 0 switches at once";
    // Taken as a base because the frame that switched may already have advanced the clip. The
    // check below then measures only the next second, which adds 2 at double speed.
    const float started = cam->normalizedTime();
    run(1.0, dt());
    EXPECT_EQ(cam->currentStateName(), "Line");
    EXPECT_NEAR(cam->normalizedTime(), started + 2.0f, 1e-3) << "at double speed; not restarted while Aim holds";
    EXPECT_NEAR(rootX(cam), 1.0f, 1e-5) << "a clip that plays once holds its last frame in a state";
}

TEST_P(AnimatorStates, cross_fade_by_name_and_unknown_names) {
    Animator* cam = camera();
    Log::Capture log;
    // Aim and Zoom are both still false, so no transition in the list competes with the fades
    // asked for here.
    cam->crossFade("Line", 0.5f);
    run(0.25, dt());
    EXPECT_EQ(cam->nextStateName(), "Line");
    cam->crossFade("Line", 0.5f);  // asked again: the fade runs on
    run(0.25, dt());
    // Had the second request restarted the fade, it would be only halfway now and Idle would still
    // be current.
    EXPECT_EQ(cam->currentStateName(), "Line");
    EXPECT_NEAR(cam->normalizedTime(), 1.0, 1e-2) << "Line started at the cross-fade, at double speed";

    cam->crossFade("Empty", 0.0f);
    EXPECT_EQ(cam->currentStateName(), "Empty");
    EXPECT_EQ(cam->normalizedTime(), 0.0f);
    run(0.1, dt());
    // The root keeps x 1, where "Line" left it, and does not go back to its rest position.
    EXPECT_NEAR(rootX(cam), 1.0f, 1e-5) << "a state without a clip moves no bone";

    cam->crossFade("Nowhere", 0.2f);
    cam->setBool("Nope", true);
    cam->setBool("Nope", false);
    EXPECT_FALSE(cam->getBool("Nope"));
    EXPECT_EQ(cam->currentStateName(), "Empty");
    // One warning is for the state "Nowhere" and one for the parameter "Nope", although "Nope" was
    // set twice and read once.
    EXPECT_EQ(log.count(Log::Level::Warning), 2) << "each unknown name once";
    EXPECT_TRUE(log.contains("Animator on \"Cam\": no parameter Nope"));
}

// A camera whose "Zoom" state narrows its view: the clip keys the field of view from 60 to 40 in 0.5 s
// and the transitions fade over 0.25 s either way.
const char* kZoomingCamera = R"({"objects": [{"name": "Cam", "components": [
  {"type": "Camera", "fieldOfView": 60},
  {"type": "Animator", "library": "test", "parameters": ["Zoom"],
   "states": [{"name": "Aim"}, {"name": "Zoom", "clip": "narrow"}],
   "transitions": [{"from": "Aim", "to": "Zoom", "when": {"Zoom": true}},
                   {"from": "Zoom", "to": "Aim", "when": {"Zoom": false}}]}]}]})";

TEST_P(AnimatorStates, a_state_clip_narrows_the_cameras_view_and_the_fade_back_restores_it_exactly) {
    LoadResult r = SceneLoader::loadObjects(world, Json::parse(kZoomingCamera), "camera.json");
    ASSERT_TRUE(r.status) << r.status.message;
    auto* cam = r.roots[0]->getComponent<Animator>();
    auto* view = r.roots[0]->getComponent<Camera>();
    // Lets frames pass in the state without a clip first, to show that the animator leaves the
    // authored 60 alone until a clip keys it.
    run(0.5, dt());
    EXPECT_FLOAT_EQ(view->fieldOfView, 60.0f);
    cam->setBool("Zoom", true);
    // Halfway through the fade the clip shows 60 - 20 x t / 0.5 at weight t / 0.25, the rest 60 the remainder.
    const float t = static_cast<float>(run(0.125, dt()));
    // The clip has dropped 40 x t degrees by time t, and the weight t / 0.25 scales that drop. At
    // t = 0.125 the clip shows 55 at weight 0.5, so the view is 57.5.
    EXPECT_NEAR(view->fieldOfView, 60.0f - 40.0f * t * t / 0.25f, 0.05f);
    run(1.0, dt());
    EXPECT_FLOAT_EQ(view->fieldOfView, 40.0f) << "held at the clip's last key";
    cam->setBool("Zoom", false);
    run(0.125, dt());
    // Halfway back from 40 to 60 is 50. The margin of 5 either way covers 0.125 s not being a
    // whole number of frames at 60 per second.
    EXPECT_GT(view->fieldOfView, 45.0f);
    EXPECT_LT(view->fieldOfView, 55.0f);
    run(0.25, dt());
    EXPECT_EQ(cam->currentStateName(), "Aim");
    // Compared exactly, unlike the values during the fade, because a rest value rebuilt from
    // weights could miss 60 by a rounding error and stay there.
    EXPECT_EQ(view->fieldOfView, 60.0f) << "the fade ends at the rest value itself, not a hair below it";
    run(0.5, dt());
    EXPECT_EQ(view->fieldOfView, 60.0f);
}

// Runs each test above at both 60 and 144 frames per second, so a result that depends on the frame
// length shows up.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, AnimatorStates, ::testing::ValuesIn(kFrameRates));

// Two kinds of fault are told apart. A malformed value refuses the whole file with a path to the
// spot, while a well-formed name that matches nothing is logged and the rest of the animator still
// works.
TEST_F(AnimTest, animator_faults_in_a_scene_file_name_the_file_and_the_path) {
    struct Case {
        const char* component;
        // The end of the message; the file name and the path of the component are put in front
        // when it is compared.
        const char* fault;
    };
    const Case cases[] = {
        {R"({"type": "Animator", "states": {"name": "Idle"}})", "/states: expected an array of states"},
        {R"({"type": "Animator", "states": [{"name": "Idle", "clip": 3}]})", "/states/0/clip: expected a name"},
        {R"({"type": "Animator", "states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: the state \"A\" is named twice"},
        {R"({"type": "Animator", "transitions": [{"from": "A", "to": "B", "when": {}}]})",
         "/transitions/0/when: expected the parameters it waits for, {\"name\": true or false}"},
        {R"({"type": "Animator", "transitions": [{"from": "A", "to": "B", "when": {"Zoom": 1}}]})",
         "/transitions/0/when/Zoom: expected true or false"},
        {R"({"type": "Animator", "transitions": [{"from": "A", "to": "B", "when": {"Zoom": true}, "fade": -1}]})",
         "/transitions/0/fade: expected seconds, 0 or more"},
    };
    for (const Case& c : cases) {
        Json doc = Json::parse(std::string(R"({"objects": [{"name": "Cam", "components": [)") + c.component + "]}]}");
        LoadResult r = SceneLoader::loadObjects(world, doc, "cam.json");
        EXPECT_FALSE(r.status);
        EXPECT_EQ(r.status.message, std::string("cam.json: /objects/0/components/0") + c.fault);
    }
    // The cases share one world, so an object left behind by any of them would be found here.
    EXPECT_EQ(world.find("Cam"), nullptr) << "nothing of a refused file is left";

    // Names that do not meet: the animator says which, and keeps the rest.
    Log::Capture log;
    Json doc = Json::parse(R"({"objects": [{"name": "Cam", "components": [{"type": "Animator", "library": "test",
        "parameters": ["Zoom"], "states": [{"name": "Idle", "clip": "a"}, {"name": "Far", "clip": "nope"}],
        "transitions": [{"from": "Idle", "to": "Farr", "when": {"Zoom": true}},
                        {"from": "Idle", "to": "Far", "when": {"Zooom": true}},
                        {"from": "Idle", "to": "Far", "when": {"Zoom": true}, "fade": 0}]}]}]})");
    LoadResult r = SceneLoader::loadObjects(world, doc, "cam.json");
    ASSERT_TRUE(r.status) << r.status.message;
    // These lines are expected straight after the load, before a frame has run.
    EXPECT_TRUE(log.contains("Animator on \"Cam\": states/1/clip: " + content.path("clips/test.json") + " has no clip \"nope\""));
    EXPECT_TRUE(log.contains("Animator on \"Cam\": transitions/0/to: no state named \"Farr\""));
    EXPECT_TRUE(log.contains("Animator on \"Cam\": transitions/1/when: no parameter named \"Zooom\""));
    auto* cam = r.roots[0]->getComponent<Animator>();
    cam->setBool("Zoom", true);
    world.frame(1.0 / 60.0);
    // Only the last transition has both names right, and its fade of 0 shows after a single frame.
    // "Far" can be entered although its clip was not found.
    EXPECT_EQ(cam->currentStateName(), "Far");
}

// A clip that keys a field the object lacks, one that is no number, or a value outside the field's range
// is reported once when the animator first plays, and leaves the object as it is.
TEST_F(AnimTest, an_animated_field_that_is_missing_no_number_or_out_of_range_is_reported_and_left_alone) {
    content.write("clips/fields.json", R"({"clips": [
      {"name": "typo", "length": 1, "fields": {"Camera.fieldOfVieww": [{"t": 0, "value": 30}]}},
      {"name": "flags", "length": 1, "fields": {"Camera.clearFlags": [{"t": 0, "value": 1}]}},
      {"name": "light", "length": 1, "fields": {"Light.intensity": [{"t": 0, "value": 2}]}},
      {"name": "wide", "length": 1, "fields": {"Camera.fieldOfView": [{"t": 0, "value": 60}, {"t": 1, "value": 200}]}}]})");
    struct Case {
        const char* clip;
        const char* error;
    };
    const Case cases[] = {
        {"typo", "Clips on \"Cam\" animate Camera.fieldOfVieww, but Camera has no such field"},
        {"flags", "Clips on \"Cam\" animate Camera.clearFlags, but that field is no number"},
        {"light", "Clips on \"Cam\" animate Light.intensity, but it has no Light"},
        {"wide", "Clips on \"Cam\" animate Camera.fieldOfView, but clip \"wide\" keys it to 200, which it does "
                 "not take (above 0 and below 180)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Log::Capture log;
        Json doc = Json::parse(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 50},
            {"type": "Animator", "library": "fields", "states": [{"name": "Only", "clip": ""} ]}]}]})");
        // The scene is the same for each case; only the clip of its single state is filled in.
        doc["objects"][0]["components"][1]["states"][0]["clip"] = c.clip;
        LoadResult r = SceneLoader::loadObjects(world, doc, "cam.json");
        ASSERT_TRUE(r.status) << r.status.message;
        run(0.5, 1.0 / 60.0);
        // A second run shows that the report is not repeated on later frames.
        run(0.5, 1.0 / 60.0);
        // Must stop the test on failure, since the next lines index the first log line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
        EXPECT_EQ(log.lines()[0].text, c.error);
        const Camera* view = r.roots[0]->getComponent<Camera>();
        // Clip "wide" starts at 60, which is in range, yet the view stays at the authored 50: one
        // key out of range rules out the whole track, not just that key.
        EXPECT_EQ(view->fieldOfView, 50.0f);
        EXPECT_EQ(view->clearFlags, CameraClearFlags::Skybox);
        // Removes this case's object and runs a frame, so that the next "Cam" starts in a world
        // without it.
        world.destroy(r.roots[0]);
        world.frame(1.0 / 60.0);
    }
}

TEST_F(AnimTest, a_copied_animator_keeps_its_states_and_transitions) {
    LoadResult r = SceneLoader::loadObjects(world, Json::parse(kCamera), "camera.json");
    ASSERT_TRUE(r.status) << r.status.message;
    GameObject* copy = instantiate(*r.roots[0], {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    auto* cam = copy->getComponent<Animator>();
    ASSERT_EQ(cam->states().size(), 4u);
    // State 2 is "Line", the only one with a speed of its own, so a copy that fell back to
    // defaults would be noticed here.
    EXPECT_EQ(cam->states()[2].speed, 2.0f);
    ASSERT_EQ(cam->transitions().size(), 3u);
    EXPECT_EQ(cam->transitions()[2].from, "*");
    EXPECT_EQ(cam->transitions()[2].when.size(), 2u);
    // Playing the copy shows that its parameters and transitions work together, beyond merely
    // being listed. Half a second outlasts the 0.2 s fade.
    cam->setBool("Zoom", true);
    run(0.5, 1.0 / 60.0);
    EXPECT_EQ(cam->currentStateName(), "Zoomed");
}

}  // namespace
}  // namespace stin::test
