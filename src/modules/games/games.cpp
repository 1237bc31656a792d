/*
 * Makes the creature step back while a game or a film is in front. A due `poll` takes the newest
 * front app, judges it by the user's lists and then by what it declares, and asks the film check
 * when it is no game. The two verdicts pass through two `Steady` filters that hold back brief
 * changes, and the host is given a stance, or relieved of it, when the pair turns busy or idle.
 * `input` changes the settings and clears a filter whose verdict no longer stands, while
 * `settings` draws the same state. Buttons carry a number made from an app's id, which `offered`
 * turns back into the id.
 */
#include "modules/games/games.hpp"

#include <algorithm>
#include <array>

#include "module/saved.hpp"
#include "modules/games/strings.hpp"
#include "modules/sensing/key.hpp"
#include "modules/sensing/local.hpp"

namespace quenlo::modules::games {

namespace {

using namespace std::chrono_literals;
namespace ui = module::ui;

// The numeric value of `Meanwhile` indexes this array and `LABELS`, so reordering either changes
// what a stored word or a picked option means.
constexpr std::array<std::string_view, 3> WORDS{"vanish", "edge", "stay"};
constexpr std::array<std::string_view, 3> LABELS{"games.meanwhile_vanish", "games.meanwhile_edge",
                                                 "games.meanwhile_stay"};

// "vanish", "edge" or "stay", exactly, or the one-key object form {"edge": null}.
[[nodiscard]] std::expected<Meanwhile, std::string> meanwhile_of(const json::Value& value) {
    const json::Value* word = &value;
    // The object form is read by calling again with its key as a plain string, so the recursion
    // ends after one step: {"edge": null} is read as "edge".
    if (value.is_object() && value.size() == 1 && value.begin().value().is_null())
        return meanwhile_of(json::Value(value.begin().key()));
    if (word->is_string()) {
        const auto& text = word->get_ref<const std::string&>();
        for (std::size_t i = 0; i < WORDS.size(); ++i) {
            if (text == WORDS[i])
                return static_cast<Meanwhile>(i);
        }
        return std::unexpected("unknown variant `" + text +
                               "`, expected one of `vanish`, `edge`, `stay`");
    }
    return std::unexpected(json::invalid_type(value, "enum Meanwhile"));
}

bool holds(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) {
        if (!out.empty())
            out += ", ";
        out += text;
    }
    return out;
}

}  // namespace

json::Value GamesPrefs::serialize() const {
    // The choice is saved as its word, not its number, so that `meanwhile_of` can read it back.
    return json::Value{{"on", on},
                       {"meanwhile", WORDS[static_cast<std::size_t>(meanwhile)]},
                       {"films", films},
                       {"ignored", ignored},
                       {"marked", marked}};
}

std::expected<GamesPrefs, std::string> GamesPrefs::deserialize(const json::Value& value) {
    GamesPrefs prefs;
    json::Record record(value, "GamesPrefs");
    record.field("on", prefs.on)
        .field("meanwhile", prefs.meanwhile, &meanwhile_of)
        .field("films", prefs.films)
        .field("ignored", prefs.ignored)
        .field("marked", prefs.marked);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

// Takes the raw verdict at second `t` and returns true when the settled value flips. Turning on
// needs 2 s of an unbroken verdict, turning off needs `off_delay`. With true at 100, 101 and 102,
// the wait starts at 100 and the value flips at 102.
bool Steady::settle(bool state, std::uint64_t t) {
    // A verdict that agrees with the settled value cancels a wait under way, so a short flicker
    // has to start over.
    if (state == value) {
        pending.reset();
        return false;
    }
    // An empty `pending` differs from true and false alike, so the first differing verdict starts
    // the wait; repeats leave its start alone.
    if (pending != state) {
        pending = state;
        pending_since = t;
    }
    // If the clock steps back, the elapsed time is 0 instead of a huge wrapped number that would
    // flip the value at once.
    const std::uint64_t elapsed = t > pending_since ? t - pending_since : 0;
    if (elapsed < (state ? 2 : off_delay))
        return false;
    value = state;
    pending.reset();
    // The state began about when the wait did, so the 2 s are taken off again: settled at 102, it
    // counts since 100. The floor at 0 keeps the unsigned subtraction from wrapping.
    since = state ? std::optional(t > 2 ? t - 2 : 0) : std::nullopt;
    return true;
}

// This tells nobody: a caller that clears a settled value has to note beforehand whether it was
// on, and relieve the host itself.
void Steady::reset() {
    value = false;
    pending.reset();
    pending_since = 0;
    since.reset();
}

// Any of the three may be empty. `poll` does nothing without a source and finds no films without a
// check. Without a clock the time stays 0, so no wait runs out and neither filter turns on.
Games::Games(front::Source source, film::Check check, UnixClock now_secs)
    : source_(std::move(source)), check_(std::move(check)), now_secs_(std::move(now_secs)) {}

i18n::Strings Games::strings() const {
    return strings::STRINGS;
}

std::string Games::name(const i18n::Tr& tr) const {
    return std::string(tr.get("games.title"));
}

void Games::start(module::Host& host) {
    prefs_ = module::read_settings<GamesPrefs>(host);
}

module::Stance Games::stance() const {
    // The stance's tag is 3 minus the choice: hidden, at the edge, quiet.
    return module::Stance{
        static_cast<std::uint16_t>(module::Stance::Hidden - static_cast<int>(prefs_.meanwhile)), 0};
}

void Games::poll(module::Host& host, module::Instant now) {
    // Switching off in `input` has already cleared the filters and the stance, so leaving early
    // here strands nothing.
    if (!prefs_.on)
        return;
    if (!look_.due(now))
        return;
    if (!source_)
        return;
    // Returning for a passing window leaves `front_` and both filters as they are, so a launcher
    // opened over a game does not start the wait for turning off.
    const std::optional<front::Front>& seen = source_();
    // The program's own windows and the desktop's passing ones change nothing.
    if (seen && front::passing(seen->id))
        return;
    // No window in front (the last one closed) is no game: what hid for a
    // game that quit to an empty desktop comes back.
    if (seen && !seen->name.empty())
        names_[seen->id] = seen->name;
    // The ignored list beats the marked list, and both beat what the app declares. `settings`
    // tests in the same order, so the two must change together.
    bool is_game = false;
    if (!seen)
        is_game = false;
    else if (holds(prefs_.ignored, seen->id))
        is_game = false;
    else if (holds(prefs_.marked, seen->id))
        is_game = true;
    else
        is_game = seen->why.has_value();
    bool is_film = false;
    // A game is not asked about films, which spares the check and keeps one app from counting as
    // both.
    if (seen && !is_game && prefs_.films && check_) {
        const auto [full, kept] = check_(*seen);
        // This call may also learn the app, so leaving it out for some looks would change later
        // verdicts.
        if (learned_.film(seen->id, seen->player, full, kept)) {
            is_film = true;
            std::string label = !seen->name.empty() ? seen->name
                                : !seen->id.empty() ? seen->id
                                                    : std::string(host.tr().get("games.an_app"));
            // The label is not cleared when the film ends, so the settings can still name the app
            // while the film filter waits to turn off.
            if (label != film_label_) {
                film_label_ = std::move(label);
                host.changed(module::Part::Settings);
            }
        }
    }
    // The whole record is compared, not just the id, since the settings also show the name and the
    // reason.
    if (front_ != seen) {
        front_ = seen;
        host.changed(module::Part::Settings);
    }
    const std::uint64_t t = now_secs_ ? now_secs_() : 0;
    const bool was_busy = game_.value || film_.value;
    // Both filters are settled before the results are combined; a short-circuit would keep one of
    // them from seeing this look.
    const bool game_moved = game_.settle(is_game, t);
    const bool film_moved = film_.settle(is_film, t);
    const bool busy = game_.value || film_.value;
    // Going straight from game to film keeps the pair busy, so the host hears nothing. With the
    // game filter turning off while the film filter is on, both values compared here are true.
    if (busy != was_busy)
        host.stance(busy ? std::optional(stance()) : std::nullopt);
    if (game_moved || film_moved)
        host.changed(module::Part::Settings);
}

// The reason is known just for the app in front at the last look. For another app this gives none,
// even if it would declare itself a game.
std::optional<front::Why> Games::declared(std::string_view id) const {
    if (front_ && front_->id == id)
        return front_->why;
    return std::nullopt;
}

std::vector<std::string> Games::names_of(const std::vector<std::string>& ids) const {
    std::vector<std::string> out;
    for (const std::string& id : ids) {
        // Names come from apps seen in front since the module was created and are not saved, so a
        // stored id not seen yet is shown as it is.
        const auto found = names_.find(id);
        out.push_back(found != names_.end() && !found->second.empty() ? found->second : id);
    }
    return out;
}

// The app in front is tried first, then the stored lists. A number that matches nothing gives
// none, and `input` then drops the press without saving.
std::optional<std::string> Games::offered(std::uint32_t item) const {
    if (front_ && sensing::item_of(front_->id) == item)
        return front_->id;
    for (const auto* list : {&prefs_.marked, &prefs_.ignored}) {
        for (const std::string& id : *list) {
            if (sensing::item_of(id) == item)
                return id;
        }
    }
    // This last search still finds an app that left the front between the drawing of the button
    // and the press, provided it had a name.
    for (const auto& [id, name] : names_) {
        if (sensing::item_of(id) == item)
            return id;
    }
    return std::nullopt;
}

void Games::input(module::Input input, module::Host& host) {
    const std::string_view key = input.key.id;
    if (const auto* toggle = std::get_if<module::Toggle>(&input.value); toggle != nullptr) {
        if (input.key.item != 0)
            return;
        if (key == "on") {
            prefs_.on = toggle->on;
            if (!prefs_.on) {
                // Read before the resets, which would wipe the answer. The host is told just when
                // a stance was in force.
                const bool was_busy = game_.value || film_.value;
                game_.reset();
                film_.reset();
                if (was_busy)
                    host.stance(std::nullopt);
                front_.reset();
                look_.reset();
            }
        } else if (key == "films") {
            prefs_.films = toggle->on;
            if (!prefs_.films) {
                // A game that is still on keeps the stance, so it is lifted just when the film was
                // its sole cause.
                const bool film_alone = film_.value && !game_.value;
                film_.reset();
                if (film_alone)
                    host.stance(std::nullopt);
            }
        } else {
            return;
        }
    } else if (const auto* choose = std::get_if<module::Choose>(&input.value); choose != nullptr) {
        // The bound protects the cast below: an index past 2 would later read beyond `WORDS`.
        if (input.key.item != 0 || key != "meanwhile" || choose->index > 2)
            return;
        prefs_.meanwhile = static_cast<Meanwhile>(choose->index);
        // `poll` sends a stance when busy changes, so a new choice made during a game has to be
        // sent from here to show at once.
        if (game_.value || film_.value)
            host.stance(stance());
    } else if (std::holds_alternative<module::Press>(input.value)) {
        if (key == "forget" && input.key.item == 0) {
            // The filters are left alone: the next due look judges by the empty lists and lets the
            // usual delays run.
            prefs_.ignored.clear();
            prefs_.marked.clear();
        } else if (key == "mark" || key == "ignore") {
            const auto id = offered(input.key.item);
            if (!id)
                return;
            if (key == "mark") {
                // For an ignored app that declares itself a game, leaving the ignored list is
                // enough. An ignored app without a declaration is also added to the marked list,
                // or it would still not count.
                const bool was_ignored = holds(prefs_.ignored, *id);
                std::erase(prefs_.ignored, *id);
                if (!(was_ignored && declared(*id)) && !holds(prefs_.marked, *id))
                    prefs_.marked.push_back(*id);
            } else {
                // This press both unmarks and ignores. A marked app with no declaration merely
                // leaves the marked list. One that also declares itself, or one that was not
                // marked, goes on the ignored list, since otherwise its declaration would still
                // make it a game.
                const bool was_marked = holds(prefs_.marked, *id);
                std::erase(prefs_.marked, *id);
                if ((!was_marked || declared(*id)) && !holds(prefs_.ignored, *id))
                    prefs_.ignored.push_back(*id);
                // The game ends at once instead of after `off_delay`, though a film that is on
                // keeps the stance.
                if (front_ && front_->id == *id) {
                    const bool game_alone = game_.value && !film_.value;
                    game_.reset();
                    if (game_alone)
                        host.stance(std::nullopt);
                }
            }
        } else {
            return;
        }
    } else {
        return;
    }
    // Inputs that were not recognised have returned by now, so they cause no write.
    save(host);
}

void Games::save(module::Host& host) {
    module::save_settings(host, "games", prefs_);
}

std::vector<ui::Section> Games::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = std::string(tr.get("games.title"));
    const module::ControlKey on_key{"on", 0};
    section.controls.emplace_back(
        ui::control::Toggle{tr.with("games.on"), tr.with("games.on_about"), on_key, prefs_.on});
    // While the module is off, its switch is the one control shown.
    if (prefs_.on) {
        // An option's position comes back as `choose->index` and is cast to `Meanwhile`, so the
        // options must keep the order of `LABELS`.
        std::vector<std::string> options;
        for (const std::string_view label : LABELS)
            options.push_back(tr.with(label));
        section.controls.emplace_back(ui::control::Pick{
            static_cast<std::size_t>(prefs_.meanwhile), tr.with("games.meanwhile"),
            std::move(options), std::nullopt, module::ControlKey{"meanwhile", 0}, 0});
        section.controls.emplace_back(
            ui::control::Toggle{tr.with("games.films"), tr.with("games.films_about"),
                                module::ControlKey{"films", 0}, prefs_.films});
        const std::string an_app = tr.with("games.an_app");
        if (film_.value && film_.since) {
            // When no text can be made for the time, the line is left out rather than shown
            // without it.
            if (const auto time =
                    sensing::hours_minutes(static_cast<std::int64_t>(*film_.since), tr.locale))
                section.controls.emplace_back(ui::control::Say{tr.with(
                    "games.film_since", {{"time", *time}, {"app", film_label_.value_or(an_app)}})});
        }
        if (front_) {
            const std::string app = !front_->name.empty() ? front_->name
                                    : !front_->id.empty() ? front_->id
                                                          : an_app;
            // Just the item of this key is used below; it is the number `offered` looks up on a
            // press.
            const module::ControlKey app_key{"", sensing::item_of(front_->id)};
            const bool marked = holds(prefs_.marked, front_->id);
            // An app that does not count as a game is offered for marking. Otherwise the reason is
            // shown along with a button to stop it counting.
            if (holds(prefs_.ignored, front_->id) || (!marked && !front_->why)) {
                section.controls.emplace_back(ui::control::Button{
                    tr.with("games.mark", {{"app", app}}), tr.with("games.mark", {{"app", app}}),
                    std::nullopt, module::ControlKey{"mark", app_key.item}});
            } else {
                // Both tests look at the settled value, so during the 2 s wait the reason already
                // shows but this line does not.
                if (game_.value && game_.since) {
                    if (const auto time = sensing::hours_minutes(
                            static_cast<std::int64_t>(*game_.since), tr.locale))
                        section.controls.emplace_back(ui::control::Say{
                            tr.with("games.since", {{"time", *time}, {"app", app}})});
                }
                // The user's mark is named before the app's own reason. An unmarked app reaches
                // this point just when `why` is set, so whatever is not `Says` is `Steam`.
                const std::string_view reason = marked                            ? "games.marked"
                                                : front_->why == front::Why::Says ? "games.says"
                                                                                  : "games.steam";
                section.controls.emplace_back(ui::control::Say{tr.with(reason, {{"app", app}})});
                // Both labels send "ignore"; `input` tells them apart by whether the app was
                // marked.
                const std::string_view label = marked ? "games.unmark" : "games.ignore";
                section.controls.emplace_back(ui::control::Button{
                    tr.with(label, {{"app", app}}), tr.with(label, {{"app", app}}), std::nullopt,
                    module::ControlKey{"ignore", app_key.item}});
            }
        }
        if (!prefs_.marked.empty())
            section.controls.emplace_back(ui::control::Say{
                tr.with("games.marked_list", {{"apps", joined(names_of(prefs_.marked))}})});
        if (!prefs_.ignored.empty())
            section.controls.emplace_back(ui::control::Say{
                tr.with("games.ignored_list", {{"apps", joined(names_of(prefs_.ignored))}})});
        // The lists and this button do not depend on an app being in front, so stored choices can
        // be cleared from an empty desktop too.
        if (!prefs_.marked.empty() || !prefs_.ignored.empty()) {
            const std::string forget = tr.with("games.forget");
            section.controls.emplace_back(
                ui::control::Button{forget, forget, std::nullopt, module::ControlKey{"forget", 0}});
        }
    }
    section.bubbles = {{on_key, ui::Bubble::Hush}};
    section.anchor = on_key;
    section.page = ui::Page::Reactions;
    section.band = ui::Band::Quiet;
    return {std::move(section)};
}

}  // namespace quenlo::modules::games
