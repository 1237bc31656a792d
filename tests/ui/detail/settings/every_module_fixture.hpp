#pragma once
// Every real module as the app core holds them at a first start, the
// English texts over theirs for a creature named Olive, and the settings
// each module gives: what the settings page's tests lay out.

#include <memory>
#include <vector>

#include "base/i18n.hpp"
#include "module/module.hpp"
#include "ui/detail/settings/given.hpp"

namespace quenlo::test_support {

class EveryModule {
  protected:
    // Fills the three below.
    void load_every_module();

    std::vector<std::unique_ptr<module::Module>> modules_;
    std::unique_ptr<i18n::Tr> tr_;
    std::vector<ui::settings_page::Given> givens_;
};

}  // namespace quenlo::test_support
