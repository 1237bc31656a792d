#include "modules/reminders/reminders.hpp"

#include <algorithm>
#include <utility>

#include "base/log.hpp"
#include "base/safe_boot.hpp"
#include "module/icon.hpp"
#include "modules/reminders/done_key.hpp"
#include "modules/reminders/prefs.hpp"
#include "modules/reminders/read.hpp"
#include "modules/reminders/strings.hpp"
#include "platform/calendar/eds.hpp"

namespace quenlo::modules::reminders {

namespace kit = agenda::kit;
namespace ui = module::ui;

std::unique_ptr<Feed> open_lists() {
    if (safe_boot::enabled())
        return nullptr;
    return kit::Kit<List>::open(kit::Plan<List>{
        .name = "reminders",
        .entity = kit::Entity::Tasks,
        .period = kit::period,
        .read = &read::reminders,
        .act = &read::complete,
        .store = &platform::calendar::open_eds,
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
    if (news.empty() && now == upkeep_.second)
        return;
    upkeep_.second = now;
    if (upkeep_.list) {
        // Every armed reminder whose hour has come: one nudge however many came.
        bool came = false;
        for (const Reminder& reminder : *upkeep_.list) {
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
    } else if (auto* fresh = std::get_if<kit::news::List<List>>(&news)) {
        List list = std::move(fresh->list);
        // A ticked reminder stays away until the store has answered.
        std::erase_if(list, [&](const Reminder& reminder) { return is_marked(reminder.id); });
        std::erase_if(armed_, [&](const std::string& id) {
            return std::none_of(list.begin(), list.end(),
                                [&](const Reminder& reminder) { return reminder.id == id; });
        });
        for (const Reminder& reminder : list) {
            if (reminder.due && reminder.due->has_hour && reminder.due->at > now)
                armed_.insert(reminder.id);
        }
        upkeep_.list = std::move(list);
    } else if (const auto* acted = std::get_if<kit::news::Acted>(&news)) {
        std::optional<Reminder> answered;
        if (!marked_.empty()) {
            answered = std::move(marked_.front());
            marked_.erase(marked_.begin());
        }
        if (acted->outcome) {
            host.gesture(module::Gesture::Finished);
            if (tick_problem_) {
                tick_problem_.reset();
                tell_problem(host);
            }
        } else {
            log::warn("a reminder could not be marked done: {}", acted->outcome.error());
            // Still open in the store: the row comes back now, not at the next read.
            if (answered && upkeep_.list &&
                std::none_of(
                    upkeep_.list->begin(), upkeep_.list->end(),
                    [&](const Reminder& reminder) { return reminder.id == answered->id; })) {
                upkeep_.list->push_back(std::move(*answered));
            }
            tick_problem_ = host.tr().with("reminders.not_done", {{"why", acted->outcome.error()}});
            tell_problem(host);
        }
    }
}

void Reminders::input(module::Input input, module::Host& host) {
    const std::string_view key = input.key.id;
    if (key == "done") {
        if (std::holds_alternative<module::Press>(input.value))
            tick(input.key.item, host);
        return;
    }
    if (input.key.item != 0)
        return;
    if (key == "on") {
        const auto* toggle = std::get_if<module::Toggle>(&input.value);
        if (!toggle || toggle->on == upkeep_.on)
            return;
        upkeep_.on = toggle->on;
        if (upkeep_.on) {
            upkeep_.reopen();
        } else {
            upkeep_.close();
            marked_.clear();
            armed_.clear();
            tick_problem_.reset();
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
    std::optional<std::string> id;
    for (const Listed& entry : listed()) {
        if (done_key(entry.reminder.id) == item) {
            id = entry.reminder.id;
            break;
        }
    }
    if (!id || is_marked(*id))
        return;
    const auto now = steady_();
    if (last_tick_ && now - *last_tick_ < tick_pace)
        return;
    last_tick_ = now;
    upkeep_.feed->act(*id);
    const auto ticked = std::find_if(upkeep_.list->begin(), upkeep_.list->end(),
                                     [&](const Reminder& reminder) { return reminder.id == *id; });
    marked_.push_back(*ticked);
    upkeep_.list->erase(ticked);
    refresh(host);
}

bool Reminders::is_marked(std::string_view id) const {
    return std::any_of(marked_.begin(), marked_.end(),
                       [&](const Reminder& reminder) { return reminder.id == id; });
}

void Reminders::reopen() {
    upkeep_.reopen();
    if (!upkeep_.feed) {
        // No bridge to answer them: the ticked reminders come back with the next list.
        marked_.clear();
        return;
    }
    for (const Reminder& reminder : marked_)
        upkeep_.feed->act(reminder.id);
}

void Reminders::save(module::Host& host) {
    problem_ = agenda::save_record(host, "reminders", RemindersPrefs{upkeep_.on, nudge_});
    tell_problem(host);
    host.changed(module::Part::Settings);
    refresh(host);
}

void Reminders::tell_problem(module::Host& host) const {
    host.problem(agenda::problem_line(host.tr(), "reminders", upkeep_.on, upkeep_.access,
                                      tick_problem_ ? tick_problem_ : problem_));
}

void Reminders::refresh(module::Host& host) {
    const i18n::Tr& tr = host.tr();
    upkeep_.show(host, cards(tr), panel(tr), glance(tr));
}

std::vector<Listed> Reminders::listed() const {
    if (!upkeep_.list)
        return {};
    return due(*upkeep_.list, upkeep_.second, day_of(upkeep_.second));
}

std::vector<ui::Section> Reminders::settings(const i18n::Tr& tr) const {
    std::vector<ui::Control> extra{ui::control::Toggle{tr.with("reminders.nudge"),
                                                       tr.with("reminders.nudge_about"),
                                                       module::ControlKey{"nudge", 0}, nudge_}};
    return agenda::day_sections(tr, "reminders", module::icon::REMINDERS,
                                access::Permission::Reminders, upkeep_.on, upkeep_.access,
                                upkeep_.unopened, std::move(extra));
}

void Reminders::quit(module::Host&) {
    upkeep_.feed.reset();
}

}  // namespace quenlo::modules::reminders
