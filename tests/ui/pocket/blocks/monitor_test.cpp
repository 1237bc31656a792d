// The meters, shares and graph blocks and the bar and chart they draw with.

#include <gtest/gtest.h>

#include <QApplication>
#include <limits>

#include "ui/design/motion.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/pocket/blocks/app_icons.hpp"
#include "ui/pocket/blocks/bar_view.hpp"
#include "ui/pocket/blocks/graph.hpp"
#include "ui/pocket/blocks/meters.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/blocks/shares.hpp"
#include "ui/pocket/blocks_fixture.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

namespace block = module::ui::block;
using module::ui::Meter;
using module::ui::Share;
// NaN equals nothing, itself included, so a test can't compare with it and checks instead that a
// bar given NaN reads 0.
const float NaN = std::numeric_limits<float>::quiet_NaN();

class Monitor : public test_support::BlocksTest {
  protected:
    // Gives a pebble's frame in the column's coordinates, so that frames from different tiles can
    // be compared with each other and used to find pixels in a shot of the column. Here y grows
    // downwards.
    [[nodiscard]] QRectF pebble_frame(const design::views::pebble_view::Pebble* p) const {
        return in_column(p);
    }
};

// With 8 between tiles, two to a row are (320 - 8) / 2 = 156 wide, and the second starts 320 - 156
// = 164 along. Rows also stand 8 apart. No meters at all give a block of height 0.
TEST_F(Monitor, MetersGoTwoToARowAndALoneTileTakesTheWidth) {
    const Meter m{"Memory", "62 %", "of 16 GB", 0.62f, 1, 0, 0};
    auto* one = make_as<MetersBlock>(block::Meters{{m}}, 320);
    EXPECT_EQ(pebble_frame(one->tiles()[0]->pebble).width(), 320);
    auto* three = make_as<MetersBlock>(block::Meters{{m, m, m}}, 320);
    const QRectF a = pebble_frame(three->tiles()[0]->pebble);
    const QRectF b = pebble_frame(three->tiles()[1]->pebble);
    const QRectF c = pebble_frame(three->tiles()[2]->pebble);
    EXPECT_EQ(a.width(), 156);
    EXPECT_EQ(b.x(), a.x() + 320 - 156);
    EXPECT_EQ(c.width(), 320);
    EXPECT_EQ(c.y(), a.bottom() + 8);
    // Line ends are counted by row, not by tile: three tiles make two. The size is asserted first
    // because the next line indexes the second.
    ASSERT_EQ(three->line_ends().size(), 2u);
    EXPECT_EQ(three->line_ends()[1], c.bottom());
    auto* none = make_as<MetersBlock>(block::Meters{}, 320);
    EXPECT_EQ(none->frame().height(), 0);
}

TEST_F(Monitor, AMeterIconShiftsItsTitleAndTooWideTextsStack) {
    auto* view = make_as<MetersBlock>(
        block::Meters{{Meter{"Memory", "62 %", "of 16 GB", 0.6f, 1, 35, 0},
                       Meter{"Heat", "A value far too wide", "and a caption too", 0.3f, 1, 0, 0}}});
    const auto& with_icon = *view->tiles()[0];
    const auto& plain = *view->tiles()[1];
    // An icon moves the title 21 points to the right of the usual inset of 12.
    EXPECT_EQ(with_icon.title.frame().x(), 33);
    EXPECT_EQ(plain.title.frame().x(), 12);
    // The first tile's caption stands beside its value, the second's below.
    EXPECT_EQ(with_icon.caption.frame().x(), with_icon.value.size().width() + 20);
    EXPECT_EQ(plain.caption.frame().x(), 12);
    // Frames inside a tile count y upwards, unlike the column's, so the smaller y is the lower
    // text.
    EXPECT_LT(plain.caption.frame().y(), plain.value.frame().y());
    // A row is as tall as its tallest tile: the stacked one.
    EXPECT_EQ(pebble_frame(with_icon.pebble).height(), 12 + 17 + 2 + 21 + 17 + 8 + 6 + 12);
    // One line of each: 12 + 17 + 2 + 21 + 8 + 6 + 12.
    auto* alone = make_as<MetersBlock>(block::Meters{{Meter{"Memory", "62 %", "", 0.6f, 1, 0, 0}}});
    // This is 17 less than the stacked row's 95, the height of the caption's line.
    EXPECT_EQ(pebble_frame(alone->tiles()[0]->pebble).height(), 78);
}

TEST_F(Monitor, ABarFillsToItsFractionInItsToneAndSpringsToNewOnes) {
    auto* view = make_as<MetersBlock>(block::Meters{{Meter{"Memory", "62 %", "", 0.62f, 1, 0, 0}}});
    const BarView& bar = view->tiles()[0]->bar;
    EXPECT_NEAR(bar.fill().model().stroke_end, 0.62, 1e-6);
    const QImage image = shot();
    const QRectF frame = pebble_frame(view->tiles()[0]->pebble);
    // The bar lies 12 points above the pebble's bottom, 6 high.
    const double y = frame.bottom() - 15;
    // The bar is inset by 12 on both sides, so it is 24 narrower than the pebble. The 15 above is
    // the 12 below the bar plus half its height of 6, which puts the probe on its middle.
    const double left = frame.x() + 12;
    const double width = frame.width() - 24;
    const QColor fill = ink_of(1, design::palette::current()).qcolor();
    // The first strip lies wholly inside the filled 62 %, and asking for 45 of its 50 % leaves
    // room for blended pixels. The second runs from 70 % to 95 %, clear of the fill's end, so it
    // must hold none of the tone.
    EXPECT_GT(near(image, {left + 4, y, width * 0.5, 1}, fill), width * 0.45);
    EXPECT_EQ(near(image, {left + width * 0.7, y, width * 0.25, 1}, fill), 0);

    // The count is taken before the update, so the last check shows that the spring led to real
    // repaints and not only to changed layers. The model already holds 0.3 while the animation is
    // still attached.
    const int painted = paints();
    update(view, block::Meters{{Meter{"Memory", "30 %", "", 0.3f, 1, 0, 0}}});
    EXPECT_NEAR(bar.fill().model().stroke_end, 0.3, 1e-6);
    EXPECT_NE(bar.fill().animation("strokeEnd"), nullptr);
    settle();
    EXPECT_GT(paints(), painted);
}

TEST_F(Monitor, PipsLightRoundedAndNaNEmptiesTheBar) {
    auto* view = make_as<MetersBlock>(
        block::Meters{{Meter{"A", "", "", 0.5f, 1, 0, 5}, Meter{"B", "", "", 0.49f, 1, 0, 5},
                       Meter{"C", "", "", NaN, 1, 0, 0}}});
    // Lit pips are separate subpaths of one fill path, so counting the subpaths counts the pips.
    const auto lit = [](const BarView& bar) {
        return bar.fill().model().path.toSubpathPolygons().size();
    };
    // Five pips at 0.5 give 2.5, rounded up to 3; at 0.49 they give 2.45, rounded down to 2.
    EXPECT_EQ(lit(view->tiles()[0]->bar), 3u);
    EXPECT_EQ(lit(view->tiles()[1]->bar), 2u);
    const BarView& empty = view->tiles()[2]->bar;
    EXPECT_EQ(empty.value(), 0);
    EXPECT_TRUE(empty.fill().model().hidden);
}

TEST_F(Monitor, UnderReducedMotionTheFirstDrawShowsTheEnd) {
    design::motion::forced() = true;
    auto* view = make_as<MetersBlock>(block::Meters{{Meter{"A", "", "", 0.5f, 1, 0, 0}}});
    EXPECT_TRUE(view->tiles()[0]->bar.fill().animation_keys().empty());
    // The switch outlives the block made under it, so it is put back before the second block is
    // drawn.
    design::motion::forced() = false;
    // This block is made and placed directly, not through make_as, and is looked at straight after
    // place, while its first spring is still attached.
    auto* moving = ui::pocket::blocks::make(
        column_, block::Meters{{Meter{"A", "", "", 0.5f, 1, 0, 0}}}, context_);
    moving->place(20, 20, 320);
    EXPECT_NE(dynamic_cast<MetersBlock*>(moving)->tiles()[0]->bar.fill().animation("strokeEnd"),
              nullptr);
}

TEST_F(Monitor, SharesMeasureAgainstTheLargestAndTheirHeightsFollowTheLines) {
    const std::vector<Share> three{{"Firefox", "20 %", {}, 0.2f},
                                   {"Terminal", "50 %", {}, 0.5f},
                                   {"  éditeur", "10 %", {}, 0.1f}};
    auto* view = make_as<SharesBlock>(block::Shares{three});
    // Lines are 34 high with 6 above and below: 6 + 3 * 34 + 6 = 114, and 46 for one line. An
    // empty block doesn't shrink to its padding but stays 40 high.
    EXPECT_EQ(view->frame().height(), 114);
    EXPECT_NEAR(view->lines()[0]->bar.value(), 0.4, 1e-6);
    EXPECT_NEAR(view->lines()[1]->bar.value(), 1, 1e-6);
    EXPECT_NEAR(view->lines()[2]->bar.value(), 0.2, 1e-6);
    EXPECT_EQ(view->lines()[2]->letter.text(), "\u00C9");
    // The last end takes in the 6 points of bottom padding, so it is the block's own end, 114, and
    // not 6 + 102 = 108.
    EXPECT_EQ(view->line_ends(), (std::vector<double>{20 + 6 + 34, 20 + 6 + 68, 20 + 114}));
    EXPECT_EQ(make(block::Shares{{three[0]}})->frame().height(), 46);
    EXPECT_EQ(make(block::Shares{})->frame().height(), 40);
    // With a largest share of 0 the division is avoided and the bars read 0.
    auto* zeros = make_as<SharesBlock>(block::Shares{{{"a", "", {}, 0}, {"b", "", {}, 0}}});
    EXPECT_EQ(zeros->lines()[0]->bar.value(), 0);
    // Leading spaces are skipped, and a name of nothing else gets a middle dot. Upper case can
    // lengthen the text: the sharp s becomes two letters, so an initial is not always one
    // character.
    EXPECT_EQ(initial("   "), "\u00B7");
    EXPECT_EQ(initial("2 apps"), "2");
    EXPECT_EQ(initial("\u00DFtraße"), "SS");
}

TEST_F(Monitor, AnAppWithoutAnIconShowsItsInitial) {
    // The path leads to no desktop entry, so looking up the icon fails and the letter's pebble has
    // to stay visible.
    auto* view =
        make_as<SharesBlock>(block::Shares{{{"Nowhere", "1 %", "/no/such/app.desktop", 0.1f}}});
    EXPECT_TRUE(view->lines()[0]->letter_pebble->isVisible());
    EXPECT_EQ(view->lines()[0]->letter.text(), "N");
}

TEST_F(Monitor, AGraphHeaderTakesTwoLinesWithASecondSeries) {
    module::ui::Graph g{"CPU", "23 %", "now", "spoken", {0.1f, 0.5f, 0.2f}, {}, 1, 1, {}};
    auto* one = make_as<GraphBlock>(block::Graph{g});
    EXPECT_EQ(one->frame().height(), 21 + 12 + 8 + 52 + 12);
    g.second = {0.3f, 0.3f};
    auto* two = make_as<GraphBlock>(block::Graph{g});
    // A second series adds 23 points to the header: another line of 21 and 2 between the lines.
    EXPECT_EQ(two->frame().height(), 21 + 21 + 2 + 12 + 8 + 52 + 12);
    EXPECT_EQ(two->pebble()->accessibleName(), QStringLiteral("spoken"));
    // Samples are fractions of the top.
    EXPECT_EQ(fractions_of({1, 2, 4}, 4), (std::vector<float>{0.25f, 0.5f, 1}));
    // A top of 0 is not divided by. The result is the one a top of 0.1 gives: 0.05 / 0.1 = 0.5.
    EXPECT_EQ(fractions_of({0.05f}, 0), (std::vector<float>{0.5f}));
}

TEST_F(Monitor, AChartGlidesWhenItsHistoryMovesOnAndNotUnderReducedMotion) {
    module::ui::Graph g{"CPU", "", "", "", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {}, 1, 1, {}};
    auto* view = make_as<GraphBlock>(block::Graph{g});
    EXPECT_TRUE(view->chart().entered());
    // The new history is the old one without its first sample and with 0.9 added, so the line can
    // slide instead of being redrawn in place.
    g.samples = {0.2f, 0.3f, 0.4f, 0.5f, 0.9f};
    update(view, block::Graph{g});
    const auto slide = view->chart().plot().animation("transform.translation.x");
    ASSERT_NE(slide, nullptr);
    // Five samples span four steps over the width less 4. The slide starts one step to the right,
    // where the old samples stood, so the shared part of the line doesn't jump when the path
    // changes.
    const double step = (view->chart().root().model().bounds.width() - 4) / 4;
    EXPECT_NEAR(*layer::number(*std::static_pointer_cast<const layer::BasicAnimation>(slide)->from),
                step, 1e-9);
    // The first slide must be gone before the next update, or it would still be found under the
    // same key. The samples then move on by one again, so reduced motion is the only reason for no
    // glide.
    settle();
    design::motion::forced() = true;
    g.samples = {0.3f, 0.4f, 0.5f, 0.9f, 0.1f};
    update(view, block::Graph{g});
    EXPECT_EQ(view->chart().plot().animation("transform.translation.x"), nullptr);
}

// Durations are held to the range 0.2 to 6: 0.05 is raised to 0.2 and 30 is cut to 6. Both calls
// use the same layer and key, so the second glide replaces the first.
TEST_F(Monitor, AGlideLastsBetweenAFifthOfASecondAndSixSeconds) {
    auto l = layer::Layer::make();
    glide(*l, 10, 0.05);
    EXPECT_EQ(l->animation("transform.translation.x")->duration, 0.2);
    glide(*l, 10, 30);
    EXPECT_EQ(l->animation("transform.translation.x")->duration, 6);
}

// One sample has no step to spread over the width, so its dot stands at x 0; with no samples there
// is no place for a dot and it is hidden.
TEST_F(Monitor, AOneValueChartDrawsItsDotAtTheStartAndAnEmptyOneNone) {
    auto* one = make_as<GraphBlock>(block::Graph{{"", "", "", "", {0.5f}, {}, 1, 1, {}}});
    EXPECT_FALSE(one->chart().dot().model().hidden);
    EXPECT_EQ(one->chart().dot().model().position.x(), 0);
    auto* none = make_as<GraphBlock>(block::Graph{});
    EXPECT_TRUE(none->chart().dot().model().hidden);
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks

namespace quenlo::ui::pocket::blocks {
namespace {

TEST(AppIcons, TheIconKeyComesFromTheEntrysMainGroup) {
    // Spaces around the key and value are dropped, and so is the carriage return of a file with
    // Windows line ends.
    EXPECT_EQ(entry_icon("[Desktop Entry]\nName=Files\nIcon = org.gnome.Nautilus \r\n"),
              "org.gnome.Nautilus");
    // The action's icon comes first in the text and is still passed over: the group decides, not
    // the order.
    EXPECT_EQ(
        entry_icon("[Desktop Action new]\nIcon=other\n[Desktop Entry]\nIcon=/usr/share/a.png\n"),
        "/usr/share/a.png");
    // The whole key has to match, so Iconic is not taken for Icon.
    EXPECT_EQ(entry_icon("[Desktop Entry]\nIconic=yes\nName=x\n"), std::nullopt);
    EXPECT_EQ(entry_icon("Icon=before-any-group\n"), std::nullopt);
    EXPECT_EQ(entry_icon(""), std::nullopt);
    EXPECT_EQ(app_icon(""), std::nullopt);
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
