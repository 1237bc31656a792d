#pragma once
// What a module last handed to the app (its cards and panel, its settings,
// its glance), kept so that a refresh marks only the parts that changed.

#include <optional>
#include <vector>

#include "module/host.hpp"
#include "module/ui.hpp"

namespace quenlo::modules::sensing {

struct Views {
    std::vector<module::ui::Card> cards;
    std::optional<module::ui::Panel> panel;
    std::vector<module::ui::Section> settings;
    std::optional<module::ui::Glance> glance;
};

class Shown {
  public:
    // Keeps the views without marking anything (a module's start).
    void keep(Views views) { views_ = std::move(views); }

    // Keeps the new views and marks what differs from the kept ones: the
    // cards and panel together, then the settings, then the glance.
    void update(module::Host& host, Views views);

    const Views& views() const { return views_; }

  private:
    Views views_;
};

}  // namespace quenlo::modules::sensing
