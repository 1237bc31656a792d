/*
 * Checks the settings page's row of theme swatches: its layout, colours, spoken values and the
 * ways to pick. The fixture puts a row in its window and collects in told_ the index that each
 * pick reports. Pointer, keys and direct calls to pick() all end there, so told_ shows whether a
 * pick counted, while checks() shows where the mark stands. The two are compared separately
 * because set_chosen() moves the mark without a report.
 */
#include "ui/detail/settings/swatches/swatches.hpp"

#include <gtest/gtest.h>

#include <QAccessible>

#include "ui/controls_fixture.hpp"
#include "ui/design/habitat.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::settings_page::swatches {
namespace {

using design::palette::Token;

class SwatchesTest : public test_support::ControlsTest {
  protected:
    // Builds a row at its own size and shows it. A second call adds another row to the same
    // window, and both report into the same told_.
    ThemeSwatches* row(std::size_t chosen) {
        auto* r = ThemeSwatches::make(window(), "Theme", chosen);
        r->set_frame({40, 40, r->size().width(), r->size().height()});
        r->set_action([this](std::size_t i) { told_.push_back(i); });
        r->show();
        return r;
    }
    static std::vector<bool> checks(const ThemeSwatches& r) {
        std::vector<bool> out;
        for (const Swatch* s : r.items()) {
            // The tick has to be hidden exactly when the swatch is not chosen, so the returned
            // list speaks for the drawn mark as well as for the state.
            EXPECT_EQ(s->check().model().hidden, !s->chosen());
            out.push_back(s->chosen());
        }
        return out;
    }
    std::vector<std::size_t> told_;
};

TEST_F(SwatchesTest, OneSwatchPerThemeFortyTwoPointsApart) {
    ThemeSwatches* r = row(0);
    ASSERT_EQ(r->items().size(), 4u);
    EXPECT_EQ(r->size(), QSizeF(160, 28));
    const QPointF origin(design::views::View::child_origin());
    for (std::size_t i = 0; i < 4; ++i) {
        // A swatch is 34 wide with a gap of 8, hence steps of 42: the last starts at 126 and ends
        // at 160, the row's width.
        EXPECT_EQ(r->items()[i]->frame(), QRectF(origin + QPointF(42.0 * i, 0), QSizeF(34, 28)));
    }
    // An empty row has no gap to take off; 42 * n - 8 alone would give -8.
    EXPECT_EQ(row_width(0), 0);
    EXPECT_EQ(r->items()[1]->accessibleName(), QStringLiteral("Matcha"));
    EXPECT_EQ(r->items()[1]->spoken().role, QAccessible::RadioButton);
    EXPECT_EQ(r->items()[0]->spoken().value, QStringLiteral("1"));
    EXPECT_EQ(r->items()[1]->spoken().value, QStringLiteral("0"));
}

TEST_F(SwatchesTest, EachSwatchPaintsItsOwnThemesAccent) {
    ThemeSwatches* r = row(0);
    // Taken before the theme changes, so that each swatch is compared with its own theme's palette
    // seen in this view.
    const auto view = design::palette::current();
    std::vector<QColor> fills;
    for (const Swatch* s : r->items()) {
        const QColor fill = s->skin().fill().model().fill_color;
        EXPECT_EQ(fill, swatch_palette(view, s->index()).color(Token::Accent));
        fills.push_back(fill);
    }
    // Without this, swatches that all showed the same accent could go unnoticed.
    EXPECT_NE(fills[0], fills[1]);
    design::palette::set_theme("Matcha");
    for (const Swatch* s : r->items()) {
        EXPECT_EQ(s->skin().fill().model().fill_color, fills[s->index()]) << "a theme change";
    }
    design::palette::set_theme("Periwinkle");
    // Past the habitat's themes: its last one.
    EXPECT_EQ(swatch_palette(view, 9).theme, 3u);
}

TEST_F(SwatchesTest, PickingTheChosenOneDoesNothing) {
    ThemeSwatches* r = row(2);
    EXPECT_EQ(checks(*r), (std::vector<bool>{false, false, true, false}));
    // Index 2 is already chosen, so nothing is reported; the pick of 0 below both reports and
    // moves the mark.
    r->pick(2);
    EXPECT_TRUE(told_.empty());
    r->pick(0);
    EXPECT_EQ(told_, std::vector<std::size_t>{0});
    EXPECT_EQ(checks(*r), (std::vector<bool>{true, false, false, false}));
    // A change made elsewhere moves the mark and tells no one.
    r->set_chosen(3);
    EXPECT_EQ(told_, std::vector<std::size_t>{0});
    EXPECT_EQ(checks(*r), (std::vector<bool>{false, false, false, true}));
}

TEST_F(SwatchesTest, ThePointerPicksOnReleaseOverTheSwatch) {
    ThemeSwatches* r = row(0);
    Swatch* second = r->items()[1];
    press(second, {10, 10});
    // x = 200 lies well past the swatch's 34 points, so the release there must drop the press.
    drag(second, {200, 10});
    release(second, {200, 10});
    EXPECT_TRUE(told_.empty()) << "released off the swatch";
    click_routed(r->items()[0], {10, 10});
    EXPECT_TRUE(told_.empty()) << "the chosen one again";
    click_routed(second, {10, 10});
    EXPECT_EQ(told_, std::vector<std::size_t>{1});
    EXPECT_FALSE(second->hasFocus()) << "a click gives no focus";
}

TEST_F(SwatchesTest, ArrowsStepAndStopAtEitherEnd) {
    struct Case {
        std::size_t start;
        int key;
        std::size_t chosen;
        bool told;
    };
    const Case cases[] = {
        {0, Qt::Key_Right, 1, true}, {2, Qt::Key_Left, 1, true}, {3, Qt::Key_Right, 3, false},
        {0, Qt::Key_Left, 0, false}, {1, Qt::Key_Up, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " key " << c.key);
        // The rows of all the cases share told_, so reports of earlier cases have to go first.
        told_.clear();
        ThemeSwatches* r = row(c.start);
        Swatch* from = r->items()[c.start];
        from->setFocus(Qt::TabFocusReason);
        // The swatch passes the arrows on to its row.
        key_down(from, c.key);
        EXPECT_EQ(r->chosen(), c.chosen);
        EXPECT_EQ(told_.size(), c.told ? 1u : 0u);
        // Focus moves with the choice: from 2, Left chooses 1 and focuses it. At an end, or on Up,
        // it stays where it was.
        EXPECT_TRUE(r->items()[c.chosen]->hasFocus());
    }
}

TEST_F(SwatchesTest, SpaceAndReturnPickAtOnce) {
    ThemeSwatches* r = row(0);
    r->items()[2]->setFocus(Qt::TabFocusReason);
    key_down(r->items()[2], Qt::Key_Return);
    // Checked before the key goes up, since the pick belongs to the key press; the later release
    // must not add a second one.
    EXPECT_EQ(told_, std::vector<std::size_t>{2});
    EXPECT_EQ(r->items()[2]->flags().pressed, 0) << "no pressed look";
    key_up(r->items()[2], Qt::Key_Return);
    r->items()[3]->setFocus(Qt::TabFocusReason);
    key_down(r->items()[3], Qt::Key_Space);
    EXPECT_EQ(told_, (std::vector<std::size_t>{2, 3}));
}

}  // namespace
}  // namespace quenlo::ui::settings_page::swatches
