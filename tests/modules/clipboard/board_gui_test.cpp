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

// The application each test runs in, for Qt's clipboard.
struct TestApp {
    int argc = 1;
    char name[15] = "clipboard-test";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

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
    TestApp app;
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

// A copy longer than what is kept is handed over cut, with how long it was:
// all of it is read from its owner (a large transfer, piece by piece), more
// than the bytes kept.
TEST(ClipboardOnX, ACopyTooLongToKeepIsHandedOverCutWithItsLength) {
    TestApp app;
    OnX x;
    EXPECT_EQ(x.look(), std::nullopt);
    const std::size_t length = MOST_CHARS * 4 + 100;  // past the bytes read, too
    ASSERT_TRUE(platform::clipboard::put_text(std::string(length, 'x')));
    const auto seen = x.next();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, Seen::Kind::Text);
    EXPECT_EQ(seen->text, std::string(MOST_CHARS, 'x'));
    EXPECT_EQ(seen->cut_from, length);
}

// The text of the next reading the sampler hands over, waiting up to `most`
// while this thread serves the copy; none when nothing came.
std::optional<Seen> next_reading(sensing::Sampler<Seen>& sampler, std::chrono::milliseconds most) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (std::chrono::steady_clock::now() < until) {
        if (auto reading = sampler.try_recv())
            return std::move(reading->value);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return std::nullopt;
}

// Copies made one right after another, as a user copies a name and at once
// the next field, are each handed over: the sampler is woken by the
// clipboard's change notices. Its timed looks are an hour apart here, so a
// copy handed over at all was read through a notice.
TEST(ClipboardOnX, EveryCopyIsHandedOverHoweverSoonTheNextFollows) {
    TestApp app;
    auto own = std::make_shared<std::atomic<std::int64_t>>(-1);
    auto sampler = board::sampler_starter(&board::x11, {}, std::chrono::hours(1))(own);
    ASSERT_TRUE(sampler);

    // The first look only takes the count: copies until one is handed over.
    bool ready = false;
    for (int tries = 0; tries < 5 && !ready; ++tries) {
        ASSERT_TRUE(platform::clipboard::put_text("warming up " + std::to_string(tries)));
        ready = next_reading(*sampler, 2s).has_value();
    }
    ASSERT_TRUE(ready) << "no copy was read without the timed look";

    for (int i = 0; i < 100; ++i) {
        const std::string text = "field " + std::to_string(i);
        ASSERT_TRUE(platform::clipboard::put_text(text));
        ASSERT_EQ(next_reading(*sampler, 5s), (Seen{Seen::Kind::Text, text})) << i;
    }
}

}  // namespace
}  // namespace quenlo::modules::clipboard
