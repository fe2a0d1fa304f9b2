#include "platform/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <set>

namespace stin {
namespace {

// Every key the game reads is still reachable from exactly one pressed key.
void expectOneToOne(const KeyBindings& b) {
    std::set<Key> seen;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) seen.insert(b.gameKey(static_cast<Key>(k)));
    EXPECT_EQ(static_cast<std::size_t>(Key::Count), seen.size());
}

TEST(KeyBindings, the_defaults_leave_every_key_as_it_is) {
    const KeyBindings b;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_EQ(static_cast<Key>(k), b.gameKey(static_cast<Key>(k)));
    EXPECT_EQ(Key::E, b.key("Climb"));
    EXPECT_EQ(PadButton::South, b.pad("Jump"));
}

TEST(KeyBindings, a_free_key_takes_the_action_and_the_old_key_drives_nothing_the_game_reads) {
    KeyBindings b;
    EXPECT_EQ("", b.bindKey("Climb", Key::F));
    EXPECT_EQ(Key::E, b.gameKey(Key::F));
    EXPECT_EQ(Key::F, b.gameKey(Key::E));  // F means nothing to the game
    EXPECT_EQ(Key::W, b.gameKey(Key::W));
    expectOneToOne(b);
}

TEST(KeyBindings, a_key_bound_elsewhere_is_swapped_and_the_other_action_named) {
    KeyBindings b;
    EXPECT_EQ("Jump", b.bindKey("Climb", Key::Space));
    EXPECT_EQ(Key::Space, b.key("Climb"));
    EXPECT_EQ(Key::E, b.key("Jump"));
    EXPECT_EQ(Key::E, b.gameKey(Key::Space));
    EXPECT_EQ(Key::Space, b.gameKey(Key::E));
    // A chain of swaps stays one to one; binding back restores the defaults.
    EXPECT_EQ("Forward", b.bindKey("Jump", Key::W));
    EXPECT_EQ(Key::E, b.key("Forward"));
    EXPECT_EQ("", b.bindKey("Climb", Key::Space));
    expectOneToOne(b);
    b.bindKey("Forward", Key::W);
    b.bindKey("Jump", Key::Space);
    b.bindKey("Climb", Key::E);
    EXPECT_EQ(KeyBindings(), b);
}

TEST(KeyBindings, mouse_buttons_and_pad_buttons_swap_the_same_way) {
    KeyBindings b;
    EXPECT_EQ("SecondaryMouse", b.bindKey("AttackMouse", Key::Mouse1));
    EXPECT_EQ(Key::Mouse0, b.gameKey(Key::Mouse1));
    EXPECT_EQ(Key::Mouse1, b.gameKey(Key::Mouse0));
    EXPECT_EQ("Jump", b.bindPad("Attack", PadButton::South));
    EXPECT_EQ(PadButton::West, b.gamePad(PadButton::South));
    EXPECT_EQ(PadButton::South, b.gamePad(PadButton::West));
    // The D-pad swaps like the rest; what no button stands for cannot be bound.
    EXPECT_EQ("MenuUp", b.bindPad("Jump", PadButton::DPadUp));
    EXPECT_EQ(PadButton::West, b.pad("MenuUp"));
    EXPECT_EQ(PadButton::South, b.gamePad(PadButton::DPadUp));
    EXPECT_EQ(PadButton::DPadUp, b.gamePad(PadButton::West));
    EXPECT_EQ("", b.bindPad("Jump", PadButton::Other));
    EXPECT_EQ(PadButton::DPadUp, b.pad("Jump"));
    EXPECT_EQ("", b.bindKey("NoSuchAction", Key::K));
    expectOneToOne(b);
}

}  // namespace
}  // namespace stin
