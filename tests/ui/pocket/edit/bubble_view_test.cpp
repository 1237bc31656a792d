// A card's settings bubble as views: what each page holds, what pressing
// its controls sends, and the one scroll to the chosen option.

#include "ui/pocket/edit/bubble/bubble_view.hpp"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <memory>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/pocket/edit/popover/pop_shell.hpp"

namespace quenlo::ui::pocket::edit::bubble {
namespace {

namespace mp = module::pocket;
namespace me = module::pocket::edit;
using design::views::button::PebbleButton;
using design::views::toggle::Toggle;

// Tests name these slots by their index: 0 is the battery, 1 the choice tile, 2 the chat, 3 a card
// whose module offers nothing. On the 3 x 3 grid they fill every cell but (2, 2). A slot inserted
// before another shifts the indices used below.
EditData bubble_pocket() {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mp::GridMode::Free;
    p.grid = {3, 3};
    mp::Slot choice = mp::Slot::of(mp::CardId("pocket/choice"), {1, 1}, mp::At{2, 0});
    p.slots = {mp::Slot::of(mp::CardId("battery/level"), {2, 1}, mp::At{0, 0}), choice,
               mp::Slot::of(mp::CardId("pocket/chat"), {2, 2}, mp::At{0, 1}),
               mp::Slot::of(mp::CardId("lost/card"), {1, 1}, mp::At{2, 1})};
    EditData data;
    data.pocket.profiles = {p};
    data.pocket.active = p.id;
    data.solved.columns = 3;
    data.solved.rows = 3;
    // The room is larger than the 3 x 3 grid. It comes back as {5, 4} in the Size edit checked
    // below, so changing it here changes that expectation too.
    data.room = {5, 4};
    data.talk = true;
    // Only the battery's card is listed. "lost/card" stays out on purpose, so that slot 3 has a
    // module for which the catalogue holds no card.
    data.catalogue.available = {
        {mp::CardId("battery/level"), "Battery", "Charge", "", "battery", {1, 1}, true, true}};
    return data;
}

class BubbleViewTest : public test_support::ControlsTest {
  protected:
    // Builds a bubble for one slot, or for ASK_FIELD, with callbacks that only record what they
    // are told. It is fitted to a width of 320, shown and settled, so that clicks can be routed to
    // it. The records are not cleared, so a second call within a test adds to them.
    void make(const EditData& data, std::size_t index, Page page, double height = 600) {
        const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
        auto words = std::make_shared<const BubbleWords>(bubble_words_of(tr));
        BubbleCalls calls{
            .send = [this](const PocketEdit& e) { sent_.push_back(e); },
            .page = [this](Page p) { pages_.push_back(p); },
            .settings = [this](std::string_view m) { settings_.emplace_back(m); },
            .close = [this] { ++closes_; },
        };
        // A second call builds the new bubble before the assignment destroys the old one; pointers
        // taken from the old one are dangling after this line.
        bubble_ = std::make_unique<BubbleView>(window(), data, words, index, page, calls);
        size_ = bubble_->fit(320, height);
        bubble_->root()->move(10, 10);
        bubble_->root()->show();
        settle();
    }
    // Returns the first button with the title, or null when there is none. A test unsure that the
    // button exists must check before clicking.
    PebbleButton* button_titled(std::string_view title) const {
        for (PebbleButton* b : bubble_->buttons()) {
            if (b->button_content().title == title) {
                return b;
            }
        }
        return nullptr;
    }
    // Null means either that no row has the title or that the row's control is of another type,
    // because the cast fails quietly. Callers assert on the result before they use it.
    template <class Control>
    Control* control_of(std::string_view title) const {
        for (auto* row : bubble_->rows()) {
            if (row->title_label().text() == title) {
                return dynamic_cast<Control*>(row->control());
            }
        }
        return nullptr;
    }
    // Without the reset the bubble would live until the fixture's destructor, which runs after the
    // base class has torn down, although it was built in that class's window.
    void TearDown() override {
        bubble_.reset();
        ControlsTest::TearDown();
    }
    std::unique_ptr<BubbleView> bubble_;
    QSizeF size_;
    std::vector<PocketEdit> sent_;
    std::vector<Page> pages_;
    std::vector<std::string> settings_;
    int closes_ = 0;
};

TEST_F(BubbleViewTest, ACardsRowsPageHoldsItsRowsThenItsButtons) {
    make(bubble_pocket(), 0, Page::Rows);
    std::vector<std::string> rows;
    for (auto* row : bubble_->rows()) {
        rows.push_back(row->title_label().text());
    }
    // Comparing whole vectors pins the order as well as the set: a row that moves, goes missing or
    // is added fails here.
    EXPECT_EQ(rows, (std::vector<std::string>{"Size", "Shows first", "Colour", "Its icon",
                                              "Its gauge", "Opens with the pocket"}));
    ASSERT_EQ(bubble_->buttons().size(), 2U);
    EXPECT_EQ(bubble_->buttons()[0]->button_content().title, "Battery settings");
    EXPECT_EQ(bubble_->buttons()[1]->button_content().title, "Take out of the pocket");
    EXPECT_FALSE(bubble_->list());
    EXPECT_EQ(bubble_->shell().title()->text(), "Charge");
    // The slot lies at column 0, row 0; the text counts from one.
    EXPECT_EQ(bubble_->shell().kicker()->text(), "row 1, column 1");
    EXPECT_EQ(size_.width(), 320);
    // The buttons stand under the last row.
    EXPECT_GT(bubble_->buttons()[0]->frame().top(), bubble_->rows().back()->frame().bottom());
}

TEST_F(BubbleViewTest, ControlsSendTheirEditsAndAskForPages) {
    make(bubble_pocket(), 0, Page::Rows);
    Toggle* icon = control_of<Toggle>("Its icon");
    ASSERT_NE(icon, nullptr);
    click_routed(icon, {10, 10});
    auto* size = control_of<PebbleButton>("Size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->button_content().title, "Wide");
    click_routed(size, {10, 10});
    click_routed(button_titled("Battery settings"), {10, 10});
    click_routed(button_titled("Take out of the pocket"), {10, 10});
    click_routed(bubble_->shell().close(), {10, 10});
    // Five clicks give five results: two edits here, one page, one settings request and one close.
    // The size button sends no edit of its own, and the toggle started on, so its edit carries
    // false.
    EXPECT_EQ(sent_, (std::vector<PocketEdit>{me::PocketEdit::Icon{0, 0, false},
                                              me::PocketEdit::Remove{0, 0}}));
    EXPECT_EQ(pages_, std::vector<Page>{Page::Size});
    EXPECT_EQ(settings_, std::vector<std::string>{"battery"});
    EXPECT_EQ(closes_, 1);
}

// Slot 3 is "lost/card". With no catalogue entry to name it, the button takes the module part of
// the id, "lost", and pressing it must not reach the settings callback.
TEST_F(BubbleViewTest, AModuleThatListsNoCardOpensNothing) {
    make(bubble_pocket(), 3, Page::Rows);
    PebbleButton* settings = button_titled("lost settings");
    ASSERT_NE(settings, nullptr);
    click_routed(settings, {10, 10});
    EXPECT_TRUE(settings_.empty());
}

TEST_F(BubbleViewTest, AChoicePageListsTheChoicesUnderItsBackButton) {
    make(bubble_pocket(), 0, Page::Size);
    ASSERT_TRUE(bubble_->list());
    ASSERT_EQ(bubble_->buttons().size(), 1U);
    EXPECT_EQ(bubble_->buttons()[0]->button_content().title, "Back");
    const auto& rows = bubble_->list()->rows();
    ASSERT_EQ(rows.size(), 5U);
    // Slot 0 is already {2, 1}, the size the rows page calls "Wide", so the second row is the
    // chosen one.
    EXPECT_TRUE(rows[1]->chosen());
    // A note makes a row 53 high.
    EXPECT_EQ(rows[1]->frame().height(), 53);
    click_routed(rows[3], {20, 20});
    click_routed(bubble_->buttons()[0], {10, 10});
    // The fourth row stands for {2, 2}. Only one edit is expected after two clicks, which shows
    // that Back changes the page and sends nothing.
    EXPECT_EQ(sent_, (std::vector<PocketEdit>{me::PocketEdit::Size{0, 0, {2, 2}, {5, 4}}}));
    EXPECT_EQ(pages_, std::vector<Page>{Page::Rows});
}

TEST_F(BubbleViewTest, TheChatsSizesHaveNoNotes) {
    make(bubble_pocket(), 2, Page::Size);
    const auto& rows = bubble_->list()->rows();
    ASSERT_GT(rows.size(), 2U);
    EXPECT_EQ(rows[0]->opt().title, "Line");
    // A row without a note is 36 high, against 53 with one; the click below at y = 18 hits its
    // middle.
    EXPECT_EQ(rows[1]->frame().height(), 36);
    click_routed(rows[0], {20, 18});
    // The chat's "Line" choice has an edit of its own, BarForChat, and is not sent as a Size.
    EXPECT_EQ(sent_, (std::vector<PocketEdit>{me::PocketEdit::BarForChat{0}}));
}

TEST_F(BubbleViewTest, TheChosenOptionIsScrolledIntoViewOnce) {
    EditData data = bubble_pocket();
    // The chat is made as large as the room, which puts the chosen option last in the list. In a
    // bubble 260 high that row starts out of sight, so there is something to scroll to.
    data.pocket.profiles[0].slots[2].size = {5, 4};
    data.room = {5, 4};
    make(data, 2, Page::Size, 260);
    QScrollBar* bar = bubble_->scroll()->scroller()->verticalScrollBar();
    const auto& rows = bubble_->list()->rows();
    ASSERT_TRUE(rows.back()->chosen());
    EXPECT_TRUE(bubble_->scrolled());
    const int first = bar->value();
    EXPECT_GT(first, 0);
    // Stands for a user scrolling back to the top. The second fit must leave the bar at 0;
    // scrolling to the chosen row on every fit would pull the list away from the user.
    bar->setValue(0);
    bubble_->fit(320, 260);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(BubbleViewTest, ARowsPageThatScrollsKeepsItsControlsClearOfTheScroller) {
    // A card's eight rows in 600 points fit: each row is the page's width.
    make(bubble_pocket(), 0, Page::Rows);
    ASSERT_FALSE(bubble_->rows().empty());
    // Kept as a plain number because the next make destroys this bubble; both bubbles are fitted
    // to the same width of 320, so it serves for the second one too.
    const double page = bubble_->scroll()->width();
    for (auto* row : bubble_->rows()) {
        EXPECT_EQ(row->size().width(), page);
    }
    // In 260 points they scroll: the rows leave the scroller its room.
    make(bubble_pocket(), 0, Page::Rows, 260);
    for (auto* row : bubble_->rows()) {
        EXPECT_EQ(row->size().width(), page - 14);
    }
}

// Index 9 is past the four slots, as when a slot is removed while its bubble is open. The view
// must cope with it and show nothing.
TEST_F(BubbleViewTest, ASlotThatIsGoneShowsAnEmptyBubble) {
    make(bubble_pocket(), 9, Page::Rows);
    EXPECT_TRUE(bubble_->rows().empty());
    EXPECT_TRUE(bubble_->buttons().empty());
    EXPECT_EQ(bubble_->shell().title()->text(), "");
}

TEST_F(BubbleViewTest, TheAskFieldWithoutTheBrainExplainsAndOffersItsSettings) {
    EditData data = bubble_pocket();
    data.talk = false;
    make(data, ASK_FIELD, Page::Rows);
    ASSERT_NE(bubble_->note(), nullptr);
    EXPECT_EQ(bubble_->note()->text(), "Shows with the brain on");
    click_routed(button_titled("Brain settings"), {10, 10});
    click_routed(button_titled("Take out of the pocket"), {10, 10});
    EXPECT_EQ(settings_, std::vector<std::string>{"brain"});
    // The ask field is not a slot, so taking it out switches a flag of the profile instead of
    // sending a Remove.
    EXPECT_EQ(sent_, (std::vector<PocketEdit>{me::PocketEdit::AskField{0, false}}));
}

// The callback destroys the bubble while the click on one of its buttons is still being handled.
// The button must outlive that click, so its deletion has to be put off.
TEST_F(BubbleViewTest, AnActionMayDropTheBubble) {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    auto words = std::make_shared<const BubbleWords>(bubble_words_of(tr));
    BubbleCalls calls{.send = [this](const PocketEdit& e) {
        // The edit is recorded before the reset, since the reference may not outlive the bubble.
        sent_.push_back(e);
        bubble_.reset();
    }};
    bubble_ = std::make_unique<BubbleView>(window(), bubble_pocket(), words, 0, Page::Rows, calls);
    bubble_->fit(320, 600);
    bubble_->root()->show();
    settle();
    // A QPointer turns null when its object is deleted, which lets the last check see that the
    // button is really gone.
    QPointer<PebbleButton> remove = bubble_->buttons().back();
    click_routed(remove, {10, 10});
    EXPECT_EQ(sent_.size(), 1U);
    EXPECT_FALSE(bubble_);
    // Qt holds back deleteLater until control returns to the event loop; asking for DeferredDelete
    // by name carries it out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(remove);
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::bubble
