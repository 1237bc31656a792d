// The real program's note while its saves fail and then hold again: the
// sheet says the note could not be saved, and the words go as soon as a
// save holds, with the sheet still open; a note typed on a full disk is
// written once there is room, without another keystroke.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "test_support/small_disk.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace fs = std::filesystem;
using ks::PATIENCE_MS;

constexpr std::uint32_t XK_C = 0x63;
constexpr std::uint32_t XK_X = 0x78;
constexpr std::uint32_t XK_BACKSPACE = 0xff08;
// Longer than the pause after which the note saves itself.
constexpr int SAVED_MS = 2500;

// How many pixels of two shots of the same box differ.
int differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

QImage shot_of(const QRect& box) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, box.x(), box.y(), box.width(), box.height())
        .toImage();
}

// Starts the program over the desktop with a pocket that holds the note alone.
::testing::AssertionResult start_with_the_note(ks::BlueDesktop& desktop, const fs::path& support,
                                               QProcess& program) {
    if (auto made = ks::desktop_after_welcome(desktop, support, ks::one_row_pocket({"note/note"}));
        !made)
        return made;
    if (!ks::start_program(program, support))
        return ::testing::AssertionFailure() << "the program did not start";
    QTest::qWait(8000);
    return ::testing::AssertionSuccess();
}

// Opens the pocket with its shortcut, then the note's sheet from its card,
// which takes the keys; gives the sheet's box on the screen.
QRect open_sheet(ks::OtherClient& user) {
    const int floor = QGuiApplication::primaryScreen()->geometry().height() - 200;
    QRect pocket;
    (void)QTest::qWaitFor(
        [&] {
            user.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
            return QTest::qWaitFor(
                [&] {
                    pocket = ks::drawn_over_desktop(0, floor);
                    return pocket.width() > 60;
                },
                1500);
        },
        PATIENCE_MS);
    EXPECT_GT(pocket.width(), 60) << "the pocket should open";
    // The card opens the sheet, which takes the keys.
    user.click(pocket.center(), 1);
    QRect sheet;
    (void)QTest::qWaitFor(
        [&] {
            sheet = ks::drawn_over_desktop(0, floor);
            return sheet.width() > pocket.width() || sheet.height() > pocket.height();
        },
        PATIENCE_MS);
    QTest::qWait(1000);
    return sheet;
}

TEST(NoteProgram, TheSheetStopsSayingUnsavedAsSoonAsASaveHolds) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    ks::OtherClient user;
    ASSERT_TRUE(user.ready());
    ks::BlueDesktop desktop;
    quenlo::test_support::TempFolder support;
    const fs::path settings = support.path() / "settings.json";
    QProcess program;
    ASSERT_TRUE(start_with_the_note(desktop, support.path(), program));
    const QRect sheet = open_sheet(user);
    user.type({XK_C});
    QTest::qWait(SAVED_MS);
    const QImage saved = shot_of(sheet);

    // A folder in the file's place: the next save fails and the sheet says so.
    fs::remove(settings);
    fs::create_directory(settings);
    user.type({XK_X});
    QTest::qWait(SAVED_MS);
    const QImage failing = shot_of(sheet);

    // The file may be made again: the save of the same text as before holds.
    fs::remove(settings);
    user.type({XK_BACKSPACE});
    (void)QTest::qWaitFor([&] { return fs::is_regular_file(settings); }, PATIENCE_MS);
    QTest::qWait(SAVED_MS);
    const QImage again = shot_of(sheet);

    ks::stop_program(program);
    EXPECT_NE(ks::read_text(settings).find(R"("text": "c")"), std::string::npos)
        << ks::read_text(settings);
    // A line of words against a caret that may blink.
    EXPECT_GT(differing(saved, failing), 400) << "the sheet should say the note is not saved";
    EXPECT_LT(differing(saved, again), 150) << "the words should go once a save holds";
}

// A note typed while the disk is full: the sheet says it could not be
// saved; once there is room the note is written on its own, within a few
// seconds, and the sheet's words go.
TEST(NoteProgram, ANoteTypedOnAFullDiskIsWrittenOnceThereIsRoom) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    quenlo::test_support::TempFolder support;
    const ks::SmallDisk disk(support.path());
    if (!disk.mounted())
        GTEST_SKIP() << "a disk of the test's own needs the superuser";
    ks::OtherClient user;
    ASSERT_TRUE(user.ready());
    ks::BlueDesktop desktop;
    const fs::path settings = support.path() / "settings.json";
    QProcess program;
    ASSERT_TRUE(start_with_the_note(desktop, support.path(), program));
    const QRect sheet = open_sheet(user);
    user.type({XK_C});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ks::read_text(settings).find(R"("text": "c")") != std::string::npos; },
        PATIENCE_MS));
    QTest::qWait(SAVED_MS);
    const QImage saved = shot_of(sheet);

    ASSERT_TRUE(disk.fill());
    user.type({XK_X});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return differing(saved, shot_of(sheet)) > 400; }, PATIENCE_MS))
        << "the sheet should say the note is not saved";
    EXPECT_EQ(ks::read_text(settings).find(R"("text": "cx")"), std::string::npos);

    disk.make_room();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ks::read_text(settings).find(R"("text": "cx")") != std::string::npos; },
        PATIENCE_MS))
        << "the note should be written once there is room\n"
        << ks::read_text(settings);
    // The sheet's words go: what stays is one more letter and the caret.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return differing(saved, shot_of(sheet)) < 400; }, PATIENCE_MS))
        << "the words should go once the note is written";
    ks::stop_program(program);
}

}  // namespace
