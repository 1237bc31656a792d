/*
 * Checks which folders become roots, first from environment variables through of_this_mac, then
 * from an explicit list through Roots::of. The folders are really made below a temporary home,
 * because a folder that does not exist gives no root. Roots are compared in order: the Claude
 * accounts come first and Codex last.
 */
#include "modules/agents/scan/roots.hpp"

#include <gtest/gtest.h>

#include "test_support/temp_folder.hpp"

namespace quenlo::modules::agents::scan {
namespace {

namespace fs = std::filesystem;
using module::watch::Tool;

struct Case {
    const char* what;
    std::map<std::string, std::string, std::less<>> vars;  // "{home}" stands for the home folder
    std::vector<std::string> folders;                      // the roots, below the home folder
};

TEST(AgentRoots, FoundByTheEnvironmentAndLeftAloneInSafeBootOrForAMovedSupportFolder) {
    test_support::TempFolder temp;
    const fs::path home = temp.path() / "home";
    // The cases share these folders and differ only in their variables. .claude-work is found by
    // itself because it has a projects folder; .claude-empty has none and must stay out, while
    // .claude counts even without one.
    for (const char* folder : {".claude", ".claude-work/projects", ".claude-empty", ".codex",
                               "elsewhere/claude", "elsewhere/codex"}) {
        fs::create_directories(home / folder);
    }
    const std::string h = home.string();
    // CLAUDE_CONFIG_DIR adds an account beside .claude, but CODEX_HOME takes the place of .codex:
    // when it names a missing folder there is no Codex root at all. With a moved support folder
    // just the named folders are left.
    const Case cases[] = {
        {"the user's own", {{"HOME", h}}, {".claude", ".claude-work", ".codex"}},
        {"named folders too",
         {{"HOME", h},
          {"CLAUDE_CONFIG_DIR", h + "/elsewhere/claude"},
          {"CODEX_HOME", h + "/elsewhere/codex"}},
         {".claude", "elsewhere/claude", ".claude-work", "elsewhere/codex"}},
        {"safe boot", {{"HOME", h}, {"QUENLO_SAFE_BOOT", "1"}}, {}},
        {"a moved support folder",
         {{"HOME", h}, {"QUENLO_SUPPORT_DIR", (temp.path() / "support").string()}},
         {}},
        {"a moved support folder and named folders",
         {{"HOME", h},
          {"QUENLO_SUPPORT_DIR", (temp.path() / "support").string()},
          {"CLAUDE_CONFIG_DIR", h + "/elsewhere/claude"},
          {"CODEX_HOME", h + "/elsewhere/codex"}},
         {"elsewhere/claude", "elsewhere/codex"}},
        {"a named folder that is not there",
         {{"HOME", h}, {"CODEX_HOME", h + "/missing"}},
         {".claude", ".claude-work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto roots = Roots::of_this_mac(env::fixed(c.vars));
        // Having no roots is told by an empty result, not by an empty list.
        if (c.folders.empty()) {
            EXPECT_FALSE(roots);
            continue;
        }
        ASSERT_TRUE(roots);
        std::vector<std::string> got;
        for (const Root& root : roots->roots)
            got.push_back(root.folder.lexically_relative(home).string());
        EXPECT_EQ(got, c.folders);
    }
}

TEST(AgentRoots, AccountsAreNumberedAndNamedByTheirFolders) {
    test_support::TempFolder temp;
    const fs::path& home = temp.path();
    fs::create_directories(home / ".claude");
    fs::create_directories(home / ".claude-work");
    claude_accounts::Names names;
    const Roots roots =
        Roots::of(home, {home / ".claude", home / ".claude-gone", home / ".claude-work"}, names,
                  home / ".codex");
    ASSERT_EQ(roots.roots.size(), 2u);  // neither the missing account nor Codex
    EXPECT_EQ(roots.roots[0].id, 0u);
    EXPECT_EQ(roots.roots[0].label, "");
    // Numbers run over the accounts that were found: .claude-work is third in the list given but
    // gets 1, as .claude-gone is skipped.
    EXPECT_EQ(roots.roots[1].number, 1);
    EXPECT_EQ(roots.roots[1].id, claude_accounts::id_of(home, home / ".claude-work"));
    // No names were given, so the label comes from the folder's own name.
    EXPECT_EQ(roots.roots[1].label, "Work");
    EXPECT_EQ(roots.roots[1].logs(), std::vector<fs::path>{home / ".claude-work" / "projects"});
    // The log folders follow from the tool and the folder alone, so /x need not exist.
    const Root codex{Tool::Codex, 0, 0, "/x", ""};
    EXPECT_EQ(codex.logs(), (std::vector<fs::path>{"/x/sessions", "/x/archived_sessions"}));
}

}  // namespace
}  // namespace quenlo::modules::agents::scan
