/*
 * Asks a chat-completions server one question through curl and turns the reply into an answer or
 * an error text. `run` settles the model, the address and the key before anything starts, then
 * feeds each reply line to a `Reader`, which sorts it into answer text, an error or leftover
 * lines. Once curl has ended, the first outcome that fits wins: time-out or stop, streamed text,
 * one whole JSON object, an error event, and last a failure told from the leftovers. Error texts
 * built after the key is known pass through `scrub`.
 */
#include "modules/brain/openai/compatible.hpp"

#include "module/talk/chars.hpp"
#include "modules/brain/openai/reply_error.hpp"
#include "modules/brain/trouble.hpp"

namespace quenlo::modules::brain::openai {

namespace {

namespace chars = module::talk::chars;

// The pointer leads into `reply`, so it is good only while `reply` lives. Null when "choices" is
// absent, not an array or empty.
const json::Value* first_choice(const json::Value& reply) {
    const auto choices = reply.find("choices");
    if (choices == reply.end() || !choices->is_array() || choices->empty())
        return nullptr;
    return &(*choices)[0];
}

// Takes null and gives null back, so lookups can be chained: with no "delta" in a choice, the
// search for "content" inside it ends in null without a test at each step.
const json::Value* member(const json::Value* object, std::string_view key) {
    if (object == nullptr || !object->is_object())
        return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

}  // namespace

std::optional<std::string> error_of(const json::Value& reply) {
    const json::Value* error = member(&reply, "error");
    if (error == nullptr)
        return std::nullopt;
    if (const json::Value* message = member(error, "message"); message && message->is_string())
        return message->get<std::string>();
    if (error->is_string())
        return error->get<std::string>();
    return std::string("the server said no");
}

void Reader::line(std::string_view line, const engine::OnText& on_text) {
    // Event lines may end in CR LF, and a CR left on would stay at the end of lines kept in
    // `rest`.
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.starts_with("data:")) {
        const std::string_view data = chars::trim(line.substr(5));
        // This end marker is not JSON, so it has to be matched before the parse, which would drop
        // it as unreadable.
        if (data == "[DONE]") {
            done = true;
            return;
        }
        const auto event = json::parse(data);
        if (!event)
            return;
        // `done` stays false here, so text that came before the error is later marked as
        // unfinished. The key is still in this message; `run` scrubs it.
        if (auto told = error_of(*event)) {
            error = engine::clip(*told).first;
            return;
        }
        const json::Value* choice = first_choice(*event);
        // Only a string ends the answer; a null reason on earlier pieces does not. There is no
        // return here because the same event may carry a last piece of text.
        if (const json::Value* reason = member(choice, "finish_reason");
            reason && reason->is_string()) {
            done = true;
        }
        const json::Value* content = member(member(choice, "delta"), "content");
        // After `full` further pieces are ignored, but events are still read, so `done` can yet be
        // set.
        if (content && content->is_string() && !full) {
            const auto& piece = content->get_ref<const std::string&>();
            if (!piece.empty()) {
                if (!engine::grow(text, piece))
                    full = true;
                // The listener gets the whole answer so far, not the new piece alone.
                if (on_text)
                    on_text(text);
            }
        }
        return;
    }
    if (line.starts_with(':') || line.starts_with("event:"))
        return;
    // Blank lines between events land here too, so `run` trims `rest` before judging whether it is
    // empty.
    keep_line(rest, line);
}

std::string chat_body(const engine::Request& request, std::string_view model) {
    json::Value messages = json::Value::array();
    messages.push_back({{"role", "system"}, {"content", request.system}});
    for (std::size_t i = 0; i < request.turns.size(); ++i) {
        const auto& [role, text] = request.turns[i];
        // The context goes in as a user message of its own just before the last turn: turns U1,
        // A1, U2 are sent as system, U1, A1, context, U2. Without turns it is not sent.
        if (i + 1 == request.turns.size() && !request.context.empty())
            messages.push_back({{"role", "user"}, {"content", request.context}});
        messages.push_back(
            {{"role", role == engine::Role::User ? "user" : "assistant"}, {"content", text}});
    }
    const json::Value body = {
        {"max_tokens", request.max_tokens.value_or(1024)},
        {"messages", std::move(messages)},
        {"model", std::string(model)},
        {"stream", true},
    };
    // With the default handler, text that is not valid UTF-8 would make the dump throw; here the
    // bad bytes become U+FFFD.
    return body.dump(-1, ' ', false, json::Value::error_handler_t::replace);
}

engine::Answer Compatible::run(const engine::Request& request, const engine::OnText& on_text,
                               const process::Stop& stop) {
    if (chars::is_blank(endpoint.model))
        return std::unexpected(std::string(NO_MODEL));
    // A key source counts as a key before it is read, and so does an empty key: both keep the
    // strict address rule.
    const bool keyless = !endpoint.key && !key_source;
    const auto address =
        endpoint.remote_plain && keyless ? check_keyless(endpoint.base) : check(endpoint.base);
    // Tested before `key_for`, so a refused address never causes the key source to be read.
    if (!address)
        return std::unexpected(std::string(NOT_ASKED));
    auto key = key_for(endpoint, key_source);
    if (!key)
        return std::unexpected(key.error());
    // `key_for` trims, so a key of white space alone is empty by now and no header is sent for it.
    const bool with_key = *key && !key->value().empty();
    const std::optional<std::string_view> used =
        with_key ? std::optional<std::string_view>(**key) : std::nullopt;
    auto failed = [&](std::string_view error) -> engine::Answer {
        return std::unexpected(scrub(error, used));
    };

    std::vector<std::string> headers{"Content-Type: application/json", "Accept: text/event-stream"};
    if (with_key)
        headers.push_back("Authorization: Bearer " + **key);
    const std::string config = config_text(address_of(endpoint.base, "/chat/completions"), headers);
    Reader reader;
    const auto replied = ask(program, curl_args(address->https, address->here, max_time(limit)),
                             config, chat_body(request, endpoint.model), limit, stop,
                             [&](std::string_view line) { reader.line(line, on_text); });
    if (!replied)
        return failed(replied.error());
    const process::Ended* ended = &replied->ended;
    // A time-out or a stop wins even over text already streamed: the caller gets the error, not
    // the partial answer.
    if (ended->timed_out)
        return failed(TOO_LONG);
    if (ended->stopped)
        return failed(process::STOPPED);
    // A stream cut before its end cut the answer; past its end it cut nothing.
    if (ended->capped && !reader.done)
        reader.full = true;
    // Text wins over an error event or a failed curl that came after it; the end mark is told
    // whether the server finished.
    if (!chars::is_blank(reader.text))
        return reader.text + std::string(engine::end_mark(reader.full, !reader.done));
    const std::string_view rest = chars::trim(reader.rest);
    // Past the cap with nothing read: one line too long for it, never ended.
    if (ended->capped && rest.empty())
        return failed(trouble::OVERSIZED);
    // The case of a server that sent no events: the answer sits in "message" instead of "delta".
    // The object was read whole, so only a cut by length can be marked.
    if (const auto reply = json::parse(rest)) {
        const json::Value* content = member(member(first_choice(*reply), "message"), "content");
        if (!member(&*reply, "error") && content && content->is_string()) {
            auto [answer, cut] = engine::clip(content->get_ref<const std::string&>());
            return answer + std::string(engine::end_mark(cut || reader.full, false));
        }
    }
    // Scrubbed before the excerpt shortens it, since a cut through the key would leave a part that
    // `scrub` cannot match.
    if (reader.error)
        return failed(excerpt(scrub(*reader.error, used)));
    return failed(replied->failure(rest, used));
}

}  // namespace quenlo::modules::brain::openai
