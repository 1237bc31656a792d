// The brain's side work through a recording host: memory checks, reworded
// remarks, the local server's looks and downloads, the Claude plan, and the
// keyring, each on threads of their own.

#include <gtest/gtest.h>

#include <fstream>

#include "modules/brain/brain_rig.hpp"
#include "platform/secret_service.hpp"

namespace quenlo::modules::brain {
namespace {

using test::Rig;
using test::Script;

// Checks the work the brain does beside answering: looking through the user's words for memories,
// rewording remarks, following the local server, reading the Claude plan and storing keys. Input
// goes through rig.in under a control's id, and results from other threads are taken over in later
// ticks, which is why so many steps wait in tick_until. Pauses and daily limits are reached by
// moving rig.now and rig.clock. What the machine and the keyring report comes from rig.world and
// rig.secrets, which have to be set before the step that reads them.
constexpr auto LOCAL_ON = R"({"on": true, "engine": "local", "engine_set": true})";

// Queues the script before asking, so the engine finds it when it runs. An ASSERT that fails in
// here leaves this helper and not the test that called it, which then goes on with the failure
// recorded.
void answer_with(Rig& rig, std::string question, std::string answer) {
    rig.engines->push(Script{{}, std::move(answer)});
    rig.ask(std::move(question));
    ASSERT_TRUE(rig.answered());
}

// The engines made so far (on the main thread, so counted at once).
std::size_t asked(Rig& rig) {
    std::lock_guard guard(rig.engines->lock);
    return rig.engines->specs.size();
}

TEST(BrainChecks, AfterAPauseTheWordsAreLookedAtOnce) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "local", "engine_set": true, "remember": "auto"})");
    rig.start();
    rig.host.gathered = module::talk::Survey{};
    answer_with(rig, "I play", "ok");
    answer_with(rig, "the cello now", "ok");
    rig.now += std::chrono::seconds(240);
    rig.tick();
    EXPECT_EQ(asked(rig), 2u);  // five words: no check
    answer_with(rig, "daily", "ok");
    // The pause is counted from the last exchange: 239 seconds after "daily" nothing happens,
    // although the first words are much older by now. One second more makes it 240, and the check
    // starts.
    rig.now += std::chrono::seconds(239);
    rig.tick();
    EXPECT_EQ(asked(rig), 3u);
    // "daily" is the sixth word, which is enough for a check. The script has to be queued before
    // the tick that starts it.
    rig.engines->push(Script{{}, R"([{"kind": "likes", "text": "Plays the cello daily"}])"});
    rig.now += std::chrono::seconds(1);
    rig.tick();
    ASSERT_EQ(asked(rig), 4u);
    // The spec is counted as soon as the engine is made, but the request is recorded when the
    // engine runs on its thread, so this count has to be waited for.
    ASSERT_TRUE(rig.tick_until([&] { return rig.engines->asked().size() == 4; }));
    const auto check = rig.engines->asked().back();
    EXPECT_EQ(check.max_tokens, 160u);
    EXPECT_EQ(check.turns.back().second, "What is worth remembering, as JSON?");
    // All three questions are in the check: the five words that were too few earlier had been kept
    // for it.
    EXPECT_NE(check.context.find("- I play\n- the cello now\n- daily"), std::string::npos);
    ASSERT_TRUE(rig.tick_until([&] { return !rig.brain->store().items.empty(); }));
    EXPECT_EQ(rig.brain->store().items[0].text, "Plays the cello daily");
    EXPECT_EQ(rig.brain->store().checks.count, 1u);
    // The words went with the check.
    rig.now += std::chrono::seconds(600);
    rig.tick();
    EXPECT_EQ(asked(rig), 4u);
}

TEST(BrainChecks, AtMostFourADayAndAskedChecksKeepWhatTheyFind) {
    Rig rig;
    rig.settings(LOCAL_ON);
    memory::Store full;
    // Checks are counted per day, and the day is the clock divided by 86400 without the rest: a
    // clock of 172900 is day 2. Four on today's number uses up the allowance.
    full.checks = memory::Checks{rig.clock / 86400, 4};
    ASSERT_TRUE(memory::Memory(rig.support()).write(full));
    rig.start();
    rig.host.gathered = module::talk::Survey{};
    // Seven words, enough for a check by themselves, so the daily limit is what holds it back.
    answer_with(rig, "one two three four five six seven", "ok");
    rig.now += std::chrono::seconds(300);
    rig.tick();
    EXPECT_EQ(asked(rig), 1u);  // the day's limit: the words are dropped
    // A new day brings a new allowance, yet nothing is checked: the words were given up at the
    // limit and not saved for later.
    rig.clock += 86400;
    rig.tick();
    EXPECT_EQ(asked(rig), 1u);

    // "Remember that" without a proposal looks at once, and keeps what it finds.
    // The check starts in the tick that ends the answer, so its script is
    // there before the question is asked.
    rig.engines->push(Script{{}, "Sure!"});
    // The finding is a bare string here, not an object with kind and text as in the test above;
    // both forms are taken.
    rig.engines->push(Script{{}, R"(["Runs"])"});
    rig.ask("Remember that I run");
    ASSERT_TRUE(rig.answered());
    ASSERT_TRUE(rig.tick_until([&] { return !rig.brain->store().items.empty(); }));
    // The user asked for this one, and it is stored with that source. The settings here do not set
    // remember to "auto" either.
    EXPECT_EQ(rig.brain->store().items[0].source, memory::Source::Asked);
}

TEST(BrainRemarks, SometimesRewordsEveryOtherAndFailuresSayItAsItCame) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "local", "engine_set": true, "remarks_chosen": true})");
    rig.start();
    // Of this answer the first line counts, without the curly quotes around it; "more" is dropped.
    rig.engines->push(Script{{}, "“Battery’s getting low!”\nmore"});
    // Remarks 0 and 2 go to the engine, 1 and 3 are said as they came. The queue is empty by
    // remark 2, so "(no script)" in the result shows that the engine was indeed asked.
    for (int i = 0; i < 4; ++i) {
        rig.in("reword", module::Text{"Remark " + std::to_string(i)});
        // Each remark is waited for before the next goes in, so a slow engine cannot change their
        // order.
        rig.tick_until([&] { return rig.host.remarks.size() == static_cast<std::size_t>(i) + 1; });
    }
    EXPECT_EQ(rig.host.remarks, (std::vector<std::string>{"Battery’s getting low!", "Remark 1",
                                                          "(no script)", "Remark 3"}));
    const auto request = rig.engines->asked().at(0);
    EXPECT_EQ(request.max_tokens, 80u);
    // A remark is reworded without any of the user's data.
    EXPECT_TRUE(request.context.empty());
    EXPECT_NE(request.turns[0].second.find("Remark 0"), std::string::npos);

    // The fifth remark is the engine's turn again. The error must not reach the user: the remark
    // is said in its own words.
    rig.engines->push(Script{{}, "curl: (7)", true});
    rig.in("reword", module::Text{"Remark 4"});
    ASSERT_TRUE(rig.tick_until([&] { return rig.host.remarks.size() == 5; }));
    EXPECT_EQ(rig.host.remarks.back(), "Remark 4");

    // With Claude Code and no choice made, remarks are said as they come.
    Rig cli;
    cli.settings(R"({"on": true, "engine": "claude", "engine_set": true})");
    cli.start();
    EXPECT_FALSE(cli.brain->conversation(cli.tr)->reword);
    cli.in("reword", module::Text{"As is"});
    // Said within the same call, without a tick, because no engine is involved.
    EXPECT_EQ(cli.host.remarks, (std::vector<std::string>{"As is"}));
}

TEST(BrainLocal, TheFirstLookPicksOllamaAndDownloadsAreFollowed) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "local", "engine_set": false})");
    rig.world->findings = Findings{{}, false, ollama::OllamaState::Ready};
    rig.start();
    rig.host.page = module::ui::Page::Mind;
    ASSERT_TRUE(rig.tick_until([&] { return rig.brain->findings().has_value(); }));
    // No engine had been chosen; finding Ollama ready makes the choice, and the file has it as
    // well, so the next start does not have to choose again.
    EXPECT_TRUE(rig.brain->prefs().engine_set);
    EXPECT_EQ(rig.brain->prefs().engine, EngineKind::Local);
    EXPECT_EQ(rig.stored()["engine_set"], true);
    // Taken by position: the second control of the first section must be the choice of engine. If
    // the rows are put in another order, std::get throws here.
    const auto choice =
        std::get<module::ui::control::Options>(rig.brain->settings(rig.tr)[0].controls[1]);
    EXPECT_EQ(choice.about, rig.said("brain.engine_about_picked"));
    rig.host.page.reset();
    // The note about the automatic choice lasts while the page is open. This tick lets the brain
    // see that it was closed, after which the note is gone.
    rig.tick();
    const auto after =
        std::get<module::ui::control::Options>(rig.brain->settings(rig.tr)[0].controls[1]);
    EXPECT_FALSE(after.about);

    // A model to download: its progress, then its failure with the home hidden.
    Rig pull;
    pull.settings(LOCAL_ON);
    pull.world->findings = Findings{{"qwen"}, false, ollama::OllamaState::NoModel};
    pull.world->pull_steps = {{0, 0, false}, {500'000'000, 2'000'000'000, false}};
    // HOME may be unset, and building a string from a null pointer is undefined, hence the test.
    // The text is then empty, and the path in the error starts at "/.ollama".
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    pull.world->pull_end = std::unexpected("cannot write " + home + "/.ollama/blob");
    pull.start();
    pull.host.page = module::ui::Page::Mind;
    ASSERT_TRUE(pull.tick_until([&] { return pull.brain->findings().has_value(); }));
    pull.in("ollama_pull", module::Press{});
    ASSERT_TRUE(pull.tick_until([&] {
        const auto rows = pull.brain->settings(pull.tr)[0].controls;
        // Returns at the first Pair row, whatever its label. Another Pair placed ahead of the
        // failure would keep this wait from ending well.
        for (const auto& row : rows)
            if (const auto* pair = std::get_if<module::ui::control::Pair>(&row))
                return pair->label ==
                       pull.said("brain.ollama_pull_failed_title", {{"model", "llama3.2"}});
        return false;
    }));
    const auto rows = pull.brain->settings(pull.tr)[0].controls;
    bool told = false;
    // Here every Pair is looked at, and one with the right words is enough. With a home of
    // /home/ann, "/home/ann/.ollama/blob" has to be shown as "~/.ollama/blob".
    for (const auto& row : rows)
        if (const auto* pair = std::get_if<module::ui::control::Pair>(&row))
            told |=
                pair->value == pull.said("brain.ollama_pull_failed_why",
                                         {{"why", home.empty() ? "cannot write /.ollama/blob"
                                                               : "cannot write ~/.ollama/blob"}});
    EXPECT_TRUE(told);
}

TEST(BrainLocal, OpeningOllamaLooksAgainEveryTwoSeconds) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.world->findings = Findings{{}, false, ollama::OllamaState::App};
    rig.start();
    rig.host.page = module::ui::Page::Mind;
    ASSERT_TRUE(rig.tick_until([&] { return rig.brain->findings().has_value(); }));
    rig.in("ollama_open", module::Press{});
    EXPECT_EQ(rig.world->opened, (std::vector<Open>{Open::OllamaApp}));
    // The second part of the findings serves as the mark of a look: as long as it stays the same,
    // no new look has come in.
    const auto first = rig.brain->findings()->second;
    rig.now += std::chrono::seconds(1);
    rig.tick();
    EXPECT_EQ(rig.brain->findings()->second, first);
    // Now two seconds since the press, so the next tick may look again. The world is changed
    // before that tick, so this look can already find Ollama ready.
    rig.now += std::chrono::seconds(1);
    rig.world->with([](test::World& w) { w.findings.ollama = ollama::OllamaState::Ready; });
    ASSERT_TRUE(rig.tick_until(
        [&] { return rig.brain->findings()->first.ollama == ollama::OllamaState::Ready; }));
    // Ready: the timed looks end.
    const auto ready_at = rig.brain->findings()->second;
    // Time enough for two more looks, and two ticks so that one started in the first could be
    // taken over in the second. The mark has to stay as it was.
    rig.now += std::chrono::seconds(4);
    rig.tick();
    rig.tick();
    EXPECT_EQ(rig.brain->findings()->second, ready_at);
}

// The Ollama button whose press opened nothing, by its key.
std::optional<module::ui::control::Button> ollama_button(const Rig& rig, std::string_view key) {
    // Held in a local because the loop runs over a member reached through [0]; that would not keep
    // a returned temporary alive.
    const auto sections = rig.brain->settings(rig.tr);
    for (const auto& row : sections[0].controls)
        if (const auto* button = std::get_if<module::ui::control::Button>(&row);
            button != nullptr && button->key.id == key)
            return *button;
    return std::nullopt;
}

TEST(BrainLocal, AnOpeningThatOpensNothingIsSaidAtItsButtonUntilOneDoes) {
    struct Case {
        ollama::OllamaState state;
        std::string_view key;
        Open what;
        std::string_view said;
    };
    for (const Case& c : {
             Case{ollama::OllamaState::Absent, "ollama_get", Open::OllamaDownload,
                  "brain.ollama_get_unopened"},
             Case{ollama::OllamaState::App, "ollama_open", Open::OllamaApp,
                  "brain.ollama_open_unopened"},
         }) {
        SCOPED_TRACE(c.key);
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.world->findings = Findings{{}, false, c.state};
        // Makes the opening itself fail, so the press is recorded in opened but leads nowhere.
        rig.world->open_end = std::unexpected(std::string("no handler"));
        rig.start();
        rig.host.page = module::ui::Page::Mind;
        ASSERT_TRUE(rig.tick_until([&] { return rig.brain->findings().has_value(); }));
        ASSERT_TRUE(ollama_button(rig, c.key));
        EXPECT_EQ(ollama_button(rig, c.key)->about, std::nullopt);
        rig.in(c.key, module::Press{});
        EXPECT_EQ(rig.world->opened, (std::vector<Open>{c.what}));
        ASSERT_TRUE(ollama_button(rig, c.key));  // no "opening" wait for what never opened
        EXPECT_EQ(ollama_button(rig, c.key)->about, rig.said(c.said));
        // From here an opening succeeds, and the same press has to clear the words of the failed
        // one.
        rig.world->open_end = {};
        rig.in(c.key, module::Press{});
        // A download page leaves the button in place without its words. Opening the app takes the
        // button away while the brain waits for Ollama.
        if (c.what == Open::OllamaDownload) {
            ASSERT_TRUE(ollama_button(rig, c.key));
            EXPECT_EQ(ollama_button(rig, c.key)->about, std::nullopt);
        } else {
            EXPECT_FALSE(ollama_button(rig, c.key));  // it waits for the app instead
        }
    }
}

TEST(BrainClaude, ThePlanChoosesTheModel) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "claude", "engine_set": true, "claude_plan": "max"})");
    rig.world->found = cli::Found{"/usr/bin/claude", true, cli::Isolation::SafeMode};
    // Differs from the "max" in the settings, so it can be told whether the model comes from the
    // stored plan or from the one just read.
    rig.world->plan = model::Plan::Pro;
    rig.start();
    EXPECT_EQ(rig.brain->model(), 1);  // sonnet, from the stored plan
    ASSERT_TRUE(rig.tick_until([&] { return rig.brain->claude().found() != nullptr; }));
    // The plan is read after the tool has been found, so this is a second wait. Model 1 turns to
    // 0, and the plan read replaces the stored one in the file.
    ASSERT_TRUE(rig.tick_until([&] { return rig.brain->model() == 0; }));  // read: pro gives haiku
    EXPECT_EQ(rig.stored()["claude_plan"], "pro");

    // A fixed model reads no plan.
    Rig fixed;
    fixed.settings(
        R"({"on": true, "engine": "claude", "engine_set": true, "claude_model": "sonnet"})");
    fixed.world->found = rig.world->found;
    fixed.world->plan = model::Plan::Max;
    fixed.start();
    ASSERT_TRUE(fixed.tick_until([&] { return fixed.brain->claude().found() != nullptr; }));
    // Something that must not happen cannot be waited for, so a few ticks give a plan, had one
    // been read, the chance to show up in the settings.
    for (int i = 0; i < 5; ++i)
        fixed.tick();
    EXPECT_TRUE(fixed.stored()["claude_plan"].is_null());
}

// The key field's count of stores, the settings page's only sign that a key
// was stored (the field never shows the key, and a key saved over a saved
// one changes nothing else).
std::optional<module::ui::control::Field> key_field(Rig& rig) {
    // Takes the first field marked secret, in whichever section it stands, and returns a copy.
    for (const auto& section : rig.brain->settings(rig.tr))
        for (const auto& control : section.controls)
            if (const auto* field = std::get_if<module::ui::control::Field>(&control))
                if (field->secret)
                    return *field;
    return std::nullopt;
}

std::optional<std::uint32_t> key_saves(Rig& rig) {
    const auto field = key_field(rig);
    // Without a field this is nullopt and not 0, so a page that lost its key field cannot pass for
    // one with no key stored.
    return field ? std::optional(field->saves) : std::nullopt;
}

TEST(BrainKeys, EveryStoredKeyIsCountedInItsFieldAndAFailureIsNot) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "open_ai"})");
    rig.start();
    ASSERT_EQ(key_saves(rig), 0u);
    rig.in("key", module::Text{"sk-test-123"});
    // Storing finishes with a tick, so the count is looked at after it.
    rig.tick();
    EXPECT_EQ(key_saves(rig), 1u);
    // The same key again: only the count tells the page it was stored.
    rig.in("key", module::Text{"sk-test-123"});
    rig.tick();
    EXPECT_EQ(key_saves(rig), 2u);
    // A failed store must leave the count at 2; the page would otherwise show a key as saved that
    // is not. The reason goes to the host as a problem.
    rig.secrets->fail = "the keyring is locked";
    rig.in("key", module::Text{"sk-test-456"});
    rig.tick();
    EXPECT_EQ(key_saves(rig), 2u);
    EXPECT_EQ(rig.host.problem(),
              rig.said("brain.key_unsaved", {{"why", "the keyring is locked"}}));
}

// A problem the page shows follows a change of language at once, with what
// it said went wrong.
TEST(BrainKeys, AProblemIsSaidAgainInTheNewLanguage) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "open_ai"})");
    rig.start();
    rig.secrets->fail = "the keyring is locked";
    rig.in("key", module::Text{"sk-test-456"});
    rig.tick();
    ASSERT_EQ(rig.host.problem(),
              rig.said("brain.key_unsaved", {{"why", "the keyring is locked"}}));
    // Built from the module's own strings together with the two other tables, so the sentence can
    // be found in French.
    const i18n::Tr french(i18n::Lang::Fr,
                          {test::brain_strings(), i18n::core::STRINGS, watches::strings::STRINGS});
    rig.host.retr(french);
    rig.tick();
    EXPECT_EQ(rig.host.problem(),
              french.with("brain.key_unsaved", {{"why", "the keyring is locked"}}));
    // Without this the check above would also pass if the French sentence were the same as the
    // English one.
    EXPECT_NE(rig.host.problem(),
              rig.said("brain.key_unsaved", {{"why", "the keyring is locked"}}));
    // Told once: the next ticks say nothing new.
    const std::size_t told = rig.host.problems.size();
    rig.tick();
    rig.tick();
    EXPECT_EQ(rig.host.problems.size(), told);
}

// The key field's words under its label.
std::optional<std::string> key_about(Rig& rig) {
    // nullopt means either no key field or a field without words.
    const auto field = key_field(rig);
    return field ? field->about : std::nullopt;
}

// Without a keyring the key's own row says why the key was not kept and how
// to get a keyring, until a key is kept; other failures stay the page's
// problem.
TEST(BrainKeys, AKeyWithoutAKeyringIsSaidAtItsRowUntilOneIsKept) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "open_ai"})");
    rig.start();
    EXPECT_EQ(key_about(rig), rig.said("brain.key_about"));
    // The known sentence stands in the middle of a longer error, so it has to be recognised
    // wherever it occurs. Further down the same sentence comes alone and must have the same
    // effect.
    rig.secrets->fail = "saving the key: " + std::string(platform::secret_service::NO_KEYRING) +
                        " (The name org.freedesktop.secrets was not provided by any .service "
                        "files)";
    rig.in("key", module::Text{"sk-test-123"});
    rig.tick();
    EXPECT_EQ(key_about(rig), rig.said("brain.key_no_keyring"));
    EXPECT_FALSE(rig.brain->prefs().keys.contains("openai"));
    EXPECT_EQ(rig.stored().dump().find("sk-test"), std::string::npos);

    rig.secrets->fail = "the keyring is locked";
    rig.in("key", module::Text{"sk-test-123"});
    rig.tick();
    // Another failure puts the usual words back at the row and is told as the page's problem
    // instead, so the advice about a keyring does not stay where it no longer fits.
    EXPECT_EQ(key_about(rig), rig.said("brain.key_about"));
    EXPECT_EQ(rig.host.problem(),
              rig.said("brain.key_unsaved", {{"why", "the keyring is locked"}}));

    rig.secrets->fail = std::string(platform::secret_service::NO_KEYRING);
    rig.in("key", module::Text{"sk-test-123"});
    rig.tick();
    EXPECT_EQ(key_about(rig), rig.said("brain.key_no_keyring"));
    // The keyring works again, and a key that is kept ends the notice.
    rig.secrets->fail.reset();
    rig.in("key", module::Text{"sk-test-123"});
    rig.tick();
    EXPECT_EQ(key_about(rig), rig.said("brain.key_about"));
    EXPECT_TRUE(rig.brain->prefs().keys.contains("openai"));
}

TEST(BrainKeys, KeysGoToTheKeyringAndAFailedForgetStaysListed) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "open_ai"})");
    rig.start();
    rig.in("key", module::Text{"  sk-test-123  "});
    rig.tick();
    // Keys are listed under the account "openai", while the preset in the settings is spelled
    // "open_ai"; the two must not be mixed up.
    EXPECT_TRUE(rig.brain->prefs().keys.contains("openai"));
    // The spaces around the pasted key are gone by the time it is stored.
    EXPECT_EQ(rig.secrets->get("openai").value(), "sk-test-123");
    EXPECT_EQ(rig.stored()["keys"], json::Value::array({"openai"}));
    // The settings file lists whose keys exist; no part of the key itself may be in it.
    EXPECT_EQ(rig.stored().dump().find("sk-test"), std::string::npos);

    // A line break inside the key is refused at once, with no tick in between, unlike spaces at
    // the ends, which are trimmed.
    rig.in("key", module::Text{"sk-line\nbreak"});
    EXPECT_EQ(rig.host.problem(),
              rig.said("brain.key_unsaved", {{"why", std::string(openai::KEY_CONTROL)}}));

    rig.secrets->fail = "the keyring is locked";
    rig.in("forget_key", module::Press{});
    rig.tick();
    // As long as the keyring still holds the key it stays listed; were it dropped here, the user
    // could not try again to remove it.
    EXPECT_TRUE(rig.brain->prefs().keys.contains("openai"));
    EXPECT_EQ(rig.host.problem(),
              rig.said("brain.key_unforgotten", {{"why", "the keyring is locked"}}));
    rig.secrets->fail.reset();
    rig.in("forget_key", module::Press{});
    rig.tick();
    EXPECT_FALSE(rig.brain->prefs().keys.contains("openai"));
    // The forget that succeeds also takes back the problem told by the one that failed.
    EXPECT_EQ(rig.host.problem(), std::nullopt);
    // value() throws if the lookup itself failed, so this passes only when the keyring answered
    // and had no such key.
    EXPECT_FALSE(rig.secrets->get("openai").value());
}

}  // namespace
}  // namespace quenlo::modules::brain
