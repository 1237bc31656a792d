/*
 * Checks springs, keyframes, reduced motion and the listener lists with a clock moved by hand and
 * a desktop whose settings the test writes. `set_desktop` stores a reading and announces it;
 * `advance` moves the clock and runs one tick, so nothing depends on real time. The clock, the
 * desktop, the override and both listener lists are global, so the fixture sets them up before
 * each test and clears them afterwards. Listeners return true to stay registered and false to
 * leave.
 */
#include "ui/design/motion.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/appearance.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/watch.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::design {
namespace {

namespace appearance = platform::appearance;

// A desktop source the test sets by hand.
class FixedSource final : public appearance::Source {
  public:
    explicit FixedSource(appearance::Reading* reading) : reading_(reading) {}
    appearance::Reading read() const override { return *reading_; }

  private:
    // Not owned. It points at the fixture's reading, so every read sees the latest value, and the
    // fixture has to live longer than the source.
    appearance::Reading* reading_;
};

class DesignMotion : public testing::Test {
  protected:
    void SetUp() override {
        layer::set_clock(clock_);
        auto source = std::make_unique<FixedSource>(&desktop_);
        // Taken before the source is moved into the desktop, which owns it from then on. The
        // pointer is only for announcing changes and must not be used once the desktop has been
        // replaced.
        source_ = source.get();
        appearance::Desktop::install(
            std::make_unique<appearance::Desktop>(std::move(source), nullptr));
        palette::reset();
        motion::reset_listeners();
    }
    void TearDown() override {
        // The override is kept outside the fixture, so a test that sets it would otherwise decide
        // the motion setting for the next one.
        motion::forced().reset();
        motion::reset_listeners();
        // The installed source points into this fixture and has to be taken out before the fixture
        // is destroyed.
        appearance::Desktop::install(nullptr);
        palette::reset();
        layer::set_clock(nullptr);
    }
    // The desktop's setting changes and says so.
    void set_desktop(appearance::Reading reading) {
        // Stored before the announcement, because whoever hears of the change reads the source
        // again.
        desktop_ = reading;
        source_->on_change();
    }
    void advance(double s) {
        // The clock moves first so that the tick already sees the new time.
        clock_->advance(s);
        layer::ticker::tick();
    }

    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
    appearance::Reading desktop_;
    FixedSource* source_ = nullptr;
};

TEST_F(DesignMotion, SpringsStartFromWhatIsShown) {
    auto l = layer::Layer::make();
    spring::set(*l, "opacity", 0);
    spring::animate(*l, "opacity", 1, 0.32, 0.55);
    // The layer's own value jumps to the target at once; only the animation still carries the old
    // value, from 0 to 1. That is why `number_at` says 1 here while `current` below reports
    // something in between.
    EXPECT_DOUBLE_EQ(*spring::number_at(*l, "opacity"), 1);
    const auto running =
        std::dynamic_pointer_cast<const layer::SpringAnimation>(l->animation("opacity"));
    ASSERT_NE(running, nullptr);
    EXPECT_DOUBLE_EQ(*layer::number(*running->from), 0);
    advance(0.08);
    const double shown = *spring::current(*l, "opacity");
    // Loose bounds: it only matters that the spring is caught on its way, neither at rest nor
    // finished.
    EXPECT_GT(shown, 0.1);
    EXPECT_LT(shown, 0.99);
    // Turning back mid-way starts from the shown value, under the same key.
    spring::animate(*l, "opacity", 0, 0.32, 0.55);
    const auto back =
        std::dynamic_pointer_cast<const layer::SpringAnimation>(l->animation("opacity"));
    EXPECT_DOUBLE_EQ(*layer::number(*back->from), shown);
    // Sharing the key means the second animation replaces the first instead of adding to it.
    EXPECT_EQ(l->animation_keys().size(), 1u);
}

TEST_F(DesignMotion, NothingToMoveAddsNoAnimation) {
    auto l = layer::Layer::make();
    spring::set(*l, "position.x", 12);
    // The shown value already equals the target, so there is nothing to animate.
    spring::animate(*l, "position.x", 12, 0.32, 0.55);
    EXPECT_TRUE(l->animation_keys().empty());
    // A key path that holds no number starts from the target.
    EXPECT_FALSE(spring::current(*l, "path").has_value());
    EXPECT_FALSE(spring::current(*l, "no.such.key").has_value());
    spring::animate(*l, "cornerRadius", 8, 0.32, 0.55);
    EXPECT_DOUBLE_EQ(*spring::number_at(*l, "cornerRadius"), 8);
}

TEST_F(DesignMotion, ReducedMotionFadesAndJumps) {
    set_desktop({.reduce_motion = true});
    EXPECT_TRUE(motion::reduced());
    auto l = layer::Layer::make();
    spring::set(*l, "position.x", 0);
    spring::animate(*l, "position.x", 50, 0.32, 0.55);
    // With reduced motion the value goes straight to its target and a short fade of 0.12 s covers
    // the jump, so no spring is added.
    EXPECT_TRUE(l->animation_keys().empty());
    EXPECT_TRUE(l->has_transition("reduced-fade"));
    ASSERT_EQ(l->transitions().size(), 1u);
    EXPECT_DOUBLE_EQ(l->transitions()[0].transition.duration, 0.12);
    EXPECT_DOUBLE_EQ(*spring::current(*l, "position.x"), 50);
    // The app's override wins over the desktop.
    motion::forced() = false;
    EXPECT_FALSE(motion::reduced());
}

TEST_F(DesignMotion, SamplingCountsAndPlaying) {
    struct Case {
        double duration;
        std::size_t count;
    };
    // Sixty samples a second plus the one at time zero: 0.5 s gives 30 + 1 = 31 and 0.25 s gives
    // 15 + 1 = 16. Two is the least, which also covers zero, negative and NaN durations.
    const Case cases[] = {{0.5, 31}, {0.25, 16},        {0.001, 2},   {0, 2},
                          {-1, 2},   {std::nan(""), 2}, {1.0 / 60, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        std::vector<double> times;
        const auto values = keyframes::sample_with(c.duration, [&](double t) {
            times.push_back(t);
            return t;
        });
        ASSERT_EQ(values.size(), c.count);
        EXPECT_DOUBLE_EQ(values.front(), 0);
        // The last sample falls on the duration itself, even for 0.001 s, which is shorter than
        // one step. Unusable durations promise only the first sample.
        if (c.duration > 0) {
            EXPECT_DOUBLE_EQ(values.back(), c.duration);
        }
    }
    auto l = layer::Layer::make();
    // An empty list is ignored, so there is no last value to take over.
    keyframes::play_numbers(*l, "opacity", {}, 0.3);
    EXPECT_TRUE(l->animation_keys().empty());
    keyframes::play_numbers(*l, "opacity", {0.2, 0.6, 0.9}, 0.001);
    // The duration is raised to at least one step of 1/60 s, and the layer keeps the last value of
    // the list once the animation is gone.
    EXPECT_DOUBLE_EQ(l->animation("opacity")->duration, 1.0 / 60);
    EXPECT_DOUBLE_EQ(*spring::number_at(*l, "opacity"), 0.9);
    keyframes::play(*l, "position.x", {1.0, 2.0}, true, std::nan(""));
    // Passing true makes the animation repeat without end. Such an animation has no final value,
    // so the layer's own value stays at 0 instead of becoming 2.
    EXPECT_TRUE(std::isinf(l->animation("position.x")->repeat_count));
    EXPECT_DOUBLE_EQ(*spring::number_at(*l, "position.x"), 0);
    keyframes::play_rects(*l, "bounds",
                          {QRectF(0, 0, 1, 1), QRectF(0, 0, 2, 2), QRectF(0, 0, 3, 3)}, false, 0.2);
    const auto rects =
        std::dynamic_pointer_cast<const layer::KeyframeAnimation>(l->animation("bounds"));
    ASSERT_EQ(rects->values.size(), 3u);
    EXPECT_EQ(std::get<QRectF>(rects->values[2]), QRectF(0, 0, 3, 3));
}

TEST_F(DesignMotion, TheToggleSlideCurves) {
    const auto slide = keyframes::slide_spring();
    EXPECT_NEAR(slide.k, 304.6174, 1e-4);
    EXPECT_NEAR(slide.c, 24.4346, 1e-4);
    const auto recovery = keyframes::recovery_spring();
    EXPECT_NEAR(recovery.k, 385.5314, 1e-4);
    EXPECT_NEAR(recovery.c, 21.5984, 1e-4);
    // The first argument picks the curve. Curve 0 travels from its second argument to its third,
    // here 11 to 27, while curves 1, 3 and 4 give a scale: 1 starts from the scale passed in, 3
    // and 4 start at 1.
    EXPECT_DOUBLE_EQ(keyframes::slide_curve(0, 11, 27, 1, 1)(0), 11);
    EXPECT_NEAR(keyframes::slide_curve(0, 11, 27, 1, 1)(2), 27, 0.01);
    EXPECT_DOUBLE_EQ(keyframes::slide_curve(3, 0, 0, 1, 1)(0), 1);
    EXPECT_DOUBLE_EQ(keyframes::slide_curve(4, 0, 0, 1, 1)(0), 1);
    EXPECT_DOUBLE_EQ(keyframes::slide_curve(1, 0, 0, 1.1, 0.9)(0), 1.1);
    // While the knob moves fastest it stretches by up to 16 % and flattens.
    double widest = 0;
    // Steps of 1/240 s are fine enough for a sample to land close to the peak; the tolerance below
    // covers the rest.
    for (double t = 0; t < 0.5; t += 1.0 / 240) {
        widest = std::max(widest, keyframes::knob_stretch(1, 1, t).first);
    }
    EXPECT_NEAR(widest, 1.16, 0.005);
    const double settle = keyframes::slide_settle_time();
    EXPECT_GT(settle, 0.2);
    EXPECT_LE(settle, 1);
    // `spring_at` gives position and speed of a spring going from 0 to 1. At the settle time both
    // must be small enough for the end of the slide to pass without a visible jump.
    const auto [x, v] = keyframes::spring_at(slide.k, slide.c, 0, settle);
    EXPECT_LT(std::abs(x - 1), 0.002);
    EXPECT_LT(std::abs(v), 0.02);
}

TEST_F(DesignMotion, ListenersAddedDuringANotifyAreKept) {
    std::vector<std::string> heard;
    // Registers another listener while it is being called, then leaves by returning false. The
    // list changes in two ways during one round, and neither may lose the new entry.
    motion::add([&](bool on) {
        heard.push_back(on ? "first on" : "first off");
        motion::add([&](bool again) {
            heard.push_back(again ? "late on" : "late off");
            return true;
        });
        return false;
    });
    set_desktop({.reduce_motion = true});
    motion::notify();
    // The late listener was added during this round, so it is first called in the next.
    EXPECT_EQ(heard, std::vector<std::string>{"first on"});
    ASSERT_EQ(motion::listener_count(), 1u);
    motion::notify();
    EXPECT_EQ(heard, (std::vector<std::string>{"first on", "late on"}));
}

TEST_F(DesignMotion, MotionListenersLeaveWithTheirOwner) {
    auto owner = std::make_shared<int>(0);
    const std::size_t before = motion::listener_count();
    // The list must not keep the owner alive: the callback gets the owner as an argument instead
    // of capturing it, and goes once the owner has gone.
    motion::on_change<int>(owner, [](int& count, bool) { ++count; });
    motion::notify();
    EXPECT_EQ(*owner, 1);
    owner.reset();
    // Losing the owner does not shorten the list by itself; the dead entry is dropped at the next
    // notify.
    EXPECT_EQ(motion::listener_count(), before + 1);
    motion::notify();
    EXPECT_EQ(motion::listener_count(), before);
}

TEST_F(DesignMotion, PaletteListenersArePrunedOnGrowth) {
    struct Case {
        bool alive;
        std::size_t left;
        std::size_t mark;
    };
    // With dead listeners the first 256 of the 300 are dropped on the way, which leaves 300 - 256
    // = 44 and the mark at 256. With live ones nothing can be dropped, so the mark doubles to 512
    // and the list is not searched again on every addition.
    for (const Case c : {Case{false, 44, 256}, Case{true, 300, 512}}) {
        SCOPED_TRACE(c.alive);
        palette::reset();
        for (int i = 0; i < 300; ++i) {
            palette::add({[] { return true; }, [&c] { return c.alive; }});
        }
        EXPECT_EQ(palette::listener_count(), c.left);
        EXPECT_EQ(palette::prune_mark(), c.mark);
    }
}

TEST_F(DesignMotion, ARestyleMayRegisterANewView) {
    int restyled = 0;
    int late = 0;
    palette::add({[&] {
                      ++restyled;
                      palette::add({[&] {
                                        ++late;
                                        return true;
                                    },
                                    {}});
                      return true;
                  },
                  {}});
    palette::notify();
    EXPECT_EQ(restyled, 1);
    // As with the motion listeners, an entry added during a round waits for the next one.
    EXPECT_EQ(late, 0);
    EXPECT_EQ(palette::listener_count(), 2u);
    palette::notify();
    EXPECT_EQ(late, 1);
}

TEST_F(DesignMotion, TheWatcherPassesDesktopChangesOn) {
    watch::start();
    // Starting twice must not register twice, or the single change below would restyle two times.
    watch::start();
    auto view = std::make_unique<QObject>();
    int restyles = 0;
    palette::watch(view.get(), [&] { ++restyles; });
    std::vector<bool> motion_heard;
    motion::add([&](bool on) {
        motion_heard.push_back(on);
        return true;
    });
    set_desktop({.dark = true});
    EXPECT_EQ(restyles, 1);
    EXPECT_TRUE(palette::dark());
    // Only the dark setting changed, so the motion listeners stay quiet.
    EXPECT_TRUE(motion_heard.empty());
    // A display-option change tells the motion listeners, then forgets the
    // cached contrast and restyles.
    EXPECT_FALSE(palette::increase_contrast());
    set_desktop({.dark = true, .increase_contrast = true, .reduce_motion = true});
    EXPECT_EQ(motion_heard, std::vector<bool>{true});
    EXPECT_EQ(restyles, 2);
    EXPECT_TRUE(palette::increase_contrast());
    // The palette listener is tied to this object. After its end the next change must not call it,
    // and takes it off the list.
    view.reset();
    set_desktop({});
    EXPECT_EQ(restyles, 2);
    EXPECT_EQ(palette::listener_count(), 0u);
}

}  // namespace
}  // namespace quenlo::ui::design
