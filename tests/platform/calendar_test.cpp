// The calendar store's small pieces: colours and the bell.
#include <gtest/gtest.h>

#include <thread>

#include "platform/calendar/colour.hpp"
#include "platform/calendar/store.hpp"

namespace quenlo::platform::calendar {
namespace {

TEST(Colour, ReadsEachWidthOfHexDigits) {
    struct Case {
        const char* text;
        std::optional<Rgb> colour;
    };
    const Case cases[] = {
        {"#62a0ea", Rgb{0x62, 0xa0, 0xea}},
        {"#FFF", Rgb{255, 255, 255}},
        {"#f00", Rgb{255, 0, 0}},
        {"#800080008000", Rgb{128, 128, 128}},
        {"#7ff7ff800", Rgb{127, 127, 128}},
        {"62a0ea", std::nullopt},
        {"#62a0e", std::nullopt},
        {"#62a0eg", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#1234567890abcdef", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(colour_of(c.text), c.colour);
    }
}

TEST(Bell, ARingBeforeTheWaitIsNotLost) {
    Bell bell;
    bell.ring();
    bool ran = false;
    bell.while_waiting([] {}, [&] { ran = true; });
    EXPECT_FALSE(ran);                     // rung already: no wait
    bell.wait_for(std::chrono::hours(1));  // returns at once
    bell.clear();
    EXPECT_FALSE(bell.rung());

    // A waiter on another thread is woken.
    std::thread waiter([&] { bell.wait_for(std::chrono::hours(1)); });
    bell.ring();
    waiter.join();
    EXPECT_TRUE(bell.rung());
}

}  // namespace
}  // namespace quenlo::platform::calendar
