// The pocket pane on the real settings page: shown on the pocket pages
// only, placed in the page, its sheets opened by the page, and counted as
// editing while its recorder listens.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "ui/detail/settings/page_fixture.hpp"
#include "ui/detail/settings/inner.hpp"
// clang-format on

#include <gtest/gtest.h>

#include "base/i18n/core.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/detail/settings/pocket_pane/pane.hpp"
#include "ui/detail/settings/sheet.hpp"

namespace quenlo::ui::pocket_editor {
namespace {

using module::ui::Page;
using settings_page::EntryId;
using E = module::pocket::edit::PocketEdit;

// Drives the pocket pane inside the real settings page: the fixture renders default editor data
// into the page's own pane, the tests select pages and fire buttons, and the edits the pane sends
// back are collected for comparison. Each test calls render_pane() first, then selects a page and
// settles before looking at the pane.
class PaneOnThePage : public test_support::SettingsPageTest {
  protected:
    PocketEditor& pane() { return *inner().pocket_pane; }
    void render_pane() {
        EditorData d;
        // One display name per profile, in profile order, so an index means the same profile in
        // both lists.
        for (const auto& p : d.pocket.profiles)
            d.names.push_back(p.display_name(*tr_));
        d.words = std::make_shared<const words::Words>(words::Words::make(*tr_));
        // The edit callback only records: no edit is applied to the data, so the pane is not
        // rendered again after one.
        pane().render(
            std::move(d), [this](E e) { sent.push_back(std::move(e)); }, [] {}, std::nullopt);
        settle();
    }
    std::vector<E> sent;
};

TEST_F(PaneOnThePage, ItShowsOnThePocketPagesOnlyWithTheirPart) {
    render_pane();
    const std::pair<Page, Part> pages[] = {{Page::Layout, Part::Layout},
                                           {Page::Pockets, Part::Pockets},
                                           {Page::Shortcut, Part::Shortcut}};
    // One render serves all three pages; only the selection changes between rounds.
    for (const auto& [page, part] : pages) {
        inner().select(EntryId::of(page));
        settle();
        ASSERT_EQ(inner().pocket_part, part);
        EXPECT_EQ(pane().inner()->part, part);
        // isVisibleTo() asks whether the view would show if the window did, so the window itself
        // need not be on screen.
        EXPECT_TRUE(pane().view()->isVisibleTo(window()));
        // Under the page's title, as wide as its cards.
        EXPECT_GT(pane().view()->y(), inner().title->frame().bottom());
        EXPECT_GT(pane().view()->height(), 60);
    }
    inner().select(EntryId::of(Page::Looks));
    settle();
    // On a page without a pocket part the optional is empty.
    EXPECT_FALSE(inner().pocket_part);
    EXPECT_FALSE(pane().view()->isVisibleTo(window()));
}

TEST_F(PaneOnThePage, APickInItsSheetClosesTheSheetThenSendsTheEdit) {
    render_pane();
    inner().select(EntryId::of(Page::Layout));
    settle();
    pane().inner()->live.density->button->fire();
    // An assertion that stops the test, since the lines below dereference the sheet.
    ASSERT_TRUE(inner().sheet);
    EXPECT_EQ(inner().sheet->title(), "Density");
    // Opening the sheet alone must send nothing; the edit comes from the row.
    EXPECT_TRUE(sent.empty());
    inner().sheet->list().rows()[0]->fire();
    EXPECT_FALSE(inner().sheet);
    ASSERT_EQ(sent.size(), 1U);
    // Row 0 gives Compact, for the profile at index 0.
    EXPECT_EQ(sent[0], E(E::Density{0, module::pocket::Density::Compact}));
}

TEST_F(PaneOnThePage, TheDeleteQuestionOpensAsASheetOfThePage) {
    render_pane();
    inner().select(EntryId::of(Page::Pockets));
    settle();
    pane().inner()->pockets.remove->fire();
    ASSERT_TRUE(inner().sheet);
    EXPECT_EQ(inner().sheet->title(), "Delete “Every day”?");
    EXPECT_TRUE(sent.empty());
    // The first row confirms the deletion.
    inner().sheet->list().rows()[0]->fire();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], E(E::RemoveProfile{0}));
}

TEST_F(PaneOnThePage, AListeningRecorderIsEditingAndLeavingThePageEndsIt) {
    render_pane();
    inner().select(EntryId::of(Page::Shortcut));
    settle();
    EXPECT_FALSE(page_->is_editing());
    pane().inner()->recorder->listen();
    EXPECT_TRUE(page_->is_editing());
    // Nothing stops the recorder by hand here, so the page change itself has to end the listening.
    inner().select(EntryId::of(Page::Looks));
    settle();
    EXPECT_FALSE(pane().is_listening());
    EXPECT_FALSE(page_->is_editing());
}

}  // namespace
}  // namespace quenlo::ui::pocket_editor
