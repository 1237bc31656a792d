#pragma once
// The module "games": while the app in front is a game (its desktop entry
// says so, it comes from a Steam library, GameMode tunes the computer for
// it, or the user counts it as one), and when the user wants it while a film
// plays full screen, the creature steps aside: it leaves the screen, waits
// at its edge, or stays in sight and quiet. Full screen alone never makes a
// game. Read in `poll` every 2 s; the settings show what is in front and let
// the user count an app as a game or ignore it.

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/clocks.hpp"
#include "modules/games/film.hpp"
#include "modules/games/front.hpp"
#include "modules/sensing/every.hpp"

namespace quenlo::modules::games {

// What the creature does while a game or a film is in front.
enum class Meanwhile : std::uint8_t { Vanish, Edge, Stay };

// The section "games" of the settings file.
struct GamesPrefs {
    bool on = true;
    Meanwhile meanwhile = Meanwhile::Vanish;
    bool films = true;
    std::vector<std::string> ignored;  // app ids that never count as games
    std::vector<std::string> marked;   // app ids the user counts as games

    json::Value serialize() const;
    [[nodiscard]] static std::expected<GamesPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const GamesPrefs&, const GamesPrefs&) = default;
};

// A state that settles once it has been seen for long enough: on after 2 s,
// off after `off_delay`.
struct Steady {
    bool value = false;
    std::optional<bool> pending;
    std::uint64_t pending_since = 0;
    std::optional<std::uint64_t> since;  // when it settled on
    std::uint64_t off_delay = 5;

    // One sighting at `t`; gives whether `value` changed.
    bool settle(bool state, std::uint64_t t);
    void reset();
};

class Games final : public module::Module {
  public:
    Games(front::Source source, film::Check check, UnixClock now_secs);

    std::string_view id() const override { return "games"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;

    // The reason of the app in front, when `id` is that app.
    [[nodiscard]] std::optional<front::Why> declared(std::string_view id) const;
    // Each id's shown name when one was seen, else the id.
    [[nodiscard]] std::vector<std::string> names_of(const std::vector<std::string>& ids) const;

    const GamesPrefs& prefs() const { return prefs_; }
    const Steady& game() const { return game_; }
    const Steady& film() const { return film_; }
    const std::optional<front::Front>& front() const { return front_; }
    const UnixClock& now_secs() const { return now_secs_; }

  private:
    void save(module::Host& host);
    // The app id behind a "mark" or "ignore" button, by its item.
    [[nodiscard]] std::optional<std::string> offered(std::uint32_t item) const;
    [[nodiscard]] module::Stance stance() const;

    Steady game_{.off_delay = 5};
    Steady film_{.off_delay = 10};
    GamesPrefs prefs_;
    film::Films learned_;
    std::optional<std::string> film_label_;
    std::optional<front::Front> front_;
    sensing::Every look_{std::chrono::seconds(2)};  // the front app, every 2 s
    front::Source source_;
    film::Check check_;
    UnixClock now_secs_;
    std::map<std::string, std::string> names_;  // app id -> shown name
};

}  // namespace quenlo::modules::games
