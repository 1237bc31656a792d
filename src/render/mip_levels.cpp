/*
 * Builds the chain of smaller images below a mask by repeated halving on the CPU. halved_levels
 * checks the image, then feeds the last level made back into halved until a 1 x 1 level is
 * reached. That check matters to halved, which reads texel pairs with no bounds test of its own.
 */
#include "render/mip_levels.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quenlo::render {

namespace {

std::uint8_t mean(unsigned a, unsigned b) {
    return std::uint8_t((a + b + 1) >> 1);
}

// Averaging in two steps rounds twice: texels 0, 0 over 0, 1 give means 0 and 1, then 1, where a
// single mean of the four would give 0.
MaskImage halved(const MaskImage& above) {
    MaskImage out;
    out.width = std::max<std::uint32_t>(1, above.width / 2);
    out.height = std::max<std::uint32_t>(1, above.height / 2);
    out.rgba.resize(std::size_t(out.width) * out.height * 4);
    // A side of 1 pairs its one texel with itself.
    const std::size_t step_x = above.width > 1 ? 4 : 0;
    const std::size_t step_y = above.height > 1 ? std::size_t(above.width) * 4 : 0;
    for (std::uint32_t y = 0; y < out.height; ++y) {
        const std::uint8_t* row = above.rgba.data() + std::size_t(2 * y) * above.width * 4;
        std::uint8_t* to = out.rgba.data() + std::size_t(y) * out.width * 4;
        for (std::uint32_t x = 0; x < out.width; ++x) {
            const std::uint8_t* a = row + std::size_t(2 * x) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                const std::uint8_t top = mean(a[c], a[step_x + c]);
                const std::uint8_t bottom = mean(a[step_y + c], a[step_y + step_x + c]);
                to[std::size_t(x) * 4 + c] = mean(top, bottom);
            }
        }
    }
    return out;
}

}  // namespace

// A zero side is refused too, having no bit set. A 1 x 1 image gives an empty list, not none.
std::optional<std::vector<MaskImage>> halved_levels(const MaskImage& image) {
    if (!std::has_single_bit(image.width) || !std::has_single_bit(image.height) ||
        image.rgba.size() < std::size_t(image.width) * image.height * 4)
        return std::nullopt;
    std::vector<MaskImage> levels;
    while (true) {
        const MaskImage& above = levels.empty() ? image : levels.back();
        if (above.width == 1 && above.height == 1)
            return levels;
        levels.push_back(halved(above));
    }
}

}  // namespace quenlo::render
