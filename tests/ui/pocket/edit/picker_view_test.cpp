// The card picker's view: typing narrows it, the keys walk it, a pick goes
// to the editor, and its callbacks outlive it harmlessly.

#include "ui/pocket/edit/picker/picker_view.hpp"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <memory>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit::picker {
namespace {

namespace mp = module::pocket;
using design::views::text_box::Key;

mp::Available offered(std::string id, std::string title, std::string about, bool on) {
    mp::CardId card(std::move(id));
    std::string module(card.module());
    // The module's id doubles as its title here, as no test in this fixture looks at that text.
    return {card, module, std::move(title), std::move(about), module, {1, 1}, on, false};
}

EditData picker_pocket(std::size_t cards) {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mp::GridMode::Free;
    p.grid = {3, 2};
    // The chat is already in the pocket, and the catalogue below does not offer it; the picker
    // shows the tiles for chat and choice all the same, ahead of the cards.
    p.slots = {mp::Slot::of(mp::CardId("pocket/chat"), {2, 2}, mp::At{0, 0})};
    EditData data;
    data.pocket.profiles = {p};
    data.pocket.active = p.id;
    data.room = {5, 4};
    data.talk = true;
    for (std::size_t i = 0; i < cards; ++i) {
        // The ids m0/card, m1/card and so on put each card in a module of its own. No shelves are
        // given, so all cards share one group, after the two places.
        data.catalogue.available.push_back(
            offered("m" + std::to_string(i) + "/card", "Card " + std::to_string(i), "About", true));
    }
    data.catalogue.available.push_back(offered("disk/space", "Espace écran", "Room", true));
    return data;
}

class PickerViewTest : public test_support::ControlsTest {
  protected:
    // The fixture keeps the picker alive through `picker_` and gathers what its callbacks report
    // in `picks_` and `closes_`. The height is asked for before the content is laid out, because
    // the layout needs it.
    void make(EditData data, double max_height = 600) {
        const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
        auto words = std::make_shared<const PickerWords>(picker_words_of(tr));
        picker_ = PickerView::make(
            window(), Target::cell(2, 1), "row 2, column 3", std::move(data), words,
            [this](const Pick& p) { picks_.push_back(p); }, [this] { ++closes_; });
        height_ = picker_->fitted(420, max_height);
        picker_->lay_content({420, height_});
        picker_->apply({10, 10, 420, height_}, 1, 1);
        picker_->root()->show();
        settle();
        // The list is laid out after the window has settled and before any test reads a tile's
        // frame or clicks on one.
        picker_->lay_list();
    }
    void type(const QString& text) {
        // The keystrokes go to whichever widget has the focus, so the search box must have it
        // first.
        picker_->search()->focus();
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }
    [[nodiscard]] std::vector<std::string> shown_titles() const {
        std::vector<std::string> out;
        for (const Entry& e : flat(picker_->shown())) {
            out.push_back(e.title);
        }
        return out;
    }
    void TearDown() override {
        // The picker has to go before the base class takes its window down; as a member it would
        // otherwise live on until the fixture itself is destroyed.
        picker_.reset();
        ControlsTest::TearDown();
    }
    std::shared_ptr<PickerView> picker_;
    std::vector<Pick> picks_;
    int closes_ = 0;
    double height_ = 0;
};

TEST_F(PickerViewTest, TypingNarrowsTheListWhileTheWantedHeightStays) {
    make(picker_pocket(4));
    ASSERT_EQ(shown_titles().size(), 7U);  // Chat, the choice tile and five cards
    picker_->key(Key::Right);
    EXPECT_EQ(picker_->selection(), 1U);
    type("ÉCR");
    EXPECT_EQ(shown_titles(), std::vector<std::string>{"Espace écran"});
    // A new search starts the selection on the first enabled tile.
    EXPECT_EQ(picker_->selection(), 0U);
    // Only one tile is left, but the height asked for is still that of the full list, so the
    // picker does not shrink and jump while someone types.
    EXPECT_EQ(picker_->fitted(420, 600), height_);
    ASSERT_EQ(picker_->tiles().size(), 1U);
    EXPECT_EQ(picker_->tiles()[0]->kind(), (spot::SpotKind{spot::Kind::Entry, true, true}));

    picker_->set_search("");
    EXPECT_EQ(shown_titles().size(), 7U);
}

TEST_F(PickerViewTest, TypingThatKeepsTheListsShapeOnlyRedressesTheTiles) {
    make(picker_pocket(4));
    type("Card 1");
    // The counter is read after typing, since the keystrokes that narrow the list may rebuild it;
    // only what comes later has to leave it alone.
    const int narrowed = picker_->rebuilds();
    ASSERT_EQ(shown_titles(), std::vector<std::string>{"Card 1"});
    // New data that changes only what a tile says re-dresses it in place.
    EditData data = picker_pocket(4);
    data.catalogue.offers = {{mp::CardId("m1/card"), "Card 1", "42 %", 0}};
    // The update keeps the search: the list still holds only "Card 1", whose tile now shows the
    // new value.
    picker_->update(data);
    EXPECT_EQ(picker_->rebuilds(), narrowed);
    EXPECT_EQ(picker_->tiles()[0]->row().note, "42 %");
    // A search that finds the same entries keeps the tiles too.
    picker_->set_search("CARD 1");
    EXPECT_EQ(picker_->rebuilds(), narrowed);
}

TEST_F(PickerViewTest, NothingFoundShowsTheNoteAndLeavesTheKeys) {
    make(picker_pocket(2));
    type("zebra");
    EXPECT_TRUE(picker_->shown().empty());
    EXPECT_TRUE(picker_->headings().empty());
    EXPECT_TRUE(picker_->tiles().empty());
    EXPECT_TRUE(picker_->empty_note()->isVisible());
    EXPECT_EQ(picker_->empty_note()->frame().topLeft(), QPointF(6, 12));
    for (const Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Return}) {
        // A false result means the key was not taken. With no tile to move to or pick, even Return
        // has to be left to others.
        EXPECT_FALSE(picker_->key(k)) << static_cast<int>(k);
    }
    EXPECT_TRUE(picks_.empty());
}

TEST_F(PickerViewTest, WithTheBrainOffTheChatIsPassedOver) {
    EditData data = picker_pocket(2);
    data.talk = false;
    make(data);
    // The chat at 0 is disabled, so the selection starts on the choice tile.
    EXPECT_EQ(picker_->selection(), 1U);
    // The key counts as taken even though the selection cannot move, which sets this apart from an
    // empty list.
    EXPECT_TRUE(picker_->key(Key::Left));
    EXPECT_EQ(picker_->selection(), 1U);
    // A click on the disabled chat does nothing; Return picks the choice tile.
    click_routed(picker_->tiles()[0], {20, 20});
    EXPECT_TRUE(picks_.empty());
    EXPECT_TRUE(picker_->key(Key::Return));
    ASSERT_EQ(picks_.size(), 1U);
    EXPECT_EQ(picks_[0], Pick(PickChoice{}));
}

TEST_F(PickerViewTest, AClickPicksTheCardAndTheCloseButtonCloses) {
    make(picker_pocket(2));
    // Tiles 0 and 1 are chat and choice, so tile 2 is the first card, m0/card.
    click_routed(picker_->tiles()[2], {30, 30});
    ASSERT_EQ(picks_.size(), 1U);
    EXPECT_EQ(picks_[0], Pick(PickCard{mp::CardId("m0/card")}));
    click_routed(picker_->close_button(), {10, 10});
    EXPECT_EQ(closes_, 1);
}

TEST_F(PickerViewTest, MovingDownALongListScrollsTheSelectionIntoView) {
    // Thirty-three tiles need far more than 400, so the height is cut to the limit and the list
    // has to scroll.
    make(picker_pocket(30), 400);
    ASSERT_EQ(height_, 400);
    // However much room the window has, a long list stops at 600.
    EXPECT_EQ(picker_->fitted(420, 2000), 600);
    QScrollBar* bar = picker_->scroll()->scroller()->verticalScrollBar();
    // The first row holds two tiles and the later ones three, so six steps down go 0, 2, 5, 8, 11,
    // 14, 17.
    for (int i = 0; i < 6; ++i) {
        picker_->key(Key::Down);
    }
    const QRectF tile = picker_->tiles()[picker_->selection()]->frame();
    const double h = picker_->scroll()->height();
    EXPECT_GT(bar->value(), 0);
    // The list scrolls just far enough to show the tile with 4 below it. The tolerance of 1 allows
    // for a scroll bar that holds whole numbers only.
    EXPECT_NEAR(tile.bottom() + 4 - h, bar->value(), 1);
    for (int i = 0; i < 6; ++i) {
        picker_->key(Key::Up);
    }
    // Back on the first tile the list returns to its very top, so the heading above that tile is
    // visible again.
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PickerViewTest, AnUpdateThatShortensTheListMarksNoTile) {
    make(picker_pocket(4));
    for (int i = 0; i < 6; ++i) {
        picker_->key(Key::Right);
    }
    EXPECT_EQ(picker_->selection(), 6U);
    // The list drops from seven tiles to four, indexes 0 to 3, while the selection stays at 6 and
    // so points at nothing.
    picker_->update(picker_pocket(1));
    EXPECT_EQ(picker_->selection(), 6U);
    for (spot::EditSpot* t : picker_->tiles()) {
        EXPECT_FALSE(t->kind().first);
    }
    // Return is still taken, but with no tile behind the selection it must pick nothing instead of
    // reading past the end.
    EXPECT_TRUE(picker_->key(Key::Return));
    EXPECT_TRUE(picks_.empty());
}

TEST_F(PickerViewTest, CallbacksThatOutliveThePickerDoNothing) {
    make(picker_pocket(2));
    // A QPointer turns null once its widget is deleted, so it shows whether the tile still exists
    // without keeping it alive.
    QPointer<spot::EditSpot> tile = picker_->tiles()[2];
    picker_.reset();
    ASSERT_TRUE(tile);  // deleted later, hidden now
    EXPECT_FALSE(tile->isVisible());
    // The tile outlives the picker for a while, so a click already on its way can still fire it.
    // The callback has to notice that the picker is gone.
    tile->fire();
    EXPECT_TRUE(picks_.empty());
    // Deletion put off with deleteLater waits for the event loop; sending the DeferredDelete
    // events by hand makes it happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tile);
}

TEST_F(PickerViewTest, ThePickCanDropThePickerFromInsideItsOwnTile) {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    auto words = std::make_shared<const PickerWords>(picker_words_of(tr));
    // The picker is made by hand because the fixture's own pick callback only notes the pick,
    // while this one has to drop the picker too.
    picker_ = PickerView::make(
        window(), Target::top(0), "row 1, column 1", picker_pocket(2), words,
        [this](const Pick& p) {
            picks_.push_back(p);
            // This gives up the test's hold on the picker while the tile's call is still running,
            // so the code that called back may not use the picker afterwards unless it holds it
            // itself.
            picker_.reset();
        },
        [] {});
    picker_->lay_content({420, picker_->fitted(420, 600)});
    picker_->root()->show();
    picker_->key(Key::Right);
    picker_->tiles()[1]->fire();
    EXPECT_EQ(picks_.size(), 1U);
    EXPECT_FALSE(picker_);
    // Letting the events run brings out any late use of the dropped picker or its tiles while the
    // test is still going.
    settle();
}

TEST_F(PickerViewTest, TheArrowsInTheSearchBoxMoveTheSelection) {
    make(picker_pocket(4));
    picker_->search()->focus();
    // The keys are sent to the widget that really has the focus, so they reach the picker by the
    // same way as a user's and not through a direct call to key().
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Down);
    // From the choice tile down into the cards, the column kept.
    EXPECT_EQ(picker_->selection(), 3U);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(picks_.size(), 1U);
    EXPECT_EQ(picks_[0], Pick(PickCard{mp::CardId("m1/card")}));
}

TEST_F(PickerViewTest, ThePebbleSaysWhereItAdds) {
    make(picker_pocket(1));
    // The target is column 2, row 1 counted from zero, and the place handed to make() is the same
    // cell counted from one. The picker puts its own words in front of that text.
    EXPECT_EQ(picker_->root()->accessibleName(), "Add here, row 2, column 3");
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::picker
