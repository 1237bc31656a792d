// The creature's menu and the status item's: what they hold, what their
// signatures say, and what their rows post.

#include "app/menu.hpp"

#include <gtest/gtest.h>

#include "app/menu_bar.hpp"
#include "base/i18n/core.hpp"
#include "core_fixture.hpp"
#include "modules/creature/strings.hpp"

namespace quenlo::app {
namespace {

namespace sig = signals::signal;
namespace mk = ui::creature_menu::model::kind;
using module::ui::MenuItem;
using ui::creature_menu::model::Glyph;
using ui::creature_menu::model::Item;

// Items are built with the sending end of `channel` and `posted` reads the receiving end, so a
// test can run an item's action and see what it sent without a core.
struct Menus : ::testing::Test {
    i18n::Tr tr{i18n::Lang::En, {i18n::core::STRINGS, modules::creature::strings::STRINGS}};
    std::pair<signals::Sender, signals::Receiver> channel = base::channel<signals::Signal>();

    // The toys are the jelly's in each build, whatever the entries say, which is why Play still
    // heads the menu when `entries` is empty.
    menu::Built build(std::span<const menu::Entry> entries, bool hidden = false,
                      bool whole = false) {
        return menu::creature_items(tr, creature::kind::jelly.playthings, entries, channel.first,
                                    hidden, whole);
    }
    // The one signal the last action posted.
    signals::Signal posted() {
        auto got = channel.second.try_recv();
        EXPECT_TRUE(got.has_value());
        // This also leaves the channel empty, so the next call can't pick up a signal from an
        // earlier action.
        EXPECT_FALSE(channel.second.try_recv().has_value()) << "one signal only";
        // The EXPECT above does not stop the function, so an empty `got` must not be dereferenced.
        // Quit takes its place, and a caller asking std::get for another signal then fails with an
        // exception.
        return got ? std::move(*got) : signals::Signal(sig::Quit{});
    }
};

// `place` picks the section of the menu. In the layout test below, 0 lands at the top, 1 after
// Play, 4 under More, 5 inside Brain and 6 inside Quenlo.
MenuItem press(std::string label, std::string_view key, std::uint8_t place) {
    return MenuItem{std::move(label), module::ui::menu::Press{}, std::nullopt, {key, 0}, place};
}

// Searches one level only: a row of a submenu is found by passing `inner(...)`. The first match
// wins, nullptr means no such title, and the pointer goes into `items`, so that vector must
// outlive it.
const Item* titled(const std::vector<Item>& items, std::string_view title) {
    for (const Item& item : items) {
        if (item.title == title) {
            return &item;
        }
    }
    return nullptr;
}

// A separator is written as a dash, so an expected list checks the grouping along with the order.
std::vector<std::string> titles(const std::vector<Item>& items) {
    std::vector<std::string> out;
    for (const Item& item : items) {
        out.push_back(item.is_separator() ? "—" : item.title);
    }
    return out;
}

// Also checks the kind: std::get throws when the item is not a submenu. The reference lasts as
// long as `item`.
const std::vector<Item>& inner(const Item& item) {
    return std::get<mk::Submenu>(item.kind).items;
}

TEST_F(Menus, LaysTheModulesItemsOutAroundTheCoresOwnWithASignatureLinePerItem) {
    MenuItem talk{"Talk", module::ui::menu::Switch{true}, std::nullopt, {"shortcut", 0}, 5};
    // The first value of Choose marks the selected kind, so Jelly's picture 40, not Zerov's 43, is
    // the one the Quenlo row takes over.
    MenuItem kind_a{
        "Jelly", module::ui::menu::Choose{true, 0}, module::ui::Glyph{0, 40}, {"kind", 0}, 6};
    MenuItem kind_b{
        "Zerov", module::ui::menu::Choose{false, 3}, module::ui::Glyph{0, 43}, {"kind", 0}, 6};
    MenuItem colours{
        "Colour", module::ui::menu::Swatches{"jelly", 2}, std::nullopt, {"theme", 0}, 6};
    const std::vector<menu::Entry> entries{
        {"creature", "Creature", {kind_a, kind_b, colours}},
        {"brain", "Brain", {talk, press("Forget", "forget", 0)}},
        {"timer", "Timer", {press("Start", "start", 1)}},
        {"updates", "Updates", {press("Check", "check", 4)}},
    };
    const menu::Built built = build(entries);
    EXPECT_EQ(titles(built.items),
              (std::vector<std::string>{"Forget", "Brain", "—", "Play", "Start", "—", "Hide", "—",
                                        "Quenlo", "Settings…", "—", "More", "Quit Quenlo"}));
    // A module item's line holds its kind, label and state, then its key, the key's item number
    // and its glyph: [kind#0 0/40] is key "kind", item 0, glyph {0, 40}, and a dash means no
    // glyph. Rows inside Brain, Play and Hide are indented; those inside Quenlo and More are not,
    // so Jelly and Check look like top-level lines although `titles` does not list them.
    EXPECT_EQ(built.signature,
              "do Forget [forget#0 -]\n"
              "mind Brain\n"
              "switch Talk true [shortcut#0 -]\n"
              "  do Brain settings…\n"
              "gap\n"
              "play Play\n"
              "  do Serve a bubbleberry [0 0]\n"
              "  do Roll a marble [1 1]\n"
              "  do Soap hiccup [2 2]\n"
              "do Start [start#0 -]\n"
              "gap\n"
              "hide Hide whole=false\n"
              "  choose A little, peeking out true\n"
              "  choose Completely false\n"
              "  do 15 minutes\n"
              "  do An hour\n"
              "  do Until I call it\n"
              "gap\n"
              "looks Quenlo\n"
              "choose Jelly true [kind#0 0/40]\n"
              "choose Zerov false [kind#0 0/43]\n"
              "swatches Colour jelly 2 [theme#0 -]\n"
              "do Settings…\n"
              "gap\n"
              "more More\n"
              "do Check [check#0 -]\n"
              "do Quit Quenlo\n");

    const Item& brain = *titled(built.items, "Brain");
    EXPECT_EQ(brain.glyph, (Glyph{Glyph::icon, 19}));
    // The separator before the settings row has no "gap" line in the signature, which shows gaps
    // only between the top-level groups.
    EXPECT_EQ(titles(inner(brain)), (std::vector<std::string>{"Talk", "—", "Brain settings…"}));
    const Item& looks = *titled(built.items, "Quenlo");
    EXPECT_EQ(looks.glyph, (Glyph{Glyph::icon, 40})) << "the chosen kind's picture";
    // Row 2 because the two kinds come first, in the order the module gave them.
    const auto& swatches = std::get<mk::Swatches>(inner(looks)[2].kind);
    EXPECT_EQ(swatches.names.size(), 4u);
    EXPECT_EQ(swatches.names[0], "Periwinkle");
    EXPECT_TRUE(swatches.looks);
    EXPECT_EQ(titled(built.items, "Hide")->glyph, (Glyph{Glyph::hiding, 0}));
    EXPECT_EQ(titled(built.items, "Quit Quenlo")->glyph, (Glyph{Glyph::quit, 0}));
    // Toy glyphs count up from Glyph::toy, so the second toy, the marble, has toy + 1.
    EXPECT_EQ(inner(*titled(built.items, "Play"))[1].glyph, (Glyph{Glyph::toy + 1, 0}));
}

TEST_F(Menus, ItemsPostTheirSignals) {
    MenuItem on{"Keep awake", module::ui::menu::Switch{true}, std::nullopt, {"on", 0}, 1};
    MenuItem colours{
        "Colour", module::ui::menu::Swatches{"zerov", 1}, std::nullopt, {"theme", 0}, 6};
    const std::vector<menu::Entry> entries{{"keep_awake", "Keep awake", {on}},
                                           {"creature", "Creature", {colours}}};
    const menu::Built built = build(entries);

    // A module with a single item gets no submenu, so this title is the switch itself and not a
    // group named after the module.
    std::get<mk::Switch>(titled(built.items, "Keep awake")->kind).run();
    auto input = std::get<sig::Input>(posted());
    EXPECT_EQ(input.module, "keep_awake");
    // A switch asks for the opposite of the state it was built with: Switch{true} posts
    // Toggle{false}.
    EXPECT_EQ(input.input, (module::Input{{"on", 0}, module::Toggle{false}}));

    // No kinds are given here, so the swatches are row 0. The picked index is posted as it is,
    // whichever swatch was selected before.
    std::get<mk::Swatches>(inner(*titled(built.items, "Quenlo"))[0].kind).pick(3);
    input = std::get<sig::Input>(posted());
    EXPECT_EQ(input.input, (module::Input{{"theme", 0}, module::Choose{3}}));

    const auto& play = inner(*titled(built.items, "Play"));
    std::get<mk::Action>(play[1].kind).run();
    const auto ball = std::get<sig::Play>(posted());
    EXPECT_EQ(ball.item, sig::Play::Item::Ball);
    EXPECT_EQ(ball.toy, 1);

    const auto& hide = inner(*titled(built.items, "Hide"));
    // The two ways of hiding stand at rows 1 and 2, after a row the signature leaves out. Row 2 is
    // therefore "Completely", and it posts Choose{1} because the choice counts from 0. The key
    // "hide_how" comes from the menu, not from an entry passed in.
    std::get<mk::Option>(hide[2].kind).run();
    input = std::get<sig::Input>(posted());
    EXPECT_EQ(input.module, "creature");
    EXPECT_EQ(input.input, (module::Input{{"hide_how", 0}, module::Choose{1}}));
    std::get<mk::Action>(hide.back().kind).run();
    EXPECT_EQ(std::get<sig::Hide>(posted()).length, HideFor::UntilCalled);

    std::get<mk::Action>(titled(built.items, "Settings…")->kind).run();
    EXPECT_EQ(std::get<sig::OpenDetail>(posted()).place, ui::detail::Place::Settings);
}

TEST_F(Menus, GroupsComeTimerShelfKeepAwakeFirstAndTwoItemsMakeASubmenu) {
    const auto two = [](std::string_view id) {
        return std::vector<MenuItem>{press(std::string(id) + " one", "one", 1),
                                     press(std::string(id) + " two", "two", 1)};
    };
    // The entries come in the reverse of the expected order and all share place 1, so only the
    // menu's own ranking can put the timer first and the battery last.
    const std::vector<menu::Entry> entries{{"battery", "Battery", {press("Solo", "solo", 1)}},
                                           {"keep_awake", "Keep awake", two("keep_awake")},
                                           {"shelf", "Shelf", two("shelf")},
                                           {"timer", "Timer", two("timer")}};
    const menu::Built built = build(entries);
    const std::vector<std::string> all = titles(built.items);
    const std::vector<std::string> expected{"Play", "Timer", "Shelf", "Keep awake", "Solo"};
    // Compares just as many titles as `expected` holds, so `all` needs at least five; what follows
    // them is left to the other tests.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), all.begin())) << built.signature;
    EXPECT_EQ(titles(inner(*titled(built.items, "Timer"))),
              (std::vector<std::string>{"timer one", "timer two"}));
    EXPECT_NE(built.signature.find("group Timer\n"), std::string::npos);
}

TEST_F(Menus, NoBrainItemsNoBrainSubmenuAndOneSeparatorForTwoGaps) {
    const menu::Built built = build({});
    // With nothing at the top, the gap that would follow it draws no separator and the menu starts
    // with Play. Quenlo and More are left out too, as they would have no rows.
    EXPECT_EQ(titles(built.items), (std::vector<std::string>{"Play", "—", "Hide", "—", "Settings…",
                                                             "—", "Quit Quenlo"}));
    EXPECT_EQ(built.signature.find("Brain"), std::string::npos);
}

TEST_F(Menus, AHiddenCreatureOffersToComeBackAndWholeHidingIsSelected) {
    const menu::Built hidden = build({}, true);
    // ASSERT, since the pointer is dereferenced two lines on.
    ASSERT_NE(titled(hidden.items, "Come back"), nullptr);
    EXPECT_EQ(titled(hidden.items, "Hide"), nullptr);
    std::get<mk::Action>(titled(hidden.items, "Come back")->kind).run();
    EXPECT_TRUE(std::holds_alternative<sig::ComeBack>(posted()));

    const menu::Built whole = build({}, false, true);
    const auto& hide = inner(*titled(whole.items, "Hide"));
    // Row 1 is peeking out and row 2 hiding completely; exactly one of them may be selected.
    EXPECT_FALSE(std::get<mk::Option>(hide[1].kind).selected);
    EXPECT_TRUE(std::get<mk::Option>(hide[2].kind).selected);
    EXPECT_EQ(hide[2].glyph, (Glyph{Glyph::option, 1}));
    // The setting is part of the signature, so changing it is enough to make the menu count as
    // new.
    EXPECT_NE(whole.signature.find("hide Hide whole=true\n"), std::string::npos);
}

TEST_F(Menus, ASignatureChangesWithAnItemsKeyOrGlyphNotOnlyItsLabel) {
    std::string before;
    std::string after;
    // By the format checked above, the three lines are "do Go [go#0 -]", then [go#2 -], then [go#0
    // 0/7]. The label is the same in all of them, so only the bracketed part can tell them apart.
    menu::module_item(tr, "a", press("Go", "go", 0), channel.first, before);
    menu::module_item(tr, "a",
                      MenuItem{"Go", module::ui::menu::Press{}, std::nullopt, {"go", 2}, 0},
                      channel.first, after);
    EXPECT_NE(before, after) << "another item of the same control";
    // Emptied so that the third line is compared alone; text left from the second call would make
    // the strings differ by itself.
    after.clear();
    menu::module_item(
        tr, "a", MenuItem{"Go", module::ui::menu::Press{}, module::ui::Glyph{0, 7}, {"go", 0}, 0},
        channel.first, after);
    EXPECT_NE(before, after) << "another glyph";
}

TEST_F(Menus, LooksWithoutASelectedPictureShowTheQuenloIcon) {
    // Selected but without a glyph: the Quenlo row has no picture to take over and falls back to
    // its own icon, while the choice's row shows the option mark instead.
    MenuItem plain{"Jelly", module::ui::menu::Choose{true, 0}, std::nullopt, {"kind", 0}, 6};
    const std::vector<menu::Entry> entries{{"creature", "Creature", {plain}}};
    const menu::Built built = build(entries);
    const Item& looks = *titled(built.items, "Quenlo");
    EXPECT_EQ(looks.glyph, (Glyph{Glyph::icon, 40}));
    EXPECT_EQ(inner(looks)[0].glyph, (Glyph{Glyph::option, 1})) << "the option mark";
}

struct StatusMenu : Menus {
    std::vector<std::string> texts(menu_bar::Presence state,
                                   std::optional<menu_bar::Action> action = std::nullopt) {
        std::vector<std::string> out;
        for (const auto& row :
             menu_bar::rows(menu_bar::entries(tr, state, action), channel.first)) {
            // A row without text is a separator.
            out.push_back(row.text.value_or("—"));
        }
        return out;
    }
};

TEST_F(StatusMenu, RowsFollowThePresence) {
    // The creature's name goes into the Hide and Show rows, while "Quit Quenlo" keeps the
    // program's name.
    tr.name = "Bloop";
    using P = menu_bar::Presence;
    EXPECT_EQ(texts(P::Present),
              (std::vector<std::string>{"Hide Bloop", "Sleep for an hour", "Open the pocket", "—",
                                        "Settings…", "—", "Quit Quenlo"}));
    EXPECT_EQ(texts(P::Hidden), (std::vector<std::string>{"Show Bloop", "Open the pocket", "—",
                                                          "Settings…", "—", "Quit Quenlo"}));
    EXPECT_EQ(texts(P::Away, menu_bar::Action{{"install", 0}, "Install the update"}),
              (std::vector<std::string>{"Back to the welcome", "—", "Settings…",
                                        "Install the update", "—", "Quit Quenlo"}));
}

TEST_F(StatusMenu, RowsPostTheirSignals) {
    // With an action given, the rows are: 0 hide, 1 sleep, 2 pocket, 3 separator, 4 settings, 5
    // the action, 6 separator, 7 quit.
    const auto rows = menu_bar::rows(
        menu_bar::entries(tr, menu_bar::Presence::Present, menu_bar::Action{{"install", 0}, "Up"}),
        channel.first);
    rows[0].action();
    EXPECT_EQ(std::get<sig::Hide>(posted()).length, HideFor::UntilCalled);
    rows[1].action();
    EXPECT_EQ(std::get<sig::Hide>(posted()).length, HideFor::Hour);
    rows[2].action();
    EXPECT_TRUE(std::holds_alternative<sig::OpenPocket>(posted()));
    rows[5].action();
    const auto input = std::get<sig::Input>(posted());
    // The action carries only a key and a label; the status menu itself addresses it to the
    // updates module.
    EXPECT_EQ(input.module, "updates");
    EXPECT_EQ(input.input, (module::Input{{"install", 0}, module::Press{}}));
    // A separator's action is empty, so it has to be tested before it is called.
    EXPECT_FALSE(rows[3].action) << "a separator";
}

using testing::CoreFixture;

std::size_t count(const CoreFixture& f, std::string_view line) {
    return static_cast<std::size_t>(
        std::count(f.journal->lines.begin(), f.journal->lines.end(), line));
}

TEST(CoreMenu, IsReplacedOnlyWhenItsSignatureChanges) {
    CoreFixture f;
    EXPECT_EQ(f.made->menu->sets, 1) << "built at start";
    f.tick();
    // The module reports a changed menu at each poll although its items stay the same, so the
    // signature alone decides whether the menu is set again.
    f.module("a").on_poll = [](module::Host& host) { host.changed(module::Part::Menu); };
    f.tick();
    EXPECT_EQ(f.made->menu->sets, 1) << "the same menu";
    EXPECT_EQ(std::count_if(f.journal->lines.begin(), f.journal->lines.end(),
                            [](const std::string& l) { return l.starts_with("status.rows"); }),
              2)
        << "the status rows are redone";

    // The poll above still reports a change, so the next tick builds the menu anew, and the added
    // row gives it another signature.
    f.module("a").items = {press("Wave", "wave", 0)};
    f.tick();
    EXPECT_EQ(f.made->menu->sets, 2);
    EXPECT_EQ(f.made->menu->items.front().title, "Wave");
    std::get<mk::Action>(f.made->menu->items.front().kind).run();
    // Running the row only posts its signal; the module receives the input in the tick below.
    f.module("a").on_poll = nullptr;
    f.tick();
    EXPECT_TRUE(f.logged("a.input wave"));
}

// A switch flipped in the open menu whose module asks and is refused within
// one tick: its items read as before, but the open menu shows the flip, so
// it is handed them again to judge (a closed one is not).
TEST(CoreMenu, AnOpenMenuIsHandedItsItemsAgainWhenASwitchChangedNothing) {
    CoreFixture f;
    const MenuItem refused{
        "Keep awake: refused", module::ui::menu::Switch{false}, std::nullopt, {"awake", 0}, 1};
    f.module("a").items = {refused};
    f.module("a").on_input = [](const module::Input&, module::Host& host) {
        host.changed(module::Part::Menu);  // asked...
    };
    f.module("a").on_poll = [](module::Host& host) {
        host.changed(module::Part::Menu);  // ...and refused at once
    };
    f.tick();
    // Counted after the refused item is in the menu, so that only the flip can add to it.
    const int sets = f.made->menu->sets;
    f.made->menu->opened = true;
    // Asks for on, since the item was built off. The module's items are never altered, so the
    // rebuilt menu has the same signature as before.
    std::get<mk::Switch>(titled(f.made->menu->items, "Keep awake: refused")->kind).run();
    f.tick();
    EXPECT_EQ(f.made->menu->sets, sets + 1);
    EXPECT_EQ(std::get<mk::Switch>(titled(f.made->menu->items, "Keep awake: refused")->kind).on,
              false);

    f.made->menu->opened = false;
    // The poll reports a change in this tick too, so the count stays because the menu is closed,
    // not because nothing was asked.
    f.tick();
    EXPECT_EQ(f.made->menu->sets, sets + 1) << "a closed menu is handed only new items";
}

TEST(CoreMenu, AHiddenCreatureHasItsMenuOfferComingBack) {
    CoreFixture f;
    f.enter();
    f.post(sig::Hide{HideFor::UntilCalled});
    f.tick();
    EXPECT_NE(titled(f.made->menu->items, "Come back"), nullptr) << f.made->menu->signature;
    EXPECT_EQ(titled(f.made->menu->items, "Hide"), nullptr);
}

TEST(CoreMenu, TheConversationShortcutIsThePocketsWithShiftWhileItsSwitchIsOn) {
    CoreFixture f;
    module::talk::Conversation talk;
    // Hotkey 2 is the conversation's and hotkey 1 the pocket's. The conversation's keys are the
    // pocket's plus shift.
    talk.shortcut_on = 1;
    f.module("b").talk = talk;
    f.module("b").on_poll = [](module::Host& host) { host.changed(module::Part::Talk); };
    f.tick();
    EXPECT_TRUE(f.logged("hotkey.register 2 control+option+shift+space"));
    // The module reports its talk part again in this tick; an unchanged shortcut must not be
    // registered a second time.
    f.tick();
    EXPECT_EQ(count(f, "hotkey.register 2 control+option+shift+space"), 1u) << "kept";

    talk.shortcut_on = 0;
    // The module holds its own copy, so the changed value has to be handed over again.
    f.module("b").talk = talk;
    f.tick();
    EXPECT_TRUE(f.logged("hotkey.unregister 2"));
    EXPECT_FALSE(f.logged("hotkey.unregister 1")) << "the pocket's stays";
}

TEST(CoreMenu, APocketShortcutWithShiftGivesNoConversationShortcut) {
    CoreFixture f;
    module::talk::Conversation talk;
    talk.shortcut_on = 1;
    f.module("b").talk = talk;
    f.module("b").on_poll = [](module::Host& host) { host.changed(module::Part::Talk); };
    // With shift already in the pocket's shortcut, adding shift gives the same keys,
    // control+option+shift+space, and two hotkeys would claim them. The pocket keeps them.
    f.setup.pocket.shortcut.keys.shift = true;
    // The new setup reaches the core through a module's poll, so it takes effect in the tick
    // below, the same one that reports the conversation's switch.
    f.module("creature").on_poll = [&f](module::Host& host) { host.setup(f.setup); };
    f.tick();
    EXPECT_TRUE(f.logged("hotkey.register 1 control+option+shift+space"));
    EXPECT_EQ(f.journal->find("hotkey.register 2 control+option+shift+space"), std::nullopt);
}

}  // namespace
}  // namespace quenlo::app
