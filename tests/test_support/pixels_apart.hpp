#pragma once
// How many pixels of two pictures of one size differ by more than a
// tolerance in any channel: the measure of "looks the same" for tests of
// drawing that may round an edge pixel differently.

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace quenlo::test_support {

[[nodiscard]] inline int pixels_apart(const QImage& a, const QImage& b, int tolerance = 0) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int worst =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            n += worst > tolerance ? 1 : 0;
        }
    }
    return n;
}

}  // namespace quenlo::test_support
