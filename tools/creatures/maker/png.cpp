/*
 * Encodes an RGBA image as a PNG held in memory, letting libpng push its output through a callback
 * into a byte vector that is then returned.
 */
#include "maker/png.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quenlo::maker {

namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flush(png_structp) {}

}  // namespace

std::uint8_t byte_of(float value) {
    // Clamped first so the cast cannot wrap; 0.5 gives 127.5, which rounds away from zero to 128.
    return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::vector<std::uint8_t> png(const Image& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        throw std::runtime_error("png: no writer");
    png_infop info = png_create_info_struct(png);
    // libpng reports a failure by jumping back here, so this must be set before the calls below;
    // the struct is freed before throwing.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png: writing failed");
    }
    png_set_write_fn(png, &out, append, flush);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // Rows are packed without padding: in an image 10 wide, row 2 starts at byte 80.
        png_write_row(png, image.rgba.data() + std::size_t(y) * std::size_t(image.width) * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace quenlo::maker
