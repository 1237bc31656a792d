#include "ui/design/views/side_entry.hpp"

#include <gtest/gtest.h>

#include <QAccessible>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::side_entry {
namespace {

class SideEntryTest : public test_support::ControlsTest {
  protected:
    SideEntry* entry(std::string title, std::optional<std::string> value = std::nullopt,
                     double width = 220) {
        auto* e = SideEntry::make(window(), std::move(title), std::move(value), width);
        e->set_frame({20, 20, width, e->size().height()});
        e->set_action([this] { ++fired_; });
        e->set_step([this](int by) { steps_.push_back(by); });
        e->show();
        return e;
    }
    static typography::TextStyle style() {
        return styles::text(14.5, 21, habitat::role::TITLE, 14);
    }
    int fired_ = 0;
    std::vector<int> steps_;
};

TEST_F(SideEntryTest, BalancedSplits) {
    const auto s = style();
    const auto w = [&](std::string_view t) { return measure(s, t); };
    // Fits: one line.
    EXPECT_EQ(split_even("Battery", s, 200, 200),
              (std::pair<std::string, std::optional<std::string>>{"Battery", std::nullopt}));
    // Of the two fitting splits of three words, the one whose first line is
    // the longer wins.
    const std::string three = "Keep awake settings";
    ASSERT_GE(w("settings"), 0.6 * w("Keep awake"));
    EXPECT_EQ(split_even(three, s, w("Keep awake") + 1, 1000).first, "Keep awake");
    // A second line of one short word (a widow) is taken only without another split.
    const std::string widow = "Calendars and reminders of mine";
    const auto [first, second] = split_even(widow, s, w("Calendars and reminders of") + 1, 1000);
    EXPECT_EQ(first, "Calendars and reminders");
    EXPECT_EQ(second, "of mine");
    // One long word that fits nowhere stays on one line.
    EXPECT_EQ(split_even("Supercalifragilistic", s, 40, 40).second, std::nullopt);
}

TEST_F(SideEntryTest, HeightsFollowTheLines) {
    EXPECT_DOUBLE_EQ(entry("Battery")->size().height(), 36);
    SideEntry* compact = entry("Battery");
    compact->compact = true;
    EXPECT_DOUBLE_EQ(compact->fit(220), 30);
    SideEntry* three = entry("Calendars reminders watches timers notes", std::nullopt, 100);
    ASSERT_TRUE(three->split(100).third.has_value());
    EXPECT_DOUBLE_EQ(three->size().height(), 36 + 42);
    EXPECT_FALSE(three->line(2).layer()->model().hidden);
    EXPECT_TRUE(entry("Battery")->line(1).layer()->model().hidden);
}

TEST_F(SideEntryTest, PressesLikeAButtonAndArrowsStep) {
    SideEntry* e = entry("Battery");
    press(e, {20, 18});
    drag(e, {-30, 18});
    release(e, {-30, 18});
    EXPECT_EQ(fired_, 0);
    press(e, {20, 18});
    drag(e, {-30, 18});
    drag(e, {20, 18});
    release(e, {20, 18});
    EXPECT_EQ(fired_, 1);
    key_down(e, Qt::Key_Return);
    EXPECT_TRUE(e->flags().pressed);
    key_up(e, Qt::Key_Return);
    EXPECT_EQ(fired_, 2);
    key_down(e, Qt::Key_Down);
    key_down(e, Qt::Key_Up);
    EXPECT_EQ(steps_, (std::vector<int>{1, -1}));
    EXPECT_EQ(fired_, 2);
    // It stands still: no lift under the pointer, with or without reduced motion.
    hover(e, {20, 18});
    EXPECT_TRUE(e->skin().body().animation_keys().empty());
    EXPECT_DOUBLE_EQ(*layer::number(e->skin().body().value("transform.translation.y")), 0);
}

TEST_F(SideEntryTest, SelectionShowsTheHabitatsMark) {
    for (const char* key : {"jelly", "verazuv", "vuvev", "zerov", "zuvur"}) {
        SCOPED_TRACE(key);
        habitat::set_current(habitat::of(key));
        SideEntry* e = entry("Battery");
        const double plain_x = e->line(0).layer()->model().frame().x();
        e->selected = true;
        e->restyle();
        EXPECT_EQ(e->mark().model().hidden, std::string_view(key) == "jelly");
        EXPECT_EQ(e->line(0).colour(), palette::current().rgb(palette::Token::Accent));
        const double shift = e->line(0).layer()->model().frame().x() - plain_x;
        const double room = std::string_view(key) == "vuvev"   ? 5.2
                            : std::string_view(key) == "zerov" ? 8
                            : std::string_view(key) == "zuvur" ? 8.6
                                                               : 0;
        EXPECT_NEAR(shift, room, 0.51);
    }
}

// A title wraps only when it would not fit as drawn: in its weight (the
// heavier one only while selected or marked) and beside the selected mark
// only while selected. Chosen, it keeps the lines it has plain when half
// the end inset gives the heavier face the room, and its lines are never
// cut: the navigation's nested entries, in every habitat and language.
TEST_F(SideEntryTest, ATitleKeepsItsLinesWhenChosenAndFitsTheFaceItIsDrawnIn) {
    constexpr double WIDTH = 200;  // a nested entry in the widest column
    constexpr double LEAD = 28;
    const auto lines = [](const Split& s) { return 1 + (s.second ? 1 : 0) + (s.third ? 1 : 0); };
    for (const char* key : {"jelly", "verazuv", "vuvev", "zerov", "zuvur"}) {
        for (const char* title : {"Reactions and calm", "Réactions et calme", "What is sent where",
                                  "Ce qui part, et où", "Captures et partage d’écran",
                                  "Screenshots and screen sharing"}) {
            SCOPED_TRACE(std::string(key) + ": " + title);
            habitat::set_current(habitat::of(key));
            SideEntry* e = entry(title, std::nullopt, WIDTH);
            e->compact = true;
            e->lead = LEAD;
            e->restyle();
            const double room = WIDTH - 2 * 12 - LEAD;
            const auto body = styles::text(14.5, 21, habitat::role::BODY, 14);
            const int plain = lines(e->split(WIDTH));
            EXPECT_EQ(plain == 1, measure(body, title) <= room) << "plain, it fits as drawn";
            e->selected = true;
            e->restyle();
            e->fit(WIDTH);
            const Split chosen = e->split(WIDTH);
            const double beside_mark = std::string_view(key) == "vuvev"   ? 5.2
                                       : std::string_view(key) == "zerov" ? 8
                                       : std::string_view(key) == "zuvur" ? 8.6
                                                                          : 0;
            if (measure(style(), title) <= room - beside_mark + 6) {
                EXPECT_EQ(lines(chosen), plain) << "chosen, it keeps its lines";
            }
            const std::optional<std::string> texts[] = {chosen.first, chosen.second, chosen.third};
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(e->line(i).shown().toStdString(), texts[i].value_or(""))
                    << "line " << i << " is drawn whole";
            }
        }
    }
    habitat::set_current(habitat::of("jelly"));
}

TEST_F(SideEntryTest, SpokenAsARadioButton) {
    SideEntry* e = entry("Network", "2");
    e->set_waiting(true, "waiting for an answer");
    e->selected = true;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Network, 2, waiting for an answer"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("1"));
    EXPECT_TRUE(a->state().selected);
    // With a value the waiting dot stays hidden; without one it shows.
    EXPECT_TRUE(e->waiting_dot().model().hidden);
    SideEntry* bare = entry("Network");
    bare->set_waiting(true, "");
    EXPECT_FALSE(bare->waiting_dot().model().hidden);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fired_, 1);
}

}  // namespace
}  // namespace quenlo::ui::design::views::side_entry
