// The running program's creature stage and its GL live view off screen: the
// pacing hints the core sets, the renderer's arrival, and what a window gets
// to paint (only new pictures, at the window's own pixel size).

#include "ui/creature/stage/live_view.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "creature/kind.hpp"
#include "motion/rest.hpp"
#include "render/gl.hpp"
#include "ui/creature/panels/prop_shown.hpp"
#include "ui/creature/stage/rest_pictures.hpp"
#include "ui/creature/stage/stage.hpp"

namespace quenlo::ui::creature_view {
namespace {

TEST(CreatureStagePace, TheCoresHintsBecomeTheRenderersPace) {
    struct Case {
        const char* name;
        float interval;
        bool moved;
        bool hot;
        float paced;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"the driver at 60", 1.0f / 60.0f, true, false, 1.0f / 60.0f},
        {"at 30, still and hot", 1.0f / 30.0f, false, true, 1.0f / 30.0f},
        {"a zero interval keeps the renderer's", 0.0f, true, false, 1.0f / 30.0f},
        {"a negative one too", -0.5f, false, false, 1.0f / 30.0f},
        {"and no number", nan, false, true, 1.0f / 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(env::fixed({}));
        stage.frame_interval = c.interval;
        stage.moved_recently = c.moved;
        stage.hot = c.hot;
        stage.update(creature::scene::Scene{}, 1.0 / 60.0);
        const render::Pace& pace = stage.inner().pace;
        EXPECT_EQ(pace.interval, c.paced);
        EXPECT_EQ(pace.active, c.moved);
        EXPECT_EQ(pace.hot, c.hot);
        EXPECT_EQ(stage.view().pace.interval, c.paced) << "the windows read the same pace";
    }
}

// A stage with a kind's model from the build tree, its renderer arrived;
// none when the model or an EGL display is missing.
std::unique_ptr<Stage> kind_stage(const creature::kind::Kind& kind, std::string& why) {
    const auto path = kind.asset_path();
    if (!path) {
        why = fmt::format("no {} model in the build tree", kind.key);
        return nullptr;
    }
    auto stage = std::make_unique<Stage>(env::fixed({}));
    EXPECT_TRUE(stage->ready()) << "an empty stage waits for nothing";
    stage->load_path(*path, creature::palette::Palette{});
    for (int i = 0; i < 1200 && !stage->ready(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!stage->ready()) {
        ADD_FAILURE() << "the renderer never arrived";
        return nullptr;
    }
    return stage;
}

std::unique_ptr<Stage> jelly_stage(std::string& why) {
    return kind_stage(creature::kind::jelly, why);
}

// The stage, a live view of it and one tick's record; skipped without a
// model or a GL device.
class LiveView : public testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        stage = jelly_stage(why);
        if (!stage) {
            GTEST_SKIP() << why;
        }
        auto answer = stage->view().live();
        if (auto* made = std::get_if<std::unique_ptr<Live>>(&answer)) {
            live = std::move(*made);
        }
        if (!live) {
            GTEST_SKIP() << "no OpenGL device for the live view";
        }
        stage->update(creature::scene::Scene{}, 1.0 / 30.0);
        shown = stage->shown(creature::scene::Scene{}, {}, nullptr);
        // No shader effect of its own (film, chase, chewing, a pop): an
        // unchanged frame then looks the same.
        auto& frame = *shown.frame;
        frame.film_coverage = 0.0f;
        frame.film_pop.reset();
        frame.face.chase.reset();
        frame.face.mouth_shape = 0;
    }

    // Hands a frame over and, when one was, waits for its picture: whether
    // the picture changed.
    std::expected<bool, std::string> drawn(const Shown& s, const Present& how) {
        auto handed = live->present(s, how);
        if (!handed || !*handed) {
            return handed;
        }
        live->wait();
        return live->collect();
    }

    // Whether frames are drawn by the processor (where resting pictures are kept).
    static bool software() {
        auto device = render::Device::surfaceless();
        EXPECT_TRUE(device.has_value()) << device.error();
        return device && (*device)->software();
    }

    // The resting frame and another a glance away drawn at 1 s and 2 s as
    // resting draws (`how` left at the latter): the other one.
    Shown two_resting_drawn(Present& how);

    std::unique_ptr<Stage> stage;
    std::unique_ptr<Live> live;
    Shown shown;
};

Present at(float time, int width = 180, int height = 270) {
    Present how;
    how.quality = render::Quality::Balanced;
    how.pace.interval = 1.0f / 30.0f;
    how.offset_y = 18.0;
    how.time = time;
    how.width = width;
    how.height = height;
    return how;
}

Shown LiveView::two_resting_drawn(Present& how) {
    how = at(1.0f);
    how.quality = render::Quality::Battery;
    shown.cycling = true;
    Shown other = shown;
    other.frame->face.gaze.x += 0.3f;
    EXPECT_TRUE(drawn(shown, how).value_or(false));
    how.time = 2.0f;
    EXPECT_TRUE(drawn(other, how).value_or(false));
    return other;
}

TEST_F(LiveView, AnUnchangedFrameIsNotDrawnAgain) {
    auto first = drawn(shown, at(1.0f));
    ASSERT_TRUE(first.has_value()) << first.error();
    EXPECT_TRUE(*first);
    EXPECT_EQ(live->submitted(), 1u);
    const QImage picture = live->image().copy();
    // Tick after tick the same motion: nothing is drawn, the picture stays.
    for (int tick = 1; tick <= 60; ++tick) {
        auto again = drawn(shown, at(1.0f + float(tick) / 30.0f));
        ASSERT_TRUE(again.has_value()) << again.error();
        EXPECT_FALSE(*again) << "tick " << tick;
    }
    EXPECT_EQ(live->submitted(), 1u);
    EXPECT_EQ(live->image(), picture);
    // Forgetting, as a window does when it shows again, draws the next one.
    live->forget();
    auto forced = drawn(shown, at(4.0f));
    ASSERT_TRUE(forced.has_value());
    EXPECT_TRUE(*forced);
    EXPECT_EQ(live->submitted(), 2u);
}

// Frames are drawn off the calling thread: handed over faster than drawn,
// the newest one wins and its picture is the one painted; a picture is taken
// in once.
TEST_F(LiveView, FramesHandedOverFasterThanDrawnEndOnTheNewest) {
    for (int tick = 0; tick < 5; ++tick) {
        live->forget();
        auto handed = live->present(shown, at(1.0f + float(tick) / 30.0f));
        ASSERT_TRUE(handed.has_value()) << handed.error();
        EXPECT_TRUE(*handed);
    }
    EXPECT_EQ(live->submitted(), 5u);
    live->wait();
    auto first = live->collect();
    ASSERT_TRUE(first.has_value()) << first.error();
    EXPECT_TRUE(*first);
    EXPECT_FALSE(live->image().isNull());
    auto again = live->collect();
    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE(*again) << "nothing new was drawn";
    EXPECT_EQ(live->presented(), 0u) << "not painted yet";
    live->painted();
    EXPECT_EQ(live->presented(), 5u) << "the newest frame is the one on screen";
}

TEST_F(LiveView, ThePictureHasTheWindowsPixelSize) {
    struct Size {
        int width, height;
    };
    float time = 1.0f;
    for (const Size s : {Size{180, 270}, Size{360, 540}, Size{90, 135}, Size{0, -3}}) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        time += 1.0f / 30.0f;
        auto made = drawn(shown, at(time, s.width, s.height));
        ASSERT_TRUE(made.has_value()) << made.error();
        EXPECT_TRUE(*made) << "a new size is a new picture";
        EXPECT_EQ(live->image().width(), std::max(s.width, 1));
        EXPECT_EQ(live->image().height(), std::max(s.height, 1));
        EXPECT_EQ(live->image().format(), QImage::Format_ARGB32_Premultiplied);
    }
    // The creature stands upright at the bottom middle of a window-sized picture.
    time += 1.0f / 30.0f;
    ASSERT_TRUE(drawn(shown, at(time)).has_value());
    const QImage& image = live->image();
    EXPECT_EQ(qAlpha(image.pixel(60, 150)), 255) << "the body, beside the face";
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 0) << "the empty top corner";
}

// Another live view of the stage (a prop's window has one).
std::unique_ptr<Live> another_view(Stage& stage) {
    auto answer = stage.view().live();
    auto* made = std::get_if<std::unique_ptr<Live>>(&answer);
    return made ? std::move(*made) : nullptr;
}

// Hands every view the same frame before any waits, so they draw at once,
// and checks each picture shows the creature.
void draw_together(const std::vector<Live*>& views, const Shown& shown, const Present& how) {
    for (Live* view : views) {
        view->forget();
        auto handed = view->present(shown, how);
        ASSERT_TRUE(handed.has_value()) << handed.error();
    }
    for (Live* view : views) {
        view->wait();
        auto collected = view->collect();
        ASSERT_TRUE(collected.has_value()) << collected.error();
        EXPECT_TRUE(*collected);
        ASSERT_FALSE(view->image().isNull());
        EXPECT_EQ(qAlpha(view->image().pixel(60, 150)), 255) << "the creature's body";
    }
}

// The creature's window and each prop's have a live view of the one stage,
// each drawing on a thread of its own. The first draws with the stage's own
// context (with another, the driver would build every shader's drawing code
// again); the others, and a view that finds the stage's context current
// elsewhere, draw with contexts of their own.
TEST_F(LiveView, EveryViewOfTheStageDrawsTheFirstWithTheStagesOwnContext) {
    auto first = drawn(shown, at(1.0f));
    ASSERT_TRUE(first.has_value()) << first.error();
    auto poll = stage->inner().renderer();
    ASSERT_TRUE(poll.renderer && poll.renderer->device());
    const std::shared_ptr<render::Device> device = poll.renderer->device();
    {
        render::CurrentScope elsewhere(*device);
        EXPECT_FALSE(elsewhere.ok()) << "the first view's thread holds the stage's context";
    }
    auto prop = another_view(*stage);
    ASSERT_TRUE(prop) << "a second view of the stage";
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        draw_together({live.get(), prop.get()}, shown, at(1.0f + float(tick) / 30.0f));
    }
    // Its view gone, the stage's context is free again; kept current here
    // (outside any turn of the group, as a drawing thread keeps its own),
    // the views made meanwhile draw with contexts of their own.
    live.reset();
    auto here = device->make_current();
    ASSERT_TRUE(here.has_value()) << "a view that ended let the stage's context go: "
                                  << here.error();
    auto late = another_view(*stage);
    ASSERT_TRUE(late) << "a view made while the stage's context is current elsewhere";
    draw_together({prop.get(), late.get()}, shown, at(2.0f));
    device->release_current();
}

TEST_F(LiveView, AToyAloneIsDrawnWithoutTheCreature) {
    behavior::toys::ToyView ball;
    ball.kind = creature::scene::ToyKind::Ball;
    ball.detail = 1;  // the jelly's marble
    Shown toy;
    toy.palette = shown.palette;
    // A prop panel at size 1: 0.7 x 1.25 units plus its margin.
    creature::footprint::Footprint prop{};
    prop.unit = 150.0;
    prop.panel = {105.0, 187.5};
    prop.margin = 18.0;
    creature_window::prop_shown(toy, ball, 1.0, prop);
    auto made = drawn(toy, at(1.0f, 105, 206));
    ASSERT_TRUE(made.has_value()) << made.error();
    ASSERT_TRUE(*made);
    const QImage& image = live->image();
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            covered += qAlpha(image.pixel(x, y)) > 0;
        }
    }
    // A ball some tenths of a unit across: far less than a creature.
    EXPECT_GT(covered, 50);
    EXPECT_LT(covered, 105 * 206 / 4);
    EXPECT_GT(qAlpha(image.pixel(52, 206 - 18 - 8)), 0)
        << "the glass ball sits on the floor, centred";
    EXPECT_EQ(qAlpha(image.pixel(52, 100)), 0) << "and nothing stands above it";
}

// On a processor-drawn renderer a creature that only breathes is drawn at
// the resting rate; once it moves about it is drawn every tick again. On a
// GPU every changed frame is drawn.
TEST_F(LiveView, OnlyBreathingDrawsAtTheRestingRateOnASoftwareRenderer) {
    auto device = render::Device::surfaceless();
    ASSERT_TRUE(device.has_value()) << device.error();
    const bool software = (*device)->software();
    const auto drawn_in_a_second = [&](bool active, float from) {
        int drawn = 0;
        for (int tick = 0; tick < 30; ++tick) {
            stage->update(creature::scene::Scene{}, 1.0 / 30.0);
            Shown now = stage->shown(creature::scene::Scene{}, {}, nullptr);
            now.frame->film_coverage = 0.0f;
            now.frame->film_pop.reset();
            Present how = at(from + float(tick) / 30.0f);
            how.pace.active = active;
            auto answer = live->present(now, how);
            EXPECT_TRUE(answer.has_value());
            drawn += answer.value_or(false) ? 1 : 0;
        }
        return drawn;
    };
    const int idle = drawn_in_a_second(false, 1.0f);
    const int lively = drawn_in_a_second(true, 2.0f);
    EXPECT_GT(lively, 20) << "a breathing frame changes every tick";
    if (software) {
        EXPECT_LE(idle, 7) << "six frames a second, as a resting creature";
        EXPECT_GE(idle, 4);
    } else {
        EXPECT_GT(idle, 20);
    }
}

}  // namespace
}  // namespace quenlo::ui::creature_view

namespace quenlo::ui::creature_view {
namespace {

// Every joint's and face's number a resting frame's key rounds, moved to
// `part` of a step from the middle of its step: frames at -0.3 and +0.3 are
// one key (the floats' own rounding stays within the rest of the step).
void within_its_step(creature::frame::CreatureFrame& frame, float part) {
    const auto move = [part](float& v) {
        const double middle = std::round(static_cast<double>(v) / rest_step) * rest_step;
        v = static_cast<float>(middle + part * rest_step);
    };
    for (glm::mat4& m : frame.skin) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                move(m[c][r]);
            }
        }
    }
    move(frame.face.gaze.x);
    move(frame.face.gaze.y);
    move(frame.face.lid_l.upper);
    move(frame.face.lid_r.upper);
    move(frame.face.pupil);
}

DrawJob job_of(const Shown& shown) {
    DrawJob job;
    job.frame = *shown.frame;
    return job;
}

int largest_difference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = a.constScanLine(y);
        const auto* q = b.constScanLine(y);
        for (int x = 0; x < a.width() * 4; ++x) {
            largest = std::max(largest, std::abs(int(p[x]) - int(q[x])));
        }
    }
    return largest;
}

// On a software renderer a resting creature's frame that comes back within
// its step is shown with the picture drawn for it before, which differs
// from drawing it again at that instant by at most 2 levels of any channel.
TEST_F(LiveView, AFrameThatComesBackAtRestShowsItsKeptPicture) {
    auto device = render::Device::surfaceless();
    ASSERT_TRUE(device.has_value()) << device.error();
    if (!(*device)->software()) {
        GTEST_SKIP() << "pictures are kept on a software renderer only";
    }
    Present how = at(1.0f);
    how.quality = render::Quality::Battery;  // as resting draws
    shown.cycling = true;                    // as the animator's resting steps make it
    Shown first = shown;
    within_its_step(*first.frame, -0.3f);
    Shown back = shown;
    within_its_step(*back.frame, 0.3f);

    ASSERT_TRUE(rest_key(job_of(first)) == rest_key(job_of(back))) << "one key";
    auto drawn_first = drawn(first, how);
    ASSERT_TRUE(drawn_first.has_value()) << drawn_first.error();
    ASSERT_TRUE(*drawn_first);
    EXPECT_EQ(live->reused(), 0u);
    const QImage kept = live->image().copy();

    // Another frame between, then the first one's again, seconds later.
    Shown other = shown;
    other.frame->face.gaze.x += 0.3f;
    how.time = 2.0f;
    ASSERT_TRUE(drawn(other, how).value_or(false));
    how.time = 4.5f;
    const std::uint64_t handed = live->submitted();
    auto again = drawn(back, how);
    ASSERT_TRUE(again.has_value()) << again.error();
    EXPECT_TRUE(*again) << "a new picture to paint";
    EXPECT_EQ(live->reused(), 1u);
    EXPECT_EQ(live->submitted(), handed + 1) << "numbered as a frame";
    EXPECT_EQ(live->image(), kept);
    live->painted();
    EXPECT_EQ(live->presented(), live->submitted());

    // The same frame drawn afresh at that instant, at rest, by a view with
    // no kept pictures.
    auto fresh = another_view(*stage);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->present(back, how).value_or(false));
    fresh->wait();
    ASSERT_TRUE(fresh->collect().value_or(false));
    ASSERT_EQ(fresh->image().size(), kept.size());
    EXPECT_LE(largest_difference(fresh->image(), kept), 2);
    EXPECT_EQ(fresh->reused(), 0u);

    // Once lively, the view draws again; what it kept outlasts a short
    // lively stretch (a gesture, a stir) and is given back after a long one.
    how.pace.active = true;
    how.time = 5.0f;
    ASSERT_TRUE(drawn(first, how).value_or(false));
    EXPECT_EQ(live->reused(), 1u);
    struct Step {
        float time;
        bool lively;
        const Shown* frame;    // each unlike the one before, so it is handed over
        std::uint64_t reused;  // after it
    };
    const float keep = lively_keep;
    for (const Step step : {Step{6.0f, false, &back, 2},  // a second lively: kept
                            Step{7.0f, true, &other, 2}, Step{5.5f + keep, true, &first, 2},
                            Step{7.0f + keep, true, &other, 2},  // past `keep`: given back
                            Step{8.0f + keep, false, &back, 2}}) {
        SCOPED_TRACE(step.time);
        how.pace.active = step.lively;
        how.time = step.time;
        ASSERT_TRUE(drawn(*step.frame, how).value_or(false));
        EXPECT_EQ(live->reused(), step.reused);
    }
}

// On a software renderer a lively creature is drawn with fewer pixels than
// at rest, stretched over the same window: the same creature in the same
// place, its edges softer. At rest the picture is the one drawn at the
// usual scale (two views at rest draw it alike).
TEST_F(LiveView, ALivelyCreatureIsDrawnWithFewerPixelsOnASoftwareRenderer) {
    if (!software())
        GTEST_SKIP() << "the scale is lowered on a software renderer only";
    Present how = at(1.0f);
    how.quality = render::Quality::Battery;  // as resting draws: the scale alone differs
    ASSERT_TRUE(drawn(shown, how).value_or(false));
    const QImage resting = live->image().copy();
    auto other = another_view(*stage);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->present(shown, how).value_or(false));
    other->wait();
    ASSERT_TRUE(other->collect().value_or(false));
    EXPECT_EQ(other->image(), resting) << "at rest, the usual picture";
    auto lively_view = another_view(*stage);
    ASSERT_TRUE(lively_view);
    Present lively = how;
    lively.pace.active = true;
    ASSERT_TRUE(lively_view->present(shown, lively).value_or(false));
    lively_view->wait();
    ASSERT_TRUE(lively_view->collect().value_or(false));
    const QImage& moving = lively_view->image();
    ASSERT_EQ(moving.size(), resting.size());
    EXPECT_NE(moving, resting) << "drawn with fewer pixels";
    const auto covered = [](const QImage& p) {
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                n += qAlpha(p.pixel(x, y)) > 127 ? 1 : 0;
        return n;
    };
    EXPECT_NEAR(covered(moving), covered(resting), covered(resting) / 20.0) << "the same size";
    EXPECT_EQ(qAlpha(moving.pixel(60, 150)), 255) << "the body, beside the face";
    EXPECT_EQ(qAlpha(moving.pixel(3, 3)), 0) << "the empty top corner";
}

// A bubble lives from the frame that blows it: a resting frame handed over
// right behind that one, before it is drawn, is drawn with the bubble, not
// shown from the picture kept for it (nor kept itself).
TEST_F(LiveView, AFrameRightBehindABubblesIsDrawnWithIt) {
    if (!software())
        GTEST_SKIP() << "pictures are kept on a software renderer only";
    Present how;
    const Shown other = two_resting_drawn(how);

    Shown blowing = shown;
    creature::frame::ParticleSpawn bubble;
    bubble.position = {0.12f, 0.5f, 0.05f};
    bubble.velocity = {0.02f, 0.07f, 0.0f};
    bubble.size = 0.09f;
    bubble.life = 2.0f;
    bubble.kind = 1;
    blowing.frame->particles.push_back(bubble);
    how.time = 3.0f;
    ASSERT_TRUE(live->present(blowing, how).value_or(false));
    how.time = 4.0f;
    ASSERT_TRUE(live->present(other, how).value_or(false));
    EXPECT_EQ(live->reused(), 0u) << "drawn with the bubble";
    live->wait();
    ASSERT_TRUE(live->collect().has_value());
}

// While a rest settles (the springs still losing what a gesture left) its
// frames never come back: none is kept to push out the cycle's own, though
// a kept picture may still be shown for one.
TEST_F(LiveView, ASettlingRestKeepsNoPicture) {
    if (!software())
        GTEST_SKIP() << "pictures are kept on a software renderer only";
    Present how;
    shown.settling = true;
    Shown other = two_resting_drawn(how);
    how.time = 3.0f;
    const std::uint64_t handed = live->submitted();
    ASSERT_TRUE(drawn(shown, how).value_or(false));
    EXPECT_EQ(live->reused(), 0u) << "drawn again: nothing was kept";
    EXPECT_EQ(live->submitted(), handed + 1);

    // Settled, the frame's picture is kept and shown again, also to a
    // settling rest's frame that comes back to it.
    shown.settling = other.settling = false;
    how.time = 4.0f;
    ASSERT_TRUE(drawn(other, how).value_or(false));
    how.time = 5.0f;
    ASSERT_TRUE(drawn(shown, how).value_or(false));
    how.time = 6.0f;
    ASSERT_TRUE(drawn(other, how).value_or(false));
    EXPECT_EQ(live->reused(), 1u);
    shown.settling = true;
    how.time = 7.0f;
    ASSERT_TRUE(drawn(shown, how).value_or(false));
    EXPECT_EQ(live->reused(), 2u);
}

}  // namespace
}  // namespace quenlo::ui::creature_view

namespace quenlo::ui::creature_view {
namespace {

// A stage of a kind and its live view, drawn by the processor; none with a
// GPU.
struct Cycling {
    std::unique_ptr<Stage> stage;
    std::unique_ptr<Live> live;
};

Cycling cycling_stage(std::string& why, const creature::kind::Kind& kind = creature::kind::vuvev) {
    auto device = render::Device::surfaceless();
    if (!device || !(*device)->software()) {
        why = "the resting cycle steps on a software renderer only";
        return {};
    }
    Cycling c;
    c.stage = kind_stage(kind, why);
    if (!c.stage)
        return {};
    auto answer = c.stage->view().live();
    if (auto* made = std::get_if<std::unique_ptr<Live>>(&answer))
        c.live = std::move(*made);
    if (!c.live)
        why = "no OpenGL device for the live view";
    c.stage->moved_recently = false;  // calm, as the app core tells it
    return c;
}

// One tick of the app core at the calm rate: the stage updates, the live
// view is handed its frame and, when it takes one, waited for.
Shown tick_of(Cycling& c, const creature::scene::Scene& scene, float time) {
    c.stage->update(scene, 0.1);
    Shown now = c.stage->shown(scene, {}, nullptr);
    Present how = at(time);
    if (auto handed = c.live->present(now, how); handed && *handed) {
        c.live->wait();
        EXPECT_TRUE(c.live->collect().has_value());
    }
    return now;
}

// A creature that only rests draws each frame of its resting cycle once;
// once its springs have settled (a few seconds into the second cycle) every
// frame is a kept picture, within 2 levels of drawing it afresh. The idle
// gestures that break a rest start it again.
struct Expect {
    bool film = false;  // its frames show a soap film, whose flow comes back too
    // A rest of two cycles within the run; otherwise (a kind whose idle
    // gestures come more often) kept pictures shown again across its rests.
    bool a_long_rest = true;
    // What the creature does: stands calm, or naps.
    creature::scene::State state = creature::scene::State::Stand;
    // It blows a bubble every 3 s (asleep), at fixed places of the cycle:
    // the frames a bubble lives come back with it, bubble and all, and are
    // kept pictures four cycles into a rest (counted in ticks; a nap's first
    // minute draws a few new ones). The last kept picture checked shows one.
    bool bubbles = false;
};
void each_frame_drawn_once_then_shown_again(const creature::kind::Kind& kind, Expect expect) {
    std::string why;
    Cycling c = cycling_stage(why, kind);
    if (!c.live)
        GTEST_SKIP() << why;
    constexpr int cycle = motion::rest::cycle_steps;
    int with_film = 0;
    struct Run {
        int start = 0, ticks = 0;  // the app core's, 10 a second: 2 a step
        int frames = 0, drawn = 0, drawn_late = 0;
    };
    std::vector<Run> runs;
    bool was = false;
    Shown last;
    QImage last_reused;
    std::vector<int> bubbles;  // the ticks a bubble was blown at
    int with_bubble = 0, kept_with_bubble = 0;
    int last_blown = -1;
    for (int tick = 0; tick < 10 * 150; ++tick) {
        const std::uint64_t submitted = c.live->submitted(), reused = c.live->reused();
        creature::scene::Scene scene;
        scene.state = expect.state;
        Shown now = tick_of(c, scene, float(tick) / 10);
        EXPECT_TRUE(!expect.bubbles || !now.frame || now.frame->particles.empty())
            << "a nap spawns nothing";
        const bool bubble_shows = now.frame && !now.frame->held.empty();
        // Born on this step (the frame stays between steps).
        if (bubble_shows && now.frame->held.back().age == 0.0f && last_blown != tick - 1)
            bubbles.push_back(tick);
        last_blown = bubble_shows && now.frame->held.back().age == 0.0f ? tick : -1;
        if (now.cycling && !was)
            runs.push_back({.start = tick});
        was = now.cycling;
        if (now.cycling)
            runs.back().ticks = tick - runs.back().start;
        if (!now.cycling || c.live->submitted() == submitted)
            continue;
        const bool drew = c.live->reused() == reused;
        Run& run = runs.back();
        ++run.frames;
        with_film += now.frame && now.frame->film_coverage > 0.001f;
        run.drawn += drew;
        if (expect.bubbles ? run.ticks > 4 * 2 * cycle : run.frames > cycle + 30)
            run.drawn_late += drew;
        if (bubble_shows) {
            ++with_bubble;
            kept_with_bubble += !drew;
        }
        // Asleep, the last kept picture with a bubble in it.
        if (!drew && (!expect.bubbles || (bubble_shows && now.frame->held.back().age > 0.5f &&
                                          now.frame->held.back().age < 1.5f))) {
            last = now;
            last_reused = c.live->image().copy();
        }
    }
    int long_runs = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.frames);
        EXPECT_LE(run.drawn, std::min(run.frames, cycle + 30)) << "each frame drawn once";
        if (expect.bubbles ? run.ticks >= 5 * 2 * cycle : run.frames >= 2 * cycle) {
            ++long_runs;
            EXPECT_EQ(run.drawn_late, 0) << "after the first cycle only kept pictures";
        }
    }
    if (expect.a_long_rest) {
        ASSERT_GE(long_runs, 1) << "a rest of two cycles or more";
    } else {
        ASSERT_GE(c.live->reused(), std::uint64_t{cycle / 2}) << "kept pictures shown again";
    }
    if (expect.film) {
        EXPECT_GT(with_film, cycle) << "the resting frames show the film";
    }
    if (expect.bubbles) {
        ASSERT_GE(bubbles.size(), 45u) << "a bubble every 3 s";
        for (std::size_t i = 1; i < bubbles.size(); ++i)
            EXPECT_NEAR(bubbles[i] - bubbles[i - 1], 30, 2) << "bubble " << i;  // within a step
        EXPECT_GE(3 * kept_with_bubble, 2 * with_bubble) << "kept pictures with a bubble";
        ASSERT_FALSE(last_reused.isNull()) << "a kept picture of a bubble";
    }

    // The last kept picture shown, against the same frame drawn afresh.
    auto fresh = another_view(*c.stage);
    ASSERT_TRUE(fresh);
    const Present resting = at(0.0f);  // at rest, with no kept pictures
    ASSERT_TRUE(fresh->present(last, resting).value_or(false));
    fresh->wait();
    ASSERT_TRUE(fresh->collect().value_or(false));
    ASSERT_EQ(fresh->image().size(), last_reused.size());
    EXPECT_LE(largest_difference(fresh->image(), last_reused), 2);
    if (expect.bubbles) {
        // The bubble shows in it: the same frame without it differs.
        Shown bare = last;
        bare.frame->held.clear();
        auto without = another_view(*c.stage);
        ASSERT_TRUE(without);
        ASSERT_TRUE(without->present(bare, resting).value_or(false));
        without->wait();
        ASSERT_TRUE(without->collect().value_or(false));
        EXPECT_GT(largest_difference(without->image(), last_reused), 40) << "the bubble shows";
    }
}

TEST(RestingCycle, EachFrameIsDrawnOnceThenShownAgain) {
    each_frame_drawn_once_then_shown_again(creature::kind::vuvev, {});
}

TEST(RestingCycle, TheJellysFilmComesBackWithTheCycle) {
    each_frame_drawn_once_then_shown_again(creature::kind::jelly,
                                           {.film = true, .a_long_rest = false});
}

// The stone's crystals glint on the cycle's clock too: once its light has
// eased to the resting frame's, its rests show kept pictures.
TEST(RestingCycle, AStonesRestUsesKeptPictures) {
    each_frame_drawn_once_then_shown_again(creature::kind::verazuv, {.a_long_rest = false});
}

// A nap rests on the cycle too: its slow breath and sleeping loop come back
// with it, and once its first cycle is drawn it shows kept pictures.
TEST(RestingCycle, ANapIsDrawnOnceThenShownAgain) {
    for (const creature::kind::Kind* kind : {&creature::kind::vuvev, &creature::kind::jelly}) {
        SCOPED_TRACE(kind->key);
        each_frame_drawn_once_then_shown_again(
            *kind, {.a_long_rest = false, .state = creature::scene::State::Nap, .bubbles = true});
    }
}

// Naps one after another: the creature wakes, stands a few seconds and falls
// asleep again. The second nap's frames are those the first one drew (its
// slots, its bubbles): once its springs have settled it shows kept pictures
// only, so a nap costs its waking and falling asleep, not a new cycle.
TEST(RestingCycle, ASecondNapShowsWhatTheFirstDrew) {
    for (const creature::kind::Kind* kind : {&creature::kind::zerov, &creature::kind::jelly}) {
        SCOPED_TRACE(kind->key);
        std::string why;
        Cycling c = cycling_stage(why, *kind);
        if (!c.live)
            GTEST_SKIP() << why;
        struct Stretch {
            creature::scene::State state;
            int seconds;
        };
        // The first nap long enough to draw its whole cycle; the stand as
        // long as the longest a kind rests between two naps.
        const std::array<Stretch, 3> stretches{{{creature::scene::State::Nap, 75},
                                                {creature::scene::State::Stand, 11},
                                                {creature::scene::State::Nap, 45}}};
        struct Count {
            int settled = 0;  // frames handed over while its rest steps, settled
            int drawn = 0;    // of those, drawn afresh
        };
        std::array<Count, stretches.size()> counts{};
        int tick = 0;
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            for (int t = 0; t < 10 * stretches[i].seconds; ++t, ++tick) {
                const std::uint64_t submitted = c.live->submitted(), reused = c.live->reused();
                creature::scene::Scene scene;
                scene.state = stretches[i].state;
                const Shown now = tick_of(c, scene, float(tick) / 10);
                if (!now.cycling || now.settling || c.live->submitted() == submitted)
                    continue;
                ++counts[i].settled;
                counts[i].drawn += c.live->reused() == reused;
            }
        }
        EXPECT_GE(counts[0].drawn, motion::rest::cycle_steps / 2) << "the first nap draws";
        EXPECT_GE(counts[2].settled, motion::rest::cycle_steps) << "the second nap rests a cycle";
        EXPECT_EQ(counts[2].drawn, 0) << "the second nap shows what the first drew";
    }
}

// A creature that moves about, is carried or reacts never steps on the
// resting cycle, and no picture of it is kept or shown again.
TEST(RestingCycle, AMovingCreatureDrawsEveryFrame) {
    std::string why;
    Cycling c = cycling_stage(why);
    if (!c.live)
        GTEST_SKIP() << why;
    creature::scene::Scene walking;
    walking.state = creature::scene::State::Walk;
    walking.velocity = {60.0f, 0.0f};
    creature::scene::Scene carried;
    carried.state = creature::scene::State::Carried;
    carried.carry = creature::scene::Carry::Held;
    int frames = 0;
    for (int tick = 0; tick < 10 * 40; ++tick) {
        creature::scene::Scene scene = tick < 200 ? walking : carried;
        scene.position.x = tick < 200 ? 6.0f * float(tick) : 0.0f;
        scene.tick = static_cast<std::uint64_t>(tick);
        const std::uint64_t submitted = c.live->submitted();
        const Shown now = tick_of(c, scene, float(tick) / 10);
        EXPECT_FALSE(now.cycling) << tick;
        frames += c.live->submitted() != submitted;
    }
    EXPECT_GT(frames, 100);
    EXPECT_EQ(c.live->reused(), 0u);
}

}  // namespace
}  // namespace quenlo::ui::creature_view
