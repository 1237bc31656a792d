/*
 * Turns a hex colour of one to four digits per channel into 8-bit channels.
 */
#include "platform/calendar/colour.hpp"

#include <charconv>
#include <cstdint>

namespace quenlo::platform::calendar {

std::optional<Rgb> colour_of(std::string_view text) {
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    if (text.empty() || text.size() % 3 != 0 || text.size() > 12)
        return std::nullopt;
    const std::size_t width = text.size() / 3;
    const std::uint32_t top = (1u << (4 * width)) - 1;
    Rgb colour{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const std::string_view digits = text.substr(channel * width, width);
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // from_chars stops quietly at a bad digit, so "1g" is caught by where it ended.
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        // Adding half of top rounds to nearest: in "#f80" the 8 gives (8 * 255 + 7) / 15 = 136.
        colour[channel] = static_cast<std::uint8_t>((value * 255 + top / 2) / top);
    }
    return colour;
}

}  // namespace quenlo::platform::calendar
