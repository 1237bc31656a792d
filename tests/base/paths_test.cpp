/*
 * Checks how settings are read from the environment, which folders follow from them, and when the
 * safe boot and quiet switches count as on. The functions take the environment as an argument, so
 * the tests pass made-up variables instead of changing those of the process. Quiet mode also looks
 * for marker entries in the support folder, so that test works on a real temporary folder.
 */
#include "base/paths.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "base/env.hpp"
#include "base/safe_boot.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// The name is given without its prefix: "LANG" finds QUENLO_LANG and not the plain LANG, which
// holds "de" here. For var, a value that is not UTF-8 looks the same as an unset one; raw still
// returns its bytes.
TEST(Env, VarTakesThePrefixAndRefusesBytesThatAreNotUtf8) {
    const env::Environment environment =
        env::fixed({{"QUENLO_LANG", " fr "}, {"QUENLO_SIZE", "gro\xDF"}, {"LANG", "de"}});
    EXPECT_EQ(env::var("LANG", environment), " fr ");  // not trimmed
    EXPECT_EQ(env::var("SIZE", environment), std::nullopt);
    EXPECT_EQ(env::raw("SIZE", environment), "gro\xDF");
    EXPECT_EQ(env::var("QUALITY", environment), std::nullopt);
}

// An absolute override wins and is used as it stands, with the logs in a Logs folder inside it.
// Otherwise an absolute XDG folder gets "quenlo" appended, and after that come the defaults under
// HOME.
TEST(Paths, SupportAndLogsFolders) {
    struct Case {
        std::string name;
        std::map<std::string, std::string, std::less<>> variables;
        // nullopt means that no folder could be worked out; callers must handle it, since no
        // substitute path is made up.
        std::optional<fs::path> support;
        bool moved;
        std::optional<fs::path> logs;
    };
    // A leading tilde is expanded by a shell, not by the file system, so "~/q" is a relative path
    // here and is refused like one.
    const Case cases[] = {
        {"home only",
         {{"HOME", "/home/ann"}},
         "/home/ann/.local/share/quenlo",
         false,
         "/home/ann/.local/state/quenlo"},
        {"xdg folders",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_STATE_HOME", "/state"}},
         "/data/quenlo",
         false,
         "/state/quenlo"},
        {"relative xdg folders are ignored",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", ""}},
         "/home/ann/.local/share/quenlo",
         false,
         "/home/ann/.local/state/quenlo"},
        {"override",
         {{"HOME", "/home/ann"}, {"QUENLO_SUPPORT_DIR", "/tmp/q"}},
         "/tmp/q",
         true,
         "/tmp/q/Logs"},
        {"override without home",
         {{"QUENLO_SUPPORT_DIR", "/tmp/q"}},
         "/tmp/q",
         true,
         "/tmp/q/Logs"},
        {"override kept as raw bytes",
         {{"QUENLO_SUPPORT_DIR", "/tmp/\xFF"}},
         "/tmp/\xFF",
         true,
         "/tmp/\xFF/Logs"},
        {"empty override counts as unset",
         {{"HOME", "/home/ann"}, {"QUENLO_SUPPORT_DIR", ""}},
         "/home/ann/.local/share/quenlo",
         false,
         "/home/ann/.local/state/quenlo"},
        {"relative override refused",
         {{"HOME", "/home/ann"}, {"QUENLO_SUPPORT_DIR", "~/q"}},
         "/home/ann/.local/share/quenlo",
         false,
         "/home/ann/.local/state/quenlo"},
        {"no home, no override", {}, std::nullopt, false, std::nullopt},
        {"empty home", {{"HOME", ""}}, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const env::Environment environment = env::fixed(c.variables);
        EXPECT_EQ(paths::support_dir(environment), c.support);
        // A refused or empty override must report false here, in step with support_dir falling
        // back to the default.
        EXPECT_EQ(paths::support_moved(environment), c.moved);
        EXPECT_EQ(paths::logs_dir(environment), c.logs);
    }
}

// Off is a short list of words: blank, "off", "false", "0" and "no", in any case and with
// surrounding space ignored, the no-break space included. Anything else that is set means on, even
// "n" or a byte that is not UTF-8.
TEST(SafeBoot, SwitchValues) {
    struct Case {
        std::optional<std::string> raw;
        bool on;
    };
    const Case cases[] = {
        {std::nullopt, false}, {"", false},    {"   ", false}, {" OFF ", false},
        {"FALSE", false},      {"0", false},   {"no", false},  {"\t\xC2\xA0off\n", false},
        {"n", true},           {"1", true},    {"yes", true},  {"true", true},
        {"2", true},           {"nope", true}, {"\xFF", true}, {"o ff", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.value_or("(unset)"));
        // The view points into c.raw, which outlives the call. Unset is passed as nullopt, so it
        // stays distinct from an empty value.
        EXPECT_EQ(safe_boot::is_on(c.raw ? std::optional<std::string_view>(*c.raw) : std::nullopt),
                  c.on);
    }
    EXPECT_TRUE(safe_boot::enabled(env::fixed({{"QUENLO_SAFE_BOOT", "on"}})));
    EXPECT_FALSE(safe_boot::enabled(env::fixed({{"QUENLO_SAFE_BOOT", " Off "}})));
    EXPECT_FALSE(safe_boot::enabled(env::fixed({})));
}

// A switch or a marker is enough by itself: the switches are tried without a support folder, the
// markers without any variable.
TEST(SafeBoot, QuietModeFromSwitchesAndMarkers) {
    test_support::TempFolder temp;
    const fs::path& support = temp.path();
    const auto none = env::fixed({});
    EXPECT_FALSE(safe_boot::quiet_from(none, support));
    EXPECT_FALSE(safe_boot::quiet_from(none, std::nullopt));
    for (const char* name : {"QUENLO_NO_CALENDAR", "QUENLO_NO_EVENTKIT"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(safe_boot::quiet_from(env::fixed({{name, "1"}}), std::nullopt));
    }
    EXPECT_TRUE(safe_boot::quiet_from(env::fixed({{"QUENLO_NO_PROMPTS", "yes"}}), support));
    // The folder is still empty here, so the result rests on the switch value alone.
    EXPECT_FALSE(safe_boot::quiet_from(env::fixed({{"QUENLO_NO_PROMPTS", "off"}}), support));

    for (const char* marker : {"no-prompts", "no-calendar", "no-eventkit"}) {
        SCOPED_TRACE(marker);
        // A folder of that name counts just as a file does; the content never matters.
        fs::create_directory(support / marker);
        EXPECT_TRUE(safe_boot::quiet_from(none, support));
        // Each form is removed before the next is made; a leftover would let the next check pass
        // for the wrong reason.
        fs::remove(support / marker);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is looked for. As a switch value "0" would mean off.
        std::ofstream(support / marker) << "0";
        EXPECT_TRUE(safe_boot::quiet_from(none, support));
        fs::remove(support / marker);
        // A check that follows links, as fs::exists does, would report this one as absent.
        fs::create_symlink(support / "nowhere", support / marker);  // even a dangling link
        EXPECT_TRUE(safe_boot::quiet_from(none, support));
        fs::remove(support / marker);
    }
    // A support folder that does not exist simply holds no markers; it is not an error.
    EXPECT_FALSE(safe_boot::quiet_from(none, support / "missing"));
}

}  // namespace
}  // namespace quenlo
