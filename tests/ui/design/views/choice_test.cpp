/*
 * Checks a row of option buttons with one marker that moves under the selected one: layout, limits
 * on the index, the marker's spring, arrow keys, and what assistive technologies hear. The cases
 * build the control through the fixture's choice(), whose action appends to picked_, so a reported
 * pick can be told from a selection changed quietly by select(). Resting places are read from the
 * model values, which hold the end state at once, while the spring is read from presentation
 * values between advance() and settle().
 */
#include "ui/design/views/choice.hpp"

#include <gtest/gtest.h>

#include <QAccessible>

#include "ui/controls_fixture.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::views::choice {
namespace {

using palette::Token;

class ChoiceTest : public test_support::ControlsTest {
  protected:
    // Takes its width from fitting_width(), so the row is exactly as wide as its buttons. Only
    // List has a count, 4, which the badge and spoken-name checks rely on. The action captures the
    // fixture, so the control must not be used after it.
    Choice* choice(std::size_t selected, bool tabs = false) {
        auto* c = Choice::make(window(), tabs, "Layout",
                               {{"Grid"}, {"List", 4u}, {"Columns"}, {"Rows"}}, selected);
        c->set_frame({40, 60, c->fitting_width(), HEIGHT});
        c->set_action([this](std::size_t i) { picked_.push_back(i); });
        c->show();
        return c;
    }
    // Gives the value on screen at this moment of an animation, not the model's final one. The key
    // must name a numeric property, since the result is dereferenced directly.
    static double shown(const layer::Layer& l, const char* key) {
        return *layer::number(l.presentation_value(key));
    }
    std::vector<std::size_t> picked_;
};

TEST_F(ChoiceTest, ButtonsLineUpEightPointsApartAndAlternate) {
    Choice* c = choice(1);
    double x = 0;
    double total = 0;
    for (std::size_t i = 0; i < c->buttons().size(); ++i) {
        SCOPED_TRACE(i);
        const auto* b = c->buttons()[i];
        const double w = b->width_with(b->title().size().width());
        // Child frames are offset by child_origin(); taking it away gives coordinates from the
        // row's own corner.
        EXPECT_EQ(b->frame().translated(-QPointF(View::child_origin())), QRectF(x, 0, w, 28));
        EXPECT_EQ(b->kind(), button::ButtonKind::Small);
        // Over four buttons the shapes run 0, 1, 2, 0 and the tilts 1, -1, 1, -1.
        EXPECT_EQ(b->shape, static_cast<int>(i % 3));
        EXPECT_EQ(b->tilt, i % 2 == 0 ? 1 : -1);
        x += w + 8;
        total += w;
    }
    // Four buttons have three gaps, so 24 points are added to their widths.
    EXPECT_DOUBLE_EQ(c->fitting_width(), total + 3 * 8);
    EXPECT_DOUBLE_EQ(c->size().width(), c->fitting_width());
    EXPECT_EQ(c->buttons()[1]->badge()->count(), 4u);
}

TEST_F(ChoiceTest, TheSelectedIndexIsLimitedAndShown) {
    Choice* c = choice(9);
    // Index 9 of four options is limited to the last one, 3.
    EXPECT_EQ(c->selected(), 3u);
    const auto* chosen = c->buttons()[3];
    EXPECT_TRUE(chosen->selected);
    EXPECT_TRUE(chosen->skin().fill().model().hidden) << "the marker shows through";
    EXPECT_EQ(chosen->title().colour(), palette::current().rgb(Token::OnAccentFixed));
    EXPECT_FALSE(c->buttons()[0]->selected);
    // The marker stands under it, 26 high, in the chosen button's outline.
    const QRectF b = chosen->frame().translated(-QPointF(View::child_origin()));
    // At y 1 and 26 high, the marker leaves one point free above and below within the 28-point
    // button.
    EXPECT_EQ(c->marker().root().model().frame(), QRectF(b.x(), 1, b.width(), 26));
    EXPECT_EQ(c->marker().fill().model().fill_color, palette::current().color(Token::AccentFixed));
    EXPECT_EQ(c->marker().cast().model().fill_color, palette::current().color(Token::AccentCast));
    // Out of range: nothing changes.
    c->select(7, true);
    EXPECT_EQ(c->selected(), 3u);
    // No options: index 0 and nothing shown.
    auto* none = Choice::make(window(), false, "None", {}, 5);
    // With no options there is no last index to limit 5 to, so it becomes 0 and the marker has
    // nothing to stand under.
    EXPECT_EQ(none->selected(), 0u);
    EXPECT_TRUE(none->marker().root().model().hidden);
}

TEST_F(ChoiceTest, AClickPicksAnotherOptionAndTheMarkerSprings) {
    Choice* c = choice(0);
    const QRectF first = c->marker().root().model().frame();
    click_routed(c->buttons()[0], {10, 14});
    EXPECT_TRUE(picked_.empty()) << "the chosen option again calls nothing";
    click_routed(c->buttons()[2], {10, 14});
    EXPECT_EQ(picked_, std::vector<std::size_t>{2});
    EXPECT_EQ(c->selected(), 2u);
    // The model frame is already the new option's, though nothing has moved on screen yet.
    const QRectF now = c->marker().root().model().frame();
    // It starts where it was and settles on the new option.
    EXPECT_NEAR(shown(c->marker().root(), "transform.translation.x"), first.x() - now.x(), 1e-6);
    // The scale makes the marker look as wide as before: going from 30 to 60 points wide would
    // start at 0.5.
    EXPECT_NEAR(shown(c->marker().root(), "transform.scale.x"), first.width() / now.width(), 1e-6);
    advance(0.1);
    // Option 2 lies to the right of option 0, so the starting offset is negative and a greater
    // value means the marker is on its way to 0.
    EXPECT_GT(shown(c->marker().root(), "transform.translation.x"), first.x() - now.x());
    settle();
    EXPECT_DOUBLE_EQ(shown(c->marker().root(), "transform.translation.x"), 0);
    EXPECT_DOUBLE_EQ(shown(c->marker().root(), "transform.scale.x"), 1);
    // Without animation it jumps.
    c->select(1, false);
    EXPECT_TRUE(c->marker().root().animation_keys().empty());
}

TEST_F(ChoiceTest, ArrowsPickTheNeighbourAndMoveTheFocusWithoutWrapping) {
    Choice* c = choice(0);
    tab();
    ASSERT_TRUE(c->buttons()[0]->hasFocus());
    key_down(c->buttons()[0], Qt::Key_Left);
    EXPECT_TRUE(picked_.empty());
    EXPECT_TRUE(c->buttons()[0]->hasFocus());
    key_down(c->buttons()[0], Qt::Key_Right);
    EXPECT_EQ(picked_, std::vector<std::size_t>{1});
    EXPECT_TRUE(c->buttons()[1]->hasFocus());
    EXPECT_TRUE(c->buttons()[1]->flags().focused);
    // This moves the selection to 3 but leaves the focus on button 1. Right then picks nothing,
    // which shows that the arrows count from the selected option: counted from the focused one,
    // they would have picked 2.
    c->select(3, false);
    key_down(c->buttons()[1], Qt::Key_Right);
    EXPECT_EQ(picked_.size(), 1u);
    // Space on a focused option picks it.
    key_down(c->buttons()[1], Qt::Key_Space);
    key_up(c->buttons()[1], Qt::Key_Space);
    // Option 1 is picked a second time because select() had moved the selection away from it.
    EXPECT_EQ(picked_, (std::vector<std::size_t>{1, 1}));
}

TEST_F(ChoiceTest, ARadioGroupOrARowOfTabs) {
    for (const bool tabs : {false, true}) {
        SCOPED_TRACE(tabs);
        Choice* c = choice(2, tabs);
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(c);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->role(), tabs ? QAccessible::PageTabList : QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Layout"));
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(c->buttons()[2]);
        EXPECT_EQ(option->role(), tabs ? QAccessible::PageTab : QAccessible::RadioButton);
        EXPECT_EQ(option->text(QAccessible::Name), QStringLiteral("Columns"));
        EXPECT_TRUE(option->state().selected);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(c->buttons()[0])->state().selected);
        // The badge's count is spoken after the title, so it is not lost to those who can't see
        // it.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c->buttons()[1])->text(QAccessible::Name),
                  QStringLiteral("List, 4"));
    }
}

}  // namespace
}  // namespace quenlo::ui::design::views::choice
