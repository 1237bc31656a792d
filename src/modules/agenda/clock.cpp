#include "modules/agenda/clock.hpp"

#include <fmt/format.h>

#include <ctime>

#include "module/talk/chars.hpp"

namespace quenlo::modules::agenda::kit {

namespace chars = module::talk::chars;

std::string clock(std::int64_t moment, const i18n::Tr& tr, const ClockKeys& keys) {
    if (moment < 0)
        return {};
    const auto time = static_cast<std::time_t>(moment);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return {};
    const std::string minute = fmt::format("{:02}", local.tm_min);
    const bool whole = local.tm_min == 0;
    std::string_view key;
    int hour = local.tm_hour;
    if (tr.lang() == i18n::Lang::Fr) {
        key = whole ? keys.pm : keys.pm_minutes;
    } else {
        const bool morning = local.tm_hour < 12;
        hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
        key = morning ? (whole ? keys.am : keys.am_minutes) : (whole ? keys.pm : keys.pm_minutes);
    }
    const std::string h = std::to_string(hour);
    return tr.with(key, {{"h", h}, {"m", minute}});
}

std::string shorten(std::string_view text, std::size_t n) {
    std::string joined;
    std::size_t count = 0;
    bool gap = false;
    for (const chars::Char& c : chars::decode(text)) {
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
    std::string cut(chars::first(joined, n == 0 ? 0 : n - 1));
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + "…";
}

}  // namespace quenlo::modules::agenda::kit
