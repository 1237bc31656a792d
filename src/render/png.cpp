/*
 * Packs straight RGBA pixels into PNG bytes in memory with libpng, and writes those bytes to a
 * path. libpng reports a failure by a long jump, which encode_png turns into an error value.
 * write_png encodes first and touches the path after that, so a failed encode writes nothing.
 */
#include "render/png.hpp"

#include <fmt/format.h>
#include <png.h>

#include <csetjmp>
#include <string_view>

#include "base/files.hpp"

namespace quenlo::render {

std::expected<std::vector<std::uint8_t>, std::string> encode_png(const Pixels& pixels) {
    // Guards the row pointers below: a 2 x 3 picture must hold exactly 24 bytes. The product is
    // taken in std::size_t, so large sides do not wrap at 32 bits.
    if (pixels.width == 0 || pixels.height == 0 ||
        pixels.rgba.size() != std::size_t(pixels.width) * pixels.height * 4)
        return std::unexpected("no pixels to write");
    std::vector<std::uint8_t> out;
    std::string message;
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, &message,
        [](png_structp p, png_const_charp text) {
            *static_cast<std::string*>(png_get_error_ptr(p)) = text;
            png_longjmp(p, 1);
        },
        [](png_structp, png_const_charp) {});
    if (!png)
        return std::unexpected("the encoder could not start");
    png_infop info = png_create_info_struct(png);
    // Made before setjmp, since a long jump runs no destructors for what was made after it.
    std::vector<png_const_bytep> rows(pixels.height);
    for (std::uint32_t y = 0; y < pixels.height; ++y)
        rows[y] = pixels.rgba.data() + std::size_t(y) * pixels.width * 4;
    // setjmp gives 0 at first and 1 when the error handler jumps back here. A missing info struct
    // leaves by the same way, with the message still empty.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::unexpected(message.empty() ? std::string("the encoder failed") : message);
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::expected<void, std::string> write_png(const std::filesystem::path& path,
                                           const Pixels& pixels) {
    auto bytes = encode_png(pixels);
    if (!bytes)
        return std::unexpected(bytes.error());
    auto written = base::write_file(
        path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
        base::Access::Shared);
    if (!written)
        return std::unexpected(fmt::format("{}: {}", path.string(), written.error()));
    return {};
}

}  // namespace quenlo::render
