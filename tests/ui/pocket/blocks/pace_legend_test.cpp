// The pace block's legend: a short one stands beside the title, a sentence
// (the Codex panel's "The mark shows how much of each window's time has gone
// by.") takes lines of its own under it and is read whole, never cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/pocket/blocks/pace.hpp"
#include "ui/pocket/blocks_fixture.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

namespace block = module::ui::block;
using module::ui::PaceWindow;

class PaceLegend : public test_support::BlocksTest {};

TEST_F(PaceLegend, IsReadWholeBesideTheTitleOrUnderIt) {
    struct Case {
        const char* name;
        std::string legend;
        double width;
        bool beside;
    };
    const Case cases[] = {
        {"short, beside", "on pace", 320, true},
        {"a sentence at the panel's width",
         "The mark shows how much of each window’s time has gone by.", 370, false},
        {"a sentence, narrow", "Le repère montre la part du temps de chaque fenêtre déjà passée.",
         240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = make_as<PaceBlock>(
            block::Pace{
                "Quota", {PaceWindow{"5 hours", "42 %", "resets at 4", 0.42f, 0.6f, 0}}, c.legend},
            c.width);
        ASSERT_NE(view, nullptr);
        std::string shown = view->second().shown();
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, c.legend);
        EXPECT_LE(view->second().frame().right(), c.width + 0.5);
        // Beside: on the title's line.
        const QRectF legend = view->second().frame();
        const QRectF title = view->header().frame();
        EXPECT_EQ(std::abs(legend.center().y() - title.center().y()) < title.height(), c.beside);
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
