// The level's HUD and its screens on every screen shape from a small phone held upright to a large
// monitor: each control and text lies on the screen, no two overlap, every text fits its box and is big
// enough to read, and the HUD's own buttons leave the hero in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "level/guiskript.h"
#include "platform/app/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ObjectiveMarker.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace stin::test {
namespace {

struct Size {
    int w, h;
};
// Phones and tablets both ways up, the desktop's 16:9 and 4:3, an ultra-wide and a large monitor.
const Size kSizes[] = {{480, 800}, {800, 480}, {720, 1280}, {1280, 720}, {768, 1024}, {1024, 768},
                       {1920, 1080}, {2560, 1080}, {2560, 1440}, {1440, 2560}};
std::string name(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Text smaller than this many pixels is hard to read on a phone.
constexpr float kLegiblePixels = 13.0f;

// Two rectangles overlap only when they share more than half a pixel on both axes, which absorbs
// the rounding of the layout. With a spanning x 0 to 100, a neighbour starting at 99.6 passes
// because 99.6 + 0.5 is not below 100, while one starting at 99 counts as overlapping in x.
bool overlap(const Rect& a, const Rect& b) {
    constexpr float e = 0.5f;  // rectangles that only touch do not overlap
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}
bool inside(const Rect& r, Size s) {
    constexpr float e = 0.5f;
    return r.x >= -e && r.y >= -e && r.x + r.width <= static_cast<float>(s.w) + e &&
           r.y + r.height <= static_cast<float>(s.h) + e;
}
std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// The first level with its HUD, headless, and a painter to measure texts with.
struct Level {
    // The engine must be declared before world, which is a reference obtained from it: members are
    // initialised in the order they are declared.
    Engine engine{EngineOptions{true, ""}};
    CanvasPainter painter;
    World& world = engine.world();
    guiskript* hud = nullptr;

    // Uses EXPECT because a constructor cannot hold gtest's ASSERT macros, which return from the
    // function. The level number is stored before the load so that the scene starts with it, and
    // one frame runs before the HUD script is looked up by its tag.
    Level() {
        EXPECT_TRUE(painter.init(false));
        Prefs::setInt("level", 1);
        EXPECT_TRUE(engine.scenes().loadNow(LevelScenario::kLevel));
        world.frame(1.0 / 60);
        hud = world.findWithTag("gui")->getComponent<guiskript>();
    }
    // Screen's size is static and outlives this object, so it goes back to the nominal one for the
    // tests that follow.
    ~Level() { Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight); }
    void show(const char* path, bool on = true) {
        GameObject* o = world.findPath(path);
        ASSERT_NE(nullptr, o) << path;
        o->setActive(on);
    }
    // The order matters: the frame runs at the new size so that the HUD's scripts can react to it,
    // and the layout then recomputes the rectangles that texts() and controls() read. Their
    // results hold only for the size last given here.
    void layoutFor(Size s) {
        Screen::setSize(s.w, s.h);
        world.frame(1.0 / 60);
        engine.canvas().layout();
    }
    bool under(const GameObject& o, const GameObject* root) const {
        return !root || o.transform().isChildOf(root->transform());
    }
    // Shown texts and interactable widgets under `root` (the whole HUD when null), as laid out.
    struct Item {
        std::string name;
        Rect rect;
        // The object belongs to the world. It is null for the touch buttons that check() adds, so
        // only items from texts() may be passed to drawn().
        const GameObject* object;
    };
    std::vector<Item> texts(const GameObject* root) {
        std::vector<Item> out;
        for (const CanvasSystem::Node& n : engine.canvas().nodes()) {
            const Text* t = n.object->getComponent<Text>();
            if (!t || !t->isActiveAndEnabled() || t->text.empty() || !under(*n.object, root)) continue;
            out.push_back({n.object->name() + " \"" + t->text + "\"", n.rect, n.object});
        }
        return out;
    }
    std::vector<Item> controls(const GameObject* root) {
        std::vector<Item> out;
        for (const CanvasSystem::Node& n : engine.canvas().nodes())
            for (const Selectable* w : n.object->getComponents<Selectable>())
                if (w->isActiveAndEnabled() && w->interactable && under(*n.object, root))
                    out.push_back({n.object->transform().parent()->gameObject().name() + "/" + n.object->name(), n.rect,
                                   n.object});
        return out;
    }
    // The canvas scale of the object's node: a font size times this gives screen pixels. An object
    // without a node yields 0, which makes the legibility check fail rather than pass unnoticed.
    float unitOf(const GameObject& o) {
        for (const CanvasSystem::Node& n : engine.canvas().nodes())
            if (n.object == &o) return n.unit;
        return 0.0f;
    }
    // Where a text's lines are drawn inside its rectangle.
    Rect drawn(const Item& i) {
        const Text& t = *i.object->getComponent<Text>();
        const Vector2 size = painter.textSize(t, i.rect.width, unitOf(*i.object));
        // The alignment counts row by row through a 3 by 3 grid, so the remainder picks left,
        // centre or right and the quotient top, middle or bottom. Value 5 is right and middle: in
        // a box at x 100 and 200 wide, a text 50 wide starts at 250. A text wider than its box
        // sticks out, so inside() and overlap() see where it really lies.
        const int a = static_cast<int>(t.alignment);
        const float x = a % 3 == 0 ? i.rect.x : a % 3 == 1 ? i.rect.x + (i.rect.width - size.x) / 2 : i.rect.x + i.rect.width - size.x;
        const float y = a / 3 == 0 ? i.rect.y : a / 3 == 1 ? i.rect.y + (i.rect.height - size.y) / 2 : i.rect.y + i.rect.height - size.y;
        return {x, y, size.x, size.y};
    }

    // Every text of `root` on the screen, fitting its box, legible and clear of the others; every control
    // on the screen and clear of the others and of the shown touch buttons.
    void check(const GameObject* root, Size s, bool withTouch, bool withControls = true) {
        const std::vector<Item> ts = texts(root);
        // Without this a root with nothing shown would pass, since the loops below would have
        // nothing to compare.
        EXPECT_FALSE(ts.empty());
        std::vector<Rect> boxes;
        for (const Item& t : ts) {
            SCOPED_TRACE(t.name);
            // The drawn lines are compared rather than the boxes, so two boxes may cross as long
            // as their words stay apart.
            const Rect box = drawn(t);
            boxes.push_back(box);
            EXPECT_TRUE(inside(box, s)) << describe(box);
            EXPECT_LE(box.width, t.rect.width + 0.5f) << "wider than its box " << describe(t.rect);
            EXPECT_LE(box.height, t.rect.height + 0.5f) << "taller than its box " << describe(t.rect);
            const float pixels = static_cast<float>(t.object->getComponent<Text>()->fontSize) * unitOf(*t.object);
            EXPECT_GE(pixels, kLegiblePixels);
        }
        for (std::size_t i = 0; i < ts.size(); ++i)
            for (std::size_t j = i + 1; j < ts.size(); ++j)
                EXPECT_FALSE(overlap(boxes[i], boxes[j])) << ts[i].name << " " << describe(boxes[i]) << " on " << ts[j].name
                                                          << " " << describe(boxes[j]);

        std::vector<Item> cs = controls(root);
        if (withTouch) {
            const TouchControls& touch = engine.touch();
            // Touch buttons join the list of controls, so they are held to the same limits. Pads
            // are left out, so a HUD control may lie within one.
            for (const OnScreenControls::Placement& p : engine.onScreenControls().placements())
                if (!p.isPad && touch.visible(p.name)) cs.push_back({"touch " + p.name, p.rect, nullptr});
        }
        // Checks both ways: a root expected to have controls must show at least one, and one
        // expected to have none, such as the pad hints, must show none.
        EXPECT_EQ(withControls, !cs.empty());
        for (std::size_t i = 0; i < cs.size(); ++i) {
            EXPECT_TRUE(inside(cs[i].rect, s)) << cs[i].name << " " << describe(cs[i].rect);
            for (std::size_t j = i + 1; j < cs.size(); ++j)
                EXPECT_FALSE(overlap(cs[i].rect, cs[j].rect)) << cs[i].name << " " << describe(cs[i].rect) << " on "
                                                              << cs[j].name << " " << describe(cs[j].rect);
        }
    }
};

TEST(LevelHud, every_control_and_text_of_the_playing_hud_fits_the_screen_without_overlapping_at_any_shape) {
    Level level;
    // And what the hero shows now and then.
    for (const char* shown : {"HUD/HeroHud/GoldPopup", "HUD/HeroHud/NoArrows", "HUD/HeroHud/JumpDownHint"})
        level.show(shown);
    level.world.findPath("HUD/HeroHud/GoldPopup")->getComponent<Text>()->text = "15 Gold";
    // With the objective of each scene that has one.
    std::vector<std::string> objectives;
    // The objectives are read from the scene files, so a new scene's text is covered without
    // touching this test. Only scenes that override the objective add one; a file that cannot be
    // read as JSON ends the test.
    for (const auto& entry : std::filesystem::directory_iterator(Content::path("scenes"))) {
        Json scene;
        ASSERT_TRUE(SceneLoader::readJson(entry.path().string(), scene));
        if (!scene.contains("objects")) continue;
        for (const Json& o : scene["objects"])
            if (o.contains("overrides") && o["overrides"].contains("Canvas/Objective:Text.text"))
                objectives.push_back(o["overrides"]["Canvas/Objective:Text.text"].get<std::string>());
    }
    ASSERT_FALSE(objectives.empty());
    Text* objective = level.world.findPath("HUD/Canvas/Objective")->getComponent<Text>();
    // At the smallest and the largest size the player may give the touch controls too, which the HUD's
    // own buttons follow.
    for (float size : {1.0f, OnScreenControls::kMinScale, OnScreenControls::kMaxScale}) {
        SCOPED_TRACE("touch size " + std::to_string(size));
        // Set before the layouts below, so that each objective is checked at all ten shapes for
        // each of the three sizes.
        level.engine.onScreenControls().setAppearance(size, 1.0f);
        for (const std::string& text : objectives) {
            SCOPED_TRACE(text);
            objective->text = text;
            for (Size s : kSizes) {
                SCOPED_TRACE(name(s));
                level.layoutFor(s);
                level.check(nullptr, s, true);
            }
        }
    }
}

TEST(LevelHud, the_hud_buttons_fade_with_the_touch_controls_and_come_back_at_full_opacity) {
    Level level;
    const Image* jump = level.world.findPath("HUD/Canvas/Moves/Jump")->getComponent<Image>();
    const Text* label = level.world.findPath("HUD/Canvas/Moves/Jump/Label")->getComponent<Text>();
    // The image has an opacity of its own, read before any fading. At rest 0.5, a touch opacity of
    // 0.3 must give 0.15; the label is opaque at rest and must give 0.3 itself.
    const float rest = jump->color.a;
    level.engine.onScreenControls().setAppearance(1.0f, 0.3f);
    level.layoutFor({1280, 720});
    EXPECT_FLOAT_EQ(rest * 0.3f, jump->color.a);
    EXPECT_FLOAT_EQ(0.3f, label->color.a);
    level.engine.onScreenControls().setAppearance(1.0f, 1.0f);
    level.layoutFor({1280, 720});
    // The fade must start from the resting opacity and not from the last result: multiplying the
    // faded colour by 1 would leave the button at 0.3 of it.
    EXPECT_FLOAT_EQ(rest, jump->color.a);
    EXPECT_FLOAT_EQ(1.0f, label->color.a);
}

TEST(LevelHud, every_screen_fits_the_screen_with_its_buttons_apart_and_its_texts_legible_at_any_shape) {
    struct Case {
        const char* screen;
        std::function<void(Level&)> open;
    };
    // The pause screen comes twice, since OptionsMethod turns it to its other page. The level's
    // end and the hint are switched on by hand and given texts to measure.
    const Case cases[] = {
        {"HUD/Canvas/PauseScreen", [](Level& l) { l.hud->pauseGame(); }},
        {"HUD/Canvas/PauseScreen", [](Level& l) { l.hud->pauseGame(); l.hud->OptionsMethod(); }},
        {"HUD/Canvas/DeathScreen", [](Level& l) { l.hud->dead(); }},
        {"HUD/Canvas/LevelComplete",
         [](Level& l) {
             for (const char* p : {"HUD/Canvas/LevelComplete", "HUD/Canvas/LevelComplete/Star1",
                                   "HUD/Canvas/LevelComplete/Star2", "HUD/Canvas/LevelComplete/Star3"})
                 l.show(p);
             l.world.findPath("HUD/Canvas/LevelComplete/Gold")->getComponent<Text>()->text = "Gold earned: 1250";
         }},
        {"HUD/Canvas/HintPanel",
         [](Level& l) {
             l.show("HUD/Canvas/HintPanel");
             l.world.findPath("HUD/Canvas/HintPanel/Text")->getComponent<Text>()->text =
                 "Hold E in front of the green face to climb it";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each case gets a fresh level, so a screen opened or a pause begun by one does not carry
        // over into the next.
        Level level;
        c.open(level);
        const GameObject* screen = level.world.findPath(c.screen);
        ASSERT_TRUE(screen && screen->activeInHierarchy());
        for (Size s : kSizes) {
            SCOPED_TRACE(name(s));
            level.layoutFor(s);
            level.check(screen, s, false);
            // The gamepad's line under the pause screen belongs to it.
            if (level.hud->pauza) {
                const GameObject* hints = level.world.findPath("HUD/Canvas/PadHints");
                ASSERT_TRUE(hints && hints->activeInHierarchy());
                level.check(hints, s, false, false);
            }
        }
    }
}

// F3's frame statistics lie over the picture, never over what the player reads or touches.
TEST(LevelHud, the_frame_statistics_cover_no_text_or_control_of_the_hud_at_any_shape) {
    Level level;
    level.painter.cornerLines = {"144 fps", "update  12.34 ms", "physics 10.05 ms", "drawing 16.67 ms"};
    for (Size s : kSizes) {
        SCOPED_TRACE(name(s));
        level.layoutFor(s);
        const Rect box = level.painter.statsBox();
        EXPECT_TRUE(inside(box, s)) << describe(box);
        for (const Level::Item& t : level.texts(nullptr)) {
            const Rect drawn = level.drawn(t);
            EXPECT_FALSE(overlap(box, drawn)) << t.name << " " << describe(drawn) << " under " << describe(box);
        }
        for (const Level::Item& c : level.controls(nullptr))
            EXPECT_FALSE(overlap(box, c.rect)) << c.name << " " << describe(c.rect) << " under " << describe(box);
        // Unlike check(), this does not ask whether a button is currently visible: the statistics
        // must keep clear of the hidden ones too.
        for (const OnScreenControls::Placement& p : level.engine.onScreenControls().placements())
            if (!p.isPad) {
                EXPECT_FALSE(overlap(box, p.rect)) << p.name << " " << describe(p.rect) << " under " << describe(box);
            }
    }
}

// The first checkpoint's marker stands ahead at the start; a pick-up note must not hide it.
TEST(LevelHud, no_text_of_the_hud_covers_the_marker_ahead_at_the_level_start) {
    Level level;
    level.show("HUD/HeroHud/GoldPopup");
    level.world.findPath("HUD/HeroHud/GoldPopup")->getComponent<Text>()->text = "15 Gold";
    // Estimates a one-line label from its length: 10 characters at size 20 measure 120 by 20.
    const auto measure = [](const std::string& text, float size) {
        return Vector2{0.6f * size * static_cast<float>(text.size()), size};
    };
    for (Size s : kSizes) {
        SCOPED_TRACE(name(s));
        level.layoutFor(s);
        const Camera* cam = Camera::main();
        ASSERT_NE(nullptr, cam);
        const auto markers = ObjectiveMarker::layoutAll(*cam, static_cast<float>(s.w), static_cast<float>(s.h), measure);
        ASSERT_FALSE(markers.empty());
        for (const ObjectiveMarker::Drawn& m : markers) {
            ASSERT_TRUE(m.at.onScreen);
            // The marker's point is the bottom centre of the pin, and y grows downwards. A 40
            // pixel icon at (500, 300) covers x 480 to 520 and y 244 to 300.
            const Rect pin{m.at.x - m.iconPixels / 2, m.at.y - m.iconPixels * 1.4f, m.iconPixels, m.iconPixels * 1.4f};
            for (const Level::Item& t : level.texts(nullptr)) {
                const Rect drawn = level.drawn(t);
                EXPECT_FALSE(overlap(drawn, pin)) << t.name << " " << describe(drawn) << " on the pin " << describe(pin);
                EXPECT_FALSE(overlap(drawn, m.labelBox)) << t.name << " " << describe(drawn) << " on the label "
                                                         << describe(m.labelBox);
            }
        }
    }
}

// The hero stands in the middle of the picture; the HUD's own buttons keep to the sides.
TEST(LevelHud, no_hud_button_covers_the_hero_at_the_level_start) {
    Level level;
    const Collider* body = level.world.findWithTag("Player")->getComponent<Collider>();
    ASSERT_NE(nullptr, body);
    for (float size : {1.0f, OnScreenControls::kMinScale, OnScreenControls::kMaxScale})
    for (Size s : kSizes) {
        SCOPED_TRACE(name(s) + " at touch size " + std::to_string(size));
        level.engine.onScreenControls().setAppearance(size, 1.0f);
        level.layoutFor(s);
        const Camera* cam = Camera::main();
        ASSERT_NE(nullptr, cam);
        const Bounds b = body->bounds();
        // Starts inside out so that the first corner replaces all four limits.
        Rect hero{1e9f, 1e9f, 0, 0};
        Vector2 hi{-1e9f, -1e9f};
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the minimum or maximum of x, y and z: i = 5 takes max
            // x, min y and max z. The rectangle around all eight projected corners contains the
            // whole collider box.
            const Vector3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
            const Vector3 p = cam->worldToScreenPoint(corner);
            // Screen points count y from the bottom and HUD rectangles from the top: at a height
            // of 720, a y of 500 becomes 220.
            const float y = static_cast<float>(s.h) - p.y;
            hero.x = std::min(hero.x, p.x);
            hero.y = std::min(hero.y, y);
            hi = {std::max(hi.x, p.x), std::max(hi.y, y)};
        }
        hero.width = hi.x - hero.x;
        hero.height = hi.y - hero.y;
        for (const Level::Item& c : level.controls(nullptr))
            EXPECT_FALSE(overlap(c.rect, hero)) << c.name << " " << describe(c.rect) << " on the hero " << describe(hero);
    }
}

TEST(LevelHud, no_picture_of_the_hud_lies_over_a_touch_button_at_any_shape) {
    // Builds its own engine instead of a Level, because it loads the small HUD scene; the nominal
    // screen size must therefore be restored by hand at the end.
    Engine engine{EngineOptions{true, ""}};
    ASSERT_TRUE(engine.scenes().loadNow(LevelScenario::testScene("hud.json")));
    // Everything the hero shows while fighting, too.
    for (const char* shown : {"HUD/HeroHud/AttackButton", "HUD/HeroHud/AttackIndicator", "HUD/HeroHud/CrosHair"})
        engine.world().findPath(shown)->setActive(true);
    for (Size s : kSizes) {
        SCOPED_TRACE(name(s));
        Screen::setSize(s.w, s.h);
        engine.world().frame(1.0 / 60);
        for (const OnScreenControls::Placement& p : engine.onScreenControls().placements()) {
            if (p.isPad) continue;
            const Rect& r = p.rect;
            // Samples the centre and four points at 20 and 80 percent of each side. For a 100 by
            // 100 button at the origin these are (50, 50), (20, 20), (80, 20), (20, 80) and (80,
            // 80); a picture that touches only the outer fifth is let through.
            for (Vector2 at : {r.center(), Vector2{r.x + r.width * 0.2f, r.y + r.height * 0.2f},
                               Vector2{r.x + r.width * 0.8f, r.y + r.height * 0.2f},
                               Vector2{r.x + r.width * 0.2f, r.y + r.height * 0.8f},
                               Vector2{r.x + r.width * 0.8f, r.y + r.height * 0.8f}})
                EXPECT_FALSE(engine.canvas().isOverCanvas(at)) << p.name << " at " << at.x << "," << at.y;
        }
    }
    Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight);
}

}  // namespace
}  // namespace stin::test
