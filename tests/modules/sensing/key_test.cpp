// The item numbers controls take from a text.
#include "modules/sensing/key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenlo::modules::sensing {
namespace {

TEST(ItemOf, IsSipHashOfTheTextAndAnEndByte) {
    // The reference vector of SipHash-2-4: key 00..0f, message 00..0e.
    std::vector<std::uint8_t> message(15);
    for (std::uint8_t i = 0; i < 15; ++i)
        message[i] = i;
    EXPECT_EQ(sip_hash(message, 2, 4, 0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull),
              0xa129ca6149be45e5ull);
    EXPECT_EQ(sip_hash({}, 2, 4, 0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull),
              0x726fdb47dd0e0e31ull);
    // The item is SipHash-1-3 with zero keys over the text and 0xFF.
    const std::string id = "system-task-list/bins";
    std::vector<std::uint8_t> bytes(id.begin(), id.end());
    bytes.push_back(0xff);
    EXPECT_EQ(item_of(id), static_cast<std::uint32_t>(sip_hash(bytes, 1, 3, 0, 0)));
    EXPECT_NE(item_of("a"), item_of("b"));
    EXPECT_EQ(item_of("a"), item_of("a"));
}

}  // namespace
}  // namespace quenlo::modules::sensing
