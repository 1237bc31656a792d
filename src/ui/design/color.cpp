/*
 * Blends colours and measures their contrast with plain arithmetic on 8-bit channels; contrast()
 * builds on luminance(), which undoes the sRGB curve channel by channel.
 */
#include "ui/design/color.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::design::color {

QColor Rgb::qcolor_alpha(double alpha) const {
    QColor c(r, g, b);
    // clamp passes NaN through, so NaN becomes 0 first.
    c.setAlphaF(static_cast<float>(std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0)));
    return c;
}

Rgb Rgb::mix(Rgb a, Rgb b, double t) {
    // Written as a negation so that NaN also counts as 0.
    if (!(t > 0)) {
        t = 0;
    } else if (t > 1) {
        t = 1;
    }
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        // From 10 to 21 at t 0.5: 15.5 rounds to 16.
        const double v = std::round(x + (static_cast<double>(y) - x) * t);
        return static_cast<std::uint8_t>(std::min(v, 255.0));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

double Rgb::luminance(Rgb c) {
    const auto linear = [](std::uint8_t channel) {
        const double s = channel / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Rgb::contrast(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quenlo::ui::design::color
