// The file facilities of the desktop: watching folders, addresses of files
// and web pages, thumbnails, the Trash.

#include "base/files.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QImageReader>

#include "platform/folder_watch.hpp"
#include "platform/inotify.hpp"
#include "platform/open.hpp"
#include "platform/thumbnail.hpp"
#include "platform/trash.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::platform {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, std::string_view text) {
    ASSERT_TRUE(base::write_file(path, text, base::Access::Private));
}

// A folder's entries followed while the handle is held: a file removed or
// made is told on the main thread; nothing once the handle is dropped.
TEST(FolderWatch, TellsOfEntriesComingAndGoingWhileHeld) {
    test_support::TempFolder temp;
    write(temp.path() / "a.txt", "a");
    int told = 0;
    auto watching = folder_watch::watch(temp.path(), [&] { ++told; });
    ASSERT_TRUE(watching) << watching.error();
    const auto until_told = [&](int count) {
        const QDeadlineTimer deadline(10000);
        while (told < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return told >= count;
    };
    fs::remove(temp.path() / "a.txt");
    EXPECT_TRUE(until_told(1)) << "a file removed";
    const int before = told;
    write(temp.path() / "b.txt", "b");
    EXPECT_TRUE(until_told(before + 1)) << "a file made";

    EXPECT_FALSE(folder_watch::watch(temp.path() / "missing", [] {}));
    watching->reset();
    const int after = told;
    write(temp.path() / "c.txt", "c");
    QCoreApplication::processEvents();
    EXPECT_EQ(told, after) << "not told once dropped";
}

TEST(Inotify, ReportsTheFilesThatChangeBelowAWatchedFolder) {
    test_support::TempFolder temp;
    const fs::path root = temp.path() / "projects";
    fs::create_directories(root / "old");
    auto watch = inotify::Watch::open();
    ASSERT_TRUE(watch) << watch.error();
    ASSERT_TRUE(watch->add_tree(root));
    EXPECT_EQ(watch->watched(), 2u);
    EXPECT_TRUE(watch->take().files.empty());

    write(root / "old" / "a.jsonl", "{}\n");
    auto changes = watch->take();
    EXPECT_TRUE(changes.files.contains(root / "old" / "a.jsonl"));
    EXPECT_FALSE(changes.lost);

    // A folder made later is watched, and what it holds already is reported.
    fs::create_directories(temp.path() / "staged" / "deep");
    write(temp.path() / "staged" / "deep" / "b.jsonl", "{}\n");
    fs::rename(temp.path() / "staged", root / "new");
    changes = watch->take();
    EXPECT_TRUE(changes.folders.contains(root / "new"));
    EXPECT_TRUE(changes.files.contains(root / "new" / "deep" / "b.jsonl"));
    EXPECT_EQ(watch->watched(), 4u);
    write(root / "new" / "deep" / "c.jsonl", "{}\n");
    EXPECT_TRUE(watch->take().files.contains(root / "new" / "deep" / "c.jsonl"));
    EXPECT_FALSE(watch->add_tree(temp.path() / "missing"));
}

TEST(Open, TellsWebAddressesAndWritesFileAddresses) {
    EXPECT_TRUE(open::is_web("https://example.org/a"));
    EXPECT_TRUE(open::is_web(" HTTP://example.org "));
    EXPECT_FALSE(open::is_web("file:///etc/passwd"));
    EXPECT_FALSE(open::is_web("javascript:alert(1)"));
    EXPECT_FALSE(open::is_web("https:example.org"));
    EXPECT_FALSE(open::web("ftp://example.org").has_value());
    EXPECT_EQ(open::file_uri("/tmp/a b/é.txt"), "file:///tmp/a%20b/%C3%A9.txt");
    EXPECT_EQ(open::file_uri("relative"), "");
}

TEST(Thumbnail, MakesASmallPngOfAPictureAndRefusesOtherFiles) {
    test_support::TempFolder temp;
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const fs::path source = temp.path() / "wide.jpg";  // the name does not decide
    ASSERT_TRUE(wide.save(QString::fromStdString(source.string()), "PNG"));
    write(temp.path() / "notes.png", "not a picture");
    EXPECT_TRUE(thumbnail::is_picture(source));
    EXPECT_FALSE(thumbnail::is_picture(temp.path() / "notes.png"));

    const fs::path target = temp.path() / "thumbs" / "1.png";
    ASSERT_TRUE(thumbnail::make(source, target, 64));
    QImageReader made(QString::fromStdString(target.string()));
    EXPECT_EQ(made.format(), "png");
    EXPECT_EQ(made.size(), QSize(64, 16));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(thumbnail::make(temp.path() / "notes.png", temp.path() / "x.png", 64));
}

TEST(Trash, AFileThatIsNotThereIsAnError) {
    test_support::TempFolder temp;
    EXPECT_FALSE(trash::move(temp.path() / "missing").has_value());
}

}  // namespace
}  // namespace quenlo::platform
