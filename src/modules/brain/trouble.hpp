#pragma once
// The kinds of failure shown to the person: an engine's raw error text (the
// claude tool's message, curl's error line, a server's error, a system error
// or one of the engines' markers) sorted by known phrases, and the sentence of
// the brain's text table that tells each kind.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/i18n.hpp"

namespace quenlo::modules::brain::trouble {

// The markers the engines give instead of a message.
inline constexpr std::string_view SEARCHES =
    "quenlo:searches";                                       // the tool stopped after its searches
inline constexpr std::string_view SILENT = "quenlo:silent";  // no answer at all
// The output passed its cap before any answer could be read: one
// line too long for the cap, a stream that never breaks.
inline constexpr std::string_view OVERSIZED = "quenlo:oversized";

// The kind of failure, numbered as a turn's `trouble` byte stores it.
enum class Trouble : std::uint8_t {
    Offline,       // the service cannot be reached over the network
    NotRunning,    // a local server refuses connections (it is not running)
    Key,           // the API key or the sign-in was refused
    Quota,         // a usage, rate or billing limit was reached
    Busy,          // the service is overloaded or failing on its side
    Model,         // the service does not have the model asked for
    SignIn,        // the claude tool wants the person to log in
    Slow,          // the answer took too long
    SearchCapped,  // the claude tool was stopped after its searches
    Silent,        // the engine gave no answer at all
    Gone,          // the program file is no longer where it was found
    Oversized,     // the reply was too large to read before any answer came
    Other,         // anything else, with its short reason
};

// A sorted failure: its kind and, for `Trouble::Other`, the short reason.
struct Failure {
    Trouble kind = Trouble::Other;
    std::string reason;

    friend bool operator==(const Failure&, const Failure&) = default;
};

// Where the engine runs, for the rule on refused connections.
enum class Server : std::uint8_t { Remote, Here };

// Sorts an error text into its kind. Pure.
[[nodiscard]] Failure of(std::string_view error, Server server);

// The first non-blank line, trimmed, without curl's "curl: ", cut to 120
// characters and without the full stops at its end.
[[nodiscard]] std::string short_reason(std::string_view error);

// Which engine met the failure: some kinds have their own sentence for it.
enum class Asker : std::uint8_t {
    Api,         // a web service with a key (Messages, OpenAI-compatible)
    ClaudeTool,  // the claude command-line tool
    Ollama,      // the local Ollama server
    Local,       // another local server (LM Studio, a custom address)
};

// The text key of the sentence for a failure met by `asker`; `ollama_here`
// tells whether Ollama is installed on this computer.
[[nodiscard]] std::string_view key_of(Trouble kind, Asker asker, bool ollama_here);

// The sentence itself: {server} is the engine's name, {model} the model asked
// for, {why} the short reason.
[[nodiscard]] std::string sentence(const Failure& failure, Asker asker, bool ollama_here,
                                   std::string_view server, std::string_view model,
                                   const i18n::Tr& tr);

// The sentences in English and French, for the brain's text table.
[[nodiscard]] std::span<const i18n::Pair> texts_en();
[[nodiscard]] std::span<const i18n::Pair> texts_fr();

}  // namespace quenlo::modules::brain::trouble
