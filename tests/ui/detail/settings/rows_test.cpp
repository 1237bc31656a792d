/*
 * Pins down how module controls turn into settings rows, and how rows make up sections and pages.
 * Most tests build controls with the small helpers below, send them through rows_of, and compare
 * the resulting bodies, button counts or shapes. The order of the controls matters, because a
 * button or a line may join the row before it instead of starting its own. The later tests wrap
 * whole sections in Placed entries, which point at the sections rather than hold them, and call
 * section_of for one section or page_sections for a page. The last two tests check the option
 * lists and the texts that live controls show.
 */
#include "ui/detail/settings/rows.hpp"

#include <gtest/gtest.h>

#include <set>

#include "ui/detail/settings/arrange.hpp"
#include "ui/detail/settings/row_texts.hpp"
#include "ui/detail/settings/words.hpp"

namespace quenlo::ui::settings_page {
namespace {

namespace ui = module::ui;
namespace control = module::ui::control;
using module::ControlKey;

// The key's second part is fixed at 0, so controls from these helpers differ by id alone. A test
// that needs another item number has to write the control out.
ui::Control toggle(std::string_view id, bool on = true, std::string label = "Switch") {
    return control::Toggle{std::move(label), std::nullopt, ControlKey{id, 0}, on};
}
// The first field stays empty, which leaves the button without a label. That is what lets it join
// the row before; a labelled button makes an action row of its own.
ui::Control button(std::string_view id, std::string title = "Go") {
    return control::Button{{}, std::move(title), std::nullopt, ControlKey{id, 0}};
}
// The default text must not be empty, because a saying without text takes no button and the
// joining tests would change their meaning.
ui::Control say(std::string text = "Some words") {
    return control::Say{std::move(text)};
}
// The last field is the tone. Left out here, it gives a link row without a status.
ui::Control link() {
    return control::Link{"Card", std::nullopt, ui::link::Page{ui::Page::Layout}, std::nullopt};
}
ui::Control group(std::vector<ui::Control> members, std::optional<std::string> title = "More") {
    return control::Group{std::move(members), std::move(title)};
}

// All controls go into one row list with one group counter, so a button can find the row made by
// the control before it, and group numbers run on from one control to the next.
std::vector<Row> rows_of(const std::vector<ui::Control>& controls, std::string_view module = "m") {
    std::vector<Row> rows;
    // Starts at 0, so the first group met gets number 0 and the next one 1.
    std::uint8_t counter = 0;
    for (const auto& control : controls)
        add_control(rows, module, control, std::nullopt, counter);
    return rows;
}

// How many rows, and how many buttons each holds.
std::vector<std::size_t> buttons_per_row(const std::vector<Row>& rows) {
    // A row without buttons still adds a 0, so the length of the result checks the number of rows
    // as well. {0, 1} means two rows, with the button on the second.
    std::vector<std::size_t> out;
    for (const Row& row : rows)
        out.push_back(row.buttons.size());
    return out;
}

// A button looks at the row just before it. A row with a key invites buttons whose key begins with
// that key; a saying with text invites any first button, and from then on that button's key
// decides.
TEST(SettingsRowsButtons, JoinTheRowBeforeOnlyWhenItsKeyOrTextInvitesThem) {
    struct Case {
        const char* what;
        std::vector<ui::Control> controls;
        std::vector<std::size_t> buttons;
    };
    // With say, keep, keep_not the saying takes keep, and keep_not begins with keep, so one row
    // holds two buttons: {2}. With drop in third place the prefix fails and a new row holds it:
    // {1, 1}. Fold rows count too, so a group of one saying followed by a button gives {0, 0, 1}:
    // the fold, its member and the button's own row.
    const Case cases[] = {
        {"a switch takes a button whose key begins with its own",
         {toggle("mem"), button("mem_clear")},
         {1}},
        {"an equal key counts as a prefix", {toggle("mem"), button("mem")}, {1}},
        {"a button with another key starts its own row", {toggle("mem"), button("other")}, {0, 1}},
        {"a saying takes the first button", {say(), button("a")}, {1}},
        {"a second button joins when its key begins with the first's",
         {say(), button("keep"), button("keep_not")},
         {2}},
        {"a second button with another key starts a row",
         {say(), button("keep"), button("drop")},
         {1, 1}},
        {"a second saying starts a new row", {say(), button("a"), say(), button("b")}, {1, 1}},
        {"a saying without text takes no button", {say(""), button("a")}, {0, 1}},
        {"the first control of a section starts its own row", {button("a")}, {1}},
        {"a link row takes no button", {link(), button("a")}, {0, 1}},
        {"a code row takes no button", {control::Plain{"/usr/bin"}, button("a")}, {0, 1}},
        {"a scene row takes no button", {control::Mark{"jelly", 1}, button("a")}, {0, 1}},
        {"a fold row takes no button", {group({}), button("a")}, {0, 1}},
        {"a button outside the group does not join a member",
         {group({say()}), button("a")},
         {0, 0, 1}},
        {"a button inside the group joins a member", {group({say(), button("a")})}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(buttons_per_row(rows_of(c.controls)), c.buttons);
    }
}

// The same two controls share a row when they come from one module, as the case of a saying's
// first button shows. Here just the module name differs, and that alone must keep them apart.
TEST(SettingsRowsButtons, JoinOnlyRowsOfTheSameModule) {
    std::vector<Row> rows;
    std::uint8_t counter = 0;
    add_control(rows, "one", say(), std::nullopt, counter);
    add_control(rows, "two", button("a"), std::nullopt, counter);
    EXPECT_EQ(buttons_per_row(rows), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(rows.back().module, "two");
}

// The saying in front would take an unlabelled button, so the label is what forces the second row.
// The button's title moves into the action body and its help becomes the row's text.
TEST(SettingsRowsButtons, ALabelledButtonIsAnActionRowWithItsHelp) {
    const auto rows = rows_of({say(), control::Button{"Calendars", "Open settings", "Asked once",
                                                      ControlKey{"open", 0}}});
    // Stops the test here if the count is wrong, since the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].buttons.empty());
    EXPECT_EQ(rows[1].label, "Calendars");
    EXPECT_EQ(rows[1].text, "Asked once");
    // Wrapping the expected value in Body compares the kind of body along with its fields, so a
    // row of another kind fails too.
    EXPECT_EQ(rows[1].body, Body(body::Action{"Open settings", ControlKey{"open", 0}}));
}

// Numbers are given in the order the groups are met, going into a group before moving on: First is
// 0, Inner is 1, Second is 2. Membership follows the outermost group, so the row "b" inside Inner
// belongs to 0 and not to 1. Inner's own row shows both sides: it belongs to 0 and opens 1.
TEST(SettingsRowsFolds, NumberGroupsThroughTheSectionAndFoldNestedOnesWithTheOutermost) {
    const auto rows = rows_of({
        group({say("a"), group({say("b")}, "Inner")}, "First"),
        group({say("c")}, "Second"),
        say("d"),
    });
    struct Want {
        std::string label;
        std::string text;
        std::optional<std::uint8_t> fold;   // the group the row belongs to
        std::optional<std::uint8_t> opens;  // a fold row's own number
    };
    const std::vector<Want> want{
        {"First", "", std::nullopt, 0},
        {"", "a", 0, std::nullopt},
        {"Inner", "", 0, 1},
        {"", "b", 0, std::nullopt},
        {"Second", "", std::nullopt, 2},
        {"", "c", 2, std::nullopt},
        {"", "d", std::nullopt, std::nullopt},
    };
    // The loop reads want with the index of rows, so a longer result must stop the test before it
    // reads past the end.
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].label, want[i].label);
        EXPECT_EQ(rows[i].text, want[i].text);
        EXPECT_EQ(rows[i].fold, want[i].fold);
        const auto* fold = std::get_if<body::Fold>(&rows[i].body);
        // A row that is not a fold has no number and must match an empty opens. This way the line
        // also checks which rows are folds.
        EXPECT_EQ(fold ? std::optional(fold->number) : std::nullopt, want[i].opens);
    }
}

// Every case makes exactly one row, and the word for its body tells the kinds apart without
// comparing the fields.
TEST(SettingsRowsBodies, EachControlKindGivesItsBody) {
    const ControlKey key{"k", 3};
    struct Case {
        const char* what;
        ui::Control control;
        std::string_view word;
    };
    // The last value of a Pick selects the body: 2 gives segments, 3 gives swatches, and 0 and 1
    // both give a choice. Say, Pair and Line are different controls but all end up as notes.
    const Case cases[] = {
        {"switch", control::Toggle{"L", std::nullopt, key, true}, "switch"},
        {"pick style 2", control::Pick{0, "L", {"a", "b"}, std::nullopt, key, 2}, "segments"},
        {"pick style 3", control::Pick{0, "L", {"a"}, std::nullopt, key, 3}, "swatches"},
        {"pick style 0", control::Pick{0, "L", {"a"}, std::nullopt, key, 0}, "choice"},
        {"pick style 1", control::Pick{0, "L", {"a"}, std::nullopt, key, 1}, "choice"},
        {"field", control::Field{"L", "v", "h", std::nullopt, key, 0, 1, false}, "write"},
        {"press", control::Press{"L", "Do", std::nullopt, key}, "action"},
        {"options", control::Options{0, "L", {}, std::nullopt, key}, "stated"},
        {"kinds", control::Kinds{0, "L", {}, key}, "kinds"},
        {"say", control::Say{"t"}, "note"},
        {"pair", control::Pair{"T", "t"}, "note"},
        {"line", control::Line{"T", "t", 0}, "note"},
        {"plain", control::Plain{"t"}, "code"},
        {"mark", control::Mark{"jelly", 1}, "scene"},
        {"link", control::Link{"L", std::nullopt, ui::link::Service{"disk"}, 2}, "link"},
        {"group", control::Group{{}, std::nullopt}, "fold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = rows_of({c.control});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(word_of(rows[0].body), c.word);
    }
    // A pocket part makes no row.
    EXPECT_TRUE(rows_of({control::Code{1}}).empty());
}

// A Field's line count is brought up to 1 when it is 0, so a box has room to type in. The secret
// flag changes more than the value, as the second half shows.
TEST(SettingsRowsBodies, TextBoxesHaveALineAtLeastAndSecretsStartEmpty) {
    const ControlKey key{"api_key", 0};
    const auto text =
        rows_of({control::Field{"Name", "Olive", "Its name", "Help", key, 24, 0, false}});
    // The 0 lines passed in come out as 1, while the 24 goes through unchanged. The help text is
    // not part of the body but stands in the row's own text.
    EXPECT_EQ(text[0].body, Body(body::Write{"Its name", "Olive", key, 24, false, 1}));
    EXPECT_EQ(text[0].text, "Help");
    // A secret never carries the stored key back into the page.
    const auto secret =
        rows_of({control::Field{"Key", "sk-live-123", "Paste it", std::nullopt, key, 80, 3, true}});
    // For a secret the saved value is replaced by an empty one, the 80 comes out as 0 and the 3
    // lines come out as 1. The plain field above kept its value and its number.
    EXPECT_EQ(secret[0].body, Body(body::Write{"Paste it", "", key, 0, true, 1}));
}

// Tone 0 becomes On and tone 2 becomes Waiting. A link without a tone must stay without a status
// rather than fall back to the one for 0.
TEST(SettingsRowsBodies, ALinkCarriesItsToneAsAStatus) {
    const auto rows = rows_of({
        control::Link{"A", std::nullopt, ui::link::Service{"agenda"}, 0},
        control::Link{"B", std::nullopt, ui::link::Service{"agenda"}, 2},
        control::Link{"C", std::nullopt, ui::link::Service{"agenda"}, std::nullopt},
    });
    // std::get throws when the body is not a link, so a row of the wrong kind fails the test
    // instead of passing as one without a status.
    const auto status = [&](std::size_t i) { return std::get<body::Link>(rows[i].body).status; };
    EXPECT_EQ(status(0), ui::Status::On);
    EXPECT_EQ(status(1), ui::Status::Waiting);
    EXPECT_EQ(status(2), std::nullopt);
}

// Lines that follow each other with the same label are joined by a newline in one row. The label
// Version differs from Folder, so three lines give two rows.
TEST(SettingsRowsBodies, LinesWithOneLabelShareARow) {
    const auto rows = rows_of({
        control::Line{"Folder", "/home/a", 0},
        control::Line{"Folder", "/home/b", 0},
        control::Line{"Version", "1.2", 0},
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "/home/a\n/home/b");
    EXPECT_EQ(rows[1].label, "Version");
}

// Equality is not the same for all bodies. Swatches compare by key and ignore the chosen index, so
// 0 and 2 under one key are equal, while a switch also compares its on value. Code that compares
// bodies to notice a change will therefore not see a new swatch choice.
TEST(SettingsRowsBodies, NotesAndCodesAreEqualAmongThemselvesSwatchesByKey) {
    EXPECT_EQ(Body(body::Note{}), Body(body::Note{}));
    EXPECT_EQ(Body(body::Code{}), Body(body::Code{}));
    EXPECT_NE(Body(body::Note{}), Body(body::Code{}));
    EXPECT_EQ(Body(body::Swatches{0, {"theme", 0}}), Body(body::Swatches{2, {"theme", 0}}));
    EXPECT_NE(Body(body::Swatches{0, {"theme", 0}}), Body(body::Swatches{0, {"theme", 1}}));
    EXPECT_NE(Body(body::Switch{{"on", 0}, true}), Body(body::Switch{{"on", 0}, false}));
}

// The shape of the single row a control makes.
std::string shape(const ui::Control& control) {
    // at() throws when the control makes no row, so a control such as Code cannot be used here.
    return rows_of({control}).at(0).shape();
}

// Two rows share a shape when they differ just in values, such as a switch's state or a saved
// text. The shape changes with the label, the key, the placeholder, the number of lines and other
// things that decide what the row is made of.
TEST(SettingsRowsShape, KeepsThroughValueChangesAndFollowsWhatIsShown) {
    const ControlKey key{"k", 0};
    struct Case {
        const char* what;
        ui::Control before;
        ui::Control after;
        bool same;
    };
    // Whether a value is present can count where the value itself does not. A stated choice that
    // gains a note changes the shape, but going from "one" to "two" keeps it, even with a new
    // title and a trailing text. A link's status is stricter: both its appearance and a change
    // from 0 to 2 give a new shape. Options count for segments but not for swatches.
    const Case cases[] = {
        {"a toggled switch", control::Toggle{"L", std::nullopt, key, false},
         control::Toggle{"L", std::nullopt, key, true}, true},
        {"a new help text", control::Toggle{"L", "a", key, false},
         control::Toggle{"L", "b", key, false}, true},
        {"a new label", control::Toggle{"L", std::nullopt, key, false},
         control::Toggle{"M", std::nullopt, key, false}, false},
        {"another key item", control::Toggle{"L", std::nullopt, key, false},
         control::Toggle{"L", std::nullopt, {"k", 1}, false}, false},
        {"a chosen option", control::Pick{0, "L", {"a", "b"}, std::nullopt, key, 2},
         control::Pick{1, "L", {"a", "b"}, std::nullopt, key, 2}, true},
        {"a new option text", control::Pick{0, "L", {"a", "b"}, std::nullopt, key, 2},
         control::Pick{0, "L", {"a", "c"}, std::nullopt, key, 2}, false},
        {"swatches hold no options", control::Pick{0, "L", {"a", "b"}, std::nullopt, key, 3},
         control::Pick{0, "L", {"x"}, std::nullopt, key, 3}, true},
        {"a saved text", control::Field{"L", "old", "p", std::nullopt, key, 0, 1, false},
         control::Field{"L", "new", "p", std::nullopt, key, 0, 1, false}, true},
        {"a new placeholder", control::Field{"L", "v", "p", std::nullopt, key, 0, 1, false},
         control::Field{"L", "v", "q", std::nullopt, key, 0, 1, false}, false},
        {"more lines", control::Field{"L", "v", "p", std::nullopt, key, 0, 1, false},
         control::Field{"L", "v", "p", std::nullopt, key, 0, 3, false}, false},
        {"a stated choice gains a note",
         control::Options{0, "L", {{"a", std::nullopt, std::nullopt}}, std::nullopt, key},
         control::Options{0, "L", {{"a", "note", std::nullopt}}, std::nullopt, key}, false},
        {"a stated choice's note changes",
         control::Options{0, "L", {{"a", "one", std::nullopt}}, std::nullopt, key},
         control::Options{0, "L", {{"b", "two", "x"}}, std::nullopt, key}, true},
        {"a link's status appears",
         control::Link{"L", std::nullopt, ui::link::Service{"disk"}, std::nullopt},
         control::Link{"L", std::nullopt, ui::link::Service{"disk"}, 0}, false},
        {"a link's status changes", control::Link{"L", std::nullopt, ui::link::Service{"disk"}, 0},
         control::Link{"L", std::nullopt, ui::link::Service{"disk"}, 2}, false},
        {"a note's text", control::Pair{"T", "one"}, control::Pair{"T", "two"}, true},
        {"an action's button text", control::Press{"L", "Do", std::nullopt, key},
         control::Press{"L", "Undo", std::nullopt, key}, false},
        {"a scene's state", control::Mark{"jelly", 0}, control::Mark{"jelly", 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing the equality with c.same tests both directions: a shape that changes too often
        // fails as surely as one that changes too rarely.
        EXPECT_EQ(shape(c.before) == shape(c.after), c.same);
    }
}

TEST(SettingsRowsShape, TellsApartTextsThatRunTogether) {
    // Label and module side by side must not read alike when split elsewhere.
    const auto a = rows_of({control::Pair{"ab", "x"}}, "m").at(0).shape();
    // Joined without a separator, module "m" with label "ab" and module "ma" with label "b" would
    // both read "mab".
    const auto b = rows_of({control::Pair{"b", "x"}}, "ma").at(0).shape();
    EXPECT_NE(a, b);
    // One option "a,b" against two options "a" and "b": joining the options with a bare comma
    // would give the same text for both. The rows are copied out, because the vector that rows_of
    // returns is gone after this line.
    const auto c = rows_of({control::Pick{0, "L", {"a,b"}, std::nullopt, {"k", 0}, 2}}).at(0);
    const auto d = rows_of({control::Pick{0, "L", {"a", "b"}, std::nullopt, {"k", 0}, 2}}).at(0);
    EXPECT_NE(c.shape(), d.shape());
}

// Changes one thing at a time on a finished row and asks for the shape anew, so shape() must read
// the row's current fields.
TEST(SettingsRowsShape, CountsButtonsFoldsAndBubbles) {
    auto rows = rows_of({say(), button("a", "One")});
    const std::string one = rows[0].shape();
    rows[0].buttons.emplace_back(ControlKey{"a_b", 0}, "Two");
    EXPECT_NE(rows[0].shape(), one);
    // A copy of the row, since the vector it comes from is a temporary. It can then be changed
    // freely below.
    Row row = rows_of({toggle("on")})[0];
    const std::string plain = row.shape();
    row.bubble = ui::Bubble::Doze;
    const std::string doze = row.shape();
    row.bubble = ui::Bubble::Dance;
    // Both having a bubble and which bubble it is must count: no bubble, Doze and Dance are
    // checked as neighbours.
    EXPECT_NE(plain, doze);
    EXPECT_NE(doze, row.shape());
    // Back to no bubble, so that the fold is the one difference from plain. Fold 0 is a real group
    // number and must not read like no fold.
    row.bubble.reset();
    row.fold = 0;
    EXPECT_NE(row.shape(), plain);
}

// A section of a module placed on a page.
struct Placing {
    std::vector<ui::Section> sections;
    // The results point into sections, so the Placing must outlive them, and adding or removing
    // sections in between would leave the pointers dangling.
    std::vector<Placed> placed(std::string_view module = "m") const {
        std::vector<Placed> out;
        for (const auto& section : sections)
            out.push_back(Placed{std::string(module), &section, std::nullopt});
        return out;
    }
};

// A section whose anchor has the same key as its "on" switch, which makes that switch the main
// one. The switch stands second, after the intro, so finding it takes a search by key and not a
// look at the first control.
ui::Section service(bool on) {
    ui::Section s;
    s.title = "Disk";
    s.anchor = ControlKey{"on", 0};
    s.controls = {say("intro"), toggle("on", on, "Watch the disk"), toggle("warn"), link(), link()};
    s.bubbles = {{ControlKey{"on", 0}, ui::Bubble::Hush},
                 {ControlKey{"warn", 0}, ui::Bubble::Look}};
    return s;
}

// The main switch leaves the rows and becomes the head, so five controls give a head and four
// rows. When it is off the head stays, but the note and the second switch go, and the two links
// remain.
TEST(SettingsRowsSections, AServiceOffShowsItsSwitchAndItsLinksOnly) {
    Placing on{{service(true)}};
    const PaneSection shown = section_of(on.placed()[0], false);
    // An assertion rather than an expectation, because the next lines read through head.
    ASSERT_TRUE(shown.head);
    EXPECT_EQ(shown.head->label, "Watch the disk");
    EXPECT_EQ(shown.head->bubble, ui::Bubble::Hush);
    std::vector<std::string_view> words;
    for (const Row& row : shown.rows)
        words.push_back(word_of(row.body));
    EXPECT_EQ(words, (std::vector<std::string_view>{"note", "switch", "link", "link"}));
    EXPECT_EQ(shown.rows[1].bubble, ui::Bubble::Look);

    Placing off{{service(false)}};
    const PaneSection hidden = section_of(off.placed()[0], false);
    ASSERT_TRUE(hidden.head);
    ASSERT_EQ(hidden.rows.size(), 2u);
    for (const Row& row : hidden.rows)
        EXPECT_EQ(word_of(row.body), "link");
}

// The anchor's id matches the switch but its item is 7 where the switch has 0, so no control is
// the main one. All five rows stay, even though the "on" switch is off: without a head there is
// nothing to hide them by.
TEST(SettingsRowsSections, AMainSwitchNoControlHasShowsEverythingWithoutHead) {
    Placing p{{service(false)}};
    p.sections[0].anchor = ControlKey{"on", 7};
    const PaneSection shown = section_of(p.placed()[0], true);
    EXPECT_FALSE(shown.head);
    EXPECT_EQ(shown.rows.size(), 5u);
    EXPECT_EQ(shown.title, "Disk");
}

// A part of 255 counts as naming none and is passed over. Of 255, 2 and 0 the answer is 2, because
// the first real one wins, not the lowest; with 255 alone there is no part.
TEST(SettingsRowsSections, ThePocketPartIsTheFirstThatNamesOne) {
    ui::Section s;
    s.controls = {control::Code{255}, say(), control::Code{2}, control::Code{0}};
    Placing p{{s}};
    EXPECT_EQ(section_of(p.placed()[0], false).pocket_part, 2);
    // Changes the section in place. placed() is called again afterwards, and the section read is
    // the one with the new controls.
    p.sections[0].controls = {control::Code{255}};
    EXPECT_EQ(section_of(p.placed()[0], false).pocket_part, std::nullopt);
}

ui::Section titled(std::string title, std::optional<ui::Band> band = std::nullopt) {
    ui::Section s;
    s.title = std::move(title);
    s.band = band;
    // Reads s.title because title has already been moved from. The section's name inside the text
    // lets a test tell whose row it sees after a merge.
    s.controls = {say(s.title + " words")};
    return s;
}

// Sections without a title stay in the list as empty entries, so comparing the result also checks
// how many sections there are and their order.
std::vector<std::optional<std::string>> titles_of(const std::vector<PaneSection>& sections) {
    std::vector<std::optional<std::string>> out;
    for (const auto& s : sections)
        out.push_back(s.title);
    return out;
}

// A lone section needs no title, and among several one that equals the page's title loses it.
// Sections in a band are merged under the band's words, and their own titles disappear.
TEST(SettingsRowsPage, TitlesSectionsOnlyAmongSeveralAndUnlikeThePage) {
    TileWords words;
    words.bands = {{ui::Band::Quiet, "It keeps quiet"}, {ui::Band::Reacts, "It reacts"}};
    using Titles = std::vector<std::optional<std::string>>;
    {
        Placing p{{titled("Alone")}};
        EXPECT_EQ(titles_of(page_sections(p.placed(), "Page", words)), (Titles{std::nullopt}));
    }
    {
        Placing p{{titled("One"), titled("Page"), titled("Two")}};
        EXPECT_EQ(titles_of(page_sections(p.placed(), "Page", words)),
                  (Titles{"One", std::nullopt, "Two"}));
    }
    {
        // Banded sections come after the others, quiet before reacts,
        // whatever order they were placed in.
        Placing p{{titled("Music", ui::Band::Reacts), titled("Calls", ui::Band::Quiet),
                   titled("Plain"), titled("Apps", ui::Band::Reacts)}};
        // Four placed sections become three: Plain first, then Calls under the quiet band, then
        // Music and Apps together. Within a band the placing order stays, so Music's row comes
        // before Apps'.
        const auto sections = page_sections(p.placed(), "Page", words);
        EXPECT_EQ(titles_of(sections), (Titles{"Plain", "It keeps quiet", "It reacts"}));
        ASSERT_EQ(sections[2].rows.size(), 2u);
        EXPECT_EQ(sections[2].rows[0].text, "Music words");
        EXPECT_EQ(sections[2].rows[1].text, "Apps words");
        EXPECT_FALSE(sections[2].head);
    }
}

// The merged section takes the module of its first part, while the rows keep their own, so a row's
// module must be read from the row and not from the section.
TEST(SettingsRowsPage, ABandMergesTwoModulesFirstModuleFirst) {
    TileWords words;
    words.bands = {{ui::Band::Reacts, "It reacts"}};
    ui::Section music = titled("Music", ui::Band::Reacts);
    music.anchor = ControlKey{"on", 0};
    music.controls = {toggle("on")};
    music.bubbles = {{ControlKey{"on", 0}, ui::Bubble::Dance}};
    const ui::Section apps = titled("Apps", ui::Band::Reacts);
    // These entries point at the local sections above, which must stay alive and in place until
    // page_sections is done.
    const std::vector<Placed> placed{{"music", &music, std::nullopt},
                                     {"apps", &apps, std::nullopt}};
    const auto sections = page_sections(placed, "Reactions", words);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].module, "music");
    // A band's title stays even though this is the page's one section, unlike the lone section
    // without a band, which loses its title.
    EXPECT_EQ(sections[0].title, "It reacts");
    // No head in a band: the switch is a row, with its bubble.
    ASSERT_EQ(sections[0].rows.size(), 2u);
    EXPECT_EQ(sections[0].rows[0].module, "music");
    EXPECT_EQ(sections[0].rows[0].bubble, ui::Bubble::Dance);
    EXPECT_EQ(sections[0].rows[1].module, "apps");
}

// Both modules have one group, and counting each section from 0 would give two groups numbered 0
// in one list. The count runs on through the band instead: calls gets 0 and games gets 1.
TEST(SettingsRowsPage, GroupsOfTwoModulesInOneBandKeepTheirOwnNumbers) {
    ui::Section calls = titled("Calls", ui::Band::Quiet);
    calls.controls = {group({say("a")})};
    ui::Section games = titled("Games", ui::Band::Quiet);
    games.controls = {group({say("b")})};
    const std::vector<Placed> placed{{"calls", &calls, std::nullopt},
                                     {"games", &games, std::nullopt}};
    // No words for the band are given, and the two sections are still merged into one.
    const auto sections = page_sections(placed, "Reactions", TileWords{});
    ASSERT_EQ(sections.size(), 1u);
    // A set drops duplicates, so if both groups were numbered 0 it would hold one value and the
    // comparison below would fail.
    std::set<std::uint8_t> numbers;
    for (const Row& row : sections[0].rows)
        if (const auto* fold = std::get_if<body::Fold>(&row.body))
            numbers.insert(fold->number);
    EXPECT_EQ(numbers, (std::set<std::uint8_t>{0, 1}));
    // The rows are the calls fold, "a", the games fold and "b", so index 3 is "b".
    EXPECT_EQ(sections[0].rows[3].fold, 1);  // the games' member folds with the games
}

// Kinds use their id as the portrait, stated options carry a trailing text and no glyph, and plain
// choices get a glyph just when the flag asks for size marks.
TEST(SettingsRowsOptions, KindsStatedAndChoiceOptions) {
    const auto kinds = kind_opts({{"jelly", "Jelly", "Soft"}, {"zerov", "Melow", "Calm"}});
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[1].title, "Melow");
    EXPECT_EQ(kinds[1].note, "Calm");
    EXPECT_EQ(kinds[1].portrait, "zerov");
    const auto stated = stated_opts({{"Local", "On this computer", "Found"}});
    EXPECT_EQ(stated[0].note, "On this computer");
    EXPECT_EQ(stated[0].trailing, "Found");
    EXPECT_FALSE(stated[0].glyph);

    const auto plain = choice_opts({"a", "b", "c"}, false);
    EXPECT_FALSE(plain[1].glyph);
    const auto marked = choice_opts({"a", "b", "c"}, true);
    std::vector<double> sides;
    for (const auto& opt : marked) {
        ASSERT_TRUE(opt.glyph);
        ASSERT_EQ(opt.glyph->size(), 1u);
        const auto& mark = opt.glyph->front();
        // y is measured from the top, so a smaller mark has to start lower: one 8 high needs y 12
        // to reach 20.
        EXPECT_EQ(mark.y + mark.height, 20);  // stands on the box's bottom
        sides.push_back(mark.width);
    }
    // The widths grow in even steps of 6, from 8 for the first of three options to the full 20 for
    // the last.
    EXPECT_EQ(sides, (std::vector<double>{8, 14, 20}));
}

// An index may be missing or past the end of the list, and neither may be used to read it. With
// two options, index 2 is already outside and gives an empty title.
TEST(SettingsRowsTexts, WhatLiveControlsShowWhenTheChoiceIsMissing) {
    const ControlKey key{"k", 0};
    EXPECT_EQ(choice_title(body::Choice{1, {"a", "b"}, key, 0}), "b");
    EXPECT_EQ(choice_title(body::Choice{2, {"a", "b"}, key, 0}), "");
    EXPECT_EQ(choice_title(body::Choice{std::nullopt, {"a"}, key, 0}), "");
    EXPECT_EQ(choice_spoken("Size", "Large"), "Size, Large");
    // An empty title drops the comma too, so the spoken text does not end in a separator.
    EXPECT_EQ(choice_spoken("Size", ""), "Size");
    const std::vector<ui::KindOption> kinds{{"verazuv", "Caillou", ""}, {"zerov", "Melow", ""}};
    EXPECT_EQ(shown_kind(body::Kinds{1, kinds, key}), "zerov");
    // With two kinds, index 5 and no index both fall back to the first kind. An empty list has no
    // first, so "jelly" stands in for it.
    EXPECT_EQ(shown_kind(body::Kinds{5, kinds, key}), "verazuv");
    EXPECT_EQ(shown_kind(body::Kinds{std::nullopt, kinds, key}), "verazuv");
    EXPECT_EQ(shown_kind(body::Kinds{0, {}, key}), "jelly");
    EXPECT_EQ(code_text("/usr/bin"), "/\u200Busr/\u200Bbin");
}

}  // namespace
}  // namespace quenlo::ui::settings_page
