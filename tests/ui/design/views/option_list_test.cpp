/*
 * Checks a vertical list of options, its rows, and the small schematic pictures that draw_marks()
 * builds. The list reports a click through its action and leaves its marking to the owner, who
 * calls set_chosen(), so the cases look at picked_ and at the chosen state separately. They also
 * cover when rows are kept, replaced and finally deleted, because a row's own action may rebuild
 * the list it belongs to. The fixture's fill() sets the options before fitting the view, as the
 * height follows from them.
 */
#include "ui/design/views/option_list.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "ui/controls_fixture.hpp"
#include "ui/design/portraits.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::option_list {
namespace {

using design::palette::Token;

class OptionListTest : public test_support::ControlsTest {
  protected:
    // The base fixture comes first, because the list is built on its window.
    void SetUp() override {
        ControlsTest::SetUp();
        list_ = std::make_unique<OptionList>(window(), "Layout", Token::Paper);
        list_->set_action([this](std::size_t i) { picked_.push_back(i); });
    }
    // The list is released while its window still stands. The portrait store is shared by the
    // whole process, so without the clearing a picture stored in one test would already be there
    // in the next.
    void TearDown() override {
        list_.reset();
        portraits::clear();
        ControlsTest::TearDown();
    }
    // fit() returns the height the rows need at the given width, so it has to follow
    // set_options().
    void fill(std::vector<Opt> options) {
        list_->set_options(std::move(options));
        list_->view()->set_frame({20, 20, 300, list_->fit(300)});
        list_->view()->show();
    }
    std::unique_ptr<OptionList> list_;
    std::vector<std::size_t> picked_;
};

TEST_F(OptionListTest, RowsStackTwoPointsApart) {
    fill({{.title = "Plain"},
          {.title = "Noted", .note = "A second line"},
          {.title = "Jelly", .portrait = "jelly"},
          {.title = "Both", .note = "n", .portrait = "jelly"}});
    // A title alone takes 36 and a note makes it 53. A portrait of 44 with 4 points above and
    // below takes 52, and with a note the row stays at 53.
    const double heights[] = {36, 53, 52, 53};
    double y = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto* row = list_->rows()[i];
        EXPECT_EQ(row->frame().translated(-QPointF(design::views::View::child_origin())),
                  QRectF(0, y, 300, heights[i]));
        EXPECT_EQ(row->shape, static_cast<int>(i % 3));
        y += heights[i] + 2;
    }
    // The rows start at 0, 38, 93 and 147. The loop also adds a gap after the last one and ends at
    // 202, so 2 is taken off to give 200.
    EXPECT_DOUBLE_EQ(list_->view()->size().height(), y - 2);
    // A portrait not drawn yet holds its place with a circle.
    const auto& glyph = list_->rows()[2]->glyph_layer();
    EXPECT_EQ(glyph.model().frame(), QRectF(12, 4, 44, 44));
    EXPECT_DOUBLE_EQ(glyph.model().corner_radius, 22);
    EXPECT_EQ(glyph.model().background_color, design::palette::current().color(Token::Surface));
    // The image has twice the 44 points in each direction. It is stored after the rows were built,
    // and must reach them without another set_options().
    portraits::store("jelly", QImage(88, 88, QImage::Format_ARGB32_Premultiplied));
    EXPECT_FALSE(list_->rows()[2]->glyph_layer().model().contents.isNull());
}

TEST_F(OptionListTest, ChoosingOnlyTellsTheOwnerWhoShowsIt) {
    fill({{.title = "Grid"}, {.title = "List"}, {.title = "Off", .enabled = false}});
    click_routed(list_->rows()[1], {40, 18});
    EXPECT_EQ(picked_, std::vector<std::size_t>{1});
    EXPECT_FALSE(list_->rows()[1]->chosen()) << "only set_chosen marks a row";
    list_->set_chosen(1);
    EXPECT_TRUE(list_->rows()[1]->chosen());
    const auto p = design::palette::current();
    EXPECT_EQ(list_->rows()[1]->title().colour(), p.rgb(Token::Accent));
    // The pointer still rests on it: the chosen tint deepens by 0.05.
    EXPECT_EQ(list_->rows()[1]->highlight().model().fill_color, p.color(Token::Accent, 0.17));
    // The list covers x from 20 to 320, so this point is well outside it. The hover part of the
    // tint goes and 0.17 falls back to 0.12.
    QTest::mouseMove(window()->windowHandle(), QPoint(600, 450));
    QApplication::processEvents();
    EXPECT_EQ(list_->rows()[1]->highlight().model().fill_color, p.color(Token::Accent, 0.12));
    // A disabled row takes no click, no hover, yet answers an assistive press.
    OptionRow* off = list_->rows()[2];
    click_routed(off, {40, 18});
    hover(off, {40, 18});
    EXPECT_FALSE(off->flags().hovered);
    EXPECT_EQ(picked_.size(), 1u);
    // The press is answered with true, yet the action isn't called: picked_ still holds only the
    // earlier click.
    EXPECT_TRUE(off->press_for_assistive());
    EXPECT_EQ(picked_.size(), 1u);
    EXPECT_EQ(off->title().colour(), p.rgb(Token::InkSoft));
}

TEST_F(OptionListTest, TheSameCountKeepsTheRowsAndARowMayRebuildItsList) {
    fill({{.title = "One"}, {.title = "Two"}});
    // With the same number of options the row widgets are reused and only their content changes,
    // so pointers to them stay valid.
    QPointer<OptionRow> first = list_->rows()[0];
    list_->set_options({{.title = "Uno"}, {.title = "Two"}});
    EXPECT_EQ(list_->rows()[0], first.data());
    EXPECT_EQ(first->title().text(), QStringLiteral("Uno"));
    // A row's action that rebuilds the list runs to its end; the old rows
    // live until the next rebuild.
    list_->set_action([this](std::size_t) {
        list_->set_options({{.title = "A"}, {.title = "B"}, {.title = "C"}});
        picked_.push_back(99);
    });
    click_routed(first, {40, 18});
    EXPECT_EQ(picked_, std::vector<std::size_t>{99});
    EXPECT_EQ(list_->rows().size(), 3u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Even with the deferred deletes sent, the old row is still alive: it has only been set aside,
    // not yet given up for deletion.
    EXPECT_FALSE(first.isNull());
    // This next rebuild, from three rows to one, lets go of the rows set aside by the one before.
    list_->set_options({{.title = "Z"}});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(OptionListTest, TheTrailingTextTakesAtMostHalfTheRoom) {
    fill({{.title = std::string(60, 'm'), .trailing = std::string(60, 'w')}});
    const OptionRow* row = list_->rows()[0];
    const double room = 300 - 12 - 12;
    // Of the 276 points of room the trailing text may have 138. If it took them all, the title
    // would be left with 276 - 138 - 8 = 130.
    EXPECT_LE(row->trailing().size().width(), room / 2);
    EXPECT_NEAR(row->trailing().layer()->model().frame().right(), 300 - 12, 1);
    EXPECT_LE(row->title().size().width(), room - row->trailing().size().width() - 8);
}

TEST_F(OptionListTest, SpokenAsARadioGroupOfOptions) {
    fill({{.title = "Grid", .note = "Cards side by side", .trailing = "3 x 2"}});
    list_->set_chosen(0);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(list_->view());
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Layout"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list_->rows()[0]);
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    // The trailing text is spoken before the note, although the note comes first in the option.
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Grid, 3 x 2, Cards side by side"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("1"));
    EXPECT_TRUE(a->state().checked);
}

TEST_F(OptionListTest, MarksDrawTheSchematicPictures) {
    auto layer = layer::Layer::make();
    const auto p = design::palette::current();
    // The last four numbers of a mark are x, y, width and height in a box 20 points high. The
    // first selects the kind of drawing, and for the swatches the second selects the colour.
    draw_marks(*layer,
               {{0, 0, 1, 2, 10, 6}, {1, 0, 0, 0, 30, 20}, {5, 0, 4, 4, 6, 6}, {5, 2, 12, 4, 6, 6}},
               p, Token::InkSoft);
    // A block, a card (outline and two bars), two swatches.
    ASSERT_EQ(layer->sublayers().size(), 6u);
    // The cast is unchecked, so an index passed here must belong to a shape layer.
    const auto shape = [&](std::size_t i) {
        return static_cast<const layer::ShapeLayer*>(layer->sublayers()[i].get());
    };
    // y measured from the top of the 20-point box becomes y upward.
    EXPECT_EQ(shape(0)->model().frame(), QRectF(1, 12, 10, 6));
    EXPECT_EQ(shape(0)->model().fill_color, p.color(Token::InkSoft));
    // The card's outline is drawn 1.5 wide around its path, so the path is moved in by half of
    // that, 0.75, on every side to keep the stroke within 30 by 20.
    EXPECT_EQ(shape(1)->model().frame(), QRectF(0.75, 0.75, 28.5, 18.5));
    EXPECT_DOUBLE_EQ(shape(1)->model().line_width, 1.5);
    // The paper-coloured swatch gets an outline of 1.5, while the highlighted one below has none.
    EXPECT_EQ(shape(4)->model().fill_color, p.color(Token::Paper));
    EXPECT_DOUBLE_EQ(shape(4)->model().line_width, 1.5);
    EXPECT_EQ(shape(5)->model().fill_color, p.color(Token::Highlight));
    EXPECT_DOUBLE_EQ(shape(5)->model().line_width, 0);
}

}  // namespace
}  // namespace quenlo::ui::design::views::option_list
