/*
 * Collects the core texts and then each module's into one English translator, and only then asks
 * the modules for their settings, which need it.
 */
#include "all_modules.hpp"

#include "base/env.hpp"
#include "base/i18n/core.hpp"

namespace quenlo::bench {

AllModules::AllModules() : modules(modules::all(env::fixed({}))) {
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& held : modules) {
        tables.push_back(held->strings());
    }
    tr = std::make_unique<i18n::Tr>(i18n::Lang::En, tables);
    tr->name = "Olive";
    for (const auto& held : modules) {
        givens.push_back({std::string(held->id()), held->settings(*tr), std::nullopt});
    }
}

// Built on the first call and shared by later ones.
const AllModules& all_modules() {
    static const AllModules all;
    return all;
}

}  // namespace quenlo::bench
