#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "base/thread.hpp"
#include "modules/brain/cli/cli.hpp"
#include "modules/brain/cli/stream.hpp"
#include "modules/brain/fixture.hpp"
#include "modules/brain/trouble.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The stream lines of the tool, shortened.
std::string delta(std::string_view text) {
    return R"({"type":"stream_event","event":{"type":"content_block_delta","delta":{"type":"text_delta","text":")" +
           std::string(text) + R"("}}})";
}
std::string block_start(std::string_view block) {
    return R"({"type":"stream_event","event":{"type":"content_block_start","content_block":)" +
           std::string(block) + "}}";
}
std::string search_block(std::string_view id, std::string_view query) {
    std::string input = query.empty() ? "{}" : R"({"query":")" + std::string(query) + R"("})";
    return block_start(R"({"type":"server_tool_use","id":")" + std::string(id) +
                       R"(","name":"WebSearch","input":)" + input + "}");
}
std::string assistant(std::string_view content) {
    return R"({"type":"assistant","message":{"content":)" + std::string(content) + "}}";
}
std::string result(std::string_view rest) {
    return R"({"type":"result")" + std::string(rest) + "}";
}

// A fake claude: it keeps its words (one per line, NUL-separated), its input,
// its working folder and its environment, then prints the given lines.
struct FakeClaude {
    test_support::TempFolder temp;
    fs::path program;
    fs::path lines = temp.path() / "lines";

    explicit FakeClaude(std::string_view after = "") {
        const std::string at = temp.path().string();
        program = test::script(temp.path() / "bin", "claude",
                               "printf '%s\\0' \"$@\" > '" + at + "/args'\ncat > '" + at +
                                   "/input'\npwd > '" + at + "/pwd'\nenv > '" + at +
                                   "/env'\ncat '" + lines.string() + "'\n" + std::string(after));
    }
    void prints(const std::vector<std::string>& output) const {
        std::ofstream out(lines);
        for (const std::string& line : output)
            out << line << "\n";
    }
    std::vector<std::string> args() const {
        std::vector<std::string> words;
        const std::string text = test::read_text(temp.path() / "args");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            words.push_back(text.substr(start, end - start));
        return words;
    }
    std::string file(std::string_view name) const { return test::read_text(temp.path() / name); }
    Cli engine(Isolation isolation = Isolation::SafeMode, bool searching = false) const {
        return Cli(program, temp.path() / "support/brain", std::nullopt, searching, isolation, 1);
    }
};

engine::Request question() {
    engine::Request request;
    request.system = "Be brief.\nVery.";
    request.turns = {{engine::Role::User, "hi"}};
    return request;
}

struct Heard {
    std::vector<std::string> texts;
    std::vector<std::string> searches;
    engine::OnText on_text() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
    engine::OnSearch on_search() {
        return [this](std::string_view query) { searches.emplace_back(query); };
    }
};

TEST(ClaudeEngine, ArgumentsEnvironmentAndInput) {
    FakeClaude fake;
    fake.prints({result(R"(,"result":"ok")")});
    ::setenv("ANTHROPIC_API_KEY", "sk-ant-planted", 1);
    ::setenv("CLAUDE_CODE_OAUTH_TOKEN", "planted-token", 1);
    Cli cli = fake.engine(Isolation::SettingSources, true);
    cli.config = fake.temp.path() / "accounts/work";
    engine::Request request = question();
    request.context = "Facts.";
    EXPECT_EQ(cli.run(request, {}, process::Stop()), engine::Answer("ok"));
    ::unsetenv("ANTHROPIC_API_KEY");
    ::unsetenv("CLAUDE_CODE_OAUTH_TOKEN");
    const std::vector<std::string> expected{"-p",
                                            "--setting-sources",
                                            "",
                                            "--settings",
                                            R"({"disableAllHooks":true})",
                                            "--model",
                                            "sonnet",
                                            "--output-format",
                                            "stream-json",
                                            "--verbose",
                                            "--include-partial-messages",
                                            "--tools",
                                            "WebSearch",
                                            "--allowedTools",
                                            "WebSearch",
                                            "--strict-mcp-config",
                                            "--permission-mode",
                                            "dontAsk",
                                            "--disable-slash-commands",
                                            "--no-session-persistence",
                                            "--system-prompt",
                                            "Be brief.\nVery."};
    EXPECT_EQ(fake.args(), expected);
    EXPECT_EQ(fake.file("input"), "Facts.\n\nThe user says now:\nhi");
    EXPECT_EQ(fake.file("pwd"), (fake.temp.path() / "support/brain").string() + "\n");
    const std::string env = fake.file("env");
    EXPECT_NE(env.find("CLAUDE_CODE_DISABLE_AUTO_MEMORY=1\n"), std::string::npos);
    EXPECT_NE(env.find("CLAUDE_CONFIG_DIR=" + cli.config->string() + "\n"), std::string::npos);
    EXPECT_NE(env.find("\nPATH=" + path_for(fake.program) + "\n"), std::string::npos);
    EXPECT_EQ(env.find("planted"), std::string::npos);

    // Safe mode and no web: one isolation word, and no tool at all.
    Cli plain = fake.engine(Isolation::SafeMode, false);
    EXPECT_EQ(plain.run(question(), {}, process::Stop()), engine::Answer("ok"));
    const auto words = fake.args();
    ASSERT_GE(words.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 4),
              (std::vector<std::string>{"-p", "--safe-mode", "--model", "sonnet"}));
    EXPECT_EQ(std::vector<std::string>(words.begin() + 8, words.begin() + 11),
              (std::vector<std::string>{"--tools", "", "--strict-mcp-config"}));
    EXPECT_EQ(std::count(words.begin(), words.end(), "--allowedTools"), 0);
    EXPECT_EQ(fake.file("env").find("CLAUDE_CONFIG_DIR="), std::string::npos);
}

TEST(ClaudeEngine, WhatTheStreamGives) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        engine::Answer answer;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"deltas and a result",
         {"warning: not JSON", delta("Hel"), delta("lo"), result(R"(,"result":"Hello")")},
         engine::Answer("Hello"),
         {"Hel", "Hello"}},
        {"no result line",
         {delta("Hel"), delta("lo")},
         engine::Answer("Hello\n[cut]"),
         {"Hel", "Hello"}},
        {"an error with its subtype",
         {result(R"(,"is_error":true,"result":"","subtype":"error_max_turns")")},
         std::unexpected(std::string("error_max_turns")),
         {}},
        {"an error without a subtype",
         {result(R"(,"is_error":true)")},
         std::unexpected(std::string("error")),
         {}},
        {"an error's own text",
         {result(R"(,"subtype":"error_during_execution","result":"Boom")")},
         std::unexpected(std::string("Boom")),
         {}},
        {"a blank result after an assistant message",
         {assistant(R"([{"type":"text","text":"Said "},{"type":"text","text":"this"}])"),
          result(R"(,"subtype":"success","result":"  ")")},
         engine::Answer("Said this"),
         {}},
        {"text after a tool use",
         {block_start(R"({"type":"text"})"), delta("One."),
          block_start(R"({"type":"tool_use","name":"Read"})"), block_start(R"({"type":"text"})"),
          delta("Two."), result("")},
         engine::Answer("One.\n\nTwo."),
         {"One.", "One.\n\nTwo."}},
        {"text first after a tool use",
         {block_start(R"({"type":"tool_use","name":"Read"})"), block_start(R"({"type":"text"})"),
          delta("Only."), result("")},
         engine::Answer("Only."),
         {"Only."}},
        {"nothing at all", {}, std::unexpected(std::string(trouble::SILENT)), {}},
    };
    FakeClaude fake;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.prints(c.lines);
        Heard heard;
        EXPECT_EQ(fake.engine().run(question(), heard.on_text(), process::Stop()), c.answer);
        EXPECT_EQ(heard.texts, c.texts);
    }
}

TEST(ClaudeEngine, SearchesAreToldOnceAndCappedAtThree) {
    FakeClaude fake("sleep 30");
    // The first search is seen without its query, then with it.
    fake.prints(
        {search_block("s1", ""),
         assistant(
             R"([{"type":"tool_use","id":"s1","name":"WebSearch","input":{"query":" rain "}}])"),
         search_block("s2", "sun"), delta("So far"), search_block("s3", "wind"),
         search_block("s4", "snow"), delta(" never read")});
    Heard heard;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(fake.engine().run_searching(question(), heard.on_text(), heard.on_search(),
                                          process::Stop()),
              engine::Answer("So far\n[searches]"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);  // killed on the fourth
    EXPECT_EQ(heard.searches, (std::vector<std::string>{"rain", "sun", "wind", "snow"}));

    fake.prints({search_block("a", "1"), search_block("b", "2"), search_block("c", "3"),
                 search_block("d", "4")});
    EXPECT_EQ(fake.engine().run(question(), {}, process::Stop()),
              std::unexpected(std::string(trouble::SEARCHES)));
}

TEST(ClaudeEngine, FailuresOfTheTool) {
    {
        FakeClaude fake(
            "echo 'Invalid API key · Please run /login' >&2\necho 'Authorization: "
            "Bearer sk-x' >&2\nexit 1");
        fake.prints({});
        EXPECT_EQ(fake.engine().run(question(), {}, process::Stop()),
                  std::unexpected(std::string("Invalid API key · Please run /login")));
    }
    {
        FakeClaude fake("sleep 30");
        fake.prints({delta("Partial")});
        Cli cli = fake.engine();
        cli.limit = 300ms;
        EXPECT_EQ(cli.run(question(), {}, process::Stop()),
                  std::unexpected(std::string("it took too long")));
    }
    FakeClaude fake;
    EXPECT_EQ(fake.engine(Isolation::None).run(question(), {}, process::Stop()),
              std::unexpected(std::string(NOT_APART)));
    EXPECT_FALSE(fs::exists(fake.temp.path() / "args"));
    process::Stop stopped;
    stopped.stop();
    EXPECT_EQ(fake.engine().run(question(), {}, stopped), std::unexpected(std::string("stopped")));
    Cli gone = fake.engine();
    gone.program = fake.temp.path() / "removed/claude";
    const auto error = gone.run(question(), {}, process::Stop());
    ASSERT_FALSE(error);
    EXPECT_EQ(trouble::of(error.error(), trouble::Server::Remote).kind, trouble::Trouble::Gone);
}

TEST(ClaudeEngine, QuittingWhileItStreamsEndsTheToolWithinASecond) {
    test_support::TempFolder temp;
    const fs::path pids = temp.path() / "pids";
    FakeClaude fake("sleep 0.05\nprintf '%s\\n' '" + delta("A") + "'\nsleep 60 & echo $$ $! > '" +
                    pids.string() + "'\nwait");
    fake.prints({delta("Hello")});
    std::optional<engine::Running> running =
        engine::spawn(std::make_unique<Cli>(fake.engine()), question());
    std::string streamed;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (streamed != "HelloA" && std::chrono::steady_clock::now() < until) {
        if (auto event = running->events.recv_for(20ms)) {
            if (const auto* text = std::get_if<engine::Event::Text>(&event->what))
                streamed += text->text;
        }
    }
    EXPECT_EQ(streamed, "HelloA");
    ASSERT_TRUE(test::appears_within(pids, 5s));
    pid_t tool = 0;
    pid_t grandchild = 0;
    std::ifstream(pids) >> tool >> grandchild;
    running.reset();
    EXPECT_TRUE(test::gone_within(tool, 1s));
    EXPECT_TRUE(test::gone_within(grandchild, 1s));
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (base::let_go_running() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
}

}  // namespace
}  // namespace quenlo::modules::brain::cli
