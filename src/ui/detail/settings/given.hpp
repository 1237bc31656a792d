#pragma once
// What the settings page is given of one module: its id, its settings
// sections as `Module::settings` returned them, its problem sentence and how
// the saves of its settings section stand.

#include <optional>
#include <string>
#include <vector>

#include "base/prefs.hpp"
#include "module/ui/section.hpp"

namespace quenlo::ui::settings_page {

struct Given {
    std::string id;
    std::vector<module::ui::Section> sections;
    std::optional<std::string> problem;  // the module's problem sentence
    prefs::Standing saves{};
    friend bool operator==(const Given&, const Given&) = default;
};

}  // namespace quenlo::ui::settings_page
