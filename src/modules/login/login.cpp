#include "modules/login/login.hpp"

namespace quenlo::modules::login {

namespace {
constexpr i18n::Pair en[] = {{"login.title", "Open at login"}};
constexpr i18n::Pair fr[] = {{"login.title", "Ouverture à la connexion"}};
}  // namespace

Login::Login(bool quiet) : StandIn("login", "login.title", i18n::Strings{en, fr}), quiet_(quiet) {}

}  // namespace quenlo::modules::login
