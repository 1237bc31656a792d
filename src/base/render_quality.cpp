/*
 * Maps each quality to its words and back by using the enumerator's value as an index into two
 * parallel tables.
 */
#include "base/render_quality.hpp"

#include <array>

#include "base/text.hpp"

namespace quenlo::render {

namespace {
// Both tables must keep the enumerators' order: Effects has the value 2 and so reads the third
// entry.
constexpr std::array<std::string_view, 3> codes{"battery", "balanced", "effects"};
constexpr std::array<std::string_view, 3> names{"Battery", "Balanced", "Effects"};
}  // namespace

std::string_view code(Quality quality) {
    // A value outside the enumerators throws std::out_of_range.
    return codes.at(static_cast<std::size_t>(quality));
}

std::string_view name(Quality quality) {
    return names.at(static_cast<std::size_t>(quality));
}

std::optional<Quality> from_code(std::string_view text) {
    const std::string_view word = base::trim(text);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (base::equals_ignoring_ascii_case(word, codes[i])) {
            return static_cast<Quality>(i);
        }
    }
    return std::nullopt;
}

}  // namespace quenlo::render
