#pragma once
// Calendar colours as Evolution Data Server stores them: "#rgb", "#rrggbb",
// "#rrrgggbbb" or "#rrrrggggbbbb".

#include <optional>
#include <string_view>

#include "platform/calendar/store.hpp"

namespace quenlo::platform::calendar {

// The sRGB colour of such a text, each channel scaled to 0..255 and
// rounded; none for anything else.
[[nodiscard]] std::optional<Rgb> colour_of(std::string_view text);

}  // namespace quenlo::platform::calendar
