// A share group's GL work runs on one thread at a time: while one thread
// holds the group's turn, every other thread's GL with a context of that
// group (made, made current, drawn with, let go) waits for it, and a thread
// working in another group does not; renderers of one group drawing from
// threads of their own draw what each would alone.

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "render/gl.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

constexpr std::uint32_t W = 180, H = 252;

// The scheduler's state of one of this process's threads ('R' running,
// 'S' asleep, as in a lock's wait), '?' once it has gone.
char state_of(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return '?';
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

// What a second thread acts with, made before the act: a context of its own
// in the group, a target and a share of the group's renderer, and a context
// of another group.
struct Beside {
    std::shared_ptr<Device> context;
    std::unique_ptr<Offscreen> target;
    std::unique_ptr<Renderer> share;
    std::shared_ptr<Device> other;
};

struct Act {
    const char* name;
    bool same_group;  // whether it works in the turn's group
    std::function<void(Beside&, const std::shared_ptr<Device>& group)> act;
};

TEST(GroupTurn, EveryOtherThreadsWorkInTheGroupWaitsForItAndAnotherGroupsGoesOn) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto made = Renderer::make(device, test::disc_creature());
    ASSERT_TRUE(made.has_value()) << made.error();
    const std::unique_ptr<Renderer> renderer = std::move(*made);
    const auto frame = test::still_frame();
    const DrawSettings settings = test::resting_settings(*device);

    const Act acts[] = {
        {"a turn of a context beside", true,
         [](Beside& b, auto&) { const GroupTurn turn(*b.context); }},
        {"a scope of a context beside", true,
         [](Beside& b, auto&) { const CurrentScope scope(*b.context); }},
        {"a context made beside", true,
         [](Beside&, const std::shared_ptr<Device>& group) {
             auto another = Device::surfaceless(group.get());
             EXPECT_TRUE(another.has_value());
         }},
        {"a context beside made current", true,
         [](Beside& b, auto&) {
             EXPECT_TRUE(b.context->make_current().has_value());
             b.context->release_current();
         }},
        {"a frame drawn with a context beside", true,
         [&](Beside& b, auto&) {
             auto drawn = b.target->render(*b.share, frame, settings);
             EXPECT_TRUE(drawn.has_value()) << drawn.error();
         }},
        {"a context beside let go", true, [](Beside& b, auto&) { b = {}; }},
        {"a turn of another group", false,
         [](Beside& b, auto&) { const GroupTurn turn(*b.other); }},
    };
    for (const Act& act : acts) {
        SCOPED_TRACE(act.name);
        std::atomic<pid_t> tid = 0;
        std::atomic<bool> reached = false, acted = false;
        std::latch ready(1), go(1);
        std::jthread second([&] {
            tid = pid_t(::syscall(SYS_gettid));
            Beside b;
            if (auto context = Device::surfaceless(device.get())) {
                b.context = std::move(*context);
                if (auto target = Offscreen::on(b.context, W, H))
                    b.target = std::move(*target);
            }
            b.share = renderer->share();
            if (auto other = Device::surfaceless())
                b.other = std::move(*other);
            const bool usable = b.context && b.target && b.other;
            ready.count_down();
            go.wait();
            reached = true;
            if (usable)
                act.act(b, device);
            acted = true;
            b = {};  // let go in this thread, whatever the act left
        });
        ready.wait();
        {
            const GroupTurn held(*device);
            go.count_down();
            // Until the second thread has acted or sleeps past the act's start.
            while (!acted && !(reached && state_of(tid) == 'S'))
                std::this_thread::yield();
            EXPECT_EQ(acted.load(), !act.same_group)
                << (act.same_group ? "went on inside another thread's turn of its group"
                                   : "waited for another group's turn");
        }
        second.join();
        EXPECT_TRUE(acted.load());
    }
}

// Two renderers of one group drawing frames from threads of their own, with
// contexts of their own, sparkles and all (the particles' program compiled
// as one of them draws): each frame is what a renderer drawing alone draws.
TEST(GroupTurn, RenderersOfOneGroupDrawFromThreadsOfTheirOwnWhatEachDrawsAlone) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto made = Renderer::make(device, test::disc_creature(), mesh_programs_for(*device),
                               Compile::FirstFrameFirst);
    ASSERT_TRUE(made.has_value()) << made.error();
    const std::unique_ptr<Renderer> renderer = std::move(*made);
    constexpr int frames = 12;
    const auto frame_at = [](int i) {
        auto f = test::still_frame();
        if (i % 4 == 0) {
            creature::frame::ParticleSpawn s;
            s.kind = std::uint8_t(i / 4 % 3);
            s.position = {0.2f, 0.5f, 0.05f};
            s.size = 0.08f;
            s.life = 1.0f;
            s.seed = std::uint32_t(i);
            f.particles.push_back(s);
        }
        return f;
    };
    auto settings_at = [&](int i) {
        DrawSettings s = test::resting_settings(*device);
        s.time = 2.0f + float(i) / 30.0f;
        return s;
    };
    // Draws the frames with a share of the renderer and a context of its own.
    const auto draw_all = [&](std::vector<Pixels>& out) {
        auto context = Device::surfaceless(device.get());
        ASSERT_TRUE(context.has_value()) << context.error();
        auto target = Offscreen::on(*context, W, H);
        ASSERT_TRUE(target.has_value()) << target.error();
        auto share = renderer->share();
        for (int i = 0; i < frames; ++i) {
            auto drawn = (*target)->render(*share, frame_at(i), settings_at(i));
            ASSERT_TRUE(drawn.has_value()) << drawn.error();
            out.push_back(std::move(*drawn));
        }
        CurrentScope scope(**context);
        share.reset();
        target->reset();
    };
    std::vector<Pixels> first, second, alone;
    {
        std::jthread a([&] { draw_all(first); });
        std::jthread b([&] { draw_all(second); });
    }
    draw_all(alone);
    ASSERT_EQ(alone.size(), std::size_t(frames));
    ASSERT_EQ(first.size(), alone.size());
    ASSERT_EQ(second.size(), alone.size());
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(first[i].rgba == alone[i].rgba);
        EXPECT_TRUE(second[i].rgba == alone[i].rgba);
    }
}

}  // namespace
}  // namespace quenlo::render
