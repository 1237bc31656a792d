// The editor's words: sizes, cells and grids in words, texts filled once,
// card and module titles, and the pockets' names after a local edit.

#include "ui/pocket/shell/words.hpp"

#include <gtest/gtest.h>

#include <array>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "edit_fixture.hpp"
#include "ui/pocket/edit/bar/bar_words.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/texts.hpp"

namespace quenlo::ui::pocket::edit {
namespace {

namespace mp = module::pocket;
using testing::english;
using testing::small_pocket;

// Checks the exact words the editor shows for sizes, places, grids, cards and pockets. Most tests
// take the English texts from english(), some add the data of small_pocket(), and they pass both
// to free functions whose strings are compared whole. Those texts may still hold places in braces,
// which fill() replaces at use. Each test builds its own data, so edits to it stay local.
TEST(EditWords, NamesSizes) {
    struct Case {
        std::uint8_t columns, rows, grid_columns;
        const char* want;
    };
    // The grid's width matters only for a single row past the named sizes: 2 × 1 stays "Wide" even
    // in a grid of 2, 3 × 1 is "Full width" in 3 but plain numbers in 4, and 3 × 2 in 3 has two
    // rows, so it gets numbers.
    const std::vector<Case> cases{
        {1, 1, 4, "One cell"}, {2, 1, 4, "Wide"},       {1, 2, 4, "Tall"},
        {2, 2, 4, "Big"},      {2, 1, 2, "Wide"},       {3, 1, 3, "Full width"},
        {3, 1, 4, "3 × 1"},    {5, 1, 5, "Full width"}, {3, 2, 3, "3 × 2"},
    };
    const auto texts = english();
    for (const Case& c : cases) {
        // The casts to int matter in the message: a std::uint8_t would be streamed as a character.
        EXPECT_EQ(size_name(*texts, c.columns, c.rows, c.grid_columns), c.want)
            << int{c.columns} << " x " << int{c.rows} << " in " << int{c.grid_columns};
    }
}

// Every key help is titled "Keys", the editor's as the pocket's; only the
// bar's "?" tool says "The keys" aloud.
TEST(EditWords, KeyHelpTitles) {
    struct Case {
        const char* what;
        i18n::Lang lang;
        std::string (*of)(const i18n::Tr&);
        const char* want;
    };
    // These lambdas capture nothing, so they convert to the plain function pointer in Case. They
    // return the string by value, as the words object is a temporary.
    const auto editor = [](const i18n::Tr& tr) { return edit_words_of(tr).keys_title; };
    const auto pocket = [](const i18n::Tr& tr) { return pocket::words_of(tr).keys_title; };
    const auto tool = [](const i18n::Tr& tr) { return bar::bar_words_of(tr).keys; };
    const Case cases[] = {
        {"the editor's key help", i18n::Lang::En, editor, "Keys"},
        {"... in French", i18n::Lang::Fr, editor, "Touches"},
        {"the pocket's key help", i18n::Lang::En, pocket, "Keys"},
        {"... in French", i18n::Lang::Fr, pocket, "Touches"},
        {"the bar's \"?\" tool, spoken", i18n::Lang::En, tool, "The keys"},
        {"... in French", i18n::Lang::Fr, tool, "Les touches"},
    };
    for (const Case& c : cases) {
        const i18n::Tr tr(c.lang, {i18n::core::STRINGS});
        EXPECT_EQ(c.of(tr), c.want) << c.what;
    }
}

TEST(EditWords, NamesCellsAndGrids) {
    const auto texts = english();
    EXPECT_EQ(place_of(*texts, 0, 0), "row 1, column 1");
    // Arguments are column then row, counted from 0, while the text says the row first and counts
    // from 1: (2, 0) reads "row 1, column 3".
    EXPECT_EQ(place_of(*texts, 2, 0), "row 1, column 3");
    EXPECT_EQ(place_of(*texts, 4, 3), "row 4, column 5");
    EXPECT_EQ(grid_is(*texts, false, 5, 4), "free 5 × 4");
    EXPECT_EQ(grid_is(*texts, true, 4, 3), "fixed 4 × 3");
}

// A name is the user's text: whatever braces it holds stay as typed.
TEST(EditWords, FillsEachPlaceOnce) {
    const auto texts = english();
    const std::string place = place_of(*texts, 0, 0);
    // The card's name is itself "{place}". Filling one place after another over the whole text
    // would replace it too and give the position twice.
    EXPECT_EQ(fill(*texts, texts->put_down, {{"card", "{place}"}, {"place", place}}),
              "Put down: {place}, row 1, column 1");
    EXPECT_EQ(fill(*texts, texts->off_screen, {{"n", "2"}, {"names", "{n}, {card}"}}),
              "2 off this screen: {n}, {card}");
    // rfind with position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the rest open.
    EXPECT_EQ(fill(*texts, texts->taken, {{"card", "{name}"}}).rfind("{name} in hand", 0), 0U);
}

// A text with places keeps "{name}" until the one fill at use: a creature
// named "{card}" must not have its name taken for the card's place.
TEST(EditWords, KeepsTheCreaturesNameForTheFillAtUse) {
    constexpr std::array overrides{
        i18n::Pair{"core.pocket.edit.put_back", "{name} put {card} back"}};
    const i18n::Strings table{overrides, {}};
    // The second table overrides the core one for the same key. It views the local array, which
    // therefore has to outlive tr.
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS, table});
    tr.name = "{card}";
    const EditTexts texts = edit_texts_of(tr);
    // Had the name gone in early, the text would be "{card} put {card} back" and this fill would
    // give "Weather put Weather back".
    EXPECT_EQ(fill(texts, texts.put_back, {{"card", "Weather"}}), "{card} put Weather back");
    // A complete text has the name in it already.
    EXPECT_EQ(texts.choice, "Let {card} pick");
}

TEST(EditData, TitlesCards) {
    EditData data = small_pocket();
    data.catalogue.offers = {{mp::CardId("music/now"), "Now playing", "", 0}};
    const auto texts = english();
    struct Case {
        const char* card;
        std::string want;
    };
    // An offer's title comes before the module's name, as "music/now" shows. "#3" is ignored after
    // "pocket/choice", yet "pocket/chatter" is not taken for the chat card. An id without a slash,
    // or with nothing before it, has no title.
    const std::vector<Case> cases{
        {"pocket/choice#3", "Let Quenlo pick"},
        {"pocket/choice", "Let Quenlo pick"},
        {"pocket/chat", "Chat"},
        {"pocket/chatter", "Pocket"},
        {"battery/level", "Charge"},
        {"music/now", "Now playing"},
        {"weather/tomorrow", "Weather"},
        {"étoile/x", "Étoile"},
        {"nothing", ""},
        {"/odd", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(title_of(data, c.card, *texts), c.want) << c.card;
    }
    EXPECT_EQ(names_of(data, profile_of(data).slots, *texts), "Charge, Today, Clock");
    EXPECT_EQ(module_name(data, "weather"), "Weather");
    // Comes back as given, without the capital that title_of puts on "étoile".
    EXPECT_EQ(module_name(data, "music"), "music");
}

TEST(EditData, PicksTheEditedProfile) {
    EditData data = small_pocket();
    // An index past the end falls back to the last profile.
    data.active = 7;
    EXPECT_EQ(profile_of(data).id, data.pocket.profiles.back().id);
    mp::Profile fitted = data.pocket.profiles[0];
    // A slot without a place is off the screen; off_screen() reports its index in the previewed
    // profile, which wins over the active one.
    fitted.slots[1].at.reset();
    data.preview = fitted;
    EXPECT_EQ(profile_of(data), fitted);
    EXPECT_EQ(off_screen(data), std::vector<std::size_t>{1});
}

TEST(EditData, NamesThePocketsAfterAnEdit) {
    std::vector<mp::Profile> before{mp::Profile::first("everyday"), mp::Profile::first("work")};
    before[1].name = "Office";
    const std::vector<std::string> names{"Every day", "Office"};
    auto now = before;
    now[1].name.clear();
    mp::Profile added = mp::Profile::first("profile-3");
    added.name = "Trips";
    now.push_back(added);
    mp::Profile blank = mp::Profile::first("profile-4");
    now.push_back(blank);
    // The untouched first pocket keeps its known name. The second lost its own, so the old
    // "Office" must not return and the fallback is used, as for the added one without a name.
    EXPECT_EQ(named(now, before, names, "New pocket"),
              (std::vector<std::string>{"Every day", "New pocket", "Trips", "New pocket"}));
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit
