/*
 * Runs one timer per welcome step and, when it is up, draws a random side and place that keep the
 * creature clear of the window. follow arms `due` when the step name changes, next is polled and
 * spends the try, and nudge can only bring the time forward. Until follow has named a step,
 * nothing comes due. The `now` of all three and `typed_at` must be on the same clock.
 */
#include "app/welcome/peeks.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "behavior/backstage.hpp"

namespace quenlo::app::welcome::peeks {

namespace {

using creature::scene::HideEdge;

// Typing holds the peek back this long after the last keystroke.
constexpr double typing_calm = 2.5;
// The window is kept this far clear of the creature.
constexpr double clearance = 16.0;
// Random places tried on one side before that side is given up for the step.
constexpr int tries = 10;

struct Candidate {
    std::uint8_t side;
    double place;
    double weight;
};

// The comparisons are strict, so rectangles that only touch don't overlap. Both must measure y in
// the same direction.
bool overlaps(const creature::footprint::Rect& a, const ui::displays::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.w && a.y < b.y + b.height && b.y < a.y + a.h;
}

}  // namespace

std::uint64_t wall_seed() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return ns > 0 ? static_cast<std::uint64_t>(ns) : 7;
}

void Peeks::follow(std::string_view step_name, double now) {
    // A repeated call for the same step must not draw again, or the peek would be put off each
    // time.
    if (step && *step == step_name) {
        return;
    }
    step = std::string(step_name);
    shown = false;
    if (step_name == "hello") {
        due.reset();
    } else {
        due = now + 2.5 + 3.5 * rng.draw();
    }
}

Peek Peeks::next(const Area& area, const ui::displays::Rect& window,
                 const creature::footprint::Footprint& footprint, bool hold, double now) {
    if (!due || hold || now < *due || shown) {
        return {};
    }
    // Typing postpones the peek without spending it: a key at 10.0 and a poll at 11.0 move `due`
    // to 12.5.
    if (typed_at && now < *typed_at + typing_calm) {
        due = *typed_at + typing_calm;
        return {};
    }
    const behavior::Ground ground{area.lowest, area.highest, area.top};
    const ui::displays::Rect grown{window.x - clearance, window.y - clearance,
                                   window.width + 2 * clearance, window.height + 2 * clearance};
    struct Side {
        HideEdge edge;
        double weight;
        bool forbidden;
    };
    const std::array<Side, 4> sides{{{HideEdge::Bottom, 1.0, area.no_bottom},
                                     {HideEdge::Left, 1.0, area.no_left},
                                     {HideEdge::Right, 1.0, area.no_right},
                                     {HideEdge::Top, 0.7, area.no_top}}};
    std::vector<Candidate> candidates;
    for (std::size_t index = 0; index < sides.size(); ++index) {
        const auto s = static_cast<std::uint8_t>(index);
        const Side& side = sides[index];
        // Before the first peek last_side is `no_side`, which matches no index, so no side is
        // ruled out as a repeat.
        if (s == last_side || side.forbidden) {
            continue;
        }
        const bool along_x = side.edge == HideEdge::Bottom || side.edge == HideEdge::Top;
        for (int i = 0; i < tries; ++i) {
            const double u = rng.draw();
            // From the left or right the height stays between 12% and 70% of the top: with top
            // 1000 and u 0.5 it is 410.
            const double place = along_x ? area.lowest + (area.highest - area.lowest) * u
                                         : area.top * (0.12 + 0.58 * u);
            const auto box = behavior::backstage::peek_box(side.edge, ground, footprint, place);
            // The first clear place ends the search, so a side enters the draw at most once and
            // its weight doesn't grow with its free room.
            if (!overlaps(box, grown)) {
                candidates.push_back({s, place, side.weight});
                break;
            }
        }
    }
    // The try is spent even when no side had a clear place; the step then passes without a peek.
    shown = true;
    due.reset();

    double total = 0.0;
    for (const Candidate& c : candidates) {
        total += std::max(c.weight, 0.0);
    }
    // An empty candidate list gives a total of 0 and leaves here, so `chosen` is set by the loop
    // below.
    if (!(total > 0.0) || !std::isfinite(total)) {
        return {};
    }
    // Weighted draw: with weights 1.0, 1.0 and 0.7 and a draw of 0.5, r is 1.35; the first side
    // takes off 1.0 and the second wins with 0.35 left.
    double r = total * rng.draw();
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates) {
        if (!(c.weight > 0.0)) {
            continue;
        }
        // Set before the test, so if rounding leaves r past the last weight, the last candidate is
        // still taken.
        chosen = &c;
        if (r < c.weight) {
            break;
        }
        r -= c.weight;
    }
    last_side = chosen->side;
    return {chosen->side, chosen->place};
}

void Peeks::nudge(double now) {
    if (shown || !step || *step == "hello") {
        return;
    }
    // The earlier time wins: with `due` at 3.0, a nudge at 2.8 leaves it at 3.0. The typing pause
    // in next still applies.
    due = due ? std::min(*due, now + 0.5) : now + 0.5;
}

}  // namespace quenlo::app::welcome::peeks
