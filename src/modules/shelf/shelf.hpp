#pragma once
// The module "shelf": for now only its id and name.

#include <filesystem>
#include <optional>
#include <utility>

#include "modules/clocks.hpp"
#include "modules/standin.hpp"

namespace quenlo::modules::shelf {

class Shelf final : public standin::StandIn {
  public:
    // Built from its folder (none yet) and the clock it stamps things with.
    Shelf(std::optional<std::filesystem::path> folder, UnixClock now_secs);

    // None until the module finds its folder when it starts.
    const std::optional<std::filesystem::path>& folder() const { return folder_; }
    const UnixClock& now_secs() const { return now_secs_; }

  private:
    std::optional<std::filesystem::path> folder_;
    UnixClock now_secs_;
};

}  // namespace quenlo::modules::shelf
