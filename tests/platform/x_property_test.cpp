// The items of an X window property as the server hands them over.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/x_display.hpp"

namespace quenlo::platform::x {
namespace {

std::string bytes_of(std::initializer_list<std::uint32_t> words) {
    std::string out(words.size() * 4, '\0');
    std::size_t at = 0;
    for (const std::uint32_t word : words) {
        std::memcpy(out.data() + at, &word, 4);
        at += 4;
    }
    return out;
}

TEST(XProperty, WordsOfA32BitPropertyOnly) {
    struct Case {
        const char* what;
        std::uint8_t format;
        std::string bytes;
        std::vector<std::uint32_t> words;
    };
    const Case cases[] = {
        {"two atoms", 32, bytes_of({0x1a5, 0x7fffffff}), {0x1a5, 0x7fffffff}},
        // A window whose list is set but empty (no state, no types).
        {"none at all", 32, "", {}},
        {"a trailing part word is dropped", 32, bytes_of({7}) + "ab", {7}},
        {"a text is no words", 8, "UTF8", {}},
        {"16-bit items are no words", 16, bytes_of({1, 2}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Property property{XCB_ATOM_ATOM, c.format, c.bytes};
        EXPECT_EQ(property.words(), c.words);
    }
}

}  // namespace
}  // namespace quenlo::platform::x
