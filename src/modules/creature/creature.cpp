#include "modules/creature/creature.hpp"

namespace quenlo::modules::creature {

namespace {
constexpr i18n::Pair en[] = {{"creature.title", "{name}"}};
constexpr i18n::Pair fr[] = {{"creature.title", "{name}"}};
}  // namespace

Look::Look() : StandIn("creature", "creature.title", i18n::Strings{en, fr}) {}

void Look::start(module::Host& host) {
    host.setup(module::Setup{});
}

}  // namespace quenlo::modules::creature
