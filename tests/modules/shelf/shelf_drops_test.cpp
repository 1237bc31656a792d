// Drops the shelf cannot copy as they are: sparse files, special files, a
// disk without room. Each is kept as small as it is, or refused with words
// of its own, and leaves no half copy behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>

#include "modules/shelf/copy.hpp"
#include "modules/shelf/shelf.hpp"
#include "modules/shelf/shelf_fixture.hpp"

namespace quenlo::modules::shelf {
namespace {

using testing::ShelfBench;
namespace carry = module::carry;
namespace fs = std::filesystem;

// A drop of a single file or folder. It carries just the path, so whatever is wrong with the thing
// is met by the shelf and not here.
std::vector<carry::Thing> one(const fs::path& path) {
    std::vector<carry::Thing> out;
    out.emplace_back(carry::File{path.string()});
    return out;
}

// Bytes the file takes on the disk.
std::uint64_t on_disk(const fs::path& path) {
    struct stat info {};
    // A failed stat is reported but does not end the test; info starts zeroed, so the result is
    // then 0.
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // st_blocks counts units of 512 bytes whatever the block size of the file system. Holes take
    // no blocks, so this can be far below the file's length.
    return static_cast<std::uint64_t>(info.st_blocks) * 512;
}

// Writes `text` at `offset` of the file.
void write_at(const fs::path& path, std::string_view text, off_t offset) {
    // There is no O_TRUNC, so a second call adds to the file and keeps what the first wrote.
    // Writing past the end leaves a hole in between.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), offset), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

// The shelf folder holds nothing but its own folders.
std::vector<std::string> kept_names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The thumbnails folder belongs to the shelf itself and is no kept item, so it does not
        // count as something left behind.
        if (name != thumbs_name)
            names.push_back(name);
    }
    return names;
}

TEST(ShelfDrops, ASparseFileIsKeptAsSmallAsItIs) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    const fs::path image = bench.outside() / "disk.img";
    fs::create_directories(bench.outside());
    constexpr std::uintmax_t length = std::uintmax_t{256} << 20;
    write_at(image, "head", 0);
    write_at(image, "middle", 100 << 20);
    // Lengthens the file from just past "middle" at 100 MiB to 256 MiB without writing, which
    // leaves a hole at its end as well.
    fs::resize_file(image, length);
    // About ten bytes were written, so more than 1 MiB on the disk means that the holes were
    // filled in and there is nothing to test.
    if (on_disk(image) > (std::uint64_t{1} << 20))
        GTEST_SKIP() << "this file system keeps no holes";

    ASSERT_TRUE(bench.drop(one(image)));
    const fs::path copy = bench.folder() / "disk.img";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), length);
    // The 1 MiB of slack allows for a different block layout. A copy that wrote out its holes
    // would take 256 MiB and fail by far.
    EXPECT_LE(on_disk(copy), on_disk(image) + (std::uint64_t{1} << 20));
    ASSERT_EQ(bench.shelf->entries().size(), 1u);
    // The entry tells the file's length, holes included, not the room it takes on the disk.
    EXPECT_EQ(bench.shelf->entries()[0].item.bytes, length);

    // The data is where it was, and the holes read as zeros.
    const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Filled with question marks so that bytes a read did not deliver cannot pass for the expected
    // text or for zeros.
    std::string head(4, '?');
    std::string middle(6, '?');
    std::string hole(3, '?');
    EXPECT_EQ(::pread(fd, head.data(), head.size(), 0), 4);
    EXPECT_EQ(::pread(fd, middle.data(), middle.size(), 100 << 20), 6);
    // 200 MiB lies in the last hole, after "middle" at 100 MiB and before the end at 256 MiB.
    EXPECT_EQ(::pread(fd, hole.data(), hole.size(), 200 << 20), 3);
    ::close(fd);
    EXPECT_EQ(head, "head");
    EXPECT_EQ(middle, "middle");
    EXPECT_EQ(hole, std::string(3, '\0'));
}

// From another file system the kernel will not copy: the bytes go through
// memory, the holes are still kept, and a stop leaves the copy unfinished.
TEST(ShelfDrops, ACopyFromAnotherDiskKeepsItsHolesToo) {
    std::error_code error;
    if (!fs::is_directory("/dev/shm", error))
        GTEST_SKIP() << "no memory file system to copy from";
    test_support::TempFolder into;
    // The folder is shared by the whole computer, so the process id keeps test runs going on at
    // the same time apart. No TempFolder clears this file; the test removes it at its end.
    const fs::path source = fs::path("/dev/shm") / ("quenlo-shelf-" + std::to_string(::getpid()));
    write_at(source, "head", 0);
    write_at(source, "tail", 28 << 20);
    fs::resize_file(source, std::uintmax_t{32} << 20);
    const fs::path copy = into.path() / "copy.img";
    // A default stop_token has no source behind it, so this copy can never be asked to stop.
    const auto copied = copy_file(source, copy, nullptr, std::stop_token{});
    ASSERT_TRUE(copied) << copied.error().text;
    // The count is the full length of 32 MiB, although just eight bytes of it are data.
    EXPECT_EQ(*copied, std::uint64_t{32} << 20);
    EXPECT_EQ(fs::file_size(copy), std::uintmax_t{32} << 20);
    EXPECT_LE(on_disk(copy), std::uint64_t{1} << 20);
    EXPECT_EQ(base::read_file(copy).value().substr(28 << 20, 4), "tail");

    std::stop_source stop;
    // The stop is asked for before the copy starts, so the result does not depend on how fast the
    // copy runs.
    stop.request_stop();
    const auto stopped = copy_file(source, into.path() / "stopped.img", nullptr, stop.get_token());
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().why, Miss::Other);
    fs::remove(source, error);
}

TEST(ShelfDrops, WhatCannotBeKeptIsToldWhyAndLeavesNothing) {
    struct Case {
        std::string name;
        // Makes the dropped thing in the folder given; gives its path.
        std::function<fs::path(const fs::path&)> make;
        // The room the bench reports as free. The shelf keeps room_margin of it back, so
        // room_margin + 100 leaves 100 bytes for a file of 8192, and room_margin alone leaves
        // none.
        std::optional<std::uint64_t> free_bytes;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a pipe",
         [](const fs::path& at) {
             // A plain open of a pipe for reading waits for a writer, and none comes here, so a
             // copy that just opened it could hang.
             EXPECT_EQ(::mkfifo((at / "queue").c_str(), 0600), 0);
             return at / "queue";
         },
         std::nullopt, "queue is a pipe or a device, not a file I can keep."},
        {"a device", [](const fs::path&) { return fs::path("/dev/null"); }, std::nullopt,
         "null is a pipe or a device, not a file I can keep."},
        {"a link to itself",
         [](const fs::path& at) {
             // The target is relative to the link's own folder, so the link leads back to itself
             // and following it fails.
             fs::create_symlink("loop", at / "loop");
             return at / "loop";
         },
         std::nullopt, "loop could not be read, so I could not keep it."},
        {"a file on a full disk",
         [](const fs::path& at) {
             EXPECT_TRUE(base::write_file(at / "report.pdf", std::string(8192, 'r'),
                                          base::Access::Private));
             return at / "report.pdf";
         },
         room_margin + 100,
         "There is no room left on the disk for report.pdf, so I could not keep it."},
        {"a folder on a full disk",
         [](const fs::path& at) {
             EXPECT_TRUE(base::write_file(at / "photos" / "a.jpg", std::string(8192, 'a'),
                                          base::Access::Private));
             return at / "photos";
         },
         room_margin, "There is no room left on the disk for photos, so I could not keep it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for each case, so that the one remark expected below can come from no other
        // row.
        ShelfBench bench;
        bench.noted->set_free(c.free_bytes);
        ASSERT_TRUE(bench.started());
        fs::create_directories(bench.outside());
        const fs::path dropped = c.make(bench.outside());
        // A refused thing still makes drop give true; the refusal shows in the missing entry and
        // in the remark.
        ASSERT_TRUE(bench.drop(one(dropped)));
        EXPECT_TRUE(bench.shelf->entries().empty());
        ASSERT_EQ(bench.host->remarks.size(), 1u);
        EXPECT_EQ(bench.host->remarks[0].text, c.said);
        EXPECT_TRUE(kept_names(bench.folder()).empty());
    }
}

TEST(ShelfDrops, ATextNeedsRoomTooAndThereIsRoomOnceTheDiskHasSome) {
    ShelfBench bench;
    // With exactly the margin free nothing is left to use, so even the nine bytes of "Buy tiles"
    // are refused.
    bench.noted->set_free(room_margin);
    ASSERT_TRUE(bench.started());
    const auto text = [] {
        std::vector<carry::Thing> out;
        out.emplace_back(carry::Text{"Buy tiles"});
        return out;
    };
    ASSERT_TRUE(bench.drop(text()));
    EXPECT_TRUE(bench.shelf->entries().empty());
    ASSERT_EQ(bench.host->remarks.size(), 1u);
    EXPECT_EQ(bench.host->remarks[0].text,
              "There is no room left on the disk for Buy tiles, so I could not keep it.");

    bench.noted->set_free(room_margin + 4096);
    ASSERT_TRUE(bench.drop(text()));
    ASSERT_EQ(bench.shelf->entries().size(), 1u);
    // Still the one remark from the refusal: keeping the text adds none.
    EXPECT_EQ(bench.host->remarks.size(), 1u);
}

// A long copy of a folder of three 1 MiB files, held at its third file until
// the test lets it go; each file the worker starts moves its clock 0.6 s on.
struct LongCopy {
    static constexpr std::uint64_t mib = std::uint64_t{1} << 20;

    explicit LongCopy(ShelfBench& on) : bench(on) {
        fs::create_directories(bench.outside() / "Photos");
        for (const char* name : {"a.raw", "b.raw", "c.raw"}) {
            EXPECT_TRUE(base::write_file(bench.outside() / "Photos" / name, std::string(mib, 'p'),
                                         base::Access::Private));
        }
        // Called when the room on the disk is asked for. The hook holds a pointer to this object,
        // which therefore has to live until the copy has ended.
        bench.noted->on_free = [this] {
            // By the fourth ask the clock has moved 4 × 0.6 = 2.4 s, well past the first second,
            // in which no progress is told.
            bench.noted->steady_ms += 600;
            std::unique_lock hold(lock);
            // asked is counted up before the comparison, so it is at least 1 here and a held_at of
            // 0 never matches. The wait checks released, so it survives stray wake-ups and a
            // release that came first.
            if (++asked == held_at)
                changed.wait(hold, [this] { return released; });
        };
    }
    // A failed ASSERT leaves the test early. Letting go here keeps the worker from waiting
    // forever, and it comes before the bench goes, since the bench was made first.
    ~LongCopy() { release(); }

    void release() {
        {
            // The flag is set under the lock so that the worker cannot miss the notice between
            // checking released and going to sleep.
            const std::lock_guard guard(lock);
            released = true;
        }
        changed.notify_all();
    }
    int asked_for_room() {
        const std::lock_guard guard(lock);
        return asked;
    }

    ShelfBench& bench;
    // The folder's room, then one ask per file: the fourth is the third file.
    int held_at = 4;
    // Guards asked and released, which the worker and the test both use.
    std::mutex lock;
    std::condition_variable changed;
    int asked = 0;
    bool released = false;
};

const module::ui::StallTile& only_tile(const ShelfBench& bench) {
    // Static because the tile returned is a reference into this panel. The next call replaces the
    // panel, so use a tile before asking for another.
    static std::optional<module::ui::Panel> panel;
    panel = bench.shelf->panel(*bench.tr);
    const auto& stall = std::get<module::ui::block::Stall>(panel->blocks.at(0));
    EXPECT_EQ(stall.tiles.size(), 1u);
    return stall.tiles.at(0);
}

TEST(ShelfDrops, ALongCopyTellsHowFarItHasComeAndCanBeStoppedLeavingNothing) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    LongCopy copy(bench);
    // Handed over with caught, because the test has to look and press while the copy is still held
    // at its third file.
    bench.shelf->caught(one(bench.outside() / "Photos"), *bench.host);
    // Nothing is told in the first second; two files in, it is.
    ASSERT_TRUE(bench.until([&] {
        const auto& entries = bench.shelf->entries();
        return !entries.empty() && entries[0].copied &&
               entries[0].copied->first == 2 * LongCopy::mib;
    }));
    // copied is a pair of bytes done and bytes in all. The total already covers the third file,
    // which has not been copied yet.
    EXPECT_EQ(bench.shelf->entries()[0].copied->second, 3 * LongCopy::mib);
    const auto& tile = only_tile(bench);
    // 2 of 3 MiB is 66.67%, rounded down to 66. The size is in decimal units: 3 × 1048576 =
    // 3145728 bytes, or 3.1 MB.
    EXPECT_EQ(tile.subtitle, "Copying… 66% of 3.1 MB");
    ASSERT_EQ(tile.actions.size(), 1u);
    EXPECT_EQ(tile.actions[0].key.id, "cancel");
    EXPECT_EQ(bench.shelf->cards(*bench.tr).at(0).note, "Copying… 66% of 3.1 MB");

    // Pressed before the release, so the stop is already waiting when the worker moves on. The
    // other way round the third file might be finished first.
    bench.press("cancel", bench.shelf->entries()[0].item.number);
    copy.release();
    ASSERT_TRUE(bench.until([&] { return bench.shelf->entries().empty(); }));
    EXPECT_TRUE(bench.host->remarks.empty());  // the user stopped it: no word on it
    EXPECT_TRUE(kept_names(bench.folder()).empty());
}

TEST(ShelfDrops, ALongCopyLeftAloneIsKeptWhole) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    LongCopy copy(bench);
    // Set before the drop, so the copy meets it from its first ask.
    copy.held_at = 0;  // never held
    ASSERT_TRUE(bench.drop(one(bench.outside() / "Photos")));
    ASSERT_EQ(bench.shelf->entries().size(), 1u);
    const Entry& kept = bench.shelf->entries()[0];
    EXPECT_EQ(kept.item.bytes, 3 * LongCopy::mib);
    // The progress is cleared once the copy is done, and the subtitle goes back to kind and size.
    EXPECT_FALSE(kept.copied);
    EXPECT_EQ(only_tile(bench).subtitle, "Folder · 3.1 MB");
    EXPECT_EQ(kept_names(bench.folder()), std::vector<std::string>{"Photos"});
}

TEST(ShelfDrops, AFolderThatCannotFitIsRefusedBeforeItsFirstFileIsCopied) {
    ShelfBench bench;
    // 2 MiB to use for a folder of 3 MiB: each file would fit by itself, so it takes the sum of
    // all three to refuse it.
    bench.noted->set_free(room_margin + 2 * LongCopy::mib);
    ASSERT_TRUE(bench.started());
    LongCopy copy(bench);
    copy.held_at = 0;
    ASSERT_TRUE(bench.drop(one(bench.outside() / "Photos")));
    EXPECT_EQ(copy.asked_for_room(), 1);  // the folder's room, and no file's
    ASSERT_EQ(bench.host->remarks.size(), 1u);
    EXPECT_EQ(bench.host->remarks[0].text,
              "There is no room left on the disk for Photos, so I could not keep it.");
    EXPECT_TRUE(kept_names(bench.folder()).empty());
}

}  // namespace
}  // namespace quenlo::modules::shelf
