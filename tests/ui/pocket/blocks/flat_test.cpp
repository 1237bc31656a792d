// The flat tiles, busiest lines and chips; the charge and pulse blocks; the
// flows and capacity blocks.

#include <gtest/gtest.h>

#include "ui/design/motion.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/pocket/blocks/bars.hpp"
#include "ui/pocket/blocks/busiest.hpp"
#include "ui/pocket/blocks/capacity.hpp"
#include "ui/pocket/blocks/charge.hpp"
#include "ui/pocket/blocks/chips.hpp"
#include "ui/pocket/blocks/flows.hpp"
#include "ui/pocket/blocks/pulse.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/blocks_fixture.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

namespace block = module::ui::block;
using module::ui::FlatBar;
using module::ui::Series;

// The fixture stands each tested block 20 points in and 20 down in its column, which is why
// expected column positions below begin with 20 +.
class Flat : public test_support::BlocksTest {};

TEST_F(Flat, BarsGoTwoToARowAndASketchRowIsTallerWithTheBarCentred) {
    auto* view =
        make_as<BarsBlock>(block::Bars{{FlatBar{"A", "1", std::nullopt, 0.5f, 1},
                                        FlatBar{"B", "2", Series{{0.2f, 0.4f}, {0.6f}, "B"}, 0, 1},
                                        FlatBar{"C", "3", std::nullopt, 0.5f, 1}}},
                           316);
    const auto& tiles = view->tiles();
    // Two bars of 150 leave 316 - 300 = 16 between them; the odd third tile has its row to itself
    // and takes the full 316.
    EXPECT_EQ(tiles[0]->bar.size().width(), 150);
    EXPECT_EQ(tiles[2]->bar.size().width(), 316);
    // The sketch of the second tile: upper [0.2, 0.4], lower [0.6] in 24
    // points: room 22, scale 22, base round(0.6 * 22 + 1) = 14.
    const auto& trace = tiles[1]->trace;
    // The sum above gives 14.2, rounded to 14, and half a point is added after the rounding. Path
    // y counts up from the bottom of the band, so 14 is the room the lower series takes.
    EXPECT_EQ(trace.base->model().path.elementAt(0).y, 14.5);
    // The bar beside it is centred in the 24-point band: 8 from its edges.
    const double band_top = trace.view->model().position.y() + 24;
    // Layer y grows upwards here, so position plus height is a top edge: 24 for the band, 8 for
    // the bar. Centring leaves (24 - 8) / 2 = 8 above the bar.
    EXPECT_EQ(band_top - (tiles[0]->bar.root().model().position.y() + 8), 8);
    // A tile has both a bar and a sketch, and the presence of a Series decides which one is
    // hidden.
    EXPECT_TRUE(tiles[1]->bar.root().model().hidden);
    EXPECT_TRUE(tiles[0]->trace.view->model().hidden);
    EXPECT_FALSE(tiles[1]->trace.view->model().hidden);
    // The sketch tile is spoken as "B" alone, without its value "2", while the bar tiles are
    // spoken as title and value.
    EXPECT_EQ(view->accessibleName(), QStringLiteral("A: 1. B. C: 3"));
}

// With no lower series the base falls to 1, the bare margin, without the half point a base between
// two series gets. A single sample has no line to draw in, so only the two-sample tile is marked
// as eased.
TEST_F(Flat, ALowerlessSketchStandsOnTheBottomAndOneValueNeverEasesIn) {
    auto* view =
        make_as<BarsBlock>(block::Bars{{FlatBar{"A", "", Series{{0.5f}, {}, ""}, 0, 1},
                                        FlatBar{"B", "", Series{{0.5f, 1}, {}, ""}, 0, 1}}});
    EXPECT_EQ(view->tiles()[0]->trace.base->model().path.elementAt(0).y, 1);
    EXPECT_FALSE(view->tiles()[0]->eased);
    EXPECT_TRUE(view->tiles()[1]->eased);
}

TEST_F(Flat, BusiestBarsMeasureAgainstTheBusiest) {
    auto* view = make_as<BusiestBlock>(
        block::Busiest{{{"a", "", {}, 0.2f}, {"b", "", {}, 0.5f}, {"c", "", {}, 0.1f}}});
    // Each share is divided by the largest, 0.5: 0.2 / 0.5 = 0.4, 0.5 / 0.5 = 1 and 0.1 / 0.5 =
    // 0.2. The tolerance is for the float inputs, which don't hold these decimals exactly.
    EXPECT_NEAR(view->lines()[0]->bar.value(), 0.4, 1e-6);
    EXPECT_NEAR(view->lines()[1]->bar.value(), 1, 1e-6);
    EXPECT_NEAR(view->lines()[2]->bar.value(), 0.2, 1e-6);
    EXPECT_EQ(view->frame().height(), 22 * 3 + 4 * 2);
    // A line is 22 high with 4 between lines, so ends lie 26 apart: 22, 48, 74. No gap follows the
    // last one, so it ends at the block's own height.
    EXPECT_EQ(view->line_ends(), (std::vector<double>{20 + 22, 20 + 48, 20 + 74}));
    // When the largest share is 0 there is nothing to divide by, and the bars must read 0 rather
    // than NaN.
    auto* idle = make_as<BusiestBlock>(block::Busiest{{{"a", "", {}, 0}, {"b", "", {}, 0}}});
    EXPECT_EQ(idle->lines()[0]->bar.value(), 0);
}

// Four gaps of 8 leave 300 - 32 = 268 for five chips; 268 / 5 = 53.6 is cut to 53, so the row ends
// 3 points short of the width. The second chip starts 53 + 8 = 61 along.
TEST_F(Flat, ChipsShareTheWidth) {
    auto* view = make_as<ChipsBlock>(
        block::Chips{{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}}, 300);
    for (const auto& chip : view->chips()) {
        EXPECT_EQ(in_column(chip->pebble).width(), 53);
    }
    EXPECT_EQ(in_column(view->chips()[1]->pebble).x(), 20 + 61);
}

TEST_F(Flat, TheBatteryIsAtMost248WideAndTheBlock74TallerThanItsTexts) {
    // The caption says "charging" but the flag is false: the bolt follows the flag, so it must
    // stay hidden below.
    const block::Charge charge{"84 %", "charging", "84 %, charging", 0.84f, false, 3};
    auto* wide = make_as<ChargeBlock>(charge, 300);
    EXPECT_EQ(wide->cell().model().bounds.width(), 248);
    auto* narrow = make_as<ChargeBlock>(charge, 200);
    EXPECT_EQ(narrow->cell().model().bounds.width(), 200);
    EXPECT_EQ(wide->frame().height(), 30 + 74);
    EXPECT_TRUE(wide->bolt().model().hidden);
    EXPECT_NEAR(wide->level().model().stroke_end, 0.84, 1e-6);
    // The level's first spring starts 0.12 s late; the sheen runs for ever.
    EXPECT_NE(wide->sheen().animation("sheen"), nullptr);
}

// The order of updates matters. The first changes the charging flag, which redraws the level in
// place; the second changes the level alone, which is the case that springs. Changing both at once
// would not tell the two paths apart.
TEST_F(Flat, ChargingShowsTheBoltWithARedrawAndALevelAloneSprings) {
    block::Charge charge{"40 %", "", "", 0.4f, false, 3};
    auto* view = make_as<ChargeBlock>(charge);
    charge.charging = true;
    update(view, charge);
    EXPECT_FALSE(view->bolt().model().hidden);
    EXPECT_EQ(view->level().animation("strokeEnd"), nullptr);
    charge.level = 0.5f;
    update(view, charge);
    EXPECT_NE(view->level().animation("strokeEnd"), nullptr);
    // The model takes the new level at once; the spring only affects what is shown on the way
    // there.
    EXPECT_NEAR(view->level().model().stroke_end, 0.5, 1e-6);
    // The level's colour follows the tint: the low tint colours it anew.
    const QColor before = view->level().model().stroke_color;
    // The colour kept above is a copy, so the update can't alter it, and the tint is the only
    // field that changes between the two updates.
    charge.tint = 2;
    update(view, charge);
    EXPECT_NE(view->level().model().stroke_color, before);
}

TEST_F(Flat, UnderReducedMotionTheChargeShowsItsLevelAtOnceAndNoSheen) {
    // This must be set before the block is made, because the level's first spring and the sheen
    // belong to the first draw.
    design::motion::forced() = true;
    auto* view = make_as<ChargeBlock>(block::Charge{"84 %", "", "", 0.84f, false, 3});
    EXPECT_EQ(view->sheen().animation("sheen"), nullptr);
    EXPECT_EQ(view->level().animation("strokeEnd"), nullptr);
}

// The two heights, 130 and 151, differ by the 21 points of the caption's own line. The guide lies
// at half of the 72-point plot plus half a point, 36.5, and is drawn even though the stacked block
// has no samples.
TEST_F(Flat, APulseFigureStacksItsCaptionWhenItDoesNotFit) {
    auto* beside = make_as<PulseBlock>(block::Pulse{"CPU", "23 %", "busy", "", {0.2f, 0.3f}, 1, 1});
    EXPECT_EQ(beside->frame().height(), 30 + 2 + 14 + 12 + 72);
    auto* stacked = make_as<PulseBlock>(block::Pulse{
        "CPU", "A figure far too long for its block", "and its caption", "", {}, 1, 1});
    EXPECT_EQ(stacked->frame().height(), 30 + 21 + 2 + 14 + 12 + 72);
    EXPECT_EQ(stacked->guide().model().path.elementAt(0).y, 36.5);
}

TEST_F(Flat, FlowsStandAboutTheirBaseAndGlideWhenTheyMoveOn) {
    // The peaks add up to 0.5 + 0.25 = 0.75, so a quarter of the room, 29, is spare and half of
    // it, 14.5, goes below. The lower flow takes 0.25 * 116 = 29. The sum 45.5 rounds to 46 and
    // the line is drawn at 46.5.
    block::Flows flows{{"KB/s", "12", {0.5f, 0.5f}}, {"KB/s", "3", {0.25f}}, "", "", "", 1};
    auto* view = make_as<FlowsBlock>(flows);
    // Room 116, m 0.75, scale 116, base round(29 + 14.5 + 2) = 46.
    EXPECT_EQ(view->base().model().path.elementAt(0).y, 46.5);
    flows.down.samples = {0.1f, 0.2f, 0.3f, 0.4f};
    update(view, flows);
    // Letting the first update finish means the slide found below can only come from the second.
    // That one drops the oldest sample and appends one, which is what counts as moving on.
    settle();
    flows.down.samples = {0.2f, 0.3f, 0.4f, 0.5f};
    update(view, flows);
    const auto slide = view->plot().animation("transform.translation.x");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration, FLOWS_GLIDE);
}

TEST_F(Flat, CapacityMarksFallWithinTheBarsRoundEnds) {
    auto* view =
        make_as<CapacityBlock>(block::Capacity{"182 GB", "", {0.5f}, "", "", "", 0.6f, 1}, 300);
    EXPECT_EQ(view->marks()[0]->model().path.elementAt(0).x, 150);
    // The block has a second mark layer even when one mark is given, and hides it.
    EXPECT_TRUE(view->marks()[1]->model().hidden);
    auto* both = make_as<CapacityBlock>(block::Capacity{"", "", {0, 1}, "", "", "", 0, 1}, 300);
    // Marks at 0 and 1 stay 11 points inside the ends, at 11 and 300 - 11 = 289, while 0.5 stays
    // at the true middle, 150.
    EXPECT_EQ(both->marks()[0]->model().path.elementAt(0).x, 11);
    EXPECT_EQ(both->marks()[1]->model().path.elementAt(0).x, 289);
    // Unchanged marks leave the mark layers alone.
    const QPainterPath before = view->marks()[0]->model().path;
    update(view, block::Capacity{"181 GB", "", {0.5f}, "", "", "", 0.61f, 1});
    EXPECT_EQ(view->marks()[0]->model().path, before);
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
