/*
 * Sends one request through curl and folds the streamed reply into an answer. `run_searching`
 * checks the model and address, finds the key, builds the config and body, then hands each output
 * line to one `Reader`. The reader's text, sources, pending queries and flags carry over from line
 * to line, so lines must reach it in the order they came. Once the process has ended, the timeout,
 * the stop and the server's error are looked at before the text, so a partial answer is returned
 * only when none of them occurred.
 */
#include "modules/brain/messages.hpp"

#include <algorithm>

#include "base/json.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/sources.hpp"
#include "modules/brain/trouble.hpp"

namespace quenlo::modules::brain::messages {

namespace {

namespace chars = module::talk::chars;
using json::Value;

// The most of a search call's input gathered.
constexpr std::size_t kSearchInput = 4095;

// Takes null and gives null, so lookups can be chained without a check at each step. The pointer
// leads into `object` and is good only while that value lives.
const Value* member(const Value* object, std::string_view key) {
    if (object == nullptr || !object->is_object())
        return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

// A missing key and a value that is not a string both give none; an empty string is still a value.
std::optional<std::string> text_at(const Value* object, std::string_view key) {
    const Value* value = member(object, key);
    if (value == nullptr || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

// A blank query counts as none. A search block that starts with an empty input therefore waits for
// its input in later deltas.
std::optional<std::string> query_of(const Value* input) {
    auto query = text_at(input, "query");
    if (!query || chars::is_blank(*query))
        return std::nullopt;
    return std::string(chars::trim(*query));
}

}  // namespace

void Reader::line(std::string_view line, const engine::OnText& on_text,
                  const engine::OnSearch& on_search) {
    // With its carriage returns removed, a blank line from a CRLF stream is seen as empty and
    // skipped, not kept in `rest`.
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.empty())
        return;
    if (line.starts_with("data:")) {
        // The 5 is the length of "data:"; trimming takes the optional space after it. Data that
        // does not parse is dropped and the stream reads on.
        const auto parsed = json::parse(chars::trim(line.substr(5)));
        if (parsed) {
            const Value& event = *parsed;
            std::optional<std::uint64_t> index;
            // A negative, fractional or missing index stays none: `block_at` then finds nothing
            // and `drop_block` does nothing. Text deltas do not use the index, so they still
            // count.
            if (const Value* at = member(&event, "index"); at && at->is_number_unsigned())
                index = at->get<std::uint64_t>();
            // The pointer leads into `blocks`, so it must not be used after a block is added or
            // erased.
            auto block_at = [&]() -> Block* {
                if (!index)
                    return nullptr;
                const auto found = std::find_if(blocks.begin(), blocks.end(),
                                                [&](const auto& b) { return b.first == *index; });
                return found == blocks.end() ? nullptr : &found->second;
            };
            auto drop_block = [&] {
                if (index) {
                    std::erase_if(blocks, [&](const auto& b) { return b.first == *index; });
                }
            };
            const std::string type = text_at(&event, "type").value_or("");
            if (type == "error") {
                // The message is preferred, then the error's type, then a fixed text. Reading goes
                // on, but `run_searching` returns this error even when some text has arrived.
                const Value* about = member(&event, "error");
                error = text_at(about, "message")
                            .or_else([&] { return text_at(about, "type"); })
                            .value_or("the server said no");
            } else if (type == "message_stop") {
                finished = true;
            } else if (type == "message_delta") {
                const auto reason = text_at(member(&event, "delta"), "stop_reason");
                if (reason == "pause_turn" || reason == "max_tokens")
                    cut = true;
            } else if (type == "content_block_start") {
                const Value* started = member(&event, "content_block");
                const std::string kind = text_at(started, "type").value_or("");
                // A search whose whole query came with the start event stays `Other`. Its stop
                // event then parses nothing, so the query is not told twice.
                Block block{Block::Other{}};
                if (kind == "server_tool_use" && text_at(started, "name") == "web_search") {
                    after_other = true;
                    if (auto query = query_of(member(started, "input")))
                        queries.push_back(std::move(*query));
                    else
                        block.what = Block::Search{};
                } else if (kind == "text") {
                    // Text blocks that follow each other join directly, while one that comes after
                    // another kind of block starts a new paragraph. "A", a search, "B" gives "A",
                    // an empty line, "B"; "A" then "B" alone gives "AB".
                    if (after_other && !chars::is_blank(text) && !engine::grow(text, "\n\n"))
                        full = true;
                    after_other = false;
                    block.what = Block::Text{};
                } else {
                    after_other = true;
                }
                if (index) {
                    // A start event that reuses an index replaces the old block, so there is at
                    // most one block per index.
                    drop_block();
                    blocks.emplace_back(*index, std::move(block));
                }
            } else if (type == "content_block_delta") {
                const Value* delta = member(&event, "delta");
                const std::string kind = text_at(delta, "type").value_or("");
                if (kind == "input_json_delta") {
                    Block* block = block_at();
                    auto* search = block ? std::get_if<Block::Search>(&block->what) : nullptr;
                    // Once the input is longer than the limit, further pieces are ignored. JSON
                    // left incomplete by this fails to parse at the block's stop and gives no
                    // query.
                    if (search && search->input.size() <= kSearchInput)
                        search->input += text_at(delta, "partial_json").value_or("");
                } else if (kind == "citations_delta") {
                    const Value* citation = member(delta, "citation");
                    if (text_at(citation, "type") == "web_search_result_location") {
                        sources::add(sources, text_at(citation, "title").value_or(""),
                                     text_at(citation, "url").value_or(""));
                    }
                } else if (kind == "text_delta") {
                    const auto piece = text_at(delta, "text").value_or("");
                    // The callback gets the whole text so far, not just the new piece. The piece
                    // that fills the answer is still reported; later ones are not.
                    if (!piece.empty() && !full) {
                        if (!engine::grow(text, piece))
                            full = true;
                        if (on_text)
                            on_text(text);
                    }
                }
            } else if (type == "content_block_stop") {
                if (const Block* block = block_at()) {
                    if (const auto* search = std::get_if<Block::Search>(&block->what)) {
                        // The pieces are fragments of JSON, so they can be parsed only when the
                        // block is complete.
                        if (const auto input = json::parse(search->input)) {
                            if (auto query = query_of(&*input))
                                queries.push_back(std::move(*query));
                        }
                    }
                }
                // This comes last because erasing the block would leave `block` and `search`
                // dangling.
                drop_block();
            }
        }
    } else if (!line.starts_with(':') && !line.starts_with("event:")) {
        // Comments and "event:" lines are left out, as the type is read from the data itself. What
        // remains is what `run_searching` reports when no answer came.
        openai::keep_line(rest, line);
    }
    // The list is emptied before any callback runs, so each query is told once, and it is emptied
    // even when there is no callback.
    std::vector<std::string> told = std::move(queries);
    queries.clear();
    for (const std::string& query : told) {
        if (on_search)
            on_search(query);
    }
}

std::string messages_body(const engine::Request& request, std::string_view model) {
    Value messages = Value::array();
    for (std::size_t i = 0; i < request.turns.size(); ++i) {
        const auto& [role, text] = request.turns[i];
        Value content = text;
        // Only the last turn carries the context, as a text block ahead of the turn's own text.
        // With three turns, turns 0 and 1 stay plain strings and turn 2 becomes an array of two
        // blocks.
        if (i + 1 == request.turns.size() && !request.context.empty()) {
            content = Value::array({{{"type", "text"}, {"text", request.context}},
                                    {{"type", "text"}, {"text", text}}});
        }
        messages.push_back({{"role", role == engine::Role::User ? "user" : "assistant"},
                            {"content", std::move(content)}});
    }
    const Value body = {
        {"max_tokens", request.max_tokens.value_or(1024)},
        {"messages", std::move(messages)},
        {"model", std::string(model)},
        {"stream", true},
        {"system", request.system},
        {"tools",
         Value::array(
             {{{"type", "web_search_20250305"}, {"name", "web_search"}, {"max_uses", 3}}})},
    };
    // With `replace`, invalid UTF-8 in a turn becomes the replacement character; the default
    // handler would throw. The -1 keeps the body on one line.
    return body.dump(-1, ' ', false, Value::error_handler_t::replace);
}

engine::Answer Native::run(const engine::Request& request, const engine::OnText& on_text,
                           const process::Stop& stop) {
    return run_searching(request, on_text, {}, stop);
}

engine::Answer Native::run_searching(const engine::Request& request, const engine::OnText& on_text,
                                     const engine::OnSearch& on_search, const process::Stop& stop) {
    // Both checks come before `key_for`, so no key is looked up for a blank model or an address
    // that will not be asked.
    if (chars::is_blank(endpoint.model))
        return std::unexpected(std::string(openai::NO_MODEL));
    const auto address = openai::check(endpoint.base);
    if (!address || !address->https)
        return std::unexpected(std::string(openai::NOT_ASKED));
    auto key = openai::key_for(endpoint, key_source);
    if (!key)
        return std::unexpected(key.error());
    // The lookup can succeed without a key or with an empty one; either way no key header is sent.
    // `used` is a view into `key`, which must outlive `failed`.
    const bool with_key = *key && !key->value().empty();
    const std::optional<std::string_view> used =
        with_key ? std::optional<std::string_view>(**key) : std::nullopt;
    // From here on every error leaves through this, so the key is scrubbed from whatever curl or
    // the server said.
    auto failed = [&](std::string_view error) -> engine::Answer {
        return std::unexpected(openai::scrub(error, used));
    };

    std::vector<std::string> headers{"Content-Type: application/json", "Accept: text/event-stream",
                                     "anthropic-version: " + std::string(VERSION)};
    if (with_key)
        headers.push_back("x-api-key: " + **key);
    // The headers, the key among them, travel in the config text and not in curl's argument list.
    const std::string config =
        openai::config_text(openai::address_of(endpoint.base, "/messages"), headers);
    Reader reader;
    const auto replied =
        openai::ask(program, openai::curl_args(true, address->here, openai::max_time(limit)),
                    config, messages_body(request, endpoint.model), limit, stop,
                    [&](std::string_view line) { reader.line(line, on_text, on_search); });
    if (!replied)
        return failed(replied.error());
    const process::Ended* ended = &replied->ended;
    // A timeout or a stop discards text already read, though `on_text` may have shown it.
    if (ended->timed_out)
        return failed(openai::TOO_LONG);
    if (ended->stopped)
        return failed(process::STOPPED);
    // A stream cut before its end cut the answer; past its end it cut nothing.
    if (ended->capped && !reader.finished)
        reader.full = true;
    // Scrubbing comes before the excerpt: a key cut in half by the excerpt would no longer match.
    if (reader.error)
        return failed(openai::excerpt(openai::scrub(*reader.error, used)));
    if (!chars::is_blank(reader.text)) {
        // Cited pages are added to the list split off from the text, so the joined answer has one
        // list.
        auto [answer, listed] = sources::split(reader.text);
        for (const module::talk::Source& source : reader.sources)
            sources::add(listed, source.title, source.url);
        std::string text = sources::join(answer, listed);
        // A stream that ended without "message_stop" counts as cut: its text is returned with the
        // mark for that, not as an error.
        return text + std::string(engine::end_mark(reader.full, reader.cut || !reader.finished));
    }
    const std::string_view rest = chars::trim(reader.rest);
    // Past the cap with nothing read: one line too long for it, never ended.
    if (ended->capped && rest.empty())
        return failed(trouble::OVERSIZED);
    // Silence needs all three: no other output, no complaint from a failed curl, and no status of
    // 300 or more. An empty reply with status 200 is silent; an empty one with status 500 goes on
    // to `failure`.
    if (rest.empty() && (ended->stderr.empty() || ended->ok) &&
        !(replied->status && replied->status->code >= 300))
        return failed(trouble::SILENT);
    return failed(replied->failure(rest, used));
}

}  // namespace quenlo::modules::brain::messages
