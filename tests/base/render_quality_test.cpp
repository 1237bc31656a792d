/*
 * Checks that the quality levels survive a round trip through their code words and display names.
 */
#include "base/render_quality.hpp"

#include <gtest/gtest.h>

namespace quenlo::render {
namespace {

TEST(RenderQuality, CodeWordsReadBackLeniently) {
    for (const Quality quality : {Quality::Battery, Quality::Balanced, Quality::Effects}) {
        SCOPED_TRACE(code(quality));
        EXPECT_EQ(from_code(code(quality)), quality);
        EXPECT_EQ(from_code(name(quality)), quality);
    }
    EXPECT_EQ(from_code("  EFFECTS \n"), Quality::Effects);
    EXPECT_EQ(code(Quality::Battery), "battery");
    EXPECT_EQ(name(Quality::Balanced), "Balanced");
    // Lenience ends at letter case and outer white space: the near miss "balance" and the trailing
    // mark in "balanced!" both give no value.
    for (const char* unknown : {"", " ", "high", "balance", "balanced!"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(from_code(unknown).has_value());
    }
}

}  // namespace
}  // namespace quenlo::render
