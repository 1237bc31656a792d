// The clip names the code plays by name against the built-in clip table.

#include "motion/clip_ids.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quenlo::motion::clips {
namespace {

TEST(ClipIds, EveryNameIsTheNameOfItsRow) {
    ASSERT_EQ(names.size(), meta::first_own_clip);
    for (std::size_t id = 0; id < names.size(); ++id) {
        SCOPED_TRACE(std::string(names[id]));
        EXPECT_EQ(names[id], meta::BUILTIN_CLIPS[id].name);
        EXPECT_EQ(meta::builtin_id(names[id]), static_cast<ClipId>(id));
    }
}

}  // namespace
}  // namespace quenlo::motion::clips
