#pragma once
// Claude plans and model choices: the plan read from the claude tool's
// account status, the model picked in the brain's settings ("auto" going by
// the plan), their code words and JSON forms.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quenlo::modules::brain::model {

// A Claude subscription plan; the order is the value's number.
enum class Plan : std::uint8_t { Pro, Max, Team, Enterprise, Ultra, Unknown };

inline constexpr json::Word<Plan> PLAN_WORDS[] = {
    {"pro", Plan::Pro},     {"max", Plan::Max},
    {"team", Plan::Team},   {"enterprise", Plan::Enterprise},
    {"ultra", Plan::Ultra}, {"unknown", Plan::Unknown},
};

// The model picked for the claude tool.
enum class ModelChoice : std::uint8_t { Auto, Haiku, Sonnet, Opus, Fable };

inline constexpr json::Word<ModelChoice> CHOICE_WORDS[] = {
    {"auto", ModelChoice::Auto}, {"haiku", ModelChoice::Haiku}, {"sonnet", ModelChoice::Sonnet},
    {"opus", ModelChoice::Opus}, {"fable", ModelChoice::Fable},
};

// The model words the tool takes after "--model", by index.
inline constexpr std::array<std::string_view, 4> MODEL_WORDS = {"haiku", "sonnet", "opus", "fable"};

// The record the tool prints for its account status; a key of the wrong type
// counts as not said.
struct Said {
    std::optional<bool> logged_in;                 // "loggedIn"
    std::optional<std::string> subscription_type;  // "subscriptionType"
};

// What the account status tells.
struct Status {
    std::optional<bool> signed_in;  // none: not said
    Plan plan = Plan::Unknown;

    friend bool operator==(const Status&, const Status&) = default;
};

// Reads the status record; text that is not JSON, or a key given twice, is
// an error.
[[nodiscard]] std::expected<Said, std::string> said_of(std::string_view text);

// The plan a "subscriptionType" names: its first word made of ASCII letters
// and digits, past a leading "claude".
[[nodiscard]] Plan plan_of(std::optional<std::string_view> subscription);

// The status a record tells: a signed-out account's plan is unknown.
[[nodiscard]] Status status_of(const Said& said);

// The index into `MODEL_WORDS` for a choice; "auto" gives sonnet on the
// larger plans and haiku on Pro, Unknown or before any plan was read.
[[nodiscard]] std::uint8_t model_index(ModelChoice choice, std::optional<Plan> plan);
[[nodiscard]] std::string_view model_word(ModelChoice choice, std::optional<Plan> plan);

// JSON forms for the settings: a choice as its code word, an optional plan as
// its code word or null; reading takes the exact word.
[[nodiscard]] json::Value to_json(ModelChoice choice);
[[nodiscard]] json::Value to_json(std::optional<Plan> plan);
[[nodiscard]] std::expected<ModelChoice, std::string> choice_from_json(const json::Value& value);
[[nodiscard]] std::expected<std::optional<Plan>, std::string> plan_from_json(
    const json::Value& value);

}  // namespace quenlo::modules::brain::model
