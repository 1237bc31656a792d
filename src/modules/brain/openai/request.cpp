/*
 * Builds, runs and reads one curl call. `check` and `key_for` decide whether a request may be made
 * and with which key; `address_of`, `config_text` and `curl_args` prepare it; `ask` runs it and
 * parts curl's status line from the reply's own lines. The pieces travel apart: fixed words as
 * arguments, address and headers on standard input, the body as an attached file. `scrub` works on
 * the way back, taking the key and header-like lines out of texts to be shown.
 */
#include "modules/brain/openai/request.hpp"

#include <fmt/format.h>

#include <QString>
#include <QUrl>

#include "base/text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/engine.hpp"

namespace quenlo::modules::brain::openai {

namespace {

namespace chars = module::talk::chars;

// Covers tab, line feed, DEL and the range 0x80 to 0x9F. It must be given decoded characters: as
// single bytes, 0x80 to 0x9F are ordinary parts of UTF-8 letters.
bool is_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::expected<Address, Refusal> check(std::string_view given) {
    // `address_of` trims in the same way, so the blanks ignored here do not reach curl either.
    const std::string_view address = chars::trim(given);
    if (address.empty())
        return std::unexpected(Refusal::Scheme);
    // What curl's configuration or a shell could take apart, and white space
    // QUrl would let through (a no-break space).
    for (const chars::Char c : chars::decode(address)) {
        if (chars::is_space(c.cp) || is_control(c.cp) || c.cp == U'"' || c.cp == U'\\' ||
            c.cp == U'{' || c.cp == U'}') {
            return std::unexpected(Refusal::Odd);
        }
    }
    // QUrl's default mode repairs bad input. A repaired address would differ from the text curl is
    // given, so the strict reading is needed.
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    const QString scheme = url.scheme();  // lower case
    Address result;
    result.https = scheme == QStringLiteral("https");
    if (!result.https && scheme != QStringLiteral("http"))
        return std::unexpected(Refusal::Scheme);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::unexpected(Refusal::Odd);
    const QString host = url.host();  // lower case, without an IPv6 address's brackets
    // The host is compared by its text and never looked up, so any other name for this computer
    // counts as another machine.
    result.here = host == QStringLiteral("localhost") || host == QStringLiteral("127.0.0.1") ||
                  host == QStringLiteral("::1");
    // This must stay the last test: `check_keyless` turns `Plain` into a pass, relying on
    // everything else about the address having been accepted.
    if (!result.https && !result.here)
        return std::unexpected(Refusal::Plain);
    return result;
}

std::expected<Address, Refusal> check_keyless(std::string_view address) {
    auto checked = check(address);
    // `Plain` already says the address is neither https nor on this computer, which is what the
    // two false values state.
    if (!checked && checked.error() == Refusal::Plain)
        return Address{false, false};
    return checked;
}

std::vector<std::string> curl_args(bool https, bool here, std::string_view max_time) {
    // curl obeys "-q" only as its first argument; anywhere later the user's settings file would
    // still be read.
    std::vector<std::string> words{"-q"};
    if (here) {
        words.emplace_back("--noproxy");
        words.emplace_back("*");
    }
    const std::string proto = https ? "=https" : "=http";
    // No word asks curl to follow redirects, so a 3xx comes back as the reply and `failure_text`
    // can name it. "--fail-with-body" makes a status of 400 or more a failure of curl while its
    // body is still delivered. "--no-buffer" lets streamed lines arrive as they are sent.
    for (const std::string_view word :
         {std::string_view("--proto"), std::string_view(proto), std::string_view("--proto-redir"),
          std::string_view(proto), std::string_view("--globoff"), std::string_view("--silent"),
          std::string_view("--show-error"), std::string_view("--no-buffer"),
          std::string_view("--fail-with-body"), std::string_view("--max-time"), max_time,
          std::string_view("--config"), std::string_view("-")}) {
        words.emplace_back(word);
    }
    return words;
}

std::string quoted(std::string_view text) {
    // An unescaped quote would end the value early, and a raw line feed would end the option's
    // line, so the rest could be read as another option.
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    return out;
}

std::string config_text(std::string_view url, const std::vector<std::string>& headers) {
    std::string text = fmt::format("url = {}\n", openai::quoted(url));
    for (const std::string& header : headers)
        text += fmt::format("header = {}\n", openai::quoted(header));
    // The "@" makes curl read the body from that file; "data-binary" sends it unchanged, where
    // plain "data" would strip line breaks.
    text += fmt::format("data-binary = {}\n", openai::quoted("@" + std::string(BODY_FILE)));
    // The text begins with a line feed, so the status starts a line of its own even when the body
    // does not end with one.
    text += fmt::format("write-out = {}\n", openai::quoted(STATUS_WRITE_OUT));
    return text;
}

std::string address_of(std::string_view base, std::string_view path) {
    std::string_view trimmed = chars::trim(base);
    // `path` brings its own slash: a base ending in "/v1//" with "/chat/completions" ends in
    // "/v1/chat/completions".
    while (trimmed.ends_with('/'))
        trimmed.remove_suffix(1);
    return std::string(trimmed) + std::string(path);
}

std::string scrub(std::string_view text, std::optional<std::string_view> key) {
    std::string kept;
    bool first = true;
    for (std::string_view line : chars::lines(text)) {
        const std::string lower = base::ascii_lower(line);
        // The whole line goes, whatever else it holds, so a body sent as a single line can vanish
        // entirely. The lower-case copy serves only the search; kept lines are unchanged.
        if (lower.find("authorization:") != std::string::npos ||
            lower.find("bearer ") != std::string::npos ||
            lower.find("api-key:") != std::string::npos) {
            continue;
        }
        if (!first)
            kept += '\n';
        kept += line;
        first = false;
    }
    if (key) {
        const std::string_view secret = chars::trim(*key);
        // A very short key would also match inside ordinary words and spoil the text.
        if (secret.size() > 3) {
            // The search goes on after the inserted mark, so each round moves forward and the loop
            // ends.
            for (std::size_t at = kept.find(secret); at != std::string::npos;
                 at = kept.find(secret, at + std::string_view("…").size())) {
                kept.replace(at, secret.size(), "…");
            }
        }
    }
    // Tells a text that was removed from one that was blank to begin with: a blank one comes back
    // blank, and `failure_text` can then say the answer was empty.
    if (chars::is_blank(kept) && !chars::is_blank(text))
        return "the server's answer is not shown, it may hold a key";
    return kept;
}

std::optional<std::string> bad_key(std::string_view key) {
    // Trimmed first, so a line break at the end of a pasted key is no reason to refuse it; one in
    // the middle is.
    for (const chars::Char c : chars::decode(chars::trim(key))) {
        if (is_control(c.cp))
            return std::string(KEY_CONTROL);
    }
    return std::nullopt;
}

std::expected<std::optional<std::string>, std::string> key_for(
    const Endpoint& endpoint, const std::optional<KeySource>& source) {
    std::optional<std::string> key = endpoint.key;
    // A key in the endpoint wins even when it is empty, and the source is not read then.
    if (!key && source && source->read) {
        auto read = source->read(source->account);
        if (!read)
            return std::unexpected(read.error());
        // A source that was read and held nothing is an error, unlike having no source at all,
        // which gives no key and lets the request go on without one.
        if (!*read)
            return std::unexpected(std::string(KEY_GONE));
        key = std::move(*read);
    }
    if (key) {
        if (auto refused = bad_key(*key))
            return std::unexpected(*refused);
        key = std::string(chars::trim(*key));
    }
    return key;
}

std::string max_time(std::chrono::milliseconds limit) {
    // Rounding down would turn 500 ms into 0, which curl takes as no limit; rounded up it is 1,
    // and 1500 ms becomes 2.
    return std::to_string(std::chrono::ceil<std::chrono::seconds>(limit).count());
}

std::string Replied::failure(std::string_view body, std::optional<std::string_view> key) const {
    // curl's error output is passed on only when it failed; after a good end it is left out of the
    // message.
    return failure_text(status, body, ended.ok ? std::string_view() : ended.stderr, key);
}

std::expected<Replied, std::string> ask(const std::filesystem::path& program,
                                        std::vector<std::string> words, std::string config,
                                        std::string body, std::chrono::milliseconds limit,
                                        const process::Stop& stop,
                                        const std::function<void(std::string_view)>& on_line) {
    process::Child child;
    child.program = program;
    child.args = std::move(words);
    child.input = std::move(config);
    child.attached = std::move(body);
    child.limit = limit;
    child.cap = process::STREAM_CAP;
    std::optional<Status> status;
    // A time-out, a stop or a reached cap is not an error of this call: it is noted in `ended`,
    // and the caller has to look there.
    auto ended = process::run(child, stop, [&](std::string_view line) {
        // The reply may hold a line like curl's own: the last one is curl's.
        if (auto told = status_of(line)) {
            // Each match replaces the one before and is kept from `on_line`. A line with the mark
            // but no valid number is handed on as part of the reply.
            status = std::move(told);
            return;
        }
        if (on_line)
            on_line(line);
    });
    if (!ended)
        return std::unexpected(ended.error());
    return Replied{*ended, std::move(status)};
}

void keep_line(std::string& rest, std::string_view line) {
    (void)engine::grow(rest, line);
    // The line feed is counted against the cap as well. What does not fit is dropped without a
    // sign; JSON cut that way no longer parses, and `scanned_message` can still find its message.
    if (rest.size() < engine::ANSWER_CAP)
        rest += '\n';
}

}  // namespace quenlo::modules::brain::openai
