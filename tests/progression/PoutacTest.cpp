/*
 * Checks the cross-promotion panel: which card it shows, when it moves on, what a tap does and
 * when it hides itself. The rig builds a new panel for each opening, while Prefs carries the
 * tapped marks and the position from one opening to the next. Time is advanced in game seconds,
 * and the card on the screen is read from the active child of the panel. A test calls tapped()
 * before the first open() unless it wants the promotion to start afresh, because a store without
 * "Update" is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "progression/Poutac.h"
#include "progression/poutacID.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

// Openings of a cross-promotion panel of three cards over a backdrop, as the main menu carries one.
struct PanelRig : EngineRig {
    PanelRig() { backdrop = world.createObject("Backdrop"); }

    // A new panel, as each visit of the menu makes one, opened and its first card shown.
    Poutac* open(int cards = 3) {
        // The cards become children in order, so the index of a child is the number of the card,
        // which shown() relies on.
        GameObject* panel = world.createObject("Panel");
        Poutac* p = panel->addComponent<Poutac>();
        for (int i = 0; i < cards; ++i) {
            GameObject* card = world.createObject("Card" + std::to_string(i), &panel->transform());
            card->addComponent<poutacID>()->ID_hry = "org.example.title" + std::to_string(i);
            // The cards and the backdrop start hidden, so whatever is visible later was switched
            // on by the panel.
            card->setActive(false);
            p->poutac.emplace_back(card);
        }
        p->GUI2D = backdrop;
        backdrop->setActive(false);
        m_panel = p;
        frame();
        // Part of the first card's time: waits in the tests are counted on from this quarter of a
        // second.
        seconds(0.25);
        return p;
    }
    void seconds(double s) { until(Time::time + s); }
    // The card on the screen, or -1.
    int shown() const {
        // The Ref gives null once the panel is destroyed, so the check also covers a panel that
        // removed itself.
        Poutac* p = m_panel;
        if (!p) return -1;
        for (int i = 0; i < p->transform().childCount(); ++i)
            if (p->transform().child(i)->gameObject().activeSelf()) return i;
        return -1;
    }
    bool panelShown() const { return m_panel && m_panel->gameObject().activeSelf(); }
    // Leaving the menu: the panel goes with the scene.
    void leave() {
        // Removes the object at once, without the panel hiding itself first, as a scene change
        // would.
        if (Poutac* p = m_panel) world.destroyImmediate(&p->gameObject());
    }
    // Every card tapped before, "Update" kept.
    static void tapped(std::initializer_list<int> cards) {
        // Without this key the next opening would clear the marks set below. An empty list sets
        // just this key.
        Prefs::setInt("Update", 1);
        for (int i : cards) Prefs::setInt(vypnoutKey(i), 1);
    }

    GameObject* backdrop;

private:
    Ref<Poutac> m_panel;
};

TEST(Poutac, each_opening_starts_one_card_on_and_skips_a_card_tapped_earlier) {
    PanelRig rig;
    PanelRig::tapped({1});
    std::vector<int> shown, nahoda;
    for (int opening = 0; opening < 5; ++opening) {
        rig.open();
        shown.push_back(rig.shown());
        nahoda.push_back(Prefs::getInt("indexNahoda"));
        rig.seconds(1.0);  // long enough for the panel to count as seen
        rig.leave();
    }
    // The stored position still counts through all three cards, while the shown cards alternate
    // between 0 and 2 because card 1 is marked.
    EXPECT_EQ((std::vector<int>{0, 2, 0, 2, 0}), shown);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 1}), nahoda);
    EXPECT_TRUE(rig.backdrop->activeSelf());
}

TEST(Poutac, shows_the_next_card_every_7_s_and_at_the_back_key_skipping_tapped_ones) {
    PanelRig rig;
    PanelRig::tapped({1});
    rig.open();
    std::vector<int> shown{rig.shown()};
    // 0.25 s and 6.5 s are still below 7 s, so card 0 stays. The next second passes the mark and
    // leads to card 2, since card 1 is tapped.
    rig.seconds(6.5);
    shown.push_back(rig.shown());
    rig.seconds(1.0);
    shown.push_back(rig.shown());
    // Pressed for one frame and then released, which must count as a single step: from card 2
    // round to card 0.
    rig.engine.input().reportKey(Key::Escape, true);
    rig.frame();
    rig.engine.input().reportKey(Key::Escape, false);
    rig.frame();
    shown.push_back(rig.shown());
    EXPECT_EQ((std::vector<int>{0, 0, 2, 0}), shown);
}

TEST(Poutac, a_tapped_card_opens_its_store_page_closes_the_panel_a_second_later_and_is_marked) {
    for (const bool tizen : {false, true}) {
        SCOPED_TRACE(tizen ? "alternative store" : "app store");
        PanelRig rig;
        PanelRig::tapped({});
        rig.open();
        // Together with the wait in open() this is 7.45 s, one card change, so the tap below meets
        // card 1.
        rig.seconds(7.2);
        Poutac* p = rig.world.findObjectOfType<Poutac>();
        ASSERT_EQ(1, rig.shown());
        // Chooses between the two forms of link. The identifier at the end is that of the shown
        // card in both.
        p->tizen = tizen;
        Log::Capture log;
        p->Odkliknuto();
        const std::string link = tizen ? "https://appstore.example.net/product/org.example.title1"
                                       : "https://apps.example.org/details?id=org.example.title1";
        EXPECT_TRUE(log.contains("Application: open " + link)) << "through the safe link opener";
        EXPECT_EQ(1, Prefs::getInt(vypnoutKey(1)));
        EXPECT_EQ(0, Prefs::getInt(vypnoutKey(0)));
        // The close is checked on both sides of the second: still open at 0.9 s, hidden at 1.1 s.
        rig.seconds(0.9);
        EXPECT_TRUE(rig.panelShown());
        rig.seconds(0.2);
        EXPECT_FALSE(rig.panelShown());
        EXPECT_FALSE(rig.backdrop->activeSelf());
        // The panel is hidden first, and its object is gone after one further frame.
        rig.frame();
        EXPECT_EQ(nullptr, rig.world.findObjectOfType<Poutac>()) << "the panel's object goes when it is hidden";
    }
}

TEST(Poutac, with_every_card_tapped_it_hides_itself_at_each_opening_and_says_vypnuto) {
    {
        PanelRig rig;
        PanelRig::tapped({0, 1, 2});
        for (int opening = 0; opening < 2; ++opening) {
            // A new capture per opening, so the second one has to write its own line.
            Log::Capture log;
            rig.open();
            EXPECT_TRUE(log.contains("vypnuto"));
            EXPECT_FALSE(rig.panelShown());
            EXPECT_FALSE(rig.backdrop->activeSelf());
            EXPECT_EQ(nullptr, rig.world.findObjectOfType<Poutac>());
        }
    }
    PanelRig rig;
    PanelRig::tapped({0, 2});
    Poutac* p = rig.open();
    EXPECT_EQ(1, rig.shown());
    // Marks card 1, after which no untapped card is left for NextReklama() to move to.
    p->Odkliknuto();
    Log::Capture log;
    p->NextReklama();
    EXPECT_TRUE(log.contains("vypnuto")) << "the last card tapped";
    EXPECT_FALSE(rig.panelShown());
}

TEST(Poutac, a_store_without_update_starts_the_promotion_again) {
    PanelRig rig;
    // Marked directly and not through tapped(), which would set "Update" and so prevent the reset.
    for (int i = 0; i < 3; ++i) Prefs::setInt(vypnoutKey(i), 1);
    Prefs::setInt("poutac", 1);
    Prefs::setInt("index", 2);
    Prefs::setInt("indexNahoda", 2);
    Prefs::setString("Updat", "old");
    Poutac* p = rig.open();
    EXPECT_TRUE(p->reset);
    EXPECT_EQ(1, Prefs::getInt("Update"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, Prefs::getInt(vypnoutKey(i))) << i;
    EXPECT_EQ(0, rig.shown()) << "the first card again";
    EXPECT_EQ(0, Prefs::getInt("index"));
    EXPECT_EQ(0, Prefs::getInt("indexNahoda"));
    EXPECT_EQ("", Prefs::getString("Updat"));
    rig.leave();
    // The first opening stored "Update", so a new panel finds it and keeps the state.
    EXPECT_FALSE(rig.open()->reset) << "only once";
}

}  // namespace
}  // namespace stin::test
