// Dropping the shelf's worker while a job hangs (a reveal that never
// answers, a read that blocks) returns within its time, with a warning, and
// leaves the thread behind instead of waiting for it for good.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "modules/shelf/worker.hpp"
#include "test_support/logged.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::shelf::work {
namespace {

TEST(ShelfWorker, AHangingJobIsLeftBehindAtQuit) {
    test_support::TempFolder folder;
    // In a child: the thread let go still hangs when the child ends.
    const auto said = test_support::warnings_of([&] {
        Hands hands;
        hands.reveal = [](const Paths&) -> Done {
            std::mutex lock;
            std::condition_variable never;
            std::unique_lock held(lock);
            never.wait(held, [] { return false; });
            return {};
        };
        Worker worker(folder.path() / "Shelf", folder.path() / "shelf.json", std::move(hands));
        worker.post(Reveal{Paths{folder.path() / "Shelf" / "a.txt"}});
    });
    ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said.front());
    EXPECT_EQ(said[0], "shelf: the worker did not stop within 3000 ms at quit; it is left behind");
}

}  // namespace
}  // namespace quenlo::modules::shelf::work
