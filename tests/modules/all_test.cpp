/*
 * Builds the whole list of modules from a made-up environment and checks ids, order, names, icons
 * and the settings some modules take from variables. The tests build their own lists and call
 * start on no module, so they see the state that construction leaves. Where texts are needed, the
 * string tables of all the modules are gathered first and put into one Tr. Where a test needs more
 * than the common interface, find turns a held pointer into the concrete type.
 */
#include "modules/all.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/install.hpp"
#include "module/icon.hpp"
#include "modules/login/login.hpp"
#include "modules/presence/presence.hpp"
#include "modules/report/report.hpp"
#include "modules/timer/timer.hpp"
#include "modules/updates/updates.hpp"
#include "modules/watches/watches.hpp"

namespace quenlo::modules {
namespace {

using Modules = std::vector<std::unique_ptr<module::Module>>;

// The reference points into the list, so the list must outlive it. An unknown id throws
// logic_error and a wrong T makes the cast throw bad_cast; either one fails the calling test.
template <class T>
const T& find(const Modules& modules, std::string_view id) {
    for (const auto& held : modules) {
        if (held->id() == id) {
            return dynamic_cast<const T&>(*held);
        }
    }
    throw std::logic_error("no such module");
}

TEST(Registry, BuildsTheTwentyFiveModulesInTheirOrder) {
    const std::vector<std::string_view> expected{
        "creature",  "agenda",  "agents",  "apps",     "battery",    "brain",    "calls",
        "clipboard", "disk",    "focus",   "games",    "keep_awake", "licences", "login",
        "music",     "network", "note",    "presence", "reminders",  "report",   "shelf",
        "system",    "timer",   "updates", "watches"};
    const Modules modules = all(env::fixed({}));
    ASSERT_EQ(modules.size(), 25u);
    std::vector<std::string_view> got;
    for (const auto& held : modules) {
        ASSERT_NE(held, nullptr);
        got.push_back(held->id());
    }
    EXPECT_EQ(got, expected);
    // The separate list of ids must agree with the modules built, so a new module has to go into
    // both at the same place.
    EXPECT_EQ(std::vector<std::string_view>(ids.begin(), ids.end()), expected);
}

TEST(Registry, EveryModuleIsNamedInBothLanguages) {
    const Modules modules = all(env::fixed({}));
    std::vector<i18n::Strings> tables;
    for (const auto& held : modules) {
        tables.push_back(held->strings());
    }
    for (const i18n::Lang lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        i18n::Tr tr(lang, tables);
        tr.name = "Olive";
        // Made anew for each language: two modules may not share a name within one language, but a
        // name may be the same in both.
        std::map<std::string, std::string_view> seen;  // name -> module
        for (const auto& held : modules) {
            SCOPED_TRACE(std::string(held->id()) + " in " + std::string(i18n::code(lang)));
            const std::string title_key = std::string(held->id()) + ".title";
            // The title must be in the module's own table in both languages,
            // never only found by falling back.
            const i18n::Strings own = held->strings();
            const auto& list = lang == i18n::Lang::En ? own.en : own.fr;
            EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                                    [&](const i18n::Pair& p) { return p.key == title_key; }));
            const std::string name = held->name(tr);
            EXPECT_FALSE(name.empty());
            EXPECT_NE(name, title_key);
            // emplace leaves an existing entry alone and returns false, so a repeated name fails
            // at the second module that has it.
            EXPECT_TRUE(seen.emplace(name, held->id()).second) << "shares its name";
        }
        EXPECT_EQ(modules.front()->name(tr), "Olive");  // the creature is named as it is
    }
}

// Unstarted, with their defaults: what a first look at the Services page shows.
TEST(Registry, EachServiceTileWearsAnIconOfItsOwn) {
    const Modules modules = all(env::fixed({}));
    std::vector<i18n::Strings> tables;
    for (const auto& held : modules) {
        tables.push_back(held->strings());
    }
    const i18n::Tr tr(i18n::Lang::En, tables);
    // Kept across all the modules, so a clash between tiles of different modules is found too.
    std::map<std::uint8_t, std::string> worn;  // icon -> the tile wearing it
    for (const auto& held : modules) {
        for (const module::ui::Section& section : held->settings(tr)) {
            if (!section.note) {
                continue;  // no tile
            }
            SCOPED_TRACE(std::string(held->id()) + ": " + section.title);
            EXPECT_NE(section.note->extra, module::icon::CI) << "left at the first icon";
            const auto [at, fresh] = worn.emplace(section.note->extra, section.title);
            EXPECT_TRUE(fresh) << "wears the icon of " << at->second;
        }
    }
}

TEST(Registry, AwayThresholdComesFromTheEnvironmentForPresenceAndWatches) {
    struct Case {
        std::optional<std::string> minutes;
        std::uint64_t secs;
    };
    // Whole minutes become seconds, so "15" gives 900 and a leading plus is accepted. 99999
    // minutes would be 5,999,940 seconds and is held to 86,400, one day. Negative, trailing-letter
    // and empty values give the same 300 as an unset variable, while "0" is kept as 0.
    const Case cases[] = {
        {std::nullopt, 300}, {"15", 900}, {"+2", 120}, {"0", 0},
        {"99999", 86'400},   {"-5", 300}, {"5m", 300}, {"", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes.value_or("<unset>"));
        std::map<std::string, std::string, std::less<>> vars;
        // An unset variable is left out of the map, which is a different case from one set to an
        // empty string.
        if (c.minutes) {
            vars["QUENLO_AWAY_MINUTES"] = *c.minutes;
        }
        const Modules modules = all(env::fixed(vars));
        EXPECT_EQ(find<presence::Presence>(modules, "presence").away_secs(), c.secs);
        EXPECT_EQ(find<watches::Watches>(modules, "watches").away_secs(), c.secs);
    }
}

TEST(Registry, TheLoginItemIsLeftAloneInSafeBootOrWithAMovedSupportFolder) {
    struct Case {
        const char* what;
        std::map<std::string, std::string, std::less<>> vars;
        bool quiet;
    };
    // The value of the safe boot variable matters, not just its presence: " off " counts as off
    // despite the spaces. An empty support folder counts as none given.
    const Case cases[] = {
        {"neither", {{"HOME", "/home/olive"}}, false},
        {"safe boot", {{"HOME", "/home/olive"}, {"QUENLO_SAFE_BOOT", "1"}}, true},
        {"safe boot switched off", {{"HOME", "/home/olive"}, {"QUENLO_SAFE_BOOT", " off "}}, false},
        {"moved support folder", {{"HOME", "/home/olive"}, {"QUENLO_SUPPORT_DIR", "/tmp/q"}}, true},
        {"empty support override", {{"HOME", "/home/olive"}, {"QUENLO_SUPPORT_DIR", ""}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Modules modules = all(env::fixed(c.vars));
        EXPECT_EQ(find<login::Login>(modules, "login").quiet(), c.quiet);
    }
}

TEST(Registry, ModulesGetTheirClocksAndDefaults) {
    const Modules modules = all(env::fixed({}));
    const auto& timer = find<timer::Timer>(modules, "timer");
    EXPECT_EQ(timer.length(), std::chrono::minutes(25));
    ASSERT_TRUE(timer.moment_of());
    const auto& watches = find<watches::Watches>(modules, "watches");
    // now_secs gives back the clock itself, which must be set before it is called below.
    ASSERT_TRUE(watches.now_secs());
    // A clock counting seconds since 1970 is well past this number; one counting from boot would
    // not be.
    EXPECT_GT(watches.started_at(), 1'600'000'000u);
    EXPECT_LE(watches.started_at(), watches.now_secs()());
    EXPECT_EQ(find<login::Login>(modules, "login").running().seat, install::running().seat);
    EXPECT_EQ(find<updates::Updates>(modules, "updates").running().prefix,
              install::running().prefix);
    // No log was started here, so there is no crash record to tell of.
    EXPECT_FALSE(find<report::Report>(modules, "report").fresh_crash());
}

}  // namespace
}  // namespace quenlo::modules
