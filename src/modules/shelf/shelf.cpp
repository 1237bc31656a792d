#include "modules/shelf/shelf.hpp"

namespace quenlo::modules::shelf {

namespace {
constexpr i18n::Pair en[] = {{"shelf.title", "Shelf"}};
constexpr i18n::Pair fr[] = {{"shelf.title", "Étagère"}};
}  // namespace

Shelf::Shelf(std::optional<std::filesystem::path> folder, UnixClock now_secs)
    : StandIn("shelf", "shelf.title", i18n::Strings{en, fr}),
      folder_(std::move(folder)),
      now_secs_(std::move(now_secs)) {}

}  // namespace quenlo::modules::shelf
