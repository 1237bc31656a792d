/*
 * Estimates whether a text is too long for the bubble: a code fence or two table rows decide it,
 * else the wrapped line count does.
 */
#include <algorithm>

#include "module/talk/chars.hpp"
#include "ui/creature/bubble/bubble.hpp"

namespace quenlo::ui::speech {

namespace {
// The bubble shows at most this many lines.
constexpr std::size_t most_lines = 10;
}  // namespace

bool too_long_at(std::string_view text, std::size_t per_line) {
    namespace chars = module::talk::chars;
    if (text.find("```") != std::string_view::npos) {
        return true;
    }
    // Avoids dividing by zero below.
    const std::size_t width = std::max<std::size_t>(per_line, 1);
    std::size_t table_lines = 0;
    std::size_t laid_out = 0;
    for (const std::string_view line : chars::lines(text)) {
        const std::string_view trimmed = chars::trim(line);
        if (trimmed.size() >= 2 && trimmed.front() == '|') {
            ++table_lines;
        }
        const std::size_t n = chars::count(line);
        // Rounds up: 41 characters at 20 per line take 3 lines, and an empty line still takes one.
        laid_out += n == 0 ? 1 : (n + width - 1) / width;
    }
    return table_lines >= 2 || laid_out > most_lines;
}

}  // namespace quenlo::ui::speech
