#include "modules/watches/watches.hpp"

namespace quenlo::modules::watches {

namespace {
constexpr i18n::Pair en[] = {{"watches.title", "Watches"}};
constexpr i18n::Pair fr[] = {{"watches.title", "Veilles"}};
}  // namespace

Watches::Watches(std::uint64_t away_secs, std::uint64_t started_at, UnixClock now_secs)
    : StandIn("watches", "watches.title", i18n::Strings{en, fr}),
      away_secs_(away_secs),
      started_at_(started_at),
      now_secs_(std::move(now_secs)) {}

}  // namespace quenlo::modules::watches
