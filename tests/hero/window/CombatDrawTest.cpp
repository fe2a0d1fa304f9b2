// Runs under a display: a sword swing with its trail and an arrow in flight, drawn in this process's own
// window. Each is drawn twice with the game stopped (time scale 0), once as it is and once with the trail
// or the arrow hidden, and must change the picture where it projects. With STIN_SHOT_DIR set the frames
// are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hero/HeroAnim.h"
#include "level/guiskript.h"
#include "hero/move.h"
#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/core/Screen.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "traversal/TrailFX.h"

using namespace stin;

namespace {

class CombatWindow {
public:
    explicit CombatWindow(std::string& error) {
        WindowOptions wo;
        wo.vsync = false;
        wo.width = 960;
        wo.height = 540;
        if (Status opened = Window::open(wo, window); !opened) {
            error = opened.message;
            return;
        }
        Screen::setSize(window->width(), window->height());
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = false;
        engine = std::make_unique<Engine>(eo);
    }
    ~CombatWindow() { Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight); }

    void until(double t) {
        while (Time::time + 1e-6 < t) engine->world().frame(1.0 / 60.0);
    }
    std::vector<std::uint8_t> picture(const char* name) {
        engine->world().frame(1.0 / 60.0);
        std::vector<std::uint8_t> rgb;
        int w = 0, h = 0;
        EXPECT_TRUE(window->readPixels(rgb, w, h));
        if (const char* dir = std::getenv("STIN_SHOT_DIR")) {
            EXPECT_TRUE(writePng(std::string(dir) + "/" + name + ".png", rgb, w, h));
        }
        return rgb;
    }
    // How much the two pictures differ around the world point as the camera sees it (5 × 5 pixels).
    int differenceAt(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const Vector3& world,
                     const Camera& camera) const {
        const Vector3 s = camera.worldToScreenPoint(world);
        return differenceAt(a, b, {s.x, s.y}, 2);
    }
    // The same around a screen point (pixels from the bottom left), in a square of 2 × reach + 1.
    int differenceAt(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, Vector2 screen,
                     int reach) const {
        const int cx = static_cast<int>(screen.x), cy = window->height() - 1 - static_cast<int>(screen.y);
        int sum = 0;
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x) {
                if (x < 0 || y < 0 || x >= window->width() || y >= window->height()) continue;
                const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(window->width()) +
                                        static_cast<std::size_t>(x)) * 3;
                for (int c = 0; c < 3; ++c) sum += std::abs(int(a[at + c]) - int(b[at + c]));
            }
        return sum;
    }
    // Drawn stopped, as it is and with `hide` switched off.
    int drawnDifference(const char* name, const std::vector<Renderer*>& hide, const Vector3& where, const Camera& camera) {
        Time::timeScale = 0.0f;
        const std::vector<std::uint8_t> shown = picture(name);
        for (Renderer* r : hide) r->setEnabled(false);
        const std::vector<std::uint8_t> hidden = picture((std::string(name) + "_hidden").c_str());
        for (Renderer* r : hide) r->setEnabled(true);
        Time::timeScale = 1.0f;
        return differenceAt(shown, hidden, where, camera);
    }

    // The playground with the hero at `at`, facing the targets (along -z), the camera behind it.
    testing::AssertionResult facingTargets(const Vector3& at) {
        if (!engine->scenes().loadNow("playground")) return testing::AssertionFailure() << "no playground";
        until(0.1);
        World& world = engine->world();
        hero = world.findWithTag("Player");
        if (!hero) return testing::AssertionFailure() << "no hero";
        anim = hero->getComponent<HeroAnim>();
        hud = world.findWithTag("gui")->getComponent<guiskript>();
        hero->transform().setEulerAngles({0, 180, 0});
        Camera::main()->transform().setEulerAngles({0, 180, 0});
        hero->transform().setPosition(at);
        return testing::AssertionSuccess();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    GameObject* hero = nullptr;
    HeroAnim* anim = nullptr;
    guiskript* hud = nullptr;
};

}  // namespace

TEST(CombatDraw, a_swing_draws_its_trail_and_an_arrow_is_drawn_in_flight) {
    std::string error;
    CombatWindow w(error);
    ASSERT_TRUE(w.window) << error;
    ASSERT_TRUE(w.facingTargets({-8.0f, 0, -6.9f}));
    World& world = w.engine->world();
    GameObject* hero = w.hero;
    HeroAnim* anim = w.anim;
    guiskript* hud = w.hud;
    w.until(0.5);
    hud->vytahnoutMec();
    w.until(2.0);
    w.engine->input().reportButton("Fire2", true);
    w.until(2.05);
    w.engine->input().reportButton("Fire2", false);
    TrailFX* trail = anim->sword_Hand->getComponentInChildren<TrailFX>();
    ASSERT_TRUE(trail);
    w.until(2.3);
    ASSERT_GE(trail->sections.size(), 6u);
    const TrailFX::TrailSection& mid = trail->sections[2];
    const Vector3 inRibbon = (mid.startP + mid.endP + trail->sections[3].startP + trail->sections[3].endP) * 0.25f;
    EXPECT_GT(w.drawnDifference("swing", {trail->getComponent<Renderer>()}, inRibbon, *Camera::main()), 60)
        << "the ribbon shows between its sections";

    w.until(4.0);
    hero->transform().setPosition({-8.0f, 0, -1.0f});
    hud->vytahnoutLuk();  // the sword goes away
    w.until(5.6);
    hud->vytahnoutLuk();  // and the bow comes out
    anim->pocetSipu = anim->celkemSipy = 2;
    w.until(6.5);
    w.engine->touch().reportButton("Attack", true);
    w.until(6.6);
    w.engine->touch().reportButton("Attack", false);
    GameObject* arrow = nullptr;
    while (Time::time < 9.0 && !arrow) {
        w.until(Time::time + 0.01);
        arrow = world.find("Sip");
    }
    ASSERT_TRUE(arrow) << "no arrow flew";
    // From the main camera the arrow flies along the line of sight behind the hero's head; its kill camera
    // follows it from behind and beside.
    move* flight = arrow->getComponent<move>();
    while (!flight->root) w.until(Time::time + 0.01);  // started
    flight->kameraNum();
    EXPECT_FALSE(anim->Kamera->enabled()) << "the main camera makes way";
    EXPECT_FALSE(anim->CrosHair->enabled()) << "and so does the crosshair";
    while (arrow->transform().position().z > -5.5f && Time::time < 9.0) w.until(Time::time + 0.01);
    ASSERT_LT(-7.0f, arrow->transform().position().z) << "well on its way, and not at the dummy yet";
    const Camera& killCamera = *flight->Kamera->getComponentInChildren<Camera>();
    EXPECT_GT(w.drawnDifference("arrow", arrow->getComponentsInChildren<Renderer>(), arrow->transform().position(),
                                killCamera),
              60)
        << "the kill camera shows the arrow in flight";
}

// The bow drawn and held: the view zooms in and the crosshair is a cross round an open centre, not a
// filled square; the shot's arrow is drawn from the main camera in front of the hero, beside the bow.
TEST(CombatDraw, an_aimed_shot_shows_a_crosshair_and_its_arrow_in_front_of_the_hero) {
    std::string error;
    CombatWindow w(error);
    ASSERT_TRUE(w.window) << error;
    ASSERT_TRUE(w.facingTargets({-9.5f, 0, 3.0f}));  // 20 m from the backstop
    World& world = w.engine->world();
    GameObject* hero = w.hero;
    HeroAnim* anim = w.anim;
    guiskript* hud = w.hud;
    hud->vytahnoutLuk();
    w.until(1.5);
    anim->pocetSipu = anim->celkemSipy = 2;
    w.engine->touch().reportButton("Attack", true);
    w.until(3.8);
    Camera& view = *Camera::main();
    EXPECT_LT(view.fieldOfView, 50.0f) << "held past the draw, the view zooms in";

    Time::timeScale = 0.0f;
    const std::vector<std::uint8_t> shown = w.picture("crosshair");
    anim->CrosHair->setEnabled(false);
    const std::vector<std::uint8_t> hidden = w.picture("crosshair_hidden");
    anim->CrosHair->setEnabled(true);
    Time::timeScale = 1.0f;
    const Rect r = anim->CrosHair->gameObject().getComponent<RectTransform>()->screenRect();
    const Vector2 mid = r.center();
    const float half = std::min(r.width, r.height) * 0.5f;
    ASSERT_GT(half, 8.0f);
    EXPECT_GT(w.differenceAt(shown, hidden, mid, 0), 60) << "the dot";
    for (Vector2 dir : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
        EXPECT_GT(w.differenceAt(shown, hidden, mid + dir * (half * 0.7f), 0), 60) << "an arm " << dir.x << "," << dir.y;
        EXPECT_LT(w.differenceAt(shown, hidden, mid + dir * (half * 0.25f), 0), 20) << "open between dot and arm";
        const Vector2 corner{dir.x + dir.y, dir.y - dir.x};
        EXPECT_LT(w.differenceAt(shown, hidden, mid + corner * (half * 0.6f), 0), 20) << "open between the arms";
    }

    w.engine->touch().reportButton("Attack", false);
    GameObject* arrow = nullptr;
    while (Time::time < 5.0 && !arrow) {
        w.until(Time::time + 0.005);
        arrow = world.find("Sip");
    }
    ASSERT_TRUE(arrow) << "no arrow flew";
    w.until(Time::time + 0.1);
    const Vector3 at = arrow->transform().position();
    const Vector3 head = hero->transform().find("root/spine/spine2/head")->position();
    const Vector3 look = view.transform().forward();
    EXPECT_GT(Vector3::dot(at - head, look), 1.0f) << "well in front of the hero's head";
    EXPECT_GT(w.drawnDifference("aimed_arrow", arrow->getComponentsInChildren<Renderer>(), at, view), 60)
        << "the main camera shows the arrow in flight";
}
