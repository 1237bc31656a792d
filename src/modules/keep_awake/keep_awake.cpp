#include "modules/keep_awake/keep_awake.hpp"

namespace quenlo::modules::keep_awake {

namespace {
constexpr i18n::Pair en[] = {{"keep_awake.title", "Keep awake"}};
constexpr i18n::Pair fr[] = {{"keep_awake.title", "Rester éveillé"}};
}  // namespace

KeepAwake::KeepAwake(MomentOf moment_of)
    : StandIn("keep_awake", "keep_awake.title", i18n::Strings{en, fr}),
      moment_of_(std::move(moment_of)) {}

}  // namespace quenlo::modules::keep_awake
