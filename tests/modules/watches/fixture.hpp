#pragma once
// What the watches' tests share: local times in a pinned zone (Paris, with
// its changes of daylight saving time), readings as a survey would gather
// them, a host that hands out the survey the test gathered, and the module
// over a settings file in a temporary folder, a clock and away looks the
// test sets.

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/i18n/core.hpp"
#include "module/talk.hpp"
#include "modules/sensing/fixture.hpp"
#include "modules/watches/engine.hpp"
#include "modules/watches/strings.hpp"
#include "modules/watches/watches.hpp"
#include "test_support/recording_host.hpp"

namespace quenlo::modules::watches::testing {

namespace reading = module::watch::reading;
namespace condition = module::watch::condition;
using module::watch::Rule;

// Local times in Paris: UTC+1 in winter, UTC+2 from 31 March 2024 02:00
// (which becomes 03:00) to 27 October 2024 03:00 (which becomes 02:00).
inline void pin_zone() {
    ::setenv("TZ", "Europe/Paris", 1);
    ::tzset();
}

// The Unix time of a local time in 2024.
inline std::uint64_t local(int month, int day, int hour, int minute = 0, int second = 0) {
    pin_zone();
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<std::uint64_t>(std::mktime(&t));
}

// Wednesday 13 March 2024 at a local time.
inline std::uint64_t march(int hour, int minute = 0, int second = 0) {
    return local(3, 13, hour, minute, second);
}

// One module of a survey: its id, its name, whether it shows a card, and
// its readings.
struct Shown {
    std::string_view id;
    std::vector<module::watch::Reading> readings;
    bool card = false;
    std::string name = "";
};

inline module::talk::Survey survey_of(std::initializer_list<Shown> modules) {
    module::talk::Survey survey;
    for (const Shown& m : modules) {
        module::talk::Surveyed s;
        s.id = m.id;
        s.name = m.name.empty() ? std::string(m.id) : m.name;
        s.readings = m.readings;
        if (m.card)
            s.cards.push_back(module::ui::Card{});
        survey.modules.push_back(std::move(s));
    }
    return survey;
}

inline engine::Seen seen_of(std::initializer_list<Shown> modules) {
    return engine::Seen::of(survey_of(modules));
}

inline reading::Battery on_battery(std::uint8_t percent) {
    return reading::Battery{false, false, false, percent};
}
inline reading::Battery plugged(std::uint8_t percent, bool charged = false) {
    return reading::Battery{true, !charged, charged, percent};
}

// A recording host that also hands out a survey and counts the asks.
class SurveyHost final : public test_support::RecordingHost {
  public:
    using RecordingHost::RecordingHost;
    const module::talk::Survey* survey() const override { return held ? &*held : nullptr; }
    void want_survey() override { ++asked; }

    std::optional<module::talk::Survey> held;
    int asked = 0;
};

// The watches module over a settings file, the texts in one language, a
// clock the test sets and away looks it sends.
struct Bench {
    explicit Bench(std::optional<std::string> section = std::nullopt,
                   i18n::Lang lang = i18n::Lang::En, std::uint64_t away_secs = 300)
        : world(strings::STRINGS, lang),
          watches(away.starter(), away_secs, march(10), [this] { return clock; }) {
        pin_zone();
        world.tr.address = i18n::Address::Vous;
        if (section)
            world.section("watches", *section);
        host = std::make_unique<SurveyHost>(world.prefs, world.tr, "watches");
    }

    void start() { watches.start(*host); }

    // One tick at the clock's time; the tick's instant follows the clock.
    void poll() { watches.poll(*host, module::Instant{} + std::chrono::seconds(clock)); }
    // Polls at `t`.
    void poll_at(std::uint64_t t) {
        clock = t;
        poll();
    }
    // The app gathers a survey of `modules` when one was asked for, then ticks.
    void surveyed_at(std::uint64_t t, std::initializer_list<Shown> modules) {
        host->held = survey_of(modules);
        poll_at(t);
    }

    void press(std::string_view key, std::uint32_t item = 0) {
        watches.input(module::Input{{key, item}, module::Press{}}, *host);
    }
    void type(std::string_view key, std::string text) {
        watches.input(module::Input{{key, 0}, module::Text{std::move(text)}}, *host);
    }
    void toggle(std::string_view key, bool on) {
        watches.input(module::Input{{key, 0}, module::Toggle{on}}, *host);
    }
    Added add(Rule rule) { return watches.add(std::move(rule), *host); }

    // The alert last handed to the host, if any was.
    std::optional<module::Alert> alert() const {
        return host->alerts.empty() ? std::nullopt : host->alerts.back();
    }
    // The section as the file now holds it.
    json::Value section() const { return world.prefs.map().value("watches", json::Value()); }

    std::uint64_t clock = march(10);
    modules::testing::World world;
    modules::testing::Feed<away::Look> away;
    Watches watches;
    std::unique_ptr<SurveyHost> host;
};

}  // namespace quenlo::modules::watches::testing
