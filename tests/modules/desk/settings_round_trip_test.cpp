// The settings records of the desk and agents modules: each reads back what
// it wrote, through the settings file too, fills what a section lacks from
// its defaults, and refuses what it cannot read.

#include <gtest/gtest.h>

#include "base/prefs.hpp"
#include "modules/agents/prefs.hpp"
#include "modules/note/prefs.hpp"
#include "modules/shelf/prefs.hpp"
#include "modules/updates/prefs.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules {
namespace {

template <class T>
void round_trips(std::string_view id, const T& changed, std::string_view partial,
                 const T& partial_reads, std::string_view wrong) {
    SCOPED_TRACE(std::string(id));
    for (const T& record : {T{}, changed}) {
        const auto back = T::deserialize(record.serialize());
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, record);
    }
    // Through the file, beside another module's section.
    test_support::TempFolder folder;
    {
        prefs::Prefs file = prefs::Prefs::open(folder.path());
        ASSERT_TRUE(file.write("other", json::Value{{"kept", true}}));
        ASSERT_TRUE(file.module(id).write(changed));
    }
    prefs::Prefs again = prefs::Prefs::open(folder.path());
    const auto [read, why] = again.module(id).template read<T>();
    EXPECT_FALSE(why);
    EXPECT_EQ(read, changed);
    EXPECT_EQ(again.map()["other"]["kept"], true);

    const auto from_partial = T::deserialize(json::parse(partial).value());
    ASSERT_TRUE(from_partial);
    EXPECT_EQ(*from_partial, partial_reads);
    EXPECT_FALSE(T::deserialize(json::parse(wrong).value()));
    EXPECT_FALSE(T::deserialize(json::Value()));
}

TEST(DeskSettings, EachRecordRoundTripsAndReadsLeniently) {
    round_trips<note::NotePrefs>("note", {false, "Call Olive\nback"}, R"({"text": "milk"})",
                                 {true, "milk"}, R"({"on": "yes"})");
    round_trips<shelf::ShelfPrefs>("shelf", {false, false}, R"([true, false])", {true, false},
                                   R"({"texts": 1})");
    round_trips<agents::AgentsPrefs>("agents", {true, false, true},
                                     R"({"codex": false, "later": 3})", {true, true, false},
                                     R"({"claude": null})");
    round_trips<updates::UpdatesPrefs>("updates", {}, R"({"automatic": true})", {}, R"("yes")");
}

}  // namespace
}  // namespace quenlo::modules
