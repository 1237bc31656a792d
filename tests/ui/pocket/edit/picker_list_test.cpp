// The card picker's list: its groups for a search and a place, its tiles,
// its keyboard walk and its arrangement.

#include <gtest/gtest.h>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/pocket/edit/picker/list.hpp"

namespace quenlo::ui::pocket::edit::picker {
namespace {

namespace mp = module::pocket;
using module::ui::Shelf;

const PickerWords& words() {
    // The words are built on the first call and kept until the program ends, so handing out a
    // reference is sound and every test shares one set.
    static const PickerWords w = [] {
        const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
        return picker_words_of(tr);
    }();
    return w;
}

mp::Available offered(std::string id, std::string module_name, std::string title, std::string about,
                      bool on) {
    mp::CardId card(std::move(id));
    // The module is read from the card because `id` has been moved from by now and may no longer
    // hold its text.
    std::string module(card.module());
    return {card, std::move(module_name), std::move(title), std::move(about), module, {1, 1}, on,
            false};
}

// A free 3 x 2 pocket holding the battery card, with cards on every shelf.
EditData picker_pocket() {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mp::GridMode::Free;
    p.grid = {3, 2};
    p.ask_field = true;
    p.slots = {mp::Slot::of(mp::CardId("battery/level"), {1, 1}, mp::At{0, 0})};
    EditData data;
    data.pocket.profiles = {p};
    data.pocket.active = p.id;
    data.room = {5, 4};
    data.talk = true;
    // The catalogue is deliberately not sorted by shelf, so the grouping has to come from the code
    // under test. The two pocket cards have empty about texts, which leaves the picker's own words
    // as the only further text to find them by.
    data.catalogue.available = {
        offered("music/now", "Music", "Now playing", "What plays", true),
        offered("battery/level", "Battery", "Charge", "How full", true),
        offered("agenda/next", "Agenda", "Next up", "Your next event", false),
        offered("pocket/chat", "Pocket", "Chat", "", true),
        offered("pocket/choice", "Pocket", "Pick", "", true),
        offered("disk/space", "Disk", "Espace écran", "Room left", true),
        offered("odd/thing", "Odd", "Odd thing", "Unlisted", true),
    };
    // "odd" has no shelf and so ends up under "Little tools". "pocket" is on the apps shelf, yet
    // its two entries are listed under "Places".
    data.catalogue.shelves = {{"music", Shelf::Apps},
                              {"agenda", Shelf::Apps},
                              {"battery", Shelf::Computer},
                              {"disk", Shelf::Computer},
                              {"pocket", Shelf::Apps}};
    // An offer carries the live value shown on a tile. The one for the disk is empty on purpose,
    // to show the fallback to the about text.
    data.catalogue.offers = {{mp::CardId("music/now"), "Now playing", "Song 2", 0},
                             {mp::CardId("disk/space"), "Space", "", 0}};
    // The tests below expect the music card's number to give an icon and 255, on the odd card, to
    // give none.
    data.catalogue.icons = {{"music", 4}, {"battery", 17}, {"odd", 255}};
    data.catalogue.services = {{"agenda", "Calendars"}};
    return data;
}

std::vector<std::string> headings(const std::vector<Group>& gs) {
    std::vector<std::string> out;
    for (const Group& g : gs) {
        out.push_back(g.heading);
    }
    return out;
}

std::vector<std::string> titles(const std::vector<Group>& gs) {
    std::vector<std::string> out;
    // The groups are flattened in order, so comparing these titles checks the order across and
    // inside groups as well as what was found.
    for (const Entry& e : flat(gs)) {
        out.push_back(e.title);
    }
    return out;
}

// Column 2, row 0 is free in the three by two pocket, as the battery card fills only column 0.
const Target CELL = Target::cell(2, 0);

TEST(PickerFolding, LowerCasesAndDropsCommonAccents) {
    struct Case {
        std::string text;
        std::string folded;
    };
    // Accents that sit on a plain letter are dropped, and a curly apostrophe becomes a straight
    // one. Å, Æ and Ø are put in lower case but remain letters of their own, ß is not turned into
    // ss, and other scripts pass through unchanged.
    const std::vector<Case> cases{
        {"ÉCRAN", "ecran"},
        {"Çà et là", "ca et la"},
        {"Ñandú", "nandu"},
        {"It’s", "it's"},
        {"Åse Æble Øre", "åse æble øre"},
        {"STRASSE ß", "strasse ß"},
        {"日本語 🙂", "日本語 🙂"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folded(c.text), c.folded) << c.text;
    }
    // The first argument is folded inside `matches`, the second has to be folded by the caller.
    // "ÉCRAN" becomes "ecran" and is found in "Espace écran", while "å" stays as it is and does
    // not match a plain a.
    EXPECT_TRUE(matches("Espace écran", folded("ÉCRAN")));
    EXPECT_FALSE(matches("Espace ecran", folded("å")));
}

TEST(PickerGroups, AnEmptySearchListsPlacesThenTheShelvesInOrder) {
    // The groups come in a fixed order whatever the catalogue's. Inside a shelf the catalogue's
    // order holds: "Now playing" stands before "Next up".
    const auto gs = groups(picker_pocket(), words(), "", CELL);
    EXPECT_EQ(headings(gs),
              (std::vector<std::string>{"Places", "Your apps", "This computer", "Little tools"}));
    EXPECT_EQ(titles(gs),
              (std::vector<std::string>{"Chat", "Let Quenlo pick", "Now playing", "Next up",
                                        "Charge", "Espace écran", "Odd thing"}));
}

TEST(PickerGroups, SearchMatchesTitlesModulesAndAboutTexts) {
    struct Case {
        std::string search;
        std::vector<std::string> titles;
    };
    // The search is trimmed and folded first, so "  ÉCRAN " looks for "ecran". A hit in any one of
    // the texts is enough.
    const std::vector<Case> cases{
        {"  ÉCRAN ", {"Espace écran"}},
        {"music", {"Now playing"}},   // the module's title
        {"next event", {"Next up"}},  // the about text
        {"ask field", {"Chat"}},
        {"changes as you go", {"Let Quenlo pick"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titles(groups(picker_pocket(), words(), c.search, CELL)), c.titles) << c.search;
    }
    // A group without hits is dropped together with its heading, so no empty heading is left
    // standing.
    EXPECT_EQ(headings(groups(picker_pocket(), words(), "ask field", CELL)),
              std::vector<std::string>{"Places"});
}

TEST(PickerGroups, TheChatEntryFollowsTheBrainThePocketAndTheRoom) {
    struct Case {
        const char* what;
        bool talk;
        bool ask_field;
        bool chat_card;
        mp::Grid room;
        std::string note;
        bool enabled;
    };
    // Having the brain off outweighs everything else. With neither field nor chat card the entry
    // offers just a line, which is possible even in a one by one room. With the ask field there it
    // offers the chat itself, and a room three wide but one high is too low for its two by two.
    const std::vector<Case> cases{
        {"brain off", false, true, false, {5, 4}, "With the brain on", false},
        {"neither", true, false, false, {1, 1}, "A line to ask Quenlo", true},
        {"no room", true, true, false, {3, 1}, "No room for the chat here (2 × 2 at least)", false},
        {"ask field", true, true, false, {5, 4}, "Two by two at least, stretched after", true},
        {"held", true, false, true, {5, 4}, "Moves here", true},
    };
    for (const Case& c : cases) {
        EditData data = picker_pocket();
        data.talk = c.talk;
        data.room = {c.room.columns, c.room.rows};
        auto& profile = data.pocket.profiles[0];
        profile.ask_field = c.ask_field;
        // The grid is cut to the room's height so that a pocket never has more rows than its room:
        // with a room of one row, two become one.
        profile.grid.rows = std::min(profile.grid.rows, c.room.rows);
        if (c.chat_card) {
            // The chat covers columns 1 and 2 over both rows, beside the battery card and over the
            // target cell.
            profile.slots.push_back(mp::Slot::of(mp::CardId("pocket/chat"), {2, 2}, mp::At{1, 0}));
        }
        // Chat comes first in "Places", and "Places" comes first of all, so it is entry 0 even
        // when it is disabled.
        const Entry chat = flat(groups(data, words(), "", Target::cell(2, 1)))[0];
        EXPECT_EQ(chat.note, c.note) << c.what;
        EXPECT_EQ(chat.enabled, c.enabled) << c.what;
        EXPECT_EQ(chat.held, c.chat_card) << c.what;
        // The pick is the same in all five cases; only `enabled` says whether it may be used.
        EXPECT_EQ(chat.pick, Pick(PickChat{})) << c.what;
    }
}

TEST(PickerGroups, CardsSayWhetherTheyAreHeldOrTurnTheirModuleOn) {
    EditData data = picker_pocket();
    // This slot is given no place, so the card belongs to the pocket without being on the screen,
    // and its note has to say so.
    data.pocket.profiles[0].slots.push_back(mp::Slot::of(mp::CardId("odd/thing")));
    const auto entries = flat(groups(data, words(), "", CELL));
    const auto find = [&](std::string_view title) {
        // The search result is used without a check for the end, so a title asked for here has to
        // be in the list.
        return *std::ranges::find_if(entries, [&](const Entry& e) { return e.title == title; });
    };
    const Entry agenda = find("Next up");
    // Two notes are joined: the module is off and will be turned on, and it needs a service that
    // the desktop asks about. The tile accents this note.
    EXPECT_EQ(agenda.note, "Its helper turns on · The desktop will ask for Calendars");
    EXPECT_TRUE(agenda.off);
    const TileRow agenda_tile = tile(agenda, words());
    EXPECT_TRUE(agenda_tile.note_accent);
    EXPECT_EQ(agenda_tile.note, agenda.note);

    const Entry music = find("Now playing");
    EXPECT_EQ(music.value, "Song 2");
    EXPECT_EQ(music.icon, design::icons::Icon::Music);
    EXPECT_EQ(tile(music, words()).note, "Song 2");
    // An empty value shows the about text.
    EXPECT_EQ(tile(find("Espace écran"), words()).note, "Room left");
    EXPECT_FALSE(find("Odd thing").icon);

    const Entry battery = find("Charge");
    EXPECT_TRUE(battery.held);
    const TileRow held = tile(battery, words());
    EXPECT_EQ(held.note, "Moves here");
    EXPECT_EQ(held.badge, "In the pocket");
    // A screen reader hears the title, then the badge, then the note, in that order.
    EXPECT_EQ(spoken(held), "Charge, In the pocket, Moves here");
    EXPECT_EQ(find("Odd thing").note, "Off this screen, moves here");

    EXPECT_TRUE(tile(entries[0], words()).ring_dashed);
    EXPECT_FALSE(held.ring_dashed);
}

TEST(PickerGroups, AHeldCardOfAModuleThatIsOffSaysItMovesHere) {
    EditData data = picker_pocket();
    data.pocket.profiles[0].slots.push_back(
        mp::Slot::of(mp::CardId("agenda/next"), {1, 1}, mp::At{1, 0}));
    const auto entries = flat(groups(data, words(), "next up", CELL));
    ASSERT_EQ(entries.size(), 1U);
    // The agenda module is off, but its card is already in the pocket. Picking it only moves it,
    // so neither the off mark nor the words about turning on a helper may appear.
    EXPECT_FALSE(entries[0].off);
    EXPECT_EQ(spoken(tile(entries[0], words())), "Next up, In the pocket, Moves here");
}

TEST(PickerGroups, ANoteHoldingPlacesIsNotFilledAgain) {
    EditData data = picker_pocket();
    // The service name looks like the markers used in the texts. It has to come out unchanged,
    // which would fail if a filled-in text were searched for markers again.
    data.catalogue.services = {{"agenda", "{name} {what}"}};
    const auto entries = flat(groups(data, words(), "next up", CELL));
    EXPECT_EQ(entries[0].note, "Its helper turns on · The desktop will ask for {name} {what}");
}

TEST(PickerRows, CutEachGroupIntoRowsOfThree) {
    // Groups of 2 and 5 tiles give one row of two, then a row of three and one of two. A row never
    // mixes groups, though the indexes run on through all of them.
    EXPECT_EQ(rows({2, 5}, 3), (NavRows{{0, 1}, {2, 3, 4}, {5, 6}}));
    // An empty group adds no row, and a width of zero is treated as one, so the cutting cannot
    // stall.
    EXPECT_EQ(rows({0, 1}, 0), (NavRows{{0}}));
    EXPECT_EQ(rows({}, 3), NavRows{});
}

TEST(PickerStep, WalksTheEnabledTiles) {
    const NavRows nav{{0, 1, 2}, {3, 4}, {5, 6, 7}};
    std::vector<bool> all(8, true);
    std::vector<bool> no4 = all;
    no4[4] = false;
    std::vector<bool> no34 = no4;
    no34[3] = false;
    struct Case {
        const std::vector<bool>* enabled;
        std::size_t from;
        Step step;
        std::size_t to;
    };
    // Down from 2 aims at the third column, but the next row has only two tiles, so it lands on 4.
    // With 4 disabled it takes 3; with both disabled it skips the row and reaches 7 in the third
    // column again. A step that finds no enabled tile stays put, and an index outside the rows,
    // such as 9, comes back unchanged.
    const std::vector<Case> cases{
        {&all, 1, Step::Down, 4},  {&all, 2, Step::Down, 4},      {&no4, 2, Step::Down, 3},
        {&no34, 2, Step::Down, 7}, {&all, 6, Step::Down, 6},      {&all, 4, Step::Up, 1},
        {&all, 0, Step::Up, 0},    {&all, 7, Step::Next, 7},      {&all, 0, Step::Previous, 0},
        {&no34, 2, Step::Next, 5}, {&no34, 5, Step::Previous, 2}, {&all, 9, Step::Down, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step(*c.enabled, nav, c.from, c.step), c.to)
            << c.from << " step " << static_cast<int>(c.step);
    }
    // The column is kept as far as the shorter row allows.
    EXPECT_EQ(step(all, {{0, 1, 2}, {3}}, 1, Step::Down), 3U);
    // An index past the flags counts as disabled.
    EXPECT_EQ(step({true, false}, {{0, 1, 2}}, 0, Step::Next), 0U);
}

TEST(PickerStep, WithTheBrainOffTheFirstTileIsPassedOver) {
    EditData data = picker_pocket();
    data.talk = false;
    const auto gs = groups(data, words(), "", CELL);
    std::vector<bool> enabled;
    for (const Entry& e : flat(gs)) {
        enabled.push_back(e.enabled);
    }
    EXPECT_FALSE(enabled[0]);
    // Chat at 0 is the only tile before index 1 and it is disabled, so stepping back stays on 1
    // and does not land on a tile that cannot be picked.
    EXPECT_EQ(step(enabled, rows(counts(gs), 3), 1, Step::Previous), 1U);
}

TEST(PickerArrange, HeadingsAndTilesThreeToARow) {
    // With a width of 208, a margin of 4 at each side and two gaps of 10 leave 180 for three
    // tiles, 60 each. The tiles start 28 below their heading. The first row ends at 92, the next
    // heading follows at 100 and its tile at 128; that ends at 188, and a last margin of 4 gives
    // 192.
    const Arranged a = arrange({3, 1}, std::vector<double>(4, 60), 208);
    EXPECT_EQ(a.headings, (std::vector<double>{4, 100}));
    ASSERT_EQ(a.tiles.size(), 4U);
    EXPECT_EQ(a.tiles[0], QRectF(4, 32, 60, 60));
    EXPECT_EQ(a.tiles[1], QRectF(74, 32, 60, 60));
    EXPECT_EQ(a.tiles[2], QRectF(144, 32, 60, 60));
    EXPECT_EQ(a.tiles[3], QRectF(4, 128, 60, 60));
    EXPECT_DOUBLE_EQ(a.height, 192);

    // A row takes its tallest tile's height; the next row starts 10 lower.
    const Arranged b = arrange({4}, {50, 70, 60, 40}, 208);
    EXPECT_EQ(b.tiles[1].height(), 70);
    EXPECT_EQ(b.tiles[3], QRectF(4, 32 + 70 + 10, 60, 40));
    // An empty list keeps just its top and bottom margins, 4 and 4.
    EXPECT_DOUBLE_EQ(arrange({}, {}, 208).height, 8);
    // A width of 10 has no room even for the gaps, so the result is held at 1 instead of going
    // negative.
    EXPECT_DOUBLE_EQ(tile_width(10), 1);
}

TEST(PickerTarget, APutStartsAtItsPlaceAndGrowsAtItsEdge) {
    using mp::place::Grow;
    // The second argument is the number of columns. A cell is used as it is; the top edge names
    // row 0, the row about to be added; the right edge names column 3, the first one past a grid
    // three wide.
    EXPECT_EQ(put_at(Target::cell(2, 1), 3), (PutAt{{2, 1}, Grow::None}));
    EXPECT_EQ(put_at(Target::top(1), 3), (PutAt{{1, 0}, Grow::Top}));
    EXPECT_EQ(put_at(Target::right(1), 3), (PutAt{{3, 1}, Grow::Right}));
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::picker
