// The problem report: the services on and off by their main switches, the
// user's choices, the sheet's texts and place, and a request in the core
// giving the report text of a known state and replacing an open sheet.

#include "app/report.hpp"

#include <gtest/gtest.h>

#include "base/i18n/core.hpp"
#include "base/report.hpp"
#include "core_fixture.hpp"
#include "modules/report/report.hpp"

namespace quenlo::app {
namespace {

using module::ui::Section;
using testing::CoreFixture;

// Builds a section holding one toggle. When anchored, the section's anchor repeats the toggle's
// key; without it, the toggle is there but nothing marks it as the section's main switch.
Section switched(std::string_view key, bool on, bool anchored = true) {
    Section s;
    s.controls.emplace_back(module::ui::control::Toggle{"On", std::nullopt, {key, 0}, on});
    if (anchored) {
        s.anchor = module::ControlKey{key, 0};
    }
    return s;
}

TEST(ReportServices, OneMainSwitchOnIsEnoughAndModulesWithoutOneAreLeftOut) {
    // The anchor is set here, but the only control is a button. An anchor alone must not count as
    // a switch, so this module belongs in neither list.
    Section not_a_toggle;
    not_a_toggle.controls.emplace_back(module::ui::control::Button{});
    not_a_toggle.anchor = module::ControlKey{"go", 0};
    // One switch on among several puts a module in the on list, so "both" is on although its
    // second section is off. A module goes to the off list only when it has main switches and none
    // is on. "plain" has a toggle that is on but no anchor, "button" has no toggle and "nothing"
    // has no section, so those three appear nowhere.
    const std::vector<report::ModuleSections> modules = {
        {"both", {switched("a", true), switched("b", false)}},
        {"off", {switched("a", false), switched("b", false)}},
        {"plain", {switched("a", true, false)}},
        {"button", {not_a_toggle}},
        {"nothing", {}},
        {"on", {switched("a", true)}},
    };
    const report::Services s = report::services(modules);
    // Whole vectors are compared, so order counts too: "both" comes before "on", as in the table.
    EXPECT_EQ(s.on, (std::vector<std::string>{"both", "on"}));
    EXPECT_EQ(s.off, (std::vector<std::string>{"off"}));
}

TEST(ReportChoices, SixPairsInOrderWithTheSizeToTwoDecimals) {
    module::Setup setup;
    setup.kind = "zerov";
    setup.scale = 1.25;
    setup.quality = render::Quality::Battery;
    setup.shielded = true;
    setup.menu_bar = false;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The pairs are compared in order, since the report prints them as lines in this sequence.
    // Flags become yes or no and the quality becomes its lower-case word.
    EXPECT_EQ(report::choices(setup, "fr"), (Pairs{{"Kind", "zerov"},
                                                   {"Language", "fr"},
                                                   {"Quality", "battery"},
                                                   {"Size", "1.25"},
                                                   {"Hidden from captures", "yes"},
                                                   {"Menu bar icon", "no"}}));
    // A whole number keeps its two decimals, so 1.0 reads "1.00" and not "1". Index 3 is the Size
    // pair in the order checked above.
    setup.scale = 1.0;
    EXPECT_EQ(report::choices(setup, "en")[3].second, "1.00");
}

TEST(ReportWords, FrenchWithTuAndTheContactAddress) {
    const modules::report::Report module(false);
    // Both tables go in, the core's strings and the module's own, so that words() can draw on
    // either.
    i18n::Tr tr{i18n::Lang::Fr, {i18n::core::STRINGS, module.strings()}};
    tr.address = i18n::Address::Tu;
    const ui::report_sheet::Words w = report::words(tr, "bugs@example.org");
    EXPECT_EQ(w.title, "Signaler un problème");
    EXPECT_EQ(w.copy, "Copier le rapport");
    EXPECT_EQ(w.to,
              "À coller dans un message à bugs@example.org, avec un mot sur ce qui se passait.");
    EXPECT_TRUE(w.save.empty()) << "an address to send it to: nothing to save";
}

// A build that names no address promises none: the sheet offers the report
// to copy or to save, and says so.
TEST(ReportWords, WithoutAnAddressTheSheetOffersToCopyOrSave) {
    const modules::report::Report module(false);
    struct Case {
        i18n::Lang lang;
        i18n::Address address;
        const char* to;
        const char* save;
    };
    const Case cases[] = {
        {i18n::Lang::En, i18n::Address::Vous,
         "This copy of Quenlo names no address to send it to: copy it or save it, and send it to "
         "whoever gave you Quenlo, with a word about what you were doing.",
         "Save the report"},
        {i18n::Lang::Fr, i18n::Address::Vous,
         "Cette copie de Quenlo ne donne aucune adresse où l’envoyer\u00a0: copiez-le ou "
         "enregistrez-le, et envoyez-le à qui vous a donné Quenlo, avec un mot sur ce qui se "
         "passait.",
         "Enregistrer le rapport"},
        {i18n::Lang::Fr, i18n::Address::Tu,
         "Cette copie de Quenlo ne donne aucune adresse où l’envoyer\u00a0: copie-le ou "
         "enregistre-le, et envoie-le à qui t’a donné Quenlo, avec un mot sur ce qui se passait.",
         "Enregistrer le rapport"},
    };
    for (const Case& c : cases) {
        // The language is given when the translator is built and the form of address is set
        // afterwards, so each case builds its own.
        i18n::Tr tr{c.lang, {i18n::core::STRINGS, module.strings()}};
        tr.address = c.address;
        SCOPED_TRACE(c.to);
        const ui::report_sheet::Words w = report::words(tr, "");
        EXPECT_EQ(w.to, c.to);
        EXPECT_EQ(w.save, c.save);
        // The placeholder must still be in the text that words() returns: the folder is not known
        // at this point and is not among its arguments.
        EXPECT_NE(w.saved.find("{folder}"), std::string::npos);
        EXPECT_FALSE(w.save_failed.empty());
    }
}

TEST(ReportSheetPlace, CentredAboveTheMiddleAndKeptOnTheScreen) {
    struct Case {
        ui::displays::Rect visible;
        double width, height;
        std::pair<double, double> at;
    };
    // The expected places fit a sheet centred across, with its middle at 55% of the height
    // measured from the bottom. For 1920 by 1080 and a sheet of 480 by 360, x is (1920 - 480) / 2
    // = 720 and y is 594 - 180 = 414. In the second row x is 100 + 259.5 = 359.5, rounded to 360.
    // In the last row y would be 220 - 190 = 30, but only 400 - 380 = 20 keeps the top edge on the
    // screen.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, 480, 360, {720, 414}},
        {{100, 50, 1000, 800}, 481, 300, {360, 340}},  // half a point rounds up
        {{0, 0, 400, 300}, 480, 360, {0, 0}},          // wider and taller than the screen
        {{0, 0, 1000, 400}, 400, 380, {300, 20}},      // pushed down under the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report::sheet_at(c.visible, c.width, c.height), c.at) << c.visible.width;
    }
}

// A core with the report module asked for its sheet.
struct ReportRequest : ::testing::Test {
    CoreFixture f{{"creature", "a", "b"}};

    // One module is switched on and the other off before the entrance, so the report has a name to
    // print on each of its two service lines.
    ReportRequest() {
        f.module("a").switched = true;
        f.module("b").switched = false;
        f.enter();
    }
    void request() {
        // The request is made from inside a poll, where the module is handed its host, so a tick
        // is needed to carry it out. The hook is cleared afterwards; left in place, it would ask
        // for the sheet again at the next tick.
        f.module("a").on_poll = [](module::Host& host) { host.show(module::Sheet::Report); };
        f.tick();
        f.module("a").on_poll = nullptr;
    }
};

TEST_F(ReportRequest, TheTextOfAKnownState) {
    // The facts come from the core, then those that depend on the machine, the build or earlier
    // runs are replaced with fixed values. Kind, language, quality, size, the two choices and the
    // service lists stay as the core gave them, so the text below checks those as well.
    quenlo::report::Facts facts = f.core().report_facts();
    facts.version = "0.1.7";
    facts.machine = {"Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64", "Box", "x86_64"};
    facts.runs_from = "the checkout";
    facts.safe_boot = false;
    // With no crash in the facts, the text still has a crash line, which reads "none kept".
    facts.crash.reset();
    facts.log = {"2026-12-19 09:00:00Z started"};
    EXPECT_EQ(quenlo::report::compose(facts, log::Who{}),
              "Quenlo problem report\n"
              "\n"
              "Quenlo: 0.1.7\n"
              "Computer: Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64), Box, x86_64\n"
              "Runs from: the checkout\n"
              "Safe boot: no\n"
              "Kind: jelly\n"
              "Language: en\n"
              "Quality: balanced\n"
              "Size: 1.00\n"
              "Hidden from captures: no\n"
              "Menu bar icon: yes\n"
              "Services on: a\n"
              "Services off: b\n"
              "\n"
              "Last crash: none kept\n"
              "\n"
              "Log, last 1 lines:\n"
              "  2026-12-19 09:00:00Z started\n");
}

TEST_F(ReportRequest, ASecondRequestReplacesTheOpenSheet) {
    // The pocket is open beforehand so that the test can see the request hide it.
    f.made->pocket->shown = true;
    request();
    ASSERT_NE(f.made->sheet, nullptr);
    EXPECT_TRUE(f.made->sheet->text.starts_with("Quenlo problem report\n"));
    EXPECT_TRUE(f.logged("sheet.show"));
    EXPECT_FALSE(f.made->pocket->shown);
    // Nothing was open before the first request, so no closing may be logged yet. This also makes
    // the "sheet.closed" found below belong to the second request.
    EXPECT_FALSE(f.logged("sheet.closed"));

    request();
    const std::size_t closed = f.at("sheet.closed");
    // The search starts one entry past the first "sheet.show"; from the first entry itself it
    // would find that one again and prove nothing about the second sheet.
    const auto second = f.journal->find("sheet.show", f.at("sheet.show") + 1);
    ASSERT_TRUE(second.has_value());
    EXPECT_LT(closed, *second) << "the old sheet goes before the new one shows";
}

}  // namespace
}  // namespace quenlo::app
