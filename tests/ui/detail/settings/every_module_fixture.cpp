// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "ui/detail/settings/every_module_fixture.hpp"
#include "modules/all.hpp"
// clang-format on

#include "base/env.hpp"
#include "base/i18n/core.hpp"

namespace quenlo::test_support {

void EveryModule::load_every_module() {
    modules_ = modules::all(env::fixed({}));
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& held : modules_)
        tables.push_back(held->strings());
    tr_ = std::make_unique<i18n::Tr>(i18n::Lang::En, tables);
    tr_->name = "Olive";
    for (const auto& held : modules_)
        givens_.push_back(
            ui::settings_page::Given{std::string(held->id()), held->settings(*tr_), std::nullopt});
}

}  // namespace quenlo::test_support
