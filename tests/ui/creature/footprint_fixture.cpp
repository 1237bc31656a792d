/*
 * Builds the jelly footprint from rectangles given in units of e = 150, with x measured from the
 * centre line; `placed` scales them and moves x by c = 90.
 */
#include "ui/creature/footprint_fixture.hpp"

namespace quenlo::test_support {

creature::footprint::Footprint jelly_footprint() {
    creature::footprint::Footprint fp{};
    const double e = 150.0;
    const double c = 0.6 * e;
    const auto placed = [&](creature::footprint::Rect r) {
        return creature::footprint::Rect{r.x * e + c, r.y * e, r.w * e, r.h * e};
    };
    // x = -0.32 * 150 + 90 = 42 and the width is 96, so the body reaches from 42 to 138, centred
    // on 90.
    fp.body = placed({-0.32, 0, 0.64, 0.77});
    fp.hits = {fp.body, placed({-0.05, 0.77, 0.1, 0.23}), placed({-0.39, 0.12, 0.78, 0.3})};
    fp.unit = e;
    fp.size = 1;
    fp.anchor = {c, 0};
    fp.top = {c, 0.432 * e};
    fp.centre = c;
    fp.tall = 1.06 * e;
    fp.settle_tolerance = 0.02 * e;
    fp.panel = {1.2 * e, 1.5 * e};
    fp.margin = 27;
    return fp;
}

}  // namespace quenlo::test_support
