#pragma once
// French "tu" wordings of keys whose main French text says "vous".

#include <span>

#include "base/i18n.hpp"

namespace quenlo::i18n::informal {

std::span<const Pair> pairs();

}  // namespace quenlo::i18n::informal
