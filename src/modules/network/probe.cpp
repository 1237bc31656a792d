/*
 * Makes one sample per turn from the interface table, the byte counters and the connection's
 * verdict. `Step` calls `interfaces` to gather counters and learn whether an address exists, then
 * `reach` to decide online or not, and last compares the counters with those of the turn before.
 * That memory is the only state kept between turns, so one `Step` must serve consecutive turns for
 * rates to appear.
 */
#include "modules/network/probe.hpp"

#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace quenlo::modules::network::probe {

Source system_source() {
    return Source{
        [] { return platform::net::table(); },
        [](const std::string& name) { return platform::net::counters(name); },
        [](const std::string& name) { return platform::net::bridged(name); },
        [] { return platform::net::default_route(); },
    };
}

bool counted(const platform::net::Entry& entry, const Source& source) {
    constexpr unsigned live = IFF_UP | IFF_RUNNING;
    if ((entry.flags & live) != live || (entry.flags & IFF_LOOPBACK) != 0)
        return false;
    // Asked last, so only live interfaces cost a bridge lookup. A source without this function
    // treats none as bridged.
    return !source.bridged || !source.bridged(entry.name);
}

Found interfaces(const Source& source) {
    Found found;
    const auto table = source.table ? source.table() : std::unexpected(std::string("no table"));
    if (!table)
        return found;
    // An interface has an entry per address: each name is judged once.
    std::vector<std::pair<std::string, bool>> judged;
    auto counts = [&](const platform::net::Entry& entry) {
        for (const auto& [name, yes] : judged) {
            if (name == entry.name)
                return yes;
        }
        judged.emplace_back(entry.name, counted(entry, source));
        return judged.back().second;
    };
    std::vector<std::string> seen;
    for (const platform::net::Entry& entry : *table) {
        // IP entries only show that an address exists; the AF_PACKET entry stands for the
        // interface itself and is the one that leads to its counters.
        if (entry.family != AF_INET && entry.family != AF_INET6 && entry.family != AF_PACKET)
            continue;
        if (!counts(entry))
            continue;
        if (entry.family != AF_PACKET) {
            found.addressed = true;
            continue;
        }
        // A name listed twice would have its bytes added twice in `read::rates`.
        if (std::find(seen.begin(), seen.end(), entry.name) != seen.end())
            continue;
        seen.push_back(entry.name);
        if (const auto counters = source.counters ? source.counters(entry.name) : std::nullopt)
            found.counters.push_back(read::Counter{entry.name, counters->in, counters->out});
    }
    return found;
}

Reach reach(platform::connectivity::Connectivity verdict, std::optional<bool> route,
            bool addressed) {
    using platform::connectivity::Connectivity;
    switch (verdict) {
        case Connectivity::Full:
            return {true, read::Hindrance::None};
        case Connectivity::Portal:
            return {false, read::Hindrance::Portal};
        case Connectivity::Limited:
            return {false, read::Hindrance::Limited};
        case Connectivity::None:
            return {false, read::Hindrance::None};
        case Connectivity::Unknown:
            break;
    }
    // A known route outweighs the addresses: route false with an address present is offline, while
    // an unreadable route with an address is online.
    return {route.value_or(addressed), read::Hindrance::None};
}

read::Sample Step::operator()(Instant now) {
    Found found = interfaces(source_);
    read::Sample sample;
    const auto verdict = source_.connectivity ? source_.connectivity()
                                              : platform::connectivity::Connectivity::Unknown;
    // The routing tables are read only when NetworkManager has no verdict.
    const std::optional<bool> route =
        verdict == platform::connectivity::Connectivity::Unknown && source_.route ? source_.route()
                                                                                  : std::nullopt;
    const Reach reached = reach(verdict, route, found.addressed);
    sample.online = reached.online;
    sample.hindrance = reached.hindrance;
    if (before_) {
        const std::chrono::duration<double> elapsed = now - before_->second;
        sample.rates = read::rates(before_->first, found.counters, elapsed.count());
    }
    // Must follow the rate computation, which still needs both the old counters and the new ones
    // moved away here. The time is stored with them so that the next division uses the real gap,
    // even when a turn comes late.
    before_ = std::pair(std::move(found.counters), now);
    return sample;
}

}  // namespace quenlo::modules::network::probe
