// The creature's meta file: any text either fails with the reader's message
// or gives metadata whose figures stay in the ranges the animator relies on.

#include <cmath>

#include "motion/meta.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quenlo::fuzz::require;
    const auto meta = quenlo::motion::meta::Meta::parse(quenlo::fuzz::text_of(data, size));
    if (!meta) {
        require(meta.error().starts_with("bad meta JSON: "), "an error without its lead");
        return 0;
    }
    const auto positive = [](float x) { return std::isfinite(x) && x > 0; };
    require(positive(meta->fps), "fps out of range");
    require(positive(meta->walk_speed), "walk speed out of range");
    require(meta->roll_radius > 0.05f && meta->roll_radius < 2, "roll radius out of range");
    require(meta->hole_counter_fraction >= 0 && meta->hole_counter_fraction <= 1,
            "hole counter fraction out of range");
    require(meta->eye_counter_fraction >= 0 && meta->eye_counter_fraction <= 1,
            "eye counter fraction out of range");
    const auto [low, high] = meta->squash_limits;
    require(low > 0 && low < 1 && std::isfinite(high) && high > 1, "squash limits out of range");
    return 0;
}
