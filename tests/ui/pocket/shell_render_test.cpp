// The pocket's words in each language and voice, renderings that change
// nothing doing nothing, the empty state, the key help on "?" and its lines,
// the arrows between the cards' switches, and the window taking the pointer
// only where it shows something.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "base/i18n/core.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/keys_text.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/pocket/shell_fixture.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {
namespace {

// Runs the pocket's Shell, its word table and its key help without stepping an animation clock: a
// test renders a Shown, acts on the shell, and reads the result back from its views. Two measures
// recur: the difference in layouts() around a render tells whether the pocket was laid out again,
// and a view's address tells whether it was kept or remade. Keys are sent straight to the panel,
// after render() and show(). The creature is named Olive throughout, which the expected texts rely
// on, and four() is the common starting content.
i18n::Tr tr_in(i18n::Lang lang, std::string kind = "jelly",
               i18n::Address address = i18n::Address::Vous) {
    i18n::Tr tr(lang, {i18n::core::STRINGS});
    tr.kind = std::move(kind);
    tr.address = address;
    tr.name = "Olive";
    return tr;
}

using testing::card;

// Builds equal content at each call, so rendering it twice is the "nothing changed" case. It has
// neither spots nor a chat, so the cards fall into the default two columns.
Shown four() {
    Shown shown;
    shown.cards = {{"battery", card("Battery", "82 %")},
                   {"disk", card("Disk", "120 GB free")},
                   {"network", card("Network", "Online")},
                   {"memory", card("Memory", "4 GB")}};
    return shown;
}

// A conversation with just a title is enough to bring the chat's keys into the help.
module::talk::Conversation talk() {
    module::talk::Conversation c;
    c.title = "Ask Olive";
    return c;
}

// Reads the texts off the rows as built, in their order, so it shows which lines the shell kept
// and not merely what the word table holds.
std::vector<std::string> keys_of(const design::views::key_help::HelpView& help) {
    std::vector<std::string> keys;
    for (const auto& row : help.rows()) {
        keys.push_back(row.keys->text());
    }
    return keys;
}

TEST(PocketWords, EachLanguageAndVoiceHasItsTexts) {
    struct Case {
        const char* name;
        i18n::Lang lang;
        const char* kind;
        i18n::Address address;
        // A pointer to the member, so that one loop can read a different text for each case
        // through w.*c.field.
        std::string Words::*field;
        const char* text;
    };
    using i18n::Address;
    using i18n::Lang;
    const Case cases[] = {
        {"See all", Lang::En, "jelly", Address::Vous, &Words::see_all_title, "See all"},
        {"See all, French", Lang::Fr, "jelly", Address::Vous, &Words::see_all_title, "Tout voir"},
        {"the hide title", Lang::Fr, "jelly", Address::Vous, &Words::hide_title, "Se cacher"},
        {"the edit button", Lang::Fr, "jelly", Address::Vous, &Words::edit_pocket,
         "Modifier la poche"},
        {"the label takes the name", Lang::En, "jelly", Address::Vous, &Words::label,
         "Olive’s pocket"},
        {"the French label elides", Lang::Fr, "jelly", Address::Vous, &Words::label,
         "La poche d’Olive"},
        {"the hint", Lang::Fr, "jelly", Address::Vous, &Words::opens, "L’ouvre ici"},
        {"the empty pocket in jelly's voice", Lang::En, "jelly", Address::Vous, &Words::no_cards,
         "My pocket’s empty for now."},
        {"... in verazuv's", Lang::En, "verazuv", Address::Vous, &Words::no_cards,
         "Nothing in my pocket yet…"},
        {"... in zerov's", Lang::En, "zerov", Address::Vous, &Words::no_cards,
         "Pocket’s empty, nice and light."},
        {"... in zuvur's", Lang::En, "zuvur", Address::Vous, &Words::no_cards,
         "My pocket is still waiting for its cards."},
        {"... in vuvev's", Lang::En, "vuvev", Address::Vous, &Words::no_cards, "Empty pocket!"},
        {"the keys' title", Lang::Fr, "jelly", Address::Vous, &Words::keys_title, "Touches"},
    };
    for (const Case& c : cases) {
        const Words w = words_of(tr_in(c.lang, c.kind, c.address));
        EXPECT_EQ(w.*c.field, c.text) << c.name;
    }

    // The chat's words: the formal and the informal "you", the creature's
    // name, the two ask prompts, the no-break space before French colons.
    const Words vous = words_of(tr_in(i18n::Lang::Fr, "jelly", i18n::Address::Vous));
    // Only the form of address differs from the line above, so any difference between the two
    // comes from it alone.
    const Words tu = words_of(tr_in(i18n::Lang::Fr, "jelly", i18n::Address::Tu));
    EXPECT_EQ(vous.chat.you, "Vous");
    EXPECT_EQ(tu.chat.you, "Toi");
    EXPECT_EQ(vous.chat.name, "Olive");
    EXPECT_EQ(vous.chat.sources, "Sources\u00a0:");
    EXPECT_EQ(vous.chat.asks, (std::vector<std::string>{"Demander à Olive", "Demander"}));
    EXPECT_EQ(vous.panel, (PanelWords{"Retour aux cartes", "Réglages", "Enregistré"}));

    // The six key lines; Ctrl stands where a Mac says Command.
    const Words en = words_of(tr_in(i18n::Lang::En));
    // This is the full table. The shell drops lines that do not apply when it shows the help,
    // which the key help test checks.
    const std::vector<design::views::key_help::KeyLine> english{
        {"← → ↑ ↓", "Move between the cards"},
        {"Return", "Open the card"},
        {"Tab", "Go to the chat"},
        {"Ctrl+N", "Start a new conversation"},
        {"Esc", "Close the card, then the pocket"},
        {"?", "Show or hide these keys"},
    };
    EXPECT_EQ(en.key_lines, english);
    // Key names are translated along with their meanings, Return to Entrée and Esc to Échap, while
    // Ctrl+N stays as it is in both languages.
    EXPECT_EQ(vous.key_lines[1], (design::views::key_help::KeyLine{"Entrée", "Ouvrir la carte"}));
    EXPECT_EQ(vous.key_lines[3].keys, "Ctrl+N");
    EXPECT_EQ(vous.key_lines[4],
              (design::views::key_help::KeyLine{"Échap", "Fermer la carte, puis la poche"}));
}

TEST(PocketShell, AnEqualRenderingDoesNothingAndANewValueUpdatesInPlace) {
    Shell shell(tr_in(i18n::Lang::En), {});
    shell.render(four(), {});
    // Kept to compare addresses. It is good only while the same views stand: the renders further
    // down make new ones, and it is not used after them.
    const card::CardView* first = shell.cards()[0].get();
    const std::size_t laid = shell.layouts();

    shell.render(four(), {});
    EXPECT_EQ(shell.layouts(), laid) << "the same input is not laid out again";
    EXPECT_EQ(shell.cards()[0].get(), first);

    Shown next = four();
    // The same ids in the same order, with one value changed: this is the case where a view is
    // updated in place.
    next.cards[0].second.value = "81 %";
    shell.render(next, {});
    EXPECT_EQ(shell.cards()[0].get(), first) << "a new value keeps the view";
    EXPECT_EQ(shell.cards()[0]->card().value, "81 %");

    // A card more, or another order, makes every view afresh.
    next.cards.emplace_back("disk", card("Disk", "2 GB free"));
    // The id "disk" is now there twice, and both are kept: five cards, not four, so an id does not
    // have to be unique in the list.
    shell.render(next, {});
    ASSERT_EQ(shell.cards().size(), 5u);
    // The count stays the same here and just the order changes. Battery moves from index 0 to 1,
    // and its view must be found there.
    std::swap(next.cards[0], next.cards[1]);
    shell.render(next, {});
    EXPECT_EQ(shell.cards()[1]->module(), "battery");

    // New spots lay the same views out again.
    const std::size_t before = shell.layouts();
    next.spots = std::vector<module::pocket::place::Span>{
        {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {0, 2, 2, 1}};
    shell.render(next, {});
    EXPECT_GT(shell.layouts(), before);
}

// New words on as many lines (a reading, a running timer's second) only
// repaint their card; a card that takes more or fewer lines lays the pocket
// out again, so the cards under it move.
TEST(PocketShell, OnlyACardOfAnotherHeightLaysThePocketOutAgain) {
    Shell shell(tr_in(i18n::Lang::En), {});
    shell.render(four(), {});
    struct Step {
        const char* what;
        std::string value;
        std::string note;
        bool lays_out;
    };
    // The order matters, because each step is measured against the one before it. The third passes
    // without a layout only because the second already gave the card its line for a note, and the
    // last goes from several lines back to one.
    const std::vector<Step> steps{
        {"a new reading", "81 %", "", false},
        {"a note comes", "81 %", "About 4 h left", true},
        {"other words on its line", "80 %", "About 3 h left", false},
        {"a note on several lines", "80 %",
         "About three hours and a half left at the pace the computer draws now", true},
        {"one line again", "79 %", "About 3 h left", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Starts again from the common content, so two steps differ in the first card's value and
        // note and in nothing else.
        Shown next = four();
        next.cards[0].second.value = step.value;
        next.cards[0].second.note = step.note;
        // Both readings are of the previous step's state, so they have to be taken before the
        // render.
        const std::size_t before = shell.layouts();
        const double height = shell.cards()[0]->pebble()->frame().height();
        shell.render(next, {});
        // Exactly one layout, not just some: a render that laid the pocket out twice for one
        // taller card would fail here too.
        EXPECT_EQ(shell.layouts() - before, step.lays_out ? 1u : 0u);
        EXPECT_EQ(shell.cards()[0]->card().value, step.value);
        if (!step.lays_out) {
            EXPECT_EQ(shell.cards()[0]->pebble()->frame().height(), height);
        }
    }
}

TEST(PocketShell, TheEmptyStateSpeaksInTheCreaturesVoice) {
    // Declared before the shell, because the handler holds a reference to it and must not outlive
    // it.
    int settings = 0;
    Handlers handlers;
    handlers.settings = [&] { ++settings; };
    Shell shell(tr_in(i18n::Lang::En), handlers);
    EXPECT_EQ(shell.empty(), nullptr) << "nothing is shown before the first rendering";
    shell.render({}, {});
    ASSERT_NE(shell.empty(), nullptr);
    EXPECT_EQ(shell.empty()->label().text(), "My pocket’s empty for now.");
    ASSERT_NE(shell.empty()->button(), nullptr);
    // Presses the button as an assistive tool would, so the test needs neither a shown window nor
    // a pointer position.
    shell.empty()->button()->press_for_assistive();
    EXPECT_EQ(settings, 1) << "its button opens the settings";
    EXPECT_EQ(shell.content_size().width, EMPTY_WIDTH);

    const std::size_t laid = shell.layouts();
    // An empty rendering counts as equal to the last one just as cards do: no new layout, and the
    // empty state stays up.
    shell.render({}, {});
    EXPECT_EQ(shell.layouts(), laid);
    ASSERT_NE(shell.empty(), nullptr);

    // A new language rewords it.
    shell.restring(tr_in(i18n::Lang::Fr, "zerov"));
    EXPECT_EQ(shell.empty()->label().text(), "Poche vide, bien légère.");

    // With cards to show, the empty state is gone and empty() is null again, so its pointer has to
    // be fetched anew after each render.
    shell.render(four(), {});
    EXPECT_EQ(shell.empty(), nullptr);
    EXPECT_FALSE(shell.see_all().isHidden());
}

TEST(PocketKeyHelp, QuestionMarkShowsTheKeysThatApply) {
    Shell shell(tr_in(i18n::Lang::En), {});
    shell.render(four(), {});
    shell.show(960, 300);
    // The event goes directly to the panel, so the test does not depend on the window having the
    // keyboard.
    const auto press = [&](Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&shell.panel(), &event);
    };

    press(Qt::Key_Question, "?");
    ASSERT_NE(shell.help(), nullptr);
    EXPECT_EQ(keys_of(*shell.help()), (std::vector<std::string>{"← → ↑ ↓", "Return", "Esc", "?"}))
        << "no Tab nor new conversation without a conversation";
    EXPECT_EQ(shell.help()->title()->text(), "Keys");
    // Without the help this content is the two-column grid, 402 wide. The help takes over that
    // width, while its height may exceed its own card's but not fall short of it.
    EXPECT_EQ(shell.content_size().width, 402) << "the help takes the grid's size";
    EXPECT_GE(shell.content_size().height, shell.help()->card()->frame().height());
    // One box, where the open grid gives one for each card and one for See all: with the help up,
    // a click between cards has to reach it as well.
    ASSERT_EQ(shell.input_region().size(), 1u) << "the whole content takes the pointer";

    press(Qt::Key_Question, "?");
    EXPECT_EQ(shell.help(), nullptr) << "? again hides it";

    // Escape hides the help first, then has nothing more to close.
    shell.show_help(true);
    // The result says whether there was something to close. It is true while the help is up and
    // false on the next call, when the caller has to deal with the key itself.
    EXPECT_TRUE(shell.escape());
    EXPECT_EQ(shell.help(), nullptr);
    EXPECT_FALSE(shell.escape());

    // A click on the help closes it.
    shell.show_help(true);
    shell.help()->catcher()->press_for_assistive();
    EXPECT_EQ(shell.help(), nullptr);

    // With the chat card on the grid every line shows.
    Look look;
    look.talk = 2;
    shell.set_look(look);
    Shown with_chat = four();
    with_chat.grid.chat = module::pocket::place::Span{0, 2, 2, 2};
    shell.render(with_chat, {});
    shell.set_conversation(talk());
    shell.show_help(true);
    EXPECT_EQ(shell.help()->rows().size(), 6u);
    // The ask bar alone (no chat spot) brings Tab but not the new conversation.
    shell.show_help(false);
    shell.render(four(), {});
    shell.show_help(true);
    EXPECT_EQ(keys_of(*shell.help()),
              (std::vector<std::string>{"← → ↑ ↓", "Return", "Tab", "Esc", "?"}));

    // A new language remakes a shown help in its words.
    shell.restring(tr_in(i18n::Lang::Fr));
    ASSERT_NE(shell.help(), nullptr);
    EXPECT_EQ(shell.help()->title()->text(), "Touches");
}

TEST(PocketKeyHelp, TheCardFitsItsWidthAndCentresItsRows) {
    QWidget parent;
    const std::vector<design::views::key_help::KeyLine> lines{
        {"← → ↑ ↓", "Move between the cards"},
        {"Return", "Open the card"},
        {"Esc", "Close the card, then the pocket"},
        {"?", "Show or hide these keys, and a meaning long enough to wrap onto a second line"},
    };
    // Built without a shell, so fit() alone decides the sizes: its first argument is the width
    // offered, its second the least height.
    design::views::key_help::HelpView help(&parent, "Keys", lines, [] {});

    const QSizeF narrow = help.fit(300, 0);
    EXPECT_EQ(narrow.width(), 340) << "never narrower than 340";
    EXPECT_EQ(help.card()->frame().width(), 340);
    const QSizeF wide = help.fit(600, 0);
    EXPECT_EQ(wide.width(), 600);
    EXPECT_LE(help.title()->frame().width(), 460) << "the text column stops at 460";

    // The chips cycle through the tightest row's three radius sets; each is
    // centred on its row.
    for (std::size_t i = 0; i < help.rows().size(); ++i) {
        const auto& row = help.rows()[i];
        EXPECT_EQ(row.chip->size_index, 0);
        // The four rows here get shapes 0, 1, 2 and 0 again, so the last row proves that the cycle
        // wraps round.
        EXPECT_EQ(row.chip->shape_index, static_cast<int>(i % 3));
        EXPECT_EQ(row.chip->frame().height(), 26);
        EXPECT_NEAR(row.chip->frame().center().y(), row.what->frame().center().y(), 1.0) << i;
        // Compared with the first row's chip: "?" gets as wide a chip as the four arrows, which
        // lets the meanings start in one line.
        EXPECT_EQ(row.chip->frame().width(), help.rows()[0].chip->frame().width())
            << "one chip column";
    }
    const auto& last = help.rows().back();
    EXPECT_GT(last.what->frame().height(), 21) << "a long meaning wraps";

    // A taller least height moves everything down by half the difference.
    const double title_top = help.title()->frame().top();
    const double chip_top = help.rows()[0].chip->frame().top();
    // 41 more is odd on purpose of the check: half of it is 20.5, and the expected shift of 20
    // shows that positions drop to a whole pixel instead of landing between two.
    const QSizeF tall = help.fit(600, wide.height() + 41);
    EXPECT_EQ(tall.height(), wide.height() + 41);
    EXPECT_EQ(help.title()->frame().top(), title_top + 20);
    EXPECT_EQ(help.rows()[0].chip->frame().top(), chip_top + 20);

    // Without lines: the title alone, 16 above it and 20 below.
    design::views::key_help::HelpView bare(&parent, "Keys", {}, [] {});
    const QSizeF alone = bare.fit(340, 0);
    // 16 above and 20 below make the 36, and the sum is rounded up so that a fractional text
    // height is not cut off.
    EXPECT_EQ(alone.height(), std::ceil(bare.title()->frame().height() + 36));
    // The least height wins over the smaller natural one and is returned exactly, not added to it.
    EXPECT_EQ(bare.fit(340, 200).height(), 200);
}

TEST(PocketKeys, ArrowsMoveBetweenTheCardsSwitches) {
    Shell shell(tr_in(i18n::Lang::En), {});
    shell.render(four(), {});
    shell.show(960, 300);
    // A Qt event starts out accepted and a plain widget ignores keys it does not use, so true here
    // means the panel kept the arrow for itself.
    const auto arrow = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&shell.panel(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(arrow(Qt::Key_Right)) << "arrows are taken even with no card to focus";

    // Each card but the second is a switch card.
    Shown switches = four();
    // Index 1 is left out, which makes the gap that the steps below have to cope with.
    for (std::size_t i : {0u, 2u, 3u}) {
        switches.cards[i].second.actions.push_back(
            {"On", module::ui::menu::Switch{0}, {"on", static_cast<std::uint32_t>(i)}});
    }
    shell.render(switches, {});
    // Looks the surface up at each call instead of keeping pointers. It is null for a card without
    // a switch, which is why the table never names card 1.
    const auto surface = [&](std::size_t i) { return shell.cards()[i]->press_surface(); };
    ASSERT_EQ(surface(1), nullptr);
    // A widget reports focus only inside the active window, so without this the hasFocus() checks
    // could fail however well the arrows worked.
    shell.panel().activateWindow();
    QApplication::setActiveWindow(&shell.panel());

    struct Step {
        Qt::Key key;
        std::size_t to;
    };
    // The two-column flow: 0 1 / 2 3.
    const Step steps[] = {
        {Qt::Key_Down, 0},   // nothing focused: the first card with a switch
        {Qt::Key_Down, 2},   // below
        {Qt::Key_Right, 3},  // beside
        {Qt::Key_Up, 3},     // above it the second card has no switch: stepped over, no further
        {Qt::Key_Left, 2},  {Qt::Key_Up, 0},
        {Qt::Key_Right, 0},  // the second card has no switch and nothing lies beyond it
    };
    for (const Step& s : steps) {
        // The arrow has to be taken even when the focus stays put, as at the two steps whose way
        // is blocked by the second card.
        EXPECT_TRUE(arrow(s.key));
        EXPECT_TRUE(surface(s.to)->hasFocus()) << "to " << s.to;
    }
    shell.focus_card(1);
    EXPECT_TRUE(surface(0)->hasFocus()) << "a card without a switch gives the first that has one";
    // This card has a switch of its own, so it gets the focus itself and the fallback to the first
    // one does not apply.
    shell.focus_card(3);
    EXPECT_TRUE(surface(3)->hasFocus());
}

TEST(PocketPointer, OnlyWhatShowsTakesThePointer) {
    Shell shell(tr_in(i18n::Lang::En), {});
    shell.render(four(), {});
    shell.show(960, 300);
    std::vector<x11::Box> expected;
    const QPoint at = shell.card_layer()->pos();
    // Frames are relative to the card layer and the region to the window, hence the added
    // position. The casts drop fractions, so an edge at 12.7 counts as 12, and the expected boxes
    // have to be cut the same way to match.
    const auto box = [at](const QRectF& r) {
        return x11::Box{static_cast<int>(r.x() + at.x()), static_cast<int>(r.y() + at.y()),
                        static_cast<int>(r.width()), static_cast<int>(r.height())};
    };
    for (const auto& view : shell.cards()) {
        expected.push_back(box(view->pebble()->frame()));
    }
    // The comparison heeds order, so See all has to come last, after the cards in theirs. The gaps
    // between the boxes belong to no piece and are left to what lies beneath.
    expected.push_back(box(shell.see_all().frame()));
    EXPECT_EQ(shell.input_region(), expected);
    shell.follow_pointer();
    EXPECT_EQ(shell.input_region(), expected) << "a tick changes nothing";

    // The region is read right after hide(), with no time for a closing motion to run, so the
    // clicks are let go at its start and not when the window disappears.
    shell.hide();
    EXPECT_TRUE(shell.input_region().empty()) << "the closing pocket lets every click through";
}

}  // namespace
}  // namespace quenlo::ui::pocket
