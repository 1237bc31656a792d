// The agenda module over a made-up bridge, a pinned clock and a recording host.
#include "modules/agenda/agenda.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "modules/agenda/day_fixture.hpp"
#include "modules/agenda/prefs.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::agenda {
namespace {

using access::Access;
using day_testing::at;
namespace ui = module::ui;

// Builds a started agenda on fakes that a test steers from outside: queue items with news or
// granted, move now, then poll and read what the agenda shows or what the host recorded. Queued
// news has no effect until a poll. The clock function holds a pointer to this Bench, so a Bench
// must stay where it was built and not be copied or moved.
struct Bench {
    explicit Bench(std::optional<std::string> file = R"({"agenda": {"on": true}})",
                   i18n::Lang lang = i18n::Lang::En)
        : desk("agenda", lang, std::move(file)),
          script(std::make_shared<day_testing::FakeFeed<EventList>::Script>()),
          agenda(
              [script = script]() -> std::unique_ptr<Feed> {
                  // Counts the openings, so a test can tell a bridge that was kept from one that
                  // was opened anew. Each feed gets the same script, so queued news does not
                  // depend on which opening reads it.
                  ++script->opened;
                  return std::make_unique<day_testing::FakeFeed<EventList>>(script);
              },
              [this] { return now; }) {
        // Runs last, when all the members exist. A problem with the settings file has therefore
        // reached the host before the test's first line.
        agenda.start(*desk.host);
    }

    module::Host& host() { return *desk.host; }
    const i18n::Tr& tr() const { return *desk.tr; }

    void news(kit::News<EventList> item) { script->news.push_back(std::move(item)); }
    // Covers the common case: no starts left out for want of room and no calendars unread, which
    // are the second and third parts of an EventList.
    void granted(Events events) { granted(EventList{std::move(events), {}, {}}); }
    // Access is queued ahead of the list, as the agenda would hear it. One poll takes both, which
    // is why tests poll once and then read the card.
    void granted(EventList list) {
        news(kit::news::Access{Access::Granted});
        news(kit::news::List<EventList>{std::move(list)});
    }
    // The instant passed is the same on each poll, so in these tests time passes only when now is
    // changed.
    void poll() { agenda.poll(host(), module::Instant{}); }
    void input(std::string_view key, module::Value value, std::uint32_t item = 0) {
        agenda.input(module::Input{{key, item}, std::move(value)}, host());
    }
    // Gives an empty card when there is none, so the test fails on the count above instead of
    // reading the front of an empty vector.
    ui::Card card() {
        auto cards = agenda.cards(tr());
        EXPECT_EQ(cards.size(), 1u);
        return cards.empty() ? ui::Card{} : cards.front();
    }

    day_testing::Desk desk;
    std::shared_ptr<day_testing::FakeFeed<EventList>::Script> script;
    // Read through the clock function at each call, so assigning to it moves the agenda's time.
    // The arguments of at are hour, minute, day offset and second: at(0, 0, 1) is midnight
    // tomorrow, and at(9, 5, 0, 1) is one second past 9:05 today.
    std::uint64_t now = at(9);
    // Must stay the last member. Members are built in the order they are declared and destroyed in
    // reverse, so the agenda starts after, and ends before, the desk, script and clock value it
    // uses.
    Agenda agenda;
};

// The id joins title and start, so events with the same title at different times stay distinct.
// Pass an empty calendar to test texts that leave the calendar's name out.
Event event(std::string title, std::uint64_t start, std::uint64_t end,
            std::string calendar = "Work") {
    Event e;
    e.id = title + "@" + std::to_string(start);
    e.title = std::move(title);
    e.calendar = std::move(calendar);
    e.start = start;
    e.end = end;
    return e;
}

// No access news and Granted without a list read the same, "Looking at your day": in both the
// agenda is still waiting for events and must not claim that the day is free. Denied and
// Unavailable share one card, which points to the settings.
TEST(Agenda, SaysWhyItCannotSeeTheCalendar) {
    struct Case {
        std::optional<Access> access;
        const char* value;
        std::optional<std::string> note;
    };
    const Case cases[] = {
        {std::nullopt, "Looking at your day", std::nullopt},
        {Access::NotYet, "Waiting for your answer",
         "The desktop asks if Olive may see your calendar"},
        {Access::Denied, "Cannot see your calendar", "See the agenda settings"},
        {Access::Unavailable, "Cannot see your calendar", "See the agenda settings"},
        {Access::Granted, "Looking at your day", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Bench bench;
        if (c.access)
            bench.news(kit::news::Access{*c.access});
        bench.poll();
        const ui::Card card = bench.card();
        EXPECT_EQ(card.title, "Agenda");
        EXPECT_EQ(card.value, c.value);
        EXPECT_EQ(card.note, c.note);
        EXPECT_FALSE(card.gauge.has_value());
    }
}

// The gauge covers the four hours from now, 14,400 seconds, as fractions from 0 to 1. At 9:00 an
// event from 9:05 to 9:20 spans 300/14,400 to 1,200/14,400. Times outside are clamped: a workshop
// from 8:00 to 17:00 fills 0 to 1. All-day events and tomorrow's give no gauge.
TEST(Agenda, CardTellsWhatComesNext) {
    struct Case {
        const char* name;
        Events events;
        const char* value;
        std::optional<std::string> note;
        bool urgent;
        std::optional<ui::gauge::Range> gauge;
    };
    // Minutes are rounded up, so 300 seconds reads as 5 minutes and 301 as 6, and the card stops
    // being urgent at that same second. An event 3.5 hours off reads "Free until" in place of a
    // countdown. Whole hours drop their minutes ("9 AM"), an event without a title becomes "An
    // event", and a long title is cut with no space left before the ellipsis.
    const Case cases[] = {
        {"in 5 minutes",
         {event("Standup", at(9, 5), at(9, 20))},
         "Standup in 5\u00a0min",
         "9:05\u202fAM, Work",
         true,
         ui::gauge::Range{300.0f / 14'400, 1'200.0f / 14'400}},
        {"in 5 minutes and a second",
         {event("Standup", at(9, 5, 0, 1), at(9, 20))},
         "Standup in 6\u00a0min",
         "9:05\u202fAM, Work",
         false,
         ui::gauge::Range{301.0f / 14'400, 1'200.0f / 14'400}},
        {"starting now",
         {event("Standup", at(9), at(9, 15), "")},
         "Standup starts now",
         "9\u202fAM",
         true,
         ui::gauge::Range{0, 900.0f / 14'400}},
        {"under way",
         {event("Workshop", at(8), at(17))},
         "Workshop, until 5\u202fPM",
         "Work",
         false,
         ui::gauge::Range{0, 1}},
        {"free until",
         {event("Lunch with a very long title indeed", at(12, 30), at(13, 30), "")},
         "Free until 12:30\u202fPM",
         "Lunch with a very long…",  // the space before the cut goes
         false,
         ui::gauge::Range{12'600.0f / 14'400, 1}},
        {"one all-day event",
         {Event{"h", "Holiday", "", at(0), at(0, 0, 1), std::nullopt, true, false}},
         "Nothing else today",
         "All day: Holiday",
         false,
         std::nullopt},
        {"three all-day events",
         {Event{"a", "A", "", at(0), at(0, 0, 1), std::nullopt, true, false},
          Event{"b", "B", "", at(0), at(0, 0, 1), std::nullopt, true, false},
          Event{"c", "", "", at(0), at(0, 0, 1), std::nullopt, true, false}},
         "Nothing else today",
         "All day: A and 2 more",
         false,
         std::nullopt},
        {"tomorrow",
         {event("", at(8, 30, 1), at(9, 0, 1))},
         "Nothing else today",
         "Tomorrow at 8:30\u202fAM: An event",
         false,
         std::nullopt},
        {"nothing", {}, "Nothing else today", "Free tomorrow too", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        bench.granted(c.events);
        bench.poll();
        const ui::Card card = bench.card();
        EXPECT_EQ(card.value, c.value);
        EXPECT_EQ(card.note, c.note);
        EXPECT_EQ(card.urgent, c.urgent);
        EXPECT_EQ(card.urgency, c.urgent ? 2 : 0);
        if (c.gauge) {
            ASSERT_TRUE(card.gauge.has_value());
            const auto& range = std::get<ui::gauge::Range>(*card.gauge);
            // The fractions are floats worked out by division, so they are compared with a small
            // tolerance and not bit for bit.
            EXPECT_FLOAT_EQ(range.from, c.gauge->from);
            EXPECT_FLOAT_EQ(range.to, c.gauge->to);
        } else {
            EXPECT_FALSE(card.gauge.has_value());
        }
    }
}

// The event is four minutes away, where one that was not declined would bring a reading, a glance
// and a reminder. The panel is still offered, but it does not open with a timeline.
TEST(Agenda, DeclinedEventsAppearNowhere) {
    Bench bench;
    Event declined = event("Declined", at(9, 4), at(10));
    declined.declined = true;
    bench.granted({declined});
    bench.poll();
    EXPECT_EQ(bench.card().value, "Nothing else today");
    EXPECT_TRUE(bench.agenda.readings().empty());
    EXPECT_FALSE(bench.agenda.glance(bench.tr()).has_value());
    EXPECT_TRUE(bench.desk.host->gestures.empty());
    const auto panel = bench.agenda.panel(bench.tr());
    ASSERT_TRUE(panel.has_value());
    EXPECT_FALSE(std::holds_alternative<ui::block::Day>(panel->blocks.front()));
}

// Standup is four minutes off, inside the default lead of five, and is told at the first poll. The
// holiday starts two minutes from now and is not told, because it lasts all day. Polls half a
// minute later and after the start add nothing.
TEST(Agenda, RemindsOnceBeforeATimedEvent) {
    Bench bench;
    bench.granted({event("Standup", at(9, 4), at(9, 30)),
                   Event{"h", "Holiday", "", at(9, 2), at(0, 0, 1), std::nullopt, true, false}});
    bench.poll();
    EXPECT_EQ(bench.desk.host->gestures, std::vector<module::Gesture>{module::Gesture::Took});
    bench.now += 30;
    bench.poll();
    bench.now = at(9, 10);
    bench.poll();
    EXPECT_EQ(bench.desk.host->gestures.size(), 1u);

    // Each event is told once, one per poll.
    Bench two;
    // Both events are already inside the lead at the first poll, so the second has to wait for the
    // next one. The third poll shows that neither comes round again.
    two.granted({event("A", at(9, 3), at(10)), event("B", at(9, 4), at(10))});
    two.poll();
    EXPECT_EQ(two.desk.host->gestures.size(), 1u);
    two.now += 1;
    two.poll();
    EXPECT_EQ(two.desk.host->gestures.size(), 2u);
    two.now += 1;
    two.poll();
    EXPECT_EQ(two.desk.host->gestures.size(), 2u);
}

// The event is eight minutes away: a lead of 10 reaches it, a lead of 5 does not, and 0 tells
// nothing.
TEST(Agenda, RemindsOnlyAtFiveOrTenMinutes) {
    for (const auto& [remind, told] : std::vector<std::pair<const char*, bool>>{
             {"0", false}, {"5", false}, {"7", false}, {"10", true}}) {
        SCOPED_TRACE(remind);
        Bench bench(std::string(R"({"agenda": {"on": true, "remind": )") + remind + "}}");
        bench.granted({event("Standup", at(9, 8), at(9, 30))});
        bench.poll();
        EXPECT_EQ(bench.desk.host->gestures.size(), told ? 1u : 0u);
    }
    Bench seven(R"({"agenda": {"on": true, "remind": 7}})");
    EXPECT_EQ(seven.agenda.remind(), 7u);  // kept as written, acting as off
}

TEST(Agenda, ShowsAgainOnlyWhatChanged) {
    Bench bench;
    bench.granted({Event{"h", "Holiday", "", at(0), at(0, 0, 1), std::nullopt, true, false}});
    bench.poll();
    // A reference to the host's own record, so clearing it makes the later checks see new marks
    // only.
    auto& marks = bench.desk.host->marks;
    // Only the cards are counted here, because the first poll may mark other parts as well.
    EXPECT_EQ(std::count(marks.begin(), marks.end(), module::Part::Cards), 1);
    marks.clear();
    bench.poll();  // the same second, no news
    bench.now += 1;
    bench.poll();  // a new second that changes nothing shown
    EXPECT_TRUE(marks.empty());
    // A list that makes a new card and a glance.
    bench.news(kit::news::List<EventList>{{{event("Standup", at(9, 30), at(10))}, {}, {}}});
    bench.poll();
    // Order matters in this comparison: the cards are marked before the glance.
    EXPECT_EQ(marks, (std::vector<module::Part>{module::Part::Cards, module::Part::Glance}));
}

// An array is read by position, so "five" lands on the reminder, which must be a number. The
// reader's own error is quoted inside the sentence the user sees.
TEST(Agenda, TellsItsProblemByAccessAndSettings) {
    Bench bench(R"({"agenda": [true, "five"]})");
    auto& problems = bench.desk.host->problems;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(*problems.back(),
              "The agenda settings could not be read, so the defaults apply (the agenda settings "
              "do not fit: invalid type: string \"five\", expected u32).");
    // One field that does not fit drops the whole section. The true in first place is not kept,
    // and the agenda is off.
    EXPECT_FALSE(bench.agenda.on());  // the defaults

    // The same key twice makes the file unreadable too, so this agenda also starts from the
    // defaults with a problem already told.
    Bench refused(R"({"agenda": {"on": true, "on": true}})");
    ASSERT_FALSE(refused.desk.host->problems.empty());
    refused.input("on", module::Toggle{true});  // on again after the defaults: saved
    refused.news(kit::news::Access{Access::Denied});
    refused.poll();
    EXPECT_EQ(*refused.desk.host->problems.back(), refused.tr().with("agenda.refused"));
    refused.news(kit::news::Access{Access::Unavailable});
    refused.poll();
    EXPECT_EQ(*refused.desk.host->problems.back(), refused.tr().with("agenda.no_app"));
    refused.news(kit::news::Access{Access::Granted});
    refused.poll();
    // An empty problem takes the last one back. It also shows that no settings problem was waiting
    // behind the access problem.
    EXPECT_EQ(refused.desk.host->problems.back(), std::nullopt);
}

// Two problems can hold at once, but the host is told one. While the agenda is on, access comes
// first; once it is off, access no longer matters and the failed save is told again.
TEST(Agenda, TheAccessProblemComesBeforeTheSettingsProblemOnlyWhileOn) {
    Bench bench(std::nullopt);
    // A folder where the settings file should be: every save fails.
    std::filesystem::create_directory(bench.desk.folder.path() / "settings.json");
    // The switch takes effect although its save fails; otherwise the access problem below would
    // not be told.
    bench.input("on", module::Toggle{true});
    const std::string unsaved = *bench.desk.host->problems.back();
    EXPECT_TRUE(unsaved.starts_with("A change could not be saved (")) << unsaved;
    bench.news(kit::news::Access{Access::Denied});
    bench.poll();
    EXPECT_EQ(*bench.desk.host->problems.back(), bench.tr().with("agenda.refused"));
    // A save written behind that then holds leaves the access problem said.
    bench.agenda.saved(std::nullopt, bench.host());
    EXPECT_EQ(*bench.desk.host->problems.back(), bench.tr().with("agenda.refused"));
    // This save fails as well, since the folder still stands where the file should go.
    bench.input("on", module::Toggle{false});
    EXPECT_TRUE(bench.desk.host->problems.back()->starts_with("A change could not be saved ("));
}

// An object is read by name and an array by position. Missing fields take their defaults, off and
// 5, and unknown names are ignored. A third array element, a wrong type or a number outside an
// unsigned 32-bit value refuses the whole section: 4294967296 is one more than the largest that
// fits.
TEST(Agenda, ReadsItsSettingsLeniently) {
    struct Case {
        const char* section;
        bool readable;
        AgendaPrefs prefs;
    };
    const Case cases[] = {
        {R"([true])", true, {true, 5}},
        {R"({"on": true, "colour": "red"})", true, {true, 5}},
        {R"({"remind": 10})", true, {false, 10}},
        {R"([true, 10, 3])", false, {}},
        {R"({"on": "yes"})", false, {}},
        {R"({"remind": -1})", false, {}},
        {R"({"remind": 4294967296})", false, {}},
        {R"(7)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const auto read = AgendaPrefs::deserialize(*json::parse(c.section));
        EXPECT_EQ(read.has_value(), c.readable);
        // Refused rows have no value to compare, so their prefs are only a filler.
        if (read) {
            EXPECT_EQ(*read, c.prefs);
        }
    }
    EXPECT_EQ(AgendaPrefs::deserialize(*json::parse("7")).error(),
              "invalid type: integer `7`, expected struct AgendaPrefs");
}

// Walks one agenda from off to on and back. With no settings file the defaults apply, so it begins
// switched off and shows no card.
TEST(Agenda, SwitchingSavesAndDropsWhatItHeld) {
    Bench bench(std::nullopt);
    EXPECT_TRUE(bench.agenda.cards(bench.tr()).empty());
    bench.poll();
    EXPECT_EQ(bench.script->opened, 0);  // off: no bridge
    bench.input("on", module::Toggle{true});
    // The bridge opens while the input is handled, without waiting for a poll.
    EXPECT_EQ(bench.script->opened, 1);
    // Both fields are written, including the reminder that still has its default.
    EXPECT_EQ(bench.desk.section(), json::Value({{"on", true}, {"remind", 5}}));
    bench.input("on", module::Toggle{true});  // unchanged: nothing
    EXPECT_EQ(bench.script->opened, 1);
    bench.granted({event("Standup", at(9, 4), at(9, 30))});
    bench.poll();
    EXPECT_FALSE(bench.agenda.readings().empty());
    // The value is the position in the list of choices, not minutes: 1 stands for five minutes and
    // 2 for ten. A position past the end, or an input for another item, leaves the setting as it
    // was.
    bench.input("remind", module::Choose{2});
    EXPECT_EQ(bench.agenda.remind(), 10u);
    bench.input("remind", module::Choose{3});  // no such choice
    EXPECT_EQ(bench.agenda.remind(), 10u);
    bench.input("remind", module::Choose{0}, 1);  // not item 0
    EXPECT_EQ(bench.agenda.remind(), 10u);
    // Switching off drops the events at once, with no poll in between, so neither readings nor
    // panel can show an old day. The chosen reminder of 10 is kept and saved for the next time.
    bench.input("on", module::Toggle{false});
    EXPECT_TRUE(bench.agenda.readings().empty());
    EXPECT_FALSE(bench.agenda.panel(bench.tr()).has_value());
    EXPECT_EQ(bench.desk.section(), json::Value({{"on", false}, {"remind", 10}}));
    bench.input("allow_access", module::Press{});  // off: nothing
    EXPECT_EQ(bench.script->opened, 1);
}

// With the agenda on, the press opens a second bridge although one is already open, and does so
// before the next poll. The same press while off does nothing, as the test above shows.
TEST(Agenda, TheAllowButtonOpensAFreshBridge) {
    Bench bench;
    bench.poll();
    EXPECT_EQ(bench.script->opened, 1);
    bench.input("allow_access", module::Press{});
    EXPECT_EQ(bench.script->opened, 2);
}

// The events arrive latest first, so the order of the readings must come from sorting by start. Of
// the eight, the first five are Started, M0, M1, M2 and M3. A meeting that began 30 seconds ago
// still counts.
TEST(Agenda, ReadingsAreTheNextFiveMeetings) {
    Bench bench;
    Events events;
    for (int i = 6; i >= 0; --i)
        events.push_back(event("M" + std::to_string(i), at(10 + i), at(10 + i, 30)));
    events.push_back(event("Started", at(9) - 30, at(10)));
    bench.granted(events);
    bench.poll();
    const auto readings = bench.agenda.readings();
    ASSERT_EQ(readings.size(), 5u);
    const auto& first = std::get<module::watch::reading::Meeting>(readings[0]);
    EXPECT_EQ(first.title, "Started");
    EXPECT_EQ(first.starts_at, at(9) - 30);
    // The id is passed on unchanged, so a watcher can tell one meeting from another.
    EXPECT_EQ(first.id, "Started@" + std::to_string(at(9) - 30));
    EXPECT_EQ(std::get<module::watch::reading::Meeting>(readings[4]).title, "M3");
}

TEST(Agenda, GlanceTellsTheNextEvent) {
    struct Case {
        const char* name;
        Events events;
        std::optional<std::pair<std::string, std::string>> told;  // figure, sentence
        std::uint8_t priority, stage;
    };
    // The creature's own voice words the glances that are said aloud.
    day_testing::Desk desk("agenda");
    // Builds the expected sentence from the same key the agenda uses, so rewording that text does
    // not break the test. The figure inside it is still checked as a literal.
    const auto in = [&](const char* time) {
        return desk.tr->with("agenda.glance_in", {{"title", "Standup"}, {"time", time}});
    };
    // Priority rises as the start comes nearer: 0 for an event under way, 1 at twenty minutes, 2
    // at four minutes and at one. The stage becomes 1 only in the one-minute row. An event under
    // way shows its end time as the figure, not a countdown.
    const Case cases[] = {
        {"in 4 minutes",
         {event("Standup", at(9, 4), at(9, 30))},
         std::pair<std::string, std::string>{"4\u00a0min", in("4\u00a0min")},
         2,
         0},
        {"in a minute",
         {event("Standup", at(9, 1), at(9, 30))},
         std::pair<std::string, std::string>{"1\u00a0min", in("1\u00a0min")},
         2,
         1},
        {"in 20 minutes",
         {event("Standup", at(9, 20), at(9, 30))},
         std::pair<std::string, std::string>{"20\u00a0min", in("20\u00a0min")},
         1,
         0},
        {"under way",
         {event("Workshop", at(8), at(11))},
         std::pair<std::string, std::string>{"11\u202fAM", "Workshop, until 11\u202fAM"},
         0,
         0},
        {"day done", {}, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        bench.granted(c.events);
        bench.poll();
        const auto glance = bench.agenda.glance(bench.tr());
        ASSERT_EQ(glance.has_value(), c.told.has_value());
        // The assertion above has already stopped the test if glance and row disagree, so this
        // skips only the row that expects none.
        if (!glance)
            continue;
        EXPECT_EQ(glance->figure, c.told->first);
        EXPECT_EQ(glance->sentence, c.told->second);
        EXPECT_EQ(glance->key, "agenda");
        EXPECT_EQ(glance->priority, c.priority);
        EXPECT_EQ(glance->stage, c.stage);
        EXPECT_EQ(glance->icon, 2);
        EXPECT_FALSE(glance->fresh);
    }
}

// Times in the day view are minutes since midnight, so 9:00 is 540. The window is at most ten
// hours long, events are clipped to today, and what starts after the window is counted in a hint
// below it instead of being dropped.
TEST(Agenda, DayViewLaysTodaysEventsOnATimeline) {
    Bench bench;
    // Three shapes that need care: one that began yesterday, one too short to draw at its true
    // height, and one that ends tomorrow.
    Event overnight = event("Night shift", at(22, 0, -1), at(9, 30), "");
    Event brief = event("", at(11), at(11, 5));
    brief.colour = platform::calendar::Rgb{200, 40, 40};
    Event late = event("Release", at(13), at(1, 0, 1));
    bench.granted({overnight, brief, late,
                   Event{"h", "Holiday", "", at(0), at(0, 0, 1), std::nullopt, true, false},
                   event("Dentist", at(8, 0, 1), at(8, 30, 1), "")});
    bench.poll();
    const auto panel = bench.agenda.panel(bench.tr());
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->width, 360.0);
    ASSERT_EQ(panel->blocks.size(), 5u);
    const auto& day = std::get<ui::block::Day>(panel->blocks[0]).day;
    EXPECT_EQ(day.title, "Today");
    EXPECT_EQ(day.caption, "Wednesday 13");
    EXPECT_EQ(day.now, 540u);
    EXPECT_EQ(day.from, 0u);  // the night shift began before midnight
    EXPECT_EQ(day.to, 600u);  // ten hours at most
    // Ten hours need eleven lines, since both the first and the last hour are drawn.
    EXPECT_EQ(day.lines.size(), 11u);
    EXPECT_EQ(day.lines.front(), "12\u202fAM");
    EXPECT_EQ(day.lines.back(), "10\u202fAM");
    ASSERT_EQ(day.events.size(), 1u);  // the others start after the window
    // The block is clipped to start at 0 and ends at 570, which is 9:30, while its spoken text
    // keeps the real start of 10 PM.
    EXPECT_EQ(day.events[0], (ui::DayEvent{"Night shift", "Night shift, 10\u202fPM to 9:30\u202fAM",
                                           std::nullopt, std::nullopt, 0, 570}));
    // ... and are still told, under it.
    EXPECT_EQ(std::get<ui::block::Hint>(panel->blocks[1]).text, "+2 later");
    EXPECT_EQ(std::get<ui::block::Text>(panel->blocks[2]).text, "All day: Holiday");
    EXPECT_EQ(std::get<ui::block::Heading>(panel->blocks[3]).text, "Tomorrow");
    EXPECT_EQ(std::get<ui::block::Text>(panel->blocks[4]).text, "8\u202fAM · Dentist");

    // Later in the day the short event and the late one fit.
    bench.now = at(10, 30);
    // The night shift ended at 9:30, so it no longer holds the window's start at midnight, and the
    // 11:00 and 13:00 events come into view.
    bench.poll();
    const auto later = bench.agenda.panel(bench.tr());
    const auto& afternoon = std::get<ui::block::Day>(later->blocks[0]).day;
    ASSERT_EQ(afternoon.events.size(), 2u);
    EXPECT_FALSE(std::holds_alternative<ui::block::Hint>(later->blocks[1])) << "none left out";
    // The five-minute event is drawn fifteen minutes tall, 660 to 675, so that it can be seen,
    // while its text still says 11:05.
    EXPECT_EQ(afternoon.events[0],
              (ui::DayEvent{"An event", "An event, 11\u202fAM to 11:05\u202fAM, Work", "Work",
                            platform::calendar::Rgb{200, 40, 40}, 660, 675}));
    EXPECT_EQ(afternoon.events[1].start, 780u);
    // The release runs until 1 AM tomorrow and is cut at midnight, 24 times 60.
    EXPECT_EQ(afternoon.events[1].end, 1440u);
}

// Today has seven events. The first four in order are Going, Today 0, Today 1 and Today 2; the
// card already tells Today 0, which leaves three rows. The other three are told as "3 more in your
// calendar".
TEST(Agenda, LargeCardListsTodayAndTomorrow) {
    Bench bench;
    Events events;
    for (int i = 0; i < 6; ++i)
        events.push_back(event("Today " + std::to_string(i), at(10 + i), at(10 + i, 30)));
    events.push_back(event("Going", at(8), at(12), ""));
    events.push_back(event("Tomorrow", at(9, 0, 1), at(10, 0, 1)));
    bench.granted(events);
    bench.poll();
    const auto blocks = bench.agenda.card_more({"agenda", 0}, bench.tr());
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(std::get<ui::block::Heading>(blocks[0]).text, "Today");
    // Four rows of today, less the one the card's value already tells.
    const auto& today = std::get<ui::block::Rows>(blocks[1]).rows;
    // Going is already under way, yet the card tells the event that starts in an hour. The rows
    // below leave out this event, so the two must agree on which one it is.
    EXPECT_EQ(bench.card().value, "Today 0 in 60\u00a0min");
    ASSERT_EQ(today.size(), 3u);
    EXPECT_EQ(today[0], (ui::Row{"Going", {}, "Until 12\u202fPM", {"event", 0}}));
    // The item number is the event's place in the whole sorted list, not its row. Today 0 has
    // number 1 and is not shown, so this second row carries 2. Numbering by row would make a press
    // act on the wrong event.
    EXPECT_EQ(today[1], (ui::Row{"Today 1", {}, "11\u202fAM, Work", {"event", 2}}));
    EXPECT_EQ(std::get<ui::block::Hint>(blocks[2]).text, "3 more in your calendar");
    EXPECT_EQ(std::get<ui::block::Heading>(blocks[3]).text, "Tomorrow");
    const auto& tomorrow = std::get<ui::block::Rows>(blocks[4]).rows;
    ASSERT_EQ(tomorrow.size(), 1u);
    EXPECT_EQ(tomorrow[0].key, (module::ControlKey{"event", 7}));  // after all seven of today
}

// A read with no room for every event: what it left out is told where the
// day or tomorrow would otherwise look free.
TEST(Agenda, SaysWhatTheReadHadNoRoomFor) {
    // The second part of the list holds the start times of events that were left out. The starts
    // are enough to say whether each belongs to today or tomorrow.
    Bench bench;
    bench.now = at(20);
    // Tonight is over; tomorrow's three were left out.
    bench.granted(EventList{
        {event("Dinner", at(18), at(19))}, {at(9, 0, 1), at(10, 0, 1), at(11, 0, 1)}, {}});
    bench.poll();
    EXPECT_EQ(bench.card().value, "Nothing else today");
    // All three starts fall tomorrow, so the note counts them where it would otherwise say that
    // tomorrow is free.
    EXPECT_EQ(bench.card().note, "3 events tomorrow");
    auto panel = bench.agenda.panel(bench.tr());
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->blocks.back(), ui::Block{ui::block::Hint{"3 more in your calendar"}});
    auto more = bench.agenda.card_more({"agenda", 0}, bench.tr());
    EXPECT_EQ(more.back(), ui::Block{ui::block::Hint{"3 more in your calendar"}});

    // Tonight crowded: the timeline shows what was kept, and says the rest;
    // tomorrow's one kept event and the two left out are told together.
    bench.granted(
        EventList{{event("Gig", at(21), at(22)), event("Early", at(7, 0, 1), at(8, 0, 1))},
                  {at(22), at(23), at(9, 0, 1), at(10, 0, 1)},
                  {}});
    // A new list replaces the old one, left-out starts included. Of the four starts now, 22:00 and
    // 23:00 belong to tonight and two to tomorrow, so each hint says 2 and none of the earlier
    // three is still counted.
    bench.poll();
    panel = bench.agenda.panel(bench.tr());
    ASSERT_TRUE(panel.has_value());
    ASSERT_TRUE(std::holds_alternative<ui::block::Day>(panel->blocks[0]));
    EXPECT_EQ(panel->blocks[1], ui::Block{ui::block::Hint{"2 more in your calendar"}});
    EXPECT_EQ(panel->blocks.back(), ui::Block{ui::block::Hint{"2 more in your calendar"}});
    // The kept event is named first, and the hint about the rest of tomorrow follows it as the
    // last block.
    EXPECT_EQ(std::get<ui::block::Text>(panel->blocks[panel->blocks.size() - 2]).text,
              "7\u202fAM · Early");
}

// The first unread calendar is named and the others are counted, so three give one name "and 2
// more". French needs separate sentences for one and for several, because the verb changes with
// the number.
TEST(Agenda, NamesTheCalendarsThatDidNotAnswer) {
    struct Case {
        i18n::Lang lang;
        std::vector<std::string> unread;
        const char* said;
    };
    const Case cases[] = {
        {i18n::Lang::En, {"Room 4"}, "“Room 4” could not be read"},
        {i18n::Lang::En, {"Room 4", "Team"}, "“Room 4” and 1 more could not be read"},
        {i18n::Lang::En, {"Room 4", "Team", "Home"}, "“Room 4” and 2 more could not be read"},
        {i18n::Lang::Fr, {"Salle 4"}, "Le calendrier «\u00a0Salle 4\u00a0» n’a pas pu être lu"},
        {i18n::Lang::Fr,
         {"Salle 4", "Équipe"},
         "Le calendrier «\u00a0Salle 4\u00a0» et 1\u00a0autre n’ont pas pu être lus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        Bench bench(R"({"agenda": {"on": true}})", c.lang);
        // Free until two: the card's claim rests on every calendar.
        bench.granted(EventList{{event("Review", at(14), at(15))}, {}, c.unread});
        bench.poll();
        // The warning takes the note's place, where the event's own details would stand: an unread
        // calendar could hold something before 14:00.
        EXPECT_EQ(bench.card().note, c.said);
        const auto panel = bench.agenda.panel(bench.tr());
        ASSERT_TRUE(panel && !panel->blocks.empty());
        // The panel and the large card both put the warning ahead of the events, so it is read
        // before a list that may be incomplete.
        EXPECT_EQ(panel->blocks.front(), ui::Block{ui::block::Hint{c.said}});
        const auto more = bench.agenda.card_more({"agenda", 0}, bench.tr());
        ASSERT_FALSE(more.empty());
        EXPECT_EQ(more.front(), ui::Block{ui::block::Hint{c.said}});
    }
    // An event about to start keeps its time on the card.
    Bench soon;
    soon.granted(EventList{{event("Standup", at(9, 10), at(9, 30))}, {}, {"Room 4"}});
    soon.poll();
    EXPECT_EQ(soon.card().value, "Standup in 10\u00a0min");
    EXPECT_EQ(soon.card().note, "9:10\u202fAM, Work");
}

TEST(Agenda, SettingsShowTheSwitchThePermissionAndTheReminder) {
    Bench bench;
    bench.news(kit::news::Access{Access::Unavailable});
    // The access news has to be taken by a poll before the settings are built, or they would still
    // show the state before it.
    bench.poll();
    const auto sections = bench.agenda.settings(bench.tr());
    ASSERT_EQ(sections.size(), 2u);
    const auto& own = sections[0];
    EXPECT_EQ(own.title, "Agenda");
    EXPECT_EQ(own.note->text, "Your calendar");
    EXPECT_EQ(own.note->status, ui::Status::Waiting);
    EXPECT_EQ(own.anchor, (module::ControlKey{"on", 0}));
    ASSERT_EQ(own.controls.size(), 4u);
    EXPECT_TRUE(std::get<ui::control::Toggle>(own.controls[0]).on);
    // The button comes second, right after the switch. Another test below reads it by this
    // position, so moving it means changing both.
    EXPECT_EQ(std::get<ui::control::Button>(own.controls[1]).key,
              (module::ControlKey{"open_privacy", 0}));
    const auto& remind = std::get<ui::control::Pick>(own.controls[2]);
    // Position 1 is the default of five minutes.
    EXPECT_EQ(remind.chosen, 1u);
    EXPECT_EQ(remind.options.size(), 3u);
    EXPECT_EQ(own.controls[3], ui::Control::card_link(bench.tr()));
    EXPECT_EQ(sections[1].page, ui::Page::Permissions);

    Bench off(std::nullopt);
    const auto quiet = off.agenda.settings(off.tr());
    EXPECT_EQ(quiet[0].note->status, ui::Status::Off);
    // Switched off, the section shows two controls instead of four, and its status is Off whatever
    // the access.
    EXPECT_EQ(quiet[0].controls.size(), 2u);
}

// PATH set to a folder of its own for one test, with or without a stand-in
// for the desktop's settings app.
class OnlyPath {
  public:
    // PATH belongs to the whole process, so it is changed only while this object lives. Keep its
    // scope down to the one input that needs it.
    explicit OnlyPath(bool settings_app) {
        // The text is copied, because the pointer from getenv may not survive the setenv below.
        if (const char* path = std::getenv("PATH"))
            old_ = path;
        if (settings_app) {
            const auto app = folder_.path() / "gnome-control-center";
            // The stream is a temporary, so the file is written and closed when this statement
            // ends, before its permissions are set or anything runs it.
            std::ofstream(app) << "#!/bin/sh\nexit 0\n";
            // A new file is not executable by default, and a search of PATH would then pass it
            // over.
            std::filesystem::permissions(app, std::filesystem::perms::owner_all);
        }
        ::setenv("PATH", folder_.path().c_str(), 1);
    }
    // Runs before folder_ is destroyed, so PATH does not point at the folder by then. A PATH that
    // was not set is removed again, since an empty one is not the same as none.
    ~OnlyPath() {
        if (old_)
            ::setenv("PATH", old_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    // A copy would put PATH back a second time, perhaps while the first object still needs its
    // own.
    OnlyPath(const OnlyPath&) = delete;
    OnlyPath& operator=(const OnlyPath&) = delete;

  private:
    test_support::TempFolder folder_;
    // Empty when PATH was not set at all.
    std::optional<std::string> old_;
};

TEST(Agenda, OpenTheSettingsThatOpensNothingSaysSoAtItsButtonUntilOneOpens) {
    Bench bench;
    bench.news(kit::news::Access{Access::Unavailable});
    bench.poll();
    // Builds the settings anew at each call, so it reads the text as it stands after the latest
    // input.
    const auto about = [&] {
        return std::get<ui::control::Button>(bench.agenda.settings(bench.tr())[0].controls[1])
            .about;
    };
    EXPECT_EQ(about(), bench.tr().with("core.access.about.unavailable"));
    {
        const OnlyPath none(false);
        // The press must happen inside this block: PATH leads to an empty folder here and is put
        // back at the closing brace. With no settings app to find, the button's text changes to
        // say that nothing opened.
        bench.input("open_privacy", module::Press{});
    }
    EXPECT_EQ(about(), bench.tr().with("core.access.unopened"));
    {
        const OnlyPath some(true);
        bench.input("open_privacy", module::Press{});
    }
    EXPECT_EQ(about(), bench.tr().with("core.access.about.unavailable"));
}

// The card's name is also the key under which the large card is asked for, so the two have to stay
// the same.
TEST(Agenda, OffersOneCardOfTwoColumns) {
    Bench bench;
    const auto offered = bench.agenda.catalogue(bench.tr());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].card, "agenda");
    EXPECT_EQ(offered[0].size, (module::pocket::Size{2, 1}));
}

}  // namespace
}  // namespace quenlo::modules::agenda
