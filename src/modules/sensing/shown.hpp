#pragma once
// What a module last handed to the app (its cards and panel, its settings,
// its glance), kept so that a refresh marks only the parts that changed.

#include <optional>
#include <vector>

#include "module/host.hpp"
#include "module/module.hpp"
#include "module/ui.hpp"

namespace quenlo::modules::sensing {

struct Views {
    std::vector<module::ui::Card> cards;
    std::optional<module::ui::Panel> panel;
    std::vector<module::ui::Section> settings;
    std::optional<module::ui::Glance> glance;
};

// The module's views as it builds them now.
[[nodiscard]] Views views_of(const module::Module& module, const i18n::Tr& tr);

class Shown {
  public:
    // Keeps the module's views without marking anything (its start).
    void keep(const module::Module& module, const i18n::Tr& tr) { views_ = views_of(module, tr); }

    // Builds the module's views again, keeps them and marks what differs from
    // the kept ones: the cards and panel together, then the settings, then
    // the glance.
    void refresh(const module::Module& module, module::Host& host);

    const Views& views() const { return views_; }

  private:
    Views views_;
};

}  // namespace quenlo::modules::sensing
