#pragma once
// The screen of the welcome's current step, from the welcome and what the
// core knows of its modules, kinds and setup.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/welcome/welcome.hpp"
#include "module/ui/section.hpp"
#include "ui/welcome/screen.hpp"

namespace quenlo::app::welcome {

struct Context {
    std::optional<std::string> shortcut;                       // the pocket's keys, when on
    std::vector<std::pair<std::string, std::string>> modules;  // (id, name)
    std::vector<module::ui::KindOption> kinds;
    std::size_t kind_chosen = 0;
    std::size_t theme = 0;
    std::string kind;
    std::function<bool(std::string_view)> module_on;
};

[[nodiscard]] ui::welcome::screen::Screen screen(const Welcome& welcome, Context context);

}  // namespace quenlo::app::welcome
