#pragma once
// The claude tool's stream-json output read line by line into the answer
// text, the web searches it makes and its final result. At the fourth search
// the tool is stopped: the brain allows three.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "modules/brain/engine.hpp"
#include "modules/brain/process.hpp"

namespace quenlo::modules::brain::cli {

// Searches that stop the tool.
inline constexpr std::size_t SEARCH_LIMIT = 4;

struct ClaudeStream {
    struct Answer {
        std::string text;
    };
    struct Error {
        std::string text;
    };
    std::optional<std::variant<Answer, Error>> outcome;  // what the "result" line said
    std::string text;  // the answer streamed so far, within the answer cap
    std::string said;  // the last "assistant" message's text, within the answer cap
    // Every web search seen: the tool-use id (or "?" and the query) and its query.
    std::vector<std::pair<std::string, std::optional<std::string>>> searches;
    std::vector<std::string> pending;  // queries not yet told
    bool full = false;                 // the answer reached the answer cap somewhere
    bool after_tool = false;           // a tool use started since the last text block
    bool search_capped = false;        // the search limit was reached and the tool stopped

    // Records one web search.
    void search(std::optional<std::string_view> id, std::optional<std::string_view> query);

    // Handles one line of output; may stop the run through `stop`.
    void line(std::string_view line, const engine::OnText& on_text,
              const engine::OnSearch& on_search, const process::Stop& stop);
};

}  // namespace quenlo::modules::brain::cli
