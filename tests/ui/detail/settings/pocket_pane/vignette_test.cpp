// The pocket vignette: its schematic's cells, the chosen look, what
// assistive technologies hear, and presses by pointer and keys.

#include "ui/detail/settings/pocket_pane/vignette.hpp"

#include <gtest/gtest.h>

#include "ui/controls_fixture.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::pocket_editor::vignette {
namespace {

// Heights count upwards from the bottom here. In a 104 by 95 vignette the schematic is 96 by 64
// and leaves 4 at the left, the right and the top (95 - 27 - 64), with 27 free under it.
TEST(VignetteCells, FiveByFourInTheSchematicAreFourteenByNineAndSevenEighths) {
    const layout::Rect r = schematic_of(104, 95);
    EXPECT_EQ(r, (layout::Rect{4, 27, 96, 64}));
    const auto cells = vignette::cells(r, 5, 4);
    ASSERT_EQ(cells.size(), 20U);
    // A margin of 7 on both sides leaves 96 - 14 = 82 across; four gaps of 3 take 12, and the 70
    // left make five cells of 14.
    EXPECT_DOUBLE_EQ(cells[0].width, 14);
    // Down the schematic, 64 less two margins of 7 and the 1.5 for the shadow is 48.5; three gaps
    // of 3 leave 39.5, which is 9.875 for each of four rows.
    EXPECT_DOUBLE_EQ(cells[0].height, 9.875);
    // Rows from the top: the first row's top is 7 under the schematic's top.
    EXPECT_DOUBLE_EQ(cells[0].y + cells[0].height, 27 + 64 - 7);
    EXPECT_DOUBLE_EQ(cells[0].x, 11);
    // One step to the right is a cell and its gap, 14 + 3.
    EXPECT_DOUBLE_EQ(cells[1].x, 11 + 17);
    // The last row keeps 1.5 above the margin for its shadow.
    EXPECT_DOUBLE_EQ(cells[19].y, 27 + 7 + 1.5);
    // No columns means no cells, an empty list the caller can walk as usual.
    EXPECT_TRUE(vignette::cells(r, 0, 4).empty());
}

// Puts one vignette at a time through real pointer and key events and counts in `fired` how often
// its action ran.
class VignetteTest : public test_support::ControlsTest {
  protected:
    // The frame has the same 104 by 95 size as the schematic test above. The action is set before
    // the vignette shows, and settle() comes last so that a test starts from a vignette at rest.
    Vignette* make(Shows shows) {
        auto* v = Vignette::make(window(), std::move(shows), 0);
        v->set_frame({20, 20, 104, 95});
        v->set_action([this] { ++fired; });
        v->show();
        settle();
        return v;
    }
    int fired = 0;
};

// The same pocket is shown twice with only its last flag changed, so every difference seen comes
// from being chosen. The 2 by 2 grid gives the four cells, and the layers are counted beforehand
// because only the two added ones matter.
TEST_F(VignetteTest, ChoosingRingsItChecksItAndTellsAssistiveTechnologies) {
    Vignette* v = make(Pocket{"Work", 2, 2, false});
    EXPECT_FALSE(v->ringed());
    EXPECT_EQ(v->cell_count(), 4U);
    EXPECT_EQ(v->spoken().value, QStringLiteral("0"));
    EXPECT_EQ(v->spoken().role, QAccessible::RadioButton);
    const auto layers_before = v->face().sublayers().size();
    v->set_shows(Pocket{"Work", 2, 2, true});
    EXPECT_TRUE(v->ringed());
    EXPECT_EQ(v->spoken().value, QStringLiteral("1"));
    // The ring and the check join the drawing.
    EXPECT_EQ(v->face().sublayers().size(), layers_before + 2);
    EXPECT_EQ(v->name_line().text(), QStringLiteral("Work"));
}

TEST_F(VignetteTest, TheNewTileIsAButtonWithItsLabel) {
    Vignette* v = make(New{"New"});
    EXPECT_EQ(v->spoken().role, QAccessible::Button);
    EXPECT_EQ(v->spoken().label, QStringLiteral("New"));
    EXPECT_EQ(v->cell_count(), 0U);
}

// The press starts inside and is let go far outside the frame. The second press, released in
// place, shows that the abandoned one left nothing behind: `fired` goes from 0 to 1.
TEST_F(VignetteTest, AReleaseOutsideClearsThePressAndDoesNotFire) {
    Vignette* v = make(Pocket{"Work", 2, 2, false});
    press(v, {50, 40});
    drag(v, {300, 300});
    release(v, {300, 300});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(v->flags().pressed, 0);
    press(v, {50, 40});
    release(v, {50, 40});
    EXPECT_EQ(fired, 1);
}

// A held key repeats as pairs of release and press, marked by the trailing true. Neither may count
// as letting go, so the action waits for the one unmarked release. `fired` starts again at 0 for
// each key, as both share the fixture.
TEST_F(VignetteTest, HoldingSpaceOrReturnPressesOnceNotOncePerRepeat) {
    for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
        fired = 0;
        Vignette* v = make(New{"New"});
        key_down(v, key);
        for (int i = 0; i < 5; ++i) {
            key_up(v, key, {}, true);
            key_down(v, key, {}, true);
        }
        EXPECT_EQ(fired, 0) << "nothing while the key is held";
        key_up(v, key);
        EXPECT_EQ(fired, 1) << key;
    }
}

TEST_F(VignetteTest, ShiftSpaceFiresAndAPressWithoutActionDoesNothing) {
    Vignette* v = make(Pocket{"Work", 1, 1, false});
    key_down(v, Qt::Key_Space, Qt::ShiftModifier);
    key_up(v, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(fired, 1);
    // With its action taken away the vignette still takes the whole press and release, and the
    // count stays at the 1 from Shift+Space.
    v->set_action({});
    press(v, {50, 40});
    release(v, {50, 40});
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace quenlo::ui::pocket_editor::vignette
