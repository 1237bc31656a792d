// Settings rows, icon views and empty states: layouts by the numbers and
// what assistive technologies hear of them.
#include <gtest/gtest.h>

#include <QAccessible>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/icon_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::views {
namespace {

using palette::Token;
using settings_row::SettingsRow;

class RowsAndEmptyTest : public test_support::ControlsTest {
  protected:
    // A child's frame counts from the parent widget's corner, spill included. Taking off
    // child_origin() gives its place in the parent's own frame, in which the layouts are worked
    // out.
    static QRectF frame_in(const View& v) {
        return v.frame().translated(-QPointF(View::child_origin()));
    }
};

TEST_F(RowsAndEmptyTest, ARowCentresTextAndControl) {
    // Without a control the text takes the whole width and the row is the
    // title's height plus 20.
    auto* bare = SettingsRow::make(window(), "Sounds", "", nullptr);
    const double height = bare->fit(400);
    const double title = bare->title_label().size().height();
    // A title 17.5 high makes 37.5, so the row is 38 and the title starts at 10.25, rounded to 10.
    EXPECT_DOUBLE_EQ(height, std::ceil(title + 20));
    EXPECT_EQ(frame_in(bare->title_label()).y(), std::round((height - title) / 2));
    EXPECT_TRUE(bare->explanation_label().isHidden());
    // With a toggle: a 16-point gap, the control right and centred.
    auto* row = SettingsRow::make(window(), "Sounds", "Small sounds as it plays and rests.",
                                  toggle::Toggle::make(nullptr, "Sounds", true));
    const double h = row->fit(400);
    const auto* control = static_cast<const View*>(row->control());
    // The toggle is 38 by 28 and ends at the row's right edge, so it starts at x 362.
    EXPECT_EQ(frame_in(*control), QRectF(400 - 38, std::round((h - 28) / 2), 38, 28));
    EXPECT_LE(row->title_label().size().width(), 400 - 38 - 16);
    // The explanation fills the text column of 346 points, while the title may be narrower than
    // that.
    EXPECT_DOUBLE_EQ(frame_in(row->explanation_label()).width(), 400 - 38 - 16);
    const QRectF t = frame_in(row->title_label());
    EXPECT_DOUBLE_EQ(frame_in(row->explanation_label()).y(), t.bottom() + 2);
    // A long title wraps within the column.
    row->set_title("A title long enough to need more than one line in the column");
    // No new fit() is needed: the column's width from the last one still holds for the new title.
    EXPECT_GT(row->title_label().lines().size(), 1u);
}

TEST_F(RowsAndEmptyTest, ARowIsAGroupThatNamesItsControl) {
    // Made without a name of its own, so the name heard below can only come from the row.
    auto* choice = toggle::Toggle::make(nullptr, "", false);
    auto* row = SettingsRow::make(window(), "Sounds", "Small sounds.", choice);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(row);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Sounds"));
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(choice);
    EXPECT_EQ(control->text(QAccessible::Name), QStringLiteral("Sounds"));
    EXPECT_EQ(control->text(QAccessible::Description), QStringLiteral("Small sounds."));
    // The label is hidden from assistive technologies because the group and the control already
    // speak its words. The query wants a non-const object, hence the cast.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(
                    const_cast<paragraph::Paragraph*>(&row->title_label()))
                    ->state()
                    .invisible);
    // The same title again does nothing; a new explanation always restyles.
    const int restyles = row->title_label().restyles();
    row->set_title("Sounds");
    EXPECT_EQ(row->title_label().restyles(), restyles);
    row->set_explanation("Quiet now.");
    EXPECT_EQ(control->text(QAccessible::Description), QStringLiteral("Quiet now."));
}

TEST_F(RowsAndEmptyTest, IconViewsDrawAtTheSmallerSideAndSpeakTheirName) {
    auto* icon = icon_view::IconView::make(window(), icons::Icon::Battery, Token::Accent, 24);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(icon);
    EXPECT_EQ(a->role(), QAccessible::Graphic);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Battery"));
    // Of 40 by 18 the smaller side wins, so the icon is drawn 18 by 18 in place of the 24 it was
    // made with.
    icon->set_size({40, 18});
    icon->restyle();
    EXPECT_EQ(icon->icon_layer()->model().frame(), QRectF(0, 0, 18, 18));
    // The colour sits on the icon's first sublayer. The cast is unchecked, so that sublayer has to
    // stay a ShapeLayer.
    const auto* fill =
        static_cast<const layer::ShapeLayer*>(icon->icon_layer()->sublayers().front().get());
    EXPECT_EQ(fill->model().fill_color, palette::current().color(Token::Accent));
}

TEST_F(RowsAndEmptyTest, AnEmptyStateStacksIconTextAndButton) {
    auto* empty = empty_state::EmptyState::make(
        window(), icons::Icon::Pocket,
        "Nothing to show yet. Cards appear here as the modules have something to tell.");
    double height = empty->fit(600);
    // Centred in the width: (600 - 32) / 2 = 284.
    EXPECT_EQ(frame_in(empty->icon()), QRectF(284, 0, 32, 32));
    const QRectF text = frame_in(empty->label());
    EXPECT_LE(text.width(), 320);
    // The icon's 32 and a gap of 12.
    EXPECT_DOUBLE_EQ(text.y(), 44);
    // A point of tolerance, as the centre may be off by the rounding of the text's place.
    EXPECT_NEAR(text.center().x(), 300, 1);
    EXPECT_DOUBLE_EQ(height, 44 + text.height());
    // Lines are the style's 21 points.
    EXPECT_DOUBLE_EQ(text.height(), 21 * static_cast<double>(empty->label().lines().size()));
    int added = 0;
    empty->set_action("Add a card", [&] { ++added; });
    // The second action replaces the first: one firing must add 10, not 1 or 11.
    empty->set_action("Add cards", [&] { added += 10; });
    height = empty->fit(600);
    // A gap of 12 and the button's 36 make the 48 more.
    EXPECT_DOUBLE_EQ(height, 44 + text.height() + 48);
    ASSERT_NE(empty->button(), nullptr);
    const QRectF b = frame_in(*empty->button());
    EXPECT_DOUBLE_EQ(b.y(), 44 + text.height() + 12);
    EXPECT_DOUBLE_EQ(b.height(), 36);
    empty->button()->fire();
    EXPECT_EQ(added, 10);
    // The replaced button is deleted later, through the event queue. Without working that off, the
    // count below could still find two.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int buttons = 0;
    for (QObject* child : empty->children()) {
        // The icon and the label are children as well, so the buttons are picked out by type.
        buttons += dynamic_cast<button::PebbleButton*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(buttons, 1);
    // Narrower than 320: the text wraps to the width.
    empty->fit(200);
    EXPECT_LE(frame_in(empty->label()).width(), 200);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(empty);
    EXPECT_EQ(a->role(), QAccessible::Grouping);
    EXPECT_TRUE(a->text(QAccessible::Name).startsWith(QStringLiteral("Nothing to show yet")));
}

}  // namespace
}  // namespace quenlo::ui::design::views
