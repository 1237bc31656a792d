// Samples of the behaviour's transcribed tables, written out again from the
// published figures.
#include <gtest/gtest.h>

#include "behavior/antics.hpp"
#include "behavior/entrance.hpp"

namespace quenlo::behavior {
namespace {

using creature::scene::Antic;

// The comparisons are exact, not within a tolerance, so a table value that drifts even slightly
// fails here until its row is changed too.
TEST(Tables, AnticsAndEntrances) {
    struct Row {
        Antic antic;
        double frames;
        double cooldown;
        double weight;
    };
    for (const Row& r : {Row{Antic::Stretch, 75, 240, 1.0}, Row{Antic::Wave, 60, 150, 1.4},
                         Row{Antic::Sneeze, 66, 600, 0.45}, Row{Antic::Hum, 120, 300, 0.8},
                         Row{Antic::Balance, 90, 300, 0.7}, Row{Antic::CheckTime, 72, 240, 3.0}}) {
        // A failure inside the loop then names its row by the antic's number.
        SCOPED_TRACE(int(r.antic));
        const auto info = antics::info(r.antic);
        EXPECT_EQ(info.frames, r.frames);
        EXPECT_EQ(info.cooldown, r.cooldown);
        EXPECT_EQ(info.weight, r.weight);
    }
    // These two antics are checked for length alone, and both last as long as the Hops flourish
    // below, 40 frames, so the three numbers have to be changed separately.
    EXPECT_EQ(antics::frames_of(Antic::Tada), 40);
    EXPECT_EQ(antics::frames_of(Antic::Arrive), 40);
    EXPECT_EQ(entrance::flourish_frames(entrance::Hops), 40);
    EXPECT_EQ(entrance::flourish_frames(entrance::RollIn), 84);
    EXPECT_EQ(entrance::flourish_frames(entrance::Rise), 78);
}

}  // namespace
}  // namespace quenlo::behavior
