#pragma once
// A mask image's smaller levels, made on the processor. The driver's
// glGenerateMipmap costs a software renderer a tenth of a second the first
// time in a context (it sets up its blitter and builds its code), on the way
// to the first frame; halving 1024 x 1024 texels here takes a few
// milliseconds.

#include <optional>
#include <vector>

#include "render/mesh.hpp"

namespace quenlo::render {

// The levels below `image`, each half the one above (a side of 1 stays 1)
// down to 1 x 1: each texel the mean of two texels' means along a row, the
// rows' two means then averaged, each mean rounding halves up, which is what
// llvmpipe's glGenerateMipmap gives for power-of-two sides. None when a side
// is not a power of two (the driver's filter then weighs other texels) or
// the image holds fewer bytes than its size says.
std::optional<std::vector<MaskImage>> halved_levels(const MaskImage& image);

}  // namespace quenlo::render
