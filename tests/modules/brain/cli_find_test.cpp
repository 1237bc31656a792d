#include <gtest/gtest.h>
#include <sys/stat.h>

#include "modules/brain/cli/find.hpp"
#include "modules/brain/cli/status.hpp"
#include "modules/brain/fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::cli {
namespace {

namespace fs = std::filesystem;
using test::read_text;
using test::script;

env::Environment with_home(const fs::path& home, std::string shell = "/bin/sh") {
    return env::fixed({{"HOME", home.string()}, {"SHELL", std::move(shell)}});
}

TEST(ClaudeFinding, PlacesAndNodeVersionsInOrder) {
    test_support::TempFolder temp;
    const fs::path& home = temp.path();
    for (const char* version : {"v18.19.0", "v20.9.0", "v20", "v20.11.1", "v20.x", "system",
                                "v+21.0", "v99999999999999999999"}) {
        fs::create_directories(home / ".nvm/versions/node" / version);
    }
    const std::vector<fs::path> expected{
        home / ".local/bin",
        home / ".claude/local",
        "/home/linuxbrew/.linuxbrew/bin",
        "/usr/local/bin",
        home / ".npm-global/bin",
        home / ".bun/bin",
        home / ".volta/bin",
        home / ".nvm/versions/node/v+21.0/bin",
        home / ".nvm/versions/node/v20.11.1/bin",
        home / ".nvm/versions/node/v20.9.0/bin",
        home / ".nvm/versions/node/v20/bin",
        home / ".nvm/versions/node/v18.19.0/bin",
    };
    EXPECT_EQ(places(home), expected);
}

TEST(ClaudeFinding, OnlyExecutableFilesAreFound) {
    test_support::TempFolder temp;
    const fs::path first = temp.path() / "first";
    const fs::path second = temp.path() / "second";
    const fs::path third = temp.path() / "third";
    const fs::path plain = script(first, "claude", "true");
    ::chmod(plain.c_str(), 0644);
    fs::create_directories(second / "claude");  // a folder
    const fs::path real = script(temp.path() / "real", "claude-1.0", "true");
    fs::create_directories(third);
    fs::create_symlink(real, third / "claude");
    EXPECT_EQ(find_in({first, second, third}, "claude"), third / "claude");
    EXPECT_EQ(find_in({first, second}, "claude"), std::nullopt);
}

TEST(ClaudeFinding, PathForItsChildren) {
    const fs::path home = "/home/a";
    const std::string tail =
        "/home/a/.local/bin:/home/a/.claude/local:/home/linuxbrew/.linuxbrew/bin:/usr/local/bin:"
        "/home/a/.npm-global/bin:/home/a/.bun/bin:/home/a/.volta/bin:/usr/bin:/bin:/usr/sbin:/sbin";
    // Only neighbouring repeats go.
    EXPECT_EQ(path_for("/usr/local/bin/claude", with_home(home)), "/usr/local/bin:" + tail);
    EXPECT_EQ(path_for("/home/a/.local/bin/claude", with_home(home)), tail);
    EXPECT_EQ(path_for("/opt/claude", env::fixed({})), "/opt:/usr/bin:/bin:/usr/sbin:/sbin");
}

TEST(ClaudeFinding, WhatTheHelpOffers) {
    struct Case {
        const char* help;
        Isolation isolation;
        bool auth;
    };
    const Case cases[] = {
        {"  --safe-mode, --setting-sources <s> --settings\n", Isolation::SafeMode, false},
        {"  --setting-sources <s>\n  --settings <file>\n", Isolation::SettingSources, false},
        {"  --setting-sources <s>\n", Isolation::None, false},
        {"Commands:\n  auth [options]\r\n", Isolation::None, true},
        {"  [auth|login]\n", Isolation::None, true},
        {"  authenticate\n  --auth\n", Isolation::None, false},
        {"", Isolation::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        EXPECT_EQ(isolation_of(c.help), c.isolation);
        EXPECT_EQ(lists_auth(c.help), c.auth);
    }
}

TEST(ClaudeFinding, TheCommandIsFoundAndProbedApart) {
    test_support::TempFolder temp;
    const fs::path home = temp.path() / "home";
    const fs::path seen = temp.path() / "seen";
    ::setenv("CLAUDE_CONFIG_DIR", "/somewhere/else", 1);
    ::setenv("ANTHROPIC_API_KEY", "sk-test-planted", 1);
    const fs::path claude =
        script(home / ".local/bin", "claude",
               "echo \"$*|${CLAUDE_CONFIG_DIR-unset}|${ANTHROPIC_API_KEY-unset}|$PATH\" > '" +
                   seen.string() +
                   "'\necho 'Usage: claude [options]'\necho '  --safe-mode'\n"
                   "echo 'Commands:'\necho '  auth   Manage sign-in'");
    const auto found = find(Tool::Claude, AskShell::No, with_home(home));
    ::unsetenv("CLAUDE_CONFIG_DIR");
    ::unsetenv("ANTHROPIC_API_KEY");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (Found{claude, true, Isolation::SafeMode}));
    EXPECT_EQ(read_text(seen), "--help|unset|unset|" + path_for(claude, with_home(home)) + "\n");

    // Without HOME nothing is looked for, not even through the shell.
    EXPECT_EQ(find(Tool::Claude, AskShell::Yes, env::fixed({})), std::nullopt);
}

TEST(ClaudeFinding, TheLoginShellIsAskedLast) {
    test_support::TempFolder temp;
    const fs::path home = temp.path() / "home";
    fs::create_directories(home);
    const fs::path claude = script(temp.path() / "elsewhere", "claude", "exit 1");
    // A shell that prints from its startup files before answering.
    const fs::path shell = script(temp.path(), "shell",
                                  "[ \"$1\" = -lc ] || exit 9\necho 'Welcome back'\n"
                                  "[ \"$2\" = 'command -v claude' ] && echo '  " +
                                      claude.string() + "  '");
    const auto found = find(Tool::Claude, AskShell::Yes, with_home(home, shell.string()));
    ASSERT_TRUE(found);
    // Its probe failed: found all the same, without auth or isolation.
    EXPECT_EQ(*found, (Found{claude, false, Isolation::None}));
    EXPECT_EQ(find(Tool::Claude, AskShell::No, with_home(home, shell.string())), std::nullopt);

    const fs::path liar = script(temp.path(), "liar", "echo /no/such/claude");
    EXPECT_EQ(locate("claude", with_home(home, liar.string())), std::nullopt);
}

TEST(ClaudeFinding, AccountStatus) {
    struct Case {
        const char* printed;
        int exit;
        std::optional<model::Status> status;
    };
    using model::Plan;
    using model::Status;
    const Case cases[] = {
        {R"({"loggedIn": true, "subscriptionType": "claude_max"})", 0, Status{true, Plan::Max}},
        {R"({"loggedIn": false, "subscriptionType": "claude_max"})", 1,
         Status{false, Plan::Unknown}},
        {R"({"loggedIn": true})", 1, std::nullopt},
        {R"(no object at all)", 0, Status{std::nullopt, Plan::Unknown}},
        {R"(warning: old version\n{"loggedIn": "true", "subscriptionType": "pro"})", 0,
         Status{std::nullopt, Plan::Pro}},
        {R"({"loggedIn": true, "loggedIn": false})", 0, Status{std::nullopt, Plan::Unknown}},
    };
    test_support::TempFolder temp;
    const fs::path seen = temp.path() / "seen";
    const fs::path work = temp.path() / "work" / "brain";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        const fs::path claude = script(
            temp.path(), "claude",
            "echo \"$*|$(pwd)|${CLAUDE_CONFIG_DIR-unset}|$CLAUDE_CODE_DISABLE_AUTO_MEMORY\" > '" +
                seen.string() + "'\nprintf '%b\\n' '" + c.printed + "'\nexit " +
                std::to_string(c.exit));
        EXPECT_EQ(read_status(claude, fs::path("/accounts/work"), work, process::Stop()), c.status);
        EXPECT_EQ(read_text(seen), "auth status --json|" + work.string() + "|/accounts/work|1\n");
    }
    const fs::path slow = script(temp.path(), "slow", "sleep 30");
    process::Stop stop;
    stop.stop();
    EXPECT_EQ(read_status(slow, std::nullopt, work, stop), std::nullopt);
}

}  // namespace
}  // namespace quenlo::modules::brain::cli
