#include "module/setup.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

namespace quenlo::module {

std::string Setup::tidy_name(std::string_view text) {
    std::string out;
    std::size_t count = 0;    // characters in `out`
    bool space_owed = false;  // a run of white space was met after a word
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    while (at < length && count < name_limit) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c >= 0 && u_isUWhiteSpace(c)) {
            space_owed = !out.empty();
            continue;
        }
        if (space_owed) {
            out.push_back(' ');
            space_owed = false;
            if (++count == name_limit) {
                break;
            }
        }
        if (c < 0) {
            out.append("\xEF\xBF\xBD");  // U+FFFD for a byte that is not UTF-8
        } else {
            out.append(
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        }
        ++count;
    }
    // The cut may end on the space between two words.
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::string Setup::name_of(std::string_view text) {
    std::string name = tidy_name(text);
    return name.empty() ? std::string(default_name) : name;
}

double Setup::clamp_scale(double scale) {
    if (!std::isfinite(scale)) {
        return 1.0;
    }
    return std::clamp(scale, 0.5, 3.0);
}

}  // namespace quenlo::module
