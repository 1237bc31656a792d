/*
 * Answers a question with one run of the command-line tool: the words carry the options and system
 * prompt, and the prompt itself goes in on standard input. Each output line goes to a
 * ClaudeStream, which gathers the text and has the caller's callbacks at hand while the tool is
 * still running. When the run is over, its ending and what the stream gathered are weighed in a
 * fixed order to give either an answer or an error text. The plain run takes the same path with an
 * empty search callback.
 */
#include "modules/brain/cli/cli.hpp"

#include <system_error>

#include "module/talk/chars.hpp"
#include "modules/brain/cli/stream.hpp"
#include "modules/brain/model.hpp"
#include "modules/brain/openai/request.hpp"
#include "modules/brain/trouble.hpp"

namespace quenlo::modules::brain::cli {

namespace {
namespace chars = module::talk::chars;
}  // namespace

std::vector<std::string> claude_args(const std::vector<std::string>& isolation,
                                     const std::vector<std::string>& question) {
    std::vector<std::string> words{"-p"};
    words.insert(words.end(), isolation.begin(), isolation.end());
    words.insert(words.end(), question.begin(), question.end());
    return words;
}

std::vector<std::string> Cli::words(const engine::Request& request) const {
    std::vector<std::string> apart;
    // None adds no words here, so the refusal in run_searching is what keeps such a tool from
    // being run with the user's settings.
    if (isolation == Isolation::SafeMode)
        apart = {"--safe-mode"};
    else if (isolation == Isolation::SettingSources)
        apart = {"--setting-sources", "", "--settings", "{\"disableAllHooks\":true}"};
    // An index past the end of MODEL_WORDS falls back to entry 0 instead of reading outside the
    // table.
    std::vector<std::string> question{
        "--model",
        std::string(model::MODEL_WORDS[model < model::MODEL_WORDS.size() ? model : 0]),
        "--output-format",
        "stream-json",
        "--verbose",
        "--include-partial-messages"};
    // The search tool is named twice: --tools makes it available, and --allowedTools grants it
    // beforehand, as dontAsk leaves no prompt through which it could be granted later.
    if (searching)
        question.insert(question.end(), {"--tools", "WebSearch", "--allowedTools", "WebSearch"});
    else
        question.insert(question.end(), {"--tools", ""});
    question.insert(question.end(), {"--strict-mcp-config", "--permission-mode", "dontAsk",
                                     "--disable-slash-commands", "--no-session-persistence",
                                     "--system-prompt", request.system});
    return claude_args(apart, question);
}

engine::Answer Cli::run(const engine::Request& request, const engine::OnText& on_text,
                        const process::Stop& stop) {
    return run_searching(request, on_text, {}, stop);
}

engine::Answer Cli::run_searching(const engine::Request& request, const engine::OnText& on_text,
                                  const engine::OnSearch& on_search, const process::Stop& stop) {
    // Refused before the folder is made or any process starts.
    if (isolation == Isolation::None)
        return std::unexpected(std::string(NOT_APART));
    process::Child child;
    child.program = program;
    child.args = words(request);
    child.input = request.as_prompt();
    child.folder = folder;
    child.env = claude_env(program, config);
    child.limit = limit;
    child.cap = process::STREAM_CAP;
    // A failure to make the folder is not reported here; the result depends on how the run itself
    // goes.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    ClaudeStream stream;
    const auto ended = process::run(
        child, stop, [&](std::string_view line) { stream.line(line, on_text, on_search, stop); });
    if (!ended)
        return std::unexpected(ended.error());
    // Tested before the timeout and the stop, so a run that reached the search cap still gives the
    // text it had. Only when both texts are blank does it become an error.
    if (stream.search_capped) {
        const std::string& kept = chars::is_blank(stream.text) ? stream.said : stream.text;
        if (chars::is_blank(kept))
            return std::unexpected(std::string(trouble::SEARCHES));
        return kept + "\n[searches]";
    }
    // From here a timeout or a stop discards any partial text, even if some has already gone to
    // on_text.
    if (ended->timed_out)
        return std::unexpected(std::string(openai::TOO_LONG));
    if (ended->stopped)
        return std::unexpected(std::string(process::STOPPED));
    // A stream cut before its outcome cut the answer; past it, nothing.
    if (ended->capped && !stream.outcome)
        stream.full = true;
    const std::string errors = openai::scrub(ended->stderr, std::nullopt);
    // An error told by the tool itself wins over any text gathered before it.
    if (stream.outcome) {
        if (const auto* error = std::get_if<ClaudeStream::Error>(&*stream.outcome))
            return std::unexpected(error->text);
    }
    // The first source with text wins: the outcome's answer, then said, then the raw text. A blank
    // outcome with "Hi" in said thus answers "Hi". With none of them, the error names the most
    // telling cause: output over the cap, then the tool's error output, then silence.
    std::string answer;
    if (const auto* said =
            stream.outcome ? std::get_if<ClaudeStream::Answer>(&*stream.outcome) : nullptr;
        said && !chars::is_blank(said->text)) {
        answer = said->text;
    } else if (!stream.said.empty()) {
        answer = stream.said;
    } else if (!stream.text.empty()) {
        answer = stream.text;
    } else if (ended->capped) {
        return std::unexpected(std::string(trouble::OVERSIZED));
    } else if (!errors.empty()) {
        return std::unexpected(errors);
    } else {
        return std::unexpected(std::string(trouble::SILENT));
    }
    return answer + std::string(engine::end_mark(stream.full, !stream.outcome));
}

}  // namespace quenlo::modules::brain::cli
