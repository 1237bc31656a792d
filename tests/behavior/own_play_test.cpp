/*
 * Checks how a creature plays by itself with a ball or a dish, using small playbooks put together
 * from beats, acts and timed cues. `Playing` sets up the creature, toy and book, begins the play
 * and can run it to its end while recording the stages and beat serials it passes. Tests of the
 * whole course compare those records; tests of exact timing call `start` and `step` on the
 * `OwnPlay` directly and so decide the time themselves. Held balls and shown beats are recognised
 * by address, so they are compared with the entries in `plays.books`, not with the local book.
 */
#include "behavior/own_play.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "behavior/toy_play.hpp"
#include "behavior_fixture.hpp"

namespace quenlo::behavior::own_play {
namespace {

using creature::scene::State;

namespace play = creature::play;
namespace scene = creature::scene;
using test::jelly;
using test::room;

// Cue places and velocities are in units, while toys and creature use pixels, so expected values
// are multiplied by this: 0.2 units is 30 pixels.
constexpr double u = 150.0;  // jelly's unit at size 1

// `at` is the toy's place in units from the creature's anchor, on the side it faces.
play::Cue hold_at(double t, glm::vec3 at = {0.3f, 0.5f, 0.0f}) {
    return play::Cue{play::Hold{{"hand_R"}, glm::vec3(0.0f), 0.0f}, t, at};
}
// The velocity is in units per second and relative to facing: a positive x throws the toy
// forwards, to the left for a creature facing left.
play::Cue release_at(double t, glm::vec2 velocity, glm::vec3 at = {0.3f, 0.5f, 0.0f}) {
    return play::Cue{play::Release{velocity}, t, at};
}
play::Cue eat_at(double t) {
    return play::Cue{play::Eat{}, t, glm::vec3(0.0f)};
}

// The clip takes its name from the beat, so "notice" plays "clip_notice". The length is in seconds
// and may be longer than the last cue's time.
play::Beat beat(std::string name, double length, std::vector<play::Cue> cues = {}) {
    return play::Beat{name, "clip_" + name, std::move(cues), length};
}

// By default an act fits whether or not the toy is held, and its beat is played once each time it
// is chosen.
play::Act act(play::Beat b, play::Needs needs = play::Needs::Any, play::Range8 repeat = {1, 1}) {
    return play::Act{std::move(b), 1.0, repeat, needs};
}

// A creature at x 300 facing right, with a marble resting within reach.
struct Playing {
    // The creature keeps a pointer to this object's own `plays`, so a `Playing` must stay where it
    // was built: a copy or a move would leave its creature pointing at the old one. The toy is
    // placed before `begin`, which starts the play from the creature as it stands.
    explicit Playing(play::PlayBook book_, std::uint64_t seed = 42) : c(jelly(seed)) {
        book = std::move(book_);
        plays.books = {book};
        c.plays = &plays;
        c.x = 300.0;
        c.facing = true;
        if (scene::is_dish_look(static_cast<std::uint8_t>(book.toy))) {
            c.toy = toys::Dish{
                toys::DishStage::Served, 0.0, c.body_centre() + 0.95 * u, nullptr, 0.0, 3};
        } else {
            toys::Ball ball;
            ball.x = c.body_centre() + 0.6 * u;
            ball.look = static_cast<std::uint8_t>(book.toy);
            c.toy = ball;
        }
        c.doing = OwnPlay::begin(c, *plays.book(book.toy));
    }
    // Null once the play has given way to another activity. Ask again after a tick, because the
    // pointer leads into `c.doing`.
    OwnPlay* own() { return std::get_if<OwnPlay>(&c.doing); }

    // Ticks until the play ends, noting each stage when it changes and the
    // serial of each beat stage entered.
    void run(double dt = 0.05, double limit = 120.0) {
        // The state is noted before each tick, so a stage that is entered and left within a single
        // tick does not show up. The time limit ends a play that would otherwise go on forever.
        double t = 0.0;
        while (own() && t < limit) {
            const OwnPlay now = *own();
            // Two acts in a row have the same stage, and only the serial tells them apart.
            if (stages.empty() || stages.back() != now.stage || serials.back() != now.serial) {
                stages.push_back(now.stage);
                serials.push_back(now.serial);
            }
            c.tick(room(), 0, dt);
            t += dt;
        }
    }

    play::PlayBook book;
    play::Plays plays;
    Creature c;
    std::vector<Stage> stages;
    std::vector<std::uint32_t> serials;
};

TEST(Between, DrawsAWholeNumberInTheRange) {
    struct Case {
        play::Range8 range;
        double draw;
        std::uint8_t n;
    };
    // Both ends of the range count, so {2, 4} has three values and a draw of 0.34 gives 2 +
    // floor(0.34 * 3) = 3. The full range {0, 255} has 256 values, one more than eight bits can
    // hold, and a reversed range falls back to its first number.
    for (const Case& k :
         {Case{{2, 4}, 0.0, 2}, Case{{2, 4}, 0.34, 3}, Case{{2, 4}, 0.999999999, 4},
          Case{{3, 3}, 0.5, 3}, Case{{0, 255}, 0.9999999, 255}, Case{{5, 2}, 0.5, 5}}) {
        SCOPED_TRACE(k.draw);
        EXPECT_EQ(between(k.range, k.draw), k.n);
    }
}

TEST(OwnPlay, NoticeSettleTwoActsAndFinish) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.notice = beat("notice", 0.5);
    book.settle = beat("settle", 0.5);
    book.finish = beat("finish", 0.6, {release_at(0.3, {1.0f, 1.0f})});
    // The first act takes the ball up; the later ones need it held.
    book.acts = {act(beat("pick_up", 1.0, {hold_at(0.0)}), play::Needs::Free),
                 act(beat("juggle", 1.0), play::Needs::Held),
                 act(beat("spin", 1.2), play::Needs::Held)};
    // Equal ends take the chance out of the number of rounds. The seeds may still change which of
    // the two held acts comes second, but not the order of stages.
    book.rounds = {2, 2};
    for (std::uint64_t seed : {1u, 42u, 9001u}) {
        SCOPED_TRACE(seed);
        Playing s(book, seed);
        ASSERT_TRUE(s.own());
        EXPECT_EQ(s.own()->serial, 1u);
        EXPECT_EQ(s.own()->rounds_left, 2);
        s.run();
        EXPECT_EQ(s.stages, (std::vector<Stage>{Stage::Notice, Stage::Approach, Stage::Settle,
                                                Stage::Act, Stage::Act, Stage::Finish}));
        // The serial goes up when a beat starts. Walking to the toy plays no beat from the book,
        // so Approach keeps the notice's 1 and the settle gets 2.
        EXPECT_EQ(s.serials, (std::vector<std::uint32_t>{1, 1, 2, 3, 4, 5}));
        ASSERT_TRUE(s.c.is<Idle>());
        // The rest is exactly 3 s because `run` stops on the tick that ends the play, before any
        // of it has been used up.
        EXPECT_EQ(std::get<Idle>(s.c.doing).countdown, 3.0);
        const auto& ball = std::get<toys::Ball>(s.c.toy);
        EXPECT_EQ(ball.state, toys::BallState::Resting);  // let go, resting
        EXPECT_EQ(ball.held, nullptr);
    }
}

TEST(OwnPlay, WithoutANoticeItWaitsFacingTheToyThenWalks) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.acts = {act(beat("nudge", 0.4))};
    book.rounds = {1, 1};
    Playing s(book);
    // Turned away after the play has begun, so the ticks below must turn it back towards the toy.
    s.c.facing = false;
    EXPECT_EQ(s.own()->stage, Stage::Wait);
    // Serial 0 means that no beat has started yet; the wait takes the place of the notice and
    // lasts as long as the temperament says.
    EXPECT_EQ(s.own()->serial, 0u);
    const double notice = s.c.temperament->notice_time;
    double t = 0.0;
    while (s.own() && s.own()->stage == Stage::Wait && t < 30.0) {
        s.c.tick(room(), 0, 0.01);
        t += 0.01;
        if (s.own() && s.own()->stage == Stage::Wait) {
            EXPECT_TRUE(s.c.facing);
        }
    }
    // The wait ends on the first 0.01 s tick that reaches its length, so it may run over by one
    // tick, plus a little for rounding.
    EXPECT_NEAR(t, notice, 0.011);
    s.run();
    // No settle: straight from arriving to the act.
    EXPECT_EQ(s.stages.front(), Stage::Approach);
    // Recording starts only with this run, after the wait is over, which is why Wait is not in the
    // list.
    EXPECT_EQ(s.stages, (std::vector<Stage>{Stage::Approach, Stage::Act}));
    EXPECT_TRUE(s.c.is<Idle>());
}

// Repeats belong to a single round: one round with a repeat of three gives three act stages, and
// each gets a new serial so that the beat can be seen to start over. The ball stays held between
// them, so there is no walk back to it.
TEST(OwnPlay, ARepeatedActRestartsItsBeat) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.notice = beat("notice", 0.2);
    book.acts = {act(beat("bounce", 0.5, {hold_at(0.0)}), play::Needs::Any, {3, 3})};
    book.rounds = {1, 1};
    Playing s(book);
    s.run();
    EXPECT_EQ(s.stages, (std::vector<Stage>{Stage::Notice, Stage::Approach, Stage::Act, Stage::Act,
                                            Stage::Act}));
    EXPECT_EQ(s.serials, (std::vector<std::uint32_t>{1, 1, 2, 3, 4}));
}

TEST(OwnPlay, CuesFireAtTheirTimesInOrder) {
    // A cue at 0 fires as the act starts, one at the end on the step that
    // reaches it, and two inside one long step in their order.
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.acts = {act(beat("toss", 1.0,
                          {hold_at(0.0, {0.2f, 0.4f, 0.0f}), release_at(0.30, {0.0f, 2.0f}),
                           hold_at(0.35, {0.5f, 0.4f, 0.0f}), hold_at(1.0, {0.1f, 0.3f, 0.0f})}))};
    book.rounds = {1, 1};
    Playing s(book);
    // The approach is skipped: the play is marked as settled and given a wide stretch of floor by
    // hand, so that `start` goes straight into the act. No tick runs here, so this reference stays
    // good to the end.
    OwnPlay& own = *s.own();
    own.settled = true;
    own.low = 0.0;
    own.high = 2000.0;
    own.start(s.c, 0, 0);
    auto& ball = std::get<toys::Ball>(s.c.toy);
    EXPECT_EQ(ball.held, &s.plays.books[0].acts[0].beat.cues[0]);
    EXPECT_NEAR(ball.x, s.c.x + s.c.footprint.anchor.x + 0.2 * u, 1e-4);
    // The ball's y lies 0.056 units below the cue's place, so a cue at 0.4 units, 60 pixels, puts
    // it at 51.6.
    EXPECT_NEAR(ball.y, 0.4 * u - 0.056 * u, 1e-4);

    own.step(s.c, 0.5);  // the release at 0.30, then the hold at 0.35
    EXPECT_EQ(ball.held, &s.plays.books[0].acts[0].beat.cues[2]);
    // The release gave the ball an upward speed and the hold cleared it again. Fired the other way
    // round, the ball would now be free and moving.
    EXPECT_EQ(ball.vy, 0.0);
    EXPECT_NEAR(ball.x, s.c.x + s.c.footprint.anchor.x + 0.5 * u, 1e-4);

    // The last cue has to fire before the play lets go of the ball. That order shows in the ball
    // being free and yet at the last cue's place.
    own.step(s.c, 0.5);             // reaches 1.0: the last cue, then the play ends
    EXPECT_EQ(ball.held, nullptr);  // let go at the end
    EXPECT_NEAR(ball.x, s.c.x + s.c.footprint.anchor.x + 0.1 * u, 1e-4);
}

// The release leaves the ball out of the creature's hold, so the second round needs another
// Approach first. After the last round nobody fetches it, and the play ends right after the act.
TEST(OwnPlay, AThrownBallIsFetchedBeforeTheNextAct) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.notice = beat("notice", 0.2);
    book.acts = {act(beat("throw", 1.0, {hold_at(0.0), release_at(0.5, {2.5f, 1.5f})}))};
    book.rounds = {2, 2};
    Playing s(book);
    s.run(0.02);
    EXPECT_EQ(s.stages, (std::vector<Stage>{Stage::Notice, Stage::Approach, Stage::Act,
                                            Stage::Approach, Stage::Act}));
    ASSERT_TRUE(s.c.is<Idle>());
    EXPECT_EQ(std::get<Idle>(s.c.doing).countdown, 3.0);
}

TEST(OwnPlay, ADishEndsWithItsThirdBite) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Bubbleberries;
    book.acts = {act(beat("bite", 1.0, {hold_at(0.1), eat_at(0.6)}))};
    // More rounds than the dish has bites, so it must be the empty dish that ends the play and not
    // the count of rounds.
    book.rounds = {8, 8};
    book.finish = beat("finish", 0.5);
    Playing s(book);
    s.run();
    // Each act leaves the dish free, so the creature steps back to it
    // between acts; rounds are left, but no bites.
    EXPECT_EQ(std::count(s.stages.begin(), s.stages.end(), Stage::Act), 3);
    EXPECT_EQ(s.stages.back(), Stage::Finish);
    const auto& dish = std::get<toys::Dish>(s.c.toy);
    EXPECT_EQ(dish.bites, 0);
    EXPECT_EQ(dish.stage, toys::DishStage::LeftOver);
    EXPECT_EQ(s.own(), nullptr);
}

TEST(OwnPlay, TurnsFromAWallBeforeAThrow) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.acts = {act(beat("throw", 1.0, {release_at(0.5, {2.0f, 1.0f})}), play::Needs::Held)};
    for (const bool wall_ahead : {true, false}) {
        SCOPED_TRACE(wall_ahead);
        Playing s(book);
        OwnPlay& own = *s.own();
        auto& ball = std::get<toys::Ball>(s.c.toy);
        // The act needs the toy held but has no hold cue of its own, so the ball is put in hand
        // here.
        ball.held = &s.plays.books[0].acts[0].beat.cues[0];  // held by some cue
        const double centre = s.c.body_centre();
        // With a wall ahead there is 1 unit of floor in front and 5 behind, so the creature turns;
        // otherwise there are 5 in front and it keeps its side. It must turn before the beat
        // starts, as the throw follows its facing.
        own.low = wall_ahead ? centre - 5.0 * u : centre - 0.5 * u;
        own.high = wall_ahead ? centre + 1.0 * u : centre + 5.0 * u;
        s.c.facing = true;
        own.start(s.c, 0, 0);
        EXPECT_EQ(s.c.facing, !wall_ahead);
        EXPECT_EQ(own.stage, Stage::Act);
    }
}

TEST(OwnPlay, AnUnreachableBallEndsTheGame) {
    for (const bool give_up : {true, false}) {
        SCOPED_TRACE(give_up);
        play::PlayBook book;
        book.toy = scene::ToyLook::Marble;
        book.acts = {act(beat("nudge", 0.4))};
        if (give_up)
            book.give_up = beat("sulk", 0.5);
        Playing s(book);
        OwnPlay& own = *s.own();
        own.stage = Stage::Approach;
        // Close to the 25 s limit on walking to the toy: the first step makes 24.95 s and goes on,
        // the second 25.05 s and gives up.
        own.approach_s = 24.9;
        std::get<toys::Ball>(s.c.toy).y = 80.0;  // out of reach in the air
        own.step(s.c, 0.05);
        EXPECT_EQ(own.stage, Stage::Approach);
        own.step(s.c, 0.1);  // past 25 s
        if (give_up) {
            EXPECT_EQ(own.stage, Stage::GiveUp);
            EXPECT_EQ(own.beat_s, 0.0);
            // Plays the whole 0.5 s give-up beat. A book without one ends the play directly on the
            // step before.
            own.step(s.c, 0.5);
        }
        // `step` only says what comes next and the tick puts it in place. A tick of length zero
        // does so without using up any of the 3 s rest.
        s.c.tick(room(), 0, 0.0);  // the named activity takes over
        ASSERT_TRUE(s.c.is<Idle>());
        EXPECT_EQ(std::get<Idle>(s.c.doing).countdown, 3.0);
        EXPECT_EQ(std::get<toys::Ball>(s.c.toy).state, toys::BallState::Resting);
    }
}

TEST(OwnPlayCue, AKickNeedsTheBallNearTheCue) {
    // The reach is twice 0.056 units, 16.8 pixels: 0.05 units away is 7.5 pixels and gets kicked,
    // 0.5 units is 75 and stays still.
    for (const double away : {0.05, 0.5}) {
        SCOPED_TRACE(away);
        Creature c = jelly();
        c.x = 300.0;
        c.facing = false;
        const play::Cue kick = release_at(0.0, {1.0f, 0.5f}, {0.2f, 0.1f, 0.0f});
        // For a creature facing left the cue's place is mirrored: the anchor is measured from the
        // panel's other side and the cue's x counts to the left.
        const double spot = c.x + (c.footprint.panel.width - c.footprint.anchor.x) - 0.2 * u;
        toys::Ball ball;
        ball.x = spot + away * u;
        c.toy = ball;
        toys::cue(c, kick);
        const auto& after = std::get<toys::Ball>(c.toy);
        if (away * u <= 2.0 * 0.056 * u) {
            EXPECT_NEAR(after.vx, -1.0 * u, 1e-9);  // mirrored: facing left
            EXPECT_NEAR(after.vy, 0.5 * u, 1e-9);
        } else {
            EXPECT_EQ(after.vx, 0.0);
            EXPECT_EQ(after.vy, 0.0);
        }
    }
}

TEST(OwnPlay, AToyThatNoLongerFitsEndsIt) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.acts = {act(beat("nudge", 0.4))};
    Playing s(book);
    // The ball is still there but its look no longer matches the playbook's toy, which ends the
    // play with a fixed rest of 2 s. With the toy gone altogether, the rest lies between 2 and 4
    // s.
    std::get<toys::Ball>(s.c.toy).look = 4;
    s.c.tick(room(), 0, 0.05);
    ASSERT_TRUE(s.c.is<Idle>());
    EXPECT_EQ(std::get<Idle>(s.c.doing).countdown, 2.0);

    Playing gone(book);
    gone.c.toy = std::monostate{};
    gone.c.tick(room(), 0, 0.05);
    ASSERT_TRUE(gone.c.is<Idle>());
    EXPECT_GE(std::get<Idle>(gone.c.doing).countdown, 2.0);
    EXPECT_LT(std::get<Idle>(gone.c.doing).countdown, 4.0);
}

TEST(OwnPlay, TheSceneShowsTheBeat) {
    play::PlayBook book;
    book.toy = scene::ToyLook::Marble;
    book.notice = beat("notice", 0.5);
    book.acts = {act(beat("nudge", 0.4))};
    Playing s(book);
    s.c.tick(room(), 0, 0.1);  // the beat's first step starts it at 0
    s.c.tick(room(), 0, 0.1);
    const auto toy = s.c.scene(0).toy;
    ASSERT_TRUE(toy);
    // The scene hands out the address of the beat in the creature's own plays, so the books must
    // outlive any scene that shows them.
    EXPECT_EQ(toy->beat, &*s.plays.books[0].notice);
    EXPECT_EQ(toy->serial, 1u);
    EXPECT_NEAR(toy->beat_s, 0.1f, 1e-6);
    EXPECT_EQ(s.c.scene(0).state, State::Play);
    // Changing the playbook ends it.
    toys::set_plays(s.c, play::NONE);
    // There is no tick in between: changing the plays must itself end the activity, which would
    // otherwise go on using the old book.
    EXPECT_TRUE(s.c.is<Idle>());
}

}  // namespace
}  // namespace quenlo::behavior::own_play
