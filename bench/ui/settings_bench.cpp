// The settings are arranged again whenever a module marks its settings
// changed: arranging every module's sections, and making the entries, the
// navigation and the tiles of them, must stay far under a frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/env.hpp"
#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "modules/all.hpp"
#include "ui/settings_page/arrange.hpp"
#include "ui/settings_page/cards.hpp"
#include "ui/settings_page/words.hpp"

namespace {

using namespace quenlo;
using namespace quenlo::ui::settings_page;

struct AllModules {
    std::vector<std::unique_ptr<module::Module>> modules = modules::all(env::fixed({}));
    std::unique_ptr<i18n::Tr> tr;
    std::vector<Given> givens;

    AllModules() {
        std::vector<i18n::Strings> tables{i18n::core::STRINGS};
        for (const auto& held : modules)
            tables.push_back(held->strings());
        tr = std::make_unique<i18n::Tr>(i18n::Lang::En, tables);
        for (const auto& held : modules)
            givens.push_back(Given{std::string(held->id()), held->settings(*tr), std::nullopt});
    }
};

const AllModules& all_modules() {
    static const AllModules all;
    return all;
}

void BM_ArrangeAllModules(benchmark::State& state) {
    const AllModules& all = all_modules();
    for (auto _ : state)
        benchmark::DoNotOptimize(arrange(all.givens, *all.tr));
}
BENCHMARK(BM_ArrangeAllModules);

// A whole settings render's plain part: arrangement, entries, navigation,
// the tiles' shape and every pane's card shapes.
void BM_SettingsRenderModel(benchmark::State& state) {
    const AllModules& all = all_modules();
    const Words words = words_of(*all.tr);
    for (auto _ : state) {
        const auto groups = arrange(all.givens, *all.tr);
        const auto entries = entries_of(groups, words.tile);
        benchmark::DoNotOptimize(nav_of(entries));
        std::size_t shapes = 0;
        for (const EntryGroup& group : entries)
            for (const Entry& entry : group.entries) {
                shapes += tiles_shape(entry.shelves).size();
                for (const CardPlan& card : plan_cards(entry.pane.sections).cards)
                    shapes += card_shape(card).size();
            }
        benchmark::DoNotOptimize(shapes);
    }
}
BENCHMARK(BM_SettingsRenderModel);

}  // namespace
