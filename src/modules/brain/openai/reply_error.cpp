/*
 * Turns a reply that gave no answer into a short text for the person. `status_of` picks the status
 * out of curl's output while the reply is read; afterwards `failure_text` tries a redirect, a JSON
 * message, an error page's title and a plain excerpt, in that order, and falls back to curl's own
 * line or a fixed text. Text taken from the server goes through `excerpt`, and bodies and messages
 * go through `scrub` before that, because the key can only be matched while it is whole.
 */
#include "modules/brain/openai/reply_error.hpp"

#include <fmt/format.h>

#include <QString>
#include <QUrl>
#include <charconv>

#include "base/json.hpp"
#include "base/outside_text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain::openai {

namespace {

namespace chars = module::talk::chars;

constexpr std::string_view REPLACEMENT = "\uFFFD";

// The text without its markup tags ("<h1>", "</body>"): each becomes a space.
std::string without_tags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        // A missing "<" and a missing ">" both leave `close` at npos, so one test covers them. The
        // rest is then kept as it is: "1 < 2" loses nothing.
        const std::size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        // The space keeps words apart that only a tag divided: "a<br>b" becomes "a b", not "ab".
        out += ' ';
        at = close + 1;
    }
    return out;
}

std::string without_replacements(std::string text) {
    for (std::size_t at = text.find(REPLACEMENT); at != std::string::npos;
         at = text.find(REPLACEMENT, at)) {
        text.replace(at, REPLACEMENT.size(), " ");
    }
    return text;
}

const json::Value* member(const json::Value& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Accepts the null that `member` gives for an absent key, so both can be nested without a test
// between them.
std::optional<std::string> text_of(const json::Value* value) {
    if (value == nullptr || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

// The message a readable JSON reply holds.
std::optional<std::string> message_of(const json::Value& reply) {
    // Once there is an "error", the top-level "message" and "detail" are not looked at: {"error":
    // {"code": 5}} gives the fixed text.
    if (const json::Value* error = member(reply, "error")) {
        if (auto message = text_of(member(*error, "message")))
            return message;
        if (auto text = text_of(error))
            return text;
        return std::string("the server said no");
    }
    if (auto message = text_of(member(reply, "message")))
        return message;
    return text_of(member(reply, "detail"));
}

// The first "message" string of JSON too broken to read: its text up to
// its closing quote (or the end), its escapes read where they can be.
std::optional<std::string> scanned_message(std::string_view body) {
    const std::size_t key = body.find("\"message\"");
    if (key == std::string_view::npos)
        return std::nullopt;
    std::size_t at = key + std::string_view("\"message\"").size();
    // Colons and blanks are skipped in any number, as the JSON is known to be broken. A value that
    // is not a string gives none.
    while (at < body.size() && (body[at] == ' ' || body[at] == '\t' || body[at] == ':'))
        ++at;
    if (at >= body.size() || body[at] != '"')
        return std::nullopt;
    const std::size_t start = at;
    // A backslash takes the next character with it, so an escaped quote does not end the string.
    for (++at; at < body.size() && body[at] != '"'; ++at) {
        if (body[at] == '\\')
            ++at;
    }
    // When the body ends in a backslash, the double step leaves `at` one past the size; the `min`
    // brings it back. The opening quote stays in `literal`, the closing one does not.
    const std::string_view literal = body.substr(start, std::min(at, body.size()) - start);
    // With a closing quote added, the piece is a JSON string of its own and the parser reads its
    // escapes: "no \"x\" he, cut off there, gives no "x" he. A bad or half escape fails the parse,
    // and the raw text is used without its opening quote.
    if (const auto read = json::parse(std::string(literal) + "\""); read && read->is_string())
        return read->get<std::string>();
    return std::string(literal.substr(1));
}

// An error page's own title ("<title>500 Internal Server Error</title>"),
// without the status number it repeats; none when the body is not a page
// or its title is empty.
std::optional<std::string> page_title(std::string_view body, int code) {
    const std::string_view trimmed = chars::trim(body);
    if (!trimmed.starts_with('<'))
        return std::nullopt;
    // Only this exact spelling is found; a tag with attributes or capitals gives no title, and
    // `failure_text` then uses an excerpt of the page.
    const std::size_t open = trimmed.find("<title>");
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = open + std::string_view("<title>").size();
    const std::size_t close = trimmed.find('<', start);
    std::string title = excerpt(trimmed.substr(
        start, close == std::string_view::npos ? std::string_view::npos : close - start));
    const std::string number = std::to_string(code);
    // The space must follow the number: for 500, "500 Internal Server Error" is shortened, while
    // "5000 errors" stays whole.
    if (title.starts_with(number + " "))
        title.erase(0, number.size() + 1);
    if (title.empty())
        return std::nullopt;
    return title;
}

}  // namespace

std::optional<Status> status_of(std::string_view line) {
    if (!line.starts_with(STATUS_MARK))
        return std::nullopt;
    line.remove_prefix(STATUS_MARK.size());
    Status status;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), status.code);
    // `from_chars` accepts a minus sign, hence the lower bound. The 000 that curl writes when no
    // reply came is read as 0 and is a valid status.
    if (error != std::errc() || status.code < 0 || status.code > 999)
        return std::nullopt;
    // `end` points just past the digits, so what follows is the redirect address, empty when there
    // is none.
    status.location =
        std::string(chars::trim(line.substr(static_cast<std::size_t>(end - line.data()))));
    return status;
}

std::string excerpt(std::string_view body) {
    const std::string clean =
        without_replacements(without_tags(base::without_controls(body, base::Breaks::ToSpace)));
    // A text never has more characters than bytes, so this limit cuts nothing. It gives the tidied
    // text in full to compare with: measured against `body`, removed tags alone would look like a
    // cut.
    const std::string whole = base::tidy_name(clean, clean.size());
    std::string kept = base::tidy_name(whole, EXCERPT_CHARS);
    if (kept.size() < whole.size())
        kept += "…";
    return kept;
}

std::optional<std::string> json_message(std::string_view body,
                                        std::optional<std::string_view> key) {
    const std::string_view trimmed = chars::trim(body);
    // Only an object is taken for an error in JSON; a body that starts with anything else is left
    // to the title and the excerpt.
    if (!trimmed.starts_with('{'))
        return std::nullopt;
    std::optional<std::string> message;
    if (const auto reply = json::parse(trimmed))
        message = message_of(*reply);
    else
        message = scanned_message(trimmed);
    if (!message)
        return std::nullopt;
    std::string shown = excerpt(scrub(*message, key));
    // A message with nothing readable in it still counts as one, so `failure_text` does not go on
    // to show the raw JSON.
    if (shown.empty())
        shown = "the server said no";
    return shown;
}

std::string failure_text(const std::optional<Status>& status, std::string_view body,
                         std::string_view curl_said, std::optional<std::string_view> key) {
    // A missing status and a status of 0 are treated alike: neither gets the "HTTP n: " prefix.
    const int code = status ? status->code : 0;
    const std::string prefix = code > 0 ? fmt::format("HTTP {}: ", code) : std::string();
    if (code >= 300 && code < 400) {
        const QUrl url(QString::fromUtf8(status->location.data(),
                                         static_cast<qsizetype>(status->location.size())));
        // Only the host is told, not the path or query. A relative redirect address has no host
        // and gives just "a redirect".
        const std::string host = excerpt(url.host().toStdString());
        return prefix + (host.empty() ? std::string("a redirect") : "a redirect to " + host);
    }
    if (auto message = json_message(body, key))
        return prefix + *message;
    // A web server's error page says what went wrong in its title; the rest
    // of the page repeats it around a server's name.
    const std::string scrubbed = scrub(body, key);
    // Below 400 a page is no error page, so its title is not preferred and the excerpt speaks for
    // it.
    const std::optional<std::string> title =
        code >= 400 ? page_title(scrubbed, code) : std::nullopt;
    const std::string text = title.value_or(excerpt(scrubbed));
    const std::string_view said = chars::trim(curl_said);
    if (text.empty()) {
        // An error status is the server's own, told by its number: curl's
        // line after it still sorts the failures its status names.
        if (code >= 400)
            return prefix + "the answer was empty" + (said.empty() ? "" : "\n" + std::string(said));
        // Here the status is below 300 or unknown, and the number is left out: a 200 with no body
        // and a silent curl gives only "the answer was empty".
        if (!said.empty())
            return std::string(said);
        return "the answer was empty";
    }
    std::string told = prefix + text;
    if (!said.empty())
        told += "\n" + std::string(said);
    return told;
}

}  // namespace quenlo::modules::brain::openai
