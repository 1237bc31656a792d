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
// What changes on a sheet that keeps still: its caret's blink.
constexpr int NOISE = 20;

// How many pixels of two shots of the same box differ.
int differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

// Starts the program over the desktop with a pocket that holds the note alone.
::testing::AssertionResult start_with_the_note(ks::BlueDesktop& desktop, const fs::path& support,
                                               QProcess& program) {
    if (auto made = ks::desktop_after_welcome(desktop, support, ks::one_row_pocket({"note/note"}));
        !made)
        return made;
    if (!ks::start_program(program, support))
        return ::testing::AssertionFailure() << "the program did not start";
    return ks::wait_for_start(support);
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
    // Once it has opened, the card opens the sheet, which takes the keys.
    pocket = ks::settled([&] { return ks::drawn_over_desktop(0, floor); },
                         [](const QRect& opened) { return opened.width() > 60; });
    user.click(pocket.center(), 1);
    // Once its opening has ended.
    return ks::settled([&] { return ks::drawn_over_desktop(0, floor); },
                       [&](const QRect& sheet) {
                           return sheet.width() > pocket.width() ||
                                  sheet.height() > pocket.height();
                       });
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
    // The note saves itself once typing pauses.
    EXPECT_TRUE(ks::wait_until(
        [&] { return ks::read_text(settings).find(R"("text": "c")") != std::string::npos; },
        "the note to be saved"));
    EXPECT_TRUE(ks::wait_until_still(sheet, "the sheet once saved", NOISE));
    const QImage saved = ks::shot_of(sheet);

    // A folder in the file's place: the next save fails and the sheet says so.
    fs::remove(settings);
    fs::create_directory(settings);
    const std::size_t logged = ks::log_of(support.path()).size();
    user.type({XK_X});
    EXPECT_TRUE(ks::wait_for_log(support.path(), "settings were not saved", logged));
    // A line of words against a caret that may blink.
    QImage failing;
    EXPECT_TRUE(ks::wait_until(
        [&] {
            failing = ks::shot_of(sheet);
            return differing(saved, failing) > 400;
        },
        "the sheet to say the note is not saved"));

    // The file may be made again: the save of the same text as before holds.
    fs::remove(settings);
    user.type({XK_BACKSPACE});
    EXPECT_TRUE(
        ks::wait_until([&] { return fs::is_regular_file(settings); }, "the note saved again"));
    QImage again;
    EXPECT_TRUE(ks::wait_until(
        [&] {
            again = ks::shot_of(sheet);
            return differing(saved, again) < 150;
        },
        "the words to go once a save holds"));

    ks::stop_program(program);
    EXPECT_NE(ks::read_text(settings).find(R"("text": "c")"), std::string::npos)
        << ks::read_text(settings);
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
    EXPECT_TRUE(ks::wait_until_still(sheet, "the sheet once saved", NOISE));
    const QImage saved = ks::shot_of(sheet);

    ASSERT_TRUE(disk.fill());
    user.type({XK_X});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return differing(saved, ks::shot_of(sheet)) > 400; }, PATIENCE_MS))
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
        QTest::qWaitFor([&] { return differing(saved, ks::shot_of(sheet)) < 400; }, PATIENCE_MS))
        << "the words should go once the note is written";
    ks::stop_program(program);
}

}  // namespace
