/*
 * Runs the agenda's life between host, calendar feed and settings. Each poll drains the feed's
 * news into upkeep_, then, on news or a new second, gives a nudge if one is due and shows the
 * cards, panel and glance again. Input changes the settings, opens or closes the feed and saves.
 * The access state and problem_ are told together through tell_problem, so whatever changes either
 * must call it afterwards.
 */
#include "modules/agenda/agenda.hpp"

#include <algorithm>
#include <utility>

#include "base/safe_boot.hpp"
#include "module/icon.hpp"
#include "modules/agenda/prefs.hpp"
#include "modules/agenda/read.hpp"
#include "modules/agenda/strings.hpp"
#include "platform/calendar/eds.hpp"

namespace quenlo::modules::agenda {

namespace ui = module::ui;

namespace {

// Any other stored number counts as no reminder, which guards against a settings record holding,
// say, 7; the settings page then shows "off" as well.
bool reminds(std::uint32_t remind) {
    return remind == 5 || remind == 10;
}

}  // namespace

std::unique_ptr<Feed> open_calendar_on(UnixClock clock) {
    if (safe_boot::enabled())
        return nullptr;
    // The clock moves into the read function and is called anew at each read, so every read is
    // measured against the time it runs at.
    return kit::Kit<EventList>::open(kit::Plan<EventList>{
        .name = "agenda",
        .entity = kit::Entity::Events,
        .period = kit::period,
        .read = [clock = std::move(clock)](
                    platform::calendar::Store& store) { return read::events_at(store, clock()); },
        .act = nullptr,
        .store =
            [](kit::Entity entity, std::function<void()> changed) {
                return platform::calendar::open_eds(entity, std::move(changed));
            },
        .may_read = kit::has_usage(kit::Entity::Events),
    });
}

std::unique_ptr<Feed> open_calendar() {
    return open_calendar_on(daytime::now_secs);
}

Agenda::Agenda(Opener opener, UnixClock clock) : clock_(std::move(clock)) {
    upkeep_.opener = std::move(opener);
}

i18n::Strings Agenda::strings() const {
    return strings::STRINGS;
}

std::string Agenda::name(const i18n::Tr& tr) const {
    return tr.with("agenda.title");
}

void Agenda::start(module::Host& host) {
    // The values are taken over even when a reason comes with them; the reason is then told as a
    // problem and the module goes on.
    auto [prefs, why] = host.prefs().read<AgendaPrefs>();
    upkeep_.on = prefs.on;
    remind_ = prefs.remind;
    if (why) {
        problem_ = host.tr().with("agenda.unreadable", {{"why", *why}});
        tell_problem(host);
    }
    upkeep_.cards = cards(host.tr());
    upkeep_.panel = panel(host.tr());
}

void Agenda::poll(module::Host& host, module::Instant) {
    const std::uint64_t now = clock_();
    // While off, nothing is drained, nudged or shown from here.
    if (!upkeep_.on)
        return;
    auto news = upkeep_.drain();
    for (auto& item : news) {
        if (const auto* told = std::get_if<kit::news::Access>(&item)) {
            if (upkeep_.take_access(told->code)) {
                tell_problem(host);
                host.changed(module::Part::Settings);
            }
        } else if (auto* fresh = std::get_if<kit::news::List<EventList>>(&item)) {
            // Each list replaces the former one whole, so of several in one batch the last counts.
            upkeep_.list = std::move(fresh->list);
        }
    }
    // Polls may come many times a second; without news the work is done once for each new value of
    // the clock.
    if (news.empty() && now == upkeep_.second)
        return;
    // Set before look_up, which takes its "now" from here.
    upkeep_.second = now;
    look_up(host);
    refresh(host);
}

void Agenda::look_up(module::Host& host) {
    if (!reminds(remind_) || !upkeep_.list)
        return;
    const Events* events = &upkeep_.list->events;
    const std::uint64_t now = upkeep_.second;
    // An event that started, moved or went is forgotten.
    std::erase_if(reminded_, [&](const std::string& id) {
        // An id stays as long as some event with that id starts later than now, which keeps the
        // set from growing without end.
        return std::none_of(events->begin(), events->end(), [&](const Event& event) {
            return event.id == id && event.start > now;
        });
    });
    for (const Event& event : *events) {
        // Events already started are ruled out before the subtraction, which would wrap around in
        // unsigned numbers. With a reminder of 5 and now at 1000, a start at 1300 is nudged and
        // one at 1301 has to wait.
        if (event.all_day || event.declined || event.start <= now ||
            event.start - now > std::uint64_t{remind_} * 60 || reminded_.contains(event.id)) {
            continue;
        }
        reminded_.insert(event.id);
        host.gesture(module::Gesture::Took);
        // Other events due at the same time are not marked yet, so each gets its own nudge in a
        // later poll.
        return;
    }
}

void Agenda::input(module::Input input, module::Host& host) {
    if (input.key.item != 0)
        return;
    const std::string_view key = input.key.id;
    if (key == "remind") {
        const auto* chosen = std::get_if<module::Choose>(&input.value);
        // This bound protects the lookup in choices; both must grow together if an option is
        // added.
        if (!chosen || chosen->index > 2)
            return;
        constexpr std::uint32_t choices[] = {0, 5, 10};
        remind_ = choices[chosen->index];
        save(host);
    } else if (key == "on") {
        const auto* toggle = std::get_if<module::Toggle>(&input.value);
        // A toggle to the present state stops here, so it neither reopens the feed nor saves.
        if (!toggle || toggle->on == upkeep_.on)
            return;
        upkeep_.on = toggle->on;
        if (upkeep_.on) {
            upkeep_.reopen();
        } else {
            upkeep_.close();
            // After switching off and on again, an event still ahead can be nudged a second time.
            reminded_.clear();
        }
        save(host);
    } else if (key == "open_privacy") {
        upkeep_.unopened = !access::open(access::Permission::Calendars);
        host.changed(module::Part::Settings);
    } else if (key == "allow_access" && upkeep_.on) {
        upkeep_.reopen();
    }
}

void Agenda::save(module::Host& host) {
    // The result replaces any earlier problem, also with none. The outcome of a write finished
    // later arrives through saved.
    problem_ = save_record(host, "agenda", AgendaPrefs{upkeep_.on, remind_});
    tell_problem(host);
    host.changed(module::Part::Settings);
    refresh(host);
}

void Agenda::tell_problem(module::Host& host) const {
    host.problem(problem_line(host.tr(), "agenda", upkeep_.on, upkeep_.access, problem_));
}

void Agenda::refresh(module::Host& host) {
    const i18n::Tr& tr = host.tr();
    upkeep_.show(host, cards(tr), panel(tr), glance(tr));
}

std::vector<ui::Section> Agenda::settings(const i18n::Tr& tr) const {
    // The position must match the order of choices in input: 0 is off, 1 is five minutes, 2 is
    // ten.
    const std::size_t chosen = remind_ == 10 ? 2 : remind_ == 5 ? 1 : 0;
    std::vector<ui::Control> extra{ui::control::Pick{
        chosen,
        tr.with("agenda.remind"),
        {tr.with("agenda.remind_off"), tr.with("agenda.remind_5"), tr.with("agenda.remind_10")},
        tr.with("agenda.remind_about"),
        module::ControlKey{"remind", 0},
    }};
    return day_sections(tr, "agenda", module::icon::CALENDAR, access::Permission::Calendars,
                        upkeep_.on, upkeep_.access, upkeep_.unopened, std::move(extra));
}

void Agenda::saved(const std::optional<std::string>& failure, module::Host& host) {
    // A success clears the former problem, so an old failure does not stay on the settings page.
    problem_ = failure ? std::optional(host.tr().with("agenda.unsaved", {{"why", *failure}}))
                       : std::nullopt;
    tell_problem(host);
}

void Agenda::quit(module::Host&) {
    upkeep_.feed.reset();
}

}  // namespace quenlo::modules::agenda
