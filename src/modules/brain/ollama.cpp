/*
 * Finds out whether Ollama is installed, asks its local server which models it holds, and
 * downloads a model. `look` and `pull` both refuse an address that is not plain HTTP on this
 * computer, then run curl with its config on standard input. `look` reads the reply whole and
 * falls back on what is installed when anything goes wrong. `pull` feeds each line to a `Pull`,
 * whose state decides the result once curl has ended.
 */
#include "modules/brain/ollama.hpp"

#include <fmt/format.h>

#include <system_error>

#include "base/json.hpp"
#include "base/text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain::ollama {

namespace {

namespace chars = module::talk::chars;
namespace fs = std::filesystem;
using json::Value;

// With the error code, a path that cannot be examined counts as no file and does not throw.
bool is_file(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// Only a plain address on this computer is asked.
bool asks_here(std::string_view base) {
    const auto address = openai::check(base);
    return address && !address->https && address->here;
}

std::optional<std::string> text_of(const Value& object, std::string_view key) {
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

// A negative or fractional number counts as missing, so `Pull` adds up whole byte counts only.
std::optional<std::uint64_t> count_of(const Value& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_unsigned())
        return std::nullopt;
    return found->get<std::uint64_t>();
}

bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '/' || c == ':' || c == '_';
}

// Unsigned addition wraps on overflow, and the sum is then smaller than either operand. The
// maximum plus 1 wraps to 0, so the maximum is returned.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum < a ? std::numeric_limits<std::uint64_t>::max() : sum;
}

}  // namespace

Installed installed(const std::optional<fs::path>& home) {
    Installed found;
    std::vector<fs::path> entries{"/usr/share/applications/ollama.desktop",
                                  "/usr/local/share/applications/ollama.desktop"};
    std::vector<fs::path> commands{"/usr/local/bin/ollama", "/usr/bin/ollama"};
    if (home) {
        entries.push_back(*home / ".local/share/applications/ollama.desktop");
        commands.push_back(*home / ".local/bin/ollama");
    }
    // The first entry that exists wins, so the shared ones come before the one in the home
    // directory.
    for (const fs::path& entry : entries) {
        if (is_file(entry)) {
            found.app = entry;
            break;
        }
    }
    for (const fs::path& command : commands)
        found.command = found.command || is_file(command);
    return found;
}

std::string tagged(std::string_view model) {
    std::string name = base::ascii_lower(chars::trim(model));
    // Only the part after the last slash is searched for a tag, because a colon before it may
    // belong to a port. "localhost:5000/Llama" becomes "localhost:5000/llama:latest".
    const std::size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string::npos
                                      ? std::string_view(name)
                                      : std::string_view(name).substr(slash + 1);
    if (last.find(':') == std::string_view::npos)
        name += ":latest";
    return name;
}

std::vector<std::string> names(std::string_view reply) {
    std::vector<std::string> kept;
    const auto parsed = json::parse(chars::trim(reply));
    if (!parsed || !parsed->is_object())
        return kept;
    const auto models = parsed->find("models");
    if (models == parsed->end() || !models->is_array())
        return kept;
    for (const Value& entry : *models) {
        // "name" is preferred and "model" is the fallback; an entry with neither is skipped.
        auto name = text_of(entry, "name");
        if (!name)
            name = text_of(entry, "model");
        if (!name)
            continue;
        std::string_view shown = chars::trim(*name);
        while (shown.ends_with(":latest"))
            shown.remove_suffix(7);
        // Names that are empty, longer than 40 bytes or hold other characters are passed over and
        // do not use up one of the four places.
        if (shown.empty() || shown.size() > 40 ||
            !std::all_of(shown.begin(), shown.end(), name_char)) {
            continue;
        }
        kept.emplace_back(shown);
        if (kept.size() == 4)
            break;
    }
    return kept;
}

std::vector<std::string> curl_args(std::uint64_t limit_secs,
                                   const std::array<std::string_view, 3>& extra) {
    // "-q" must come first, or curl would still read the user's own config file. The two protocol
    // options keep both the request and any redirect on plain HTTP.
    std::vector<std::string> words{
        "-q",    "--noproxy", "*",        "--proto",      "=http",      "--proto-redir",
        "=http", "--globoff", "--silent", "--show-error", "--max-time", std::to_string(limit_secs)};
    for (const std::string_view word : extra)
        words.emplace_back(word);
    // curl reads the rest of its config from standard input, so callers must put the URL in
    // `child.input`.
    words.emplace_back("--config");
    words.emplace_back("-");
    return words;
}

Look look(std::string_view base, std::string_view model, const Installed& installed,
          const fs::path& curl) {
    // The application is preferred to the command when both are installed.
    auto not_answering = [&] {
        if (installed.app)
            return Look{OllamaState::App, {}};
        return Look{installed.command ? OllamaState::Command : OllamaState::Absent, {}};
    };
    if (!asks_here(base))
        return not_answering();
    process::Child child;
    child.program = curl;
    child.args = curl_args(2, {"--connect-timeout", "1", "--fail"});
    // The address rule leaves no double quote or backslash to escape.
    child.input = fmt::format("url = \"{}\"\n", openai::address_of(base, "/api/tags"));
    // One second longer than curl's own limit of 2, so curl normally gives up by itself first.
    child.limit = std::chrono::seconds(3);
    std::string reply;
    const auto ended = process::run(child, process::Stop(), [&](std::string_view line) {
        reply += line;
        reply += '\n';
    });
    if (!ended || !ended->ok)
        return not_answering();
    const auto parsed = json::parse(chars::trim(reply));
    if (!parsed || !parsed->is_object())
        return not_answering();
    const auto models = parsed->find("models");
    if (models == parsed->end() || !models->is_array())
        return not_answering();
    // Both sides are compared in tagged form, so "Llama3" matches a server's "llama3:latest".
    const std::string wanted = tagged(model);
    bool found = false;
    for (const Value& entry : *models) {
        for (const std::string_view key : {"name", "model"}) {
            if (const auto name = text_of(entry, key); name && tagged(*name) == wanted)
                found = true;
        }
    }
    // `names` filters the entries and stops at four, so the state can be `Ready` while the wanted
    // model is not in the list.
    return Look{found ? OllamaState::Ready : OllamaState::NoModel, names(reply)};
}

std::optional<Progress> Pull::line(std::string_view text) {
    const auto parsed = json::parse(chars::trim(text));
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const Value& said = *parsed;
    // The mere presence of the key is a failure, even with a null value. A string is used as it
    // is, an object gives its "message", and anything else gives `PULL_FAILED`.
    if (const auto error = said.find("error"); error != said.end()) {
        std::string why = text_of(said, "error")
                              .or_else([&] { return text_of(*error, "message"); })
                              .value_or(std::string(PULL_FAILED));
        failure = std::string(chars::first(why, 200));
        return std::nullopt;
    }
    const auto status = text_of(said, "status");
    if (status == "success")
        succeeded = true;
    auto sums = [&] {
        std::pair<std::uint64_t, std::uint64_t> sum{0, 0};
        for (const auto& [digest, counts] : layers) {
            sum.first = saturating_add(sum.first, counts.first);
            sum.second = saturating_add(sum.second, counts.second);
        }
        return sum;
    };
    // The sums are taken before and after the line so that a repeated line, which changes nothing,
    // is not reported again.
    const auto before = sums();
    const auto digest = text_of(said, "digest");
    const auto total = count_of(said, "total");
    if (digest && total) {
        // A missing count is 0 and one above the total is held to it: 120 of 100 is stored as 100
        // of 100.
        const std::uint64_t completed = std::min(count_of(said, "completed").value_or(0), *total);
        // Keyed by digest, a later line for the same layer replaces its counts and does not add to
        // them.
        layers[*digest] = {completed, *total};
        finishing = false;
    } else if (!succeeded) {
        // Needs at least one layer seen, so "pulling manifest" at the start does not count, while
        // a status such as "verifying" after the layers does. The "success" line leaves the flag
        // as it was.
        finishing =
            status && !status->empty() && !layers.empty() && !status->starts_with("pulling");
    }
    const auto after = sums();
    // In the closing steps the sums stand still, so each such line is reported for the flag alone.
    if (finishing || after != before)
        return Progress{after.first, after.second, finishing};
    return std::nullopt;
}

std::expected<void, std::string> pull(std::string_view base, std::string_view model,
                                      const fs::path& curl,
                                      const std::function<void(const Progress&)>& on_progress,
                                      const process::Stop& stop) {
    if (!asks_here(base))
        return std::unexpected(std::string(PULL_NOT_HERE));
    const std::string_view name = chars::trim(model);
    if (name.empty())
        return std::unexpected(std::string(openai::NO_MODEL));
    std::string body =
        Value{{"model", std::string(name)}, {"name", std::string(name)}, {"stream", true}}.dump(
            -1, ' ', false, Value::error_handler_t::replace);
    // The body sits inside double quotes in curl's config, so its quotes and backslashes are
    // escaped a second time. A name with a quote, `a"b`, is `a\"b` in the JSON and `a\\\"b` in the
    // config. Line breaks were already escaped by `dump`.
    std::string escaped;
    for (const char c : body) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    process::Child child;
    child.program = curl;
    // Unlike `look`, this leaves out "--fail", so the body of an HTTP error still arrives and
    // `Pull::line` can read the server's reason.
    child.args = curl_args(21600, {"--no-buffer", "--connect-timeout", "2"});
    child.input = fmt::format(
        "url = \"{}\"\nheader = \"Content-Type: application/json\"\ndata-binary = \"{}\"\n",
        openai::address_of(base, "/api/pull"), escaped);
    child.limit = std::chrono::seconds(21600);
    // A long download prints progress lines for up to six hours, so its output is not capped.
    child.cap = process::NO_CAP;
    Pull state;
    const auto ended = process::run(child, stop, [&](std::string_view line) {
        if (const auto progress = state.line(line); progress && on_progress)
            on_progress(*progress);
    });
    if (!ended)
        return std::unexpected(ended.error());
    // The order of these checks decides which cause is told. A stop comes first, then the server's
    // own error. Success is tested before the timeout, so a download that reported "success"
    // counts even if curl then ran out of time.
    if (ended->stopped)
        return std::unexpected(std::string(process::STOPPED));
    if (state.failure)
        return std::unexpected(*state.failure);
    if (state.succeeded)
        return {};
    if (ended->timed_out)
        return std::unexpected(std::string(openai::TOO_LONG));
    if (!ended->stderr.empty())
        return std::unexpected(ended->stderr);
    // Reached when curl ended without a complaint and the server sent neither "success" nor an
    // error.
    return std::unexpected(std::string(PULL_UNFINISHED));
}

}  // namespace quenlo::modules::brain::ollama
