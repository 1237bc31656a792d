#pragma once
// The brain's settings record, the section "brain" of settings.json: whether
// the brain is on, who answers (a local server, an API service with the
// user's key, or Claude Code), the addresses, models and account to use,
// how often remarks are reworded, what is remembered and how long
// conversations stay.
//
// Read field by field: a stored value that cannot be read leaves its
// field at the default and is kept in `unread`, so that the brain writes it
// back unchanged while the user leaves that setting alone. Code words are
// compared exactly.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "modules/brain/model.hpp"

namespace quenlo::modules::brain {

// Who answers. `Codex` is retired: still read and written, never offered.
enum class EngineKind : std::uint8_t { Claude, Codex, Api, Local };
enum class ApiPreset : std::uint8_t { Anthropic, OpenAi, Custom };
enum class LocalPreset : std::uint8_t { Ollama, LmStudio, Custom };
// How often the creature's own remarks are reworded.
enum class Intensity : std::uint8_t { Off, Sometimes, Always };
// What the brain does with new things worth remembering.
enum class Remember : std::uint8_t { Ask, Auto, Never };
// An answer too long for the speech bubble: on in the big window, or kept small.
enum class LongAnswers : std::uint8_t { Move, Offer };
// How strongly the creature's character colours its answers.
enum class Flair : std::uint8_t { Discreet, Marked };
// How long past conversations stay.
enum class Keep : std::uint8_t { Week, Month, Always, Never };
// After how long away the next question starts a new conversation.
enum class Fresh : std::uint8_t { HalfHour, Day, Never };

inline constexpr json::Word<EngineKind> ENGINE_WORDS[] = {{"claude", EngineKind::Claude},
                                                          {"codex", EngineKind::Codex},
                                                          {"api", EngineKind::Api},
                                                          {"local", EngineKind::Local}};
inline constexpr json::Word<ApiPreset> API_WORDS[] = {{"anthropic", ApiPreset::Anthropic},
                                                      {"open_ai", ApiPreset::OpenAi},
                                                      {"custom", ApiPreset::Custom}};
inline constexpr json::Word<LocalPreset> LOCAL_WORDS[] = {{"ollama", LocalPreset::Ollama},
                                                          {"lm_studio", LocalPreset::LmStudio},
                                                          {"custom", LocalPreset::Custom}};
inline constexpr json::Word<Intensity> INTENSITY_WORDS[] = {
    {"off", Intensity::Off}, {"sometimes", Intensity::Sometimes}, {"always", Intensity::Always}};
inline constexpr json::Word<Remember> REMEMBER_WORDS[] = {
    {"ask", Remember::Ask}, {"auto", Remember::Auto}, {"never", Remember::Never}};
inline constexpr json::Word<LongAnswers> LONG_WORDS[] = {{"move", LongAnswers::Move},
                                                         {"offer", LongAnswers::Offer}};
inline constexpr json::Word<Flair> FLAIR_WORDS[] = {{"discreet", Flair::Discreet},
                                                    {"marked", Flair::Marked}};
inline constexpr json::Word<Keep> KEEP_WORDS[] = {
    {"week", Keep::Week}, {"month", Keep::Month}, {"always", Keep::Always}, {"never", Keep::Never}};
inline constexpr json::Word<Fresh> FRESH_WORDS[] = {
    {"half_hour", Fresh::HalfHour}, {"day", Fresh::Day}, {"never", Fresh::Never}};

// The keyring account of an API preset's key: "anthropic", "openai", "custom".
[[nodiscard]] std::string_view account_of(ApiPreset preset);

// The seconds of `Keep::Week` and `Keep::Month`, and of `Fresh`'s choices;
// none for the choices without a time.
[[nodiscard]] std::optional<std::uint64_t> seconds_of(Keep keep);
[[nodiscard]] std::optional<std::uint64_t> seconds_of(Fresh fresh);

// The public addresses of the API presets and the default models.
inline constexpr std::string_view ANTHROPIC_BASE = "https://api.anthropic.com/v1";
inline constexpr std::string_view OPENAI_BASE = "https://api.openai.com/v1";
inline constexpr std::string_view ANTHROPIC_MODEL = "claude-sonnet-5-5";
inline constexpr std::string_view OPENAI_MODEL = "gpt-5-mini";
inline constexpr std::string_view OLLAMA_MODEL = "llama3.2";
inline constexpr std::string_view LM_STUDIO_MODEL = "local-model";

// A voice the user wrote for a creature kind.
struct OwnVoice {
    bool on = false;   // it replaces the kind's built-in voice
    std::string text;  // empty: the built-in one

    friend bool operator==(const OwnVoice&, const OwnVoice&) = default;
};

struct BrainPrefs {
    bool on = false;
    EngineKind engine = EngineKind::Local;
    bool engine_set = false;  // someone (the user, or the brain's first look) chose
    ApiPreset api_preset = ApiPreset::Anthropic;
    std::string api_url;         // only with the custom API preset
    std::string api_model;       // empty: the preset's default
    std::set<std::string> keys;  // the keyring accounts holding a saved key
    LocalPreset local_preset = LocalPreset::Ollama;
    std::string local_url;    // only with the custom local preset
    std::string local_model;  // empty: the preset's default
    Intensity remarks = Intensity::Sometimes;
    bool remarks_chosen = false;
    bool shortcut = true;       // the global talk shortcut is wanted
    std::string claude_config;  // the account's folder as shown ("~/..."); empty: ~/.claude
    model::ModelChoice claude_model = model::ModelChoice::Auto;
    std::optional<model::Plan> claude_plan;
    Remember remember = Remember::Ask;
    LongAnswers long_answers = LongAnswers::Move;  // stored as "long"
    Flair flair = Flair::Marked;
    std::map<std::string, OwnVoice> voices;  // by creature kind key
    Keep keep = Keep::Month;
    Fresh fresh = Fresh::HalfHour;
    bool search = false;  // answers may use web searches
    // The stored values that could not be read, by key. Never written as a
    // key of its own.
    std::map<std::string, json::Value> unread;

    // The local server's base address ("http://localhost:11434/v1"; the
    // custom address trimmed, possibly empty).
    [[nodiscard]] std::string local_base() const;
    // The API's base address.
    [[nodiscard]] std::string api_base() const;
    // The API model: the one written, trimmed, else the preset's default.
    [[nodiscard]] std::string api_model_used() const;
    // The local model: the one written, trimmed, else the preset's default.
    [[nodiscard]] std::string local_model_used() const;
    // `remarks`, but `Sometimes` counts as `Off` with Claude Code until the
    // user chose (each reworded remark would count toward their usage).
    [[nodiscard]] Intensity remarks_used() const;

    [[nodiscard]] json::Value serialize() const;
    // Fails only for a value that is not an object ("not an object").
    [[nodiscard]] static std::expected<BrainPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const BrainPrefs&, const BrainPrefs&) = default;
};

// `text` trimmed of white space, or `fallback` when that is empty.
[[nodiscard]] std::string or_default(std::string_view text, std::string_view fallback);

}  // namespace quenlo::modules::brain
