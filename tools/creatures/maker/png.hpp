#pragma once
// RGBA images and their PNG form (8 bits per channel, no time or text chunks,
// fixed compression, so the bytes depend only on the pixels).

#include <cstdint>
#include <vector>

namespace quenlo::maker {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first

    Image(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}
    std::uint8_t* at(int x, int y) {
        return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
};

std::vector<std::uint8_t> png(const Image& image);

// A channel value from 0..1.
std::uint8_t byte_of(float value);

}  // namespace quenlo::maker
