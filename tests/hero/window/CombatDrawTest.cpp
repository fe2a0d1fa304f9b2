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
        const int cx = static_cast<int>(s.x), cy = window->height() - 1 - static_cast<int>(s.y);
        int sum = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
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

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST(CombatDraw, a_swing_draws_its_trail_and_an_arrow_is_drawn_in_flight) {
    std::string error;
    CombatWindow w(error);
    ASSERT_TRUE(w.window) << error;
    ASSERT_TRUE(w.engine->scenes().loadNow("playground"));
    w.until(0.1);
    World& world = w.engine->world();
    GameObject* hero = world.findWithTag("Player");
    ASSERT_TRUE(hero);
    auto* anim = hero->getComponent<HeroAnim>();
    auto* hud = world.findWithTag("gui")->getComponent<guiskript>();
    // Facing the targets, the camera behind.
    hero->transform().setEulerAngles({0, 180, 0});
    Camera::main()->transform().setEulerAngles({0, 180, 0});
    hero->transform().setPosition({-8.0f, 0, -6.9f});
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
