/*
 * Deals measured blocks out to columns and tells how tall the fullest column becomes. A heading is
 * first joined to the block under it, then the units are walked once in order, filling a column
 * before the next is opened and never going back. Both public functions rely on a block's line
 * ends being non-empty.
 */
#include "ui/pocket/more/fit.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "ui/pocket/more/read_only.hpp"

namespace quenlo::ui::pocket::more {

namespace {

// A block, or a heading with the block it heads.
struct Unit {
    std::size_t first = 0;          // index of the block
    std::optional<std::size_t> of;  // the headed block's index
    std::vector<double> ends;
};

std::vector<Unit> units_of(const std::vector<Measured>& measured) {
    std::vector<Unit> units;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const Measured& m = measured[i];
        if (!m.heading) {
            units.push_back({i, std::nullopt, m.ends});
            continue;
        }
        // A heading over nothing, or over another heading, is left out.
        if (i + 1 >= measured.size() || measured[i + 1].heading) {
            continue;
        }
        Unit u{i, i + 1, {}};
        const double top = m.ends.back() + UNDER_HEADING;
        for (const double e : measured[i + 1].ends) {
            // Counted from the heading's top: a heading 20 high over lines ending at 18 and 36
            // gives 42 and 60, with 4 points between.
            u.ends.push_back(top + e);
        }
        units.push_back(std::move(u));
        // The headed block is already part of this unit and must not become one of its own.
        ++i;
    }
    return units;
}

}  // namespace

std::vector<Fitted> fit(const std::vector<Measured>& measured, std::size_t columns, double limit,
                        double gap) {
    const std::size_t c = std::max<std::size_t>(columns, 1);
    std::vector<Fitted> fitted(measured.size());
    double target = std::numeric_limits<double>::infinity();
    if (c > 1) {
        double tall = 0;
        double sum = 0;
        for (const Measured& m : measured) {
            tall = std::max(tall, m.ends.back());
            sum += m.ends.back() + gap;
        }
        // Heights 100, 60 and 40 with gap 10 in two columns give (230 - 10) / 2 = 110: the first
        // block fills column 0, the others (60 + 10 + 40) just fit column 1.
        target = std::max(tall, (sum - gap) / static_cast<double>(c)) + 0.5;
    }
    const double most = limit + 0.5;
    std::size_t column = 0;
    double used = 0;
    for (const Unit& u : units_of(measured)) {
        if (column >= c) {
            break;
        }
        const double offset = used > 0 ? used + gap : 0;
        const double bottom = offset + u.ends.back();
        double start = offset;
        // Only a column that holds something is left, so a unit taller than the target leaves no
        // empty column behind. The last column is never left; there only the limit cuts.
        if (used > 0 && (bottom > most || bottom > target) && column + 1 < c) {
            ++column;
            used = 0;
            start = 0;
        }
        const auto k = static_cast<std::size_t>(std::count_if(
            u.ends.begin(), u.ends.end(), [&](double e) { return start + e <= most; }));
        // Not even the first line fits: the unit keeps its 0 lines, and a later, shorter one may
        // still take the space.
        if (k == 0) {
            continue;
        }
        // The heading shows whole; k counts the lines of the block under it.
        if (u.of) {
            fitted[u.first] = {column, measured[u.first].ends.size()};
            fitted[*u.of] = {column, k};
        } else {
            fitted[u.first] = {column, k};
        }
        used = start + u.ends[k - 1];
        // A cut block closes its column, so nothing is placed below the cut.
        if (k < u.ends.size()) {
            ++column;
            used = 0;
        }
    }
    return fitted;
}

double tallest(const std::vector<Measured>& measured, const std::vector<Fitted>& fitted,
               std::size_t columns, double gap) {
    const std::size_t c = std::max<std::size_t>(columns, 1);
    std::vector<double> heights(c, 0);
    std::vector<bool> after_heading(c, false);
    for (std::size_t i = 0; i < measured.size() && i < fitted.size(); ++i) {
        const Fitted& f = fitted[i];
        if (f.lines == 0) {
            continue;
        }
        const std::size_t at = std::min(f.column, c - 1);
        const double h = measured[i].ends[std::min(f.lines, measured[i].ends.size()) - 1];
        if (heights[at] > 0) {
            heights[at] += after_heading[at] ? UNDER_HEADING : gap;
        }
        heights[at] += h;
        after_heading[at] = measured[i].heading;
    }
    return *std::max_element(heights.begin(), heights.end());
}

}  // namespace quenlo::ui::pocket::more
