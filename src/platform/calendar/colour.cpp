#include "platform/calendar/colour.hpp"

#include <cstdint>

namespace quenlo::platform::calendar {

namespace {

std::optional<std::uint32_t> hex_of(std::string_view digits) {
    std::uint32_t value = 0;
    for (const char c : digits) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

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
        const auto value = hex_of(text.substr(channel * width, width));
        if (!value)
            return std::nullopt;
        colour[channel] = static_cast<std::uint8_t>((*value * 255 + top / 2) / top);
    }
    return colour;
}

}  // namespace quenlo::platform::calendar
