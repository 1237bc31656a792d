#include "modules/brain/brain.hpp"

namespace quenlo::modules::brain {

namespace {
constexpr i18n::Pair en[] = {{"brain.title", "Brain"}};
constexpr i18n::Pair fr[] = {{"brain.title", "Cerveau"}};
}  // namespace

Brain::Brain() : StandIn("brain", "brain.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::brain
