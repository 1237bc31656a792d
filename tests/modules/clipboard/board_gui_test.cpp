// The clipboard look against the X server's real CLIPBOARD selection: the
// copies come from another X client (Qt's clipboard, on a connection of its
// own), which answers on this thread while the look waits on another.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <chrono>
#include <future>

#include "modules/clipboard/board.hpp"
#include "platform/clipboard.hpp"

namespace quenlo::modules::clipboard {
namespace {

using namespace std::chrono_literals;

struct OnX {
    board::Pasteboard board = board::x11();
    board::State state;
    std::atomic<std::int64_t> own{-1};

    // One look, on a thread of its own while this one serves the copy.
    std::optional<Seen> look() {
        auto done =
            std::async(std::launch::async, [this] { return board::look(state, board, {}, own); });
        while (done.wait_for(5ms) != std::future_status::ready)
            QCoreApplication::processEvents();
        return done.get();
    }

    // Looks until something is handed over, for up to 3 s.
    std::optional<Seen> next() {
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < until) {
            if (auto seen = look())
                return seen;
        }
        return std::nullopt;
    }
};

TEST(ClipboardOnX, TakesAnotherClientsCopyAndSkipsOneMarkedSecret) {
    int argc = 1;
    char name[] = "clipboard-test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_TRUE(platform::clipboard::put_text("before the watch"));
    OnX x;
    EXPECT_EQ(x.look(), std::nullopt);  // what was there before is not taken

    ASSERT_TRUE(platform::clipboard::put_text("copied elsewhere"));
    EXPECT_EQ(x.next(), (Seen{Seen::Kind::Text, "copied elsewhere"}));

    ASSERT_TRUE(
        platform::clipboard::put_text_with("hunter2", {{"x-kde-passwordManagerHint", "secret"}}));
    EXPECT_EQ(x.next(), (Seen{Seen::Kind::Skip, {}}));

    // The program's own copy, marked with the number it stored.
    const auto number = board::put("copied again");
    ASSERT_TRUE(number);
    x.own = *number;
    EXPECT_EQ(x.next(), std::nullopt);
}

}  // namespace
}  // namespace quenlo::modules::clipboard
