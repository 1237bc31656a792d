// What a card shows before any view: the steady form of a reading, the
// spoken label, where buttons go, the room the gauge and icon buttons
// reserve, a big figure falling back to one cell, and the room beside the
// creature with the test of whether the cards fit it.

#include <gtest/gtest.h>

#include "ui/controls_fixture.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/shell/shell.hpp"

namespace quenlo::ui::pocket::card {
namespace {

module::ui::Card card(std::string value) {
    module::ui::Card c;
    c.title = "Disk";
    c.value = std::move(value);
    c.key = {"card", 0};
    return c;
}

TEST(CardRows, SteadyTextsAndSpokenLabels) {
    const std::pair<const char*, const char*> cases[] = {
        {"42%", "000%"},      {"7 GB", "000 GB"}, {"12:05", "000:00"},
        {"1,234", "000,000"}, {"abc", "abc"},     {"", ""},
    };
    for (const auto& [text, steady_form] : cases) {
        EXPECT_EQ(steady(text), steady_form) << text;
    }
    module::ui::Card c = card("82 %");
    c.note = "  ";
    EXPECT_EQ(spoken(c), "Disk, 82 %");
    c.note = "Charging";
    EXPECT_EQ(spoken(c), "Disk, 82 %, Charging");
}

TEST(CardRows, ButtonsGoBesideTheValueOrInRows) {
    EXPECT_TRUE(button_places_in({}, true, 200).places.empty());
    EXPECT_EQ(button_places_in({}, false, 200).rows, 0);
    // Icon mode: icon-only buttons right-aligned beside the value.
    const ButtonPlaces beside = button_places_in({{60, false}, {30, true}, {30, true}}, true, 164);
    EXPECT_EQ(beside.places, (std::vector<std::pair<double, int>>{{0, 0}, {100, -1}, {134, -1}}));
    EXPECT_EQ(beside.rows, 1);
    // Otherwise on the first row when they fit beside the titled ones, else on a second.
    EXPECT_EQ(button_places_in({{60, false}, {30, true}}, false, 164).rows, 1);
    const ButtonPlaces two = button_places_in({{120, false}, {30, true}, {30, true}}, false, 164);
    EXPECT_EQ(two.rows, 2);
    EXPECT_EQ(two.places[1], (std::pair<double, int>{100, 1}));
}

class CardRowsMeasured : public test_support::ControlsTest {};

TEST_F(CardRowsMeasured, GaugesAndIconButtonsReserveTheirRoom) {
    module::ui::Card c = card("82 %");
    for (int i = 0; i < 3; ++i) {
        c.actions.push_back({"Go", module::ui::menu::Press{}, {"go", 0}, true, 3});
    }
    CardLook look;
    EXPECT_EQ(Rows::with(c, look, false, 196).icon_run, 106);
    c.gauge = module::ui::gauge::Ring{0.8F, true};
    const Rows battery = Rows::with(c, look, false, 196);
    EXPECT_TRUE(battery.beside);
    EXPECT_EQ(battery.icon_run, 0) << "a gauge beside the value leaves the buttons below";
    look.gauge_hidden = 1;
    const Rows hidden = Rows::with(c, look, false, 196);
    EXPECT_FALSE(hidden.beside);
    EXPECT_EQ(hidden.icon_run, 106);
    c.gauge = module::ui::gauge::Line{{0.1F, 0.5F}};
    look.gauge_hidden = 0;
    EXPECT_EQ(Rows::with(c, look, false, 196).band, 34);
}

TEST_F(CardRowsMeasured, ABigFigureTooWideFallsBackToOneCell) {
    CardLook look;
    look.columns = 2;
    look.rows = 1;
    const Rows short_words = Rows::with(card("42 %"), look, false, 402);
    EXPECT_EQ(short_words.look.columns, 2);
    EXPECT_EQ(value_size(short_words.look, false), ValueSize::big);
    const Rows long_word = Rows::with(card("Unreachableuntiltomorrowmorning"), look, false, 402);
    EXPECT_EQ(long_word.look.columns, 1);
    EXPECT_EQ(value_size(long_word.look, false), ValueSize::mid);
    // Without a view the card measures as the shell would lay it out.
    EXPECT_GT(height_of(card("42 %"), look, false, 402), 2 * pad(false));
}

TEST_F(CardRowsMeasured, AReadingWrapsAsItsDigitsDoWithoutThePadding) {
    EXPECT_EQ(zeroed("7 GB, 12:05"), "0 GB, 00:00");
    // A width the reading fits with its own digits, but not padded to three.
    CardLook look;
    const typography::TextStyle style = value_style(value_size(look, false));
    const double own = std::ceil(design::views::text_lines::width_of("0 h", style));
    const double padded = std::ceil(design::views::text_lines::width_of("000 h", style));
    ASSERT_LT(own + 2, padded);
    const double width = 2 * pad(false) + std::floor((own + padded) / 2);
    EXPECT_EQ(Rows::with(card("5 h"), look, false, width).value, std::vector<QString>{"5 h"});
    EXPECT_EQ(Rows::with(card("8 h"), look, false, width).value, std::vector<QString>{"8 h"})
        << "another digit, the same break";
}

// A copied address or path has no space to break at: it is cut between its
// characters to fit the card, its own digits kept, never one line past the
// card's edge.
TEST_F(CardRowsMeasured, AWordWiderThanTheCardIsCutToFitIt) {
    CardLook look;
    const typography::TextStyle style = value_style(value_size(look, false));
    const double room = 196 - 2 * pad(false);
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/2026/12/28/notes-of-the-meeting", "a long address"},
        {"copied  https://example.org/2026/12/28/notes-of-the-meeting", "a word, then one"},
        {"/home/someone/Documents/2026-reports/quarter-4/draft-17.odt", "a path"},
    };
    for (const auto& [text, what] : cases) {
        SCOPED_TRACE(what);
        const Rows rows = Rows::with(card(text), look, false, 196);
        ASSERT_GT(rows.value.size(), 1u);
        QString joined;
        for (const QString& line : rows.value) {
            EXPECT_LE(design::views::text_lines::width_of(line, style), room) << line.toStdString();
            joined += line;
        }
        QString expected = QString::fromUtf8(text);
        expected.remove(QLatin1Char(' '));
        joined.remove(QLatin1Char(' '));
        EXPECT_EQ(joined, expected) << "its own characters, digits too";
    }
}

TEST(PocketRoom, TheRoomBesideTheCreature) {
    const displays::Rect body{900, 0, 120, 120};
    Look above;
    // A frame too small for a cell still answers one column and one row.
    const Measured tiny = room_for(above, {0, 0, 100, 100}, body, 50, false);
    EXPECT_EQ(tiny.columns, 1);
    EXPECT_EQ(tiny.rows, 1);
    EXPECT_EQ(tiny.height, 0);
    // Never more than five columns.
    const Measured wide = room_for(above, {0, 0, 5000, 1080}, body, 120, false);
    EXPECT_EQ(wide.columns, 5);
    // Above the creature: the screen's top less 8, the habitat's gap (jelly's
    // 6, caillou's 8), and the See all row.
    EXPECT_EQ(wide.height, 1080 - 8 - 120 - 6 - 38);
    design::habitat::set_current(design::habitat::of("verazuv"));
    EXPECT_EQ(room_for(above, {0, 0, 5000, 1080}, body, 120, false).height,
              1080 - 8 - 120 - 8 - 38);
    design::habitat::set_current(design::habitat::of("jelly"));
    EXPECT_EQ(wide.rows, 9);
    // Only the ask bar takes room; the chat card's own field does not.
    Look ask = above;
    ask.talk = 1;
    EXPECT_EQ(room_for(ask, {0, 0, 1920, 1080}, body, 120, false).height, wide.height - 62);
    ask.talk = 2;
    EXPECT_EQ(room_for(ask, {0, 0, 1920, 1080}, body, 120, false).height, wide.height);
    // Left without a cell's room on either side: the room above.
    Look left = above;
    left.position = 1;
    const displays::Rect narrow{0, 0, 400, 1080};
    const displays::Rect middle{150, 0, 100, 100};
    EXPECT_EQ(room_for(left, narrow, middle, 100, false),
              room_for(above, narrow, middle, 100, false));
    // Editing takes 28 points off a side: 2 columns become 1.
    Look right = above;
    right.position = 2;
    const displays::Rect screen{0, 0, 1432, 1080};
    const displays::Rect beside{1000, 0, 0, 100};
    EXPECT_EQ(room_for(right, screen, beside, 100, false).columns, 2);
    EXPECT_EQ(room_for(right, screen, beside, 100, true).columns, 1);
}

TEST_F(CardRowsMeasured, HoldsWhenTheCardsFitTheRoomsHeight) {
    Shown shown;
    shown.cards = {{"disk", card("42 %")}};
    shown.looks = {CardLook{}};
    shown.spots = std::vector<module::pocket::place::Span>{{0, 0, 1, 1}};
    const double h = height_of(shown.cards[0].second, shown.looks[0], false, 196);
    const double fit = std::max(h, 0.0);
    EXPECT_TRUE(holds({fit - 0.5, 1, 1, false}, shown)) << "half a point over still holds";
    EXPECT_FALSE(holds({fit - 1, 1, 1, false}, shown));
}

}  // namespace
}  // namespace quenlo::ui::pocket::card
