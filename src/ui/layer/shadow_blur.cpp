#include "ui/layer/shadow_blur.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quenlo::ui::layer {

namespace {

// The mean of a window's sum, as the integer division gives it: a table, as
// dividing is the slowest step of the blur.
std::vector<std::uint8_t> means(int window) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(255 * window + 1));
    for (std::size_t sum = 0; sum < out.size(); ++sum) {
        out[sum] = static_cast<std::uint8_t>(sum / static_cast<std::size_t>(window));
    }
    return out;
}

// One box blur along each row of a w x h plane: each value becomes the mean
// of the 2r + 1 around it (those beyond the edge count as 0).
void across(const std::uint8_t* in, std::uint8_t* out, int w, int h, int r,
            const std::uint8_t* mean) {
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = in + static_cast<std::ptrdiff_t>(y) * w;
        std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(y) * w;
        int sum = 0;
        for (int i = 0; i < std::min(r, w); ++i) {
            sum += row[i];
        }
        for (int x = 0; x < w; ++x) {
            if (x + r < w) {
                sum += row[x + r];
            }
            dst[x] = mean[sum];
            if (x - r >= 0) {
                sum -= row[x - r];
            }
        }
    }
}

// The same down each column, a row at a time (the running sums of every
// column side by side).
void down(const std::uint8_t* in, std::uint8_t* out, int w, int h, int r, const std::uint8_t* mean,
          std::vector<int>& sums) {
    sums.assign(static_cast<std::size_t>(w), 0);
    const auto row = [&](int y) { return in + static_cast<std::ptrdiff_t>(y) * w; };
    for (int i = 0; i < std::min(r, h); ++i) {
        const std::uint8_t* src = row(i);
        for (int x = 0; x < w; ++x) {
            sums[static_cast<std::size_t>(x)] += src[x];
        }
    }
    for (int y = 0; y < h; ++y) {
        int* sum = sums.data();
        if (y + r < h) {
            const std::uint8_t* add = row(y + r);
            for (int x = 0; x < w; ++x) {
                sum[x] += add[x];
            }
        }
        std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            dst[x] = mean[sum[x]];
        }
        if (y - r >= 0) {
            const std::uint8_t* drop = row(y - r);
            for (int x = 0; x < w; ++x) {
                sum[x] -= drop[x];
            }
        }
    }
}

}  // namespace

QImage cast_shadow(const QImage& source, const QColor& colour, double radius) {
    const int w = source.width();
    const int h = source.height();
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        std::uint8_t* dst = plane.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            dst[x] = static_cast<std::uint8_t>(qAlpha(line[x]));
        }
    }
    const int r = static_cast<int>(std::ceil(radius / 2));
    if (r > 0) {
        const std::vector<std::uint8_t> mean = means(2 * r + 1);
        std::vector<std::uint8_t> scratch(plane.size());
        std::vector<int> sums;
        for (int round = 0; round < 3; ++round) {
            across(plane.data(), scratch.data(), w, h, r, mean.data());
            down(scratch.data(), plane.data(), w, h, r, mean.data(), sums);
        }
    }
    // Every pixel is the colour at one of 256 alphas.
    const QRgb base = colour.rgba();
    std::array<QRgb, 256> tint{};
    for (int a = 0; a < 256; ++a) {
        tint[static_cast<std::size_t>(a)] =
            qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), a * qAlpha(base) / 255));
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const std::uint8_t* src = plane.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            line[x] = tint[src[x]];
        }
    }
    out.setDevicePixelRatio(source.devicePixelRatio());
    return out;
}

}  // namespace quenlo::ui::layer
