// The free space of a file system.
#include "platform/volume.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "test_support/temp_folder.hpp"

namespace quenlo::platform::volume {
namespace {

TEST(Volume, MeasuresTheFileSystemOfAFolder) {
    test_support::TempFolder folder;
    const auto found = measure(folder.path());
    ASSERT_TRUE(found) << found.error();
    EXPECT_GT(found->total, 0u);
    EXPECT_LE(found->available, found->total);
    // Never created, so measuring it has to fail with a message.
    const auto missing = measure(folder.path() / "gone");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("cannot be measured"), std::string::npos);
}

TEST(Volume, HugeCountsSaturate) {
    EXPECT_EQ(bytes(10, 4096), 40960u);
    // The product passes 64 bits. Wrapped round it would be 4096 short of 2^64, close to the
    // limit, so only an exact comparison with the maximum tells saturation from overflow.
    EXPECT_EQ(bytes(std::numeric_limits<std::uint64_t>::max() / 2, 4096),
              std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
}  // namespace quenlo::platform::volume
