/*
 * Turns the tool's JSON lines into streamed text, search notices and a final outcome. `line`
 * parses one line and acts on its "type": stream events grow `text`, a whole assistant message
 * replaces `said`, and a result line sets `outcome`. Stream events and assistant messages can both
 * report the same search, so both go through `search`, which keeps one entry per search and queues
 * its query in `pending`. `line` empties that queue before it checks the search limit. Lines must
 * arrive in output order, since the state carries over between calls.
 */
#include "modules/brain/cli/stream.hpp"

#include <algorithm>

#include "base/json.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::brain::cli {

namespace {

namespace chars = module::talk::chars;
using json::Value;

// A null or non-object input gives null, so lookups can be nested without a check at each level.
// The pointer leads into the parsed value and is valid only while that lives.
const Value* member(const Value* object, std::string_view key) {
    if (object == nullptr || !object->is_object())
        return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

std::optional<std::string_view> text_at(const Value* object, std::string_view key) {
    const Value* value = member(object, key);
    if (value == nullptr || !value->is_string())
        return std::nullopt;
    return std::string_view(value->get_ref<const std::string&>());
}

}  // namespace

void ClaudeStream::search(std::optional<std::string_view> id,
                          std::optional<std::string_view> query) {
    if (query) {
        // A blank query counts as none, which leaves an entry with an id open for the real query
        // later.
        query = chars::trim(*query);
        if (query->empty())
            query.reset();
    }
    std::string key;
    // Without an id the query itself is the key, so the same query seen twice without ids counts
    // as one search.
    if (id)
        key = std::string(*id);
    else if (query)
        key = "?" + std::string(*query);
    else
        return;
    const auto known = std::find_if(searches.begin(), searches.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (known != searches.end()) {
        if (known->second || !query)
            return;
        // An id first seen without a query gets it here. Example: a block start with id "a" and no
        // query adds an entry and queues nothing; a later message with "a" and "weather" queues
        // "weather" once, and the count stays 1.
        known->second = std::string(*query);
        pending.emplace_back(*query);
        return;
    }
    searches.emplace_back(std::move(key),
                          query ? std::optional<std::string>(*query) : std::nullopt);
    if (query)
        pending.emplace_back(*query);
}

void ClaudeStream::line(std::string_view line, const engine::OnText& on_text,
                        const engine::OnSearch& on_search, const process::Stop& stop) {
    // Once capped, even a "result" line is ignored, so `outcome` keeps what it had.
    if (search_capped)
        return;
    const auto parsed = json::parse(chars::trim(line));
    const std::string_view type = parsed ? text_at(&*parsed, "type").value_or("") : "";
    if (type == "assistant") {
        const Value* content = member(member(&*parsed, "message"), "content");
        if (content && content->is_array()) {
            std::string joined;
            for (const Value& element : *content) {
                const auto kind = text_at(&element, "type");
                if (kind == "tool_use" && text_at(&element, "name") == "WebSearch")
                    search(text_at(&element, "id"), text_at(member(&element, "input"), "query"));
                if (kind == "text") {
                    if (const auto piece = text_at(&element, "text"))
                        joined += *piece;
                }
            }
            // A message with tool uses alone leaves the earlier `said` in place.
            if (!joined.empty()) {
                auto [kept, cut] = engine::clip(joined);
                said = std::move(kept);
                full = full || cut;
            }
        }
    } else if (type == "stream_event") {
        const Value* event = member(&*parsed, "event");
        const auto kind = text_at(event, "type");
        if (kind == "content_block_start") {
            const Value* block = member(event, "content_block");
            const auto block_kind = text_at(block, "type");
            if (block_kind == "text") {
                // Text after a tool use starts a new paragraph. The break is not announced here;
                // it reaches `on_text` with the next delta.
                if (after_tool && !chars::is_blank(text)) {
                    after_tool = false;
                    if (!engine::grow(text, "\n\n"))
                        full = true;
                }
            } else if (block_kind == "server_tool_use" || block_kind == "tool_use") {
                after_tool = true;
                if (text_at(block, "name") == "WebSearch")
                    search(text_at(block, "id"), text_at(member(block, "input"), "query"));
            }
        } else if (kind == "content_block_delta") {
            const Value* delta = member(event, "delta");
            const auto piece = text_at(delta, "text");
            // After a cut nothing more is appended, as a later, shorter piece could fit and leave
            // a gap in the answer.
            if (text_at(delta, "type") == "text_delta" && piece && !piece->empty() && !full) {
                if (!engine::grow(text, *piece))
                    full = true;
                if (on_text)
                    on_text(text);
            }
        }
    } else if (type == "result") {
        auto [result, cut] = engine::clip(text_at(&*parsed, "result").value_or(""));
        full = full || cut;
        const Value* is_error = member(&*parsed, "is_error");
        const bool error = is_error != nullptr && *is_error == Value(true);
        const Value* subtype = member(&*parsed, "subtype");
        // A missing or non-text subtype does not count against the result.
        const bool success =
            subtype == nullptr || !subtype->is_string() || *subtype == Value("success");
        if (!error && success) {
            outcome = Answer{std::move(result)};
        } else if (!result.empty()) {
            outcome = Error{std::move(result)};
        } else {
            // With no result text the subtype serves as the error, such as "error_max_turns".
            outcome = Error{std::string(text_at(&*parsed, "subtype").value_or("error"))};
        }
    }
    std::vector<std::string> told = std::move(pending);
    pending.clear();
    for (const std::string& query : told) {
        if (on_search)
            on_search(query);
    }
    // Checked after the queries are told, so the search that reaches the limit is still reported.
    if (searches.size() >= SEARCH_LIMIT) {
        search_capped = true;
        stop.stop();
    }
}

}  // namespace quenlo::modules::brain::cli
