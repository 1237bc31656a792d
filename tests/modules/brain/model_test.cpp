#include "modules/brain/model.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::brain::model {
namespace {

TEST(ClaudePlans, ReadFromTheSubscriptionType) {
    struct Case {
        std::optional<std::string_view> type;
        Plan plan;
    };
    const Case cases[] = {
        {"claude_max", Plan::Max},
        {"Claude Pro", Plan::Pro},
        {"claude_team_2024", Plan::Team},
        {"max_5x", Plan::Max},
        {"ENTERPRISE", Plan::Enterprise},
        {"claude-ultra", Plan::Ultra},
        {"claude", Plan::Unknown},
        {"free", Plan::Unknown},
        {"", Plan::Unknown},
        {std::nullopt, Plan::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.value_or("(not said)"));
        EXPECT_EQ(plan_of(c.type), c.plan);
    }
}

TEST(ClaudePlans, TheStatusRecord) {
    struct Case {
        const char* text;
        std::optional<Status> status;
    };
    const Case cases[] = {
        {R"({"loggedIn": true, "subscriptionType": "claude_pro", "x": 1})",
         Status{true, Plan::Pro}},
        {R"({"loggedIn": false, "subscriptionType": "claude_max"})", Status{false, Plan::Unknown}},
        {R"({"loggedIn": "true", "subscriptionType": 5})", Status{std::nullopt, Plan::Unknown}},
        {R"([1, 2])", Status{std::nullopt, Plan::Unknown}},
        {R"({"loggedIn": true, "loggedIn": true})", std::nullopt},
        {R"({"loggedIn": tru)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto said = said_of(c.text);
        EXPECT_EQ(said ? std::optional<Status>(status_of(*said)) : std::nullopt, c.status);
    }
}

TEST(ClaudePlans, ModelWords) {
    EXPECT_EQ(model_word(ModelChoice::Auto, std::nullopt), "haiku");
    EXPECT_EQ(model_word(ModelChoice::Auto, Plan::Pro), "haiku");
    EXPECT_EQ(model_word(ModelChoice::Auto, Plan::Unknown), "haiku");
    for (const Plan plan : {Plan::Max, Plan::Team, Plan::Enterprise, Plan::Ultra})
        EXPECT_EQ(model_word(ModelChoice::Auto, plan), "sonnet");
    EXPECT_EQ(model_word(ModelChoice::Opus, Plan::Pro), "opus");
    EXPECT_EQ(model_word(ModelChoice::Fable, std::nullopt), "fable");
    EXPECT_EQ(model_index(ModelChoice::Haiku, Plan::Max), 0);
}

TEST(ClaudePlans, SettingsForms) {
    EXPECT_EQ(to_json(ModelChoice::Sonnet), json::Value("sonnet"));
    EXPECT_EQ(to_json(std::optional<Plan>()), json::Value(nullptr));
    EXPECT_EQ(to_json(std::optional<Plan>(Plan::Team)), json::Value("team"));
    EXPECT_EQ(choice_from_json(json::Value("opus")), ModelChoice::Opus);
    EXPECT_EQ(plan_from_json(json::Value(nullptr)).value(), std::optional<Plan>());
    EXPECT_EQ(plan_from_json(json::Value("max")).value(), std::optional<Plan>(Plan::Max));
    // The stored words are exact.
    EXPECT_FALSE(plan_from_json(json::Value("Max")));
    EXPECT_FALSE(choice_from_json(json::Value(" auto")));
    EXPECT_FALSE(choice_from_json(json::Value(1)));
}

}  // namespace
}  // namespace quenlo::modules::brain::model
