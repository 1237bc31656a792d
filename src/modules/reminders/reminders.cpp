/*
 * Runs the reminders module between the calendar bridge, the host and the saved settings. Each
 * poll applies the bridge's news, gives at most one nudge, and refreshes what is shown when there
 * was news or the second has changed. A tick takes its reminder out of the list at once and keeps
 * it in marked_ until the store answers; a refusal puts it back. Ticks that have no answering
 * store yet wait in held_, and both groups go into the saved record.
 */
#include "modules/reminders/reminders.hpp"

#include <algorithm>
#include <utility>

#include "base/log.hpp"
#include "base/safe_boot.hpp"
#include "module/icon.hpp"
#include "modules/reminders/prefs.hpp"
#include "modules/reminders/read.hpp"
#include "modules/reminders/strings.hpp"
#include "modules/sensing/key.hpp"
#include "platform/calendar/eds.hpp"

namespace quenlo::modules::reminders {

namespace kit = agenda::kit;
namespace ui = module::ui;

std::unique_ptr<Feed> open_lists() {
    // Callers have to cope with no bridge: tick and send_held check the feed before they use it.
    if (safe_boot::enabled())
        return nullptr;
    return kit::Kit<List>::open(kit::Plan<List>{
        .name = "reminders",
        .entity = kit::Entity::Tasks,
        .period = kit::period,
        .read = &read::reminders,
        .act = &read::complete,
        .store =
            [](kit::Entity entity, std::function<void()> changed) {
                return platform::calendar::open_eds(entity, std::move(changed));
            },
        .may_read = kit::has_usage(kit::Entity::Tasks),
    });
}

Reminders::Reminders(Opener opener, UnixClock clock, SteadyClock steady)
    : clock_(std::move(clock)), steady_(std::move(steady)) {
    upkeep_.opener = std::move(opener);
}

i18n::Strings Reminders::strings() const {
    return strings::STRINGS;
}

std::string Reminders::name(const i18n::Tr& tr) const {
    return tr.with("reminders.title");
}

void Reminders::start(module::Host& host) {
    auto [prefs, why] = host.prefs().read<RemindersPrefs>();
    upkeep_.on = prefs.on;
    nudge_ = prefs.nudge;
    // With the setting off the saved ticks are not taken over, so the next write of the record
    // leaves them out. With it on they wait until take hears that access is granted.
    if (upkeep_.on)
        held_ = std::move(prefs.ticking);
    if (why) {
        problem_ = host.tr().with("reminders.unreadable", {{"why", *why}});
        tell_problem(host);
    }
    upkeep_.cards = cards(host.tr());
    upkeep_.panel = panel(host.tr());
}

void Reminders::poll(module::Host& host, module::Instant) {
    const std::uint64_t now = clock_();
    if (!upkeep_.on)
        return;
    auto news = upkeep_.drain();
    for (auto& item : news)
        take(std::move(item), now, host);
    // Without news the work is done once per second, however often the host polls.
    if (news.empty() && now == upkeep_.second)
        return;
    upkeep_.second = now;
    if (upkeep_.list) {
        // Every armed reminder whose hour has come: one nudge however many came.
        bool came = false;
        for (const Reminder& reminder : *upkeep_.list) {
            // The erase comes last, so an id is used up only once its hour has come. A reminder
            // due at 1000 and seen at 990 is armed, nudges at 1000 and finds nothing to erase at
            // 1001.
            if (reminder.due && reminder.due->has_hour && reminder.due->at <= now &&
                armed_.erase(reminder.id) > 0) {
                came = true;
            }
        }
        if (came && nudge_)
            host.gesture(module::Gesture::Drained);
    }
    refresh(host);
}

void Reminders::take(kit::News<List> news, std::uint64_t now, module::Host& host) {
    if (const auto* told = std::get_if<kit::news::Access>(&news)) {
        if (upkeep_.take_access(told->code)) {
            tell_problem(host);
            host.changed(module::Part::Settings);
        }
        // A second grant would find held_ empty and send nothing twice.
        if (told->code == access::Access::Granted)
            send_held();
    } else if (auto* fresh = std::get_if<kit::news::List<List>>(&news)) {
        List list = std::move(fresh->list);
        // A ticked reminder stays away until the store has answered.
        std::erase_if(list, [&](const Reminder& reminder) { return is_ticked(reminder.id); });
        // This follows the filter above, so a ticked reminder is disarmed along with one that left
        // the store. One still listed stays armed even if its hour came in this very second, and
        // poll then nudges for it.
        std::erase_if(armed_, [&](const std::string& id) {
            return std::none_of(list.begin(), list.end(),
                                [&](const Reminder& reminder) { return reminder.id == id; });
        });
        for (const Reminder& reminder : list) {
            // Strictly later than now, the counterpart of the test in poll: a reminder first seen
            // at or after its hour is never armed and gives no nudge.
            if (reminder.due && reminder.due->has_hour && reminder.due->at > now)
                armed_.insert(reminder.id);
        }
        upkeep_.list = std::move(list);
    } else if (const auto* acted = std::get_if<kit::news::Acted>(&news)) {
        take_answer(*acted, host);
    }
}

void Reminders::take_answer(const kit::news::Acted& acted, module::Host& host) {
    std::optional<Ticked> answered;
    // Answers are paired with ticks by order alone: after ticks A and B, the first answer is taken
    // as A's. marked_ therefore has to keep the order of the act calls.
    if (!marked_.empty()) {
        answered = std::move(marked_.front());
        marked_.erase(marked_.begin());
        // The record is written without this tick right away, so that the next start does not send
        // it again.
        keep_ticks(host);
    }
    if (acted.outcome) {
        if (!answered || !answered->earlier)
            host.gesture(module::Gesture::Finished);
        // One success clears the last refusal, whichever reminder that was about.
        if (refused_) {
            refused_.reset();
            tell_problem(host);
        }
        return;
    }
    const platform::calendar::Failure& failure = acted.outcome.error();
    log::warn("a reminder could not be marked done: {}", failure.detail);
    if (!answered)
        return;
    // Ticked in an earlier run and gone since: nothing is left to do.
    if (answered->earlier && failure.why == platform::calendar::Refusal::Gone)
        return;
    // Still open in the store: the row comes back now, not at the next read.
    const Reminder& reminder = answered->reminder;
    // The check keeps the row from being listed twice. Adding it at the end is enough, because
    // listed() sorts, and the tick has already left marked_, so the next read will not filter it
    // out.
    if (upkeep_.list &&
        std::none_of(upkeep_.list->begin(), upkeep_.list->end(),
                     [&](const Reminder& listed) { return listed.id == reminder.id; })) {
        upkeep_.list->push_back(reminder);
    }
    refused_ = Refused{reminder.id, failure.why};
    tell_problem(host);
}

void Reminders::input(module::Input input, module::Host& host) {
    const std::string_view key = input.key.id;
    if (key == "done") {
        if (std::holds_alternative<module::Press>(input.value))
            tick(input.key.item, host);
        return;
    }
    // Apart from Done, the controls here are single ones with item 0.
    if (input.key.item != 0)
        return;
    if (key == "on") {
        const auto* toggle = std::get_if<module::Toggle>(&input.value);
        // A toggle to the state already held is ignored, so it does not reopen a running bridge.
        if (!toggle || toggle->on == upkeep_.on)
            return;
        upkeep_.on = toggle->on;
        if (upkeep_.on) {
            // No ticks need handing over: turning off clears them, and a start while off loads
            // none. That is why the plain reopen of upkeep_ is enough.
            upkeep_.reopen();
        } else {
            upkeep_.close();
            // Cleared before the save below, so the record is written without ticks and a later
            // start sends none.
            marked_.clear();
            held_.clear();
            armed_.clear();
            refused_.reset();
        }
        save(host);
    } else if (key == "nudge") {
        const auto* toggle = std::get_if<module::Toggle>(&input.value);
        if (!toggle)
            return;
        nudge_ = toggle->on;
        save(host);
    } else if (key == "open_privacy") {
        upkeep_.unopened = !access::open(access::Permission::Reminders);
        host.changed(module::Part::Settings);
    } else if (key == "allow_access" && upkeep_.on) {
        reopen();
    }
}

void Reminders::tick(std::uint32_t item, module::Host& host) {
    if (!upkeep_.list || !upkeep_.feed)
        return;
    // The item is only a number computed from the id, so the reminder is found by computing it
    // again for each listed one. The id is copied because the list searched lives only as long as
    // the loop.
    std::optional<std::string> id;
    for (const Listed& entry : listed()) {
        if (sensing::item_of(entry.reminder.id) == item) {
            id = entry.reminder.id;
            break;
        }
    }
    if (!id || is_ticked(*id))
        return;
    const auto now = steady_();
    // Only accepted ticks set last_tick_, so ignored presses do not prolong the wait: of presses
    // at 0, 500 and 900 ms, the first and third go through.
    if (last_tick_ && now - *last_tick_ < tick_pace)
        return;
    last_tick_ = now;
    upkeep_.feed->act(*id);
    const auto ticked = std::find_if(upkeep_.list->begin(), upkeep_.list->end(),
                                     [&](const Reminder& reminder) { return reminder.id == *id; });
    // Copied before the erase, which ends the iterator's life. The search surely finds the
    // reminder, since listed() takes its entries from this same list.
    marked_.push_back(Ticked{*ticked, false});
    upkeep_.list->erase(ticked);
    // Written before the answer comes, so that a tick is not lost if the program ends in between.
    keep_ticks(host);
    refresh(host);
}

bool Reminders::is_ticked(std::string_view id) const {
    return std::any_of(marked_.begin(), marked_.end(),
                       [&](const Ticked& ticked) { return ticked.reminder.id == id; }) ||
           std::any_of(held_.begin(), held_.end(),
                       [&](const Reminder& reminder) { return reminder.id == id; });
}

void Reminders::send_held() {
    if (!upkeep_.feed)
        return;
    for (Reminder& reminder : held_) {
        // The id is sent before the reminder is moved away. No save is needed, as record() covers
        // held_ and marked_ alike.
        upkeep_.feed->act(reminder.id);
        marked_.push_back(Ticked{std::move(reminder), true});
    }
    held_.clear();
}

void Reminders::reopen() {
    upkeep_.reopen();
    if (!upkeep_.feed) {
        // No bridge to answer them: they wait for the next one.
        for (Ticked& ticked : marked_)
            held_.push_back(std::move(ticked.reminder));
        marked_.clear();
        return;
    }
    // The ticks go out again in their old order and marked_ stays as it is, so the new bridge's
    // answers still pair up from the front.
    for (const Ticked& ticked : marked_)
        upkeep_.feed->act(ticked.reminder.id);
}

RemindersPrefs Reminders::record() const {
    RemindersPrefs prefs{upkeep_.on, nudge_, held_};
    for (const Ticked& ticked : marked_)
        prefs.ticking.push_back(ticked.reminder);
    return prefs;
}

void Reminders::keep_ticks(module::Host& host) const {
    // A failed write is only logged here; the tick itself has gone on its way and stays in memory.
    auto section = host.prefs();
    if (const auto kept = section.write(record()); !kept)
        log::warn("the reminders' ticks were not kept: {}", kept.error());
}

void Reminders::save(module::Host& host) {
    // The outcome of this save replaces a problem that start found, so a good save clears the
    // message about unreadable settings.
    problem_ = agenda::save_record(host, "reminders", record());
    tell_problem(host);
    host.changed(module::Part::Settings);
    refresh(host);
}

void Reminders::tell_problem(module::Host& host) const {
    // A refused tick hides the settings problem but does not erase it: problem_ shows again once
    // refused_ is cleared.
    const auto refused = tick_problem(host.tr());
    host.problem(agenda::problem_line(host.tr(), "reminders", upkeep_.on, upkeep_.access,
                                      refused ? refused : problem_));
}

void Reminders::refresh(module::Host& host) {
    const i18n::Tr& tr = host.tr();
    upkeep_.show(host, cards(tr), panel(tr), glance(tr));
}

std::vector<Listed> Reminders::listed() const {
    if (!upkeep_.list)
        return {};
    // Uses the second of the last refresh rather than the clock, so a press is looked up in the
    // same day and order that was last shown.
    return due(*upkeep_.list, upkeep_.second, day_of(upkeep_.second));
}

std::vector<ui::Section> Reminders::settings(const i18n::Tr& tr) const {
    // The key given here is the one input() tests for, so the two have to change together.
    std::vector<ui::Control> extra{ui::control::Toggle{tr.with("reminders.nudge"),
                                                       tr.with("reminders.nudge_about"),
                                                       module::ControlKey{"nudge", 0}, nudge_}};
    return agenda::day_sections(tr, "reminders", module::icon::REMINDERS,
                                access::Permission::Reminders, upkeep_.on, upkeep_.access,
                                upkeep_.unopened, std::move(extra));
}

void Reminders::saved(const std::optional<std::string>& failure, module::Host& host) {
    problem_ = failure ? std::optional(host.tr().with("reminders.unsaved", {{"why", *failure}}))
                       : std::nullopt;
    tell_problem(host);
}

void Reminders::quit(module::Host& host) {
    // Answers that came since the last poll still count.
    if (upkeep_.feed) {
        // Has to come before the feed is dropped. A refusal or success found here still updates
        // the saved ticks through take_answer.
        for (auto& item : upkeep_.feed->drain())
            take(std::move(item), upkeep_.second, host);
    }
    upkeep_.feed.reset();
    // Only a note is needed, as the waiting ticks were written when they were made.
    if (!marked_.empty()) {
        log::note(fmt::format(
            "{} reminder ticks had no answer yet: they are marked done at the next start",
            marked_.size()));
    }
}

}  // namespace quenlo::modules::reminders
