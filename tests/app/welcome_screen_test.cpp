// The welcome's screens as the builder makes them: the shared words, each
// step's page and its texts, the pocket's rows, note, samples and columns,
// the engines, and the permission pages as this desktop answers them.

#include <gtest/gtest.h>

#include <variant>

#include "app/welcome/screen.hpp"
#include "app/welcome/strings.hpp"
#include "base/i18n/core.hpp"
#include "creature/kind.hpp"
#include "modules/creature/strings.hpp"
#include "ui/design/habitat.hpp"

namespace quenlo::app::welcome {
namespace {

namespace page = ui::welcome::screen::page;
using modules::access::Access;
using plan::Chip;
using plan::Need;
using plan::Offer;
using plan::Pick;
using plan::Plan;
using plan::Step;
using ui::welcome::screen::Screen;

// Answers NotYet to every permission and does nothing when asked or told to open settings, so no
// test depends on the desktop. Tests that need another answer put it in Welcome::answered.
class NoGate final : public modules::access::Gate {
  public:
    Access access(modules::access::Permission) override { return Access::NotYet; }
    void ask(modules::access::Permission) override {}
    void open(modules::access::Permission) override {}
};

i18n::Tr english() {
    // The texts come from three tables, and all three are needed, as the welcome's pages also show
    // shared and creature words.
    i18n::Tr tr(i18n::Lang::En,
                {i18n::core::STRINGS, modules::creature::strings::STRINGS, welcome::STRINGS});
    tr.name = "Mochi";
    return tr;
}

// Wraps a plan with a gate that does nothing. The instant and the last argument are fixed, so two
// welcomes made from equal plans start alike.
Welcome welcome_of(Plan plan, std::optional<bool> login = std::nullopt) {
    return Welcome(std::move(plan), std::make_unique<NoGate>(), login, Instant{}, 7);
}

// A welcome on one step of a plan that holds it.
Welcome on(Step step, Offer offer = {}, std::vector<Need> needs = {}) {
    // Made as "again" with an untouched pick, because only then do the given needs become steps; a
    // first plan would follow the sidekick pick and leave them out.
    Plan plan = Plan::make(true, Pick{}, std::move(needs), offer);
    const auto at = std::find(plan.steps.begin(), plan.steps.end(), step);
    // A step that depends on the offer or on a need must be passed with it. Otherwise the plan
    // lacks the step and this check fails.
    EXPECT_NE(at, plan.steps.end());
    plan.at = static_cast<std::size_t>(at - plan.steps.begin());
    return welcome_of(std::move(plan));
}

// Returns the page as P. If the screen holds another page, the failure is recorded with the step's
// name and an empty P is returned, so the caller's checks run on without a bad variant access.
template <class P>
P page_of(const Welcome& w, const i18n::Tr& tr, const Facts& facts = {}) {
    const Screen s = screen(w, tr, facts);
    EXPECT_TRUE(std::holds_alternative<P>(s.page)) << s.step;
    return std::holds_alternative<P>(s.page) ? std::get<P>(s.page) : P{};
}

Offer every_flag() {
    // In order: french, login, kinds, brain, no_battery. The last is false, so the battery card
    // stays on offer.
    return Offer{true, true, true, true, false};
}

TEST(WelcomeScreen, TheWordsNameTheMainButtonAndTheStepOfHowMany) {
    const i18n::Tr tr = english();
    Welcome w = welcome_of(Plan::make(false, {}, {}, {}));
    // The words below depend on this count: index 4 has to be the last step for "Let’s go" to
    // replace "Continue".
    ASSERT_EQ(w.plan.steps.size(), 5u);
    Screen s = screen(w, tr, {});
    EXPECT_EQ(s.words.next, "Let’s begin");
    EXPECT_EQ(s.words.progress, "Step 1 of 5");
    EXPECT_EQ(s.step, "hello");
    EXPECT_EQ(s.name, "Mochi");
    EXPECT_EQ(s.at, 0u);
    EXPECT_EQ(s.of, 5u);
    ASSERT_EQ(s.words.key_lines.size(), 4u);
    // Return also presses a focused button (Back, Skip): the help says so.
    EXPECT_EQ(s.words.key_lines[0], (std::pair<std::string, std::string>{
                                        "Return", "Continue, or press the focused button"}));
    EXPECT_EQ(s.words.key_lines[3].first, "?");
    EXPECT_EQ(s.words.keys_hint, "Keys (?)");

    // Only the first and last steps have a button text of their own; this one stands for those
    // between.
    w.plan.at = 1;
    EXPECT_EQ(screen(w, tr, {}).words.next, "Continue");
    w.plan.at = 4;
    s = screen(w, tr, {});
    EXPECT_EQ(s.words.next, "Let’s go");
    EXPECT_EQ(s.words.progress, "Step 5 of 5");
    EXPECT_EQ(s.step, "tips");
}

TEST(WelcomeScreen, EqualStatesGiveEqualScreensAndAPickedCardKeepsTheStep) {
    const i18n::Tr tr = english();
    Welcome w = on(Step::Pocket);
    const Screen before = screen(w, tr, {});
    EXPECT_EQ(before, screen(w, tr, {}));
    // Picking a card changes what the pocket page holds but not the step, so the screens differ
    // while their step names stay equal.
    w.plan.pick.toggle("timer/timer");
    const Screen after = screen(w, tr, {});
    EXPECT_NE(before, after);
    EXPECT_EQ(before.step, after.step);
    // A choice without a note and one with an empty note differ.
    EXPECT_NE((ui::welcome::screen::Choice{"a", std::nullopt, std::nullopt}),
              (ui::welcome::screen::Choice{"a", std::string(), std::nullopt}));
}

TEST(WelcomeScreen, TheGreetingSaysHelloOrHelloAgain) {
    const i18n::Tr tr = english();
    // The first argument of Plan::make is what separates the two greetings; everything else in the
    // two plans is given alike.
    const auto first = page_of<page::Hello>(welcome_of(Plan::make(false, {}, {}, {})), tr);
    EXPECT_EQ(first.title, "Oh, hello!");  // jelly's own voice
    EXPECT_EQ(first.skip_all, "Skip the welcome");
    const auto again = page_of<page::Hello>(welcome_of(Plan::make(true, {}, {}, {})), tr);
    EXPECT_EQ(again.title, "Hello again!");
    EXPECT_EQ(again.body, "Nothing changes unless you change it here.");
}

TEST(WelcomeScreen, TheNameBoxIsEmptyForTheDefaultNameAndTheIdeasKeepEmptyPieces) {
    i18n::Tr tr = english();
    const Welcome w = on(Step::Name);
    // The box is empty only for the exact default name. "quenlo" in small letters and "Quenlo2"
    // count as chosen names and are shown as they are.
    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Quenlo", ""}, {"quenlo", "quenlo"}, {"Quenlo2", "Quenlo2"}, {"Mochi", "Mochi"}}) {
        tr.name = name;
        const auto p = page_of<page::Name>(w, tr);
        EXPECT_EQ(p.value, shown) << name;
        EXPECT_EQ(p.fallback, "Quenlo");
    }
    // The ideas are one text split at its bars, with the default name among them.
    EXPECT_EQ(page_of<page::Name>(w, tr).ideas,
              (std::vector<std::string>{"Quenlo", "Mochi", "Plume", "Bloop", "Pip"}));
    // The pair stands for both languages, and its table comes after the welcome's own, so its text
    // replaces the real one. "A||B|" splits into four pieces, the empty one in the middle and the
    // one after the last bar included.
    const i18n::Pair odd[] = {{"welcome.name.ideas", "A||B|"}};
    i18n::Tr bars(i18n::Lang::En, {welcome::STRINGS, i18n::Strings{odd, odd}});
    EXPECT_EQ(page_of<page::Name>(w, bars).ideas, (std::vector<std::string>{"A", "", "B", ""}));
}

// The line said under the name box when a paste was cut, with the name's
// room, in each language.
TEST(WelcomeScreen, TheNamePageSaysAPasteWasCutToTheNamesRoom) {
    struct Case {
        i18n::Lang lang;
        std::string said;
    };
    // The French texts hold no-break spaces before the colon and after the number; plain spaces
    // there would make the comparison fail.
    const std::vector<Case> cases{
        {i18n::Lang::En, "Pasted text cut to fit: 24 characters at most."},
        {i18n::Lang::Fr, "Texte collé coupé pour tenir\u00a0: 24\u00a0caractères au plus."},
    };
    for (const Case& c : cases) {
        i18n::Tr tr(c.lang,
                    {i18n::core::STRINGS, modules::creature::strings::STRINGS, welcome::STRINGS});
        EXPECT_EQ(page_of<page::Name>(on(Step::Name), tr).cut, c.said);
    }
}

// And when typing stopped at the name's room.
TEST(WelcomeScreen, TheNamePageSaysTypingStoppedAtTheNamesRoom) {
    struct Case {
        i18n::Lang lang;
        std::string said;
    };
    // This text is the page's full field, apart from cut: one is for typing that stopped, the
    // other for a paste that was shortened. Both name the same 24 characters.
    const std::vector<Case> cases{
        {i18n::Lang::En, "Too long: 24 characters at most"},
        {i18n::Lang::Fr, "Trop long\u00a0: 24\u00a0caractères au plus"},
    };
    for (const Case& c : cases) {
        i18n::Tr tr(c.lang,
                    {i18n::core::STRINGS, modules::creature::strings::STRINGS, welcome::STRINGS});
        EXPECT_EQ(page_of<page::Name>(on(Step::Name), tr).full, c.said);
    }
}

TEST(WelcomeScreen, TheAddressRowsCarryEachFormsOwnLine) {
    i18n::Tr tr(i18n::Lang::Fr,
                {i18n::core::STRINGS, modules::creature::strings::STRINGS, welcome::STRINGS});
    tr.name = "Mochi";
    // The form in use is Vous, so the second row is the chosen one, as the rows go Tu then Vous.
    tr.address = i18n::Address::Vous;
    const auto p = page_of<page::Address>(on(Step::Address, every_flag()), tr);
    ASSERT_EQ(p.choices.size(), 2u);
    EXPECT_EQ(p.chosen, 1u);
    // Each row's note is written in that row's own form, whichever is in use, so the user can
    // compare them. Reading both through the current address would give two equal lines.
    EXPECT_EQ(p.choices[0].note, tr.with_as(i18n::Address::Tu, "welcome.address.line"));
    EXPECT_EQ(p.choices[1].note, tr.with_as(i18n::Address::Vous, "welcome.address.line"));
    EXPECT_NE(p.choices[0].note, p.choices[1].note);
    // The label names the form being offered, so it says "tutoie" even while the address is Vous.
    EXPECT_EQ(p.choices[0].label, "Mochi tutoie");
}

TEST(WelcomeScreen, KindsAndColoursFromTheFacts) {
    const i18n::Tr tr = english();
    Facts facts;
    facts.kinds = {{"jelly", "Jelly", "Curious and playful"}, {"verazuv", "Caillou", "Patient"}};
    // An index into kinds, passed on as the chosen row; theme does the same for the colour names.
    facts.kind_chosen = 1;
    facts.theme = 2;
    facts.kind_key = "verazuv";
    const auto kind = page_of<page::Kind>(on(Step::Kind, every_flag()), tr, facts);
    ASSERT_EQ(kind.choices.size(), 2u);
    EXPECT_EQ(kind.choices[0].label, "Jelly");
    EXPECT_EQ(kind.choices[0].note, "Curious and playful");
    EXPECT_FALSE(kind.choices[0].badge);
    EXPECT_EQ(kind.chosen, 1u);

    // The facts name verazuv as the kind, but the colour names expected below are those of jelly,
    // set here as the current habitat. The setting is shared, so it outlives this test.
    ui::design::habitat::set_current(ui::design::habitat::of("jelly"));
    const Screen s = screen(on(Step::Colour), tr, facts);
    const auto& colour = std::get<page::Colour>(s.page);
    EXPECT_EQ(colour.title, "Pick Mochi’s colour");
    ASSERT_EQ(colour.names.size(), quenlo::creature::kind::jelly.variants.size());
    // A variant's label is a text key, hence the look-up before comparing.
    EXPECT_EQ(colour.names[0], tr.with(quenlo::creature::kind::jelly.variants[0].label));
    EXPECT_EQ(colour.chosen, 2u);
    // Read from the Screen rather than the page: the kind and the theme are carried beside the
    // page.
    EXPECT_EQ(s.kind, "verazuv");
    EXPECT_EQ(s.theme, 2u);
}

TEST(WelcomeScreen, TheLoginPageSaysWhatChangesOnlyWhenItAlreadyOpens) {
    const i18n::Tr tr = english();
    struct Case {
        // Empty when the state of the login switch is not known; the page then says nothing about
        // it, as when it is off.
        std::optional<bool> login_switch;
        bool wanted;
        std::string_view detail;
        std::size_t chosen;
    };
    // The chosen row follows login_wanted alone: 0 for yes, 1 for no. The detail needs the switch
    // to be on already, and then tells whether the wish keeps it or turns it off.
    for (const Case& c : std::vector<Case>{{false, true, "", 0},
                                           {false, false, "", 1},
                                           {true, true, "Quenlo already opens at login.", 0},
                                           {true, false, "Quenlo will no longer open at login.", 1},
                                           {std::nullopt, true, "", 0}}) {
        Welcome w = on(Step::Login, every_flag());
        w.login_switch = c.login_switch;
        w.login_wanted = c.wanted;
        const auto p = page_of<page::Login>(w, tr);
        EXPECT_EQ(p.detail, c.detail);
        EXPECT_EQ(p.chosen, c.chosen);
        ASSERT_EQ(p.choices.size(), 2u);
        EXPECT_EQ(p.choices[0].note, "Mochi is there each time your computer starts");
        // Only the first row has a note; the second has none at all, which is not the same as an
        // empty one.
        EXPECT_FALSE(p.choices[1].note);
    }
}

TEST(WelcomeScreen, TheTipsNameTheShortcutAndTheBrain) {
    const i18n::Tr tr = english();
    Facts facts;
    // Every module is reported off and no shortcut is given, so tip 3 shows its general title and
    // tip 5 points to the settings.
    facts.is_on = [](std::string_view) { return false; };
    auto p = page_of<page::Tips>(on(Step::Tips), tr, facts);
    ASSERT_EQ(p.tips.size(), 6u);
    EXPECT_EQ(p.tips[3].title, "A keyboard shortcut");
    EXPECT_EQ(p.tips[3].icon, 18);
    EXPECT_EQ(p.tips[5].does, "Give me a brain in Settings › AI.");
    const std::vector<std::uint8_t> icons{7, 6, 14, 18, 36, 8};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(p.tips[i].icon, icons[i]) << i;
    }
    // Two facts change at once but act on different tips: the shortcut becomes the title of tip 3,
    // and the modules being on changes what tip 5 says.
    facts.shortcut = "⌃⌥Space";
    facts.is_on = {};  // every module counts as on
    p = page_of<page::Tips>(on(Step::Tips), tr, facts);
    EXPECT_EQ(p.tips[3].title, "⌃⌥Space");
    EXPECT_EQ(p.tips[3].does, "My pocket, from any app.");
    EXPECT_EQ(p.tips[5].does, "In my pocket, or right click › Talk with Mochi.");
}

TEST(WelcomePocketPage, AnEmptyPickEnablesEveryRowAndShowsNoSamples) {
    const i18n::Tr tr = english();
    Welcome w = on(Step::Pocket);
    // Creature stands for no cards and no urgent tile, so the note about an empty pocket replaces
    // the samples.
    w.plan.pick = Pick::chip(Chip::Creature, true);
    const auto p = page_of<page::Pocket>(w, tr);
    EXPECT_EQ(p.chip, 0u);
    // Eleven offered cards and the urgent tile, which is the last row.
    ASSERT_EQ(p.rows.size(), 12u);
    for (const auto& row : p.rows) {
        EXPECT_TRUE(row.enabled) << row.name;
        EXPECT_FALSE(row.picked) << row.name;
    }
    EXPECT_EQ(p.note, "Empty pocket: right click › Edit the pocket to fill it.");
    EXPECT_TRUE(p.samples.empty());
    // Two columns are the least, even with no tile to show.
    EXPECT_EQ(p.columns, 2u);
    EXPECT_EQ(p.chips, (std::vector<std::string>{"Just Mochi", "Essentials", "Everything"}));
}

TEST(WelcomePocketPage, NineteenCardsAndTheUrgentTileFillThePocket) {
    const i18n::Tr tr = english();
    Welcome w = on(Step::Pocket);
    std::vector<std::string> ids;
    for (int i = 0; i < 19; ++i) {
        // The ids alternate because Pick::kept folds equal neighbours: 19 times the same id would
        // leave one card and never fill the pocket.
        ids.emplace_back(i % 2 == 0 ? "timer/timer" : "note/note");
    }
    w.plan.pick = Pick::kept(ids, true);
    ASSERT_EQ(w.plan.pick.cards.size(), 19u);
    auto p = page_of<page::Pocket>(w, tr);
    EXPECT_EQ(p.note, "The pocket holds 20 at most.");
    EXPECT_EQ(p.columns, 5u);
    // In a full pocket a row can be used only if it is picked, so tiles can be taken out but not
    // added. Here that leaves the timer, the note and the urgent tile.
    for (const auto& row : p.rows) {
        EXPECT_EQ(row.enabled, row.picked) << row.name;
    }
    EXPECT_TRUE(p.rows.back().picked);
    // One sample for each of the 19 cards, repeats included, with the urgent tile at the end.
    ASSERT_EQ(p.samples.size(), 20u);
    EXPECT_TRUE(p.samples.back().urgent);
    EXPECT_EQ(p.samples.back().value, "It changes");

    // 19 tiles leave room for one more, so the note goes and every row can be used again.
    w.plan.pick.urgent = false;
    p = page_of<page::Pocket>(w, tr);
    EXPECT_EQ(p.note, "");
    for (const auto& row : p.rows) {
        EXPECT_TRUE(row.enabled) << row.name;
    }
}

TEST(WelcomePocketPage, RowsNamesNotesAndSamples) {
    const i18n::Tr tr = english();
    Facts facts;
    facts.modules = {{"system", "System"}, {"timer", "Focus timer"}};
    Welcome w = on(Step::Pocket);
    w.plan.pick = Pick::chip(Chip::Sidekick, true);
    // The toggle adds a fourth card after the sidekick's three. The pick no longer equals a chip,
    // so none is marked.
    w.plan.pick.toggle("system/cpu");
    const auto p = page_of<page::Pocket>(w, tr, facts);
    EXPECT_FALSE(p.chip);
    // The rows keep their own order, whatever the pick. Most names come from the facts, with the
    // two exceptions noted below.
    EXPECT_EQ(p.rows[1].name, "Focus timer");
    EXPECT_EQ(p.rows[3].name, "Your computer");  // not the module's own name
    EXPECT_EQ(p.rows[0].name, "battery");        // a module without a name: its id
    EXPECT_EQ(p.rows[5].note, "Will ask for your calendar");
    EXPECT_FALSE(p.rows[0].note);
    EXPECT_EQ(p.rows.back().name, "What matters now");
    EXPECT_EQ(p.rows.back().icon, 7);
    // Four cards and the urgent tile. Samples follow the order of the pick, so the system card
    // toggled on last is at index 3, just before the urgent one.
    ASSERT_EQ(p.samples.size(), 5u);
    EXPECT_EQ(p.samples[0].value, "82\u00a0%");
    EXPECT_EQ(p.samples[3].name, "Your computer");
    EXPECT_EQ(p.samples[3].value, "Calm");
    EXPECT_EQ(p.samples[4].name, "What matters now");
    EXPECT_EQ(p.columns, 3u);

    // A module without a sample of its own gets the key of the urgent tile's sample, so there is
    // always a text to show.
    EXPECT_EQ(sample_of("shelf"), "welcome.pocket.sample.urgent");
    EXPECT_EQ(sample_of(""), "welcome.pocket.sample.urgent");
    EXPECT_EQ(sample_of("disk"), "welcome.pocket.sample.disk");
    // The cases sit on both sides of each change. They fit the smallest square that holds the
    // tiles: 9 fit in 3 by 3, while 10 need a fourth column.
    const std::vector<std::pair<std::size_t, std::size_t>> columns{{4, 2},  {5, 3},  {9, 3},
                                                                   {10, 4}, {16, 4}, {17, 5}};
    for (const auto& [tiles, expected] : columns) {
        EXPECT_EQ(sample_columns(tiles), expected) << tiles;
    }
}

TEST(WelcomePocketPage, WithoutABatteryTenRows) {
    const i18n::Tr tr = english();
    Offer offer;
    offer.no_battery = true;
    Welcome w = welcome_of(Plan::make(false, {}, {}, offer));
    // Without other offers the steps are hello, name, colour, pocket, tips, so the pocket is at
    // index 3; the next check guards that count.
    w.plan.at = 3;
    ASSERT_EQ(w.plan.current(), Step::Pocket);
    const auto p = page_of<page::Pocket>(w, tr);
    // Ten cards, the battery's being left out, and the urgent row.
    EXPECT_EQ(p.rows.size(), 11u);
    EXPECT_EQ(p.chip, 1u);  // the fresh pick is the sidekick without a battery
}

TEST(WelcomeBrainPage, TheEnginesAndWhetherTheyAreFound) {
    const i18n::Tr tr = english();
    // The brain step is in the plan only when offered, hence the flags.
    Welcome w = on(Step::Brain, every_flag());
    Facts off;
    off.is_on = [](std::string_view) { return false; };
    auto p = page_of<page::Brain>(w, tr, off);
    // The first choice takes no engine; the three after it each carry their own badge. With the
    // module off, the first reads "Not now" and says where to find this later.
    ASSERT_EQ(p.choices.size(), 4u);
    EXPECT_EQ(p.choices[0].label, "Not now");
    EXPECT_EQ(p.choices[0].note, "Later, in Settings › AI");
    EXPECT_EQ(p.choices[1].badge, "Ollama to install");
    EXPECT_EQ(p.choices[3].badge, "Not found on this computer");
    EXPECT_EQ(p.detail, "");

    // The detail belongs to the chosen engine, so it was empty for choice 0 and now tells how to
    // get the Ollama that was not found.
    w.brain_choice = 1;
    EXPECT_EQ(page_of<page::Brain>(w, tr, off).detail,
              "Install Ollama, free: Settings › AI › Brain shows how.");
    w.has_ollama = true;
    w.has_claude = true;
    w.brain_choice = 3;
    // Empty facts leave is_on unset, which counts as on. The first choice then means keeping what
    // is there, and has no note.
    p = page_of<page::Brain>(w, tr, {});
    EXPECT_EQ(p.choices[0].label, "As it is now");
    EXPECT_FALSE(p.choices[0].note);
    EXPECT_EQ(p.choices[1].badge, "Ollama found");
    EXPECT_EQ(p.chosen, 3u);
    EXPECT_EQ(p.detail,
              "Counts toward your Claude usage. Quenlo is not affiliated with Anthropic.");
}

struct NeedCase {
    Need need;
    Access state;
    // Whether the need is put in Welcome::asked, that is, whether the user has already pressed to
    // allow it.
    bool asked;
    // Given as the answer of is_on for every module, whichever the page asks about.
    bool module_on;
    std::string_view status;
    // This and the next field tell whether the page has that button, not what the button says.
    bool allow;
    bool open;
    bool asking;
    // In the cases below, 0 goes with a step still to take, 1 with access in order, and 2 with a
    // refusal or a missing service.
    std::uint8_t tone;
};

TEST(WelcomeNeedPage, EachStateSaysWhereItStandsWithNoButtonToAPlaceThatIsNot) {
    const i18n::Tr tr = english();
    // The module's switch counts for the clipboard but not for the calendar: a granted calendar
    // reads as visible with its module off, while a granted clipboard reads as off and offers the
    // allow button. Asking changes only the text and the asking flag of a calendar not yet
    // allowed; its button stays. A denied clipboard has no open button, unlike denied reminders.
    const std::vector<NeedCase> cases{
        {Need::Calendars, Access::NotYet, false, true, "Not allowed yet.", true, false, false, 0},
        {Need::Calendars, Access::NotYet, true, true,
         "The desktop is asking: answer in its window.", true, false, true, 0},
        {Need::Calendars, Access::Granted, true, false, "Quenlo can see your calendar.", false,
         false, false, 1},
        {Need::Reminders, Access::Denied, false, true,
         "Not allowed. To change it: Settings › Online Accounts › Tasks.", false, true, false, 2},
        {Need::Calendars, Access::Unavailable, false, true,
         "Quenlo cannot see a calendar here: no calendar service (Evolution Data Server) answers "
         "on this computer.",
         false, false, false, 2},
        {Need::Clipboard, Access::Denied, false, false,
         "Not allowed. To change it: Settings › Privacy › Clipboard.", false, false, false, 2},
        {Need::Clipboard, Access::Granted, false, false, "Off: Quenlo does not read what you copy.",
         true, false, false, 0},
        {Need::Clipboard, Access::Granted, false, true, "Quenlo can read what you copy.", false,
         false, false, 1},
        {Need::Clipboard, Access::NotYet, false, true,
         "Quenlo reads what you copy, never passwords.", false, false, false, 1},
        {Need::Clipboard, Access::Unavailable, false, true,
         "Quenlo cannot read the clipboard here: no desktop display answers.", false, false, false,
         2},
    };
    for (const NeedCase& c : cases) {
        // The need is passed along so that the plan holds its step.
        Welcome w = on(plan::step_of(c.need), {}, {c.need});
        // The answer is put in place by hand, since the gate would say NotYet for each case.
        w.answered.emplace_back(c.need, c.state);
        if (c.asked) {
            w.asked.push_back(c.need);
        }
        Facts facts;
        facts.is_on = [&c](std::string_view) { return c.module_on; };
        const auto p = page_of<page::Need>(w, tr, facts);
        const std::string what = std::string(plan::name_of(plan::step_of(c.need))) + " " +
                                 std::to_string(static_cast<int>(c.state));
        EXPECT_EQ(p.status, c.status) << what;
        EXPECT_EQ(p.allow.has_value(), c.allow) << what;
        EXPECT_EQ(p.open.has_value(), c.open) << what;
        EXPECT_EQ(p.asking, c.asking) << what;
        EXPECT_EQ(p.tone, c.tone) << what;
        // An open button may appear only where the desktop has a settings page to open. The
        // reverse is not checked: a page without the button says nothing about can_open.
        if (p.open) {
            EXPECT_TRUE(modules::access::can_open(permission_of(c.need))) << what;
        }
    }
    // Here no answer has been stored, and the title, badge and body must be right without one.
    const auto calendars = page_of<page::Need>(on(Step::Calendars, {}, {Need::Calendars}), tr);
    EXPECT_EQ(calendars.title, "Your calendar");
    EXPECT_EQ(calendars.badge, 2);
    EXPECT_EQ(calendars.body, "Mochi shows your next event. Your calendar stays on this computer.");
}

TEST(WelcomeTexts, EveryKeyHasBothLanguagesAndNoneSpeaksOfAnotherSystem) {
    // The loop looks only for English keys in the French table. With equal sizes, and as long as
    // no key is repeated, that also rules out a French key without an English one.
    ASSERT_EQ(welcome::STRINGS.en.size(), welcome::STRINGS.fr.size());
    for (std::size_t i = 0; i < welcome::STRINGS.en.size(); ++i) {
        const auto& en = welcome::STRINGS.en[i];
        // Searched by key, so the two tables need not list their texts in the same order.
        const auto found = std::find_if(welcome::STRINGS.fr.begin(), welcome::STRINGS.fr.end(),
                                        [&en](const i18n::Pair& fr) { return fr.key == en.key; });
        EXPECT_NE(found, welcome::STRINGS.fr.end()) << en.key;
        for (const std::string_view word : {"Mac", "macOS", "System Settings"}) {
            EXPECT_EQ(en.text.find(word), std::string_view::npos) << en.key;
            // The missing key above is only recorded, and the loop goes on, so the end iterator
            // must not be read here.
            if (found != welcome::STRINGS.fr.end()) {
                EXPECT_EQ(found->text.find(word), std::string_view::npos) << en.key;
            }
        }
    }
}

TEST(WelcomeTexts, InFrenchWithTuNoTextSaysVous) {
    // The kind is part of the translator and a text may differ with it, so each text is read once
    // for every kind.
    for (const std::string_view kind : {"jelly", "verazuv", "zerov", "zuvur", "vuvev"}) {
        i18n::Tr tr(i18n::Lang::Fr,
                    {i18n::core::STRINGS, modules::creature::strings::STRINGS, welcome::STRINGS});
        tr.kind = std::string(kind);
        tr.address = i18n::Address::Tu;
        for (const i18n::Pair& pair : welcome::STRINGS.fr) {
            if (pair.key == "welcome.address.title") {
                continue;  // "Tu ou vous ?" names both
            }
            // Read through the translator, not from pair.text, so that the check sees the words as
            // shown with this kind and the Tu form.
            const std::string text = tr.with(pair.key);
            // The search is for pieces of text, not whole words: "rendez-vous" would fail too. The
            // blank after "vos" and "Vos" keeps longer words that begin with those letters from
            // matching.
            for (const std::string_view word : {"vous", "Vous", "votre", "Votre", "vos ", "Vos "}) {
                EXPECT_EQ(text.find(word), std::string::npos)
                    << kind << " " << pair.key << ": " << text;
            }
        }
    }
}

}  // namespace
}  // namespace quenlo::app::welcome
