/*
 * Computes transfer rates from two sets of counters and writes a rate as a short number with its
 * unit. Nothing is kept between calls: the caller supplies both readings and the time between
 * them.
 */
#include "modules/network/read.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quenlo::modules::network::read {

std::optional<Rates> rates(std::span<const Counter> before, std::span<const Counter> now,
                           double seconds) {
    if (!std::isfinite(seconds) || !(seconds > 0))
        return std::nullopt;
    double down = 0;
    double up = 0;
    for (const Counter& current : now) {
        const auto earlier = std::find_if(before.begin(), before.end(),
                                          [&](const Counter& c) { return c.name == current.name; });
        // A new interface has no baseline; counting its whole total would show as a false burst.
        if (earlier == before.end())
            continue;
        if (current.in >= earlier->in)
            down += static_cast<double>(current.in - earlier->in);
        if (current.out >= earlier->out)
            up += static_cast<double>(current.out - earlier->out);
    }
    return Rates{down / seconds, up / seconds};
}

std::pair<std::string, Unit> rate(bool french, double bytes_per_second) {
    const double x = std::isnan(bytes_per_second) ? 0 : std::max(bytes_per_second, 0.0);
    const double kilobytes = std::round(x / 1000);
    if (kilobytes < 1000)
        return {fmt::format("{:.0f}", kilobytes), Unit::KB};
    // The unit is chosen after rounding, so 999,960,000 bytes per second becomes "1" gigabyte
    // rather than "1000" megabytes. Likewise 999,500 rounds to 1000 kilobytes and is written as
    // "1" megabyte.
    const bool mega = std::round(x / 1e6 * 10) / 10 < 1000;
    const double b = mega ? x / 1e6 : x / 1e9;
    const double v = std::round(b * 10) / 10;
    std::string text = v < 10 && v != std::floor(v) ? fmt::format("{:.1f}", v)
                                                    : fmt::format("{:.0f}", std::round(b));
    if (french)
        std::replace(text.begin(), text.end(), '.', ',');
    return {std::move(text), mega ? Unit::MB : Unit::GB};
}

}  // namespace quenlo::modules::network::read
