/*
 * Formats JSON text from plain values, so a test names the counts and times it cares about and
 * defaults fill in the rest. Both kinds of line get their time through stamp, and codex_line puts
 * in one window_json object for each window given. Strings go in unescaped, so ids, sessions and
 * models must hold no quotes or backslashes. Lines come back without a line break; whoever writes
 * them to a file adds it.
 */
#pragma once
// Lines of the coding agents' logs, made by the tests: a Claude Code
// assistant message with its usage, and a Codex token count with its
// rate-limit windows.

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quenlo::modules::agents::testing {

// "2023-11-14T22:13:20Z" for 1'700'000'000.
inline std::string stamp(std::uint64_t unix_secs) {
    const auto t = static_cast<time_t>(unix_secs);
    struct tm utc {};
    ::gmtime_r(&t, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 123 and 10 print as 2023-11. The fixed .123
    // makes readers cope with a fraction.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.123Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Tests fill this by position, so the order of the fields matters. The model comes last so that
// counts can be given without it.
struct Message {
    std::string id = "msg_1";
    std::uint64_t at = 1'700'000'000;
    std::string session = "s1";
    std::uint64_t input = 10;
    std::uint64_t output = 20;
    std::uint64_t cache_write = 0;
    std::uint64_t cache_read = 0;
    std::string model = "claude-sonnet";
};

inline std::string claude_line(const Message& m) {
    // Doubled braces print as single ones. The arguments follow the JSON, where the output comes
    // after both cache counts, unlike in Message.
    return fmt::format(
        R"({{"parentUuid":null,"isSidechain":false,"type":"assistant","sessionId":"{}",)"
        R"("timestamp":"{}","requestId":"req_{}","message":{{"id":"{}","type":"message",)"
        R"("role":"assistant","model":"{}","content":[{{"type":"text","text":"hi"}}],)"
        R"("usage":{{"input_tokens":{},"cache_creation_input_tokens":{},)"
        R"("cache_read_input_tokens":{},"output_tokens":{}}}}}}})",
        m.session, stamp(m.at), m.id, m.id, m.model, m.input, m.cache_write, m.cache_read,
        m.output);
}

inline std::string claude_user_line(std::uint64_t at) {
    return fmt::format(
        R"({{"type":"user","sessionId":"s1","timestamp":"{}","message":{{"role":"user",)"
        R"("content":"what does usage mean?"}}}})",
        stamp(at));
}

struct Reported {
    double used = 0;
    std::uint32_t minutes = 300;
    // An end may be told as a Unix time, as seconds from the line's time, as both or not at all;
    // what is unset is left out of the JSON.
    std::optional<std::uint64_t> resets_at;
    std::optional<std::uint64_t> resets_in;
};

inline std::string window_json(const Reported& w) {
    // The object stays open here so that the optional keys can follow; the return closes it.
    std::string out = fmt::format(R"({{"used_percent":{},"window_minutes":{})", w.used, w.minutes);
    if (w.resets_at)
        out += fmt::format(R"(,"resets_at":{})", *w.resets_at);
    if (w.resets_in)
        out += fmt::format(R"(,"resets_in_seconds":{})", *w.resets_in);
    return out + "}";
}

inline std::string codex_line(std::uint64_t at, std::uint64_t input, std::uint64_t cached,
                              std::uint64_t output, std::optional<Reported> primary = std::nullopt,
                              std::optional<Reported> secondary = std::nullopt) {
    std::string limits = "null";
    if (primary || secondary) {
        limits = "{";
        if (primary)
            limits += R"("primary":)" + window_json(*primary);
        if (secondary)
            limits += std::string(primary ? "," : "") + R"("secondary":)" + window_json(*secondary);
        limits += "}";
    }
    // The total is input plus output, since cached is already within input: 5200 with 2048 cached
    // and 14 out gives 5214.
    return fmt::format(
        R"({{"timestamp":"{}","type":"event_msg","payload":{{"type":"token_count",)"
        R"("info":{{"total_token_usage":{{"input_tokens":{},"cached_input_tokens":{},)"
        R"("output_tokens":{},"reasoning_output_tokens":0,"total_tokens":{}}},)"
        R"("last_token_usage":{{"input_tokens":1}}}},"rate_limits":{}}}}})",
        stamp(at), input, cached, output, input + output, limits);
}

}  // namespace quenlo::modules::agents::testing
