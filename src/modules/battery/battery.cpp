#include "modules/battery/battery.hpp"

namespace quenlo::modules::battery {

namespace {
constexpr i18n::Pair en[] = {{"battery.title", "Battery"}};
constexpr i18n::Pair fr[] = {{"battery.title", "Batterie"}};
}  // namespace

Battery::Battery() : StandIn("battery", "battery.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::battery
