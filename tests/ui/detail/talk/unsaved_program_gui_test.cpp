// The real program's conversation on a full disk: the answer shows, with a
// line under it saying the conversation is not saved yet, and the log says
// why once; once room is made the exchange reaches the file within a few
// seconds without another question, the line goes, and a quit keeps it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <string>

#include "modules/brain/server_fixture.hpp"
#include "test_support/small_disk.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

using namespace std::chrono_literals;
namespace ks = quenlo::test_support;
namespace fs = std::filesystem;
namespace brain_test = quenlo::modules::brain::test;
using ks::PATIENCE_MS;

constexpr std::string_view QUESTION = "how is my computer";
constexpr std::string_view ANSWER = "Hop, all calm here.";
constexpr std::string_view REFUSED = "the conversations were not saved: no space left on device";

QImage screen_now() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// How many pixels, every third one, differ between two pictures of the
// screen inside a box.
int changed_in(const QImage& a, const QImage& b, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y < box.bottom(); y += 3) {
        for (int x = box.left(); x < box.right(); x += 3) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// The screen once a box of it holds still (but for a caret's blink or a
// mote of the scenery): what it shows has stopped moving.
QImage settled(const QRect& box) {
    EXPECT_TRUE(ks::wait_until_still(box, "the transcript", 60));
    return screen_now();
}

std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(TalkUnsavedProgram, AnExchangeAskedOnAFullDiskIsWrittenOnceThereIsRoom) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    ks::TempFolder support;
    const ks::SmallDisk disk(support.path());
    if (!disk.mounted()) {
        GTEST_SKIP() << "a disk of the test's own needs the superuser";
    }
    // The log lies beside the small disk, so that it is read whole.
    ks::TempFolder logs;
    fs::create_directory_symlink(logs.path(), support.path() / "Logs");
    ks::OtherClient other;
    ASSERT_TRUE(other.ready());
    ks::BlueDesktop desktop;
    brain_test::FakeServer server{[](const brain_test::HttpRequest&) {
        return std::vector<brain_test::Piece>{
            {brain_test::stream_head(200, "text/event-stream")},
            {"data: {\"choices\":[{\"delta\":{\"content\":\"" + std::string(ANSWER) + "\"}}]}\n\n",
             20ms},
            {"data: [DONE]\n\n", 20ms},
        };
    }};
    ASSERT_TRUE(
        ks::desktop_after_welcome(desktop, support.path(),
                                  R"({"brain": {"on": true, "engine": "local", "engine_set": true,
                      "local_preset": "custom", "local_model": "tiny", "local_url": ")" +
                                      server.base() + R"(/v1"}})"));
    QProcess program;
    ASSERT_TRUE(ks::start_program(program, support.path()));
    const auto log = [&] { return ks::read_text(logs.path() / "quenlo.log"); };
    const fs::path file = support.path() / "conversations.json";

    // The conversation page, from the creature's menu.
    QRect body = ks::wait_for_creature();
    ASSERT_GT(body.width(), 20) << "no creature on the floor";
    const QRect opening = ks::open_from_menu(other, body, [&] {
        other.type({ks::XK_DOWN});
        other.type({ks::XK_RETURN});
    });
    ASSERT_GT(opening.width(), 400) << log();
    // Its frames end.
    const QRect window =
        ks::settled([&] { return ks::drawn_above(body); },
                    [](const QRect& w) { return w.width() > 400 && w.height() > 300; });
    const QRect transcript(window.left() + 40, window.top() + 150, window.width() - 80,
                           window.height() - 300);
    const QImage empty = settled(transcript);

    ASSERT_TRUE(disk.fill());
    for (const char c : QUESTION) {
        other.type({static_cast<std::uint32_t>(c)});
    }
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return log().find(REFUSED) != std::string::npos; }, PATIENCE_MS))
        << "the refused save should be said\n"
        << log();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed_in(empty, screen_now(), transcript) > 300; },
                                PATIENCE_MS))
        << "the exchange should show";
    const QImage refused = settled(transcript);
    EXPECT_EQ(ks::read_text(file).find(ANSWER), std::string::npos);

    disk.make_room();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::string kept = ks::read_text(file);
            return kept.find(QUESTION) != std::string::npos &&
                   kept.find(ANSWER) != std::string::npos;
        },
        PATIENCE_MS))
        << "the exchange should be written once there is room\n"
        << log();
    // The line under the answer goes; the turns stay.
    EXPECT_TRUE(ks::wait_until([&] { return changed_in(refused, screen_now(), transcript) > 60; },
                               "the line saying it is not saved to go"));
    (void)settled(transcript);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        refused.save("/tmp/talk_unsaved_refused.png");
        screen_now().save("/tmp/talk_unsaved_kept.png");
    }
    EXPECT_GT(changed_in(empty, screen_now(), transcript), 300) << "the exchange should stay";

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << log();
    const std::string kept = ks::read_text(file);
    EXPECT_NE(kept.find(ANSWER), std::string::npos) << kept;
    // Said once, not at every try while the disk stayed full.
    EXPECT_EQ(count_of(log(), REFUSED), 1u) << log();
}

}  // namespace
