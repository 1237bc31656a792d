#pragma once
// The screen of the welcome's current step, from the running welcome, the
// translator and what only the core knows (`Facts`). Reads, changes
// nothing and keeps nothing between calls.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/welcome/welcome.hpp"
#include "base/i18n.hpp"
#include "module/ui/section.hpp"
#include "ui/detail/welcome/screen.hpp"

namespace quenlo::app::welcome {

struct Facts {
    std::optional<std::string> shortcut;                       // the pocket's keys, when on
    std::vector<std::pair<std::string, std::string>> modules;  // (id, name), in module order
    // Whether a module is switched on; one not found counts as on.
    std::function<bool(std::string_view)> is_on;
    std::vector<module::ui::KindOption> kinds;  // empty when one kind or none is offered
    std::size_t kind_chosen = 0;
    std::string kind_key;
    std::size_t theme = 0;

    [[nodiscard]] bool on(std::string_view id) const { return !is_on || is_on(id); }
    // "Your computer" for the system module, else its name, else its id.
    [[nodiscard]] std::string module_name(const i18n::Tr& tr, std::string_view id) const;
};

[[nodiscard]] ui::welcome::screen::Screen screen(const Welcome& welcome, const i18n::Tr& tr,
                                                 const Facts& facts);

// The pages the builder makes for the pocket, brain and permission steps.
[[nodiscard]] ui::welcome::screen::page::Pocket pocket_page(const Welcome& welcome,
                                                            const i18n::Tr& tr, const Facts& facts);
[[nodiscard]] ui::welcome::screen::page::Brain brain_page(const Welcome& welcome,
                                                          const i18n::Tr& tr, const Facts& facts);
[[nodiscard]] ui::welcome::screen::page::Need need_page(const Welcome& welcome, plan::Need need,
                                                        const i18n::Tr& tr, const Facts& facts);

// The text key of a module's invented reading on the sample pocket; the
// urgent tile's for any module without one.
[[nodiscard]] std::string_view sample_of(std::string_view module);

// The columns of the sample pocket for a number of tiles.
[[nodiscard]] std::size_t sample_columns(std::size_t tiles);

}  // namespace quenlo::app::welcome
