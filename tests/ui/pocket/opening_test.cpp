// The opening staggers the pieces nearest first; the closing farthest first
// within 0.09 s.

#include "ui/pocket/opening.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::pocket::opening {
namespace {

void expect_near(const std::vector<double>& got, const std::vector<double>& wanted) {
    ASSERT_EQ(got.size(), wanted.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], wanted[i], 1e-9) << i;
    }
}

TEST(PocketOpening, NearestOpensFirstAndClosesLast) {
    // Four pieces at ranks 0 to 3 from the origin.
    const std::vector<layout::Rect> four{
        {0, 0, 10, 10}, {20, 0, 10, 10}, {40, 0, 10, 10}, {60, 0, 10, 10}};
    expect_near(delays(four, 0, 0), {0, 0.035, 0.07, 0.105});
    expect_near(closing_delays(four, 0, 0), {0.054, 0.036, 0.018, 0});
    // Two pieces: the step is 0.018; one piece closes at once.
    expect_near(closing_delays(std::span(four).first(2), 0, 0), {0.018, 0});
    expect_near(closing_delays(std::span(four).first(1), 0, 0), {0});
    // Many pieces never spread the closing over more than 0.09 s.
    std::vector<layout::Rect> many;
    for (int i = 0; i < 20; ++i) {
        many.push_back({i * 20.0, 0, 10, 10});
    }
    const auto spread = closing_delays(many, 0, 0);
    EXPECT_NEAR(*std::max_element(spread.begin(), spread.end()), 0.09, 1e-9);
}

}  // namespace
}  // namespace quenlo::ui::pocket::opening
