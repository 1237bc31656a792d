#pragma once
// The module "login": opening the program at login. It shows the login
// item's state on the settings page Startup and turns it on and off through
// `service::Service`; where this copy cannot open at login (not installed,
// safe boot, a run with its own support folder) it says why instead. It
// keeps no settings: the state lives in the desktop's autostart folder, read
// at start, each time the Startup page opens and around each change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/install.hpp"
#include "module/module.hpp"
#include "modules/login/service.hpp"

namespace quenlo::modules::login {

class Login final : public module::Module {
  public:
    // Built from where the program runs from, whether the login item is
    // left alone on this run, and the service that holds it.
    Login(install::Running running, bool quiet, std::unique_ptr<service::Service> service);

    std::string_view id() const override { return "login"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;

    const install::Running& running() const { return running_; }
    // The login item is left alone on this run.
    bool quiet() const { return quiet_; }
    std::uint8_t status() const { return status_; }

  private:
    // Whether this copy may change its login item on this run.
    [[nodiscard]] bool can_change() const;

    install::Running running_;
    bool quiet_;
    std::unique_ptr<service::Service> service_;
    std::optional<std::string> refusal_;
    bool page_seen_ = false;
    std::uint8_t status_ = service::NOT_FOUND;
};

}  // namespace quenlo::modules::login
