/*
 * Checks a queue split into a copyable sending end and a receiving end. Values keep each
 * producer's order, closing the receiver makes sends fail, and the receiver counts as disconnected
 * only when no sender is left and the queue is empty.
 */
#include "base/channel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quenlo::base {
namespace {

TEST(Channel, DeliversInOrderFromManyProducers) {
    auto [sender, receiver] = channel<int>();
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([s = sender, t] {
            for (int i = 0; i < kEach; ++i)
                s.send(t * kEach + i);
        });
    }
    // All 4000 values are queued before the drain, which returns once the queue is empty even
    // though `sender` is still alive.
    for (auto& p : producers)
        p.join();
    std::vector<int> last(kThreads, -1);
    std::size_t count = receiver.drain([&](int v) {
        // Each value carries its producer: 2500 / 1000 gives producer 2. Starting `last` at -1
        // lets the very first value, 0, pass.
        const int t = v / kEach;
        EXPECT_GT(v, last[t]) << "values of one producer arrive in order";
        last[t] = v;
    });
    EXPECT_EQ(count, std::size_t{kThreads * kEach});
}

TEST(Channel, SendAfterReceiverGoneFails) {
    auto [sender, receiver] = channel<std::string>();
    EXPECT_TRUE(sender.send("kept"));
    receiver.close();
    EXPECT_FALSE(sender.connected());
    EXPECT_FALSE(sender.send("dropped"));
}

TEST(Channel, DisconnectedOnlyOnceDrainedAndSendersGone) {
    auto [sender, receiver] = channel<int>();
    sender.send(1);
    { auto gone = std::move(sender); }
    EXPECT_FALSE(receiver.disconnected()) << "a queued value is still to be received";
    EXPECT_EQ(receiver.try_recv(), 1);
    EXPECT_TRUE(receiver.disconnected());
    EXPECT_EQ(receiver.recv_for(std::chrono::seconds(5)), std::nullopt)
        << "a wait with no sender left returns at once";
}

TEST(Channel, EmptySenderNeverSends) {
    Sender<int> none;
    EXPECT_FALSE(none.send(3));
}

}  // namespace
}  // namespace quenlo::base
