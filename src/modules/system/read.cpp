/*
 * Turns pairs of counter readings, per-process loads and executable paths into the shares, names
 * and texts the system module shows. The functions keep no state between calls. Tick differences
 * go through `busy_of` before `cores` sums them by group. Paths are cut by `pieces`, `bundle_name`
 * looks for an app among the parts, and `owner_name` and `owner_bundle` each walk a chain with it,
 * so both settle on the same path. Where the data can't give a share or a name, the result is
 * empty rather than zero.
 */
#include "modules/system/read.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "base/outside_text.hpp"

namespace quenlo::modules::system::read {

namespace {

struct Busy {
    std::uint64_t busy = 0;
    std::uint64_t total = 0;
};

// The differences are taken in 32 bits on purpose, so a counter that wrapped between the readings
// still counts right: from 4294967290 to 10 gives 16. The sums are 64-bit so that adding the four
// can't wrap.
Busy busy_of(const Ticks& before, const Ticks& now) {
    const std::uint32_t user = now.user - before.user;
    const std::uint32_t system = now.system - before.system;
    const std::uint32_t nice = now.nice - before.nice;
    const std::uint32_t idle = now.idle - before.idle;
    const std::uint64_t busy = std::uint64_t{user} + system + nice;
    return Busy{busy, busy + idle};
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The views point into `path`, whose
// characters must outlive the list.
std::vector<std::string_view> pieces(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view piece = path.substr(0, slash);
        if (!piece.empty())
            out.push_back(piece);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    return out;
}

}  // namespace

std::optional<std::pair<float, float>> cores(std::span<const Ticks> before,
                                             std::span<const Ticks> now, std::size_t efficient) {
    if (efficient == 0 || efficient >= now.size() || before.size() != now.size())
        return std::nullopt;
    Busy slow;
    Busy fast;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Busy b = busy_of(before[i], now[i]);
        Busy& group = i < efficient ? slow : fast;
        group.busy += b.busy;
        group.total += b.total;
    }
    // A group without a single tick would make the division below 0 / 0.
    if (slow.total == 0 || fast.total == 0)
        return std::nullopt;
    return std::pair(
        static_cast<float>(static_cast<double>(fast.busy) / static_cast<double>(fast.total)),
        static_cast<float>(static_cast<double>(slow.busy) / static_cast<double>(slow.total)));
}

std::vector<AppLoad> top_apps(std::span<const std::pair<std::string, std::uint64_t>> loads,
                              std::uint64_t budget, std::size_t n) {
    if (budget == 0)
        return {};
    std::map<std::string, std::uint64_t> sums;
    for (const auto& [name, nanos] : loads) {
        std::uint64_t& sum = sums[name];
        // A sum that would wrap stays at the largest value, so a huge load can't turn into a small
        // one.
        sum = sum + nanos < sum ? UINT64_MAX : sum + nanos;
    }
    std::vector<AppLoad> apps;
    for (auto& [name, sum] : sums) {
        float share = static_cast<float>(static_cast<double>(sum) / static_cast<double>(budget));
        if (!(share < 1))
            share = 1;
        if (share < 0.005F)
            continue;
        apps.push_back(AppLoad{name, std::nullopt, share});
    }
    // The map gave names in byte order, so a stable sort keeps them so on a tie.
    std::stable_sort(apps.begin(), apps.end(),
                     [](const AppLoad& a, const AppLoad& b) { return a.share > b.share; });
    if (apps.size() > n)
        apps.resize(n);
    return apps;
}

std::optional<std::string> bundle_name(std::string_view path) {
    const auto parts = pieces(path);
    for (const std::string_view piece : parts) {
        if (piece.size() >= 4 && piece.ends_with(".app"))
            return std::string(piece.substr(0, piece.size() - 4));
    }
    // Reached when no part is an ".app". The walk back from the ".xpc" finds the nearest enclosing
    // framework: "/L/Foo.framework/XPCServices/Bar.xpc/Bar" gives "Foo", and without the framework
    // part it gives "Bar".
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].ends_with(".xpc"))
            continue;
        for (std::size_t j = i; j-- > 0;) {
            if (parts[j].ends_with(".framework"))
                return std::string(parts[j].substr(0, parts[j].size() - 10));
        }
        return std::string(parts[i].substr(0, parts[i].size() - 4));
    }
    return std::nullopt;
}

std::optional<std::string> owner_name(std::span<const std::string> chain) {
    if (chain.empty())
        return std::nullopt;
    // A program's file name is outside text: no control may make it read other than it shows.
    for (const std::string& path : chain) {
        if (auto name = bundle_name(path))
            return base::without_controls(*name, base::Breaks::ToSpace);
    }
    // Only the process's own path counts here, so a plain tool is not named after its parent.
    const auto parts = pieces(chain.front());
    if (parts.empty())
        return std::nullopt;
    return base::without_controls(parts.back(), base::Breaks::ToSpace);
}

std::optional<std::string> owner_bundle(std::span<const std::string> chain) {
    for (const std::string& path : chain) {
        if (!bundle_name(path))
            continue;
        if (const auto at = path.find(".app/"); at != std::string::npos)
            return path.substr(0, at + 4);
        if (path.ends_with(".app"))
            return path;
        // The path that gave the owner its name is a service or framework, so the search stops: a
        // parent's ".app" further on would not fit that name.
        return std::nullopt;
    }
    return std::nullopt;
}

// With 1, 2, 3 and `n` 5 the result is 1, 1, 1, 2, 3; with `n` 2 it is 2, 3.
std::vector<float> last(std::span<const float> values, std::size_t n) {
    if (values.empty())
        return {};
    std::vector<float> out;
    out.reserve(n);
    if (values.size() < n)
        out.assign(n - values.size(), values.front());
    const std::size_t from = values.size() > n ? values.size() - n : 0;
    out.insert(out.end(), values.begin() + static_cast<std::ptrdiff_t>(from), values.end());
    return out;
}

std::string gigabytes(std::uint64_t bytes, bool french) {
    // For example 7.96 is written "8" and 7.94 is written "7.9".
    const double x = static_cast<double>(bytes) / 1073741824.0;
    std::string text = std::abs(x - std::round(x)) < 0.05 ? fmt::format("{:.0f}", std::round(x))
                                                          : fmt::format("{:.1f}", x);
    if (french)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace quenlo::modules::system::read
