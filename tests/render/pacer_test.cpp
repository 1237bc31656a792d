// Frame pacing decisions.

#include "render/pacer.hpp"

#include <gtest/gtest.h>

#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

// Drives a Pacer through simulated ticks of a sixtieth of a second and counts how many of them
// draw. Ticks keeps the pacer and the clock from one count to the next, while each count begins
// with its own copy of the frame. Rates can therefore be measured on a second run, once the first
// draw is over. The last test asks the pacer directly, changing one thing at a time.
constexpr float tick = 1.0f / 60.0f;

struct Ticks {
    Pacer pacer;
    DrawLook look;
    // The tick's length, then active, then hot, in the order the rates test fills them.
    Pace pace{tick, false, false};
    float clock = 1.0f;

    // How many of `ticks` ticks draw, the frame changed by `change` each tick.
    template <class Change>
    int count(int ticks, creature::frame::CreatureFrame frame, Change change, bool easing = false,
              bool resting = false) {
        // Each run goes on from where the last one stopped.
        int drawn = 0;
        for (int i = 0; i < ticks; ++i) {
            change(frame, i);
            const float now = clock;
            clock += tick;
            if (pacer.should_draw(frame, look, false, easing, resting, pace, now)) {
                // Tells the pacer what was drawn and when. Later answers are measured against
                // this, so a draw left unreported would make a still frame look new on the next
                // tick.
                pacer.drew(frame, look, now);
                ++drawn;
            }
        }
        return drawn;
    }
};

void still(creature::frame::CreatureFrame&, int) {}
void moving(creature::frame::CreatureFrame& f, int i) {
    // Depends on the tick's number alone, so a second count starts again from height 0, which is
    // itself a change.
    f.body_height = 0.001f * float(i);
}

TEST(Pacer, AStillCreatureCostsNoFrameUntilTenSecondsPass) {
    Ticks r;
    r.look.palette = default_palette();
    // 540 ticks are 9 s, too short for a renewal; the 660 ticks below are 11 s and hold just one.
    EXPECT_EQ(r.count(60 * 9, test::still_frame(), still), 1) << "only the first";
    Ticks later;
    EXPECT_EQ(later.count(60 * 11, test::still_frame(), still), 2) << "and one after 10 s";
}

TEST(Pacer, RatesByQualityHeatAndRest) {
    struct Case {
        const char* name;
        Quality quality;
        bool active, hot, resting;
        void (*change)(creature::frame::CreatureFrame&, int);
        int per_second;
    };
    auto film = [](creature::frame::CreatureFrame& f, int) { f.film_coverage = 1.0f; };
    auto flowing = [](creature::frame::CreatureFrame& f, int i) {
        f.film_coverage = 1.0f;
        f.film_phase = 0.01f * float(i % 600);
    };
    // The shape is the same on each tick, yet 60 draws are expected even at battery: this mouth
    // shape asks for the full rate by itself, unlike the still film.
    auto chew = [](creature::frame::CreatureFrame& f, int) { f.face.mouth_shape = 5; };
    // In 60 ticks, 15 draws are one tick in four and 6 are one in ten.
    for (const Case c : {
             Case{"balanced moving", Quality::Balanced, false, false, false, moving, 60},
             Case{"battery moving, not active", Quality::Battery, false, false, false, moving, 15},
             Case{"battery moving, active", Quality::Battery, true, false, false, moving, 60},
             Case{"hot and moving at effects", Quality::Effects, false, true, false, moving, 15},
             Case{"resting and moving", Quality::Effects, false, false, true, moving, 15},
             Case{"resting at battery", Quality::Battery, false, false, true, moving, 6},
             // The film's flow is the frame's: a film that stands still
             // costs no frame, a flowing one is paced as any motion.
             Case{"still film on a still creature at battery", Quality::Battery, false, false,
                  false, film, 0},
             Case{"flowing film at battery", Quality::Battery, false, false, false, flowing, 15},
             Case{"flowing film at rest", Quality::Battery, false, false, true, flowing, 6},
             Case{"chewing at battery", Quality::Battery, false, false, false, chew, 60},
         }) {
        SCOPED_TRACE(c.name);
        Ticks r;
        r.look.quality = c.quality;
        r.pace = {tick, c.active, c.hot};
        // Past the first second, so the first frame's draw is not counted.
        const int first = r.count(60, test::still_frame(), c.change, false, c.resting);
        const int second = r.count(60, test::still_frame(), c.change, false, c.resting);
        (void)first;
        // The second run begins somewhere between two draws of the first, which can shift its
        // count by one.
        EXPECT_NEAR(second, c.per_second, 1);
    }
}

TEST(Pacer, AnEasedLightKeepsTheFramesComingUntilItSettles) {
    Ticks r;
    EXPECT_EQ(r.count(30, test::still_frame(), still, /*easing=*/true), 30);
    // No draw at all, since the last one is under ten seconds old and nothing has changed.
    EXPECT_EQ(r.count(30, test::still_frame(), still, /*easing=*/false), 0);
}

TEST(Pacer, LookChangesSpawnsAndClockRestartsForceAFrame) {
    Pacer p;
    const Pace pace{tick, false, false};
    DrawLook look;
    auto frame = test::still_frame();
    // The state that the questions below are compared with. The same frame 0.1 s later needs no
    // draw, so each true answer comes from the one thing changed.
    p.drew(frame, look, 5.0f);
    EXPECT_FALSE(p.should_draw(frame, look, false, false, false, pace, 5.1f));
    EXPECT_TRUE(p.should_draw(frame, look, false, false, false, pace, 4.0f)) << "clock restarted";
    auto wider = look;
    wider.pixel_width = 10;
    EXPECT_TRUE(p.should_draw(frame, wider, false, false, false, pace, 5.1f));
    frame.particles.emplace_back();
    EXPECT_TRUE(p.should_draw(frame, look, false, false, false, pace, 5.1f));
    // Makes the frame equal to the drawn one again, leaving the live particles as the only reason
    // to draw.
    frame.particles.clear();
    EXPECT_TRUE(p.should_draw(frame, look, true, false, false, pace, 5.1f))
        << "live particles move";
    p.forget();
    EXPECT_TRUE(p.should_draw(frame, look, false, false, false, pace, 5.1f));
}

}  // namespace
}  // namespace quenlo::render
