// The brain module through a recording host: starting, asking and
// answering, failures in the user's words, the conversation kept.

#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "base/files.hpp"
#include "modules/brain/brain_rig.hpp"
#include "modules/brain/fixture.hpp"

namespace quenlo::modules::brain {
namespace {

namespace fs = std::filesystem;
using test::Rig;
using test::Script;

// Checks what the Brain answers, what it sends to an engine and what it keeps on disk, using
// scripted engines and a host that records what it is told. A test writes settings and files
// first, because start reads them, then queues a Script for each engine run it expects, in the
// order of the runs, asks, and ticks until the answer is in. Setting rig.host.gathered beforehand
// spares the wait for a survey. A Script holds the streamed pieces, the final text and, if wanted,
// a flag that turns that text into an error.
constexpr auto LOCAL_ON = R"({"on": true, "engine": "local", "engine_set": true})";

// Needs at least one turn in the current talk, since back() on an empty vector is undefined. The
// reference points into the book, so use it at once: a turn added later may move the others.
const history::Said& last_turn(const Brain& brain) {
    return brain.book().current.turns.back();
}

TEST(Brain, AQuestionIsAnsweredByTheLocalServerAndKept) {
    Rig rig;
    rig.settings(LOCAL_ON);
    Brain& brain = rig.start();
    rig.engines->push(Script{{"Hi", " there"}, "Hi there"});
    // The spaces at both ends are there to be trimmed: the turn kept and the turn sent both read
    // "Hello?".
    rig.ask("  Hello?  ");
    // Checked before any tick: asking by itself requests the survey and puts the question into the
    // book, while the engine has not yet been started.
    EXPECT_EQ(rig.host.surveys_wanted, 1);
    ASSERT_EQ(brain.book().current.turns.size(), 1u);
    EXPECT_EQ(brain.book().current.turns[0].text, "Hello?");
    // No survey comes: the answer starts at the fourth tick.
    for (int i = 0; i < 3; ++i) {
        rig.tick();
        EXPECT_FALSE(rig.started());
    }
    rig.tick();
    EXPECT_TRUE(rig.started());
    ASSERT_TRUE(rig.answered());
    EXPECT_EQ(rig.host.answers, (std::vector<std::string>{"Hi there"}));
    EXPECT_EQ(last_turn(brain).who, history::Who::Creature);
    EXPECT_EQ(last_turn(brain).text, "Hi there");

    ASSERT_EQ(rig.engines->specs.size(), 1u);
    // std::get throws if the spec holds another kind, so this line also checks that a local engine
    // uses Compatible. LOCAL_ON names no address and no model, so the values below are the
    // defaults.
    const auto& spec = std::get<Spec::Compatible>(rig.engines->specs[0].what);
    EXPECT_EQ(spec.base, "http://localhost:11434/v1");
    EXPECT_EQ(spec.model, "llama3.2");
    EXPECT_EQ(spec.account, std::nullopt);
    const auto request = rig.engines->asked().at(0);
    EXPECT_NE(
        request.system.find("What answers for you: llama3.2, a model running on this computer."),
        std::string::npos);
    EXPECT_EQ(request.turns.back().second, "Hello?");

    // The conversation shows both turns and waits no more.
    const auto talk = brain.conversation(rig.tr);
    ASSERT_TRUE(talk);
    ASSERT_EQ(talk->turns.size(), 2u);
    // The conversation view gives the speaker as a number: 1 is the turn that the book marks
    // Who::Creature.
    EXPECT_EQ(talk->turns[1].who, 1);
    EXPECT_EQ(talk->waiting_a, 0);
    EXPECT_EQ(talk->title, "Ask Pip something");
    EXPECT_TRUE(fs::exists(rig.support() / "conversations.json"));

    // A new start reads the conversation back.
    Rig again;
    // The second rig has a support folder of its own, so the file must be copied there before
    // start, which does the reading.
    fs::copy(rig.support() / "conversations.json", again.support() / "conversations.json");
    again.settings(LOCAL_ON);
    EXPECT_EQ(again.start().book().current.turns.size(), 2u);
}

TEST(Brain, WithASurveyTheAnswerStartsAtOnceAndTheDataGoesFenced) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    module::talk::Survey survey;
    survey.modules.push_back(module::talk::Surveyed{
        "Agenda", {{"Next", "Lunch with Ann", {}, {}, {}, {}, {}, 0, 0}}, {}, {}, {}, "agenda"});
    rig.host.gathered = survey;
    // No pieces are streamed here, so the answer has to come from the engine's final text alone.
    rig.engines->push(Script{{}, "Lunch at noon."});
    rig.ask("What's next?");
    rig.tick();
    EXPECT_TRUE(rig.started());
    ASSERT_TRUE(rig.answered());
    const auto request = rig.engines->asked().at(0);
    // A surveyed row is sent as "- module: label: value", so the module Agenda with the row Next
    // gives "- Agenda: Next: Lunch with Ann".
    EXPECT_NE(request.context.find("- Agenda: Next: Lunch with Ann"), std::string::npos);
    EXPECT_TRUE(request.context.starts_with("BEGIN QUENLO DATA "));
}

TEST(Brain, AStreamedAnswerShowsWithoutItsBlock) {
    Rig rig;
    rig.settings(LOCAL_ON);
    Brain& brain = rig.start();
    rig.host.gathered = module::talk::Survey{};
    // The engine's thread is held until the test has seen the streaming text.
    auto release = std::make_shared<std::promise<void>>();
    // The future is shared so that any engine the factory makes can wait on the one promise. The
    // promise is declared after the rig and so is destroyed before it: if an assertion returns
    // early, its destruction makes the future ready, and the engine's thread can end before the
    // brain is torn down.
    auto released = release->get_future().share();
    // Streams one text, then waits until the test lets go, so that the state in the middle of an
    // answer can be looked at. Set go before run is called: waiting on an empty shared_future is
    // undefined. The Stop is not consulted, so the promise is what ends the wait.
    struct Held final : engine::Engine {
        std::shared_future<void> go;
        engine::Answer run(const engine::Request&, const engine::OnText& on_text,
                           const process::Stop&) override {
            // The text breaks off inside a block whose fence is open but not closed. What the user
            // sees must already end before the fence, although the block cannot be parsed yet.
            on_text("Working on it\n```json\n{\"act");
            go.wait();
            return std::string("Working on it");
        }
    };
    // The engine factory is handed over when a Brain is built, so a different factory needs a new
    // Brain. The old one ends here and the reference taken above with it; everything below goes
    // through rig.brain.
    rig.brain.reset();
    Parts parts = rig.parts();
    parts.engine = [released](const Spec&) {
        auto engine = std::make_unique<Held>();
        engine->go = released;
        return engine;
    };
    rig.brain = std::make_unique<Brain>(std::move(parts));
    rig.brain->start(rig.host);
    rig.ask("Go");
    // An exact match: the line break before the fence has to go as well as the block itself.
    ASSERT_TRUE(rig.tick_until([&] { return rig.brain->live() == "Working on it"; }));
    const auto talk = rig.brain->conversation(rig.tr);
    EXPECT_EQ(talk->turns.back().text, "Working on it");
    // Text has arrived but the engine is still running: that state is waiting_b at 1 with
    // waiting_a at 0. Once an answer is complete, waiting_a is 0 too, so waiting_a alone cannot
    // tell the two apart.
    EXPECT_EQ(talk->waiting_b, 1);
    EXPECT_EQ(talk->waiting_a, 0);
    release->set_value();
    ASSERT_TRUE(rig.answered());
    // The streaming text is emptied when the answer is complete; from then on the words stand in
    // the book.
    EXPECT_TRUE(rig.brain->live().empty());
    (void)brain;
}

TEST(Brain, AnswersCutOrStoppedAfterSearchesSayIt) {
    struct Case {
        std::string answer;
        std::string_view note;
    };
    // A marker on a line of its own at the end of an answer is replaced by a sentence for the
    // user. The last row carries two markers and must still give one note, the one about searches.
    const Case cases[] = {
        {"Part one\n[cut]", "brain.cut_short"},
        {"Part one\n[long]", "brain.cut_long"},
        {"Part one\n[searches]", "brain.search_capped"},
        {"Part one\n[searches]\n[cut]", "brain.search_capped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.start();
        rig.host.gathered = module::talk::Survey{};
        rig.engines->push(Script{{}, c.answer + "\n```json\n{\"remember\": \"x\"}\n```"});
        rig.engines->push(Script{{}, c.answer});
        rig.engines->scripts.pop_front();
        rig.ask("Tell me");
        ASSERT_TRUE(rig.answered());
        // The marker goes together with its line break, and the note follows after a single space:
        // "Part one\n[cut]" becomes "Part one " and the words of brain.cut_short.
        EXPECT_EQ(rig.host.answers.back(), "Part one " + rig.said(c.note));
        EXPECT_FALSE(rig.brain->pending());
    }
}

TEST(Brain, AnEmptyAnswerHasNothingToSay) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    rig.host.gathered = module::talk::Survey{};
    // The answer is nothing but a block. With the block taken out no words are left, and the user
    // is told so instead of getting an empty answer.
    rig.engines->push(Script{{}, "```json\n{\"note\": 1}\n```"});
    rig.ask("Hm?");
    ASSERT_TRUE(rig.answered());
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.empty"));
}

TEST(Brain, NoEngineIsToldAsAFailureTurn) {
    struct Case {
        const char* settings;
        std::string_view key;
    };
    // Each row stops at a different obstacle. With engine_set false, the engine named beside it
    // does not count. An API needs a key first, then an address; with a key, plain http to another
    // host is refused. A local server's address is refused as well when its scheme is ftp. The
    // last two rows name command-line engines that cannot be used.
    const Case cases[] = {
        {R"({"on": true, "engine": "local", "engine_set": false})", "brain.err_no_engine"},
        {R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "open_ai"})",
         "brain.err_no_key"},
        {R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "custom", "keys": ["custom"]})",
         "brain.err_no_url"},
        {R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "custom",
             "api_url": "http://example.com/v1", "keys": ["custom"]})",
         "brain.err_bad_url"},
        {R"({"on": true, "engine": "local", "engine_set": true, "local_preset": "custom",
             "local_url": "ftp://box.lan/v1"})",
         "brain.err_bad_url"},
        {R"({"on": true, "engine": "codex", "engine_set": true})", "brain.err_codex_gone"},
        {R"({"on": true, "engine": "claude", "engine_set": true})", "brain.err_no_cli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Rig rig;
        rig.settings(c.settings);
        Brain& brain = rig.start();
        rig.host.gathered = module::talk::Survey{};
        // For the rows without Claude Code this holds at once. With Claude Code the test has to
        // wait until the search for the tool has finished, so that the answer rests on its result
        // and not on a search still going on.
        ASSERT_TRUE(rig.tick_until([&] {
            return brain.claude().looked() || !brain.prefs().engine_set ||
                   brain.prefs().engine != EngineKind::Claude;
        }));
        rig.ask("Hello");
        rig.tick();
        ASSERT_FALSE(rig.host.answers.empty());
        EXPECT_EQ(rig.host.answers.back(), rig.said(c.key, {{"tool", "Claude Code"}}));
        EXPECT_TRUE(last_turn(brain).trouble);
        // No spec was recorded, so the failure was found before an engine was made.
        EXPECT_TRUE(rig.engines->specs.empty());
    }
}

TEST(Brain, TheApiEngineSearchesOnlyThroughMessages) {
    for (const bool search : {false, true}) {
        SCOPED_TRACE(search);
        Rig rig;
        rig.settings(
            search
                ? R"({"on": true, "engine": "api", "engine_set": true, "keys": ["anthropic"], "search": true})"
                : R"({"on": true, "engine": "api", "engine_set": true, "keys": ["anthropic"]})");
        rig.start();
        rig.host.gathered = module::talk::Survey{};
        rig.engines->push(Script{{}, "ok"});
        rig.ask("Hi");
        ASSERT_TRUE(rig.answered());
        const Spec& spec = rig.engines->specs.at(0);
        // The search setting alone decides the kind of spec: Native with search on, Compatible
        // with it off. The account and the address checked below are the same for both.
        EXPECT_EQ(std::holds_alternative<Spec::Native>(spec.what), search);
        // Native and Compatible are separate classes that share Spec::Http. The cast on one arm
        // gives the conditional operator a type both can convert to; without it the expression
        // would not compile.
        const auto& http = search
                               ? static_cast<const Spec::Http&>(std::get<Spec::Native>(spec.what))
                               : std::get<Spec::Compatible>(spec.what);
        EXPECT_EQ(http.account, "anthropic");
        // The spec names the account whose key is to be used and does not carry the key itself.
        EXPECT_EQ(http.key, std::nullopt);
        // The settings name no api_preset, so this address is the default for the API engine.
        EXPECT_EQ(http.base, "https://api.anthropic.com/v1");
    }
}

TEST(Brain, OnlyAKeylessLocalServerIsAskedOverPlainHttpElsewhere) {
    // A local server on another machine carries no key, so plain HTTP is
    // allowed for it (the settings say it is not private); an API with a key
    // is refused the same address (above).
    Rig rig;
    rig.settings(R"({"on": true, "engine": "local", "engine_set": true, "local_preset": "custom",
                     "local_url": "http://192.168.1.20:11434/v1", "local_model": "qwen"})");
    rig.start();
    rig.host.gathered = module::talk::Survey{};
    rig.engines->push(Script{{}, "ok"});
    rig.ask("Hi");
    ASSERT_TRUE(rig.answered());
    // Compatible is the kind expected here, and std::get throws on any other. An address refused
    // beforehand would have left no spec at all, and at(0) would throw.
    const auto& http = std::get<Spec::Compatible>(rig.engines->specs.at(0).what);
    EXPECT_EQ(http.base, "http://192.168.1.20:11434/v1");
    EXPECT_EQ(http.account, std::nullopt);
    EXPECT_TRUE(http.remote_plain);
    EXPECT_EQ(rig.host.answers.back(), "ok");
}

TEST(Brain, EngineFailuresAreWordedByKind) {
    // One failure and the words it must lead to: installed is what the machine reports about
    // Ollama, and places are the values filled into the expected sentence.
    struct Case {
        const char* settings;
        std::string error;
        bool installed;
        std::string expected_key;
        std::vector<i18n::Place> places;
    };
    Rig probe;
    // The first two rows share one curl error and differ in installed, which alone decides between
    // "closed" and "absent". LM Studio has no such split and is said not to be running. For the
    // API, a host that cannot be resolved means being offline. An error that matches no known kind
    // falls through to trouble_other, which repeats it as the reason.
    const std::vector<Case> cases = {
        {LOCAL_ON,
         "curl: (7) Failed to connect to localhost port 11434",
         true,
         "brain.trouble_ollama_closed",
         {}},
        {LOCAL_ON,
         "curl: (7) Failed to connect to localhost port 11434",
         false,
         "brain.trouble_ollama_absent",
         {}},
        {LOCAL_ON,
         "model \"llama3.2\" not found",
         false,
         "brain.trouble_ollama_model",
         {{"model", "llama3.2"}}},
        {R"({"on": true, "engine": "local", "engine_set": true, "local_preset": "lm_studio"})",
         "curl: (7) Failed to connect",
         false,
         "brain.trouble_not_running",
         {{"server", "LM Studio"}}},
        {R"({"on": true, "engine": "api", "engine_set": true, "keys": ["anthropic"]})",
         "curl: (6) Could not resolve host",
         false,
         "brain.trouble_offline",
         {{"server", "Claude"}}},
        {R"({"on": true, "engine": "api", "engine_set": true, "keys": ["anthropic"]})",
         "quenlo:silent",
         false,
         "brain.trouble_silent",
         {{"server", "Claude"}}},
        {LOCAL_ON,
         "the engine stopped",
         false,
         "brain.trouble_other",
         {{"why", "the engine stopped"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Rig rig;
        rig.settings(c.settings);
        // Set before start, so that whatever looks at the machine from then on sees the value of
        // this case.
        rig.world->installed = c.installed;
        Brain& brain = rig.start();
        rig.host.gathered = module::talk::Survey{};
        // The third field makes the text an error instead of an answer.
        rig.engines->push(Script{{}, c.error, true});
        rig.ask("Hi");
        ASSERT_TRUE(rig.answered());
        EXPECT_EQ(rig.host.answers.back(), rig.tr.with_as(rig.tr.address, c.expected_key,
                                                          std::span<const i18n::Place>(c.places)));
        EXPECT_TRUE(last_turn(brain).trouble);
    }
}

TEST(Brain, AFailedTurnAndItsQuestionAreNotSentAgain) {
    Rig rig;
    rig.settings(LOCAL_ON);
    Brain& brain = rig.start();
    rig.host.gathered = module::talk::Survey{};
    rig.engines->push(Script{{}, "ok one"});
    rig.ask("one");
    ASSERT_TRUE(rig.answered());
    rig.engines->push(Script{{}, "curl: (7) Failed to connect", true});
    rig.ask("two");
    ASSERT_TRUE(rig.answered());
    rig.engines->push(Script{{}, "ok three"});
    rig.ask("three");
    ASSERT_TRUE(rig.answered());
    // The third request, counted from zero. The failed run was recorded as well, so it takes index
    // 1.
    const auto turns = rig.engines->asked().at(2).turns;
    std::vector<std::string> texts;
    for (const auto& [role, text] : turns)
        texts.push_back(text);
    // "two" is missing together with its failure: a question without a real answer would otherwise
    // be sent with each later one, and the error's words would pass for something the engine had
    // said.
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "ok one", "three"}));

    // Of twelve kept turns, the last eight go.
    for (int i = 0; i < 6; ++i) {
        rig.engines->push(Script{{}, "a" + std::to_string(i)});
        rig.ask("q" + std::to_string(i));
        ASSERT_TRUE(rig.answered());
    }
    rig.engines->push(Script{{}, "last"});
    rig.ask("final");
    ASSERT_TRUE(rig.answered());
    // Eight earlier turns and the new question make nine. The exchanges that went well add up to
    // sixteen turns by now (two for "one", two for "three", twelve from the loop), so the limit
    // sets the number and not a lack of turns.
    EXPECT_EQ(rig.engines->asked().back().turns.size(), 9u);
    (void)brain;
}

TEST(Brain, StartReadsFilesAndGuardsWhatItCannotRead) {
    {
        Rig rig;
        // The 7 is valid JSON but no valid choice for keep, so the file as a whole can be read and
        // this one value cannot.
        rig.settings(R"({"on": true, "keep": 7})");
        std::ofstream(rig.support() / "memory.json") << "{broken";
        std::ofstream(rig.support() / "conversations.json")
            << R"({"past": [{"updated": 1, "turns": [{"who": "user", "text": "old"}]}]})";
        Brain& brain = rig.start();
        ASSERT_TRUE(rig.host.problem());
        EXPECT_TRUE(
            rig.host.problem()->starts_with("The memory could not be read, so it starts empty ("));
        // The keep could not be read: nothing is pruned, and saving keeps it.
        EXPECT_EQ(brain.book().past.size(), 1u);
        // Changes an unrelated setting to force a save: the 7 has to come through it unchanged. A
        // real choice for keep, made next, does replace it.
        rig.in("shortcut", module::Toggle{false});
        EXPECT_EQ(rig.stored()["keep"], 7);
        rig.in("keep", module::Choose{0});
        EXPECT_EQ(rig.stored()["keep"], "week");
        // The unreadable memory is set aside at the first save.
        rig.in("mem_add", module::Text{"Likes tea"});
        // Counts the files set aside. One is expected: the broken memory is moved out of the way
        // once, and a fresh memory.json takes its place.
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(rig.support()))
            aside += entry.path().filename().string().starts_with("memory.unreadable-") ? 1 : 0;
        EXPECT_EQ(aside, 1);
        EXPECT_TRUE(fs::exists(rig.support() / "memory.json"));
    }
    {
        Rig rig;
        rig.settings(R"({"on": true, "keep": "never"})");
        // With keep at "never", a conversation file left from before is deleted by the start
        // itself.
        std::ofstream(rig.support() / "conversations.json") << "{}";
        rig.start();
        EXPECT_FALSE(fs::exists(rig.support() / "conversations.json"));
    }
    // The two sides of the limit: after 1800 seconds of quiet the talk goes on as the current one,
    // after 1801 it does not.
    for (const std::uint64_t quiet : {1800u, 1801u}) {
        SCOPED_TRACE(quiet);
        Rig rig;
        rig.settings(LOCAL_ON);
        // Counted back from the rig's clock, because the brain measures the quiet time by that
        // clock and not by the real one.
        const std::uint64_t then = rig.clock - quiet;
        std::ofstream(rig.support() / "conversations.json")
            << R"({"current": {"started": )" << then << R"(, "updated": )" << then
            << R"(, "turns": [{"who": "user", "text": "hi"}]}})";
        Brain& brain = rig.start();
        EXPECT_EQ(brain.book().current.turns.empty(), quiet == 1801);
    }
}

// With a saver of its own (as in the program) the start leaves the
// conversations to a thread: a later tick takes them, the stale talk put
// away as ever, and whatever the user does first waits for them.
TEST(Brain, WithASaverThreadTheConversationsAreReadOffTheStart) {
    for (const bool ask_first : {false, true}) {
        SCOPED_TRACE(ask_first);
        Rig rig;
        rig.threaded_saver = true;
        rig.settings(LOCAL_ON);
        // One second past the 1800 for which a talk stays current, so the talk in the file has to
        // move to the past ones, whichever way it is loaded.
        const std::uint64_t then = rig.clock - 1801;
        std::ofstream(rig.support() / "conversations.json")
            << R"({"current": {"started": )" << then << R"(, "updated": )" << then
            << R"(, "turns": [{"who": "user", "text": "hi"}]}, "past": [{"started": )" << then
            << R"(, "updated": )" << then << R"(, "turns": [{"who": "user", "text": "old"}]}]})";
        Brain& brain = rig.start();
        // Straight after the start nothing has been taken over yet, so an empty book does not mean
        // an empty file here.
        EXPECT_TRUE(brain.book().current.turns.empty());
        EXPECT_TRUE(brain.book().past.empty());
        if (ask_first) {
            rig.host.gathered = module::talk::Survey{};
            rig.engines->push(Script{{}, "ok"});
            // No tick comes between this and the checks: asking has to wait for the file itself.
            // If it did not, the new question would go into a book that the loaded one then
            // replaces or mixes with.
            rig.ask("again");
            ASSERT_EQ(brain.book().current.turns.size(), 1u);
            EXPECT_EQ(brain.book().current.turns[0].text, "again");
        } else {
            ASSERT_TRUE(rig.tick_until([&] { return !brain.book().past.empty(); }));
            EXPECT_TRUE(brain.book().current.turns.empty());
        }
        // The stale talk joins the one already in the past list and goes in front of it, so "hi"
        // comes before "old" although both carry the same times.
        ASSERT_EQ(brain.book().past.size(), 2u);
        EXPECT_EQ(brain.book().past[0].turns[0].text, "hi");
        EXPECT_EQ(brain.book().past[1].turns[0].text, "old");
    }
}

TEST(Brain, AConversationFileThatCannotBeReadIsSetAsideBeforeItIsReplaced) {
    Rig rig;
    rig.settings(LOCAL_ON);
    std::ofstream(rig.support() / "conversations.json") << "not json";
    rig.start();
    rig.host.gathered = module::talk::Survey{};
    rig.engines->push(Script{{}, "ok"});
    rig.ask("hi");
    ASSERT_TRUE(rig.answered());
    // The search goes by prefix, so the test does not depend on how the rest of the name is made.
    bool aside = false;
    for (const auto& entry : fs::directory_iterator(rig.support()))
        aside |= entry.path().filename().string().starts_with("conversations.unreadable-");
    EXPECT_TRUE(aside);
}

// What the user wrote (a memory, a server's address) while the disk refused
// it is written at quit, once the disk takes it again.
TEST(Brain, WhatTheDiskRefusedIsWrittenAtQuit) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    const fs::path support = rig.support();
    fs::remove_all(support);
    // A plain file now stands where the folder was, so no path below it can be written. Unlike
    // taking away permissions, this also stops a test run by root.
    ASSERT_TRUE(base::write_file(support, "not a folder", base::Access::Private));
    rig.in("mem_add", module::Text{"Likes green tea"});
    rig.in("url", module::Text{"http://127.0.0.1:11500"});
    fs::remove(support);
    // The new folder is empty, so whatever is found in it below was written by quit from what the
    // brain still held in memory.
    fs::create_directories(support);
    rig.brain->quit(rig.host);
    const auto memory = base::read_file(support / "memory.json");
    ASSERT_TRUE(memory);
    EXPECT_NE(memory->find("Likes green tea"), std::string::npos);
    EXPECT_EQ(rig.stored()["local_url"], "http://127.0.0.1:11500");
}

// An exchange the disk refused is said to be unsaved where the conversation
// shows, and written once the disk takes it: at the next try, or at quit,
// whichever comes first. Then the words go.
TEST(Brain, AnExchangeTheDiskRefusedIsSavedOnceThereIsRoom) {
    for (const bool at_quit : {false, true}) {
        SCOPED_TRACE(at_quit);
        Rig rig;
        rig.settings(LOCAL_ON);
        Brain& brain = rig.start();
        // A folder with a file in it where the file goes: no write replaces it.
        const fs::path file = rig.support() / history::FILE_NAME;
        fs::create_directories(file / "in the way");
        rig.host.gathered = module::talk::Survey{};
        rig.engines->push(Script{{}, "Hello there!"});
        rig.ask("hi");
        ASSERT_TRUE(rig.answered());
        rig.tick();
        const auto failing = brain.conversation(rig.tr);
        ASSERT_TRUE(failing && failing->unsaved);
        // Compared by its start, because the reason the system gives follows in the brackets.
        EXPECT_TRUE(failing->unsaved->starts_with("This conversation is not saved yet ("))
            << *failing->unsaved;
        ASSERT_TRUE(rig.host.problem());
        EXPECT_TRUE(rig.host.problem()->starts_with("The conversations could not be saved ("));
        // Still refused at the next try: still said.
        rig.now += Brain::RETRY_AFTER;
        rig.tick();
        rig.tick();
        EXPECT_TRUE(brain.conversation(rig.tr)->unsaved);

        fs::remove_all(file);
        if (at_quit) {
            brain.quit(rig.host);
        } else {
            // The retry goes by the rig's own time, so adding RETRY_AFTER makes it due without a
            // real wait.
            rig.now += Brain::RETRY_AFTER;
            rig.tick();
            rig.tick();
            // Both notices have to go once the write succeeds: the one in the conversation and the
            // problem told to the host.
            EXPECT_FALSE(brain.conversation(rig.tr)->unsaved);
            EXPECT_FALSE(rig.host.problem());
        }
        // Read through a new Shelf, so the check sees the file and not the brain's own copy.
        const auto kept = history::Shelf(rig.support()).read();
        ASSERT_TRUE(kept) << kept.error();
        ASSERT_EQ(kept->current.turns.size(), 2u);
        EXPECT_EQ(kept->current.turns[0].text, "hi");
        EXPECT_EQ(kept->current.turns[1].text, "Hello there!");
    }
}

// An answer that takes the conversations past what the file may hold: the
// oldest past talks go from the file and from the list alike, so the next
// start reads every talk the list shows.
TEST(Brain, AnAnswerAtTheCapsTakesTheOldestTalksOutOfTheListAsOutOfTheFile) {
    Rig rig;
    rig.settings(LOCAL_ON);
    std::string code;
    // Each line is eight characters, added as long as it still fits, so the code ends at most
    // seven short of ANSWER_CAP. In the JSON file the two quotes and the line break are escaped,
    // which makes eleven bytes of every eight.
    while (code.size() + 8 <= engine::ANSWER_CAP)
        code += "f(\"a\");\n";
    history::Book seed;
    for (std::size_t i = 0; i < history::MOST_PAST; ++i) {
        // Newest first: talk 0 is one hour old, talk 1 two hours and so on, which makes the talks
        // at the end of the list the oldest.
        history::Talk talk{rig.clock - 3600 * (i + 1), rig.clock - 3600 * (i + 1), {}};
        for (std::size_t t = 0; t < history::MOST_TURNS / 2; ++t) {
            talk.turns.push_back({history::Who::User, "Show me the code", false});
            talk.turns.push_back({history::Who::Creature, code, false});
        }
        seed.past.push_back(std::move(talk));
    }
    // The current talk fills the file to within a few bytes of its bound.
    const std::size_t kept = history::to_text_within(seed, history::MOST_BYTES).past;
    seed.past.resize(kept);
    // Only a minute old, so the start keeps it as the current talk instead of moving it to the
    // past ones.
    seed.current = {rig.clock - 60, rig.clock - 60, {{history::Who::User, "", false}}};
    // Measured while the current turn is still empty. Each 'x' takes one byte in the file, so
    // filling in room - 100 of them leaves exactly 100 bytes free, far less than the next answer
    // needs.
    const std::size_t room = history::MOST_BYTES - history::to_text(seed).size();
    seed.current.turns[0].text = std::string(room - 100, 'x');
    ASSERT_TRUE(history::Shelf(rig.support()).write(seed));
    Brain& brain = rig.start();
    ASSERT_EQ(brain.book().past.size(), kept);

    rig.host.gathered = module::talk::Survey{};
    rig.engines->push(Script{{}, code});
    rig.ask("more code");
    ASSERT_TRUE(rig.answered());
    rig.tick();
    const std::size_t shown = brain.book().past.size();
    // Fewer talks than at the start: the new answer had to push at least one out.
    EXPECT_LT(shown, kept);
    EXPECT_EQ(brain.conversation(rig.tr)->history->pasts.size(), shown);
    EXPECT_LE(fs::file_size(rig.support() / history::FILE_NAME), history::MOST_BYTES);
    const auto read = history::Shelf(rig.support()).read();
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->past.size(), shown);
    // Compared within EXPECT_TRUE, so that a failure does not print two texts as long as an answer
    // may be.
    EXPECT_TRUE(read->current.turns.back().text == brain.book().current.turns.back().text);
}

}  // namespace
}  // namespace quenlo::modules::brain
