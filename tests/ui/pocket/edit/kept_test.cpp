// Views kept with what they stand for: a view follows its key however the
// entries come ordered; a view whose key has gone stands for a new entry
// only when it does not hold the keyboard focus; what is left goes.

#include "ui/pocket/edit/frame/kept.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quenlo::ui::pocket::edit::kept {
namespace {

using From = std::vector<std::optional<std::size_t>>;

TEST(Kept, EachViewFollowsItsKeyAndAFocusedOneNeverStandsForAnother) {
    struct Case {
        const char* name;
        std::vector<std::string> had;
        std::vector<bool> focused;
        std::vector<std::string> wanted;
        From from;
    };
    const Case cases[] = {
        {"the same order", {"timer", "note"}, {false, true}, {"timer", "note"}, {0, 1}},
        {"ordered anew",
         {"timer", "note", "tile"},
         {false, true, false},
         {"tile", "timer", "note"},
         {2, 0, 1}},
        {"a card gone, another come", {"timer", "note"}, {false, false}, {"note", "disk"}, {1, 0}},
        {"the focused card gone",
         {"timer", "note"},
         {true, false},
         {"note", "disk"},
         {1, std::nullopt}},
        {"one more", {"timer"}, {false}, {"timer", "note"}, {0, std::nullopt}},
        {"none left", {"timer", "note"}, {false, true}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reuse(c.had, c.focused, c.wanted, std::equal_to<>{}), c.from);
    }
}

TEST(Kept, RearrangedMovesMakesAndDropsEachOnce) {
    const std::vector<std::string> old{"a", "b", "c"};
    std::vector<std::string> dropped;
    int made = 0;
    const auto next = rearranged(
        old, From{2, std::nullopt, 0}, [&] { return "new" + std::to_string(++made); },
        [&](const std::string& view) { dropped.push_back(view); });
    EXPECT_EQ(next, (std::vector<std::string>{"c", "new1", "a"}));
    EXPECT_EQ(dropped, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::kept
