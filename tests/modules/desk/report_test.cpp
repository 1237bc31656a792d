/*
 * Follows the report module from its menu item, its button and its crash alert to the sheet it
 * asks the host to show. The bench's second argument tells the module whether the last run
 * crashed, and the host records the alerts, sheets and menu marks that result. The last test needs
 * no bench: it checks the module's text table directly.
 */
#include "modules/report/report.hpp"

#include <gtest/gtest.h>

#include "modules/module_bench.hpp"
#include "test_support/text_tables.hpp"

namespace quenlo::modules::report {
namespace {

using Bench = testing::ModuleBench<Report>;

TEST(Report, ItsMenuItemAndItsButtonAskForTheSheet) {
    Bench bench(std::nullopt, false);
    bench.start();
    const auto items = bench.module->menu(*bench.tr);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, "Report a problem…");
    EXPECT_EQ(items[0].place, 4);  // the More submenu
    // Presses the item by the key it carries, so the menu and input() are checked to agree with
    // each other.
    bench.module->input(module::Input{items[0].key, module::Press{}}, *bench.host);
    const auto sections = bench.module->settings(*bench.tr);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].page, module::ui::Page::About);
    const auto* button = std::get_if<module::ui::control::Press>(&sections[0].controls.back());
    ASSERT_NE(button, nullptr);
    bench.module->input(module::Input{button->key, module::Press{}}, *bench.host);
    EXPECT_EQ(bench.host->sheets,
              (std::vector<module::Sheet>{module::Sheet::Report, module::Sheet::Report}));
    // Polls without a fresh crash say nothing.
    bench.module->poll(*bench.host, {});
    EXPECT_TRUE(bench.host->alerts.empty());
}

TEST(Report, AFreshCrashIsToldOnceAndOfferedAtTheTopUntilReported) {
    Bench bench(std::nullopt, true);
    bench.start();
    bench.module->poll(*bench.host, {});
    bench.module->poll(*bench.host, {});
    // Two polls, one alert: the module remembers that it has told of the crash.
    ASSERT_EQ(bench.host->alerts.size(), 1u);
    ASSERT_TRUE(bench.host->alerts[0]);
    EXPECT_EQ(bench.host->alerts[0]->key, (module::ControlKey{"crashed", 0}));
    auto items = bench.module->menu(*bench.tr);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].place, 0);
    EXPECT_EQ(items[0].label, "Report last time’s crash…");

    // Seen: the alert goes; the offer stays until the report is opened.
    bench.input("crashed", module::Press{});
    // An alert is withdrawn by sending an empty one, so the list grows instead of shrinking.
    EXPECT_EQ(bench.host->alerts.back(), std::nullopt);
    EXPECT_EQ(bench.module->menu(*bench.tr).size(), 2u);
    bench.input("open", module::Press{});
    EXPECT_EQ(bench.host->sheets, std::vector<module::Sheet>{module::Sheet::Report});
    // The crash item disappears with the report, so the menu has to be marked as changed for the
    // host to ask for it again.
    EXPECT_EQ(bench.host->marks.back(), module::Part::Menu);
    items = bench.module->menu(*bench.tr);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].place, 4);
}

TEST(Report, TheTableHoldsTheSheetsKeysInBothLanguages) {
    const Report report(false);
    const i18n::Strings table = report.strings();
    // A fixed count: adding or removing a text in the module means changing this number too.
    EXPECT_EQ(table.en.size(), 22u);
    const std::vector<i18n::Strings> tables{table};
    EXPECT_EQ(test_support::text_table_problems(tables), std::vector<std::string>{});
    for (const std::string_view key :
         {"report.sheet_title", "report.sheet_intro", "report.sheet_none", "report.sheet_to",
          "report.sheet_keep", "report.copy", "report.copied", "report.show_log", "report.close",
          "report.text_label", "report.unshown", "report.save", "report.saved",
          "report.save_failed"}) {
        EXPECT_TRUE(std::any_of(table.en.begin(), table.en.end(), [&](const i18n::Pair& p) {
            return p.key == key;
        })) << key;
    }
    const i18n::Tr tr(i18n::Lang::Fr, {table});
    // The address must replace its placeholder in the French text as well.
    EXPECT_NE(tr.with("report.sheet_to", {{"address", "a@b.c"}}).find("a@b.c"), std::string::npos);
}

}  // namespace
}  // namespace quenlo::modules::report
