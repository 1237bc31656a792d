#pragma once
// An account's sign-in state and plan, read from the claude tool's account
// status ("auth", "status", "--json"). Blocks up to 10 s: worker threads only.

#include <filesystem>
#include <optional>

#include "modules/brain/model.hpp"
#include "modules/brain/process.hpp"

namespace quenlo::modules::brain::cli {

// The status of the account in `config` (none: the default folder), run in
// `folder` under the caller's stop; none when the tool failed.
[[nodiscard]] std::optional<model::Status> read_status(
    const std::filesystem::path& program, const std::optional<std::filesystem::path>& config,
    const std::filesystem::path& folder, const process::Stop& stop);

// The plan of that account, under a stop of its own.
[[nodiscard]] std::optional<model::Plan> read_plan(
    const std::filesystem::path& program, const std::optional<std::filesystem::path>& config,
    const std::filesystem::path& folder);

}  // namespace quenlo::modules::brain::cli
