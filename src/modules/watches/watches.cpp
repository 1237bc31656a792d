// The watches' upkeep: start, the tick's work, the inputs, and the looks,
// checks, additions and saves they call.
#include "modules/watches/watches.hpp"

#include <algorithm>
#include <limits>

#include "module/saved.hpp"
#include "modules/watches/form.hpp"
#include "modules/watches/prefs.hpp"
#include "modules/watches/strings.hpp"
#include "modules/watches/words.hpp"

namespace quenlo::modules::watches {

namespace {

namespace watch = module::watch;
using namespace std::chrono_literals;

// A look idle less than this long ends an absence.
constexpr double BACK_IDLE = 10;
// A pause between two polls longer than this breaks every holding spell.
constexpr std::uint64_t SPELL_BREAK = 90;
// A fired entry older than a day at start counts as seen.
constexpr std::uint64_t STALE = 86'400;

// Clock watches need only the time, while the others need a survey. poll() checks the two sets
// separately on this test.
bool is_clock(const watch::Rule& rule) {
    return watch::kind_of(rule.condition) == watch::Kind::Clock;
}

// One more, never 0.
std::uint32_t next_number(std::uint32_t n) {
    // 4294967295 is followed by 1, so 0 stays free of use for ids and news numbers.
    return n == std::numeric_limits<std::uint32_t>::max() ? 1 : n + 1;
}

// Null when the input holds another type, which lets act() test the key and the type in one
// condition.
template <class V>
const V* as(const module::Value& value) {
    return std::get_if<V>(&value);
}

}  // namespace

// now_ holds the start time until start() reads the clock.
Watches::Watches(away::Starter start_away, std::uint64_t away_secs, std::uint64_t started_at,
                 UnixClock clock)
    : away_watch_(std::move(start_away)),
      away_after_(away_secs),
      started_at_(started_at),
      clock_(std::move(clock)),
      now_(started_at) {}

i18n::Strings Watches::strings() const {
    return strings::STRINGS;
}

std::string Watches::name(const i18n::Tr& tr) const {
    return std::string(tr.get("watches.title"));
}

void Watches::start(module::Host& host) {
    const WatchesPrefs prefs = module::read_settings<WatchesPrefs>(host);
    on_ = prefs.on;
    now_ = clock_();
    for (const json::Value& value : prefs.watches) {
        // The limit counts watches that were read, so unreadable elements take no place from good
        // ones further on.
        if (watches_.size() == MOST_WATCHES)
            break;
        if (auto w = engine::Watch::from_value(value))
            watches_.push_back(std::move(*w));
    }
    for (const json::Value& value : prefs.fired) {
        // Entries are stored newest first, so stopping at the limit drops the oldest.
        if (fired_.size() == MOST_FIRED)
            break;
        if (auto entry = Fired::from_value(value))
            fired_.push_back(std::move(*entry));
    }
    // An entry exactly 86400 seconds old stays unseen; one second more marks it seen. Adding to
    // the entry's time avoids subtracting past zero when now_ is small.
    for (Fired& entry : fired_)
        if (entry.at + STALE < now_)
            entry.seen = true;
    // A repeated id keeps its first watch.
    std::vector<std::uint32_t> ids;
    // `ids` is captured by reference because the algorithm may copy the predicate, and the copies
    // must share one list.
    std::erase_if(watches_, [&ids](const engine::Watch& w) {
        if (std::find(ids.begin(), ids.end(), w.id) != ids.end())
            return true;
        ids.push_back(w.id);
        return false;
    });
    // The next id lies past every id in use and is never 0.
    std::uint32_t next = prefs.next_id;
    // The largest id is skipped because adding 1 would wrap to 0. With a stored counter of 3 and a
    // watch with id 7, the next id is 8.
    for (const engine::Watch& w : watches_)
        if (w.id != std::numeric_limits<std::uint32_t>::max())
            next = std::max(next, w.id + 1);
    // Covers a stored 0 when no watch raises it.
    next_id_ = std::max<std::uint32_t>(next, 1);
    nudge_ = prefs.nudge;
    news_ = 1;
    shown_.keep(*this, host.tr());
}

// Leaving and coming back use different limits. With an idle limit of 300, a look at 300 seconds
// sets away and only one below 10 ends it; a look at 50 changes nothing either way. This keeps the
// state from flickering.
void Watches::take_look(const away::Look& look) {
    const bool dark = look.locked || look.asleep;
    // A limit of 0 turns off absence by idleness, leaving only the lock and sleep.
    const bool idle = away_after_ != 0 && look.idle >= static_cast<double>(away_after_);
    if (dark || idle) {
        away_ = true;
        // Stays set until the absence ends, even if later looks are merely idle. hold() uses it to
        // withdraw an alert that idleness alone would leave standing.
        if (dark)
            locked_away_ = true;
    } else if (away_ && look.idle < BACK_IDLE) {
        away_ = false;
        locked_away_ = false;
    }
}

bool Watches::any_unseen() const {
    return std::any_of(fired_.begin(), fired_.end(), [](const Fired& f) { return !f.seen; });
}

// Returns whether anything was unseen, so that callers can save only on a real change.
bool Watches::all_seen() {
    bool was_unseen = false;
    for (Fired& entry : fired_) {
        was_unseen = was_unseen || !entry.seen;
        entry.seen = true;
    }
    return was_unseen;
}

// The two go together: an editing_ left behind would make the next "set" remove that watch.
void Watches::close_form() {
    pending_.reset();
    editing_.reset();
}

// One tick. It settles who is present and whether the panel moved, then checks the watches,
// records firings, saves or redraws as needed, and updates the alert last so that it reflects all
// of this.
void Watches::poll(module::Host& host, module::Instant now) {
    // Looks are taken only while a watch or an unseen entry could need them, and first, so that
    // hold() below judges by the latest presence.
    away_watch_.drain_while(on_ && (!watches_.empty() || any_unseen()),
                            [this](sensing::Stamped<away::Look> look) { take_look(look.value); });

    bool changed = false;
    bool dirty = false;
    const bool open = host.panel_open();
    const bool opened_or_closed = open != panel_was_open_;
    if (opened_or_closed) {
        panel_was_open_ = open;
        if (open) {
            // Opening the panel counts as seeing every entry.
            changed = all_seen();
            // Forgetting the last request lets ask_survey() ask again without waiting out the
            // period.
            asked_at_.reset();
        } else {
            // A half-made rule does not outlive the panel it was made in, and neither does the
            // text input meant for the last added clock.
            close_form();
            message_.reset();
            text_for_.reset();
        }
    }
    if (!on_) {
        if (opened_or_closed)
            refresh(host);
        // Still called when off, because hold() is what withdraws an alert that is out.
        hold(host);
        return;
    }

    const std::uint64_t t = clock_();
    // `t > now_` comes first because the subtraction is unsigned and the clock may have been set
    // back. A gap of 90 seconds keeps the spells and 91 breaks them. This must run before now_
    // takes the new time.
    if (t > now_ && t - now_ > SPELL_BREAK) {
        // The computer slept or the program stalled: no spell holds across it.
        for (engine::Watch& w : watches_)
            if (std::holds_alternative<engine::memo::Since>(w.memo) ||
                std::holds_alternative<engine::memo::Held>(w.memo))
                w.memo = engine::memo::None{};
    }
    std::vector<Firing> firings;
    // Surveys arrive some time after they are asked for. The flag stays up until one is there, and
    // the other watches are stepped only then.
    if (survey_asked_ && host.survey() != nullptr) {
        survey_asked_ = false;
        look(host);
        // check() stands left of `||` so that it runs even when `changed` is already true.
        changed = check(true, t, firings) || changed;
        // New readings call for a redraw but not for a save.
        dirty = true;
    }
    // Clock watches are stepped once for each new second, however often poll() runs. Testing for
    // inequality also takes in a clock set back.
    if (t != now_) {
        // Must precede enter(), which stamps new entries with now_.
        now_ = t;
        changed = check(false, t, firings) || changed;
    }
    // Comes after the checks, so a survey used in this tick can be followed at once by the next
    // request.
    ask_survey(host, now);
    if (!firings.empty()) {
        enter(firings);
        dirty = true;
    }
    // `changed` means the stored state differs and is written; the branch below only redraws.
    if (changed) {
        save(host);
        refresh(host);
    } else if (dirty || opened_or_closed) {
        refresh(host);
    }
    hold(host);
}

void Watches::ask_survey(module::Host& host, module::Instant now) {
    const bool open = panel_was_open_;
    // An open panel wants readings even when all watches are clocks. With it closed, a list of
    // clocks alone asks for no surveys.
    const bool wanted =
        open || std::any_of(watches_.begin(), watches_.end(),
                            [](const engine::Watch& w) { return !is_clock(w.rule); });
    // At most one request is outstanding; poll() clears the flag when the survey has come.
    if (!wanted || survey_asked_)
        return;
    const auto period = open ? 1s : 5s;
    // Asked at second 10 with the panel closed, the next request goes out at second 15, or at 11
    // with it open. An instant earlier than the last request does not wait at all.
    if (asked_at_ && now >= *asked_at_ && now - *asked_at_ < period)
        return;
    host.want_survey();
    survey_asked_ = true;
    asked_at_ = now;
}

// Puts each firing at the front, which keeps fired_ newest first; start(), the trimming below and
// hold() rely on that order.
void Watches::enter(const std::vector<Firing>& firings) {
    bool unseen = false;
    for (const auto& [rule, fire] : firings) {
        Fired entry;
        entry.rule = rule;
        entry.value = fire.value;
        // A missed firing enters as already seen: it appears in the list but raises no alert.
        entry.seen = fire.missed;
        entry.missed = fire.missed;
        if (is_clock(rule)) {
            // A clock entry is dated by the time it was set for, even if it was noticed later.
            // Other kinds are dated now and keep the due time separately, which told() needs for
            // meetings.
            entry.at = fire.due.value_or(now_);
        } else {
            entry.at = now_;
            entry.due = fire.due;
        }
        unseen = unseen || !entry.seen;
        fired_.insert(fired_.begin(), std::move(entry));
    }
    while (fired_.size() > MOST_FIRED) {
        // Searches from the back, so the oldest seen entry goes first. An unseen one is dropped
        // only when none has been seen.
        const auto oldest_seen =
            std::find_if(fired_.rbegin(), fired_.rend(), [](const Fired& f) { return f.seen; });
        // A reverse iterator's base() points one element past it, so it is advanced once first.
        // For the last of five entries, rbegin().base() is end(), while std::next(rbegin()).base()
        // is index 4.
        if (oldest_seen != fired_.rend())
            fired_.erase(std::next(oldest_seen).base());
        else
            fired_.pop_back();
    }
    // One step for the whole batch. hold() puts this number into the alert, so a new firing makes
    // a different alert even when the wording is the same.
    if (unseen)
        news_ = next_number(news_);
}

void Watches::look(module::Host& host) {
    const module::talk::Survey* survey = host.survey();
    // Without a survey the previous look and names stay in use.
    if (survey == nullptr)
        return;
    last_seen_ = engine::Seen::of(*survey);
    // Rebuilt together with last_seen_, so standing() can name the modules of that same look.
    names_.clear();
    for (const module::talk::Surveyed& m : survey->modules)
        names_.emplace_back(std::string(m.id), m.name);
}

// Steps the clock watches or, with `others`, all the rest. It returns whether the stored state
// changed and appends what fired to `firings`.
bool Watches::check(bool others, std::uint64_t now, std::vector<Firing>& firings) {
    static const engine::Seen nothing_seen;
    // Clock watches are stepped even before the first survey, so an empty look stands in until
    // then.
    const engine::Seen& seen = last_seen_ ? *last_seen_ : nothing_seen;
    bool changed = false;
    std::vector<std::uint32_t> done;
    for (engine::Watch& w : watches_) {
        if (is_clock(w.rule) == others)
            continue;
        const watch::Kind kind = watch::kind_of(w.rule.condition);
        const bool armed = w.armed;
        // Taken before the step and compared after it in stored form only. A spell that merely
        // starts or ends is not stored, so it causes no save.
        const engine::Memo stored = engine::kept_over_restart(kind, w.memo);
        auto fire = w.step(seen, now);
        if (!fire) {
            if (w.armed != armed || engine::kept_over_restart(kind, w.memo) != stored)
                changed = true;
            continue;
        }
        // Ids are gathered and erased after the loop, since erasing inside it would invalidate the
        // iteration.
        if (!w.rule.repeat)
            done.push_back(w.id);
        // The rule goes along with the firing because a one-time watch is gone by the time enter()
        // runs.
        firings.emplace_back(w.rule, std::move(*fire));
        changed = true;
    }
    std::erase_if(watches_, [&done](const engine::Watch& w) {
        return std::find(done.begin(), done.end(), w.id) != done.end();
    });
    return changed;
}

// Two watches never share a condition through here: a match only takes over the new repeat setting
// and reports Same. This comes before the limit check, so it works on a full list too.
Added Watches::add(watch::Rule rule, module::Host& host) {
    for (engine::Watch& w : watches_) {
        if (w.rule.condition != rule.condition)
            continue;
        if (w.rule.repeat != rule.repeat) {
            w.rule.repeat = rule.repeat;
            save(host);
        }
        return Added::Same;
    }
    if (watches_.size() >= MOST_WATCHES)
        return Added::Full;
    // Takes the newest survey first, so that the new watch is set against current readings.
    look(host);
    // An id no watch has, even after the counter wrapped or was stored wrong.
    std::uint32_t id = next_id_;
    auto taken = [this](std::uint32_t candidate) {
        return std::any_of(watches_.begin(), watches_.end(),
                           [candidate](const engine::Watch& w) { return w.id == candidate; });
    };
    // Ends because fewer than MOST_WATCHES ids are taken. With next_id_ at 5 and ids 5 and 6 in
    // use, the watch gets 7 and the counter moves to 8.
    while (id == 0 || taken(id))
        id = next_number(id);
    next_id_ = next_number(id);
    // Read now because the rule is moved away in the next statement.
    const bool clock = is_clock(rule);
    auto [made, already] =
        engine::Watch::set(id, std::move(rule), last_seen_ ? *last_seen_ : engine::Seen{}, now_);
    watches_.push_back(std::move(made));
    // Lets a "text" input that directly follows give this clock its text, as input() hands the id
    // on once.
    text_for_ = clock ? std::optional(id) : std::nullopt;
    asked_at_.reset();
    save(host);
    return already ? Added::Already : Added::Set;
}

// Writes the whole state each time. The order of both lists matters, because start() keeps the
// first readable elements up to the limits.
void Watches::save(module::Host& host) {
    WatchesPrefs prefs;
    prefs.on = on_;
    prefs.nudge = nudge_;
    prefs.next_id = next_id_;
    for (const engine::Watch& w : watches_)
        prefs.watches.push_back(w.to_value());
    for (const Fired& entry : fired_)
        prefs.fired.push_back(entry.to_value());
    module::save_settings(host, "watches", prefs);
}

void Watches::refresh(module::Host& host) {
    shown_.refresh(*this, host);
}

void Watches::input(module::Input input, module::Host& host) {
    now_ = clock_();
    // The target lasts for one input only: whatever comes next uses it up, unless that input adds
    // another clock.
    const std::optional<std::uint32_t> text_for = std::exchange(text_for_, std::nullopt);
    if (!on_ && input.key.id != "on")
        return;
    // act() returns true when there is something to redraw, and does its own saving.
    if (act(input, text_for, host)) {
        refresh(host);
        hold(host);
    }
}

bool Watches::act(const module::Input& input, std::optional<std::uint32_t> text_for,
                  module::Host& host) {
    const std::string_view key = input.key.id;
    const std::uint32_t item = input.key.item;
    const auto* toggle = as<module::Toggle>(input.value);
    const auto* text = as<module::Text>(input.value);
    const bool press = std::holds_alternative<module::Press>(input.value);
    auto find = [this](std::uint32_t id) {
        return std::find_if(watches_.begin(), watches_.end(),
                            [id](const engine::Watch& w) { return w.id == id; });
    };

    if (key == "on" && toggle != nullptr && item == 0) {
        if (toggle->on == on_)
            return false;
        on_ = toggle->on;
        close_form();
        message_.reset();
        save(host);
        return true;
    }
    if (key == "nudge" && toggle != nullptr && item == 0) {
        if (toggle->on == nudge_)
            return false;
        nudge_ = toggle->on;
        save(host);
        return true;
    }
    if (key == "add" && text != nullptr && item == 0) {
        auto rule = watch::Rule::from_text(text->text, words::minute_at(now_));
        if (!rule)
            return false;
        // add() reports Same even when it changed the repeat setting, so the lists are compared
        // instead of the result.
        const auto before = watches_;
        add(std::move(*rule), host);
        return watches_ != before;
    }
    if (key == "text" && text != nullptr && item == 0) {
        std::string tidy = watch::tidy_text(text->text);
        // The text goes to the clock being made in the form if there is one, and otherwise to the
        // clock added by the input just before.
        if (auto* clock =
                pending_ ? std::get_if<watch::condition::Clock>(&pending_->condition) : nullptr) {
            // Compared after tidying, so input that tidies to the same text causes no redraw.
            if (clock->text == tidy)
                return false;
            clock->text = std::move(tidy);
            return true;
        }
        const auto w = text_for ? find(*text_for) : watches_.end();
        if (w == watches_.end())
            return false;
        auto* clock = std::get_if<watch::condition::Clock>(&w->rule.condition);
        if (clock == nullptr || clock->text == tidy)
            return false;
        clock->text = std::move(tidy);
        save(host);
        return true;
    }
    if (!press)
        return false;
    // Presses that name a watch or a kind carry it as their item.
    if (key == "choose") {
        // Must come before the cast, which would accept a number that is no kind.
        if (item >= watch::kind_count)
            return false;
        pending_ = form::starting(static_cast<watch::Kind>(item), words::minute_at(now_),
                                  last_seen_ ? engine::quota_tool(*last_seen_) : std::nullopt);
        editing_.reset();
        message_.reset();
        return true;
    }
    if (key == "edit") {
        const auto w = find(item);
        if (w == watches_.end())
            return false;
        // The form works on a copy; the watch itself keeps running unchanged until "set".
        pending_ = w->rule;
        editing_ = item;
        message_.reset();
        return true;
    }
    if (key == "remove") {
        const auto w = find(item);
        if (w == watches_.end())
            return false;
        std::erase_if(watches_, [item](const engine::Watch& x) { return x.id == item; });
        message_.reset();
        save(host);
        return true;
    }
    if (key == "option") {
        // Three groups of 16 make 48 items. Item 34 gives group 2, option 2.
        if (!pending_ || item >= 48)
            return false;
        pending_ = form::chosen(*pending_, item / 16, item % 16);
        return true;
    }
    if (key == "repeat") {
        if (!pending_)
            return false;
        pending_->repeat = item != 0;
        return true;
    }
    // The keys from here on name no watch or option, so a stray item is refused once for all of
    // them.
    if (item != 0)
        return false;
    if (key == "new") {
        close_form();
        message_.reset();
        return true;
    }
    if (key == "cancel" || key == "back") {
        close_form();
        return true;
    }
    if (key == "seen") {
        // Saves only if something was unseen, but returns true either way so that hold() runs and
        // withdraws the alert.
        if (all_seen())
            save(host);
        return true;
    }
    if (key == "clear") {
        if (fired_.empty())
            return false;
        // Unseen entries go too, so the hold() that follows finds nothing left to tell.
        fired_.clear();
        save(host);
        return true;
    }
    if ((key == "less" || key == "more") && pending_) {
        pending_ = form::stepped(*pending_, key == "more");
        return true;
    }
    if ((key == "hour_less" || key == "hour_more") && pending_) {
        pending_ = form::hour_moved(*pending_, key == "hour_more");
        return true;
    }
    if (key == "set" && pending_) {
        watch::Rule rule = std::move(*pending_);
        // Copied before close_form() resets it, as the rule was moved out just above.
        const std::optional<std::uint32_t> edited = editing_;
        close_form();
        // The edited watch goes before add() runs. Otherwise an unchanged condition would match
        // itself and report Same, and a full list would refuse the replacement. The new watch gets
        // a new id and a new memo.
        const bool removed = edited && std::erase_if(watches_, [&](const engine::Watch& w) {
                                 return w.id == *edited;
                             });
        const Added added = add(std::move(rule), host);
        switch (added) {
            case Added::Set:
                message_.reset();
                break;
            case Added::Already:
                message_ = Message::Already;
                break;
            case Added::Same:
                message_ = Message::Same;
                break;
            case Added::Full:
                message_ = Message::Full;
                break;
        }
        // add() saves when it makes a watch, but not when it reports Full, and for Same only if
        // the repeat setting changed. The removal above has to be written here in those cases.
        if (removed && (added == Added::Same || added == Added::Full))
            save(host);
        return true;
    }
    return false;
}

void Watches::quit(module::Host& host) {
    (void)host;
    away_watch_.stop();
}

std::vector<watch::Reading> Watches::readings() const {
    // While switched off the watches are kept but not reported.
    if (!on_)
        return {};
    std::vector<watch::Reading> out;
    for (const engine::Watch& w : watches_)
        out.push_back(watch::reading::Watch{w.rule});
    return out;
}

}  // namespace quenlo::modules::watches
