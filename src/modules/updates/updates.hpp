#pragma once
// The module "updates". On Linux the program is updated by the package
// manager, so there is no updater to find, to ask or to offer in the menus:
// the module shows the installed version and says where updates come from
// on the Updates page of the settings.

#include <string>
#include <string_view>
#include <vector>

#include "base/install.hpp"
#include "module/module.hpp"
#include "modules/updates/prefs.hpp"

namespace quenlo::modules::updates {

class Updates final : public module::Module {
  public:
    // Built from where the app runs from.
    explicit Updates(install::Running running) : running_(std::move(running)) {}

    std::string_view id() const override { return "updates"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;

    const install::Running& running() const { return running_; }

  private:
    install::Running running_;
    UpdatesPrefs prefs_;
};

// The key of the sentence saying where updates come from for a seat.
std::string_view road_key(install::Seat seat);

}  // namespace quenlo::modules::updates
