#include "modules/timer/timer.hpp"

namespace quenlo::modules::timer {

namespace {
constexpr i18n::Pair en[] = {{"timer.title", "Timer"}};
constexpr i18n::Pair fr[] = {{"timer.title", "Minuteur"}};
}  // namespace

Timer::Timer(MomentOf moment_of, std::chrono::minutes length)
    : StandIn("timer", "timer.title", i18n::Strings{en, fr}),
      moment_of_(std::move(moment_of)),
      length_(length) {}

}  // namespace quenlo::modules::timer
