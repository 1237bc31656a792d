#pragma once
// Where the detail window opens: one of the settings pages, the
// conversation page, the settings at their own current page, or the
// welcome page. The settings pages keep their numbers (0 to 21, as
// `module::ui::Page`), so a place fits the byte the signals carry.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "module/ui/section.hpp"

namespace quenlo::ui::detail {

enum class Place : std::uint8_t {
    // 0 to 21: the settings page of that number (`place_of`).
    Conversation = 22,
    Settings = 23,  // the settings at their current page
    Welcome = 25,
};

// The place of one settings page.
[[nodiscard]] constexpr Place place_of(module::ui::Page page) {
    return static_cast<Place>(page);
}

// The settings page a place shows: its own page; for `Settings` the
// settings' current page (none when they have none); none for the
// conversation, the welcome and any other number.
[[nodiscard]] constexpr std::optional<module::ui::Page> page_of(
    Place place, std::optional<module::ui::Page> current) {
    if (place == Place::Settings) {
        return current;
    }
    if (static_cast<std::size_t>(place) >= module::ui::page_count) {
        return std::nullopt;
    }
    return static_cast<module::ui::Page>(place);
}

}  // namespace quenlo::ui::detail
