// The sensing modules' text tables with the voice and informal tables.
#include "modules/battery/strings.hpp"

#include <gtest/gtest.h>

#include <set>

#include "base/thread.hpp"
#include "modules/disk/strings.hpp"
#include "modules/keep_awake/strings.hpp"
#include "modules/network/strings.hpp"
#include "modules/presence/strings.hpp"
#include "modules/system/strings.hpp"
#include "test_support/text_tables.hpp"

namespace quenlo::modules {
namespace {

TEST(SensingTexts, EveryKeyInBothLanguagesWithTheSamePlaces) {
    const std::vector<i18n::Strings> tables{battery::strings::STRINGS, keep_awake::strings::STRINGS,
                                            system::strings::STRINGS,  network::strings::STRINGS,
                                            disk::strings::STRINGS,    presence::strings::STRINGS};
    // Gives one entry per problem found, so a failure prints the whole list and not just the first
    // mismatch.
    const auto problems = test_support::text_table_problems(tables);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // The exact number of texts in each table. Adding or removing a text means changing its number
    // here, and the two languages are counted apart so that neither can fall behind.
    const std::vector<std::pair<i18n::Strings, std::size_t>> sizes{
        {battery::strings::STRINGS, 33}, {keep_awake::strings::STRINGS, 47},
        {system::strings::STRINGS, 72},  {network::strings::STRINGS, 31},
        {disk::strings::STRINGS, 22},    {presence::strings::STRINGS, 9}};
    for (const auto& [table, count] : sizes) {
        EXPECT_EQ(table.en.size(), count);
        EXPECT_EQ(table.fr.size(), count);
    }
}

}  // namespace
}  // namespace quenlo::modules

namespace quenlo::modules {
namespace {

// Linux keeps 15 characters of a thread name and a closing zero byte. An eight-letter role such as
// presence, after a prefix as long as "quenlo-", fills that exactly: 7 + 8 = 15.
TEST(SensingThreads, TheirNamesStayDistinctWithinWhatLinuxKeeps) {
    const std::vector<std::string_view> roles{"battery", "system",   "network",
                                              "disk",    "presence", "awake"};
    std::set<std::string> names;
    for (const std::string_view role : roles) {
        const std::string name = base::thread_name(role);
        EXPECT_LE(name.size(), 15u);
        // insert gives false in second when the name is already in the set, which is how two roles
        // sharing a name would show up.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

}  // namespace
}  // namespace quenlo::modules
