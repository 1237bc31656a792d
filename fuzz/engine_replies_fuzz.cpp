// The readers of what the AI engines are sent back: the server-sent events of
// the OpenAI-compatible and Messages APIs, the claude tool's stream-json
// lines, Ollama's download lines, the sources list of an answer, the error
// texts sorted for the person and claude-accounts.json. Any bytes must give a
// sound reading within its caps, never a crash.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/log.hpp"
#include "base/text.hpp"
#include "modules/brain/cli/stream.hpp"
#include "modules/brain/messages.hpp"
#include "modules/brain/ollama.hpp"
#include "modules/brain/openai/compatible.hpp"
#include "modules/brain/sources.hpp"
#include "modules/brain/trouble.hpp"
#include "modules/claude_accounts/claude_accounts.hpp"

namespace {

using namespace quenlo;
using namespace quenlo::modules::brain;

void check(bool holds) {
    if (!holds)
        std::abort();
}

bool sound_text(const std::string& text) {
    return text.size() <= engine::ANSWER_CAP && base::valid_utf8(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // What the runner hands over: valid text, one line at a time.
    const std::string text = log::lossy_utf8(bytes);

    openai::Reader chat;
    messages::Reader native;
    cli::ClaudeStream stream;
    ollama::Pull pull;
    const process::Stop stop;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        chat.line(line, [](std::string_view whole) { check(whole.size() <= engine::ANSWER_CAP); });
        native.line(line, {}, [](std::string_view query) { check(!query.empty()); });
        stream.line(line, {}, {}, stop);
        (void)pull.line(line);
        start = end + 1;
    }
    check(sound_text(chat.text) && sound_text(chat.rest));
    check(sound_text(native.text) && sound_text(native.rest));
    check(native.sources.size() <= sources::MOST);
    for (const auto& source : native.sources)
        check(sources::web_address(source.url) == source.url);
    check(sound_text(stream.text) && sound_text(stream.said));

    const auto [answer, listed] = sources::split(text);
    check(listed.size() <= sources::MOST);
    const auto again = sources::split(sources::join(answer, listed));
    check(again.second.size() == listed.size());

    (void)trouble::of(text, trouble::Server::Here);
    check(trouble::short_reason(text).size() <= 120 * 4);
    const std::string scrubbed = openai::scrub(text, std::string_view(text).substr(0, 8));
    check(base::ascii_lower(scrubbed).find("authorization:") == std::string::npos);
    (void)openai::check(text);

    if (const auto names = modules::claude_accounts::from_text(bytes)) {
        if (const auto written = modules::claude_accounts::to_text(*names))
            check(modules::claude_accounts::from_text(*written) == names);
    }
    return 0;
}
