#include "modules/focus/focus.hpp"

namespace quenlo::modules::focus {

namespace {
constexpr i18n::Pair en[] = {{"focus.title", "Focus"}};
constexpr i18n::Pair fr[] = {{"focus.title", "Concentration"}};
}  // namespace

Focus::Focus() : StandIn("focus", "focus.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::focus
