// The settings arrangement over the real modules' settings, as the app core
// gathers them at a first start.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/env.hpp"
#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "modules/all.hpp"
#include "ui/detail/settings/arrange.hpp"
#include "ui/detail/settings/every_module_fixture.hpp"
#include "ui/detail/settings/selection.hpp"
#include "ui/detail/settings/words.hpp"

namespace quenlo::ui::settings_page {
namespace {

namespace ui = module::ui;
using ui::Page;

class SettingsOfAllModules : public ::testing::Test, protected test_support::EveryModule {
  protected:
    // Each test gets a fixture of its own, so givens_ starts from a fresh load and a test may
    // change it, as the one adding Memories does.
    SettingsOfAllModules() { load_every_module(); }
};

// The French texts the windows show, in each form of address.
TEST(FrenchTexts, NamesAndLabelsInEachFormOfAddress) {
    const auto modules = modules::all(env::fixed({}));
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& held : modules)
        tables.push_back(held->strings());
    // The core's table and every module's go in together, as the cases look up keys of both kinds,
    // such as core.talk.you and agenda.panel_more.
    i18n::Tr tr(i18n::Lang::Fr, tables);
    tr.name = "Olive";
    struct Case {
        const char* key;
        i18n::Address address;
        const char* text;
    };
    using i18n::Address;
    // core.talk.you stands here in both forms, "Toi" for Tu and "Vous" for Vous: the address given
    // to the call picks the text.
    const Case cases[] = {
        {"core.group.talk", Address::Tu, "Discuter"},
        {"core.page.talk", Address::Vous, "Discuter"},
        {"core.band.quiet", Address::Tu, "Il se tait"},
        {"core.band.reacts", Address::Vous, "Il réagit"},
        {"creature.address_tu", Address::Tu, "Olive tutoie"},
        {"creature.address_vous", Address::Tu, "Olive vouvoie"},
        {"core.talk.you", Address::Tu, "Toi"},
        {"core.talk.you", Address::Vous, "Vous"},
        {"core.alert.hint", Address::Tu, "Appuie pour dire que c’est vu."},
        {"agenda.panel_more", Address::Tu, "Encore {n} dans le calendrier"},
    };
    // No places are passed, so a placeholder stays as written: agenda.panel_more is expected with
    // its {n} still in it.
    for (const Case& c : cases)
        EXPECT_EQ(tr.with_as(c.address, c.key, std::span<const i18n::Place>{}), c.text) << c.key;
}

// At a first start the conversation's Talk page is the window's own (no
// module writes settings there) and the brain lists its memories only once it
// is on or keeps some: every other page of the seven groups is filled, in the
// groups' order.
TEST_F(SettingsOfAllModules, FillEveryGroupAndPageInTheirOrder) {
    const auto groups = arrange(givens_, *tr_);
    std::vector<std::string> titles;
    std::vector<std::vector<Page>> pages;
    for (const SettingsGroup& group : groups) {
        titles.push_back(group.title);
        pages.emplace_back();
        for (const PlacedPage& page : group.pages)
            pages.back().push_back(page.page);
    }
    // Six titles: a group with no page filled, here the conversation's, is left out of the
    // arrangement altogether.
    EXPECT_EQ(titles, (std::vector<std::string>{"Olive", "Pocket", "Services", "AI", "Privacy",
                                                "General"}));
    const std::vector<std::vector<Page>> want{
        {Page::Looks, Page::Character, Page::Reactions, Page::Hiding},
        {Page::Layout, Page::Pockets, Page::Shortcut},
        {Page::Services},
        {Page::Mind, Page::Memory, Page::Conversations},
        {Page::Captures, Page::Outgoing, Page::Permissions},
        {Page::Language, Page::Startup, Page::Energy, Page::Updates, Page::About, Page::Licences},
    };
    // Comparing the whole nested lists catches a missing, an extra and a misplaced page alike.
    EXPECT_EQ(pages, want);
    // With memories kept, Memories takes its place after Memory.
    for (Given& given : givens_) {
        if (given.id != "brain")
            continue;
        const auto memory =
            std::find_if(given.sections.begin(), given.sections.end(),
                         [](const ui::Section& s) { return s.page == Page::Memory; });
        ASSERT_NE(memory, given.sections.end());
        // The copy is made before push_back, which may reallocate the sections and leave the
        // iterator dangling. The loop around walks givens_, so growing one given's sections does
        // not disturb it.
        ui::Section memories = *memory;
        memories.page = Page::Memories;
        given.sections.push_back(std::move(memories));
    }
    const auto more = arrange(givens_, *tr_);
    ASSERT_EQ(more.size(), 6u);
    // The AI group, at index 3, goes from three pages to four, with Memories at index 2, after
    // Mind and Memory.
    ASSERT_EQ(more[3].pages.size(), 4u);
    EXPECT_EQ(more[3].pages[2].page, Page::Memories);
}

TEST_F(SettingsOfAllModules, EverySectionIsPlacedOnceAndEveryModuleCanBeSelected) {
    const auto groups = arrange(givens_, *tr_);
    std::size_t sections = 0;
    for (const Given& given : givens_)
        sections += given.sections.size();
    std::size_t placed = 0;
    // Sections are told apart by address, so two with equal contents still count as two. No
    // address seen twice, together with equal totals, means that none is dropped or placed in two
    // spots.
    std::set<const ui::Section*> seen;
    for (const SettingsGroup& group : groups)
        for (const PlacedPage& page : group.pages)
            for (const Placed& one : page.placed) {
                ++placed;
                EXPECT_TRUE(seen.insert(one.section).second);
            }
    EXPECT_EQ(placed, sections);

    const auto entries = entries_of(groups, words_of(*tr_).tile);
    for (const Given& given : givens_) {
        if (given.sections.empty())
            continue;
        SCOPED_TRACE(given.id);
        const auto id = module_entry(entries, given.id);
        ASSERT_TRUE(id);
        EXPECT_TRUE(find_entry(entries, *id));
    }
    // The navigation lists every page but Licences (and Memories) and the
    // services' own panes.
    std::vector<Page> listed;
    for (const NavItem& item : nav_of(entries))
        for (const auto& [page, name] : item.pages)
            listed.push_back(page);
    // The groups hold 4 + 3 + 1 + 3 + 3 + 6 = 20 pages, and one is left out. A module that fills a
    // new page changes this number.
    EXPECT_EQ(listed.size(), 19u);  // the 20 pages filled but Licences
    EXPECT_EQ(std::count(listed.begin(), listed.end(), Page::Licences), 0);
    // A service's own pane has Page::Services as its page too, so a pane that slipped into the
    // navigation would raise this count above one.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), Page::Services), 1);
}

TEST_F(SettingsOfAllModules, EveryTileOpensItsServicePane) {
    const auto groups = arrange(givens_, *tr_);
    const auto entries = entries_of(groups, words_of(*tr_).tile);
    const Entry* services = find_entry(entries, EntryId::of(Page::Services));
    ASSERT_TRUE(services);
    std::size_t tiles = 0;
    for (const ShelfItems& shelf : services->shelves) {
        EXPECT_FALSE(shelf.title.empty());
        for (const TileItem& tile : shelf.tiles) {
            ++tiles;
            SCOPED_TRACE(tile.module);
            // The tile's module goes through a service link, and the id that comes back must also
            // name an existing entry: a target alone would not show that there is a pane to open.
            const auto to = follow_target(entries, ui::link::Service{tile.module});
            ASSERT_TRUE(to);
            const Entry* pane = find_entry(entries, *to);
            ASSERT_TRUE(pane);
            EXPECT_EQ(pane->back, (Back{"Services", Page::Services}));
            EXPECT_TRUE(pane->pane.status);
        }
    }
    // Without this floor the test would pass on empty shelves, since the checks on tiles sit
    // inside the loops.
    EXPECT_GT(tiles, 10u);
}

}  // namespace
}  // namespace quenlo::ui::settings_page
