// The director's fixed choices and its rules over a table of situations.

#include "motion/director.hpp"

#include <gtest/gtest.h>

#include "creature/world.hpp"
#include "model_fixture.hpp"

namespace quenlo::motion::director {
namespace {

using creature::reaction::Id;
using creature::scene::Antic;
using creature::scene::PeekFlag;

using test::carrying;
using test::library_of;

// Each row builds a model from the listed clips and asks one base for its clip and play mode. The
// table pins both kinds of answer: a fixed clip for the tag, and the first carried one among
// candidates with a fallback, such as Wake, which plays 67, else 96, else clip 5 in reverse.
TEST(BaseClip, ChoicesFollowWhatTheModelCarries) {
    struct Case {
        const char* what;
        std::initializer_list<ClipId> carried;
        Base base;
        ClipId clip;
        PlayMode mode;
    };
    // Preference does not follow the order of listing: {96, 67} gives 67 and {148, 115} gives 115.
    // A missing clip is handled by tag: Named 100 falls back to the looping clip 0, while Clip 100
    // still answers 100. The unknown tag 70 gives the clip of the same number, played once.
    const Case cases[] = {
        {"calm idle", {}, Base::of(tag::Idle, 0), 0, PlayMode::Loop},
        {"thinking", {}, Base::of(tag::Idle, 1), 21, PlayMode::Loop},
        {"dancing", {}, Base::of(tag::Idle, 2), 26, PlayMode::Loop},
        {"busy without the call loop", {}, Base::of(tag::Idle, 3), 28, PlayMode::Loop},
        {"busy with the call loop", {27}, Base::of(tag::Idle, 3), 27, PlayMode::Loop},
        {"quiet", {27}, Base::of(tag::Idle, 4), 28, PlayMode::Loop},
        {"petted", {}, Base::of(tag::Idle, 5), 8, PlayMode::Loop},
        {"mood 7", {}, Base::of(tag::Idle, 7), 8, PlayMode::Loop},
        {"look around", {}, Base::of(tag::LookAround), 1, PlayMode::Once},
        {"walk", {}, Base::of(tag::Walk), 2, PlayMode::Loop},
        {"wake without own clip", {}, Base::of(tag::Wake), 5, PlayMode::Reverse},
        {"wake, vuvev", {96}, Base::of(tag::Wake), 96, PlayMode::Once},
        {"wake, both", {96, 67}, Base::of(tag::Wake), 67, PlayMode::Once},
        {"dangle plain", {}, Base::of(tag::Dangle), 10, PlayMode::Loop},
        {"dangle chill", {148, 115}, Base::of(tag::Dangle), 115, PlayMode::Loop},
        {"panic without candidates", {}, Base::of(tag::Panic), 61, PlayMode::Loop},
        {"panic flail", {87, 116}, Base::of(tag::Panic), 87, PlayMode::Loop},
        {"stir plain", {}, Base::of(tag::Stir), 63, PlayMode::Once},
        {"stir fold", {151}, Base::of(tag::Stir), 151, PlayMode::Once},
        {"named carried", {100}, Base::of(tag::Named, 100, 3), 100, PlayMode::Once},
        {"named missing", {}, Base::of(tag::Named, 100, 3), 0, PlayMode::Loop},
        {"clip missing still named", {}, Base::of(tag::Clip, 100), 100, PlayMode::Once},
        {"antic 3 shared", {}, Base::of(tag::Antic, 3), 33, PlayMode::Once},
        {"antic 11 arrival", {124, 156}, Base::of(tag::Antic, 11), 124, PlayMode::Once},
        {"antic 11 plain", {}, Base::of(tag::Antic, 11), 40, PlayMode::Once},
        {"own antic 11", {124}, Base::of(tag::OwnAntic, 11), 40, PlayMode::Once},
        {"own antic 7 zuvur", {152}, Base::of(tag::OwnAntic, 7), 152, PlayMode::Once},
        {"own antic 7 order", {152, 92}, Base::of(tag::OwnAntic, 7), 92, PlayMode::Once},
        {"own antic 10", {}, Base::of(tag::OwnAntic, 10), 40, PlayMode::Once},
        {"hide in", {}, Base::hide(HidePhase::BurrowIn), 41, PlayMode::Once},
        {"hide out", {}, Base::hide(HidePhase::BurrowOut), 41, PlayMode::Reverse},
        {"dive out", {}, Base::hide(HidePhase::DiveOut), 42, PlayMode::Reverse},
        {"peek side", {}, Base::hide(HidePhase::PeekSide), 44, PlayMode::Loop},
        {"shy hide", {}, Base::shy(ShyPhase::Hide), 56, PlayMode::Loop},
        {"dare", {}, Base::shy(ShyPhase::Dare), 57, PlayMode::Once},
        {"jog", {}, Base::of(tag::Jog), 111, PlayMode::Loop},
        {"plop", {}, Base::of(tag::PlopLand), 150, PlayMode::Once},
        {"unknown tag", {}, Base::of(Tag{70}), 70, PlayMode::Once},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto asset = carrying(c.carried);
        auto library = library_of(asset);
        auto [clip, mode] = c.base.clip(library);
        EXPECT_EQ(clip, c.clip);
        EXPECT_EQ(mode, c.mode);
    }
}

// The time depends on the pair and its direction: calm after dancing takes 0.70 s, dancing after
// calm 0.25 s. Some bases set it as the one being left, such as WalkStop, which gives 0.40 s to
// Walk and Clip alike, though Walk after Idle takes 0.25 s and Clip after Clip 0.30 s.
TEST(BaseFadeIn, TimesByTheTwoBases) {
    struct Case {
        Base next, previous;
        float seconds;
    };
    const Case cases[] = {
        {Base::of(tag::Idle, 0), Base::of(tag::Idle, 2), 0.70f},
        {Base::of(tag::Idle, 2), Base::of(tag::Idle, 0), 0.25f},
        {Base::of(tag::Idle, 1), Base::of(tag::Walk), 0.30f},
        {Base::of(tag::Walk), Base::of(tag::WalkStart), 0.12f},
        {Base::of(tag::Walk), Base::of(tag::GallopRise), 0.10f},
        {Base::of(tag::Walk), Base::of(tag::WalkStop), 0.40f},
        {Base::of(tag::Walk), Base::of(tag::Idle), 0.25f},
        {Base::of(tag::RollStop), Base::of(tag::Roll), 0.08f},
        {Base::of(tag::Walk), Base::of(tag::PlopLand), 0.35f},
        {Base::of(tag::Land), Base::of(tag::PlopLand), 0.05f},
        {Base::of(tag::Parachute), Base::of(tag::PlopLand), 0.30f},
        {Base::of(tag::LandCool), Base::of(tag::Walk), 0.05f},
        {Base::of(tag::Jog), Base::of(tag::Walk), 0.25f},
        {Base::of(tag::Jog), Base::of(tag::WalkStart), 0.20f},
        {Base::of(tag::Jog), Base::of(tag::WalkTurn), 0.20f},
        {Base::of(tag::Jog), Base::of(tag::WalkStopRight), 0.40f},
        {Base::of(tag::Jog), Base::of(tag::LandCool), 0.35f},
        {Base::of(tag::WalkTurn), Base::of(tag::Jog), 0.12f},
        {Base::hide(HidePhase::BurrowIn), Base::of(tag::Idle), 0.15f},
        {Base::hide(HidePhase::DiveOut), Base::of(tag::Idle), 0.10f},
        {Base::hide(HidePhase::Peek), Base::of(tag::Idle), 0.30f},
        {Base::hide(HidePhase::Peek), Base::of(tag::GallopSkid), 0.30f},
        {Base::hide(HidePhase::DiveIn), Base::of(tag::GallopSkid), 0.30f},
        {Base::of(tag::Gallop), Base::of(tag::GallopDrop), 0.05f},
        {Base::of(tag::GallopDrop), Base::of(tag::Idle, 3), 0.05f},
        {Base::of(tag::Named, 3), Base::of(tag::Named, 9), 0.12f},
        {Base::of(tag::Clip, 3), Base::of(tag::Clip, 9), 0.30f},
        {Base::of(tag::Clip, 3), Base::of(tag::WalkStop), 0.40f},
        {Base::of(tag::Panic), Base::of(tag::Kick), 0.20f},
        {Base::of(tag::Sleep), Base::of(tag::FallAsleep), 0.35f},
        {Base::of(tag::PounceCatch), Base::of(tag::Pounce), 0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.next.tag) << "/" << int(c.next.arg) << " after "
                                        << int(c.previous.tag));
        EXPECT_FLOAT_EQ(Base::fade_in(c.next, c.previous), c.seconds);
    }
}

// An empty optional is an answer of its own here, given for the two sleep tags, Hide and Stir. It
// is not the same as Second, which even Tag::None gets.
TEST(BaseReactionMask, ClassesByTag) {
    using enum ReactionMask;
    const std::pair<Tag, std::optional<ReactionMask>> cases[] = {
        {tag::Idle, Whole},         {tag::Walk, First},
        {tag::Roll, Second},        {tag::FallAsleep, std::nullopt},
        {tag::Sleep, std::nullopt}, {tag::Hide, std::nullopt},
        {tag::Stir, std::nullopt},  {tag::Eat, First},
        {tag::Jog, First},          {tag::PlopLand, Whole},
        {tag::Parachute, Second},   {Tag{58}, Second},
        {Tag::None, Second},
    };
    for (auto [t, mask] : cases) {
        SCOPED_TRACE(int(t));
        EXPECT_EQ(Base::reaction_mask(t), mask);
    }
}

// For a model without candidates arrive_clip still gives clip 40, while the other lookups give
// nothing and leave the fallback to the caller.
TEST(KindClips, FirstCarriedCandidate) {
    auto plain = library_of(carrying({}));
    EXPECT_EQ(own_wake(plain), std::nullopt);
    EXPECT_EQ(arrive_clip(plain), 40);
    EXPECT_EQ(panic_clip(plain), std::nullopt);
    EXPECT_EQ(stir_clip(plain), std::nullopt);
    EXPECT_EQ(own_antic_clip(Antic::Stretch, plain), std::nullopt);
    // 124 is a candidate for both the arrival and SlowBlink. The arrival still gives 85, although
    // it is listed last, because the order of the scan decides and not the order in which the
    // model's clips are listed.
    auto zerov = library_of(carrying({116, 123, 124, 126, 144, 85}));
    EXPECT_EQ(panic_clip(zerov), 116);
    EXPECT_EQ(stir_clip(zerov), 123);
    EXPECT_EQ(arrive_clip(zerov), 85);
    EXPECT_EQ(own_antic_clip(Antic::Stretch, zerov), 126);  // before morning_stretch in the scan
    EXPECT_EQ(own_antic_clip(Antic::SlowBlink, zerov), 124);
    EXPECT_EQ(own_antic_clip(Antic::CheckTime, zerov), std::nullopt);
}

// One carried clip is enough to pick a family's whole table, recognised here by its first scene.
// That scene need not be carried itself: 76 alone selects the table starting with 64. Whether a
// scene can be played is settled later, in idle_scene.
TEST(IdleTables, FamilyOfTheFirstCarriedScene) {
    struct Case {
        const char* what;
        std::initializer_list<ClipId> carried;
        ClipId first_scene;
        float look_around;
        float share;
    };
    const Case cases[] = {
        {"plain", {}, 45, 0.4f, 0.2f},
        {"stone", {76}, 64, 0.35f, 0},
        {"cool", {127}, 122, 0.3f, 0},
        {"leaf", {160}, 146, 0.3f, 0},
        {"cat", {109}, 91, 0.3f, 0},
        {"jelly first", {109, 50}, 45, 0.4f, 0.2f},
        {"stone before cat", {109, 65}, 64, 0.35f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto library = library_of(carrying(c.carried));
        const IdleTable& table = idle_of(library);
        EXPECT_EQ(table.scenes.front().clip, c.first_scene);
        EXPECT_EQ(table.look_around, c.look_around);
        EXPECT_EQ(table.film_share, c.share);
    }
}

// The feet come down at phase 0 and 0.5 of the cycle. offset is how far the phase is past the
// chosen footfall, or 0 when that is still ahead; mid_cycle tells the one at 0.5 from the one at
// 0.
TEST(StopFoot, WhereAWalkStops) {
    struct Case {
        float p;
        StopFoot foot;
    };
    // 0.2 is 0.2 past the footfall at 0, while 0.3 already looks ahead to 0.5 and so has offset 0.
    // Just after a footfall, at 0.05 or 0.55, coming stays true although offset is 0.05; at 0.6 it
    // is false.
    const Case cases[] = {
        {0.2f, {0.2f, false, false}}, {0.3f, {0, true, true}},      {0.6f, {0.1f, true, false}},
        {0.8f, {0, false, true}},     {0.55f, {0.05f, true, true}}, {0.05f, {0.05f, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        StopFoot foot = stop_foot(c.p);
        EXPECT_NEAR(foot.offset, c.foot.offset, 1e-6f);
        EXPECT_EQ(foot.mid_cycle, c.foot.mid_cycle);
        EXPECT_EQ(foot.coming, c.foot.coming);
    }
}

// Works out the first draw by hand, so a change to the generator that would alter the choices made
// from a given seed shows up here.
TEST(Random, XorshiftStarDraws) {
    std::uint64_t state = 0x97A5ABE6E125C1B7ULL;
    std::uint64_t s = state;
    // These steps map zero to zero, so a state seeded with zero would stay there and draw 0 for
    // ever; a state that is not zero never becomes zero.
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    // The shift by 40 leaves the top 24 bits of the product, and 16777216 is 2^24. A float holds
    // 24 bits exactly, so the largest draw is 16777215/16777216; with more bits kept, rounding
    // could give 1.0.
    float expected = static_cast<float>((s * 0x2545F4914F6CDD1DULL) >> 40) / 16777216.0f;
    EXPECT_EQ(draw(state), expected);
    EXPECT_EQ(state, s);
    for (int i = 0; i < 1000; ++i) {
        float r = draw(state);
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(IdleScene, EveryEligibleSceneOnceBeforeARepeat) {
    auto library = library_of(carrying({45, 46, 47, 48, 49, 50}));
    Director director;
    director.random[0] = 0x97A5ABE6E125C1B7ULL;
    const IdleTable& table = idle_of(library);
    std::vector<ClipId> seen;
    for (int i = 0; i < 6; ++i) {
        const std::optional<ClipId> scene = director.idle_scene(table, library);
        ASSERT_TRUE(scene);
        EXPECT_EQ(std::ranges::count(seen, *scene), 0) << int(*scene);
        seen.push_back(*scene);
    }
    // The mask is full: it clears, and the scene just played is still left out.
    const std::optional<ClipId> again = director.idle_scene(table, library);
    // An empty optional also differs from the last scene, so this check needs the one below it.
    EXPECT_NE(again, seen.back());
    EXPECT_NE(again, std::nullopt);
}

// Of the six carried scenes 47, 49 and 50 must not come up. Forty draws over the three that remain
// fill the record of played scenes about a dozen times, so the exclusion has to hold after it is
// cleared too.
TEST(IdleScene, ReducedMotionLeavesOutTheLiveliest) {
    auto library = library_of(carrying({45, 46, 47, 48, 49, 50}));
    Director director;
    director.reduce_motion = true;
    director.random[0] = 12345;
    for (int i = 0; i < 40; ++i) {
        // 255 is none of the three allowed scenes, so an empty result fails the check below
        // instead of being dereferenced.
        const ClipId scene = director.idle_scene(idle_of(library), library).value_or(255);
        EXPECT_TRUE(scene == 45 || scene == 46 || scene == 48) << int(scene);
    }
}

// Two ways to have nothing to play even on a model that carries a scene: its only one is too
// lively for reduced motion, so the weights sum to 0, or it is the one that was just played.
// Callers must expect an empty result.
TEST(IdleScene, NothingEligibleGivesNone) {
    auto library = library_of(carrying({47}));
    Director director;
    director.reduce_motion = true;
    director.random[0] = 99;
    EXPECT_EQ(director.idle_weight_sum(idle_of(library), library), 0);
    EXPECT_EQ(director.idle_scene(idle_of(library), library), std::nullopt);
    director.reduce_motion = false;
    director.last_idle = 47;
    EXPECT_EQ(director.idle_scene(idle_of(library), library), std::nullopt);
}

// One update of a director in a situation.
struct Situation {
    const char* what;
    std::initializer_list<ClipId> carried;
    Base current;
    Inputs in;
    Base expected;
    bool ended = true;  // the newest track has ended (a once track at its end)
};

// change runs after the state is set and on otherwise default inputs, so a row names just what
// differs from the default situation.
Inputs with(State state, auto change) {
    Inputs in;
    in.state = state;
    change(in);
    return in;
}

TEST(DirectorChoice, BasesForSituations) {
    auto nothing = [](Inputs&) {};
    // Several rows are best read against a neighbour that differs in one thing. A drag at 1.0
    // leaves a model with 61 and 86 dangling but panics one with 61 alone; the Hang state gives
    // Hang with top_edge and Cling without it. Rows with an empty clip list show what a model
    // falls back to.
    const Situation cases[] = {
        {"plain model stands calm",
         {},
         Base::of(tag::Idle),
         with(State::Stand, nothing),
         Base::idle(Mood::Calm)},
        {"plain model walks",
         {},
         Base::of(tag::Idle),
         with(State::Walk, [](Inputs& in) { in.speed = 0.4f; }),
         Base::of(tag::Walk)},
        {"plain model falls asleep",
         {},
         Base::of(tag::Idle),
         with(State::Nap, nothing),
         Base::of(tag::FallAsleep)},
        {"asleep once the fall ends",
         {},
         Base::of(tag::FallAsleep),
         with(State::Nap, nothing),
         Base::of(tag::Sleep)},
        {"waking after the nap",
         {},
         Base::of(tag::Sleep),
         with(State::Stand, nothing),
         Base::of(tag::Wake)},
        {"plain model tumbles",
         {},
         Base::of(tag::Idle),
         with(State::Air, [](Inputs& in) { in.time_to_land = 1; }),
         Base::of(tag::Tumble)},
        {"plain model lands softly",
         {54},
         Base::of(tag::Tumble),
         with(State::Stand,
              [](Inputs& in) {
                  in.landed = true;
                  in.fall_speed = 5;
              }),
         Base::of(tag::Land)},
        {"heavy landing",
         {54},
         Base::of(tag::Tumble),
         with(State::Stand,
              [](Inputs& in) {
                  in.landed = true;
                  in.fall_speed = 7;
              }),
         Base::of(tag::LandHeavy)},
        {"plain model dangles",
         {},
         Base::of(tag::Idle),
         with(State::Carried, nothing),
         Base::of(tag::Dangle)},
        {"just grabbed kicks",
         {9},
         Base::of(tag::Idle),
         with(State::Carried, [](Inputs& in) { in.just_grabbed = true; }),
         Base::of(tag::Kick)},
        {"fast drag panics",
         {61, 86},
         Base::of(tag::Dangle),
         with(State::Carried, [](Inputs& in) { in.drag_speed = 1.4f; }),
         Base::of(tag::Panic)},
        {"slow drag keeps dangling",
         {61, 86},
         Base::of(tag::Dangle),
         with(State::Carried, [](Inputs& in) { in.drag_speed = 1.0f; }),
         Base::of(tag::Dangle)},
        {"lower threshold without cool clips",
         {61},
         Base::of(tag::Dangle),
         with(State::Carried, [](Inputs& in) { in.drag_speed = 1.0f; }),
         Base::of(tag::Panic)},
        {"hang at the top",
         {},
         Base::of(tag::Idle),
         with(State::Hang, [](Inputs& in) { in.top_edge = true; }),
         Base::of(tag::Hang)},
        {"cling at a side",
         {},
         Base::of(tag::Idle),
         with(State::Hang, nothing),
         Base::of(tag::Cling)},
        {"hidden going in at the bottom",
         {41},
         Base::of(tag::Idle),
         with(State::OutOfView, [](Inputs& in) { in.peek_flag = PeekFlag::Plain; }),
         Base::hide(HidePhase::BurrowIn)},
        {"peeking at a side",
         {44},
         Base::of(tag::Idle),
         with(State::OutOfView,
              [](Inputs& in) {
                  in.peek_flag = PeekFlag::Plain;
                  in.peek_edge = creature::scene::HideEdge::Left;
                  in.peek_phase = creature::scene::PeekPhase::Hidden;
              }),
         Base::hide(HidePhase::PeekSide)},
        {"hidden without the clip",
         {},
         Base::of(tag::Idle),
         with(State::OutOfView, [](Inputs& in) { in.peek_flag = PeekFlag::Plain; }),
         Base::idle(Mood::Calm)},
        {"music makes it dance",
         {},
         Base::of(tag::Idle),
         with(State::Stand, [](Inputs& in) { in.tempo_known = 1; }),
         Base::idle(Mood::Dance)},
        {"slow dance once per dance mood",
         {128},
         Base::of(tag::Idle),
         with(State::Stand, [](Inputs& in) { in.tempo_known = 1; }),
         Base::of(tag::Clip, 128)},
        {"busy beats petted",
         {},
         Base::of(tag::Idle),
         with(State::Stand,
              [](Inputs& in) {
                  // An excitement of 0.4 is already enough for Petted in the next row, so the full
                  // 1 here shows that Busy wins by rank and not against a weak rival.
                  in.busy = true;
                  in.excitement = 1;
              }),
         Base::idle(Mood::Busy)},
        {"petted",
         {},
         Base::of(tag::Idle),
         with(State::Stand, [](Inputs& in) { in.excitement = 0.4f; }),
         Base::idle(Mood::Petted)},
        {"blush on petting",
         {59},
         Base::of(tag::Idle),
         with(State::Stand, [](Inputs& in) { in.excitement = 0.4f; }),
         Base::of(tag::Blush)},
        {"play beat without a match",
         {},
         Base::of(tag::Idle),
         with(State::Stand,
              [](Inputs& in) {
                  in.named_clip = 0;
                  in.beat_number = 4;
              }),
         Base::of(tag::Named, 0, 4)},
        {"eating", {}, Base::of(tag::Idle), with(State::Eat, nothing), Base::of(tag::Eat)},
        {"after a bite", {}, Base::of(tag::Eat), with(State::Eat, nothing), Base::of(tag::Breathe)},
        {"hiccup", {}, Base::of(tag::Idle), with(State::Hiccup, nothing), Base::of(tag::Hiccup)},
        {"arrival flourish",
         {},
         Base::of(tag::Idle),
         with(State::Stand, [](Inputs& in) { in.antic = Antic::Arrive; }),
         Base::of(tag::Antic, Antic::Arrive)},
        {"antic without own clip",
         {},
         Base::of(tag::Idle),
         with(State::Stand, [](Inputs& in) { in.antic = Antic::Sneeze; }),
         Base::of(tag::OwnAntic, Antic::Sneeze)},
        {"rolling model rolls",
         {3},
         Base::of(tag::Idle),
         with(State::Roll, [](Inputs& in) { in.speed = 0.5f; }),
         Base::of(tag::Roll)},
        {"roll starts first",
         {3, 51},
         Base::of(tag::Idle),
         with(State::Roll, [](Inputs& in) { in.speed = 0.5f; }),
         Base::of(tag::RollStart)},
        {"roll stops",
         {3, 52},
         Base::of(tag::Roll),
         with(State::Stand, nothing),
         Base::of(tag::RollStop)},
        {"jogger starts walking",
         {111, 110},
         Base::of(tag::Idle),
         with(State::Walk, [](Inputs& in) { in.speed = 0.2f; }),
         Base::of(tag::WalkStart)},
        {"jogger runs",
         {111},
         Base::of(tag::Walk),
         with(State::Walk, [](Inputs& in) { in.speed = 0.9f; }),
         Base::of(tag::Jog)},
        {"galloper gallops from a stand",
         {82, 100},
         Base::of(tag::Idle),
         with(State::Walk, [](Inputs& in) { in.speed = 0.9f; }),
         Base::of(tag::GallopDrop)},
        {"galloper skids to a stop",
         {82, 102},
         Base::of(tag::Gallop),
         with(State::Stand, nothing),
         Base::of(tag::GallopSkid)},
        {"hunter wiggles",
         {78},
         Base::of(tag::Idle),
         with(State::Hunt, nothing),
         Base::of(tag::Wiggle)},
        {"hunter swats a near pointer",
         {78, 98},
         Base::of(tag::Wiggle),
         with(State::Hunt,
              [](Inputs& in) {
                  in.pointer_known = true;
                  in.pointer = {0.3f, 0.5f};
              }),
         Base::of(tag::Swat)},
        {"brace before the floor",
         {66},
         Base::of(tag::Tumble),
         with(State::Air, [](Inputs& in) { in.time_to_land = 0.1f; }),
         Base::of(tag::Brace)},
        {"launch from a chase",
         {17},
         Base::of(tag::Idle),
         with(State::Air,
              [](Inputs& in) {
                  // A full second to the floor keeps this row clear of the 0.1 s at which Brace is
                  // expected, so what decides is where the model came from: Chase gives HoopJump
                  // here, and Hang gives SnapDrop in the next row.
                  in.previous_state = State::Chase;
                  in.time_to_land = 1;
              }),
         Base::of(tag::HoopJump)},
        {"snap from the top",
         {},
         Base::of(tag::Hang),
         with(State::Air,
              [](Inputs& in) {
                  in.previous_state = State::Hang;
                  in.time_to_land = 1;
              }),
         Base::of(tag::SnapDrop)},
    };
    for (const Situation& c : cases) {
        SCOPED_TRACE(c.what);
        auto asset = carrying(c.carried);
        auto library = library_of(asset);
        Director director;
        director.random = {1, 2, 3, 4, 5};
        director.current = c.current;
        mixer::Track track;
        track.clip = c.current.clip(library).first;
        // No row sets ended, so each track is a once track standing at its end, even under a
        // looping base such as Idle. That lets a choice that waits for the newest track go
        // through: FallAsleep moves on to Sleep in the first update.
        track.mode = c.ended ? PlayMode::Once : PlayMode::Loop;
        track.time = library.duration(track.clip);
        Base chosen = director.choose(c.in, library, &track, 1.0f / 30);
        EXPECT_EQ(int(chosen.tag), int(c.expected.tag));
        EXPECT_EQ(int(chosen.arg), int(c.expected.arg));
        EXPECT_EQ(chosen, c.expected);
        // choose must store what it returns, because the next call starts from current; a result
        // that was not stored would be chosen again as if it were new.
        EXPECT_EQ(director.current, chosen);
    }
}

TEST(DirectorChoice, LandingsByFallSpeed) {
    struct Case {
        float fall_speed;
        Base base;
        bool dust_after;
    };
    const Case cases[] = {
        {5.9f, Base::of(tag::Land), false},
        {6, Base::of(tag::LandHeavy), false},
        {9.9f, Base::of(tag::LandHeavy), false},
        {10, Base::of(tag::LandHeavy), true},
    };
    auto library = library_of(carrying({54, 62}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fall_speed);
        Director director;
        director.current = Base::of(tag::Tumble);
        Inputs in;
        in.landed = true;
        in.fall_speed = c.fall_speed;
        EXPECT_EQ(director.choose(in, library, nullptr, 0.03f), c.base);
        EXPECT_EQ(director.dust_after, c.dust_after);
    }
}

// Trace with clips 30 and 94: the first request plays the shared version, the same request still
// standing gives calm idle, and after a gap the next request plays the own version and the one
// after that the shared one again.
TEST(DirectorChoice, TheSameAnticTwiceIsPlayedOnceAndVersionsAlternate) {
    auto library = library_of(carrying({30, 94}));  // idle_stretch and the cat's stretch
    Director director;
    Inputs in;
    in.antic = Antic::Stretch;
    mixer::Track done;
    done.mode = PlayMode::Once;
    // Plays the part of the mixer: the newest track is the current base's clip, run to its end, so
    // each step finds the last choice finished.
    auto step = [&] {
        done.clip = director.current.clip(library).first;
        done.time = library.duration(done.clip);
        return director.choose(in, library, &done, 0.03f);
    };
    EXPECT_EQ(step(),
              Base::of(tag::Antic, Antic::Stretch));  // own clip exists: the shared one first
    EXPECT_EQ(step(), Base::idle(Mood::Calm));        // the same request again: nothing new
    // Clearing the request is not enough by itself. The director learns of it only when choose
    // runs, so the step that follows is what makes the next Stretch a new request.
    in.antic.reset();
    step();
    in.antic = Antic::Stretch;
    EXPECT_EQ(step(), Base::of(tag::OwnAntic, Antic::Stretch));
    in.antic.reset();
    step();
    in.antic = Antic::Stretch;
    EXPECT_EQ(step(), Base::of(tag::Antic, Antic::Stretch));
}

// The model has no stopping clip, so the answer is Idle at once, while stop_pending and stop_delay
// hold the time still to wait until the foot is down.
TEST(DirectorChoice, StopMidStrideWaitsForTheFootfall) {
    auto library = library_of(carrying({2}));
    struct Case {
        float time;  // into the one-second walk
        float delay;
    };
    // The phase is the time plus this update's 1/30 s. 0.30 becomes 0.3333, which leaves 0.1667 to
    // the footfall at 0.5; 0.9 becomes 0.9333 and leaves 0.0667 to the end of the cycle. 0.03
    // becomes 0.0633, so soon after a footfall that there is no wait, and 0.1 waits 0.3, less than
    // the 0.3667 left to 0.5.
    const Case cases[] = {
        {0.30f, 0.2f - 1.0f / 30},
        {0.1f, 0.3f},
        {0.03f, 0.0f},
        {0.9f, 0.0667f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Director director;
        director.current = Base::of(tag::Walk);
        mixer::Track walk;
        walk.clip = 2;
        walk.time = c.time;
        Inputs in;
        EXPECT_EQ(director.choose(in, library, &walk, 1.0f / 30), Base::of(tag::Idle));
        EXPECT_TRUE(director.stop_pending);
        EXPECT_NEAR(director.stop_delay, c.delay, 1e-3f);
    }
}

// With stopping clips carried, the footfall also picks the clip: phase 0.3 looks ahead to the one
// at 0.5, which gives WalkStopRight and a delay of 0.5 - 0.3 = 0.2 s in a one-second walk.
TEST(DirectorChoice, StopFootChoosesTheStoppingClip) {
    auto library = library_of(carrying({2, 112, 113}));
    Director director;
    director.current = Base::of(tag::Walk);
    mixer::Track walk;
    walk.clip = 2;
    walk.time = 0.3f - 1.0f / 30;  // phase 0.3: the coming mid-cycle footfall
    EXPECT_EQ(director.choose(Inputs{}, library, &walk, 1.0f / 30), Base::of(tag::WalkStopRight));
    EXPECT_NEAR(director.stop_delay, 0.2f, 1e-4f);
}

TEST(DirectorChoice, IdleSceneAfterTheWait) {
    auto library = library_of(carrying({45, 46, 47, 48, 49, 50, 1}));
    Director director;
    director.random = {0x97A5ABE6E125C1B7ULL, 2, 3, 4, 5};
    // Less than this update's 0.03 s, so the wait runs out within the one call and a new one, from
    // 20 to just under 60 s, must be drawn.
    director.idle_wait = 0.01f;
    Base chosen = director.choose(Inputs{}, library, nullptr, 0.03f);
    EXPECT_GE(director.idle_wait, 20);
    EXPECT_LT(director.idle_wait, 60);
    bool scene = chosen.tag == tag::Clip && chosen.arg >= 45 && chosen.arg <= 50;
    bool other = chosen == Base::of(tag::LookAround) || chosen == Base::of(tag::Idle);
    EXPECT_TRUE(scene || other);
    // A plain idle is also what the director gives when nothing was scheduled; idle_flourish is
    // what shows that the wait led to something.
    if (chosen == Base::of(tag::Idle)) {
        EXPECT_TRUE(director.idle_flourish);
    }
}

// The same 0.01 s wait that runs out in the test above stays untouched under a reaction: the timer
// itself is held, and not just its result ignored.
TEST(DirectorChoice, NoIdleSchedulingWhileAReactionPlays) {
    auto library = library_of(carrying({45}));
    Director director;
    director.idle_wait = 0.01f;
    Inputs in;
    in.reaction = Id::Nudge;
    EXPECT_EQ(director.choose(in, library, nullptr, 0.03f), Base::of(tag::Idle));
    EXPECT_FLOAT_EQ(director.idle_wait, 0.01f);
}

}  // namespace
}  // namespace quenlo::motion::director

namespace quenlo::motion::director {
namespace {

// The arguments are the height and the upward speed. For a height of -3 without speed the plain
// formula would put a negative number under the root and give NaN, so a model at or below the
// floor must get 0 instead.
TEST(TimeToLand, UnderGravity) {
    EXPECT_FLOAT_EQ(time_to_land(0, 0), 0);
    const float g = static_cast<float>(creature::gravity);
    EXPECT_NEAR(time_to_land(g / 2, 0), 1, 1e-6f);  // h = g t² / 2
    EXPECT_NEAR(time_to_land(0, g), 2, 1e-6f);      // up and back down
    EXPECT_FLOAT_EQ(time_to_land(-3, 0), 0);
}

TEST(NamedClip, BuiltInThenOwnElseTheBreath) {
    meta::Meta meta = *meta::Meta::parse(R"({"clips": [{"name": "juggle"}, {"name": "spin"}]})");
    EXPECT_EQ(meta.clip_named("jog"), 111);
    // Own clips take the ids after the 167 built-in ones in file order: juggle is 167, spin 168.
    // Names that match nothing give 0, and so does the slot-like (own 0), which must not lead to
    // 167.
    EXPECT_EQ(meta.clip_named("spin"), 168);
    EXPECT_EQ(meta.clip_named("nothing"), 0);
    EXPECT_EQ(meta.clip_named("(own 0)"), 0);
}

// A state that lasts must not repeat its one-off clip: the second step, still in Hiccup, gives
// Idle.
TEST(DirectorChoice, HiccupOnceAndAgainAfterLeavingTheState) {
    auto library = library_of(carrying({20}));
    Director director;
    Inputs in;
    in.state = State::Hiccup;
    mixer::Track done;
    done.mode = PlayMode::Once;
    auto step = [&] {
        done.clip = director.current.clip(library).first;
        done.time = library.duration(done.clip);
        return director.choose(in, library, &done, 0.03f);
    };
    EXPECT_EQ(step(), Base::of(tag::Hiccup));
    EXPECT_EQ(step(), Base::of(tag::Idle));
    in.state = State::Stand;
    // This step in Stand is needed: it lets the director see that the state was left, which allows
    // the hiccup again.
    step();
    in.state = State::Hiccup;
    EXPECT_EQ(step(), Base::of(tag::Hiccup));
}

}  // namespace
}  // namespace quenlo::motion::director

namespace quenlo::motion::director {
namespace {

// Drives a director through random situations with its newest track played
// as the frame update would, on a plain model and on one carrying every clip.
TEST(DirectorChoice, RandomSituationsAlwaysGiveAPlayableBase) {
    std::vector<ClipId> every;
    for (int id = 0; id < 167; ++id)
        every.push_back(static_cast<ClipId>(id));
    creature::asset::CreatureAsset full;
    for (ClipId id : every)
        full.clips.push_back(test::clip(std::string(meta::BUILTIN_CLIPS[id].name), 1.5f));
    const creature::asset::CreatureAsset* models[] = {&full, nullptr};
    for (const auto* asset : models) {
        creature::asset::CreatureAsset plain;
        auto library = library_of(asset ? *asset : plain);
        Director director;
        director.random = {0x97A5ABE6E125C1B7ULL, 2, 3, 4, 5};
        // The situations come from a generator of their own, so the number of draws the director
        // makes does not change what it is shown, and both models meet the same 5000 situations.
        std::uint64_t dice = 0xBE13B6F36B47944DULL;
        mixer::Track track;
        track.clip = 0;
        Inputs in;
        for (int i = 0; i < 5000; ++i) {
            // A state holds for about 20 updates on average, two thirds of a second, so that timed
            // choices can run their course. previous_state is drawn on its own and need not be the
            // state that came before.
            if (draw(dice) < 0.05f) {
                in.state = static_cast<State>(draw(dice) * 14);
                in.previous_state = static_cast<State>(draw(dice) * 14);
            }
            in.speed = draw(dice) < 0.5f ? 0 : 2 * draw(dice);
            in.landed = draw(dice) < 0.02f;
            in.fall_speed = 12 * draw(dice);
            in.time_to_land = draw(dice);
            in.pointer_known = draw(dice) < 0.7f;
            in.pointer = {2 * draw(dice) - 1, 1.5f * draw(dice)};
            in.excitement = draw(dice) < 0.1f ? draw(dice) : 0;
            in.antic = draw(dice) < 0.02f ? std::optional(static_cast<Antic>(draw(dice) * 12))
                                          : std::nullopt;
            in.peek_flag = static_cast<PeekFlag>(draw(dice) * 3);
            in.peek_edge = static_cast<creature::scene::HideEdge>(draw(dice) * 4);
            in.peek_phase = static_cast<creature::scene::PeekPhase>(draw(dice) * 3);
            // Ids 0 to 182 reach past the 167 clips of the full model, so clips that are not
            // carried get named on both models.
            in.named_clip = draw(dice) < 0.01f
                                ? std::optional(static_cast<ClipId>(draw(dice) * 183))
                                : std::nullopt;
            in.tempo_known = draw(dice) < 0.1f;
            in.height = draw(dice) < 0.1f ? 3 : 0;
            in.drag_speed = 2 * draw(dice);
            in.just_grabbed = draw(dice) < 0.1f;
            Base before = director.current;
            Base chosen = director.choose(in, library, &track, 1.0f / 30);
            auto [clip, mode] = chosen.clip(library);
            // The limit is clip_count and not what the model carries, since a base may name a clip
            // the model lacks, as Clip 100 does in the BaseClip table.
            ASSERT_LT(clip, meta::clip_count) << int(chosen.tag);
            ASSERT_LT(index(chosen.tag), tag_count);
            ASSERT_TRUE(std::isfinite(director.time_in_base));
            // A base chosen again keeps its track running; only a change starts a new one.
            // Restarting on each update would never let a once track reach its end, and the
            // choices that wait for that would go untested.
            if (!(chosen == before)) {
                track = {};
                track.clip = clip;
                track.mode = mode;
                track.weight = 1;
                // A reversed track runs backwards, so it has to start at the end; from 0 it would
                // be over at once.
                if (mode == PlayMode::Reverse)
                    track.time = library.duration(clip);
            }
            track.advance(library, 1.0f / 30);
        }
    }
}

}  // namespace
}  // namespace quenlo::motion::director
