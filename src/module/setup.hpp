#pragma once
// The global setup of the creature and the app. Only the creature module
// makes it (from its stored settings and the environment overrides) and hands
// it over through `Host::setup`; the app core applies it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/i18n.hpp"
#include "base/render_quality.hpp"
#include "module/pocket/pocket.hpp"

namespace quenlo::module {

// How the creature tells a glance: not at all, as a pill, or in its bubble.
enum class Tell : std::uint8_t { Never = 0, Pill = 1, Bubble = 2 };
// How often ordinary remarks, glances and musings come.
enum class Talk : std::uint8_t { Never = 0, Rarely = 1, Often = 2 };
// How long a hiding the user asks for lasts.
enum class HideFor : std::uint8_t { QuarterHour = 0, Hour = 1, UntilCalled = 2 };

struct Setup {
    // The name shown when the user gave none.
    static constexpr std::string_view default_name = "Quenlo";
    // A tidied name holds at most this many characters.
    static constexpr std::size_t name_limit = 24;

    std::string name{default_name};  // made by `name_of`
    // The built-in profiles, "everyday" active, the shortcut Control+Option+Space
    // on, follow-Focus off.
    pocket::Pocket pocket;
    std::string_view kind = "jelly";  // "jelly", "verazuv", "vuvev", "zerov" or "zuvur"
    std::size_t theme = 0;            // index of the kind's colour theme
    double scale = 1.0;               // size factor; see `clamp_scale`
    std::uint64_t met_at = 0;         // first meeting, seconds since 1970; 0 when never
    bool battery_on_low_power = true;
    bool shielded = false;  // keep the app's windows out of screen captures
    bool edge_hiding = true;
    bool menu_bar = true;
    bool hide_whole = true;  // hide the whole creature rather than peek
    i18n::Address address = i18n::Address::Tu;
    render::Quality quality = render::Quality::Balanced;
    // Whether the user (or QUENLO_QUALITY) chose the quality; a software GL
    // renderer otherwise draws at the battery quality.
    bool quality_chosen = true;
    std::optional<i18n::Lang> lang;  // none follows the system
    // The creature module's choices, at its defaults.
    std::uint8_t pointer_play = 1;  // off, chase, catch
    Tell tell = Tell::Bubble;
    Talk talk = Talk::Rarely;
    std::uint8_t lively = 1;  // calm, lively, very lively
    HideFor hide_for = HideFor::QuarterHour;

    // The typed name without control characters, every run of white space
    // made one space, cut to at most `name_limit` characters on a grapheme
    // boundary (`base::tidy_name`), then without trailing white space. Bytes
    // that are not UTF-8 become U+FFFD.
    static std::string tidy_name(std::string_view text);

    // `tidy_name`, or the default name when that is empty.
    static std::string name_of(std::string_view text);

    // A size factor that is not finite gives 1.0; others are held to 0.5 to 3.0.
    static double clamp_scale(double scale);

    friend bool operator==(const Setup&, const Setup&) = default;
};

}  // namespace quenlo::module
