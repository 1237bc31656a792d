/*
 * Checks how Claude account folders are found, numbered and named, and how the names a user gives
 * them are kept on disk. A folder's path gives a stable id, the id looks up the user's label, and
 * without one the folder's own name serves. Labels and added folders are saved together in one
 * JSON file, whose reading is strict, so that a file not understood is moved aside whole and not
 * half used. Tests that touch the disk work in a temporary folder of their own.
 */
#include "modules/claude_accounts/claude_accounts.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "test_support/logged.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::claude_accounts {
namespace {

namespace fs = std::filesystem;

// 32-bit FNV-1a, worked out here apart from the module so that a change to its ids shows up:
// labels are stored under these numbers, and other ids would lose them. The cast keeps bytes above
// 127 from being sign-extended before the xor; the multiplication wraps modulo 2^32.
std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The parent folders come first because an ofstream does not make them. The stream is a temporary,
// so the file is written and closed when the statement ends.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ClaudeAccounts, IdsAreStableAcrossHomes) {
    const fs::path alice = "/home/alice";
    const fs::path bob = "/home/bob";
    // The default folder has the fixed id 0, not a hash, and doubled or trailing slashes make no
    // difference.
    EXPECT_EQ(id_of(alice, "/home/alice/.claude"), 0u);
    EXPECT_EQ(id_of(alice, "/home/alice//.claude/"), 0u);
    EXPECT_EQ(id_of(alice, "/home/alice/.claude-work"), fnv1a("~/.claude-work"));
    // The home folder is replaced by "~" before hashing, so an account keeps its id under another
    // user name.
    EXPECT_EQ(id_of(alice, "/home/alice/.claude-work"), id_of(bob, "/home/bob/.claude-work"));
    // Elsewhere the whole path counts; the home folder itself is "~/".
    EXPECT_EQ(id_of(alice, "/srv/claude"), fnv1a("/srv/claude"));
    EXPECT_EQ(id_of(alice, "/home/alice"), fnv1a("~/"));
    EXPECT_NE(id_of(alice, "/srv/claude"), id_of(bob, "/srv/claude-2"));
}

TEST(ClaudeAccounts, LabelsAndShownNames) {
    struct Case {
        const char* folder;
        std::optional<std::string> label;
    };
    // The label is what follows "claude-", with or without the leading dot; nothing after the dash
    // means no label.
    const Case cases[] = {
        {"/home/a/.claude-work", "work"},   {"/home/a/claude-work", "work"},
        {"/home/a/.claude-", std::nullopt}, {"/home/a/.claude", std::nullopt},
        {"/home/a/other", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(folder_label(c.folder), c.label);
    }
    Names names;
    names.labels[7] = "  Day job ";
    names.labels[8] = "   ";
    // The user's label wins once trimmed. Label 8 is only spaces and counts as none, so the
    // folder's "work" is used with a capital. Id 9 has neither label nor folder, and the plain
    // .claude folder gives no name of its own.
    EXPECT_EQ(name_of(names, 7, fs::path("/home/a/.claude-work")), "Day job");
    EXPECT_EQ(name_of(names, 8, fs::path("/home/a/.claude-work")), "Work");
    EXPECT_EQ(name_of(names, 9, std::nullopt), std::nullopt);
    EXPECT_EQ(name_of(names, 0, fs::path("/home/a/.claude")), std::nullopt);
    // A capital can be longer than its letter: "ß" becomes "SS".
    EXPECT_EQ(capitalized("ßpa"), "SSpa");
    EXPECT_EQ(capitalized("élan"), "Élan");
    EXPECT_EQ(capitalized(""), "");
}

TEST(ClaudeAccounts, FoldersOfThisComputer) {
    test_support::TempFolder temp;
    const fs::path home = temp.path() / "home";
    fs::create_directories(home / ".claude");
    fs::create_directories(home / ".claude-b/projects");
    touch(home / ".claude-a/settings.json");
    fs::create_directories(home / ".claude-x");  // neither projects nor settings
    fs::create_directories(home / ".claude-/projects");
    const fs::path config = temp.path() / "config";
    fs::create_directories(config);
    const fs::path added = temp.path() / "added";
    fs::create_directories(added);
    // A link to a folder already listed is listed once.
    fs::create_directory_symlink(home / ".claude-b", temp.path() / "link");

    // The order is the default folder, the configured one, those found in the home folder sorted
    // by name, then those added by hand. Only the found ones need projects or settings: config and
    // added are empty and still listed, .claude-x is not.
    const std::vector<fs::path> expected{
        home / ".claude", config, home / ".claude-", home / ".claude-a", home / ".claude-b", added};
    EXPECT_EQ(dirs(home, config, {added, temp.path() / "link", temp.path() / "missing"}), expected);
    EXPECT_EQ(dirs(temp.path() / "nobody", std::nullopt, {}), std::vector<fs::path>{});
}

TEST(ClaudeAccounts, TheFileRoundTripsPrivately) {
    test_support::TempFolder temp;
    const fs::path support = temp.path() / "new" / "support";
    EXPECT_EQ(load(support), Names{});
    Names names;
    // Given as 12 then 3 but written as 3 then 12: labels are sorted as numbers, where sorting as
    // text would put "12" first. Folders keep the order given.
    names.labels = {{12, "Work"}, {3, "Home"}};
    names.folders = {"/srv/one", "/home/a/two"};
    ASSERT_TRUE(save(support, names));
    EXPECT_EQ(load(support), names);
    const fs::path file = support / FILE_NAME;
    EXPECT_EQ(read(file),
              "{\n  \"labels\": {\n    \"3\": \"Home\",\n    \"12\": \"Work\"\n  },\n"
              "  \"folders\": [\n    \"/srv/one\",\n    \"/home/a/two\"\n  ]\n}");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask leaves out the file type bits. Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(support / "claude-accounts.json.tmp"));
}

TEST(ClaudeAccounts, ReadingIsStrictAboutWhatItKnows) {
    struct Case {
        const char* text;
        bool reads;
    };
    // Besides the object, an array is read by position, labels first and folders second. Unknown
    // keys are passed over, but a repeated "labels" is refused. A label's key must fit an unsigned
    // 32-bit number: 4294967296 is 2^32, one too many.
    const Case cases[] = {
        {R"({})", true},
        {R"({"folders": ["/a"], "extra": 1})", true},
        {R"([{"5": "x"}])", true},
        {R"([{"5": "x"}, ["/a"]])", true},
        {R"({"labels": {"x": "nope"}})", false},
        {R"({"labels": {"4294967296": "too big"}})", false},
        {R"({"labels": {"-1": "negative"}})", false},
        {R"({"labels": {}, "labels": {}})", false},
        {R"({"labels": {"1": 5}})", false},
        {R"({"folders": "/a"})", false},
        {R"("names")", false},
        {R"({"labels": {)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(from_text(c.text).has_value(), c.reads);
    }
    EXPECT_EQ(from_text(R"([{"5": "x"}, ["/a"]])"), (Names{{{5, "x"}}, {"/a"}}));
}

TEST(ClaudeAccounts, AnUnreadableFileIsSetAsideNotOverwritten) {
    test_support::TempFolder temp;
    const fs::path file = temp.path() / FILE_NAME;
    std::ofstream(file) << R"({"labels": {"work": "Work"}})";
    // One bad key, "work" where a number belongs, makes the whole file unreadable. It is moved
    // under another name, so the next save cannot destroy what the user had.
    EXPECT_EQ(load(temp.path()), Names{});
    EXPECT_FALSE(fs::exists(file));
    const fs::path aside = temp.path() / "claude-accounts.unreadable.json";
    EXPECT_EQ(read(aside), R"({"labels": {"work": "Work"}})");
    // A later save writes a fresh file beside what was set aside.
    ASSERT_TRUE(save(temp.path(), Names{{{1, "One"}}, {}}));
    EXPECT_EQ(read(aside), R"({"labels": {"work": "Work"}})");
    EXPECT_EQ(load(temp.path()).labels.at(1), "One");
}

TEST(ClaudeAccounts, AFileThatCannotBeReadAtAllIsLeftAndSaidOnce) {
    // Neither can be read as a file. Opening a pipe for reading would normally wait for a writer,
    // so a load that simply opened it would hang here.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        test_support::TempFolder temp;
        const fs::path file = temp.path() / FILE_NAME;
        make(file);
        // The agents' scan reads the file again every few seconds.
        const auto said = test_support::warnings_of([&] {
            for (int i = 0; i < 3; ++i)
                (void)load(temp.path());
        });
        ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said[0]);
        EXPECT_TRUE(said[0].starts_with("claude accounts: " + file.string() + " cannot be read ("))
            << said[0];
        // Looks at the entry itself without opening it, so the pipe cannot block the check.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << "left as it is";
        EXPECT_EQ(load(temp.path()), Names{});
    }
}

TEST(ClaudeAccounts, PathsBelowTheHomeFolder) {
    // An empty path means the home folder itself, while no value means the path lies outside it.
    // Whole path parts are compared, so /home/ab is not below /home/a although the text begins the
    // same.
    EXPECT_EQ(below("/home/a", "/home/a/.claude-w"), ".claude-w");
    EXPECT_EQ(below("/home/a/", "/home/a//x/./y/"), "x/y");
    EXPECT_EQ(below("/home/a", "/home/a"), "");
    EXPECT_EQ(below("/home/a", "/home/ab/x"), std::nullopt);
    EXPECT_TRUE(same_folder("/home/a/.claude/", "/home//a/./.claude"));
    EXPECT_FALSE(same_folder("/home/a/.claude", "/home/a/.claude-x"));
}

}  // namespace
}  // namespace quenlo::modules::claude_accounts
