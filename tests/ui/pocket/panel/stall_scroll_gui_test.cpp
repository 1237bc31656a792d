// The shelf's stall in its panel on a real display: after a wheel turn under
// a still pointer, the tile now under the pointer shows its buttons and the
// one that moved away shows none; the bar it scrolls with is the slim one,
// clear of the panel's rounded corners.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/blocks/stall.hpp"
#include "ui/pocket/panel/panel_view.hpp"
#include "ui/pocket/panel/sheet.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::ui::pocket::panel {
namespace {

namespace block = module::ui::block;

constexpr double WIDTH = 402;
// Short enough that the sixteen tiles overflow it: the wheel test waits for the scroll bar's value
// to change, which needs something to scroll.
constexpr double HEIGHT = 300;

// Titles count from 0 while keys and numbers count from 1, so i = 0 gives "note 0.txt" with item 1
// and number 1.
module::ui::Panel shelf_of(std::size_t n) {
    module::ui::Panel panel;
    panel.title = "Shelf";
    block::Stall stall;
    for (std::size_t i = 0; i < n; ++i) {
        module::ui::StallTile tile;
        tile.art = module::ui::art::Document{"TXT"};
        tile.title = "note " + std::to_string(i) + ".txt";
        tile.subtitle = "TXT · 5 B";
        tile.key = {"item", static_cast<std::uint32_t>(i + 1)};
        tile.number = static_cast<std::uint16_t>(i + 1);
        // showing() reads a tile's first button, so a tile without an action would never be listed
        // there.
        tile.actions.push_back(
            {"Take off the shelf", module::ui::menu::Press{}, {"remove", tile.key.item}, true, 9});
        stall.tiles.push_back(std::move(tile));
    }
    panel.blocks.push_back(std::move(stall));
    return panel;
}

class StallScroll : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The skip leaves before the view is made; the test body is then not run, but TearDown
        // still is, and resetting the null view does nothing.
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other_.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        view = std::make_unique<PanelView>(
            window(), "shelf", shelf_of(16), Words{"Back to the cards", "Settings", "Saved"},
            std::make_shared<const std::function<void(std::string_view, module::Input)>>(
                [](std::string_view, module::Input) {}),
            [] {}, [] {});
        // The full-size frame is applied by hand, so the panel stands at its final place without
        // any opening motion to wait for.
        view->set_wanted({WIDTH, HEIGHT});
        sheet::Step step;
        step.frame = {0, 0, WIDTH, HEIGHT};
        view->apply(step);
        view->pebble()->show();
        settle();
    }
    // The view was built on window(), so it is released before the base fixture takes its own
    // things down.
    void TearDown() override {
        view.reset();
        ControlsTest::TearDown();
    }

    // Block 0 is the stall because shelf_of() adds no other block.
    [[nodiscard]] const blocks::StallView& stall() const {
        return *view->blocks().at(0).as<blocks::StallView>();
    }
    // The tiles whose buttons show.
    [[nodiscard]] std::vector<std::size_t> showing() const {
        std::vector<std::size_t> out;
        const auto& tiles = stall().tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // The first button stands for the tile's whole set. isVisible() stays true for a
            // widget scrolled out of sight, so a tile that moved away with its buttons still on is
            // listed too.
            const auto& buttons = tiles[i]->buttons;
            if (!buttons.empty() && buttons[0]->isVisible())
                out.push_back(i);
        }
        return out;
    }
    // The tile under a point of the screen, none between tiles.
    [[nodiscard]] std::optional<std::size_t> tile_at(QPoint global) const {
        const auto& tiles = stall().tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const QWidget* surface = tiles[i]->surface;
            // mapFromGlobal() takes in the current scroll offset, so the same screen point finds
            // another tile after a wheel turn.
            if (surface->rect().contains(surface->mapFromGlobal(global)))
                return i;
        }
        return std::nullopt;
    }

    test_support::OtherClient other_;
    std::unique_ptr<PanelView> view;
};

TEST_F(StallScroll, TheTileUnderAStillPointerShowsItsButtonsAfterAWheelTurn) {
    ASSERT_EQ(view->scroll().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QWidget* first = stall().tiles().at(0)->surface;
    const QPoint at = first->mapToGlobal(first->rect().center());
    // Starting outside the window makes the next move enter the tile, even if the pointer already
    // rested there.
    other_.move(window()->mapToGlobal(QPoint(-40, -40)));
    other_.move(at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showing() == std::vector<std::size_t>{0}; }, 5000))
        << "the tile under the pointer shows its buttons";
    // Wheel notches down, the pointer still, until another tile stands under it.
    std::optional<std::size_t> under = tile_at(at);
    // Goes on while the point lies between tiles or still on tile 0. Twelve notches are the limit,
    // and the assertion after the loop fails if they end in a gap.
    for (int notch = 0; notch < 12 && (!under || *under == 0); ++notch) {
        const int before = view->scroll().verticalScrollBar()->value();
        // Button 5 is a wheel notch down in X.
        other_.click(at, 5);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view->scroll().verticalScrollBar()->value() != before; }, 5000))
            << "the wheel should scroll the stall";
        under = tile_at(at);
    }
    ASSERT_TRUE(under);
    ASSERT_NE(*under, 0u);
    // Comparing with a one-element list checks both halves at once: the new tile's buttons are on
    // and tile 0's are off.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return showing() == std::vector<std::size_t>{*under}; }, 5000))
        << "the tile now under the pointer should show its buttons, and only it";
}

TEST_F(StallScroll, ItsBarIsSlimWithoutArrowsAndClearOfTheCorners) {
    const QScrollBar& bar = *view->scroll().verticalScrollBar();
    EXPECT_LE(bar.sizeHint().width(), 8);
    QStyleOptionSlider option;
    // initFrom() fills in just the general widget state; the range, position and steps are copied
    // by hand because the style works out the bar's parts from them.
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    const auto part = [&](QStyle::SubControl control) {
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, control, &bar);
    };
    EXPECT_LE(part(QStyle::SC_ScrollBarAddLine).height(), 0) << "no arrow button";
    EXPECT_LE(part(QStyle::SC_ScrollBarSubLine).height(), 0) << "no arrow button";
    // The groove ends short of the panel's bottom corner by its radius.
    const auto radii = view->pebble()->radii().radii;
    // The largest radius is the strictest: with corners of 12 and 20 on a panel 300 high, the
    // groove must end at 280 or above.
    const double corner = *std::max_element(radii.begin(), radii.end());
    const QPoint groove_end =
        bar.mapTo(view->pebble(), part(QStyle::SC_ScrollBarGroove).bottomLeft());
    EXPECT_LE(groove_end.y(), view->pebble()->height() - corner);
}

}  // namespace
}  // namespace quenlo::ui::pocket::panel
