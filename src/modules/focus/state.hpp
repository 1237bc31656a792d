#pragma once
// What the Focus module sees of a Focus: a marker file the user's own
// automations write into the support folder ("focus": "on" or "off"), and
// the desktop's Do Not Disturb (`platform::do_not_disturb`). Read on the
// sampler thread "quenlo-focus" every 10 s and combined into one reading.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::focus::state {

// A Focus: 0 off, 1 on, 2 cannot tell.
inline constexpr std::uint8_t OFF = 0;
inline constexpr std::uint8_t ON = 1;
inline constexpr std::uint8_t CANNOT_TELL = 2;

// Which sources answered.
inline constexpr std::uint8_t MARKER = 0;
inline constexpr std::uint8_t DESKTOP = 1;
inline constexpr std::uint8_t BOTH = 2;
inline constexpr std::uint8_t NEITHER = 3;

struct Reading {
    std::uint8_t on = CANNOT_TELL;
    std::uint8_t source = NEITHER;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// The marker's text: "1", "on", "true" on; "0", "off", "false" or blank
// off (trimmed, any ASCII case); anything else, or no file, cannot tell.
[[nodiscard]] std::uint8_t marker(const std::optional<std::string>& text);

// The desktop's answers: on when either says so, off when one answered and
// neither says on, cannot tell when neither answered.
[[nodiscard]] std::uint8_t desktop(std::optional<bool> banners_off, std::optional<bool> inhibited);

// The two sources combined: the desktop alone when the marker cannot tell;
// else on when either says on.
[[nodiscard]] Reading reading(const std::optional<std::string>& marker_text,
                              std::uint8_t desktop_state);

struct Sources {
    std::function<std::optional<std::string>()> marker;
    std::function<std::uint8_t()> desktop;
};

// The marker file at `marker_file` and this desktop's Do Not Disturb.
[[nodiscard]] Sources system_sources(std::filesystem::path marker_file);

using Sampler = sensing::Sampler<Reading>;
using Starter = std::function<std::optional<Sampler>()>;

// First after 5 s, then every 10 s; none without a support folder or in
// safe boot.
[[nodiscard]] Starter sampler_starter();
[[nodiscard]] Starter sampler_starter(Sources sources);

}  // namespace quenlo::modules::focus::state
