#include "modules/network/network.hpp"

namespace quenlo::modules::network {

namespace {
constexpr i18n::Pair en[] = {{"network.title", "Network"}};
constexpr i18n::Pair fr[] = {{"network.title", "Réseau"}};
}  // namespace

Network::Network() : StandIn("network", "network.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::network
