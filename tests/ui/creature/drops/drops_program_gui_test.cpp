// Drops on the real program's creature from another program, answered as
// what is kept: a file is taken and copied onto the shelf; a file that no
// longer exists, a drop whose program left as it dropped and a file with no
// room for it on the shelf's disk are refused to their source, said in the
// bubble, and leave nothing on the shelf.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <string>

#include "base/files.hpp"
#include "test_support/small_disk.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/creature/xdnd_fixture.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace fs = std::filesystem;
using ks::PATIENCE_MS;
using After = ks::XdndSource::After;

std::string uri_of(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toEncoded().toStdString() +
           "\r\n";
}

// The names a folder holds; none when it cannot be read.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class DropsProgram : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display";
        }
    }
    void TearDown() override { ks::stop_program(program); }

    [[nodiscard]] ::testing::AssertionResult start() {
        if (auto seeded = ks::desktop_after_welcome(desktop, support.path()); !seeded) {
            return seeded;
        }
        if (!ks::start_program(program, support.path())) {
            return ::testing::AssertionFailure() << "the program did not start";
        }
        if (!logged("note   creature: the first frame showed") ||
            ks::wait_for_creature().width() <= 20) {
            return ::testing::AssertionFailure() << "no creature came";
        }
        return ::testing::AssertionSuccess();
    }

    // Drags what the source offers onto the creature's body and drops it
    // there, tried again until the creature takes the drag while it hovers
    // (it may be walking, or its shelf not read yet).
    //
    // The user's hand moves the pointer first, as in a real drag: the
    // drag's messages are no input to the display, and after minutes
    // without any the program counts its user away and the creature dozes,
    // keeping what it would say until the user is back. The pointer goes
    // to a corner, clear of the creature: a drag reaches its target as
    // messages, never as motion over it.
    void drop(ks::XdndSource& source, After after = After::Stays) {
        user.move(QPoint(8, 8));
        (void)QTest::qWaitFor(
            [&] {
                const QRect body = ks::creature_on_floor();
                const QPoint at = body.center() + QPoint(0, body.height() / 6);
                if (const xcb_window_t target = source.target_at(at)) {
                    source.drop_on(target, at, after);
                }
                return source.accepted();
            },
            PATIENCE_MS);
        EXPECT_TRUE(source.accepted()) << "the creature should welcome the drag";
    }

    // Waits until the log holds the line.
    [[nodiscard]] bool logged(std::string_view line) const {
        return QTest::qWaitFor(
            [&] {
                return ks::read_text(support.path() / "Logs" / "quenlo.log").find(line) !=
                       std::string::npos;
            },
            PATIENCE_MS);
    }

    // The pixels of the bubble's paper on the lower half of the screen,
    // every second one looked at: the creature alone shows almost none.
    static int paper() {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        int count = 0;
        for (int y = shot.height() / 2; y < shot.height(); y += 2) {
            for (int x = 0; x < shot.width(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                count += c.red() > 225 && c.green() > 225 && c.blue() > 225 ? 1 : 0;
            }
        }
        return count;
    }
    // Waits until the bubble shows; until none shows.
    [[nodiscard]] static bool said() {
        return QTest::qWaitFor([] { return paper() > BUBBLE; }, PATIENCE_MS);
    }
    static void quiet() {
        (void)QTest::qWaitFor([] { return paper() < BUBBLE / 4; }, PATIENCE_MS);
    }
    // A short bubble's paper, a quarter of its pixels looked at.
    static constexpr int BUBBLE = 1500;

    [[nodiscard]] fs::path shelf() const { return support.path() / "shelf"; }

    ks::BlueDesktop desktop;
    ks::OtherClient user;
    ks::TempFolder support;
    ks::TempFolder elsewhere;
    QProcess program;
};

TEST_F(DropsProgram, OnlyWhatCanBeKeptIsTakenAndTheRestIsRefusedAndSaid) {
    ASSERT_TRUE(start());
    const std::string refused = "warn   drops: a drop was refused, nothing of it can be kept: ";

    // A file that no longer exists.
    quiet();
    {
        ks::XdndSource source(
            {ks::XdndSource::bytes("text/uri-list", uri_of(elsewhere.path() / "gone.txt"))});
        ASSERT_TRUE(source.ready());
        drop(source);
        EXPECT_EQ(source.finished(PATIENCE_MS), false) << "the source keeps its file";
        EXPECT_TRUE(logged(refused + "a file is gone"));
        EXPECT_TRUE(said()) << "the creature says it";
    }

    // A text whose program left as it dropped: nothing came, nothing is kept.
    quiet();
    {
        ks::XdndSource source({ks::XdndSource::bytes("text/plain", "never read")});
        ASSERT_TRUE(source.ready());
        drop(source, After::Leaves);
        EXPECT_TRUE(logged(refused + "nothing of it could be read"));
        EXPECT_TRUE(said());
    }
    EXPECT_TRUE(names_in(shelf()).empty()) << "no empty thing is kept";

    // A file that is there is taken, and its copy comes onto the shelf.
    const fs::path notes = elsewhere.path() / "notes.txt";
    ASSERT_TRUE(quenlo::base::write_file(notes, "kept words", quenlo::base::Access::Private));
    {
        ks::XdndSource source({ks::XdndSource::bytes("text/uri-list", uri_of(notes))});
        ASSERT_TRUE(source.ready());
        drop(source);
        EXPECT_EQ(source.finished(PATIENCE_MS), true);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(shelf() / "notes.txt"); }, PATIENCE_MS));
    EXPECT_EQ(quenlo::base::read_file(shelf() / "notes.txt").value_or(""), "kept words");
}

// The shelf's folder on a disk of its own with no room left: the file is
// refused to its source before any byte of it is copied, and said.
TEST_F(DropsProgram, AFileWithNoRoomOnTheShelfsDiskIsRefused) {
    fs::create_directories(shelf());
    const ks::SmallDisk disk(shelf());
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a small disk needs the superuser";
    }
    ASSERT_TRUE(disk.fill());
    ASSERT_TRUE(start());
    const fs::path report = elsewhere.path() / "report.pdf";
    ASSERT_TRUE(quenlo::base::write_file(report, "pdf bytes", quenlo::base::Access::Private));
    quiet();
    ks::XdndSource source({ks::XdndSource::bytes("text/uri-list", uri_of(report))});
    ASSERT_TRUE(source.ready());
    drop(source);
    EXPECT_EQ(source.finished(PATIENCE_MS), false) << "the source keeps its file";
    EXPECT_TRUE(
        logged("warn   drops: a drop was refused, nothing of it can be kept: no room "
               "left on the disk"));
    EXPECT_TRUE(said());
    ks::stop_program(program);
    EXPECT_EQ(names_in(shelf()), std::vector<std::string>{"filler"}) << "nothing of it was copied";
}

}  // namespace
