#pragma once
// What one line of a coding agent's log says, for the few kinds of line the
// agents module counts. Every line is JSON; a line of another kind, or one
// that cannot be read, says nothing.
//
// Claude Code (a transcript under "projects"): an assistant message with its
// token usage. A message streamed in parts is written once per part, with the
// same message id; the counts of the last part are the message's.
//
// Codex (a session log under "sessions" or "archived_sessions"): the
// session's running token totals and the rate-limit windows the service
// reported with them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::modules::agents::scan {

// Token counts.
struct Tokens {
    std::uint64_t input = 0;
    std::uint64_t output = 0;
    std::uint64_t cache_write = 0;  // Claude: written to the prompt cache
    std::uint64_t cache_read = 0;   // read from the prompt cache

    std::uint64_t total() const { return input + output + cache_write + cache_read; }
    Tokens& operator+=(const Tokens& other);
    friend bool operator==(const Tokens&, const Tokens&) = default;
};

// One assistant message of a Claude Code transcript.
struct Reply {
    std::string id;  // the message's id (its request's id when it has none)
    std::string session;
    std::string model;
    std::uint64_t at = 0;  // seconds since 1970
    Tokens tokens;
};

// The longest line read as JSON (a reply that wrote a large file is long).
inline constexpr std::size_t max_counted_line = 16u << 20;

std::optional<Reply> claude_reply(std::string_view line);

// One rate-limit window as Codex reports it.
struct Limit {
    double used = 0;                         // percent
    std::uint32_t minutes = 0;               // the window's length; 0 unknown
    std::optional<std::uint64_t> resets_at;  // seconds since 1970
};

// A Codex "token_count" event.
struct Count {
    std::uint64_t at = 0;
    std::optional<Tokens> totals;  // the session's totals so far
    std::optional<Limit> primary;
    std::optional<Limit> secondary;
};

std::optional<Count> codex_count(std::string_view line);

}  // namespace quenlo::modules::agents::scan
