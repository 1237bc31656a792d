#include "app/setup.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "app/standing.hpp"
#include "base/files.hpp"
#include "core_fixture.hpp"
#include "ui/design/palette.hpp"
#include "ui/window/floating.hpp"

namespace quenlo::app::testing {
namespace {

// Settings that already hold a pocket: its shortcut stays as it is.
constexpr const char* with_pocket = R"({"creature": {"pocket": {}}})";

// Matches on the start of the line only, as the value sent after the name does not matter here.
bool sent_shortcut_edit(const Journal& journal) {
    return std::any_of(journal.lines.begin(), journal.lines.end(), [](const std::string& line) {
        return line.rfind("creature.input pocket_shortcut", 0) == 0;
    });
}

// Counts whole lines that are equal, not lines that contain the text, so the arguments in the line
// must match too.
std::size_t count(const Journal& journal, std::string_view line) {
    return static_cast<std::size_t>(std::count(journal.lines.begin(), journal.lines.end(), line));
}

// A change of language says a module's "not saved" again in the new texts,
// its reason too, without waiting for the next save; other problems are the
// module's to say again.
TEST(Retell, AnUnsavedWordIsSaidAgainInTheNewLanguage) {
    // The key is the module's name followed by ".unsaved", and the test passes "a" as the module.
    // The second pair uses the same {why} slot, so that only the sentence tells the two problems
    // apart.
    constexpr i18n::Pair en[] = {{"a.unsaved", "A change could not be saved ({why})."},
                                 {"a.other", "Something else ({why})."}};
    constexpr i18n::Pair fr[] = {{"a.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
                                 {"a.other", "Autre chose ({why})."}};
    const i18n::Tr english(i18n::Lang::En, {i18n::Strings{en, fr}});
    const i18n::Tr french(i18n::Lang::Fr, {i18n::Strings{en, fr}});
    // The reason is itself an English text, built from the system's error. A correct retelling has
    // to translate it as well as the sentence around it.
    const std::string failure = "settings.json cannot be saved: " + base::reason_of_errno(ENOSPC);
    const std::string said = english.with("a.unsaved", {{"why", failure}});
    struct Case {
        const char* what;
        std::optional<std::string> problem;
        std::optional<std::string> failure;
        std::optional<std::string> retold;
    };
    // A retelling needs both a recorded save failure and a shown problem that is the unsaved word
    // for it. The second row carries the same failure inside another sentence and gives nothing;
    // the last row shows the right sentence, but no failure is held any more, so it gives nothing
    // either.
    const Case cases[] = {
        {"the unsaved word", said, failure,
         "Un changement n’a pas pu être enregistré (settings.json ne peut pas être "
         "enregistré\u00a0: plus de place sur le disque)."},
        {"another problem", english.with("a.other", {{"why", failure}}), failure, std::nullopt},
        {"no problem", std::nullopt, failure, std::nullopt},
        {"the last save held", said, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::unsaved_retold(english, french, "a", c.problem, c.failure), c.retold)
            << c.what;
}

TEST(Shortcut, RegisteredAtStartAndDroppedWhenSwitchedOff) {
    CoreFixture f({"creature", "a"}, {}, with_pocket);
    EXPECT_TRUE(f.logged("hotkey.register 1 control+option+space"));
    ASSERT_TRUE(f.state().talking.pocket_hotkey);
    // This is a copy, so the core still holds the earlier setup when the new one is applied and
    // can tell what changed.
    module::Setup next = f.state().settings.setup;
    next.pocket.shortcut.on = false;
    f.core().apply_setup(next);
    EXPECT_FALSE(f.state().talking.pocket_hotkey);
    EXPECT_TRUE(f.logged("hotkey.unregister 1"));
}

TEST(Shortcut, KeysTheDesktopHoldsAreRefusedOnceUntilTheyChange) {
    CoreFixture f({"creature", "a"}, {}, with_pocket);
    // Set only after the start, so the default keys were registered without trouble. Adding shift
    // then gives new keys, which makes the core try again and meet the refusal.
    f.made->hotkeys->held_by_system = true;
    module::Setup next = f.state().settings.setup;
    next.pocket.shortcut.keys.shift = true;
    f.core().apply_setup(next);
    EXPECT_FALSE(f.state().talking.pocket_hotkey);
    // The refused keys are remembered, not just the fact of a refusal. That is what lets the core
    // skip these keys and still try others.
    EXPECT_EQ(f.state().talking.refused_shortcut, next.pocket.shortcut.keys);
    EXPECT_FALSE(f.logged("hotkey.register 1 control+option+shift+space"));

    // The count is taken after the first refusal, so an unchanged count means that applying the
    // same setup did not ask the desktop again.
    const std::size_t asked = count(*f.journal, "hotkey.system_holds control+option+shift+space");
    f.core().apply_setup(next);
    EXPECT_EQ(count(*f.journal, "hotkey.system_holds control+option+shift+space"), asked)
        << "the same keys are not tried again";

    // The keys change along with the desktop's answer, since a refusal is tied to the keys it was
    // given for. A successful registration also clears the remembered refusal.
    f.made->hotkeys->held_by_system = false;
    next.pocket.shortcut.keys.super = true;
    f.core().apply_setup(next);
    EXPECT_TRUE(f.state().talking.pocket_hotkey) << "other keys are tried";
    EXPECT_FALSE(f.state().talking.refused_shortcut);
}

TEST(Shortcut, KeysAnotherProgramHoldsAreRefused) {
    CoreFixture f({"creature", "a"}, {}, with_pocket);
    // Here the desktop does not claim the keys itself; another program has them. The outcome must
    // be the same: no shortcut held and the refusal remembered.
    f.made->hotkeys->held_by_other = true;
    module::Setup next = f.state().settings.setup;
    next.pocket.shortcut.keys.shift = true;
    f.core().apply_setup(next);
    EXPECT_FALSE(f.state().talking.pocket_hotkey);
    EXPECT_TRUE(f.logged("hotkey.unregister 1")) << "the earlier keys let go";
    EXPECT_TRUE(f.state().talking.refused_shortcut);
}

TEST(Shortcut, KeysTheDesktopRefusesLaterAreRefusedUntilTheyChange) {
    CoreFixture f({"creature", "a"}, {}, with_pocket);
    ASSERT_TRUE(f.state().talking.pocket_hotkey);
    EXPECT_FALSE(f.state().talking.refused_shortcut);
    *f.made->hotkeys->refused_later = true;  // the portal said no
    // The refusal arrives after a registration that had succeeded, and the core takes notice of it
    // during a tick.
    f.tick();
    EXPECT_FALSE(f.state().talking.pocket_hotkey);
    EXPECT_TRUE(f.logged("hotkey.unregister 1"));
    // The setup itself is unchanged: the keys stay there as the user's choice and are only marked
    // as refused.
    EXPECT_EQ(f.state().talking.refused_shortcut, f.state().settings.setup.pocket.shortcut.keys);
    EXPECT_TRUE(f.state().talking.shortcut_denied);  // the editor says the desktop refused

    *f.made->hotkeys->refused_later = false;
    module::Setup next = f.state().settings.setup;
    next.pocket.shortcut.keys.shift = true;
    f.core().apply_setup(next);
    EXPECT_TRUE(f.state().talking.pocket_hotkey) << "other keys are tried";
    EXPECT_FALSE(f.state().talking.refused_shortcut);
}

TEST(Shortcut, OlderSettingsSwitchItOffUnlessTheBrainsShortcutWasOn) {
    struct Case {
        const char* settings;
        bool on;
    };
    // Settings that hold something but no pocket get the shortcut switched off, and a null pocket
    // counts as none. The exception is a brain that was on: its shortcut counts as on unless it is
    // written as false, so {"on": true} alone keeps the shortcut. Settings with a pocket object,
    // even an empty one, are left as they are.
    const Case cases[] = {
        {R"({"creature": {"name": "Pip"}})", false},
        {R"({"creature": {"pocket": null}, "brain": {"on": false}})", false},
        {R"({"brain": {"on": true, "shortcut": false}})", false},
        {R"({"brain": {"on": true}})", true},
        {R"({"brain": {"on": true, "shortcut": true}})", true},
        {with_pocket, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        CoreFixture f({"creature", "a"}, {}, c.settings);
        EXPECT_EQ(f.state().settings.setup.pocket.shortcut.on, c.on);
        // Even the row with nothing but a name is not a first run, which is why these rules apply
        // to it.
        EXPECT_FALSE(f.state().settings.first_run);
    }
}

TEST(Shortcut, AFirstRunKeepsTheDefaultShortcut) {
    // An empty text and an empty object both count as a first run, where there is no earlier
    // choice to respect and the default stays on.
    for (const char* settings : {"", "{}"}) {
        SCOPED_TRACE(settings);
        CoreFixture f({"creature", "a"}, {}, settings);
        EXPECT_TRUE(f.state().settings.first_run);
        EXPECT_TRUE(f.state().settings.setup.pocket.shortcut.on);
        EXPECT_FALSE(sent_shortcut_edit(*f.journal));
    }
    // The counter-check: with older settings the edit does appear in the journal, so its absence
    // above means that none was sent and not that the search looks for the wrong line.
    CoreFixture older({"creature", "a"}, {}, R"({"creature": {"name": "Pip"}})");
    EXPECT_TRUE(sent_shortcut_edit(*older.journal)) << "the check sees the edit when it is sent";
}

TEST(Shortcut, SafeBootSkipsTheDesktopsShortcuts) {
    CoreFixture f({"creature", "a"}, {{"QUENLO_SAFE_BOOT", "1"}}, with_pocket);
    // Safe boot leaves out the question about the desktop's own shortcuts but still registers the
    // keys, so the shortcut is available in that mode too.
    EXPECT_FALSE(f.logged("hotkey.system_holds control+option+space"));
    EXPECT_TRUE(f.logged("hotkey.register 1 control+option+space"));
}

TEST(Shortcut, TheShortcutPostsOpenPocket) {
    CoreFixture f({"creature", "a"}, {}, with_pocket);
    f.enter();
    ASSERT_FALSE(f.made->hotkeys->actions.empty());
    const int fires = f.fires;
    // Calling the most recently registered action stands for the user pressing the keys.
    f.made->hotkeys->actions.back()();
    EXPECT_EQ(f.fires, fires + 1) << "the press ticks at once, not at the next tick";
    // The press only posts the request; the pocket is opened by the tick that follows.
    f.tick();
    EXPECT_TRUE(f.made->pocket->shown);
    EXPECT_TRUE(f.logged("pocket.focus_card 0"));
}

// A press as soon as the creature's window shows, while it still comes in,
// is kept: the pocket opens once the creature is in.
TEST(Shortcut, APressWhileTheCreatureComesInOpensThePocketOnceItIsIn) {
    CoreFixture f({"creature", "a"}, {}, with_pocket);
    // A single tick starts the entrance without finishing it. The assertion below guards that,
    // since with the creature already on stage the test would prove nothing.
    f.tick();
    ASSERT_FALSE(standing::on_stage(*f.state().figure.creature)) << "no entrance to wait for";
    ASSERT_FALSE(f.made->hotkeys->actions.empty());
    f.made->hotkeys->actions.back()();
    f.tick();
    EXPECT_FALSE(f.made->pocket->shown) << "opened while the creature came in";
    // The entrance is finished first, then a couple of ticks give the kept press the chance to be
    // carried out.
    f.enter();
    f.ticks(2);
    EXPECT_TRUE(f.made->pocket->shown) << "the press was lost";
}

TEST(Apply, ASizeChangeKeepsTheBodysCentre) {
    CoreFixture f;
    auto& c = *f.state().figure.creature;
    const double centre = c.body_centre();
    // The previous position is followed as well as the current one. Both hold the footprint's x,
    // and the body's offset within it changes with the size, so both must shift; if only one did,
    // the body would seem to jump between two ticks.
    const double previous = c.previous.x + c.footprint.body_offset();
    module::Setup next = f.state().settings.setup;
    next.scale = 2.0;
    f.core().apply_setup(next);
    EXPECT_EQ(c.footprint.size, 2.0);
    EXPECT_NEAR(c.body_centre(), centre, 1e-9);
    EXPECT_NEAR(c.previous.x + c.footprint.body_offset(), previous, 1e-9);
    // The creature's window has to receive the new footprint too, or it would keep the old size
    // around a larger body.
    EXPECT_EQ(f.made->panel(Role::Creature).footprint->size, 2.0);
}

TEST(Apply, ThePrivacyChoiceIsWhereTheWindowsReadIt) {
    CoreFixture f;
    module::Setup next = f.state().settings.setup;
    next.shielded = true;
    f.core().apply_setup(next);
    EXPECT_TRUE(ui::privacy::HIDDEN);
    // Switching back checks the other direction and also leaves the flag down for later tests,
    // since it is not part of the core.
    next.shielded = false;
    f.core().apply_setup(next);
    EXPECT_FALSE(ui::privacy::HIDDEN);
}

TEST(Apply, SizeAndLanguageFromTheEnvironment) {
    CoreFixture f({"creature", "a"}, {{"QUENLO_SIZE", " 2.5 "}, {"QUENLO_LANG", "fr"}});
    // The size is read with its surrounding spaces ignored, and the texts below are French from
    // the first time the windows and the menu receive them.
    EXPECT_EQ(f.state().figure.creature->footprint.size, 2.5);
    EXPECT_EQ(f.state().texts.tr->lang(), i18n::Lang::Fr);
    EXPECT_TRUE(f.logged("detail.restring fr"));
    EXPECT_TRUE(f.logged("main_menu.install fr"));
}

// Dates and times follow the user's time locale in the texts' language,
// from the start and after the language changes.
TEST(Apply, TimesAreWrittenInTheTimeLocaleOfTheEnvironment) {
    // LC_TIME wins over LANG, and the encoding after the dot is dropped: "en_GB.UTF-8" becomes
    // "en_GB".
    CoreFixture f({"creature", "a"}, {{"LANG", "fr_FR.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}});
    EXPECT_EQ(f.state().texts.tr->locale, "en_GB");
    CoreFixture french({"creature", "a"}, {{"LC_TIME", "fr_CA.UTF-8"}, {"QUENLO_LANG", "fr"}});
    EXPECT_EQ(french.state().texts.tr->lang(), i18n::Lang::Fr);
    EXPECT_EQ(french.state().texts.tr->locale, "fr_CA");
    // With no locale in the environment, the code of the texts' language is used instead.
    CoreFixture plain({"creature", "a"});
    EXPECT_EQ(plain.state().texts.tr->locale,
              std::string(i18n::code(plain.state().texts.tr->lang())));
}

TEST(Apply, ANameChangeRestringsButLeavesThePocket) {
    CoreFixture f;
    // Starting a core leaves marks of its own. They are all cleared first, so that a mark found
    // later can only come from the setup applied below.
    for (auto& slot : f.state().modules.slots) {
        for (std::size_t part = 0; part < module::part_count; ++part) {
            slot.clear(static_cast<module::Part>(part));
        }
    }
    module::Setup next = f.state().settings.setup;
    // The name is trimmed before it goes into the texts. The setup applied again further down
    // still has the spaces, and must nevertheless count as unchanged.
    next.name = "  Pip  ";
    f.core().apply_setup(next);
    EXPECT_EQ(f.state().texts.tr->name, "Pip");
    EXPECT_EQ(f.made->panel(Role::Creature).label, f.state().texts.tr->with("core.creature.label"));
    // Restringing marks everything; a pocket change alone would mark only the cards.
    EXPECT_TRUE(f.state().modules.slots[1].marked(module::Part::Menu));

    // The cards' marks from the name change are cleared, so the second apply is judged on its own.
    for (auto& slot : f.state().modules.slots) {
        slot.clear(module::Part::Cards);
    }
    f.core().apply_setup(next);
    EXPECT_FALSE(f.state().modules.slots[1].marked(module::Part::Cards))
        << "same setup: nothing marked";
}

TEST(Apply, AnotherKindOnStageOnlyMarksTheSwap) {
    CoreFixture f;
    f.enter();
    // The starting kind may already have been loaded, so the test compares counts instead of
    // expecting no such line.
    const auto loads = count(*f.journal, "stage.load jelly.glb");
    module::Setup next = f.state().settings.setup;
    next.kind = "vuvev";
    f.core().apply_setup(next);
    // The swap is only asked for at this point. The figure keeps its old kind, and no model is
    // loaded, until the swap is carried out.
    EXPECT_EQ(f.state().motion.kind_swap, core::KindSwap::Asked);
    EXPECT_EQ(f.state().figure.kind, &creature::kind::jelly);
    EXPECT_EQ(count(*f.journal, "stage.load jelly.glb"), loads);
}

TEST(Apply, LoadingAKindOfTheCurrentHabitatLeavesTheWindowsAlone) {
    CoreFixture f;
    // Lines for both languages are added up, so the check holds whichever one the windows were
    // given.
    const auto restrings =
        count(*f.journal, "detail.restring en") + count(*f.journal, "detail.restring fr");
    f.core().load_kind(creature::kind::jelly);
    EXPECT_FALSE(f.logged("detail.take_habitat true"));
    EXPECT_FALSE(f.journal->find("pocket.crossfade 0.45").has_value());
    EXPECT_EQ(count(*f.journal, "detail.restring en") + count(*f.journal, "detail.restring fr"),
              restrings);
    // The generation is read after the load, so the line must carry the number of the model now on
    // stage, not of the one it replaced.
    const std::string released =
        "panel0.release_live " + std::to_string(f.made->stage->generation());
    EXPECT_TRUE(f.logged(released)) << "the live views of older models go";
}

TEST(Apply, LoadingAKindFitsThePanelsAndKeepsTheBody) {
    CoreFixture f;
    auto& c = *f.state().figure.creature;
    const double centre = c.body_centre();
    // The setup is changed directly and the kind loaded by hand, which skips the swap that
    // apply_setup would ask for with a creature on stage. The setup is set first so that it agrees
    // with the kind being loaded.
    f.state().settings.setup.kind = "zerov";
    f.core().load_kind(creature::kind::zerov);
    EXPECT_EQ(f.state().figure.kind, &creature::kind::zerov);
    // Another kind may have another footprint, so the position must be adjusted to keep the body
    // where it was.
    EXPECT_NEAR(c.body_centre(), centre, 1e-9);
    EXPECT_EQ(c.temperament, creature::kind::zerov.temperament);
    EXPECT_TRUE(f.logged("detail.take_habitat true")) << "another habitat: the windows follow";
    EXPECT_TRUE(f.logged("pocket.crossfade 0.45"));
}

TEST(Apply, TheKindsColourThemeChoosesTheDesignTheme) {
    namespace palette = ui::design::palette;
    CoreFixture f;
    module::Setup next = f.state().settings.setup;
    // The number is an index into the current kind's own variants: 3 gives Midnight here but Rose
    // quartz for the kind loaded below, and 1 gives Citrine there.
    next.theme = 3;
    f.core().apply_setup(next);
    EXPECT_EQ(palette::current().theme_tokens().name, "Midnight");
    // Another kind: its habitat first, then the theme of its chosen variant.
    f.state().settings.setup.theme = 3;
    f.core().load_kind(creature::kind::verazuv);
    EXPECT_EQ(ui::design::habitat::current().key, "verazuv");
    EXPECT_EQ(palette::current().theme_tokens().name, "Rose quartz");
    f.state().settings.setup.theme = 1;
    // The kind is the same as before, yet loading it again must pick up the newly chosen variant.
    f.core().load_kind(creature::kind::verazuv);
    EXPECT_EQ(palette::current().theme_tokens().name, "Citrine");
    // The habitat and the theme outlive this core, so both are set back; otherwise the next test
    // would start with the colours left here.
    ui::design::habitat::set_current(ui::design::habitat::of("jelly"));
    palette::set_theme("");
}

TEST(Needs, OnlySafeBootLeavesPermissionsToAskForAndOnlyForModulesThatAreOn) {
    using welcome::plan::Need;
    CoreFixture plain({"creature", "agenda", "reminders", "clipboard"});
    // The same modules as in the safe boot below, so the only difference between the two cores is
    // the environment.
    EXPECT_TRUE(plain.core().keep_needs().empty());

    CoreFixture safe({"creature", "agenda", "reminders", "clipboard"}, {{"QUENLO_SAFE_BOOT", "1"}});
    // The needs are compared in order, and they follow the order in which the modules were given.
    EXPECT_EQ(safe.core().keep_needs(),
              (std::vector<Need>{Need::Calendars, Need::Reminders, Need::Clipboard}));
    // No tick or new setup comes between this change and the next question, so the needs must be
    // worked out from the switches each time they are asked for.
    safe.module("reminders").switched = false;
    EXPECT_EQ(safe.core().keep_needs(), (std::vector<Need>{Need::Calendars, Need::Clipboard}));
}

}  // namespace
}  // namespace quenlo::app::testing
