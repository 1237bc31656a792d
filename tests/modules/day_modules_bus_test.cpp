// The agenda and the reminders with their real bridges over a real
// Evolution Data Server (private bus, temporary home): what a calendar app
// writes shows on their cards, changes follow, and a reminder ticked on the
// card is completed in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "base/i18n/core.hpp"
#include "modules/agenda/agenda.hpp"
#include "modules/agenda/strings.hpp"
#include "modules/reminders/reminders.hpp"
#include "modules/reminders/strings.hpp"
#include "modules/sensing/key.hpp"
#include "test_support/eds_session.hpp"
#include "test_support/eds_writer.hpp"
#include "test_support/recording_host.hpp"
#include "test_support/silent_server.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules {
namespace {

using namespace std::chrono_literals;

// Today's local time (in the session's zone).
std::uint64_t today_at(int hour, int minute = 0) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<std::uint64_t>(std::mktime(&local));
}

struct Desk {
    explicit Desk(std::string_view id)
        : prefs(prefs::Prefs::open(folder.path())),
          tr(i18n::Lang::En,
             {i18n::core::STRINGS, agenda::strings::STRINGS, reminders::strings::STRINGS}),
          host(prefs, tr, id) {
        const auto on = prefs.write(std::string(id), json::Value{{"on", true}});
        if (!on)
            throw std::runtime_error(on.error().display());
    }
    test_support::TempFolder folder;
    prefs::Prefs prefs;
    i18n::Tr tr;
    test_support::RecordingHost host;
};

// Polls until `done` holds (the bridge reads on its own thread), at most 20 s.
template <class M, class F>
bool poll_until(M& module, module::Host& host, F done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        module.poll(host, module::Instant{});
        if (done())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

std::string vevent(const std::string& uid, const std::string& title, std::uint64_t start,
                   std::uint64_t end) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + title +
           "\r\nDTSTART:" + test_support::utc_stamp(static_cast<std::int64_t>(start)) +
           "\r\nDTEND:" + test_support::utc_stamp(static_cast<std::int64_t>(end)) +
           "\r\nEND:VEVENT\r\n";
}

std::string vtodo(const std::string& uid, const std::string& title, std::uint64_t due) {
    return "BEGIN:VTODO\r\nUID:" + uid + "\r\nSUMMARY:" + title +
           "\r\nDUE:" + test_support::utc_stamp(static_cast<std::int64_t>(due)) +
           "\r\nEND:VTODO\r\n";
}

// Whether a panel shows a body text.
bool shows_text(const std::optional<module::ui::Panel>& panel, const std::string& text) {
    return panel && std::any_of(panel->blocks.begin(), panel->blocks.end(), [&](const auto& block) {
               const auto* shown = std::get_if<module::ui::block::Text>(&block);
               return shown && shown->text == text;
           });
}

// The agenda over the session's store, its clock pinned at 9 AM.
struct AgendaAtNine {
    AgendaAtNine() { agenda.start(desk.host); }
    std::string value() { return agenda.cards(desk.tr).at(0).value; }
    // Polls until the card's value is `wanted`.
    bool shows(const std::string& wanted) {
        return poll_until(agenda, desk.host, [&] { return value() == wanted; });
    }

    Desk desk{"agenda"};
    std::uint64_t pinned = today_at(9);
    // The reads keep what is still to come by the same clock.
    agenda::Agenda agenda{[this] { return agenda::open_calendar_on([this] { return pinned; }); },
                          [this] { return pinned; }};
};

TEST(DayModulesBus, TodaysEventsShowInTheAgendaCardAndFollowChanges) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    writer.add(writer.calendar(), vevent("standup", "Standup", today_at(9, 30), today_at(9, 45)));
    writer.add(writer.calendar(), vevent("review", "Review", today_at(14), today_at(15)));
    // A run every morning since three days ago, and a holiday today.
    const std::uint64_t day = 86'400;
    std::string run = vevent("run", "Run", today_at(7, 30) - 3 * day, today_at(8) - 3 * day);
    run.insert(run.find("END:VEVENT"), "RRULE:FREQ=DAILY\r\n");
    writer.add(writer.calendar(), run);
    writer.add(writer.calendar(),
               "BEGIN:VEVENT\r\nUID:holiday\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:" +
                   test_support::local_date(static_cast<std::int64_t>(today_at(12))) +
                   "\r\nDTEND;VALUE=DATE:" +
                   test_support::local_date(static_cast<std::int64_t>(today_at(12) + day)) +
                   "\r\nEND:VEVENT\r\n");

    AgendaAtNine at_nine;
    auto& desk = at_nine.desk;
    auto& agenda = at_nine.agenda;
    const auto value = [&] { return at_nine.value(); };
    ASSERT_TRUE(at_nine.shows("Standup in 30\u00a0min")) << value();
    EXPECT_EQ(agenda.cards(desk.tr).at(0).note, "9:30\u202fAM, Personal");
    // Standup, review and tomorrow's run; this morning's run is over.
    EXPECT_EQ(agenda.readings().size(), 3u);
    const auto panel = agenda.panel(desk.tr);
    ASSERT_TRUE(panel.has_value());
    const auto has_text = [&](const std::string& text) {
        return std::any_of(panel->blocks.begin(), panel->blocks.end(), [&](const auto& block) {
            const auto* shown = std::get_if<module::ui::block::Text>(&block);
            return shown && shown->text == text;
        });
    };
    EXPECT_TRUE(has_text("All day: Holiday"));
    EXPECT_TRUE(has_text("7:30\u202fAM · Run"));  // tomorrow's occurrence

    // Another app moves the day on: the store's notice brings a new list.
    writer.remove(writer.calendar(), "standup");
    EXPECT_TRUE(poll_until(agenda, desk.host, [&] { return value() == "Free until 2\u202fPM"; }))
        << value();
    writer.add(writer.calendar(), vevent("coffee", "Coffee", today_at(9, 10), today_at(9, 20)));
    EXPECT_TRUE(poll_until(agenda, desk.host, [&] { return value() == "Coffee in 10\u00a0min"; }))
        << value();
    agenda.quit(desk.host);
}

TEST(DayModulesBus, ACrowdedCalendarKeepsTheEventsThatComeFirstInTime) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    // The built-in calendar, read first, is crowded tomorrow evening; a
    // team calendar beside it holds this morning's stand-up and tomorrow's
    // first meeting.
    const std::uint64_t day = 86'400;
    for (int i = 0; i < 201; ++i) {
        writer.add(writer.calendar(), vevent("evening-" + std::to_string(i), "Evening",
                                             today_at(19) + day, today_at(20) + day));
    }
    ECalClient* team = writer.add_calendar("team-calendar", "Team");
    writer.add(team, vevent("standup", "Standup", today_at(9, 30), today_at(9, 45)));
    writer.add(team, vevent("planning", "Planning", today_at(9) + day, today_at(10) + day));

    AgendaAtNine at_nine;
    auto& desk = at_nine.desk;
    auto& agenda = at_nine.agenda;
    const auto value = [&] { return at_nine.value(); };
    ASSERT_TRUE(at_nine.shows("Standup in 30\u00a0min")) << value();
    EXPECT_TRUE(shows_text(agenda.panel(desk.tr),
                           "9\u202fAM · Planning\n7\u202fPM · Evening\n7\u202fPM · Evening"));
    agenda.quit(desk.host);
}

// A subscribed calendar whose server takes the connection and never
// answers: the day is read without it and says which calendar it lacks, and
// a change to another calendar shows at once.
TEST(DayModulesBus, OneCalendarThatHangsDoesNotStallTheDay) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    test_support::SilentServer silent;
    writer.add_web_calendar("room-calendar", "Room 4", silent.address("/room4.ics"));
    writer.add(writer.calendar(), vevent("standup", "Standup", today_at(9, 30), today_at(9, 45)));

    AgendaAtNine at_nine;
    auto& desk = at_nine.desk;
    auto& agenda = at_nine.agenda;
    const auto value = [&] { return at_nine.value(); };
    ASSERT_TRUE(at_nine.shows("Standup in 30\u00a0min")) << value();
    const auto panel = agenda.panel(desk.tr);
    ASSERT_TRUE(panel && !panel->blocks.empty());
    EXPECT_EQ(panel->blocks.front(),
              module::ui::Block{module::ui::block::Hint{"“Room 4” could not be read"}});

    writer.add(writer.calendar(), vevent("coffee", "Coffee", today_at(9, 10), today_at(9, 20)));
    EXPECT_TRUE(at_nine.shows("Coffee in 10\u00a0min")) << value();
    agenda.quit(desk.host);
}

// The reminders module over the session's store, its clock pinned at 9 AM.
struct ListsAtNine {
    ListsAtNine() { module.start(desk.host); }
    module::ui::Card card() { return module.cards(desk.tr).at(0); }
    // Polls until the card's value is `value`.
    bool shows(const std::string& value) {
        return poll_until(module, desk.host, [&] { return card().value == value; });
    }

    Desk desk{"reminders"};
    std::uint64_t pinned = today_at(9);
    reminders::Reminders module{reminders::open_lists, [this] { return pinned; }};
};

TEST(DayModulesBus, ARemindersTickOnTheCardCompletesItInTheStore) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    writer.add(writer.tasks(),
               "BEGIN:VTODO\r\nUID:bins\r\nSUMMARY:Bins out\r\nDUE:" +
                   test_support::utc_stamp(static_cast<std::int64_t>(today_at(10))) +
                   "\r\nEND:VTODO\r\n");
    writer.add(writer.tasks(), "BEGIN:VTODO\r\nUID:someday\r\nSUMMARY:Someday\r\nEND:VTODO\r\n");

    ListsAtNine lists;
    auto& desk = lists.desk;
    auto& module = lists.module;
    const auto card = [&] { return lists.card(); };
    ASSERT_TRUE(lists.shows("Bins out, due 10\u202fAM")) << card().value;
    EXPECT_EQ(card().note, "1 for later");
    const module::ControlKey done = card().actions.at(0).key;
    EXPECT_EQ(done, (module::ControlKey{"done", sensing::item_of("system-task-list/bins")}));

    module.input(module::Input{done, module::Press{}}, desk.host);
    EXPECT_EQ(card().value, "Nothing due today");  // at once, before the store answers
    ASSERT_TRUE(poll_until(module, desk.host, [&] { return !desk.host.gestures.empty(); }));
    EXPECT_EQ(desk.host.gestures, std::vector<module::Gesture>{module::Gesture::Finished});
    EXPECT_EQ(writer.status_of("bins"), "COMPLETED");
    EXPECT_EQ(card().value, "Nothing due today");
    module.quit(desk.host);
}

TEST(DayModulesBus, ACalendarServiceThatLeavesIsNeverAFreeDayAndItsReturnIsReadAtOnce) {
    test_support::EdsSession session;
    {
        test_support::EdsWriter writer;
        writer.add(writer.calendar(),
                   vevent("budget", "Budget sync", today_at(8, 30), today_at(10)));
        writer.add(writer.tasks(), vtodo("rent", "Pay rent", today_at(8)));
    }
    Desk desk("agenda");
    Desk lists("reminders");
    const std::uint64_t pinned = today_at(9);
    agenda::Agenda agenda(agenda::open_calendar, [&] { return pinned; });
    reminders::Reminders module(reminders::open_lists, [&] { return pinned; });
    agenda.start(desk.host);
    module.start(lists.host);
    const auto value = [&] { return agenda.cards(desk.tr).at(0).value; };
    const auto due = [&] { return module.cards(lists.tr).at(0).value; };
    const auto both = [&] {
        module.poll(lists.host, module::Instant{});
        return value() == "Budget sync, until 10\u202fAM" && due() == "Pay rent, was due 8\u202fAM";
    };
    ASSERT_TRUE(poll_until(agenda, desk.host, both)) << value() << " / " << due();

    // The factory goes first (the registry still answers), then the registry.
    const auto unseen = [&] {
        module.poll(lists.host, module::Instant{});
        return value() == "Cannot see your calendar" && due() == "Cannot see your reminders";
    };
    session.end_factory();
    EXPECT_TRUE(poll_until(agenda, desk.host, unseen)) << value() << " / " << due();
    EXPECT_TRUE(shows_text(agenda.panel(desk.tr), desk.tr.with("agenda.no_app")));
    EXPECT_TRUE(shows_text(module.panel(lists.tr), lists.tr.with("reminders.no_app")));
    session.end_registry();
    EXPECT_TRUE(poll_until(agenda, desk.host, unseen)) << value() << " / " << due();

    // Back: read when its names return, long before the next period.
    session.start_registry();
    session.start_factory();
    EXPECT_TRUE(poll_until(agenda, desk.host, both)) << value() << " / " << due();
    agenda.quit(desk.host);
    module.quit(lists.host);
}

TEST(DayModulesBus, ATickTheCalendarNeverTookComesBackStillOpenAndSaysSo) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    writer.add(writer.tasks(), vtodo("bins", "Bins out", today_at(10)));
    ListsAtNine lists;
    auto& desk = lists.desk;
    auto& module = lists.module;
    const auto card = [&] { return lists.card(); };
    ASSERT_TRUE(lists.shows("Bins out, due 10\u202fAM")) << card().value;

    // The service hangs with the tick under way, then dies.
    session.hang_factory();
    module.input(module::Input{card().actions.at(0).key, module::Press{}}, desk.host);
    EXPECT_EQ(card().value, "Nothing due today");
    session.end_factory();
    const std::string not_done =
        "That reminder could not be marked done (the calendar service does not answer).";
    ASSERT_TRUE(lists.shows("Cannot see your reminders")) << card().value;

    // Back: the reminder is still open, and the card says so where it shows it.
    session.start_factory();
    EXPECT_TRUE(lists.shows("Bins out, due 10\u202fAM")) << card().value;
    EXPECT_EQ(card().note, "Not marked done");
    ASSERT_FALSE(desk.host.problems.empty());
    EXPECT_EQ(desk.host.problems.back(), not_done);
    const auto panel = module.panel(desk.tr);
    ASSERT_TRUE(panel && !panel->blocks.empty());
    const auto* said = std::get_if<module::ui::block::Text>(&panel->blocks.front());
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text, not_done);
    EXPECT_TRUE(desk.host.gestures.empty());
    EXPECT_NE(test_support::EdsWriter().status_of("bins"), "COMPLETED");
    module.quit(desk.host);
}

// The program ends while the calendar service hangs over a tick: at the
// next start the tick is written once the service answers, and the
// reminder never shows meanwhile.
TEST(DayModulesBus, ATickTheServiceNeverAnsweredIsWrittenAtTheNextStart) {
    test_support::EdsSession session;
    {
        test_support::EdsWriter writer;
        writer.add(writer.tasks(), vtodo("bins", "Bins out", today_at(10)));
        writer.add(writer.tasks(), vtodo("call", "Call mum", today_at(11)));
    }
    ListsAtNine lists;
    ASSERT_TRUE(lists.shows("Bins out, due 10\u202fAM")) << lists.card().value;
    session.hang_factory();
    lists.module.input(module::Input{lists.card().actions.at(0).key, module::Press{}},
                       lists.desk.host);
    lists.module.quit(lists.desk.host);
    const json::Value kept = lists.desk.prefs.map().value("reminders", json::Value());
    ASSERT_TRUE(kept.contains("ticking")) << kept.dump();
    EXPECT_EQ(kept["ticking"].at(0).value("id", ""), "system-task-list/bins");

    // The service is restarted; the program starts again over the same settings.
    session.end_factory();
    session.start_factory();
    const std::uint64_t pinned = today_at(9);
    reminders::Reminders next(reminders::open_lists, [&] { return pinned; });
    next.start(lists.desk.host);
    const auto card = [&] { return next.cards(lists.desk.tr).at(0).value; };
    bool bins_shown = false;
    const bool done = poll_until(next, lists.desk.host, [&] {
        bins_shown = bins_shown || card().starts_with("Bins out");
        const json::Value now = lists.desk.prefs.map().value("reminders", json::Value());
        return card() == "Call mum, due 11\u202fAM" && !now.contains("ticking");
    });
    EXPECT_TRUE(done) << card();
    EXPECT_FALSE(bins_shown);
    EXPECT_EQ(test_support::EdsWriter().status_of("bins"), "COMPLETED");
    EXPECT_TRUE(lists.desk.host.gestures.empty());
    next.quit(lists.desk.host);
}

TEST(DayModulesBus, WithoutACalendarServiceTheCardsSaySo) {
    test_support::EdsSession session("Asia/Kolkata", false);
    Desk desk("agenda");
    agenda::Agenda agenda(agenda::open_calendar, daytime::now_secs);
    agenda.start(desk.host);
    ASSERT_TRUE(poll_until(agenda, desk.host, [&] {
        return agenda.cards(desk.tr).at(0).value == "Cannot see your calendar";
    }));
    ASSERT_FALSE(desk.host.problems.empty());
    EXPECT_EQ(desk.host.problems.back(), desk.tr.with("agenda.no_app"));
}

}  // namespace
}  // namespace quenlo::modules
