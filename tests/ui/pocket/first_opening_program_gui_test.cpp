// The pocket's first opening after a start, by its shortcut, in the real
// program on a real X display with a compositor: the keyboard starts on the
// first card, ring and all, as at every later opening, so Space presses it
// at once; and the shortcut held down leaves the pocket open.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

class FirstOpening : public pp::EditProgram {
  protected:
    FirstOpening() : EditProgram(ks::one_row_pocket({"timer/timer", "note/note"})) {}
};

int differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// Right then Left puts the keyboard on the first card from wherever it
// was: the pocket looks the same before and after when it was there
// already.
TEST_F(FirstOpening, TheKeyboardStartsOnTheFirstCard) {
    pp::xdotool({"mousemove", "0", "0"});
    const QRect shown = open_pocket();
    EXPECT_TRUE(ks::wait_until_still(shown, "the pocket opened"));
    const QImage opened = ks::shot_of(shown);
    press_shown({pp::XK_RIGHT}, "Right moving the ring");
    press_shown({pp::XK_LEFT}, "Left moving it back");
    const QImage first = ks::shot_of(shown);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        opened.save("/tmp/first_opening.png");
        first.save("/tmp/first_opening_first_card.png");
    }
    // A focus ring is hundreds of pixels; a loaded machine may leave a few
    // of the last frame's behind.
    EXPECT_LT(differing(opened, first), 150) << "the first card should have the keyboard\n"
                                             << log();
}

// Held down, the shortcut keeps the keyboard (its grab) for as long. Qt
// calls the pocket inactive after 0.4 s of that, though the keyboard comes
// back to it: the pocket stays. Past the key's repeat delay, its repeats
// come to the first card (X hands repeats to no grab) and press nothing:
// the keys still move the ring.
TEST_F(FirstOpening, TheShortcutHeldDownLeavesThePocketOpen) {
    const QRect shown = open_pocket();
    keys.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE}, 1500);
    // Let go, the pocket holds still where it stands (a pocket that closed
    // would be gone, one still closing would move).
    EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the pocket after the keys"));
    const QRect after = pocket();
    EXPECT_TRUE(pp::pocket_stands(after))
        << "the pocket should stay open: " << after.width() << "x" << after.height() << "\n"
        << log();
    const QImage before_keys = ks::shot_of(shown);
    press_shown({pp::XK_RIGHT}, "Right moving the ring");
    EXPECT_GT(differing(before_keys, ks::shot_of(shown)), 150)
        << "Right should move the ring to the next card\n"
        << log();
}

}  // namespace
