// Real modules inside the core, with the stand-in windows: what the user
// does reaches them through the core's own paths, and what they show and
// say comes out where the windows take it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core_fixture.hpp"
#include "modules/note/note.hpp"
#include "modules/report/report.hpp"
#include "modules/timer/timer.hpp"
#include "modules/watches/watches.hpp"

namespace quenlo::app::testing {
namespace {

using namespace std::chrono_literals;
namespace mk = ui::creature_menu::model::kind;
using ui::creature_menu::model::Item;

// The menu item of that title, in submenus too.
const Item* find_item(const std::vector<Item>& items, std::string_view title) {
    for (const Item& item : items) {
        if (item.title == title)
            return &item;
        if (const auto* sub = std::get_if<mk::Submenu>(&item.kind))
            if (const Item* inner = find_item(sub->items, title))
                return inner;
    }
    return nullptr;
}

std::string card_value(CoreFixture& f, std::string_view id) {
    const auto cards = f.any_module(id).cards(*f.state().texts.tr);
    return cards.empty() ? std::string("(no card)") : cards.front().value;
}

// A quit (a logout's SIGTERM comes as one) while the note is being typed:
// the pocket hands the text over first, and the note saves it.
TEST(RealModules, TheNoteBeingTypedIsSavedWhenTheAppQuits) {
    RealModules real{{"note", [] { return std::make_unique<modules::note::Note>(); }}};
    CoreFixture f({"creature", "note"}, {}, {}, std::move(real));
    f.enter();
    f.core().handle(signals::signal::OpenPocket{}, nullptr);
    f.tick();
    ASSERT_TRUE(f.made->pocket->poster);
    f.made->pocket->typing = {"note", module::Input{{"text", 0}, module::Text{"Call Olive"}}};
    f.post(signals::signal::Quit{});
    f.tick();
    ASSERT_TRUE(f.state().quitting);
    EXPECT_TRUE(f.logged("pocket.commit_typing"));
    const auto& note = dynamic_cast<const modules::note::Note&>(f.any_module("note"));
    EXPECT_EQ(note.prefs().text, "Call Olive");
    EXPECT_FALSE(note.unsaved());
    // Written to the settings file, not only kept in memory.
    EXPECT_EQ(f.state().settings.prefs.map()["note"]["text"], "Call Olive");
}

// The X server went away while the note was being typed: the save that
// runs on its loss hands the text over and writes it, as a quit would, and
// no tick runs after it.
TEST(RealModules, TheNoteBeingTypedIsSavedWhenTheXServerGoes) {
    RealModules real{{"note", [] { return std::make_unique<modules::note::Note>(); }}};
    CoreFixture f({"creature", "note"}, {}, {}, std::move(real));
    f.enter();
    f.core().handle(signals::signal::OpenPocket{}, nullptr);
    f.tick();
    ASSERT_TRUE(f.made->pocket->poster);
    f.made->pocket->typing = {"note", module::Input{{"text", 0}, module::Text{"Call Olive"}}};
    f.core().save_at_loss();
    EXPECT_TRUE(f.logged("pocket.commit_typing"));
    EXPECT_EQ(f.state().settings.prefs.map()["note"]["text"], "Call Olive");
    EXPECT_TRUE(f.state().ending);
    EXPECT_FALSE(f.state().quitting) << "the main loop is not told to end";
    // Saved once: a second call, or a quit after it, stops no module again.
    f.made->pocket->typing = {"note", module::Input{{"text", 0}, module::Text{"later"}}};
    f.core().save_at_loss();
    f.core().quit();
    EXPECT_EQ(f.state().settings.prefs.map()["note"]["text"], "Call Olive");
}

TEST(RealModules, ATimerStartedFromTheMenuCountsDownInItsCardAndTellsItsEnd) {
    // The timer reads the fixture's clock when an input comes, and counts on
    // it as the clock that counts sleep (no sleep here). The fixture is made
    // with the timer, so the timer finds it through this pointer.
    CoreFixture* fixture = nullptr;
    RealModules real{
        {"timer", [&fixture] {
             return std::make_unique<modules::timer::Timer>(
                 [](module::Instant at) {
                     const auto secs =
                         std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch());
                     return daytime::Moment{static_cast<std::uint64_t>(secs.count()), 0};
                 },
                 25min, [] { return std::uint64_t{1'800'000'000}; },
                 [&fixture] { return fixture->now; });
         }}};
    CoreFixture f({"creature", "timer"}, {}, {}, std::move(real));
    fixture = &f;
    f.enter();
    EXPECT_EQ(card_value(f, "timer"), "25\u00a0min");

    const Item* start = find_item(f.made->menu->items, "Start a focus timer");
    ASSERT_NE(start, nullptr) << f.made->menu->signature;
    std::get<mk::Action>(start->kind).run();
    f.tick();
    EXPECT_EQ(card_value(f, "timer"), "25:00");
    EXPECT_NE(find_item(f.made->menu->items, "Stop the timer"), nullptr)
        << "the menu follows the run in the tick it starts";

    f.ticks(10, 1s);
    EXPECT_EQ(card_value(f, "timer"), "24:50");

    const std::size_t before_end = f.journal->lines.size();
    f.ticks(25, 1min);
    f.ticks(100);
    EXPECT_EQ(card_value(f, "timer"), "All done!");
    // The end is a lasting remark: it waits for the bubble while the
    // creature's own play keeps it busy, so the test ticks on until it is
    // told, within the twenty minutes such a remark waits.
    const auto told = [&] {
        return f.journal->find("bubble.set That\u2019s a wrap! Time for a stretch?", before_end)
            .has_value();
    };
    for (int i = 0; i < 12'000 && !told(); ++i) {
        f.tick(100ms);
    }
    EXPECT_TRUE(told()) << "the end is told";
    EXPECT_NE(find_item(f.made->menu->items, "Start a focus timer"), nullptr);
}

TEST(RealModules, ReportAProblemFromTheMenuShowsTheComposedReport) {
    RealModules real{{"report", [] { return std::make_unique<modules::report::Report>(false); }}};
    CoreFixture f({"creature", "report"}, {}, {}, std::move(real));
    f.enter();
    ASSERT_EQ(f.made->sheet, nullptr);

    const Item* report = find_item(f.made->menu->items, "Report a problem…");
    ASSERT_NE(report, nullptr) << f.made->menu->signature;
    std::get<mk::Action>(report->kind).run();
    f.tick();
    ASSERT_NE(f.made->sheet, nullptr) << "the choice opens the sheet in the next tick";
    EXPECT_TRUE(f.made->sheet->text.starts_with("Quenlo problem report\n")) << f.made->sheet->text;
    EXPECT_NE(f.made->sheet->text.find("\nKind: jelly\n"), std::string::npos)
        << f.made->sheet->text;
}

// The report asked for on General › About: the sheet takes the keyboard,
// which puts the settings away; closing the sheet goes back to them, on the
// page it was asked for from. Asked for from the menu, closing it opens
// nothing.
TEST(RealModules, ClosingAReportAskedForInTheSettingsGoesBackToThem) {
    RealModules real{{"report", [] { return std::make_unique<modules::report::Report>(false); }}};
    CoreFixture f({"creature", "report"}, {}, {}, std::move(real));
    f.enter();
    const auto about = ui::detail::place_of(module::ui::Page::About);
    f.post(signals::Signal(signals::signal::OpenDetail{about}));
    f.tick();
    ASSERT_TRUE(f.made->detail->visible());
    f.made->detail->page = module::ui::Page::About;
    f.post(signals::Signal(signals::signal::Input{"report", {{"open", 0}, module::Press{}}}));
    f.tick();
    ASSERT_NE(f.made->sheet, nullptr);
    f.made->detail->hide();  // the settings gave up the keyboard to the sheet
    ASSERT_TRUE(f.made->sheet->closed) << "a sheet over the settings says what its closing does";
    f.made->sheet->closed();
    f.tick();
    EXPECT_TRUE(f.made->detail->visible()) << "closing the sheet goes back to the settings";
    EXPECT_EQ(f.made->detail->place(), about);

    f.made->detail->hide();
    const Item* report = find_item(f.made->menu->items, "Report a problem…");
    ASSERT_NE(report, nullptr) << f.made->menu->signature;
    std::get<mk::Action>(report->kind).run();
    f.tick();
    ASSERT_NE(f.made->sheet, nullptr);
    EXPECT_FALSE(f.made->sheet->closed) << "asked for from the menu, its closing opens nothing";
}

TEST(RealModules, AWatchTellsItsFiringInTheBubbleUntilItIsSeen) {
    // A clock watch due two minutes after the start, as it was stored when set.
    std::uint64_t wall = 1'800'000'000;
    const std::optional<std::tm> local = daytime::local_time(wall + 120);
    ASSERT_TRUE(local);
    char at[8];
    std::snprintf(at, sizeof at, "%02d:%02d", local->tm_hour, local->tm_min);
    const std::string settings = std::string(R"({"watches": {"watches": [{"id": 1, "rule": )") +
                                 R"({"when": "clock", "at": ")" + at +
                                 R"(", "text": "tea"}, "memo": {"due": )" +
                                 std::to_string(wall + 120) + "}}]}}";
    RealModules real{{"watches", [&wall] {
                          return std::make_unique<modules::watches::Watches>(
                              modules::watches::away::Starter{}, 0, wall, [&wall] { return wall; });
                      }}};
    CoreFixture f({"creature", "watches"}, {}, settings, std::move(real));
    f.enter();
    ASSERT_EQ(card_value(f, "watches"), "1 watch");

    f.ticks(10);
    EXPECT_FALSE(f.state().modules.slots.back().alert) << "not yet due";
    wall += 180;
    f.ticks(50);
    const auto asked =
        std::find_if(f.journal->lines.begin(), f.journal->lines.end(), [](const std::string& line) {
            return line.starts_with("bubble.ask It is ") &&
                   line.find(": tea.") != std::string::npos;
        });
    ASSERT_NE(asked, f.journal->lines.end()) << "the firing is told with its message";
    EXPECT_NE(card_value(f, "watches").find("tea"), std::string::npos)
        << "the card tells the unseen firing";

    // Its Seen button marks the firing seen, and the bubble goes.
    const auto& watches = dynamic_cast<const modules::watches::Watches&>(f.any_module("watches"));
    ASSERT_EQ(watches.fired().size(), 1u);
    ASSERT_FALSE(f.made->bubble->buttons.empty());
    f.made->bubble->buttons.front().action();
    f.ticks(20);
    EXPECT_TRUE(watches.fired().front().seen);
    EXPECT_FALSE(f.state().modules.slots.back().alert);
    EXPECT_FALSE(f.made->bubble->out);
}

}  // namespace
}  // namespace quenlo::app::testing
