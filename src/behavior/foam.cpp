/*
 * Dries a patch of foam in randomly timed steps after a 90 s wait, one bubble per step, then pops
 * it for 0.8 s and removes it.
 */
#include "behavior/foam.hpp"

#include <algorithm>
#include <cmath>

#include "base/clamp.hpp"

namespace quenlo::behavior::foam {

namespace {

constexpr double driest = 1.8;
constexpr double wait_before_drying = 90.0;
constexpr double popping_time = 0.8;

}  // namespace

int Foam::bubbles() const {
    // The 1e-9 keeps rounding from lifting an exact count by one.
    return int(base::clamp(std::ceil((1.0 - dryness / driest) * 11.0 - 1e-9), 1.0, 11.0));
}

void Foam::dry(double dt, SplitMix64& rng) {
    if (!stepping) {
        waited += dt;
        if (waited < wait_before_drying)
            return;
        stepping = true;
        next_step = 0.0;
    } else {
        next_step -= dt;
    }
    if (next_step > 0.0)
        return;
    // One bubble less per step.
    const int gone = 12 - bubbles();
    // With 11 bubbles gone is 1 and dryness becomes 1.8 / 11, which counts as 10; with one left
    // gone is 11 and the foam pops.
    dryness = std::max(dryness, gone > 10 ? driest : gone * driest / 11.0);
    next_step = 2.5 + 2.5 * rng.draw();
    if (dryness >= driest) {
        state = State::Popping;
        pop_time = 0.0;
    }
}

void Foam::update(double dt, SplitMix64& rng) {
    if (state == State::Lying) {
        age += dt;
        dry(dt, rng);
    } else if (state == State::Popping) {
        age += dt;
        pop_time += dt;
        if (pop_time >= popping_time)
            state = State::None;
    }
}

}  // namespace quenlo::behavior::foam
