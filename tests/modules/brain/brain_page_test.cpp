// The brain's settings page, menu and conversation model as records, in the
// states the user meets, and the acts they send back.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "modules/brain/brain_rig.hpp"
#include "modules/brain/fixture.hpp"

namespace quenlo::modules::brain {
namespace {

namespace fs = std::filesystem;
namespace control = module::ui::control;
using test::Rig;
using test::Script;

// Most tests begin with the brain on and the local engine already chosen. The settings go in
// before rig.start(), so the brain begins with them.
constexpr auto LOCAL_ON = R"({"on": true, "engine": "local", "engine_set": true})";

// Item 0 means the control belongs to no list entry, so its key is the bare id; the edit field of
// memory 1 reads "mem_item#1".
std::string key_of(const module::ControlKey& key) {
    return key.item == 0 ? std::string(key.id) : fmt::format("{}#{}", key.id, key.item);
}

// A missing text adds nothing while an empty one still adds the dash, so the two can be told apart
// in a snapshot.
std::string optional_text(const std::optional<std::string>& text) {
    return text ? " — " + *text : "";
}

// One line per control: its kind, key, label and state.
std::string describe(const std::vector<module::ui::Section>& sections) {
    // The names are looked up by the number of the page, so they must stand in the order of the
    // Page enumerators. A page added there needs its name at the same place here: an index past
    // the 22 names would read outside the array.
    static constexpr std::string_view pages[] = {
        "Talk",          "Looks",    "Character", "Reactions",   "Hiding",   "Layout",
        "Pockets",       "Shortcut", "Services",  "Mind",        "Memory",   "Memories",
        "Conversations", "Captures", "Outgoing",  "Permissions", "Language", "Startup",
        "Energy",        "Updates",  "About",     "Licences"};
    std::string out;
    for (const auto& section : sections) {
        out += fmt::format("# {} ({}){}\n", section.title,
                           pages[static_cast<std::size_t>(section.page)],
                           section.anchor ? " switch " + key_of(*section.anchor) : "");
        // The loop variable has the same name as the namespace alias control. Before "::" the
        // compiler looks up only namespaces, types and templates, so control::Toggle below still
        // finds the alias.
        for (const auto& control : section.controls) {
            std::visit(
                [&](const auto& c) {
                    using C = std::decay_t<decltype(c)>;
                    // The kinds have different fields, so the branches must be if constexpr: the
                    // ones that do not match are dropped before their field names are looked up in
                    // C.
                    if constexpr (std::is_same_v<C, control::Toggle>) {
                        out += fmt::format("switch {} [{}] {}{}\n", key_of(c.key),
                                           c.on ? "on" : "off", c.label, optional_text(c.about));
                    } else if constexpr (std::is_same_v<C, control::Pick>) {
                        std::string options;
                        // The chosen option gets a star: with the second of three chosen, the line
                        // reads "a | *b | c". A choice that matches no index leaves every option
                        // unmarked.
                        for (std::size_t i = 0; i < c.options.size(); ++i)
                            options += fmt::format("{}{}{}", i ? " | " : "",
                                                   c.chosen == i ? "*" : "", c.options[i]);
                        out += fmt::format("choice {} style {} {}: {}{}\n", key_of(c.key), c.style,
                                           c.label, options, optional_text(c.about));
                    } else if constexpr (std::is_same_v<C, control::Options>) {
                        out += fmt::format("choices {} {}{}\n", key_of(c.key), c.label,
                                           optional_text(c.about));
                        // A missing description or detail prints as nothing between the slashes,
                        // so here, unlike with the about text, missing and empty look the same.
                        for (std::size_t i = 0; i < c.choices.size(); ++i)
                            out += fmt::format("  {}{} / {} / {}\n", c.chosen == i ? "*" : "",
                                               c.choices[i].label,
                                               c.choices[i].description.value_or(""),
                                               c.choices[i].detail.value_or(""));
                    } else if constexpr (std::is_same_v<C, control::Field>) {
                        // Hint, lines and limit are printed too, so a changed bound shows up as a
                        // changed snapshot.
                        out +=
                            fmt::format("field {} {}{} [{}] hint {} lines {} limit {}{}\n",
                                        key_of(c.key), c.label, c.secret ? " secret" : "", c.text,
                                        c.hint, c.lines, c.limit, optional_text(c.about));
                    } else if constexpr (std::is_same_v<C, control::Button>) {
                        out += fmt::format("button {} {}\n", key_of(c.key), c.text);
                    } else if constexpr (std::is_same_v<C, control::Press>) {
                        out += fmt::format("row {} {}: {}{}\n", key_of(c.key), c.label, c.text,
                                           optional_text(c.about));
                    } else if constexpr (std::is_same_v<C, control::Say>) {
                        out += fmt::format("note {}\n", c.text);
                    } else if constexpr (std::is_same_v<C, control::Pair>) {
                        out += fmt::format("notice {}: {}\n", c.label, c.value);
                    } else if constexpr (std::is_same_v<C, control::Link>) {
                        out += fmt::format("link {}{}\n", c.label, optional_text(c.about));
                    } else {
                        // A kind without a branch of its own still compiles and leaves this one
                        // word, so its fields can change without a snapshot noticing. A new kind
                        // needs a branch above to be covered.
                        out += "other\n";
                    }
                },
                static_cast<const module::ui::ControlVariant&>(control));
        }
    }
    return out;
}

// With QUENLO_WRITE_GOLDEN set, to whatever value, the page is written first and then compared
// with itself, so such a run proves nothing about the page: read the changed files before keeping
// them. A failed ASSERT_TRUE leaves only this function, so the caller goes on to its next page.
void expect_page(const std::string& page, std::string_view name) {
    const fs::path path = fs::path(QUENLO_TEST_DATA) / "brain" / name;
    if (std::getenv("QUENLO_WRITE_GOLDEN") != nullptr) {
        // Binary mode keeps the line ends as describe wrote them on platforms that would otherwise
        // translate them.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << page;
    }
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(page, test::read_text(path)) << "page " << name;
}

// The page is built anew at each call, so two calls around an act show the state before and after
// it.
std::string page_of(Rig& rig) {
    return describe(rig.brain->settings(rig.tr));
}

// Each block has a rig of its own, so settings, memories and a waiting choice from one page cannot
// leak into the next.
TEST(BrainPage, Snapshots) {
    {
        Rig rig;  // off, nothing kept
        rig.start();
        expect_page(page_of(rig), "page_off.txt");
    }
    {
        Rig rig;  // off with a memory: the memory shows in full
        memory::Store store;
        store.add("Likes tea", memory::Kind::Likes, memory::Source::Written, rig.clock);
        // The store has to be on the disk before the start, which is when the brain picks it up.
        ASSERT_TRUE(memory::Memory(rig.support()).write(store));
        rig.start();
        expect_page(page_of(rig), "page_off_memory.txt");
    }
    {
        Rig rig;  // on, nobody chosen yet, looking
        rig.settings(R"({"on": true, "engine": "local", "engine_set": false})");
        rig.start();
        expect_page(page_of(rig), "page_unset.txt");
    }
    {
        Rig rig;  // codex
        rig.settings(R"({"on": true, "engine": "codex", "engine_set": true})");
        rig.start();
        expect_page(page_of(rig), "page_codex.txt");
    }
    {
        Rig rig;  // a custom API over plain http to another machine, a key saved
        rig.settings(R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "custom",
                         "api_url": "http://example.com/v1", "keys": ["custom"]})");
        rig.start();
        expect_page(page_of(rig), "page_api_plain.txt");
    }
    {
        Rig rig;  // Anthropic with search on
        rig.settings(
            R"({"on": true, "engine": "api", "engine_set": true, "keys": ["anthropic"], "search": true})");
        rig.start();
        expect_page(page_of(rig), "page_api_search.txt");
    }
    {
        Rig rig;  // a custom local server on another machine
        rig.settings(
            R"({"on": true, "engine": "local", "engine_set": true, "local_preset": "custom",
                         "local_url": "https://gpu.example.net/v1"})");
        rig.start();
        expect_page(page_of(rig), "page_local_remote.txt");
    }
    {
        Rig rig;  // a custom local server on another machine over plain http
        rig.settings(
            R"({"on": true, "engine": "local", "engine_set": true, "local_preset": "custom",
                         "local_url": "http://192.168.1.20:11434/v1"})");
        rig.start();
        expect_page(page_of(rig), "page_local_plain.txt");
    }
    {
        Rig rig;  // Claude Code found, a heavy model waiting for its yes, a plan read
        rig.settings(
            R"({"on": true, "engine": "claude", "engine_set": true, "claude_plan": "max"})");
        rig.world->found =
            cli::Found{rig.home() / ".local/bin/claude", true, cli::Isolation::SafeMode};
        rig.start();
        // The command is found some time after the start, so the test ticks until it is there; a
        // snapshot taken at once could show the page still without it.
        ASSERT_TRUE(rig.tick_until([&] { return rig.brain->claude().found() != nullptr; }));
        // Index 3 is Opus. The choice only waits at this point, and the snapshot catches the page
        // asking for the yes that the next act gives.
        rig.in("claude_model", module::Choose{3});
        expect_page(page_of(rig), "page_claude_heavy.txt");
        rig.in("claude_model_yes", module::Press{});
        EXPECT_EQ(rig.brain->prefs().claude_model, model::ModelChoice::Opus);
    }
}

TEST(BrainPage, OllamaStates) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.world->findings = Findings{{"qwen", "mistral"}, false, ollama::OllamaState::NoModel};
    rig.start();
    // The first part is taken before the findings are in, the second once they are, and the third
    // after the failed download. All three go into one snapshot, parted by "---".
    std::string all = page_of(rig);
    rig.host.page = module::ui::Page::Mind;
    ASSERT_TRUE(rig.tick_until([&] { return rig.brain->findings().has_value(); }));
    all += "---\n" + page_of(rig);
    // The download is scripted before the button is pressed: one step at 1.5 of 3 GB, then a
    // failure with a long reason.
    rig.world->with([](test::World& w) {
        w.pull_steps = {{1'500'000'000, 3'000'000'000, false}};
        w.pull_end = std::unexpected(std::string(201, 'x'));
    });
    rig.in("ollama_pull", module::Press{});
    // The download ends some ticks after the press, so the test waits for the page itself to say
    // that it stopped.
    ASSERT_TRUE(rig.tick_until([&] { return page_of(rig).find("stopped") != std::string::npos; }));
    all += "---\n" + page_of(rig);
    expect_page(all, "page_ollama.txt");

    Rig fr(i18n::Lang::Fr);
    // A gigabyte is a thousand million bytes here: counted in powers of two, the same size would
    // come to 1.4. The flag picks the decimal comma.
    EXPECT_EQ(gigabytes(1'500'000'000, true), "1,5");
    EXPECT_EQ(gigabytes(1'500'000'000, false), "1.5");
    // 200 characters come back as 160 behind an ellipsis, so the result is 161 characters long.
    EXPECT_EQ(tail(std::string(200, 'e')), "…" + std::string(160, 'e'));
    EXPECT_FALSE(ollama_said("curl: (56) Recv failure"));
    EXPECT_TRUE(ollama_full("write: No space left on device"));
}

TEST(BrainPage, TheMemoryListAndItsActsByIds) {
    Rig rig;
    rig.settings(LOCAL_ON);
    // Ids are given in the order of adding, so "Likes tea" is memory 1, which the edits below rely
    // on. "Grows tomatoes" names "Lives in Lyon" as the memory it would replace.
    memory::Store store;
    store.add("Likes tea", memory::Kind::Likes, memory::Source::Written, rig.clock);
    store.add("Lives in Lyon", memory::Kind::About, memory::Source::Asked, rig.clock);
    store.propose("Plays chess", memory::Kind::About, rig.clock, std::nullopt);
    store.propose("Grows tomatoes", memory::Kind::About, rig.clock, std::string("Lives in Lyon"));
    ASSERT_TRUE(memory::Memory(rig.support()).write(store));
    rig.start();
    expect_page(page_of(rig), "page_memories.txt");

    // A proposal is kept by its id, whatever its place in the list.
    const std::uint32_t tomatoes = rig.brain->store().proposed[1].id;
    rig.in("mem_keep_not", module::Press{}, rig.brain->store().proposed[0].id);
    rig.in("mem_keep", module::Press{}, tomatoes);
    EXPECT_TRUE(rig.brain->store().proposed.empty());
    // It replaces a memory the user did not write.
    ASSERT_EQ(rig.brain->store().items.size(), 2u);
    // The new memory took the place of "Lives in Lyon", which is why the count stays at 2 instead
    // of growing to 3.
    EXPECT_EQ(rig.brain->store().items[1].text, "Grows tomatoes");

    // A refused text is told on the page and not kept. The count of 1 after the later forgetting
    // confirms that neither this one nor the next got in.
    rig.in("mem_add", module::Text{"my password is 1234"});
    EXPECT_NE(page_of(rig).find(rig.said("brain.memory_secret")), std::string::npos);
    // Case and the closing full stop do not count when texts are compared, so "likes tea." is the
    // known "Likes tea".
    rig.in("mem_add", module::Text{"likes tea."});
    EXPECT_NE(page_of(rig).find(rig.said("brain.memory_known")), std::string::npos);
    // The memory turns into an edit field only after this press, and the field carries the id of
    // the memory in its key.
    rig.in("mem_edit", module::Press{}, 1);
    EXPECT_NE(page_of(rig).find("field mem_item#1"), std::string::npos);
    rig.in("mem_item", module::Text{"Likes green tea"}, 1);
    EXPECT_EQ(rig.brain->store().items[0].text, "Likes green tea");
    rig.in("mem_edit_forget", module::Press{}, 1);
    EXPECT_EQ(rig.brain->store().items.size(), 1u);

    // Forgetting everything takes two presses; any other act disarms it.
    rig.in("forget", module::Press{});
    rig.in("talk", module::Press{});
    rig.in("forget", module::Press{});
    // Forget has been pressed twice by now, but with talk in between, so the second press only
    // armed it again. The third one erases.
    EXPECT_EQ(rig.brain->store().items.size(), 1u);
    rig.in("forget", module::Press{});
    EXPECT_TRUE(rig.brain->store().items.empty());
    // An empty store leaves no file behind, rather than a file with an empty list.
    EXPECT_FALSE(fs::exists(rig.support() / "memory.json"));
}

TEST(BrainPage, PastConversationsByIds) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    rig.host.gathered = module::talk::Survey{};
    for (const char* question : {"first", "second"}) {
        rig.engines->push(Script{{}, "ok"});
        rig.ask(question);
        ASSERT_TRUE(rig.answered());
        // A fresh talk puts the current conversation among the past ones, so after the loop both
        // are past and none is open.
        rig.in("fresh_talk", module::Press{});
    }
    auto talk = rig.brain->conversation(rig.tr);
    ASSERT_EQ(talk->history->pasts.size(), 2u);
    // The newest comes first, so "first" is at place 1.
    EXPECT_EQ(talk->history->pasts[0].title, "second");
    const std::uint32_t first = talk->history->pasts[1].id;
    // Reopening takes the conversation out of the past ones instead of copying it, so 2 become 1.
    // Nothing moves the other way, since no conversation was open.
    rig.in("reopen", module::Press{}, first);
    EXPECT_EQ(rig.brain->book().current.turns[0].text, "first");
    EXPECT_EQ(rig.brain->book().past.size(), 1u);
    rig.in("forget_talk", module::Press{}, rig.brain->book().past[0].id);
    EXPECT_TRUE(rig.brain->book().past.empty());
    EXPECT_NE(page_of(rig).find(rig.said("brain.talks_none")), std::string::npos);

    // Index 3 is Never: it removes the file at once and takes the history out of the conversation
    // model.
    rig.in("keep", module::Choose{3});
    EXPECT_FALSE(rig.brain->conversation(rig.tr)->history);
    EXPECT_FALSE(fs::exists(rig.support() / "conversations.json"));
    // Keeping is switched on again so that forgetting is tried in the ordinary state; it empties
    // the open conversation as well as the past ones.
    rig.in("keep", module::Choose{1});
    rig.in("forget_talks", module::Press{});
    EXPECT_TRUE(rig.brain->book().current.turns.empty());
}

TEST(BrainPage, ConversationsThatCouldNotBeErasedAreSaid) {
    // Forget conversations, and keeping them Never, which erases them too.
    const std::vector<std::function<void(Rig&)>> erases = {
        [](Rig& rig) { rig.in("forget_talks", module::Press{}); },
        [](Rig& rig) {
            // The act runs twice on the same rig, and the first run leaves keep at Never. Stepping
            // to 1 first makes the second choice of 3 a change again.
            rig.in("keep", module::Choose{1});
            rig.in("keep", module::Choose{3});
        },
    };
    for (std::size_t i = 0; i < erases.size(); ++i) {
        SCOPED_TRACE(i);
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.start();
        // Something that cannot be removed stands where the file goes.
        fs::create_directories(rig.support() / "conversations.json" / "held");
        // The folder in the file's place has an entry inside, and a plain removal fails on a
        // folder that is not empty. An empty one could simply be removed, and no problem would be
        // told.
        erases[i](rig);
        ASSERT_TRUE(rig.host.problem());
        // Only the beginning is compared, because the reason in the brackets depends on the
        // system.
        EXPECT_TRUE(rig.host.problem()->starts_with("The conversations could not be erased ("));
        // A failed save of the settings is not what this success clears.
        rig.in("shortcut", module::Toggle{false});
        // Another act, whose own save works, leaves the problem standing. It goes away once an
        // erase succeeds, as the second run shows.
        EXPECT_TRUE(rig.host.problem());
        fs::remove_all(rig.support() / "conversations.json");
        erases[i](rig);
        EXPECT_EQ(rig.host.problem(), std::nullopt);
    }
}

TEST(BrainPage, TheMenuSaysWhoAnswers) {
    Rig rig;
    // "on" is left out and the brain comes up off, although an engine is already chosen.
    rig.settings(R"({"engine": "api", "engine_set": true, "keys": ["anthropic"]})");
    rig.start();
    // An entry reads as star, label and index, and 99 marks one that is not a choice, such as
    // "Talk with Pip". The menu is asked for again at each call, so the labels follow the acts in
    // between.
    auto labels = [&] {
        std::vector<std::string> out;
        for (const auto& item : rig.brain->menu(rig.tr)) {
            const auto* choice = std::get_if<module::ui::menu::Choose>(&item.kind);
            out.push_back(fmt::format("{}{}:{}", choice && choice->selected ? "*" : "", item.label,
                                      choice ? choice->index : 99));
        }
        return out;
    };
    // Off: no talk entry, no Claude Code without its folder or command.
    EXPECT_EQ(labels(), (std::vector<std::string>{"API key:2", "*Off:0"}));
    EXPECT_FALSE(rig.brain->conversation(rig.tr));
    // The index is a fixed code and not a place in the menu: the API key is 2 even when it stands
    // first. Choosing an engine here also switches the brain on.
    rig.in("menu_mind", module::Choose{2});
    EXPECT_TRUE(rig.brain->prefs().on);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Talk with Pip:99", "*API key:2", "Off:0"}));
    // The folder alone is enough for Claude Code to be offered; no command has been set up in this
    // test.
    fs::create_directories(rig.home() / ".claude");
    rig.in("menu_mind", module::Choose{11});  // no second account: nothing
    EXPECT_EQ(rig.brain->prefs().engine, EngineKind::Api);
    rig.in("menu_mind", module::Choose{10});
    EXPECT_EQ(rig.brain->prefs().engine, EngineKind::Claude);
    // Place 0 is the talk entry while the brain is on, so the engines begin at 1.
    EXPECT_EQ(labels().at(1), "*Claude Code:10");
    rig.in("menu_mind", module::Choose{0});
    EXPECT_FALSE(rig.brain->prefs().on);
}

TEST(BrainPage, ActsThatChangeSettings) {
    Rig rig;
    rig.settings(R"({"on": true, "engine": "claude", "engine_set": true})");
    rig.start();
    // Remarks: "sometimes" counts as off with Claude Code until chosen.
    EXPECT_EQ(rig.brain->prefs().remarks_used(), Intensity::Off);
    // The value does not change, but choosing it by hand sets remarks_chosen, and from then on
    // remarks_used lets "sometimes" through with Claude Code.
    rig.in("remarks", module::Choose{1});
    EXPECT_TRUE(rig.brain->prefs().remarks_chosen);
    EXPECT_EQ(rig.brain->prefs().remarks_used(), Intensity::Sometimes);

    // The built-in voice pasted back is no voice of one's own.
    rig.in("voice_own", module::Toggle{true});
    // The persona needs the name used by the rig, or the text built here would differ from the
    // voice the page shows. The spaces and the line feed around it must not make it count as a
    // different voice.
    prompt::Persona builtin;
    builtin.name = rig.tr.name;
    rig.in("voice_text", module::Text{"  " + prompt::voice_shown(builtin) + "\n"});
    // An empty text stands for the built-in voice, the same state that voice_text_back returns to
    // below.
    EXPECT_EQ(rig.brain->prefs().voices.at("jelly").text, "");
    rig.in("voice_text", module::Text{"A pirate."});
    EXPECT_EQ(rig.stored()["voices"]["jelly"]["text"], "A pirate.");
    rig.in("voice_text_back", module::Press{});
    EXPECT_EQ(rig.brain->prefs().voices.at("jelly").text, "");

    // A heavy model waits for its yes, survives a reword and dies with any other act.
    rig.in("claude_model", module::Choose{4});
    rig.in("reword", module::Text{"hi"});
    rig.in("claude_model_yes", module::Press{});
    EXPECT_EQ(rig.brain->prefs().claude_model, model::ModelChoice::Fable);
    rig.in("claude_model", module::Choose{3});
    // The toggle drops the waiting Opus, so the yes that follows has nothing to confirm and Fable
    // stays.
    rig.in("search", module::Toggle{true});
    rig.in("claude_model_yes", module::Press{});
    EXPECT_EQ(rig.brain->prefs().claude_model, model::ModelChoice::Fable);

    // The same engine again saves nothing; an index past the list does nothing.
    const std::size_t marks = rig.host.marks.size();
    // Index 2 is Claude Code in this list, while in the menu 2 is the API key: the two do not
    // share their numbers. The count of marks would grow with a save.
    rig.in("engine", module::Choose{2});
    rig.in("engine", module::Choose{3});
    EXPECT_EQ(rig.host.marks.size(), marks);
    // A question of spaces alone, and one asked while the brain is off, both leave no turn in the
    // conversation.
    rig.in("ask", module::Text{"   "});
    EXPECT_TRUE(rig.brain->book().current.turns.empty());
    rig.in("on", module::Toggle{false});
    rig.in("ask", module::Text{"hello"});
    EXPECT_TRUE(rig.brain->book().current.turns.empty());
}

}  // namespace
}  // namespace quenlo::modules::brain
