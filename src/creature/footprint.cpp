/*
 * Holds the outlines of five creatures in size-free units and lays one out in points for a given
 * size. Layout multiplies everything by one unit length and moves x from anchor-relative to
 * panel-relative; heights are only scaled, since both systems start at the floor. The hit test and
 * the body's top then work on the finished points alone.
 */
#include "creature/footprint.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::creature::footprint {

// The rectangles are symmetric about x = 0. The crest starts at the body's top, 0.77, and ends at
// 1.0.
const Shape jelly{
    .top_height = 0.432,
    .crown_height = 0.948,
    .tall_height = 1.06,
    .extra = 0.33,
    .body = {-0.32, 0, 0.64, 0.77},
    .crest = {-0.05, 0.77, 0.1, 0.23},
    .band = {-0.39, 0.12, 0.78, 0.3},
    .side = {0.316, 0.26},
    .nose = {0.372, 0.25},
};

const Shape verazuv{
    .top_height = 0.6,
    .crown_height = 0.948,
    .tall_height = 0.9,
    .extra = 0.3,
    .body = {-0.34, 0, 0.68, 0.68},
    .crest = {-0.15, 0.64, 0.3, 0.17},
    .band = {-0.45, 0.14, 0.9, 0.24},
    .side = {0.3412, 0.36},
    .nose = {0.43, 0.228},
};

const Shape vuvev{
    .top_height = 0.779,
    .crown_height = 0.948,
    .tall_height = 0.96,
    .extra = 0.32,
    .body = {-0.34, 0, 0.68, 0.8},
    .crest = {-0.24, 0.76, 0.48, 0.08},
    .band = {-0.42, 0.12, 0.84, 0.38},
    .side = {0.2794, 0.36},
    .nose = {0.296, 0.16},
};

const Shape zerov{
    .top_height = 0.748,
    .crown_height = 0.948,
    .tall_height = 0.96,
    .extra = 0.31,
    .body = {-0.33, 0, 0.66, 0.72},
    .crest = {-0.16, 0.7, 0.32, 0.115},
    .band = {-0.4, 0.15, 0.8, 0.31},
    .side = {0.3269, 0.42},
    .nose = {0.3883, 0.2358},
};

// The crest makes up much of the height here: the body ends at 0.535, the crest at 0.86.
const Shape zuvur{
    .top_height = 0.53,
    .crown_height = 0.948,
    .tall_height = 1.0,
    .extra = 0.3,
    .body = {-0.29, 0, 0.58, 0.535},
    .crest = {-0.28, 0.5, 0.56, 0.36},
    .band = {-0.37, 0.12, 0.74, 0.28},
    .side = {0.286, 0.27},
    .nose = {0.3203, 0.1765},
};

Footprint Footprint::of(const Shape& shape, double size) {
    if (!std::isfinite(size) || !(size > 0.0))
        size = 1.0;
    const double e = unit_points * size;
    // Half the panel's width of 1.2 e. At size 1, e is 150, c is 90 and the panel is 180 x 225.
    const double c = 0.6 * e;
    // Only x is shifted by c. The jelly's body at size 1 starts at -0.32 x 150 + 90 = 42 and is 96
    // wide.
    auto placed = [&](const Rect& r) { return Rect{r.x * e + c, r.y * e, r.w * e, r.h * e}; };
    const Rect body = placed(shape.body);
    const Point nose{shape.nose.x * e + c, shape.nose.y * e};
    return Footprint{
        .body = body,
        .hits = {body, placed(shape.crest), placed(shape.band)},
        .panel = {1.2 * e, 1.5 * e},
        .anchor = {c, 0.0},
        .top = {c, shape.top_height * e},
        .left_inset = c - shape.side.half_width * e,
        .left_height = shape.side.height * e,
        .right_extent = c + shape.side.half_width * e,
        .right_height = shape.side.height * e,
        .centre = c,
        .crown = shape.crown_height * e,
        .nose = nose,
        .nose_again = nose,
        .centre_again = c,
        .tall = shape.tall_height * e,
        .settle_tolerance = 0.02 * e,
        .unit = e,
        .extra = shape.extra * e,
        .size = size,
        .margin = std::round(0.18 * e),
    };
}

double Footprint::body_top() const {
    // Relies on the crest being second in hits, as of() fills it. For the jelly at size 1 this is
    // max(115.5, 150) = 150.
    return std::max(body.y + body.h, hits[1].y + hits[1].h);
}

bool Footprint::hit(double px, double py) const {
    // Edges count as hits, and a point in two overlapping rectangles is simply a hit.
    return std::any_of(hits.begin(), hits.end(), [&](const Rect& r) { return r.contains(px, py); });
}

}  // namespace quenlo::creature::footprint
