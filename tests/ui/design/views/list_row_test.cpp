/*
 * Checks a pressable list row: its height and text lines, the room each item at the right takes
 * from the title, the unread dot, a button placed in its trailing slot, and the name spoken for
 * the whole. The cases describe a row through RowContent and let the fixture's row() build it at a
 * fixed width, so expected positions can be worked out from that width. The row's action counts in
 * fired_, which shows whether a press reached the row or stayed with the button in its slot.
 */
#include "ui/design/views/list_row.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::list_row {
namespace {

using palette::Token;

constexpr double WIDTH = 360;

class ListRowTest : public test_support::ControlsTest {
  protected:
    // The height is taken from the new row, because it depends on the content. Rows made in the
    // same test get the same corner, so a later one lies over an earlier one.
    ListRow* row(RowContent content) {
        auto* r = ListRow::make(window(), std::move(content), WIDTH);
        r->set_frame({20, 20, WIDTH, r->size().height()});
        r->set_action([this] { ++fired_; });
        r->show();
        return r;
    }
    int fired_ = 0;
};

TEST_F(ListRowTest, HeightsAndLines) {
    ListRow* plain = row({.title = "Yesterday"});
    EXPECT_DOUBLE_EQ(plain->size().height(), 40);
    ListRow* detailed = row({.title = "Yesterday", .detail = "Four turns"});
    EXPECT_DOUBLE_EQ(detailed->size().height(), 56);
    // The title's capitals are centred on its line: 20 alone; 36.5 over a
    // detail at 17.5.
    const auto middle = [](const skin::Line& line) {
        const auto& m = line.style().font()->metrics();
        const QRectF f = line.layer()->model().frame();
        return f.bottom() - line.above() - m.ascent + m.cap_height / 2;
    };
    EXPECT_NEAR(middle(plain->title()), 20, 0.01);
    EXPECT_NEAR(middle(detailed->title()), 36.5, 0.01);
    EXPECT_NEAR(middle(detailed->detail()), 17.5, 0.01);
    EXPECT_EQ(plain->title().layer()->model().frame().x(), 12);
    EXPECT_EQ(plain->skin().fill().model().fill_color, palette::current().color(Token::Surface));
    EXPECT_FALSE(plain->skin().cast().model().hidden);
}

TEST_F(ListRowTest, EachItemAtTheRightTakesItsRoom) {
    // The margins of 12 leave 336 of the 360 points for text. The dot then leaves 318, the
    // opens_in mark 311 and the icon 308.
    const double bare = WIDTH - 12 - 12;
    EXPECT_DOUBLE_EQ(row({.title = "A"})->text_room(), bare);
    // Reserving room for a dot costs the same 18 points as showing one, so titles are cut at the
    // same place in read and unread rows.
    EXPECT_DOUBLE_EQ(row({.title = "A", .dot_room = true})->text_room(), bare - 18);
    EXPECT_DOUBLE_EQ(row({.title = "A", .unread = true})->text_room(), bare - 18);
    EXPECT_DOUBLE_EQ(row({.title = "A", .opens_in = "Files"})->text_room(), bare - 25);
    EXPECT_DOUBLE_EQ(row({.title = "A", .icon = icons::Icon::Chat})->text_room(), bare - 28);
    ListRow* valued = row({.title = std::string(80, 'm'), .value = "12:40"});
    const double value_width = valued->value().size().width();
    EXPECT_GT(value_width, 0);
    // The value takes its own width and a gap of 10: one 30 points wide would leave 296.
    EXPECT_DOUBLE_EQ(valued->text_room(), bare - value_width - 10);
    // The tolerance of one point allows for positions and widths brought to whole points.
    EXPECT_NEAR(valued->value().layer()->model().frame().right(), WIDTH - 12, 1);
    // A long title and detail are cut with an ellipsis to the same room.
    EXPECT_EQ(valued->title().shown().back(), QChar(0x2026));
    EXPECT_LE(valued->title().size().width(), valued->text_room());
}

TEST_F(ListRowTest, TheDotShowsOnlyWhenUnreadAndTheTitleIsHeavier) {
    ListRow* room = row({.title = "Old", .dot_room = true});
    EXPECT_TRUE(room->dot().model().hidden);
    ListRow* unread = row({.title = "New", .unread = true});
    EXPECT_FALSE(unread->dot().model().hidden);
    // The dot stands at 360 - 12 - 4 = 344, and 20 is the middle of a row 40 high.
    EXPECT_EQ(unread->dot().model().position, QPointF(WIDTH - 12 - 4, 20));
    EXPECT_EQ(unread->dot().model().fill_color, palette::current().color(Token::Highlight));
    EXPECT_GT(unread->title().style().weight, room->title().style().weight);
}

TEST_F(ListRowTest, SlotsTakeAndGiveBackRoom) {
    ListRow* r = row({.title = std::string(80, 'm')});
    const double bare = r->text_room();
    auto* close = button::PebbleButton::icon_only(r, icons::Icon::Close, "Forget");
    r->swap(ListRow::Slot::trailing, close);
    EXPECT_EQ(close->parentWidget(), r);
    EXPECT_EQ(close->frame().translated(-QPointF(View::child_origin())),
              QRectF(WIDTH - 12 - 30, 6, 30, 28));
    // The slot costs the button's 30 points and a gap of 10.
    EXPECT_DOUBLE_EQ(r->text_room(), bare - 40);
    QPointer<QWidget> gone(close);
    r->swap(ListRow::Slot::trailing, nullptr);
    // The replaced button is deleted later, not inside swap(). Deferred deletes wait for an event
    // loop, which a test body doesn't return to, so they are sent here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_DOUBLE_EQ(r->text_room(), bare);
    // The slot's own press is its own.
    int forgot = 0;
    auto* again = button::PebbleButton::icon_only(r, icons::Icon::Close, "Forget");
    again->set_action([&] { ++forgot; });
    r->swap(ListRow::Slot::trailing, again);
    // The point is the middle of the button, which also lies within the row, so this would count
    // in fired_ if the press were passed on.
    click_routed(again, {15, 14});
    EXPECT_EQ(forgot, 1);
    EXPECT_EQ(fired_, 0);
    click_routed(r, {40, 20});
    EXPECT_EQ(fired_, 1);
}

TEST_F(ListRowTest, SpokenAsOneButton) {
    ListRow* r = row({.title = "Trip",
                      .detail = "Two turns",
                      .value = "3",
                      .opens_in = "Mail",
                      .unread = true,
                      .icon = icons::Icon::Chat});
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    // The order is title, detail, value, unread, then where it opens. The icon adds no words.
    EXPECT_EQ(a->text(QAccessible::Name),
              QStringLiteral("Trip, Two turns, 3, unread, open in Mail"));
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fired_, 1);
    EXPECT_NE(r->icon_layer(), nullptr);
    EXPECT_NE(r->opens_in_layer(), nullptr);
}

}  // namespace
}  // namespace quenlo::ui::design::views::list_row
