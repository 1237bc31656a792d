#pragma once
// The answerer over the Anthropic Messages API: one request streamed as
// server-sent events, with the web search tool offered, read into the
// answer, the searches the model makes and the pages it cites (kept as a
// sources list at the end of the answer). Only https addresses are asked.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "module/talk.hpp"
#include "modules/brain/engine.hpp"
#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain::messages {

// The API version the requests name.
inline constexpr std::string_view VERSION = "2026-10-21";

// One open content block of the reply.
struct Block {
    struct Text {};
    struct Search {
        std::string input;  // the JSON gathered for the search call's input
    };
    struct Other {};
    std::variant<Text, Search, Other> what;
};

// The state of one reply while its lines arrive.
struct Reader {
    std::string text;  // the answer so far, within the answer cap
    std::string rest;  // every line that is not an event (an error body, a proxy's page)
    std::vector<std::pair<std::uint64_t, Block>> blocks;  // open blocks by the server's index
    std::vector<std::string> queries;                     // searches not yet told
    std::vector<module::talk::Source> sources;            // pages cited so far
    std::optional<std::string> error;                     // an "error" event's message
    bool full = false;         // the answer reached the answer cap, or the output its cap
    bool finished = false;     // "message_stop" came
    bool cut = false;          // the stop reason was "max_tokens" or "pause_turn"
    bool after_other = false;  // the last block that started was not a text block

    void line(std::string_view line, const engine::OnText& on_text,
              const engine::OnSearch& on_search);
};

// The request body: compact JSON, keys in alphabetical order.
[[nodiscard]] std::string messages_body(const engine::Request& request, std::string_view model);

class Native final : public engine::Engine {
  public:
    explicit Native(openai::Endpoint endpoint, std::filesystem::path program = openai::CURL,
                    std::optional<openai::KeySource> key_source = std::nullopt)
        : endpoint(std::move(endpoint)),
          program(std::move(program)),
          key_source(std::move(key_source)) {}

    [[nodiscard]] engine::Answer run(const engine::Request& request, const engine::OnText& on_text,
                                     const process::Stop& stop) override;
    [[nodiscard]] engine::Answer run_searching(const engine::Request& request,
                                               const engine::OnText& on_text,
                                               const engine::OnSearch& on_search,
                                               const process::Stop& stop) override;

    openai::Endpoint endpoint;
    std::filesystem::path program;
    std::optional<openai::KeySource> key_source;
    std::chrono::milliseconds limit = openai::LIMIT;  // also curl's own "--max-time"
};

}  // namespace quenlo::modules::brain::messages
