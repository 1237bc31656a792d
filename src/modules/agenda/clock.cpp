/*
 * Fits times and titles for display; neither function keeps state, and a time that cannot be had
 * comes back as an empty text.
 */
#include "modules/agenda/clock.hpp"

#include <fmt/format.h>

#include <ctime>

#include "base/dates.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::agenda::kit {

namespace chars = module::talk::chars;

std::string clock(std::int64_t moment, const i18n::Tr& tr) {
    if (moment < 0)
        return {};
    const auto time = static_cast<std::time_t>(moment);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return {};
    return dates::written(local, dates::Form::Time, tr.locale);
}

// A space is written just when another character follows, which trims both ends. With n = 3, "a  b
// c" is joined to "a b c", five characters; the first two are "a ", the space goes, and the answer
// is "a…".
std::string shorten(std::string_view text, std::size_t n) {
    std::string joined;
    std::size_t count = 0;
    bool gap = false;
    // Past n + 1 characters the answer is the cut: a long text (a copied
    // megabyte) is walked only as far as that.
    for (std::size_t at = 0; at < text.size() && count <= n;) {
        const chars::Char c = chars::at(text, at);
        at = c.end;
        if (chars::is_space(c.cp)) {
            gap = !joined.empty();
            continue;
        }
        if (gap) {
            joined += ' ';
            ++count;
            gap = false;
        }
        joined.append(text.substr(c.begin, c.end - c.begin));
        ++count;
    }
    if (count <= n)
        return joined;
    // One character is left free for the ellipsis; for n = 0 the guard keeps the subtraction from
    // wrapping.
    std::string cut(chars::first(joined, n == 0 ? 0 : n - 1));
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + "…";
}

}  // namespace quenlo::modules::agenda::kit
