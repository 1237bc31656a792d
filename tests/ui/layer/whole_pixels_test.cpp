// A repaint region between whole pixel ratios must end on whole device
// pixels of its window: Qt clears a translucent window's repaint over every
// pixel the region reaches but paints only those it covers, so an edge
// through a pixel leaves a see-through seam.
#include "ui/layer/whole_pixels.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quenlo::ui::layer {
namespace {

TEST(WholePixels, TheGridIsTheFewestPointsOnWholePixels) {
    struct Row {
        double ratio;
        int grid;
    };
    for (const Row& row :
         {Row{1, 1}, Row{2, 1}, Row{3, 1}, Row{1.5, 2}, Row{2.5, 2}, Row{1.25, 4}, Row{1.75, 4},
          Row{1.2, 5}, Row{1.125, 8}, Row{1.01, 0}, Row{0, 0}, Row{NAN, 0}}) {
        EXPECT_EQ(pixel_grid(row.ratio), row.grid) << row.ratio;
    }
}

// Every edge, in the window's points, times the ratio is a whole number.
bool on_whole_pixels_of_window(const QRegion& region, QPoint origin, double ratio) {
    const auto whole = [ratio](int v) {
        return std::abs(v * ratio - std::round(v * ratio)) < 1e-6;
    };
    for (const QRect& r : region.translated(origin)) {
        if (!whole(r.left()) || !whole(r.top()) || !whole(r.left() + r.width()) ||
            !whole(r.top() + r.height())) {
            return false;
        }
    }
    return true;
}

TEST(WholePixels, ARegionBetweenWholeRatiosGrowsToWholePixelsOfItsWindow) {
    struct Row {
        const char* name;
        double ratio;
        QPoint origin;
        QRegion region;
    };
    QRegion two_apart(QRect(3, 5, 11, 7));
    two_apart += QRect(40, 41, 3, 3);
    QRegion crossing(QRect(0, 0, 9, 9));
    crossing += QRect(4, 4, 9, 9);
    const Row rows[] = {
        {"odd edges, window-aligned widget", 1.5, {0, 0}, QRegion(11, 7, 5, 3)},
        {"even edges, widget at an odd point", 1.5, {75, 33}, QRegion(10, 8, 6, 4)},
        {"two rectangles apart", 1.25, {64, 115}, two_apart},
        {"overlapping rectangles", 1.75, {9, 2}, crossing},
        {"left of and above the widget", 1.5, {1, 1}, QRegion(-3, -5, 4, 4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QRegion out = on_whole_pixels(row.region, row.origin, row.ratio);
        EXPECT_TRUE(on_whole_pixels_of_window(out, row.origin, row.ratio));
        EXPECT_TRUE((row.region - out).isEmpty()) << "the grown region covers the repaint";
        // Grown by less than one grid step on each side.
        const int k = pixel_grid(row.ratio);
        EXPECT_TRUE((out - row.region.boundingRect().adjusted(-k, -k, k, k)).isEmpty());
    }
}

TEST(WholePixels, AtWholeRatiosOrWithoutAGridTheRegionStaysAsItIs) {
    const QRegion region(QRect(3, 5, 11, 7));
    for (const double ratio : {1.0, 2.0, 1.01}) {
        EXPECT_EQ(on_whole_pixels(region, {7, 9}, ratio), region) << ratio;
    }
}

}  // namespace
}  // namespace quenlo::ui::layer
