/*
 * Turns what the power supplies report into the raw maps that read.cpp understands, and those into
 * one answer per sampler turn. Control runs from step to Probe::read, which asks the source, has
 * combined merge the cells into one, and passes the resulting description to read::level. The wear
 * figures take a second path through lasting and read::wear, and are kept between turns in
 * last_wear_, the state that a Probe carries over. present and running_low reuse the same
 * descriptions, so they judge the battery by the same rules as the sampler.
 */
#include "modules/battery/probe.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/battery/sysfs.hpp"
#include "platform/battery/upower.hpp"

namespace quenlo::modules::battery::probe {

namespace {

using platform::battery::Cell;
using platform::battery::Power;
using platform::battery::State;

// Rounds to the nearest whole number, halves away from zero, since read.cpp accepts whole numbers
// only.
read::Raw integer(double value) {
    return read::Raw{static_cast<std::int64_t>(std::llround(value))};
}

// The cells that count: present ones.
std::vector<const Cell*> present_cells(const Power& power) {
    // The pointers lead into power.cells, so the list must not outlive `power`.
    std::vector<const Cell*> out;
    for (const Cell& cell : power.cells) {
        if (cell.present)
            out.push_back(&cell);
    }
    return out;
}

// Whether every cell tells `field`, in the same unit.
template <class F>
bool all_tell(const std::vector<const Cell*>& cells, F field) {
    // std::all_of is true for an empty list, which would let a sum over nothing pass as a figure.
    if (cells.empty())
        return false;
    return std::all_of(cells.begin(), cells.end(), [&](const Cell* cell) {
        return field(*cell).has_value() && cell->in_charge == cells.front()->in_charge;
    });
}

// Reads `field` without checking it, so all_tell must have held for the same cells and field
// first.
template <class F>
double sum(const std::vector<const Cell*>& cells, F field) {
    return std::accumulate(cells.begin(), cells.end(), 0.0,
                           [&](double total, const Cell* cell) { return total + *field(*cell); });
}

// The time to empty or to full worked out from the energy and its flow, for
// a source that does not tell it.
void fill_times(Cell& cell, double flow) {
    // Written as a negation so that NaN is turned away along with zero and negative flows.
    if (!(flow > 0) || !cell.now || !cell.full)
        return;
    // The quotient is in hours: 30 left at a flow of 10 gives 3 h, stored as 10800 seconds.
    if (!cell.to_empty && cell.state == State::Discharging)
        cell.to_empty = *cell.now / flow * 3600;
    if (!cell.to_full && cell.state == State::Charging && *cell.full > *cell.now)
        cell.to_full = (*cell.full - *cell.now) / flow * 3600;
}

// The cells as one battery, the way UPower sums them for its display device.
std::optional<Cell> combined(const Power& power) {
    // A battery the source has already summed up is taken as it stands, without filled-in times.
    if (power.whole)
        return power.whole;
    const auto cells = present_cells(power);
    if (cells.empty())
        return std::nullopt;
    // A single cell keeps its own figures; without a rate the flow is 0 and no time is worked out.
    if (cells.size() == 1) {
        Cell out = *cells.front();
        fill_times(out, out.rate.value_or(0));
        return out;
    }
    Cell out;
    out.name = "all";
    out.in_charge = cells.front()->in_charge;
    auto now = [](const Cell& c) { return c.now; };
    auto full = [](const Cell& c) { return c.full; };
    // Dividing the sums weighs the cells by size: 20 of 50 and 10 of 100 give 30 of 150, 20 %,
    // where the plain average of 40 % and 10 % would give 25 %. The average is used only when the
    // sums can't be had.
    if (all_tell(cells, now) && all_tell(cells, full) && sum(cells, full) > 0) {
        out.now = sum(cells, now);
        out.full = sum(cells, full);
        out.percent = std::clamp(*out.now / *out.full * 100, 0.0, 100.0);
    } else if (all_tell(cells, [](const Cell& c) { return c.percent; })) {
        out.percent =
            sum(cells, [](const Cell& c) { return c.percent; }) / static_cast<double>(cells.size());
    }
    auto any = [&](State state) {
        return std::any_of(cells.begin(), cells.end(),
                           [&](const Cell* c) { return c->state == state; });
    };
    // The order decides mixed states: one charging cell makes the whole charging even while
    // another discharges. Full needs every cell full, so a full cell beside a resting one counts
    // as resting.
    if (any(State::Charging))
        out.state = State::Charging;
    else if (any(State::Discharging))
        out.state = State::Discharging;
    else if (std::all_of(cells.begin(), cells.end(),
                         [](const Cell* c) { return c->state == State::Full; }))
        out.state = State::Full;
    else if (any(State::Resting) || any(State::Full))
        out.state = State::Resting;
    // A cell that tells no rate adds nothing to the flow.
    const double flow =
        std::accumulate(cells.begin(), cells.end(), 0.0,
                        [](double total, const Cell* c) { return total + c->rate.value_or(0); });
    // The cells' own times are not carried over, so both are worked out from the summed figures.
    fill_times(out, flow);
    return out;
}

// Seconds as whole minutes; -1, the mark of a figure still being worked
// out, when there is none.
read::Raw minutes(std::optional<double> seconds) {
    if (!seconds)
        return read::Raw{std::int64_t{-1}};
    return integer(*seconds / 60);
}

}  // namespace

std::vector<read::Map> descriptions(const Power& power) {
    const std::optional<Cell> battery = combined(power);
    if (!battery)
        return {};
    read::Map map;
    map["Type"] = read::Raw{std::string("InternalBattery")};
    map["Is Present"] = read::Raw{battery->present};
    // With neither a percentage nor a usable pair of amounts, no capacity is written, and
    // read::level then finds no battery.
    if (battery->percent) {
        // Hundredths of a percent, so that the reading rounds down as the
        // computer's own figures do.
        map["Current Capacity"] = integer(*battery->percent * 100);
        // The scale matching hundredths: 72.9 % becomes 7290 of 10000, which read::level cuts to
        // 72.
        map["Max Capacity"] = read::Raw{std::int64_t{10000}};
    } else if (battery->now && battery->full && *battery->full > 0) {
        map["Current Capacity"] = integer(*battery->now * 1000);
        map["Max Capacity"] = integer(*battery->full * 1000);
    }
    // Without word of the charger, it is taken as plugged in when the battery charges, is full or
    // rests.
    const bool on_mains =
        power.mains.value_or(battery->state == State::Charging || battery->state == State::Full ||
                             battery->state == State::Resting);
    map["Power Source State"] = read::Raw{std::string(on_mains ? "AC Power" : "Battery Power")};
    map["Is Charging"] = read::Raw{battery->state == State::Charging};
    map["Is Charged"] = read::Raw{battery->state == State::Full};
    map["Time to Empty"] = minutes(battery->to_empty);
    map["Time to Full Charge"] = minutes(battery->to_full);
    return {std::move(map)};
}

// Works from the single cells even when the source gives a summed battery.
read::Map lasting(const Power& power) {
    read::Map map;
    const auto cells = present_cells(power);
    if (cells.empty())
        return map;
    std::optional<std::int64_t> cycles;
    for (const Cell* cell : cells) {
        // Cycles are not added up; the most used cell speaks for all, so 120 and 300 give 300.
        if (cell->cycles)
            cycles = std::max(cycles.value_or(0), *cell->cycles);
    }
    if (cycles)
        map["CycleCount"] = read::Raw{*cycles};
    auto design = [](const Cell& c) { return c.design; };
    auto full = [](const Cell& c) { return c.full; };
    if (all_tell(cells, design) && all_tell(cells, full)) {
        // Only the ratio of the two capacities matters to read::wear; the factor 1000 keeps three
        // decimals through the rounding.
        map["DesignCapacity"] = integer(sum(cells, design) * 1000);
        map["NominalChargeCapacity"] = integer(sum(cells, full) * 1000);
    }
    return map;
}

Answer Probe::read(Instant now) {
    const auto power = source_();
    // Kept apart from NoBattery, so that a failed reading does not pass for a computer without a
    // battery.
    if (!power)
        return Unreadable{};
    const std::vector<read::Map> found = descriptions(*power);
    auto battery = read::level(found);
    if (!battery)
        return NoBattery{};
    // At one turn every 5 s the figures are renewed about every 120th turn. An instant before the
    // stored one also renews them, as the age would otherwise be negative.
    if (!last_wear_ || now - last_wear_->second >= WEAR_KEPT || now < last_wear_->second)
        last_wear_ = std::pair(read::wear(lasting(*power)), now);
    battery->cycles = last_wear_->first.cycles;
    battery->health = last_wear_->first.health;
    return *battery;
}

Source sysfs_source(std::string root) {
    return [root = std::move(root)] { return platform::battery::sysfs::read(root); };
}

Source system_source() {
    return [] {
        // UPower is tried anew on each call, so the fallback lasts only as long as UPower fails.
        auto power = platform::battery::upower::read();
        if (power)
            return power;
        return platform::battery::sysfs::read();
    };
}

bool present(const Source& source) {
    const auto power = source();
    if (!power)
        return true;
    return read::level(descriptions(*power)).has_value();
}

bool running_low(const Power& power) {
    // When a warning level is told it decides alone, whatever the percentage.
    if (power.warning)
        return *power.warning >= 3;
    const auto battery = read::level(descriptions(power));
    return battery && !battery->on_ac && !battery->charging && battery->level < 20;
}

Turn step(Probe& probe, Instant now) {
    using namespace std::chrono_literals;
    const Answer answer = probe.read(now);
    if (std::holds_alternative<Unreadable>(answer))
        return {std::nullopt, 5s};
    // The inner optional is built explicitly: a bare std::nullopt here would leave the outer one
    // empty and mean "nothing to send".
    if (std::holds_alternative<NoBattery>(answer))
        return {std::optional<read::Battery>(), 60s};
    return {std::get<read::Battery>(answer), 5s};
}

}  // namespace quenlo::modules::battery::probe
