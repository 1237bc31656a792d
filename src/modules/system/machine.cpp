/*
 * Answers the system probe's questions from the kernel's files, the desktop entries and the
 * battery and network probes. constants() works out the order of the processors, which
 * total_ticks() then uses to fill the list that processor_ticks() hands out, so the three have to
 * be called in that order. A reading that fails comes back as an empty optional. The index of
 * desktop entries is kept between calls and read again only when its folders have changed.
 */
#include "modules/system/machine.hpp"

#include <algorithm>
#include <thread>

#include "base/i18n.hpp"
#include "platform/heat.hpp"
#include "platform/procfs.hpp"

namespace quenlo::modules::system {

namespace {

namespace procfs = platform::procfs;

// How often the desktop entries' folders are looked at for changes.
constexpr std::chrono::seconds ENTRIES_CHECK{60};

// A processor's ticks as the probe counts them: interrupts are system time,
// waiting on the disks is idle time; time stolen by a hypervisor is neither.
read::Ticks ticks_of(const procfs::Ticks& t) {
    // The casts keep the low 32 bits, so these counters wrap. The probe subtracts them in 32 bits
    // as well, which keeps the differences right across a wrap.
    return read::Ticks{static_cast<std::uint32_t>(t.user),
                       static_cast<std::uint32_t>(t.system + t.irq + t.softirq),
                       static_cast<std::uint32_t>(t.idle + t.iowait),
                       static_cast<std::uint32_t>(t.nice)};
}

// Gives "foo" for "/usr/bin/foo", and a path without a slash whole. The result points into `path`
// and must not outlive it.
std::string_view file_name(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string system_lang() {
    const auto languages = i18n::preferred_languages();
    if (languages.empty())
        return {};
    const std::string& first = languages.front();
    // Without any separator the search gives npos, and substr then keeps the whole name.
    return first.substr(0, first.find_first_of("_-.@"));
}

std::pair<std::vector<std::size_t>, std::size_t> efficient_first(
    const std::vector<std::optional<std::uint64_t>>& max_frequencies) {
    std::vector<std::size_t> order(max_frequencies.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // One unknown frequency could be the fastest, so the comparison is made only when all are
    // known.
    const bool known =
        !max_frequencies.empty() && std::all_of(max_frequencies.begin(), max_frequencies.end(),
                                                [](const auto& f) { return f.has_value(); });
    if (!known)
        return {order, 0};
    std::uint64_t fastest = 0;
    for (const auto& f : max_frequencies)
        fastest = std::max(fastest, *f);
    // Compares in whole numbers: with a fastest of 5,000,000, a processor at 3,800,000 is
    // efficient (19,000,000 < 20,000,000), and one at exactly 4,000,000 is not.
    auto efficient = [&](std::size_t i) { return *max_frequencies[i] * 5 < fastest * 4; };
    // The partition must be stable to keep each group in its listed order: 5000, 3800, 5000, 3800
    // gives the order 1, 3, 0, 2 and a count of 2.
    std::stable_partition(order.begin(), order.end(), efficient);
    const auto count =
        static_cast<std::size_t>(std::count_if(order.begin(), order.end(), efficient));
    return {order, count};
}

// stats_ reads the member roots_, as the parameter has been moved from by then; roots_ must
// therefore stay declared before it.
Machine::Machine(Roots roots, battery::probe::Source battery, network::probe::Source network)
    : roots_(std::move(roots)),
      stats_(roots_.proc),
      battery_(std::move(battery)),
      network_(std::move(network)) {}

probe::Constants Machine::constants() {
    const auto ticks = procfs::cpu_ticks(roots_.proc);
    const std::size_t count = ticks ? ticks->each.size() : 0;
    std::vector<std::optional<std::uint64_t>> frequencies;
    if (ticks) {
        // The frequencies are collected in the order of the ticks' list, so order_ holds positions
        // in that list. These differ from the processor numbers when a number is skipped.
        for (const auto& [number, processor] : ticks->each)
            frequencies.push_back(procfs::max_frequency(number, roots_.cpus));
    }
    std::tie(order_, efficient_) = efficient_first(frequencies);
    // hardware_concurrency may answer 0 when it does not know, hence the minimum of 1.
    const std::size_t processors =
        count > 0 ? count : std::max<std::size_t>(1, std::thread::hardware_concurrency());
    // The first two values turn ticks into nanoseconds: at 100 ticks a second, one tick is
    // 1,000,000,000 / 100 = 10,000,000 ns.
    return probe::Constants{1'000'000'000, static_cast<std::uint64_t>(procfs::ticks_per_second()),
                            processors, efficient_};
}

std::optional<read::Ticks> Machine::total_ticks() {
    // Cleared before the read, so that a failure leaves no processors rather than those of an
    // earlier call.
    each_.clear();
    const auto ticks = procfs::cpu_ticks(roots_.proc);
    if (!ticks)
        return std::nullopt;
    // The stored positions are valid only for a list of the same length. In this order the first
    // efficient_ entries are the efficient processors, which is how the count in the constants is
    // to be read.
    if (ticks->each.size() == order_.size()) {
        for (const std::size_t i : order_)
            each_.push_back(ticks_of(ticks->each[i].second));
    } else {
        // Processors came or went: their order is not known, nor which are efficient.
        for (const auto& [number, processor] : ticks->each)
            each_.push_back(ticks_of(processor));
    }
    return ticks_of(ticks->total);
}

// Reads nothing itself: the list comes from the same reading as the last total, so both describe
// the same moment.
std::vector<read::Ticks> Machine::processor_ticks() {
    return each_;
}

std::optional<std::vector<int>> Machine::pids() {
    return stats_.list();
}

std::optional<probe::Times> Machine::times(int pid) {
    const auto stat = stats_.read(pid);
    if (!stat)
        return std::nullopt;
    // The processor time is in ticks. The start time lets the probe tell a process from a later
    // one with the same id.
    return probe::Times{stat->user + stat->system, stat->start};
}

std::optional<std::string> Machine::path(int pid) {
    return procfs::executable(pid, stats_.root());
}

std::optional<int> Machine::parent(int pid) {
    const auto stat = stats_.read(pid);
    if (!stat)
        return std::nullopt;
    return stat->parent;
}

// Looks at the folders' stamps at most once a minute and reads the entries again only if the
// stamps differ. That replaces the index in place, so entries taken from it should not be held
// across calls.
const platform::desktop_entries::Index& Machine::entries() {
    const auto now = std::chrono::steady_clock::now();
    if (entries_checked_ && now - *entries_checked_ < ENTRIES_CHECK)
        return entries_;
    entries_checked_ = now;
    auto stamps = platform::desktop_entries::stamps(roots_.applications);
    if (stamps != entries_stamps_) {
        entries_ = platform::desktop_entries::Index::read(roots_.applications, roots_.lang);
        entries_stamps_ = std::move(stamps);
    }
    return entries_;
}

// The control group is tried first, as it can name the app directly. If it gives no id, or one the
// index lacks, the executable's file name is looked up instead.
std::optional<probe::Owner> Machine::app(int pid) {
    const auto& index = entries();
    const platform::desktop_entries::Entry* entry = nullptr;
    if (const auto group = procfs::control_group(pid, stats_.root())) {
        if (const auto id = platform::desktop_entries::app_of_group(*group))
            entry = index.by_id(*id);
    }
    if (entry == nullptr) {
        if (const auto exe = procfs::executable(pid, stats_.root()))
            entry = index.by_program(file_name(*exe));
    }
    if (entry == nullptr)
        return std::nullopt;
    return probe::Owner{entry->name, entry->id};
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> Machine::disk() {
    const auto bytes = procfs::disk_bytes(roots_.proc, roots_.block);
    if (!bytes)
        return std::nullopt;
    return std::pair(bytes->read, bytes->written);
}

std::vector<network::read::Counter> Machine::network() {
    return network::probe::interfaces(network_).counters;
}

std::optional<read::Power> Machine::battery() {
    const auto answer = battery_.read(std::chrono::steady_clock::now());
    // An answer of any other kind than a battery counts as no battery.
    const auto* battery = std::get_if<battery::read::Battery>(&answer);
    if (battery == nullptr)
        return std::nullopt;
    return read::Power{static_cast<std::uint8_t>(battery->charging ? 1 : 0),
                       static_cast<std::uint8_t>(battery->on_ac ? 1 : 0),
                       std::min<std::uint8_t>(battery->level, 100)};
}

std::optional<probe::Memory> Machine::memory() {
    const auto memory = procfs::memory(roots_.proc);
    if (!memory)
        return std::nullopt;
    // Memory the kernel can reclaim counts as available, not used: 16 GB in total with 10 GB
    // available gives 6 GB used.
    return probe::Memory{memory->total - memory->available, memory->total};
}

// Full is tested before some, because both can be over the limit: some at 25 and full at 12 must
// give 2, not 1.
std::optional<std::uint8_t> Machine::pressure() {
    const auto pressure = procfs::memory_pressure(roots_.proc);
    if (!pressure)
        return std::nullopt;
    // Shares of the last ten seconds spent waiting on memory.
    if (pressure->full >= 10)
        return 2;
    if (pressure->some >= 10)
        return 1;
    return 0;
}

std::optional<std::uint8_t> Machine::thermal() {
    return platform::heat::level(roots_.thermal, roots_.hwmon);
}

}  // namespace quenlo::modules::system
