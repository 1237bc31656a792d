// What the Focus module reads: the marker file and the desktop's Do Not
// Disturb, combined.
#include "modules/focus/state.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::focus::state {
namespace {

// Case and surrounding white space do not matter, but the whole word must match: "onn" is not
// "on". An empty file means off, while no file at all tells nothing.
TEST(FocusState, TheMarkerFileReadsLooselyButNotAnything) {
    const std::pair<std::optional<std::string>, std::uint8_t> cases[] = {
        {"on", ON},
        {" TRUE\n", ON},
        {"1", ON},
        {"off", OFF},
        {"", OFF},
        {"False", OFF},
        {"0", OFF},
        {"maybe", CANNOT_TELL},
        {"onn", CANNOT_TELL},
        {std::nullopt, CANNOT_TELL},
    };
    for (const auto& [text, state] : cases)
        EXPECT_EQ(marker(text), state) << text.value_or("(no file)");
}

// One source saying yes is enough for on, and one saying no is enough for off if the other is
// silent.
TEST(FocusState, TheDesktopAndTheMarkerCombine) {
    EXPECT_EQ(desktop(true, std::nullopt), ON);
    EXPECT_EQ(desktop(false, true), ON);
    EXPECT_EQ(desktop(false, std::nullopt), OFF);
    EXPECT_EQ(desktop(std::nullopt, std::nullopt), CANNOT_TELL);

    // The second field names the sources that could tell, not the one that won: "off" against a
    // desktop that is on reads as on, from both.
    EXPECT_EQ(reading(std::nullopt, ON), (Reading{ON, DESKTOP}));
    EXPECT_EQ(reading(std::nullopt, CANNOT_TELL), (Reading{CANNOT_TELL, NEITHER}));
    EXPECT_EQ(reading("on", OFF), (Reading{ON, BOTH}));
    EXPECT_EQ(reading("off", CANNOT_TELL), (Reading{OFF, MARKER}));
    EXPECT_EQ(reading("off", ON), (Reading{ON, BOTH}));
}

}  // namespace
}  // namespace quenlo::modules::focus::state
