#pragma once
// The answerer over the claude command-line tool of Claude Code, on the
// user's own subscription: one run per question in print mode with streamed
// JSON, kept apart from the user's own Claude Code settings, hooks, memory,
// MCP servers, slash commands and tools.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/brain/cli/find.hpp"
#include "modules/brain/engine.hpp"

namespace quenlo::modules::brain::cli {

// How long one answer may take.
inline constexpr std::chrono::milliseconds LIMIT = std::chrono::seconds(120);

inline constexpr std::string_view NOT_APART = "Claude Code cannot run apart from your own settings";

// The argument words: "-p", the isolation words, then the question's words.
[[nodiscard]] std::vector<std::string> claude_args(const std::vector<std::string>& isolation,
                                                   const std::vector<std::string>& question);

class Cli final : public engine::Engine {
  public:
    Cli(std::filesystem::path program, std::filesystem::path folder,
        std::optional<std::filesystem::path> config, bool searching, Isolation isolation,
        std::uint8_t model)
        : program(std::move(program)),
          folder(std::move(folder)),
          config(std::move(config)),
          searching(searching),
          isolation(isolation),
          model(model) {}

    [[nodiscard]] engine::Answer run(const engine::Request& request, const engine::OnText& on_text,
                                     const process::Stop& stop) override;
    [[nodiscard]] engine::Answer run_searching(const engine::Request& request,
                                               const engine::OnText& on_text,
                                               const engine::OnSearch& on_search,
                                               const process::Stop& stop) override;

    // The words this engine runs the tool with.
    [[nodiscard]] std::vector<std::string> words(const engine::Request& request) const;

    std::filesystem::path program;  // the claude file found
    std::filesystem::path folder;   // the child's working folder, made before each run
    std::optional<std::filesystem::path> config;  // the account's folder; none for the default
    bool searching = false;                       // the tool may search the web
    Isolation isolation = Isolation::None;
    std::uint8_t model = 0;  // index into model::MODEL_WORDS
    std::chrono::milliseconds limit = LIMIT;
};

}  // namespace quenlo::modules::brain::cli
