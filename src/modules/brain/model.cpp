/*
 * Turns the account status text into a plan, and a plan with the user's choice into a model word.
 * The path runs from `said_of` through `status_of` and `plan_of` to `model_index`, whose result
 * picks from `MODEL_WORDS`. The status reader is lenient about odd values, while the settings
 * readers refuse any word not in their table.
 */
#include "modules/brain/model.hpp"

#include <vector>

#include "base/text.hpp"

namespace quenlo::modules::brain::model {

namespace {

// The words of a text: runs of ASCII letters and digits, lower-cased.
std::vector<std::string> words_of(std::string_view text) {
    // Any byte that is not an ASCII letter or digit ends a word, and several in a row add no empty
    // words. "Claude Max_5x" gives "claude", "max", "5x".
    std::vector<std::string> words;
    std::string word;
    for (const char c : base::ascii_lower(text)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    // A text that ends in a letter or digit has no separator to close its last word.
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Gives one error for a value that is not a string and another for an unknown word, which is built
// from the table's codes.
template <class Table>
[[nodiscard]] std::expected<json::WordOf<Table>, std::string> exact(const json::Value& value,
                                                                    const Table& words) {
    if (!value.is_string())
        return std::unexpected(json::invalid_type(value, "a code word"));
    const auto& text = value.get_ref<const std::string&>();
    if (auto known = json::exact_word_of(text, words))
        return *known;
    std::vector<std::string_view> codes;
    for (const auto& word : words)
        codes.push_back(word.code);
    return std::unexpected(json::detail::unknown_variant(text, codes));
}

}  // namespace

std::expected<Said, std::string> said_of(std::string_view text) {
    auto parsed = json::parse(text);
    if (!parsed)
        return std::unexpected(parsed.error());
    Said said;
    // JSON that is not an object, such as `[]`, is a record that says nothing, not an error.
    if (!parsed->is_object())
        return said;
    if (const auto found = parsed->find("loggedIn"); found != parsed->end() && found->is_boolean())
        said.logged_in = found->get<bool>();
    if (const auto found = parsed->find("subscriptionType");
        found != parsed->end() && found->is_string()) {
        said.subscription_type = found->get<std::string>();
    }
    return said;
}

Plan plan_of(std::optional<std::string_view> subscription) {
    const std::vector<std::string> words = words_of(subscription.value_or(""));
    std::size_t first = 0;
    // "claude_max" is looked up as "max". A lone "claude" is not skipped, but it is no plan word
    // and ends as `Unknown`.
    if (words.size() > 1 && words[0] == "claude")
        first = 1;
    if (first >= words.size())
        return Plan::Unknown;
    return json::exact_word_of(words[first], PLAN_WORDS).value_or(Plan::Unknown);
}

Status status_of(const Said& said) {
    Status status;
    status.signed_in = said.logged_in;
    // Only an explicit false hides the plan; when the sign-in state was not said, the plan is
    // still read.
    if (said.logged_in != std::optional<bool>(false)) {
        status.plan = plan_of(said.subscription_type
                                  ? std::optional<std::string_view>(*said.subscription_type)
                                  : std::nullopt);
    }
    return status;
}

// These numbers must follow the order of `MODEL_WORDS`. They are not the enum's own values:
// `Haiku` is 1 there and 0 here.
std::uint8_t model_index(ModelChoice choice, std::optional<Plan> plan) {
    switch (choice) {
        case ModelChoice::Haiku:
            return 0;
        case ModelChoice::Sonnet:
            return 1;
        case ModelChoice::Opus:
            return 2;
        case ModelChoice::Fable:
            return 3;
        case ModelChoice::Auto:
            break;
    }
    // Reached only for `Auto`. An empty plan equals none of these, so it gives 0.
    const bool larger =
        plan == Plan::Max || plan == Plan::Team || plan == Plan::Enterprise || plan == Plan::Ultra;
    return larger ? 1 : 0;
}

std::string_view model_word(ModelChoice choice, std::optional<Plan> plan) {
    return MODEL_WORDS[model_index(choice, plan)];
}

json::Value to_json(ModelChoice choice) {
    return std::string(json::code_of(choice, CHOICE_WORDS));
}

json::Value to_json(std::optional<Plan> plan) {
    if (!plan)
        return nullptr;
    return std::string(json::code_of(*plan, PLAN_WORDS));
}

std::expected<ModelChoice, std::string> choice_from_json(const json::Value& value) {
    return exact(value, CHOICE_WORDS);
}

std::expected<std::optional<Plan>, std::string> plan_from_json(const json::Value& value) {
    // Null means no plan was read, which is kept apart from the word "unknown".
    if (value.is_null())
        return std::optional<Plan>();
    auto plan = exact(value, PLAN_WORDS);
    if (!plan)
        return std::unexpected(plan.error());
    return std::optional<Plan>(*plan);
}

}  // namespace quenlo::modules::brain::model
