/*
 * Turns counters that only grow into shares and rates, by comparing each reading with the one kept
 * from the call before. The first sample() therefore stores its readings and returns nothing.
 * Processor time is credited to the owner of each process: seen_ carries times and owners from run
 * to run, while links_ caches lookups for a single run. Turning a switch off drops the matching
 * earlier readings, so the time spent off is not counted when it is turned on again.
 */
#include "modules/system/probe.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::modules::system::probe {

namespace {

// How far up the parents the owner of a process is looked for.
constexpr std::size_t CHAIN = 8;
// Runs between two looks at a process without an owner (half a minute).
constexpr std::uint64_t RECHECK_OWNERLESS = 6;

// The 128-bit integer is a compiler extension; __extension__ keeps pedantic builds from warning
// about it.
__extension__ typedef unsigned __int128 Wide;

// Multiplying before dividing keeps the precision but can pass 64 bits, hence the wide type: 250
// units at 1,000,000,000 / 100 give 2,500,000,000 ns. A result too large for 64 bits stays at the
// maximum instead of wrapping.
std::uint64_t nanos_of(std::uint64_t units, const Constants& c) {
    const Wide product = static_cast<Wide>(units) * c.numerator;
    const Wide nanos = product / (c.denominator == 0 ? 1 : c.denominator);
    return nanos > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(nanos);
}

double seconds(Instant from, Instant to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

Probe::Probe(std::unique_ptr<Source> source, std::shared_ptr<const Switches> switches)
    : source_(std::move(source)), switches_(std::move(switches)), constants_(source_->constants()) {
    if (constants_.processors == 0)
        constants_.processors = 1;
    // Without a usable ratio, units are taken as nanoseconds one to one; the processor counts are
    // kept.
    if (constants_.denominator == 0)
        constants_ = Constants{1, 1, constants_.processors, constants_.efficient};
}

// Asks the source about a process once per run, so processes with common parents share the
// answers. The path is fetched only when no app is found.
Probe::Link& Probe::link(int pid) {
    const auto [at, fresh] = links_.try_emplace(pid);
    Link& link = at->second;
    if (fresh) {
        link.app = source_->app(pid);
        if (!link.app)
            link.path = source_->path(pid);
    }
    return link;
}

// Climbs from the process towards its parents. The first one with an app decides at once;
// otherwise the owner is worked out from the paths gathered on the way. Ids 0 and 1 are never
// looked at, so what the init process starts is not credited to it.
Owner Probe::owner_of(int pid) {
    if (pid <= 1)
        return {};
    std::vector<std::string> chain;
    int at = pid;
    for (;;) {
        Link& step = link(at);
        if (step.app)
            return *step.app;
        if (!step.path)
            break;
        chain.push_back(*step.path);
        // The limit also ends the climb if the parents ever form a loop.
        if (chain.size() >= CHAIN)
            break;
        // The flag records that the question was asked, so a parent that could not be read is not
        // asked for again this run.
        if (!step.parent_read) {
            step.parent = source_->parent(at);
            step.parent_read = true;
        }
        const auto parent = step.parent;
        if (!parent || *parent < 0 || *parent == at || *parent <= 1)
            break;
        at = *parent;
    }
    return Owner{read::owner_name(chain), read::owner_bundle(chain)};
}

void Probe::processes(std::vector<std::pair<std::string, std::uint64_t>>& loads) {
    ++run_;
    // Parents change and ids are reused, so no link may outlive its run.
    links_.clear();
    // The map is updated in place: a process this run does not keep (no
    // longer listed, or its times unreadable) is dropped at the end.
    if (const auto pids = source_->pids()) {
        for (const int pid : *pids) {
            if (pid <= 0)
                continue;
            const auto [at, fresh] = seen_.try_emplace(pid);
            Seen& seen = at->second;
            // A process that belongs to no one the user knows (a kernel thread,
            // another user's service) never adds a load: it is looked at
            // again only now and then, to notice its id taken by another.
            if (!fresh && !seen.owner.name && run_ - seen.looked < RECHECK_OWNERLESS) {
                // Marks the process as present, which saves it from the erase below, but leaves
                // `looked` alone so that the wait runs on: looked at in run 10, it is skipped in
                // runs 11 to 15 and read again in run 16.
                seen.listed = run_;
                continue;
            }
            const auto times = source_->times(pid);
            if (!times)
                continue;
            const std::uint64_t cpu = nanos_of(times->cpu, constants_);
            // The same id with the same start time is the same process, so the growth of its time
            // is its load. A new process, or a new one under an old id, only gets its owner and a
            // starting point, and adds a load from the next run on.
            if (!fresh && seen.start == times->start) {
                // Requiring growth also keeps the unsigned subtraction from wrapping.
                if (seen.owner.name && seen.cpu_nanos < cpu)
                    loads.emplace_back(*seen.owner.name, cpu - seen.cpu_nanos);
            } else {
                seen.owner = owner_of(pid);
                seen.start = times->start;
            }
            seen.cpu_nanos = cpu;
            seen.looked = run_;
            seen.listed = run_;
        }
    }
    // If the list of processes could not be read, nothing was marked and all entries go.
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.listed != run_; });
}

std::optional<read::Sample> Probe::sample(Instant now) {
    read::Sample sample;

    if (const auto total = source_->total_ticks()) {
        if (total_before_) {
            const read::Ticks& b = *total_before_;
            // Each difference is taken in 32 bits and survives a wrap: from 4,294,967,290 to 10 is
            // 16. The sum is made in 64 bits, so it cannot overflow.
            const std::uint64_t busy = std::uint64_t{std::uint32_t(total->user - b.user)} +
                                       std::uint32_t(total->system - b.system) +
                                       std::uint32_t(total->nice - b.nice);
            const std::uint64_t all = busy + std::uint32_t(total->idle - b.idle);
            // No ticks between two calls means no share, rather than a division by zero.
            if (all != 0)
                sample.processor =
                    static_cast<float>(static_cast<double>(busy) / static_cast<double>(all));
        }
        total_before_ = total;
    } else {
        // After a failed read the comparison starts afresh.
        total_before_.reset();
    }

    const std::optional<double> elapsed =
        sample_before_ ? std::optional(seconds(*sample_before_, now)) : std::nullopt;
    sample_before_ = now;

    std::vector<std::pair<std::string, std::uint64_t>> loads;
    if (switches_->top_apps.load()) {
        processes(loads);
    } else {
        seen_.clear();
    }
    // The processor time there was to spend: 5 seconds on 8 processors is 40,000,000,000 ns. It
    // stays 0 on the first call.
    std::uint64_t budget = 0;
    if (elapsed && *elapsed > 0) {
        const double nanos = *elapsed * 1e9 * static_cast<double>(constants_.processors);
        // Converting a double beyond the 64-bit range is undefined, so the limit sits just below
        // 2^64, about 1.845e19.
        budget = nanos >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(nanos);
    }
    sample.apps = read::top_apps(loads, budget, 3);
    for (read::AppLoad& app : sample.apps) {
        // The first process of that name in id order decides.
        std::optional<int> first;
        for (const auto& [pid, seen] : seen_) {
            if (seen.owner.name == app.name && (!first || pid < *first))
                first = pid;
        }
        if (first)
            app.bundle = seen_.at(*first).owner.bundle;
    }

    // Has to follow total_ticks() above, since a source may hand out the list gathered there.
    std::vector<read::Ticks> each = source_->processor_ticks();
    sample.cores = read::cores(each_before_, each, constants_.efficient);
    each_before_ = std::move(each);

    if (switches_->disk.load()) {
        // A failed read keeps the earlier bytes with their time, so the next good one gives the
        // average over the whole gap.
        if (const auto bytes = source_->disk()) {
            if (disk_before_) {
                const double secs = seconds(disk_before_->second, now);
                if (secs <= 0) {
                    sample.disk = read::Flow{0, 0};
                } else {
                    auto per_second = [&](std::uint64_t current, std::uint64_t before) {
                        // A counter that went backwards gives 0; the unsigned subtraction would
                        // otherwise give a huge rate.
                        const double r =
                            current < before ? 0 : static_cast<double>(current - before) / secs;
                        return std::isfinite(r) ? r : 0.0;
                    };
                    sample.disk = read::Flow{per_second(bytes->first, disk_before_->first.first),
                                             per_second(bytes->second, disk_before_->first.second)};
                }
            }
            disk_before_ = std::pair(*bytes, now);
        }
    } else {
        disk_before_.reset();
    }

    if (switches_->network.load()) {
        std::vector<network::read::Counter> counters = source_->network();
        if (network_before_) {
            if (const auto rates = network::read::rates(network_before_->first, counters,
                                                        seconds(network_before_->second, now)))
                sample.network = read::Flow{rates->down, rates->up};
        }
        // Stored even when no rates came out, so the next call compares with the newest counters.
        network_before_ = std::pair(std::move(counters), now);
    } else {
        network_before_.reset();
    }

    if (const auto power = source_->battery())
        sample.battery = *power;

    // Comes only after the counters above are stored, since the first call exists to give the
    // second something to compare with.
    if (!elapsed)
        return std::nullopt;

    const auto memory = source_->memory();
    if (!memory || memory->total == 0) {
        sample.memory_pressure = read::MEMORY_UNREADABLE;
    } else {
        sample.memory_total = memory->total;
        sample.memory_used = std::min(memory->used, memory->total);
        sample.memory_pressure = source_->pressure().value_or(read::PRESSURE_UNKNOWN);
    }
    const auto thermal = source_->thermal();
    // States above 3 are reported as unknown, not limited to 3.
    sample.thermal = thermal && *thermal <= 3 ? *thermal : read::THERMAL_UNKNOWN;
    return sample;
}

}  // namespace quenlo::modules::system::probe
