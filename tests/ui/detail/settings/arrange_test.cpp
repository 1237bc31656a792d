/*
 * Builds small sets of module sections by hand and checks what the settings page makes of them.
 * The sections go through arrange into groups of pages, then through entries_of into entries, from
 * which come the navigation, the selection and the targets of links and back buttons. The fixture
 * holds the sections, the words and the last arrangement, so a test changes the sections or the
 * name first and arranges afterwards. The later cases need no fixture: they cover how a pane is
 * cut into cards, which cards a new render keeps, and the order in which typed text and other
 * changes are sent.
 */
#include "ui/detail/settings/arrange.hpp"

#include <gtest/gtest.h>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/detail/settings/cards.hpp"
#include "ui/detail/settings/selection.hpp"
#include "ui/detail/settings/sending.hpp"
#include "ui/detail/settings/words.hpp"

namespace quenlo::ui::settings_page {

// Readable ids in failures.
void PrintTo(const EntryId& id, std::ostream* out) {
    *out << "page " << int(id.page) << " module " << id.module.value_or("-");
}

namespace {

namespace ui = module::ui;
namespace control = module::ui::control;
using module::ControlKey;
using ui::Page;

// Gives the section one line of words, so that it has something to show, and leaves the note,
// anchor and band unset; a test that needs those sets them on the result.
ui::Section on_page(Page page, std::string title = "Section") {
    ui::Section s;
    s.title = std::move(title);
    s.page = page;
    s.controls = {control::Say{"words"}};
    return s;
}

// A tiled service: its note, status and shelf, and its main switch.
ui::Section tiled(std::string title, ui::Shelf shelf, bool on,
                  std::optional<std::string> note = std::nullopt) {
    ui::Section s = on_page(Page::Services, std::move(title));
    s.note = ui::SectionNote{std::move(note), on ? ui::Status::On : ui::Status::Off, shelf, 22};
    // The anchor and the toggle below must carry the same key: a tile finds its main switch
    // through the anchor, and a test breaks the link by changing the anchor alone.
    s.anchor = ControlKey{"on", 0};
    s.controls.push_back(control::Toggle{"On", std::nullopt, ControlKey{"on", 0}, on});
    return s;
}

class SettingsArrange : public ::testing::Test {
  protected:
    // The name is set after tr_ is built and is read when arrange runs, so a test may still
    // replace it before arranging.
    SettingsArrange() { tr_.name = "Olive"; }

    std::vector<SettingsGroup> arranged() { return arrange(givens_, tr_); }
    std::vector<EntryGroup> entries() {
        // The groups are kept in the fixture rather than in a local, so they are still there while
        // a test reads the entries made from them. A second call replaces them.
        groups_ = arranged();
        return entries_of(groups_, words_of(tr_).tile);
    }

    i18n::Tr tr_{i18n::Lang::En, {i18n::core::STRINGS}};
    std::vector<Given> givens_;
    std::vector<SettingsGroup> groups_;
};

// Keeps the order of the groups, so one comparison checks both which groups are there and how they
// follow each other.
std::vector<std::uint8_t> group_numbers(const std::vector<SettingsGroup>& groups) {
    std::vector<std::uint8_t> out;
    for (const auto& g : groups)
        out.push_back(g.group);
    return out;
}

TEST_F(SettingsArrange, LeavesOutEmptyPagesAndGroupsAndKeepsTableOrder) {
    givens_ = {{"a", {on_page(Page::Licences), on_page(Page::Looks)}, std::nullopt},
               {"b", {on_page(Page::Hiding), on_page(Page::Looks, "B looks")}, std::nullopt}};
    const auto groups = arranged();
    // A group keeps its own number when others are left out: the second one here is 6, not 2.
    EXPECT_EQ(group_numbers(groups), (std::vector<std::uint8_t>{1, 6}));
    EXPECT_EQ(groups[0].title, "Olive");  // "{name}"
    ASSERT_EQ(groups[0].pages.size(), 2u);
    // Module a gives Licences before Looks, yet Looks comes first and Licences lands in the other
    // group: the order of pages does not come from the modules.
    EXPECT_EQ(groups[0].pages[0].page, Page::Looks);
    EXPECT_EQ(groups[0].pages[0].title, "Looks");
    // Module order, then each module's section order.
    ASSERT_EQ(groups[0].pages[0].placed.size(), 2u);
    EXPECT_EQ(groups[0].pages[0].placed[0].id, "a");
    EXPECT_EQ(groups[0].pages[0].placed[1].section->title, "B looks");
    EXPECT_EQ(groups[0].pages[1].page, Page::Hiding);
    EXPECT_EQ(groups[1].title, "General");
}

TEST_F(SettingsArrange, AboutLinesOnlyOnTheirThreePagesWithTheName) {
    givens_ = {{"a",
                {on_page(Page::Talk), on_page(Page::Pockets), on_page(Page::Outgoing),
                 on_page(Page::Memory)},
                std::nullopt}};
    // Four pages go in and four texts come out: a page without a line of its own gives an empty
    // string and is not skipped.
    std::vector<std::string> abouts;
    for (const auto& g : arranged())
        for (const auto& p : g.pages)
            abouts.push_back(p.about);
    EXPECT_EQ(abouts, (std::vector<std::string>{
                          "Your past conversations are in AI › Conversations.",
                          "Each pocket keeps its cards; Olive brings out the chosen one.", "",
                          "Written from what is on now."}));
}

TEST_F(SettingsArrange, AModulesProblemRidesOnItsFirstSectionAndShowsOncePerPage) {
    givens_ = {
        {"a",
         {on_page(Page::Memory, "A1"), on_page(Page::Memory, "A2"), on_page(Page::About)},
         "The disk is full."},
        {"b", {on_page(Page::Memory, "B")}, "The disk is full."},
        {"c", {on_page(Page::Memory, "C")}, "No network."},
    };
    const auto groups = arranged();
    // Memory gets four sections from three modules, A1, A2, B and C, while a's About section goes
    // to the second group.
    const auto& memory = groups[0].pages[0];
    ASSERT_EQ(memory.placed.size(), 4u);
    EXPECT_EQ(memory.placed[0].problem, "The disk is full.");
    EXPECT_EQ(memory.placed[1].problem, std::nullopt);
    EXPECT_EQ(groups[1].pages[0].placed[0].problem, std::nullopt);  // a's later section
    groups_ = groups;
    const auto entries = entries_of(groups_, TileWords{});
    // A and B report the same words and the pane shows them once; the different problem of C
    // follows, in module order.
    EXPECT_EQ(entries[0].entries[0].pane.problems,
              (std::vector<std::string>{"The disk is full.", "No network."}));
    // The module's problem follows it to its other pages.
    EXPECT_EQ(entries[1].entries[0].pane.problems, (std::vector<std::string>{"The disk is full."}));
}

TEST_F(SettingsArrange, ServiceEntriesBackLinksAndTheNavigation) {
    givens_ = {
        {"disk", {tiled("Disk", ui::Shelf::Advanced, true)}, std::nullopt},
        {"agenda", {tiled("Agenda", ui::Shelf::Apps, false, "Your calendar")}, "Asked"},
        {"notes", {on_page(Page::Services, "Notes")}, std::nullopt},  // no tile
        {"brain", {on_page(Page::Memory), on_page(Page::Memories)}, std::nullopt},
        {"about", {on_page(Page::About), on_page(Page::Licences)}, std::nullopt},
    };
    const auto groups = entries();
    ASSERT_EQ(groups.size(), 3u);
    const auto& services = groups[0].entries;
    // The Services page itself comes first, then one entry for each service in the order the
    // modules were given: disk, agenda, notes.
    ASSERT_EQ(services.size(), 4u);
    EXPECT_TRUE(services[0].in_nav);
    // The Services page shows shelves of tiles in place of sections. There are two shelves because
    // the disk and the agenda name different ones and the notes have no tile.
    EXPECT_EQ(services[0].pane.sections.size(), 0u);
    EXPECT_EQ(services[0].shelves.size(), 2u);

    const Entry& agenda = services[2];
    EXPECT_EQ(agenda.name, "Agenda");
    EXPECT_EQ(agenda.module, "agenda");
    EXPECT_FALSE(agenda.in_nav);
    EXPECT_EQ(agenda.back, (Back{"Services", Page::Services}));
    EXPECT_EQ(agenda.pane.about, "Your calendar");
    // The number is the one tiled() put in the note, passed through as it is; the word is the
    // status put into the current language.
    EXPECT_EQ(agenda.pane.status, (PaneStatus{ui::Status::Off, 22, "Off"}));
    EXPECT_EQ(agenda.pane.problems, (std::vector<std::string>{"Asked"}));
    ASSERT_EQ(agenda.pane.sections.size(), 1u);
    // The section's title has become the entry's name, so the section inside the pane carries
    // none.
    EXPECT_FALSE(agenda.pane.sections[0].title);
    // The disk's tile has no note of its own and gets the shared one. That needs a tile: the notes
    // below have none, and their line stays empty.
    EXPECT_EQ(services[1].pane.about, "No permission");  // the shared note
    // A service without a tile note still has its pane, with no status.
    EXPECT_EQ(services[3].name, "Notes");
    EXPECT_EQ(services[3].pane.about, "");
    EXPECT_FALSE(services[3].pane.status);

    // Memories is an entry of the AI group, but it is reached from Memory, so it has a way back
    // there and no place in the navigation. Licences stands to About in the same way.
    const auto& memories = groups[1].entries[1];
    EXPECT_EQ(memories.back, (Back{"Memory", Page::Memory}));
    EXPECT_FALSE(memories.in_nav);
    EXPECT_EQ(groups[2].entries[1].back, (Back{"About", Page::About}));

    // Only entries with in_nav set are listed, so the four entries of the services group give a
    // single page.
    const auto nav = nav_of(groups);
    ASSERT_EQ(nav.size(), 3u);
    using Pages = std::vector<std::pair<Page, std::string>>;
    EXPECT_EQ(nav[0].pages, (Pages{{Page::Services, "Services"}}));
    EXPECT_EQ(nav[1].pages, (Pages{{Page::Memory, "Memory"}}));
    EXPECT_EQ(nav[2].pages, (Pages{{Page::About, "About"}}));
    EXPECT_EQ(nav[2].group, 6);
}

// Being out of the navigation belongs to the Memories page itself and does not depend on Memory
// being there; only the way back does. The group therefore still exists among the entries, while
// nav_of drops it for having nothing to list.
TEST_F(SettingsArrange, AMemoriesPageWithoutItsParentHasNoBackAndItsGroupLeavesTheNav) {
    givens_ = {{"brain", {on_page(Page::Memories)}, std::nullopt},
               {"x", {on_page(Page::Looks)}, std::nullopt}};
    const auto groups = entries();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FALSE(groups[1].entries[0].back);
    const auto nav = nav_of(groups);
    ASSERT_EQ(nav.size(), 1u);  // the AI group lists nothing
    EXPECT_EQ(nav[0].group, 1);
}

TEST_F(SettingsArrange, TilesStandOnTheirShelvesWithATurnOnOnlyWhileTheSwitchIsOff) {
    ui::Section missing = tiled("Ghost", ui::Shelf::Tools, false);
    // The section's toggle still has the key {"on", 0}, so this anchor matches no control. The
    // tile is off like the music one, and the missing switch is the only reason it offers no
    // turn-on.
    missing.anchor = ControlKey{"on", 9};
    givens_ = {
        {"disk", {tiled("Disk", ui::Shelf::Advanced, true)}, std::nullopt},
        {"music", {tiled("Music", ui::Shelf::Apps, false, "Music app")}, std::nullopt},
        {"ghost", {missing}, std::nullopt},
        {"notes", {on_page(Page::Services, "Notes")}, std::nullopt},
    };
    groups_ = arranged();
    const TileWords words = words_of(tr_).tile;
    const auto shelves = shelves_of(groups_[0].pages[0].placed, words);
    // Four services give three shelves, because the notes have no tile. The disk is given first
    // but its shelf comes last: shelves keep their own order, whatever the order of the modules.
    ASSERT_EQ(shelves.size(), 3u);
    EXPECT_EQ(shelves[0].shelf, ui::Shelf::Apps);
    EXPECT_EQ(shelves[0].title, "Your apps");
    // The last field is the key to send for turning the service on. It is filled only when the
    // status is off and the anchor's switch was found.
    EXPECT_EQ(shelves[0].tiles[0], (TileItem{"Music", "Music app", "Off", ui::Status::Off, 22,
                                             "music", ControlKey{"on", 0}}));
    EXPECT_EQ(shelves[1].shelf, ui::Shelf::Tools);
    EXPECT_EQ(shelves[1].tiles[0].turn_on, std::nullopt);  // its switch is not there
    EXPECT_EQ(shelves[2].tiles[0].turn_on, std::nullopt);  // on already
    EXPECT_EQ(shelves[2].tiles[0].note, "No permission");
    // Without shelf names the titles are empty.
    EXPECT_EQ(shelves_of(groups_[0].pages[0].placed, TileWords{})[0].title, "");
}

TEST_F(SettingsArrange, TheTilesShapeChangesWithTheGridNotWithTheTiles) {
    givens_ = {{"disk", {tiled("Disk", ui::Shelf::Advanced, true)}, std::nullopt},
               {"net", {tiled("Network", ui::Shelf::Advanced, true)}, std::nullopt}};
    const TileWords words = words_of(tr_).tile;
    // Arranges again on each call, so a change made to givens_ shows up in the next shape.
    const auto shape = [&] {
        groups_ = arranged();
        return tiles_shape(shelves_of(groups_[0].pages[0].placed, words));
    };
    const auto first = shape();
    // Both tiles share a shelf, so the shape has one item.
    ASSERT_EQ(first.size(), 1u);
    // A new status or title keeps the shape equal, so it can be shown in the tiles already there;
    // a tile on another shelf or in another place cannot.
    givens_[0].sections[0].note->status = ui::Status::Waiting;
    givens_[0].sections[0].title = "Disk space";
    EXPECT_EQ(shape(), first);
    givens_[0].sections[0].note->shelf = ui::Shelf::Tools;
    EXPECT_NE(shape(), first);
    // The shelf is put back first, so that the swapped order alone accounts for the last
    // difference.
    givens_[0].sections[0].note->shelf = ui::Shelf::Advanced;
    std::swap(givens_[0], givens_[1]);
    EXPECT_NE(shape(), first);
}

TEST_F(SettingsArrange, TheNameChangesGroupOneAndThePocketsLine) {
    givens_ = {{"creature", {on_page(Page::Looks), on_page(Page::Pockets)}, std::nullopt}};
    tr_.name = "Pip";
    const auto groups = arranged();
    EXPECT_EQ(groups[0].title, "Pip");
    EXPECT_EQ(groups[1].pages[0].about,
              "Each pocket keeps its cards; Pip brings out the chosen one.");
}

// Selection: the entries of a page set, and where a selection falls back.
TEST_F(SettingsArrange, TheSelectionFallsBackToTheNearestEntryLeft) {
    givens_ = {
        {"creature", {on_page(Page::Looks)}, std::nullopt},
        {"disk", {tiled("Disk", ui::Shelf::Advanced, true)}, std::nullopt},
        {"net", {tiled("Network", ui::Shelf::Advanced, true)}, std::nullopt},
        {"brain", {on_page(Page::Memory), on_page(Page::Memories)}, std::nullopt},
    };
    const auto full = entries();
    auto gone = givens_;
    // The order of these two steps matters: once the disk is erased, index 2 is the brain module;
    // before that it is the network one.
    gone.erase(gone.begin() + 1);  // the disk's module is gone
    gone[2].sections.pop_back();   // Memories is gone
    // Built from the shortened copy, while givens_ and the entries in full keep every module for
    // the comparison further down.
    const auto groups_left = arrange(gone, tr_);
    const auto less = entries_of(groups_left, TileWords{});
    struct Case {
        const char* what;
        EntryId selected;
        EntryId after;
    };
    // The fallback goes one step at a time: the same entry, else the page it is reached from, else
    // the first entry listed. The second step needs only the id that was selected, since its entry
    // is no longer there to ask.
    const Case cases[] = {
        {"nothing yet takes the first listed", {}, EntryId::of(Page::Looks)},
        {"a page still there stays", EntryId::of(Page::Memory), EntryId::of(Page::Memory)},
        {"a service gone falls back to Services", EntryId::of(Page::Services, "disk"),
         EntryId::of(Page::Services)},
        {"Memories gone falls back to Memory", EntryId::of(Page::Memories),
         EntryId::of(Page::Memory)},
        {"a page gone altogether takes the first listed", EntryId::of(Page::Licences),
         EntryId::of(Page::Looks)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resolve(less, c.selected), c.after);
    }
    // The same selection that fell back above stays put while its module is there.
    EXPECT_EQ(resolve(full, EntryId::of(Page::Services, "disk")),
              EntryId::of(Page::Services, "disk"));
    // With no entries at all there is nothing to fall back on, and the answer is the empty id.
    EXPECT_EQ(resolve({}, EntryId::of(Page::Looks)), EntryId{});
}

TEST_F(SettingsArrange, SelectingAModuleFollowingLinksAndGoingBack) {
    ui::Section reacts = on_page(Page::Reactions, "Music reacts");
    reacts.band = ui::Band::Reacts;
    ui::Section apps = on_page(Page::Reactions, "Apps react");
    apps.band = ui::Band::Reacts;
    givens_ = {
        {"creature", {on_page(Page::Looks)}, std::nullopt},
        {"music", {reacts, tiled("Music", ui::Shelf::Apps, true)}, std::nullopt},
        {"apps", {apps}, std::nullopt},
        {"about", {on_page(Page::About)}, std::nullopt},
        {"licences", {on_page(Page::Licences)}, std::nullopt},
    };
    const auto groups = entries();
    // Music's section on Reactions is given before its tile, yet its own service pane is preferred
    // to a page it shares with others.
    EXPECT_EQ(module_entry(groups, "music"), EntryId::of(Page::Services, "music"));
    EXPECT_EQ(module_entry(groups, "creature"), EntryId::of(Page::Looks));
    // A module whose rows stand in another module's band section.
    EXPECT_EQ(module_entry(groups, "apps"), EntryId::of(Page::Reactions));
    // An unknown module gives no entry, not the first listed one, so a caller can tell that there
    // was nothing to select.
    EXPECT_EQ(module_entry(groups, "nobody"), std::nullopt);
    // A module whose only page is reached from another still has its page.
    EXPECT_EQ(module_entry(groups, "licences"), EntryId::of(Page::Licences));

    EXPECT_EQ(follow_target(groups, ui::link::Service{"music"}),
              EntryId::of(Page::Services, "music"));
    EXPECT_EQ(follow_target(groups, ui::link::Page{Page::Looks}), EntryId::of(Page::Looks));
    // No module has a section on this page, so the link has nowhere to lead; follow_target does
    // not fall back as resolve does.
    EXPECT_EQ(follow_target(groups, ui::link::Page{Page::Energy}), std::nullopt);
    // A service link is stricter than module_entry: this module has a section on Reactions, but no
    // pane among the services.
    EXPECT_EQ(follow_target(groups, ui::link::Service{"apps"}), std::nullopt);

    EXPECT_EQ(back_target(groups, EntryId::of(Page::Services, "music")),
              EntryId::of(Page::Services));
    // A page listed in the navigation has no way back, and neither has the empty selection below.
    EXPECT_EQ(back_target(groups, EntryId::of(Page::Looks)), std::nullopt);
    EXPECT_EQ(back_target(groups, EntryId{}), std::nullopt);
}

TEST_F(SettingsArrange, TheWordsFollowTheLanguage) {
    const Words english = words_of(tr_);
    // A default Words already holds the English texts, but its shelf and band names are empty. The
    // texts in the strings table and the defaults must stay the same word for word: changing one
    // side alone makes the comparison fail.
    Words held;  // the texts held before the first look-up, plus the names
    held.tile.shelves = {{ui::Shelf::Apps, "Your apps"},
                         {ui::Shelf::Computer, "This computer"},
                         {ui::Shelf::Tools, "Little tools"},
                         {ui::Shelf::Advanced, "Advanced"}};
    held.tile.bands = {{ui::Band::Quiet, "It keeps quiet"}, {ui::Band::Reacts, "It reacts"}};
    EXPECT_EQ(english, held);
    const Words french = words_of(i18n::Tr(i18n::Lang::Fr, {i18n::core::STRINGS}));
    // The names are looked up by band and differ between the languages, so they are never compared
    // with a fixed French text here.
    EXPECT_NE(band_name(french.tile, ui::Band::Quiet), band_name(english.tile, ui::Band::Quiet));
    EXPECT_NE(french.saved, english.saved);
    EXPECT_EQ(back_label(english, "Services"), "Back to Services");
    // The spaces before the help are trimmed and the saving hint is added after it. The last
    // argument is the number of lines: with 1 Return saves, with 3 the hint also tells how to add
    // a line. Without help the hint stands alone, with no space in front.
    EXPECT_EQ(text_help(english, "  Its name.", 1),
              "Its name. Return or leaving the box saves it.");
    EXPECT_EQ(text_help(english, "", 3),
              "Shift and Return add a line; Return or leaving the box saves it.");
    EXPECT_EQ(status_text(english.tile, ui::Status::Waiting), "Waiting for a permission");
    EXPECT_EQ(shelf_name(TileWords{}, ui::Shelf::Apps), "");
}

// The cards of a pane, and which cards on screen a new render keeps.
TEST(SettingsCards, PlansAHeadCardThenARowsCardPerSection) {
    Row head;
    head.body = body::Switch{{"on", 0}, true};
    Row note;
    // A section with a head gives two cards, the head alone under the title and then its rows
    // without one. The pocket section gives one card and the empty section none, title or not,
    // which makes three.
    PaneSection with_head{{note, note}, "Disk", head, "disk", std::nullopt};
    PaneSection pocket{{note}, std::nullopt, std::nullopt, "creature", 1};
    PaneSection empty{{}, "Empty", std::nullopt, "x", 2};
    const CardPlans plans = plan_cards({with_head, pocket, empty});
    ASSERT_EQ(plans.cards.size(), 3u);
    EXPECT_EQ(plans.cards[0].title, "Disk");
    EXPECT_EQ(plans.cards[0].rows.size(), 1u);
    EXPECT_EQ(plans.cards[1].title, std::nullopt);
    EXPECT_EQ(plans.cards[1].rows.size(), 2u);
    // The card remembers which section it came from: the third card belongs to the second section.
    EXPECT_EQ(plans.cards[2].section, 1u);
    // The last section with a pocket part counts, even one without cards.
    EXPECT_EQ(plans.pocket_at, 3u);
    // The two plans hold the same row and differ in the title alone, so the title has to be part
    // of the shape.
    EXPECT_NE(card_shape(plans.cards[0]), card_shape(CardPlan{std::nullopt, {head}, 0}));
}

TEST(SettingsCards, AGoneCardRebuildsEveryCardAfterIt) {
    using Shapes = std::vector<std::vector<std::string>>;
    const Shapes old{{"A"}, {"B"}, {"C"}};
    struct Case {
        const char* what;
        Shapes plans;
        CardMatch match;
    };
    // The first list has one place for each new card, with the index of the old card it keeps or
    // nothing if it is built anew; the second names the old cards to retire. Cards are compared
    // place by place: with B gone, the new C meets the old B at index 1, so it is built anew and
    // both 1 and 2 are retired. An old index is thus either kept or retired, never both.
    const Case cases[] = {
        {"the same cards are all kept", old, {{0, 1, 2}, {}}},
        {"B gone: C is built anew and the old C retired",
         {{"A"}, {"C"}},
         {{0, std::nullopt}, {1, 2}}},
        {"a changed first card only", {{"A2"}, {"B"}, {"C"}}, {{std::nullopt, 1, 2}, {0}}},
        {"a card added at the end", {{"A"}, {"B"}, {"C"}, {"D"}}, {{0, 1, 2, std::nullopt}, {}}},
        {"nothing left", {}, {{}, {0, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(match_cards(old, c.plans), c.match);
    }
}

TEST(SettingsCards, ARegularButtonOnlyWhileNoNoteHoldsTwoNorATextBoxStands) {
    Row lone;
    lone.buttons = {{{"a", 0}, "Go"}};
    Row two = lone;
    two.buttons.push_back({{"a_b", 0}, "Stop"});
    const CardPlan plain{std::nullopt, {lone}, 0};
    const CardPlan crowded{std::nullopt, {lone, two}, 0};
    EXPECT_TRUE(prominent_button(lone, allows_prominent(plain)));
    // The row is the same as above; another row of the card with two buttons is enough to take the
    // prominence from it.
    EXPECT_FALSE(prominent_button(lone, allows_prominent(crowded)));
    // Beside a text box, whose Return is its own.
    Row box;
    box.label = "Rewrite";
    box.body = body::Write{};
    const CardPlan writing{std::nullopt, {lone, box}, 0};
    EXPECT_FALSE(prominent_button(lone, allows_prominent(writing)));
    Row labelled = lone;
    labelled.label = "Label";
    // The card's permission is passed as true, so the refusal comes from the row's own label.
    EXPECT_FALSE(prominent_button(labelled, true));
}

// Sending: a typed text goes out before the change that ended its edit.
TEST(SettingsSending, CommitsTheTextBeforeAnyOtherInput) {
    std::vector<std::pair<std::string, module::Input>> sent;
    const Send core = [&sent](std::string_view id, module::Input input) {
        // The id arrives as a view that may not outlive the call, so a copy is stored.
        sent.emplace_back(std::string(id), std::move(input));
    };
    bool editing = true;
    // Declared before it is assigned because the closure below sends through page itself and
    // captures it by reference.
    Send page;
    // Ending the edit commits the box, which sends its text through the page.
    page = sending(
        [&] {
            if (editing) {
                // Cleared before the text is sent, so the box commits once: the later changes run
                // the closure again and find nothing to send.
                editing = false;
                Sender{page, "creature", {"name", 0}}.text("Pip");
            }
        },
        core);
    Sender{page, "disk", {"on", 0}}.toggle(false);
    Sender{page, "disk", {"warn", 0}}.choose(2);
    Sender{page, "brain", {"clear", 0}}.press();
    // Three changes were made and four inputs arrive. The name comes before the toggle that ended
    // its edit, although the toggle was sent first.
    const std::vector<std::pair<std::string, module::Input>> want{
        {"creature", {{"name", 0}, module::Text{"Pip"}}},
        {"disk", {{"on", 0}, module::Toggle{false}}},
        {"disk", {{"warn", 0}, module::Choose{2}}},
        {"brain", {{"clear", 0}, module::Press{}}},
    };
    EXPECT_EQ(sent, want);
}

TEST(SettingsSending, ATextNeverEndsAnEditAndATileTurnsItsSwitchOn) {
    int ended = 0;
    std::vector<module::Input> sent;
    const Send page = sending(
        [&ended] { ++ended; },
        [&sent](std::string_view, module::Input input) { sent.push_back(std::move(input)); });
    Sender{page, "m", {"name", 0}}.text("x");
    // If a text ended the edit too, the commit in the test above, which sends its text from inside
    // that closure, would call the closure again.
    EXPECT_EQ(ended, 0);
    Sender{page, "m", {"on", 0}}.turn_on();
    EXPECT_EQ(ended, 1);
    // The tile's turn_on reaches the core as an ordinary toggle with the value true, so it ends an
    // edit like any other change.
    EXPECT_EQ(sent.back(), (module::Input{{"on", 0}, module::Toggle{true}}));
    // A sender without a closure sends nothing and does not fail.
    Sender{{}, "m", {"on", 0}}.press();
}

}  // namespace
}  // namespace quenlo::ui::settings_page
