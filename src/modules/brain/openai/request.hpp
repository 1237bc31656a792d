#pragma once
// The one form of every HTTP request of the brain: /usr/bin/curl with fixed
// words on its command line, the request's address and headers as a curl
// configuration text on its standard input, so no key ever shows in a
// process list, and its JSON body in a sealed file in memory (a line of the
// configuration holds at most 100 KiB); a key holding a control character
// is refused before it could end a header line. The reply is read line by
// line. Error texts pass through `scrub` before they leave an engine, so no
// secret reaches the log. Only a local server without a key may sit on
// another machine over plain HTTP (`check_keyless`): it is the user's
// choice, and the settings say it is not private.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/brain/openai/reply_error.hpp"
#include "modules/brain/process.hpp"

namespace quenlo::modules::brain::openai {

// The one HTTP client.
inline constexpr std::string_view CURL = "/usr/bin/curl";
// Every HTTP engine's time limit, and curl's own "--max-time".
inline constexpr std::chrono::milliseconds LIMIT = std::chrono::seconds(120);

// Where and what to ask.
struct Endpoint {
    std::string base;                // the server's base address ("https://api.example/v1")
    std::string model;               // sent as stored
    std::optional<std::string> key;  // the API key when the brain already holds it
    // A local server (Ollama, LM Studio) the user placed on another machine:
    // plain HTTP is then allowed, never with a key.
    bool remote_plain = false;
};

// Reads a key from the keyring by its account name: the key, none when there
// is no item, or an error text.
using KeyReader =
    std::function<std::expected<std::optional<std::string>, std::string>(std::string_view account)>;

// Where a key lives when it is not in the endpoint.
struct KeySource {
    KeyReader read;
    std::string account;
};

// Why an address is refused.
enum class Refusal : std::uint8_t {
    Scheme,  // empty, or not "https://" or "http://"
    Plain,   // plain HTTP to another machine
    Odd,     // anything else: white space, quotes, a user part, a bad port...
};

// What an accepted address is.
struct Address {
    bool https = false;
    bool here = false;  // the host is this computer (localhost, 127.0.0.1, ::1)

    friend bool operator==(const Address&, const Address&) = default;
};

// The address rule of every request: an http or https URL by QUrl's strict
// reading, with a host and no user part, and none of the characters curl's
// configuration or a shell could take apart.
[[nodiscard]] std::expected<Address, Refusal> check(std::string_view address);

// The address rule of a request that carries no key, to a local server the
// user may have placed on another machine: plain HTTP there passes too (it is
// not private, and the settings say so).
[[nodiscard]] std::expected<Address, Refusal> check_keyless(std::string_view address);

// curl's words: no settings file of the user, no proxy for this computer's
// own servers, one scheme also on redirects, the error body kept, the rest
// of the request from standard input.
[[nodiscard]] std::vector<std::string> curl_args(bool https, bool here, std::string_view max_time);

// A value in curl's configuration syntax: quoted, with tab, line feed,
// carriage return, double quote and backslash escaped.
[[nodiscard]] std::string quoted(std::string_view text);

// Where curl reads a request's body: the file `ask` hands it over in. A line
// of curl's configuration holds at most 100 KiB, so a long question in the
// configuration itself never reached the server.
inline constexpr std::string_view BODY_FILE = "/dev/fd/3";

// The configuration text: "url = ...", one "header = ..." per header, then
// "data-binary = "@/dev/fd/3"", the body's file, then "write-out = ..." for
// the status line after the reply (STATUS_WRITE_OUT); a line feed after each.
[[nodiscard]] std::string config_text(std::string_view url,
                                      const std::vector<std::string>& headers);

// The base trimmed of white space and every trailing "/", then `path`.
[[nodiscard]] std::string address_of(std::string_view base, std::string_view path);

// Drops the lines that look like an authorization header and replaces the
// key (trimmed, when longer than 3 bytes) by "…".
[[nodiscard]] std::string scrub(std::string_view text, std::optional<std::string_view> key);

// A key that holds a control character (a pasted line break) would break out
// of its header line: it is refused with this text before anything runs.
inline constexpr std::string_view KEY_CONTROL =
    "the API key holds a line break or another control character";
// The error of a key that is refused, or nothing for a good one.
[[nodiscard]] std::optional<std::string> bad_key(std::string_view key);

// The errors the HTTP engines give before anything runs.
inline constexpr std::string_view NO_MODEL = "no model named";
inline constexpr std::string_view NOT_ASKED = "this address may not be asked";
inline constexpr std::string_view KEY_GONE = "the API key is no longer in the keyring";
inline constexpr std::string_view TOO_LONG = "it took too long";

// The key to send: the endpoint's, else the source's, else none; the
// source's error, KEY_GONE when it has none, or KEY_CONTROL.
[[nodiscard]] std::expected<std::optional<std::string>, std::string> key_for(
    const Endpoint& endpoint, const std::optional<KeySource>& source);

// curl's "--max-time" for a limit: whole seconds, rounded up.
[[nodiscard]] std::string max_time(std::chrono::milliseconds limit);

// How curl ended, and the status it told after the reply (none when it was
// stopped before it could).
struct Replied {
    process::Ended ended;
    std::optional<Status> status;

    // The failure of a reply that gave no answer (`failure_text`), with
    // curl's own error line when it failed.
    [[nodiscard]] std::string failure(std::string_view body,
                                      std::optional<std::string_view> key) const;
};

// Runs curl with the words, the configuration text on its standard input and
// the body as BODY_FILE, under the limit and the stream's cap
// (`process::STREAM_CAP`), each line of the reply to `on_line` but curl's
// status line after it.
[[nodiscard]] std::expected<Replied, std::string> ask(
    const std::filesystem::path& program, std::vector<std::string> words, std::string config,
    std::string body, std::chrono::milliseconds limit, const process::Stop& stop,
    const std::function<void(std::string_view)>& on_line);

// Appends a line and a line feed to `rest` within the answer cap.
void keep_line(std::string& rest, std::string_view line);

}  // namespace quenlo::modules::brain::openai
