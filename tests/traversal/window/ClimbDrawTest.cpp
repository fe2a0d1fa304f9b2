// Runs under a display: the climbing demo played in this process's own window, drawn as it goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/ScenarioPlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "traversal/HeroClimb.h"

using namespace stin;

namespace {

// Only the renderers are switched, so the hero stays active and goes on climbing while it is not
// drawn.
void showHero(GameObject& hero, bool on) {
    for (Renderer* r : hero.getComponentsInChildren<Renderer>()) r->setEnabled(on);
}

}  // namespace

TEST(ClimbDraw, the_demo_climbs_the_course_in_a_window_with_the_hero_drawn_on_the_wall) {
    const std::string file = Content::path("demos/climb.json");
    Json demo;
    ASSERT_TRUE(SceneLoader::readJson(file, demo));
    Scenario scenario;
    ASSERT_TRUE(Scenario::parse(demo, file, scenario));
    // The scenario is moved into the player here, so everything below reads it back through
    // play.scenario().
    ScenarioPlay play(std::move(scenario));
    std::string error;
    WindowOptions wo;
    wo.vsync = false;
    // Small, so that 46 s of play draw quickly.
    wo.width = 640;
    wo.height = 360;
    std::unique_ptr<Window> window = Window::open(wo, error);
    ASSERT_TRUE(window) << error;
    // The size comes from the opened window, not from the request, so that projected points and
    // the pixels read back share one scale.
    Screen::setSize(window->width(), window->height());
    EngineOptions eo;
    eo.headless = false;
    eo.audioDevice = false;
    Engine engine(eo);
    ASSERT_TRUE(play.start(engine));
    const double dt = play.scenario().frameDt;
    GameObject* hero = nullptr;
    std::vector<std::uint8_t> shown, hidden;
    Vector3 onScreen;
    for (long f = 1; f <= play.scenario().frames(); ++f) {
        // The step is the scenario's fixed dt, not the time a draw takes, so slow drawing doesn't
        // change the climb.
        play.frame(engine, f, [&] { engine.world().frame(dt); });
        if (!hero) hero = engine.world().findWithTag("Player");
        ASSERT_TRUE(hero);
        // Hanging free from the overhang, 3 m up: drawn once with the hero and once without.
        HeroClimb* climb = hero->getComponent<HeroClimb>();
        // An empty buffer means "not taken yet", which limits each picture to one frame.
        if (shown.empty() && climb->climbState == HeroClimb::ClimbState::Overhang && Time::time > 12.0) {
            int w = 0, h = 0;
            ASSERT_TRUE(window->readPixels(shown, w, h));
            // Projected in the same frame as the picture, because hero and camera may have moved
            // by the next one.
            onScreen = Camera::main()->worldToScreenPoint(hero->transform().position() + Vector3::up());
            showHero(*hero, false);
        } else if (!shown.empty() && hidden.empty()) {
            // One pass later, the frame just played ran with the renderers off; they go back on as
            // soon as it is read.
            int w = 0, h = 0;
            ASSERT_TRUE(window->readPixels(hidden, w, h));
            showHero(*hero, true);
        }
    }
    ASSERT_FALSE(hidden.empty()) << "the hero never hung from the overhang";
    // Screen points count from the bottom-left, pixel rows from the top.
    const int x = static_cast<int>(onScreen.x), y = window->height() - 1 - static_cast<int>(onScreen.y);
    // Guards the index below. With a height of 360, a screen y of 200.7 becomes row 360 - 1 - 200
    // = 159.
    ASSERT_TRUE(x >= 0 && x < window->width() && y >= 0 && y < window->height()) << x << "," << y;
    // Rows are packed at three bytes a pixel: x 320 in row 159 at width 640 starts at (159 * 640 +
    // 320) * 3 = 306240.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(window->width()) +
                            static_cast<std::size_t>(x)) * 3;
    // Summed over three channels, the difference runs from 0 to 765.
    int difference = 0;
    for (int c = 0; c < 3; ++c) difference += std::abs(int(shown[at + c]) - int(hidden[at + c]));
    EXPECT_GT(difference, 60) << "the hero's body covers its own middle";
    EXPECT_NEAR(17.82f, hero->transform().position().y, 0.01f) << "and it ends on the top";
    Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight);
}
