#pragma once
// What a failed HTTP reply says, told short and clean: the HTTP status, then
// the error's own message when the body is JSON (even broken JSON), else a
// short excerpt of the body without its markup, bytes that were not text
// and control characters; a redirect is named as one, with the host it
// points to. A hostile body never reaches the person raw.

#include <optional>
#include <string>
#include <string_view>

namespace quenlo::modules::brain::openai {

// The line curl writes after the reply (its "--write-out"), which the
// reply's own lines cannot stand in for: it comes after all of them.
inline constexpr std::string_view STATUS_MARK = "quenlo:status ";
// curl's write-out for it: the status and the address a redirect points to.
inline constexpr std::string_view STATUS_WRITE_OUT =
    "\nquenlo:status %{response_code} %{redirect_url}\n";

struct Status {
    int code = 0;          // 0 when no reply came
    std::string location;  // where a redirect points, as the server said it

    friend bool operator==(const Status&, const Status&) = default;
};

// The status told by a line of curl's output; none for any other line.
[[nodiscard]] std::optional<Status> status_of(std::string_view line);

// Characters of the body or message kept at most.
inline constexpr std::size_t EXCERPT_CHARS = 100;

// The body as a short clean excerpt: control characters, U+FFFD and markup
// tags dropped, white space made one space, at most EXCERPT_CHARS characters
// cut on a grapheme ("…" after a cut). Empty when nothing readable is left.
[[nodiscard]] std::string excerpt(std::string_view body);

// The error's own message of a JSON body: "error"."message", "error" as a
// text, a top-level "message" or "detail", or, in JSON too broken to read,
// the first "message" string it holds; as an excerpt, the key scrubbed from
// it before it is cut (a cut could leave part of the key). None when there
// is none.
[[nodiscard]] std::optional<std::string> json_message(std::string_view body,
                                                      std::optional<std::string_view> key);

// The failure of a reply that gave no answer, first line for the person:
// - a redirect: "HTTP 302: a redirect to host.example";
// - a JSON error: "HTTP 401: {its message}";
// - a web server's error page (a status of 400 or more): "HTTP 500: {its title}";
// - another body: "HTTP 502: {excerpt}";
// - an error status without a body: "HTTP 500: the answer was empty";
// - nothing at all: "the answer was empty", or curl's own line when it said one.
// Without a status (curl stopped before it could say one) the same without
// the "HTTP n: ". Past a body that is not JSON, curl's own error line, when
// it said one, follows on the next line: failures are sorted by the status
// as it names it.
// The key sent, when one was, is scrubbed from what is told.
[[nodiscard]] std::string failure_text(const std::optional<Status>& status, std::string_view body,
                                       std::string_view curl_said,
                                       std::optional<std::string_view> key);

}  // namespace quenlo::modules::brain::openai
