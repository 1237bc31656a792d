/*
 * Turns one line of an agent's log into counts, or into nothing when the line is of another kind.
 * Both readers go the same way: a cheap search of the raw text, then the JSON parse, then checks
 * of the type and time. Small helpers make missing or mistyped fields harmless: a count becomes 0,
 * a text empty. Nothing is kept between calls, so adding up replies and comparing Codex's running
 * totals is left to the caller.
 */
#include "modules/agents/scan/lines.hpp"

#include <cmath>

#include "base/json.hpp"
#include "modules/agents/scan/time.hpp"

namespace quenlo::modules::agents::scan {

namespace {

using json::Value;

// Depth enough for the agents' lines; deeper text is not theirs.
constexpr int max_depth = 64;

// The length is checked before parsing, so that an overlong line costs no memory for its tree.
// Valid JSON that is not an object is refused too.
std::optional<Value> parsed(std::string_view line) {
    if (line.size() > max_counted_line)
        return std::nullopt;
    json::Options options;
    options.max_depth = max_depth;
    options.duplicates = json::Duplicates::Note;
    auto read = json::parse_with(line, options);
    if (!read || !read->value.is_object())
        return std::nullopt;
    return std::move(read->value);
}

// Null when the key is missing or `object` is no object, so lookups can be chained. The pointer
// leads into `object` and is good only as long as that lives.
const Value* member(const Value& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Empty for a missing field and for one that is not a string; callers cannot tell these from an
// empty text.
std::string text(const Value& object, std::string_view key) {
    const Value* found = member(object, key);
    return found != nullptr && found->is_string() ? found->get<std::string>() : std::string();
}

// A count: a whole number of at least 0 (a fraction is cut, anything else is 0).
std::uint64_t count(const Value& object, std::string_view key) {
    const Value* found = member(object, key);
    if (found == nullptr || !found->is_number())
        return 0;
    // Taken before the signed case, whose type could not hold a count above 2^63 - 1.
    if (found->is_number_unsigned())
        return found->get<std::uint64_t>();
    if (found->is_number_integer())
        return found->get<std::int64_t>() < 0
                   ? 0
                   : static_cast<std::uint64_t>(found->get<std::int64_t>());
    const double value = found->get<double>();
    // The upper bound lies just under 2^64 (about 1.845e19), as converting a larger double would
    // be undefined. 12.9 becomes 12.
    return std::isfinite(value) && value > 0 && value < 1.8e19 ? static_cast<std::uint64_t>(value)
                                                               : 0;
}

std::optional<double> number(const Value& object, std::string_view key) {
    const Value* found = member(object, key);
    if (found == nullptr || !found->is_number())
        return std::nullopt;
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<Limit> limit(const Value& limits, std::string_view key, std::uint64_t at) {
    const Value* window = member(limits, key);
    if (window == nullptr || !window->is_object())
        return std::nullopt;
    const auto used = number(*window, "used_percent");
    // The use is the one field a window cannot do without; an unknown length or reset is still
    // worth telling.
    if (!used)
        return std::nullopt;
    Limit out;
    out.used = *used;
    // Held to 32 bits, so that an absurd length does not wrap round to a small one.
    out.minutes = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(count(*window, "window_minutes"), UINT32_MAX));
    // The absolute time wins. Otherwise the seconds are counted from the line's own time, not from
    // now, since old lines are read too: 90 seconds in a line written at 1,000 give 1,090.
    if (const auto resets = number(*window, "resets_at"); resets && *resets > 0) {
        out.resets_at = static_cast<std::uint64_t>(*resets);
    } else if (const auto in = number(*window, "resets_in_seconds"); in && *in >= 0 && at > 0) {
        out.resets_at = at + static_cast<std::uint64_t>(*in);
    }
    return out;
}

}  // namespace

Tokens& Tokens::operator+=(const Tokens& other) {
    input += other.input;
    output += other.output;
    cache_write += other.cache_write;
    cache_read += other.cache_read;
    return *this;
}

// The tests on the raw text only rule lines out; a user's text may hold the same words, so the
// type is checked again after the parse.
std::optional<Reply> claude_reply(std::string_view line) {
    // Most lines (the user's turns, tool results) carry no counts: skip them unread.
    if (line.find("\"usage\"") == std::string_view::npos ||
        line.find("\"assistant\"") == std::string_view::npos) {
        return std::nullopt;
    }
    const auto value = parsed(line);
    if (!value || text(*value, "type") != "assistant")
        return std::nullopt;
    // These pointers lead into `value`, which therefore has to live until the end.
    const Value* message = member(*value, "message");
    const Value* usage = message != nullptr ? member(*message, "usage") : nullptr;
    if (usage == nullptr || !usage->is_object())
        return std::nullopt;
    Reply reply;
    reply.id = text(*message, "id");
    if (reply.id.empty())
        reply.id = text(*value, "requestId");
    const auto at = unix_of(text(*value, "timestamp"));
    // The id is what makes the parts of one message count once, and the time gives it its day;
    // without either the reply could not be counted rightly.
    if (reply.id.empty() || !at)
        return std::nullopt;
    reply.at = *at;
    reply.session = text(*value, "sessionId");
    reply.model = text(*message, "model");
    // The stand-in replies Claude Code writes itself (errors, interruptions) cost nothing.
    if (reply.model == "<synthetic>")
        return std::nullopt;
    reply.tokens.input = count(*usage, "input_tokens");
    reply.tokens.output = count(*usage, "output_tokens");
    reply.tokens.cache_write = count(*usage, "cache_creation_input_tokens");
    reply.tokens.cache_read = count(*usage, "cache_read_input_tokens");
    return reply;
}

std::optional<Count> codex_count(std::string_view line) {
    if (line.find("\"token_count\"") == std::string_view::npos)
        return std::nullopt;
    const auto value = parsed(line);
    if (!value)
        return std::nullopt;
    const Value* payload = member(*value, "payload");
    if (payload == nullptr || text(*payload, "type") != "token_count")
        return std::nullopt;
    const auto at = unix_of(text(*value, "timestamp"));
    if (!at)
        return std::nullopt;
    // A line with neither totals nor limits still gives a count, with its time alone.
    Count out;
    out.at = *at;
    const Value* info = member(*payload, "info");
    const Value* totals = info != nullptr ? member(*info, "total_token_usage") : nullptr;
    if (totals != nullptr && totals->is_object()) {
        Tokens tokens;
        const std::uint64_t cached = count(*totals, "cached_input_tokens");
        const std::uint64_t input = count(*totals, "input_tokens");
        // Codex counts the cached part of the input inside the input.
        tokens.input = input > cached ? input - cached : 0;
        tokens.cache_read = cached;
        tokens.output = count(*totals, "output_tokens");
        out.totals = tokens;
    }
    // Read apart from the totals: either can be there without the other.
    if (const Value* limits = member(*payload, "rate_limits"); limits != nullptr) {
        out.primary = limit(*limits, "primary", out.at);
        out.secondary = limit(*limits, "secondary", out.at);
    }
    return out;
}

}  // namespace quenlo::modules::agents::scan
