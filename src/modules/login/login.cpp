#include "modules/login/login.hpp"

#include <utility>

namespace quenlo::modules::login {

namespace {
constexpr i18n::Pair en[] = {{"login.title", "Open at login"}};
constexpr i18n::Pair fr[] = {{"login.title", "Ouverture à la connexion"}};
}  // namespace

Login::Login(install::Running running, bool quiet)
    : StandIn("login", "login.title", i18n::Strings{en, fr}),
      running_(std::move(running)),
      quiet_(quiet) {}

}  // namespace quenlo::modules::login
