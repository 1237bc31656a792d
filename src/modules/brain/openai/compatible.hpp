#pragma once
// The answerer over any server that speaks the OpenAI chat-completions
// protocol: the OpenAI API, a custom address with the user's key, the
// Anthropic API when the brain does not search the web, and the local
// servers without a key (Ollama's /v1 endpoint, LM Studio, a custom one).
// The reply streams as server-sent events; a server that ignores "stream"
// and sends one JSON object is read too.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "modules/brain/engine.hpp"
#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain::openai {

// The local servers' own addresses on this computer.
inline constexpr std::string_view OLLAMA_BASE = "http://localhost:11434/v1";
inline constexpr std::string_view LM_STUDIO_BASE = "http://localhost:1234/v1";

// The error a JSON reply holds: "error"."message", else "error" as a text,
// else "the server said no"; nothing without "error".
[[nodiscard]] std::optional<std::string> error_of(const json::Value& reply);

// The state of one reply while its lines arrive.
struct Reader {
    std::string text;                  // the answer so far, within the answer cap
    std::string rest;                  // lines that are not events
    std::optional<std::string> error;  // an error event's message
    bool full = false;                 // the answer reached the answer cap, or the output its cap
    bool done = false;                 // the server said the answer is complete

    void line(std::string_view line, const engine::OnText& on_text);
};

// The request body: compact JSON, keys in alphabetical order.
[[nodiscard]] std::string chat_body(const engine::Request& request, std::string_view model);

class Compatible final : public engine::Engine {
  public:
    explicit Compatible(Endpoint endpoint, std::filesystem::path program = CURL,
                        std::optional<KeySource> key_source = std::nullopt)
        : endpoint(std::move(endpoint)),
          program(std::move(program)),
          key_source(std::move(key_source)) {}

    [[nodiscard]] engine::Answer run(const engine::Request& request, const engine::OnText& on_text,
                                     const process::Stop& stop) override;

    Endpoint endpoint;
    std::filesystem::path program;
    std::optional<KeySource> key_source;
    std::chrono::milliseconds limit = LIMIT;  // also curl's own "--max-time"
};

}  // namespace quenlo::modules::brain::openai
