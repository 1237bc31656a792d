#include "modules/agents/agents.hpp"

namespace quenlo::modules::agents {

namespace {
constexpr i18n::Pair en[] = {{"agents.title", "Coding agents"}};
constexpr i18n::Pair fr[] = {{"agents.title", "Agents de code"}};
}  // namespace

Agents::Agents() : StandIn("agents", "agents.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::agents
