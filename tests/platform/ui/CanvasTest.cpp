/*
 * Drives the canvas UI through a running engine: pointer and pad input goes into the CanvasSystem,
 * frames run, and a probe component collects, in order, the operations the widgets call.
 * CanvasFixture supplies the canvas, the probe and helpers that build widgets; CanvasLayout adds a
 * small tree and compares the system's kept layout with one made from nothing. Widgets are placed
 * in canvas units with y up, while pointer positions and screen rectangles are pixels from the
 * top-left. Tests run a frame after building widgets, so that rectangles exist before a press is
 * aimed at them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/EngineRig.h"

using namespace stin;

namespace stin::test {

// Records the operations a widget calls.
class UiProbe final : public Component {
    STIN_COMPONENT(UiProbe)
public:
    // Widgets and scenarios reach the probe through these names: tests put the operation names in
    // lists such as onClickOps, and the scenario at the end watches clicks. The two vectors are
    // not listed and are read directly from C++.
    static void describe(TypeBuilder<UiProbe>& t) {
        STIN_FIELDS(t, clicks);
        t.op("pauseGame", &UiProbe::pauseGame);
        t.op("setVolume", &UiProbe::setVolume);
        t.op("note", &UiProbe::note);
    }
    void pauseGame() { ++clicks; calls.push_back("pauseGame"); }
    void setVolume(float v) { values.push_back(v); calls.push_back("setVolume"); }
    // Appends its argument instead of its own name, so one operation can mark several events:
    // bound to press and release with "down" and "up", it leaves both words in the order they
    // happened.
    void note(const std::string& s) { calls.push_back(s); }
    int clicks = 0;
    std::vector<std::string> calls;
    std::vector<float> values;
};
// The scenario test needs the type to be known by name, since its scene JSON asks for a component
// of type UiProbe.
STIN_REGISTER_COMPONENT(UiProbe)

}  // namespace stin::test

namespace {

using test::UiProbe;

struct CanvasFixture : test::EngineFixture {
    // Bound while the fixture is constructed, which works because the base class, and the engine
    // in it, is complete before this member is initialised.
    CanvasSystem& canvas = engine.canvas();
    GameObject* root = nullptr;
    UiProbe* probe = nullptr;

    void SetUp() override {
        root = world.createObject("Canvas");
        root->addComponent<Canvas>();
        // The probe's object lies outside the canvas, so hiding or destroying widgets leaves the
        // target of their calls alone.
        probe = world.createObject("gui")->addComponent<UiProbe>();
    }

    // A widget centred at (x, y) canvas units from the canvas's centre, y up.
    GameObject* element(const char* name, float x, float y, float w, float h, Transform* parent = nullptr) {
        GameObject* o = world.createObject(name, parent ? parent : &root->transform());
        RectTransform* rt = o->addComponent<RectTransform>();
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        // The Image is what a press lands on. An element with nothing else added still covers what
        // was created before it, which the tests use for panels and screens.
        o->addComponent<Image>();
        return o;
    }
    // Makes a 200 by 80 button whose click calls pauseGame; at (0, 0) on a 1280 by 720 screen it
    // covers x 540 to 740 and y 320 to 400. Tests that must tell two buttons apart replace
    // onClickOps.
    Button* button(const char* name, float x, float y) {
        Button* b = element(name, x, y, 200, 80)->addComponent<Button>();
        b->onClickTargets = {&probe->gameObject()};
        b->onClickOps = {"pauseGame"};
        return b;
    }
    // Runs a frame after the press and another after the release, so the calls of both are in the
    // probe on return. A different releaseAt plays a pointer that slid away before letting go.
    void tap(const Vector2& at, const Vector2& releaseAt) {
        canvas.pointerDown(0, at);
        frame();
        canvas.pointerUp(0, releaseAt);
        frame();
    }
};

}  // namespace

TEST_F(CanvasFixture, a_button_clicked_by_the_mouse_calls_its_operation) {
    Button* b = button("Pause", 0, 0);
    b->onDownTargets = b->onUpTargets = {&probe->gameObject()};
    b->onDownOps = {"note"};
    b->onDownArgs = {"down"};
    b->onUpOps = {"note"};
    b->onUpArgs = {"up"};
    frame();
    const Vector2 centre{640, 360};

    canvas.pointerDown(0, centre);
    frame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(probe->calls, std::vector<std::string>({"down"})) << "onDown at the press, no click yet";
    canvas.pointerUp(0, centre);
    frame();
    // The release calls onUp before onClick, and code bound to both may rely on that order.
    EXPECT_EQ(probe->calls, std::vector<std::string>({"down", "up", "pauseGame"}));
    EXPECT_FALSE(b->isPressed());

    // Released away from the button: no click, but the hold ends.
    probe->calls.clear();
    tap(centre, {100, 100});
    EXPECT_EQ(probe->calls, std::vector<std::string>({"down", "up"}));

    // Missing it, or pressing while not interactable, does nothing.
    probe->calls.clear();
    // The button reaches 100 units either side of 640, so x 741 is one pixel past its right edge
    // at 740.
    tap({640 + 101, 360}, {640 + 101, 360});
    b->interactable = false;
    tap(centre, centre);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(CanvasFixture, a_gamepad_button_presses_the_on_screen_buttons_bound_to_it) {
    Button* climb = button("Climb", 300, 0);
    climb->padButton = PadBinding::East;
    climb->onDownTargets = climb->onUpTargets = {&probe->gameObject()};
    // Press and release share one operation and differ only in the argument, so the recorded words
    // show which of the two happened.
    climb->onDownOps = climb->onUpOps = {"note"};
    climb->onDownArgs = {"pull"};
    climb->onUpArgs = {"pull2"};
    Button* hidden = button("Pause", -300, 0);
    hidden->padButton = PadBinding::Start;
    hidden->gameObject().setActive(false);
    frame();

    canvas.padButton(PadBinding::East, true);
    frame();
    EXPECT_TRUE(climb->isPressed());
    EXPECT_EQ(probe->calls, std::vector<std::string>({"pull"}));
    canvas.padButton(PadBinding::East, false);
    frame();
    // The pad release ends in a full click: onUp first, then the pauseGame that the helper bound
    // to onClick.
    EXPECT_EQ(probe->calls, std::vector<std::string>({"pull", "pull2", "pauseGame"}));
    canvas.padButton(PadBinding::Start, true);
    // Press and release arrive within one frame. The count stays at the 1 that Climb's click left;
    // a click on the hidden button would make it 2.
    canvas.padButton(PadBinding::Start, false);
    frame();
    EXPECT_EQ(probe->clicks, 1) << "a button that is not shown is not pressed";
}

TEST_F(CanvasFixture, a_gamepad_button_leaves_a_bound_button_alone_while_a_screen_covers_it) {
    Button* pause = button("Pause", 0, 0);
    pause->padButton = PadBinding::Start;
    GameObject* screen = element("DeathScreen", 0, 0, 1280, 720);  // drawn later, so on top
    Button* restart = button("Restart", 0, -200);
    // As a child of the screen, Restart is drawn over it and stays reachable, while Pause lies
    // underneath. Both are bound to Start, so being covered is what decides between them.
    restart->gameObject().transform().setParent(&screen->transform(), false);
    restart->padButton = PadBinding::Start;
    // Replaces the helper's pauseGame, so that the recorded word tells which of the two buttons
    // was clicked.
    restart->onClickOps = {"note"};
    restart->onClickArgs = {"restart"};
    world.frame(1.0 / 60);

    canvas.padButton(PadBinding::Start, true);
    canvas.padButton(PadBinding::Start, false);
    world.frame(1.0 / 60);
    EXPECT_EQ(probe->calls, std::vector<std::string>({"restart"})) << "only the button on the screen";

    // Hiding the screen takes its child Restart out of play as well, which leaves Pause as the one
    // visible button bound to Start.
    screen->setActive(false);
    world.frame(1.0 / 60);
    canvas.padButton(PadBinding::Start, true);
    canvas.padButton(PadBinding::Start, false);
    world.frame(1.0 / 60);
    EXPECT_EQ(probe->calls, std::vector<std::string>({"restart", "pauseGame"}));
}

TEST_F(CanvasFixture, the_topmost_graphic_takes_the_press) {
    Button* under = button("Under", 0, 0);
    GameObject* panel = element("Panel", 0, 0, 400, 400);  // drawn later, so on top
    frame();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(probe->clicks, 0) << "the panel covers the button";
    EXPECT_TRUE(canvas.isOverCanvas({640, 360}));
    // The 400 by 400 panel covers x 440 to 840 and y 160 to 560, so (10, 10) meets no graphic.
    EXPECT_FALSE(canvas.isOverCanvas({10, 10}));

    panel->getComponent<Image>()->raycastTarget = false;
    tap({640, 360}, {640, 360});
    EXPECT_EQ(probe->clicks, 1) << "a graphic that lets the pointer through does not block";
    // Made to block again before it is hidden, so that the next click getting through is due to
    // the panel being inactive and not to this flag.
    panel->getComponent<Image>()->raycastTarget = true;
    panel->setActive(false);
    tap({640, 360}, {640, 360});
    EXPECT_EQ(probe->clicks, 2);

    // A label inside a button hands the press to the button.
    GameObject* label = element("Label", 0, 0, 100, 40, &under->transform());
    (void)label;
    // The label needs a rectangle before it can be hit. It then lies on top of the button at the
    // centre, so the tap reaches the button only by way of its child.
    frame();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(probe->clicks, 3);
}

TEST_F(CanvasFixture, a_dragged_slider_changes_its_value_and_calls_on_change) {
    Slider* s = element("Volume", 0, 0, 400, 40)->addComponent<Slider>();
    s->onValueChangedTargets = {&probe->gameObject()};
    s->onValueChangedOps = {"setVolume"};
    frame();
    // The slider runs from x 440 to 840 on the 1280-wide screen.
    canvas.pointerDown(0, {540, 360});
    frame();
    // The value is the pointer's share of the track: (540 - 440) / 400 = 0.25, and the later move
    // to 740 gives 300 / 400 = 0.75.
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    canvas.pointerMove(0, {740, 500});  // dragging off it vertically still moves it
    frame();
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    canvas.pointerMove(0, {2000, 360});
    canvas.pointerUp(0, {2000, 360});
    frame();
    EXPECT_FLOAT_EQ(s->value(), 1.0f) << "held to its maximum";
    // One call for each change of value: the press and the two moves. The release at the same spot
    // as the last move adds none.
    EXPECT_EQ(probe->values, std::vector<float>({0.25f, 0.75f, 1.0f}));

    probe->values.clear();
    s->minValue = 0;
    s->maxValue = 5;
    s->wholeNumbers = true;
    // The value was 1, so rounding 2.4 to 2 is a change and makes the one call expected below.
    s->setValue(2.4f);
    s->setValue(2.2f);  // rounds to the same whole number: no change, no call
    EXPECT_EQ(probe->values, std::vector<float>({2.0f}));
    s->setValueWithoutNotify(4);
    // Setting 4 differs from the current 2, yet the list keeps its single entry because this
    // setter skips the callback.
    EXPECT_EQ(probe->values.size(), 1u);
}

TEST_F(CanvasFixture, toggles_of_a_group_keep_one_on) {
    GameObject* g = world.createObject("Group", &root->transform());
    ToggleGroup* group = g->addComponent<ToggleGroup>();
    Toggle* a = element("A", -200, 0, 100, 50)->addComponent<Toggle>();
    Toggle* b = element("B", 200, 0, 100, 50)->addComponent<Toggle>();
    a->group = b->group = group;
    // Gives the group a toggle that is already on before the first tap, so switching B on has to
    // switch A off.
    a->setIsOnWithoutNotify(true);
    b->onValueChangedTargets = {&probe->gameObject()};
    b->onValueChangedOps = {"setVolume"};
    frame();
    tap({840, 360}, {840, 360});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(group->activeToggle(), b);
    // This tap on the active toggle changes nothing and must not call back either: the values at
    // the end hold 1 for the first tap and 0 for the third, with no entry for this one.
    tap({840, 360}, {840, 360});
    EXPECT_TRUE(b->isOn()) << "the one that is on stays on unless the group allows none";
    group->allowSwitchOff = true;
    tap({840, 360}, {840, 360});
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(probe->values, std::vector<float>({1.0f, 0.0f}));
}

TEST_F(CanvasFixture, anchored_rectangles_scale_with_the_screen) {
    GameObject* corner = element("Corner", 0, 0, 100, 50);
    RectTransform* rt = corner->getComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};  // top-right corner
    rt->pivot = {1, 1};
    rt->anchoredPosition = {-20, -10};
    GameObject* bar = element("Bar", 0, 0, 0, 40);
    RectTransform* br = bar->getComponent<RectTransform>();
    br->anchorMin = {0, 0};
    br->anchorMax = {1, 0};  // stretched along the bottom
    br->pivot = {0.5f, 0};
    frame();
    // The pivot is the box's own top-right corner, 20 left of and 10 below the screen's corner.
    // Its right edge is at 1260, so x is 1160; y is 10 because screen rectangles count downwards.
    EXPECT_EQ(rt->screenRect(), Rect(1280 - 20 - 100, 10, 100, 50));
    // With the anchors apart, the width in sizeDelta is added to the stretch between them: 1280 +
    // 0. The pivot at the bottom edge puts the top at 720 - 40 = 680.
    EXPECT_EQ(br->screenRect(), Rect(0, 720 - 40, 1280, 40));

    Screen::setSize(2560, 1440);
    frame();
    EXPECT_EQ(rt->screenRect(), Rect(2560 - 40 - 200, 20, 200, 100)) << "twice the pixels per canvas unit";
    EXPECT_EQ(br->screenRect(), Rect(0, 1440 - 80, 2560, 80));

    // A taller screen: the scale follows width and height half each (geometric mean).
    Screen::setSize(1280, 1440);
    frame();
    // The width ratio is 1 and the height ratio 2, so the scale is the square root of 1 * 2, about
    // 1.414, and the 100-unit box becomes about 141.4 pixels wide.
    EXPECT_NEAR(rt->screenRect().width, 100.0f * std::sqrt(2.0f), 1e-3f);

    // The object's own scale works around its pivot (the top-right corner here).
    Screen::setSize(1280, 720);
    corner->transform().setLocalScale({2, 2, 1});
    frame();
    // The right edge stays at 1260 and the top at 10 while the box doubles to 200 by 100, so it
    // grows to the left and downwards.
    EXPECT_EQ(rt->screenRect(), Rect(1280 - 20 - 200, 10, 200, 100));
}

TEST_F(CanvasFixture, an_expanding_canvas_keeps_its_whole_reference_rectangle_on_any_screen) {
    Canvas* c = root->getComponent<Canvas>();
    c->screenMatchMode = ScreenMatchMode::Expand;
    c->referenceResolution = {760, 720};
    GameObject* corner = element("Corner", 0, 0, 100, 100);
    RectTransform* rt = corner->getComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0};  // bottom-right corner
    // The box is 100 wide and centred 710 units left of the right edge, so its left side is
    // exactly 760 units away, the full reference width.
    rt->anchoredPosition = {-760 + 50, 50};  // the reference rectangle's bottom-left corner, seen from there
    struct Case {
        int w, h;
        float unit;
    };
    // The expected unit is the smaller of width / 760 and height / 720. For 480 by 800 these are
    // about 0.632 and 1.111, so the width decides; for 800 by 480 they are about 1.053 and 0.667,
    // so the height does.
    for (Case k : {Case{1280, 720, 1.0f}, Case{760, 720, 1.0f}, Case{2560, 1440, 2.0f}, Case{480, 800, 480.0f / 760},
                   Case{800, 480, 480.0f / 720}, Case{1440, 2560, 1440.0f / 760}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        EXPECT_FLOAT_EQ(k.unit, c->scaleFor(static_cast<float>(k.w), static_cast<float>(k.h)));
        Screen::setSize(k.w, k.h);
        frame();
        const Rect& r = rt->screenRect();
        EXPECT_NEAR(100 * k.unit, r.width, 1e-3f);
        EXPECT_GE(r.x, -1e-3f) << "a box 760 units to the left of the right edge stays on the screen";
        // Compares width / 760 with height / 720 by cross-multiplying, which stays in whole
        // numbers. Where the width decides, 760 units fill the screen exactly: at 480 by 800 the
        // left side is 480 - 760 * 480 / 760 = 0. At 1280 by 720 it is 520.
        if (k.w * 720 <= k.h * 760) {
            EXPECT_NEAR(0.0f, r.x, 1e-3f) << "and on a narrow one it touches the left edge";
        }
        EXPECT_NEAR(static_cast<float>(k.h), r.y + r.height, 1e-3f);
    }
}

// Everything a layout is made from lays it out again at the next frame, as a layout from scratch would
// place it; a frame that changed none of it leaves the layout alone.
struct LayoutChange {
    const char* what;
    // Naming the struct here also declares it ahead of its definition, which is needed because the
    // fixture in turn takes LayoutChange as its parameter type.
    std::function<void(struct CanvasLayout&)> change;
};

// GoogleTest finds this function by its name and argument type and prints the case's label with
// it, instead of the bytes of the struct.
void PrintTo(const LayoutChange& c, std::ostream* out) { *out << c.what; }

// Each case starts from a panel with a label in its top-right corner, a child without a rectangle,
// and a second canvas sorted above the first, so that one tree can show every listed change.
struct CanvasLayout : CanvasFixture, ::testing::WithParamInterface<LayoutChange> {
    GameObject* panel = nullptr;
    GameObject* label = nullptr;
    GameObject* plain = nullptr;  // inside the panel, without a rectangle of its own
    Canvas* second = nullptr;

    void SetUp() override {
        CanvasFixture::SetUp();
        panel = element("Panel", -200, 100, 400, 200);
        label = element("Label", 0, 0, 120, 40, &panel->transform());
        RectTransform* rt = label->getComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
        label->addComponent<Text>()->text = "0:00";
        plain = world.createObject("Plain", &panel->transform());
        GameObject* overlay = world.createObject("Overlay");
        second = overlay->addComponent<Canvas>();
        second->sortingOrder = 1;
        element("Notice", 0, 0, 300, 60, &overlay->transform());
        frame();
    }
    // The nodes a layout made now, from nothing, would give.
    static std::vector<CanvasSystem::Node> fromScratch() {
        // A new system has no earlier layout to reuse, so its nodes serve as the reference for
        // what the engine's own system kept or renewed.
        CanvasSystem fresh;
        fresh.layout();
        return fresh.nodes();
    }
    RectTransform& rect(GameObject* o) { return *o->getComponent<RectTransform>(); }
};

TEST_P(CanvasLayout, a_change_to_what_the_layout_is_made_from_lays_it_out_again) {
    const std::vector<CanvasSystem::Node> before = canvas.nodes();
    ASSERT_EQ(before, fromScratch());
    // Nothing changed: the layout stands (it would write the rectangle back).
    const Rect marked{1, 2, 3, 4};
    // The rectangle serves as a marker: a layout would overwrite it with the label's real one, so
    // finding it intact after two frames shows that none was made.
    rect(label).setScreenRect(marked);
    frame(2);
    EXPECT_EQ(rect(label).screenRect(), marked) << "laid out again with nothing changed";

    // One of the changes destroys the label. The Ref reads as null after that, where the fixture's
    // plain pointer would dangle.
    const Ref<GameObject> kept = label;
    GetParam().change(*this);
    // Removals are made at the end of the frame they were asked in, after its layout: by the frame after.
    frame(2);
    EXPECT_NE(canvas.nodes(), before) << "the change moves something";
    EXPECT_EQ(canvas.nodes(), fromScratch());
    // A destroyed or hidden label has no place in the layout, so the rectangle is compared only
    // while the label is alive and active.
    if (GameObject* l = kept; l && l->activeInHierarchy()) {
        ASSERT_NE(canvas.rectOf(*l), nullptr);
        EXPECT_EQ(rect(l).screenRect(), *canvas.rectOf(*l)) << "the rectangle written back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasLayout,
    ::testing::Values(
        LayoutChange{"position", [](CanvasLayout& f) { f.rect(f.panel).anchoredPosition = {50, 20}; }},
        LayoutChange{"size", [](CanvasLayout& f) { f.rect(f.panel).sizeDelta = {500, 220}; }},
        LayoutChange{"anchors", [](CanvasLayout& f) {
                         // Only the lower anchor moves, so the anchors now span the whole panel;
                         // with a sizeDelta of zero the label fills its 400 by 200.
                         f.rect(f.label).anchorMin = {0, 0};
                         f.rect(f.label).sizeDelta = {0, 0};
                     }},
        LayoutChange{"pivot", [](CanvasLayout& f) { f.rect(f.label).pivot = {0, 0}; }},
        LayoutChange{"scale", [](CanvasLayout& f) { f.panel->transform().setLocalScale({2, 2, 1}); }},
        LayoutChange{"screen size", [](CanvasLayout&) { Screen::setSize(480, 800); }},
        LayoutChange{"hidden", [](CanvasLayout& f) { f.label->setActive(false); }},
        LayoutChange{"shown", [](CanvasLayout& f) {
                         f.label->setActive(false);
                         // This frame makes a layout without the label. The move that follows is
                         // needed too: shown again at its old place, it would give the same nodes
                         // as before and fail the test's inequality.
                         f.frame();
                         f.rect(f.label).anchoredPosition = {-30, -30};  // while hidden
                         f.label->setActive(true);
                     }},
        LayoutChange{"another parent", [](CanvasLayout& f) { f.label->transform().setParent(&f.root->transform(), false); }},
        LayoutChange{"made", [](CanvasLayout& f) { f.element("New", 10, 10, 50, 50, &f.panel->transform()); }},
        LayoutChange{"destroyed", [](CanvasLayout& f) { f.world.destroy(f.label); }},
        LayoutChange{"a rectangle added", [](CanvasLayout& f) { f.plain->addComponent<RectTransform>()->sizeDelta = {10, 10}; }},
        LayoutChange{"reference resolution", [](CanvasLayout& f) { f.root->getComponent<Canvas>()->referenceResolution = {640, 360}; }},
        LayoutChange{"match", [](CanvasLayout& f) {
                         Screen::setSize(480, 800);
                         // At 1280 by 720 both ratios are 1 and the match makes no difference,
                         // hence the other screen size. The frame settles the layout for that size
                         // first, so a match that goes unnoticed leaves nodes that differ from a
                         // fresh layout.
                         f.frame();
                         f.root->getComponent<Canvas>()->matchWidthOrHeight = 1;
                     }},
        LayoutChange{"sorting order", [](CanvasLayout& f) { f.second->sortingOrder = -1; }},
        LayoutChange{"canvas switched off", [](CanvasLayout& f) { f.second->setEnabled(false); }}));

// A press in the window comes between frames, after the last one removed what it destroyed.
TEST_F(CanvasFixture, a_press_between_frames_finds_nothing_where_a_removed_button_was) {
    Button* b = button("Gone", 0, 0);
    frame();
    const Vector2 centre{640, 360};
    ASSERT_TRUE(canvas.isOverCanvas(centre));
    world.destroy(&b->gameObject());
    // The button still exists when this frame makes its layout and is removed at the frame's end,
    // so the question below meets a layout made before the removal.
    frame();
    EXPECT_FALSE(canvas.isOverCanvas(centre));
}

// Texts are read when the canvas is drawn: a new one shows at once and needs no new layout.
TEST_F(CanvasFixture, a_new_text_is_drawn_without_a_new_layout) {
    GameObject* clock = element("Clock", 0, 0, 300, 60);
    Text* text = clock->addComponent<Text>();
    text->text = "1";
    CanvasPainter painter;
    ASSERT_TRUE(painter.init(false));
    frame();
    painter.draw();
    const int one = painter.vertexCount();
    const Rect marked{1, 2, 3, 4};
    clock->getComponent<RectTransform>()->setScreenRect(marked);
    text->text = "12:34.56";
    frame();
    painter.draw();
    // Eight characters need more vertices than one, so a larger count shows that the second draw
    // read the new text.
    EXPECT_GT(painter.vertexCount(), one);
    EXPECT_EQ(clock->getComponent<RectTransform>()->screenRect(), marked) << "not laid out again";
}

TEST(CanvasScenario, scenarios_click_widgets_by_path) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("stin-canvas-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the scenario reads it.
    std::ofstream(dir / "hud.json") << R"({"objects": [
        {"id": 1, "name": "gui", "tag": "gui", "components": [{"type": "UiProbe"}]},
        {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "onClickTargets": [{"ref": 1}], "onClickOps": ["pauseGame"], "onClickArgs": [""]}]},
          {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button"}]}
        ]}]})";
    Json scenario = {{"scene", (dir / "hud.json").string()},
                     {"seconds", 0.5},
                     {"input", Json::array({{{"t", 0.1}, {"click", "Canvas/Pause"}},
                                            {{"t", 0.2}, {"click", "Canvas/Pause"}},
                                            {{"t", 0.3}, {"click", "Canvas/Hidden"}},
                                            {{"t", 0.3}, {"click", "Canvas/Nothing"}}})},
                     {"watch", Json::array({"#gui:UiProbe.clicks"})}};
    ScenarioResult r = ScenarioRunner::run(scenario, "test");
    // Two of the four clicks find nothing to press, one widget being inactive and one path not
    // existing. That is logged as an error each, and the run still ends with exit code 0.
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(r.result["final"]["#gui:UiProbe.clicks"], 2);
    int errors = 0;
    for (const Json& l : r.result["log"]) errors += l["level"] == "error";
    EXPECT_EQ(errors, 2) << r.result["log"].dump();
    fs::remove_all(dir);
}
