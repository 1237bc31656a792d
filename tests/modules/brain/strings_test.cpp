// The brain's text table with the voice and informal tables.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "modules/brain/brain_rig.hpp"
#include "modules/brain/fixture.hpp"
#include "test_support/text_tables.hpp"

namespace quenlo::modules::brain {
namespace {

TEST(BrainTexts, EveryKeyInBothLanguagesWithTheSamePlaces) {
    const std::vector<i18n::Strings> tables{test::brain_strings()};
    const auto problems = test_support::text_table_problems(tables);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // The 279 keys, three that tell failures to erase or to reach elsewhere,
    // one that says a server over plain HTTP elsewhere is not private, the
    // quotes around what a clock watch will say, one that says the
    // conversations could not be saved, and one that tells of a reply too
    // large to read, one that says a key cannot be kept without a keyring,
    // one that says an answer was too long to keep whole, and one that says
    // the conversation shown is not saved yet.
    EXPECT_EQ(tables[0].en.size(), 288u);
    EXPECT_EQ(tables[0].fr.size(), 288u);
}

TEST(BrainTexts, EveryKeyTheCodeNamesIsInTheTable) {
    // A key missing from the table would be shown as itself: every "brain."
    // literal of the module's sources must be a key of the table.
    std::set<std::string, std::less<>> keys;
    for (const auto& pair : test::brain_strings().en)
        keys.emplace(pair.key);
    const std::filesystem::path sources =
        std::filesystem::path(QUENLO_TEST_DATA) / ".." / ".." / ".." / "src" / "modules" / "brain";
    const std::regex literal(R"re("(brain\.[a-z_]+)")re");
    std::size_t seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".cpp" || entry.path().filename() == "strings.cpp")
            continue;
        const std::string text = test::read_text(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            ++seen;
            EXPECT_TRUE(keys.contains((*it)[1].str())) << (*it)[1].str() << " in " << entry.path();
        }
    }
    EXPECT_GT(seen, 200u);
}

}  // namespace
}  // namespace quenlo::modules::brain
