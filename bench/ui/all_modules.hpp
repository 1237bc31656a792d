#pragma once
// Every module of the program with its texts and its settings as the
// settings page is given them, made once for the benchmarks that need them.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "modules/all.hpp"
#include "ui/detail/settings/given.hpp"
// clang-format on

#include <memory>
#include <vector>

#include "base/i18n.hpp"

namespace quenlo::bench {

struct AllModules {
    std::vector<std::unique_ptr<module::Module>> modules;
    std::unique_ptr<i18n::Tr> tr;
    std::vector<ui::settings_page::Given> givens;

    AllModules();
};

const AllModules& all_modules();

}  // namespace quenlo::bench
