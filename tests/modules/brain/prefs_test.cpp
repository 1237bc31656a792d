/*
 * Pins how BrainPrefs is read from JSON, written back and asked for the values in use. Records go
 * as text through read() into deserialize, where a missing member takes its default and an
 * unreadable one lands in `unread` without failing the record. What serialize writes must read
 * back as an equal BrainPrefs.
 */
#include "modules/brain/prefs.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::brain {
namespace {

// Checks with EXPECT because ASSERT cannot stand in a function that returns a value. A refused
// record fails the test and yields the defaults, so the caller's checks still run.
BrainPrefs read(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value) << text;
    auto prefs = BrainPrefs::deserialize(*value);
    EXPECT_TRUE(prefs) << text;
    return prefs ? *prefs : BrainPrefs{};
}

TEST(BrainPrefs, DefaultsAndOlderRecords) {
    const BrainPrefs empty = read("{}");
    EXPECT_FALSE(empty.on);
    EXPECT_EQ(empty.engine, EngineKind::Local);
    EXPECT_FALSE(empty.engine_set);
    EXPECT_TRUE(empty.shortcut);
    EXPECT_EQ(empty.flair, Flair::Marked);
    EXPECT_EQ(empty.remarks, Intensity::Sometimes);
    EXPECT_EQ(empty.keep, Keep::Month);
    EXPECT_EQ(empty.fresh, Fresh::HalfHour);

    struct Case {
        const char* text;
        EngineKind engine;
        bool engine_set;
    };
    // Without "engine_set", an engine named alone counts as no choice and gives Local, while
    // "claude_model" beside it makes it a choice. A written "engine_set" is taken as it is: "api"
    // with false stays Api.
    const Case cases[] = {
        {R"({"on": true})", EngineKind::Claude, true},
        {R"({"engine": "claude"})", EngineKind::Local, false},
        {R"({"engine": "claude", "claude_model": "opus"})", EngineKind::Claude, true},
        {R"({"engine": "local", "local_model": "qwen"})", EngineKind::Local, true},
        {R"({"engine": "codex", "engine_set": true})", EngineKind::Codex, true},
        {R"({"engine": "api", "engine_set": false})", EngineKind::Api, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BrainPrefs prefs = read(c.text);
        EXPECT_EQ(prefs.engine, c.engine);
        EXPECT_EQ(prefs.engine_set, c.engine_set);
    }
    EXPECT_EQ(BrainPrefs::deserialize(json::Value::array()).error(), "not an object");
}

TEST(BrainPrefs, AValueThatCannotBeReadIsKeptAside) {
    const BrainPrefs prefs = read(R"({"keep": "Month", "on": 1, "remarks": {"always": null},
        "voices": {"jelly": {"on": true}}, "keys": ["openai", "anthropic", "openai"],
        "claude_plan": "max", "unknown": 3})");
    // "Month" with a capital is not read, so this value is the default.
    EXPECT_EQ(prefs.keep, Keep::Month);
    EXPECT_FALSE(prefs.on);
    // The member "unknown" is passed over, not kept here.
    EXPECT_EQ(prefs.unread.size(), 2u);
    EXPECT_EQ(prefs.unread.at("keep"), "Month");
    EXPECT_EQ(prefs.unread.at("on"), 1);
    EXPECT_EQ(prefs.remarks, Intensity::Always);
    EXPECT_EQ(prefs.voices.at("jelly"), (OwnVoice{true, ""}));
    EXPECT_EQ(prefs.keys, (std::set<std::string>{"anthropic", "openai"}));
    EXPECT_EQ(prefs.claude_plan, model::Plan::Max);

    // One bad entry refuses the whole member. A voice of three elements is too long, while [true]
    // alone is read with an empty text.
    const BrainPrefs bad = read(R"({"voices": {"jelly": [true, "x", 3]}, "keys": ["a", 2]})");
    EXPECT_TRUE(bad.voices.empty());
    EXPECT_TRUE(bad.unread.contains("voices"));
    EXPECT_TRUE(bad.unread.contains("keys"));
    EXPECT_EQ(read(R"({"voices": {"zerov": [true]}})").voices.at("zerov"), (OwnVoice{true, ""}));
}

TEST(BrainPrefs, WrittenAndReadBack) {
    BrainPrefs prefs;
    prefs.on = true;
    prefs.engine = EngineKind::Api;
    prefs.engine_set = true;
    prefs.api_preset = ApiPreset::OpenAi;
    prefs.keys = {"openai"};
    prefs.voices["vuvev"] = OwnVoice{true, "Fast."};
    prefs.claude_plan = model::Plan::Pro;
    prefs.long_answers = LongAnswers::Offer;
    const json::Value value = prefs.serialize();
    // Catches a member added or dropped, which the round trip below could miss while it holds its
    // default.
    EXPECT_EQ(value.size(), 23u);
    EXPECT_EQ(value["long"], "offer");
    EXPECT_EQ(value["api_preset"], "open_ai");
    EXPECT_EQ(value["voices"]["vuvev"], (json::Value{{"on", true}, {"text", "Fast."}}));
    EXPECT_EQ(BrainPrefs::deserialize(value), prefs);
}

TEST(BrainPrefs, AddressesAndModels) {
    BrainPrefs prefs;
    prefs.api_preset = ApiPreset::OpenAi;
    // A blank model counts as unset and gives way to the preset's; Custom has none, so the result
    // is empty.
    prefs.api_model = "  ";
    EXPECT_EQ(prefs.api_model_used(), "gpt-5-mini");
    prefs.api_preset = ApiPreset::Custom;
    EXPECT_EQ(prefs.api_model_used(), "");
    prefs.local_preset = LocalPreset::Custom;
    prefs.local_url = "  http://localhost:9000/v1 ";
    EXPECT_EQ(prefs.local_base(), "http://localhost:9000/v1");
    prefs.local_url.clear();
    EXPECT_EQ(prefs.local_base(), "");
    prefs.local_preset = LocalPreset::LmStudio;
    EXPECT_EQ(prefs.local_base(), "http://localhost:1234/v1");
    EXPECT_EQ(prefs.local_model_used(), "local-model");

    // With Claude, remarks stay off until they are chosen; then the stored value applies.
    prefs.engine = EngineKind::Claude;
    EXPECT_EQ(prefs.remarks_used(), Intensity::Off);
    prefs.remarks_chosen = true;
    EXPECT_EQ(prefs.remarks_used(), Intensity::Sometimes);
}

}  // namespace
}  // namespace quenlo::modules::brain
