#pragma once
// What an engine receives and what comes back: the system text (the
// creature's persona and the rules that always hold), the data of what the
// modules show fenced by a fresh random tag as untrusted, the conversation
// so far, and the answer read back into a text to show and at most one
// proposal for the user to confirm. Also the two side requests: a remark
// said again in the creature's voice, and a pick of things worth
// remembering. Every instruction is English whatever the user's language.
// Pure functions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/i18n.hpp"
#include "base/json.hpp"
#include "module/talk.hpp"
#include "modules/brain/engine.hpp"
#include "modules/brain/prefs.hpp"
#include "modules/brain/voice.hpp"

namespace quenlo::modules::brain::prompt {

// Who speaks and how.
struct Persona {
    std::optional<std::string> own;  // the user's own voice, when on and not blank
    std::string name;                // the creature's name
    const voice::Voice* voice = &voice::JELLY;
    i18n::Lang lang = i18n::Lang::En;
    i18n::Address address = i18n::Address::Tu;
    Flair flair = Flair::Marked;
};

// Whether this question may search the web.
enum class Search : std::uint8_t {
    Searching,  // asked with web search
    Off,        // not now, but the engine could if the user turned it on
    Unable,     // the engine cannot search
};

// Everything one question needs.
struct Ask {
    std::string search_place;  // where the search switch is, as the user reads it
    std::string answerer;      // who answers, in words; empty leaves it out
    std::string context;       // the data (`context`)
    std::vector<std::pair<engine::Role, std::string>> turns;  // oldest first
    std::string question;
    std::string tag;  // the data block's random tag
    const Persona* persona = nullptr;
    Search search = Search::Unable;
    bool remember = true;  // memory is on
};

// What an answer may ask the user to confirm.
struct Proposal {
    struct Watch {
        json::Value rule;  // as found
        friend bool operator==(const Watch&, const Watch&) = default;
    };
    struct Action {
        std::string key;  // an offer's key
        friend bool operator==(const Action&, const Action&) = default;
    };
    struct Remember {
        std::string text;  // at most 200 characters
        friend bool operator==(const Remember&, const Remember&) = default;
    };
    std::variant<Watch, Action, Remember> what;

    friend bool operator==(const Proposal&, const Proposal&) = default;
};

// A read answer: the text to show and its proposal.
struct Parsed {
    std::string text;
    std::optional<Proposal> proposal;

    friend bool operator==(const Parsed&, const Parsed&) = default;
};

[[nodiscard]] std::string system(const Persona& persona, bool memory_on);

// The data: the time, the place, what every module shows (the clipboard
// never), the actions offered, the watches that may be proposed and the
// memories that fit. No survey leaves the modules and the watches out.
[[nodiscard]] std::string context(const module::talk::Survey* survey,
                                  const std::vector<module::talk::Offer>& offers,
                                  std::string_view memory_lines, std::string_view now,
                                  std::string_view place);

// The text between two lines holding the tag, the tag taken out of the text
// so that it cannot close its own block.
[[nodiscard]] std::string fence(std::string_view text, std::string_view tag);

[[nodiscard]] engine::Request request(const Ask& ask);

// The one user turn of a remark's rewording.
[[nodiscard]] std::string reword(std::string_view remark, std::string_view tag);

// The system text and the data of a memory pick.
[[nodiscard]] std::string extract_system(bool french, bool vous);
[[nodiscard]] std::string extract_data(const std::vector<std::string>& said,
                                       const std::vector<std::string>& known, std::size_t budget,
                                       std::string_view tag);

// The answer and its one proposal: the last fenced JSON object (or a bare
// one ending the answer) is taken out of the text.
[[nodiscard]] Parsed parse(std::string_view answer);

// A reworded remark's one line, without quotation marks; none when nothing
// is left.
[[nodiscard]] std::optional<std::string> tidy_remark(std::string_view text);

// Whether an answer promises to tell the user later (which only a watch can).
[[nodiscard]] bool promises_to_tell(std::string_view answer);

// "Wednesday 2026-12-16, 09:05"; `weekday` 0 is Sunday.
[[nodiscard]] std::string now_words(int year, int month, int day, int weekday, int hour,
                                    int minute);
// "Europe/Paris time, region France", or what of it is known.
[[nodiscard]] std::string place_words(std::string_view zone, std::string_view region);

// The voice for the system text (English), then with the two style
// sentences, and as the user reads it in the settings (in their language).
[[nodiscard]] std::string voice_part(const Persona& persona);
[[nodiscard]] std::string voice_text(const Persona& persona);
[[nodiscard]] std::string voice_shown(const Persona& persona);

// A situation and the voice's example for it.
[[nodiscard]] std::optional<std::pair<const voice::Situation*, const voice::Example*>> examples_of(
    const voice::Voice& voice, std::string_view id);

}  // namespace quenlo::modules::brain::prompt
