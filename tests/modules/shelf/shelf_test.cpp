/*
 * Drives a shelf the way a host would and checks what comes out: its entries, the files in its
 * folder, the saved list, and what the recording host and hands noted. Each Shelf test builds a
 * ShelfBench and calls started() before dropping anything, since a shelf catches nothing until its
 * list is loaded. Drops and key presses then go in, and as copies, reveals and moves to the Trash
 * finish later, a test polls through drop() or until() before it looks. Entries are numbered from
 * 1 in the order they were dropped, and presses name them by that number. The last two tests call
 * the numbering and naming functions directly, without a bench.
 */
#include "modules/shelf/shelf.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include "modules/shelf/shelf_fixture.hpp"
#include "modules/shelf/take.hpp"

namespace quenlo::modules::shelf {
namespace {

using testing::ShelfBench;
namespace carry = module::carry;
namespace fs = std::filesystem;

// The order of the paths is kept, which matters because entry numbers follow it. The vector is
// taken by value and walked by plain reference so that each string can be moved out; through a
// const reference std::move would quietly copy.
std::vector<carry::Thing> things(std::vector<std::string> paths) {
    std::vector<carry::Thing> out;
    for (auto& path : paths)
        out.emplace_back(carry::File{std::move(path)});
    return out;
}

// Writes a real PNG, so there is something to make a thumbnail of. The parent folder is made first
// because QImage::save does not create it. EXPECT is used, not ASSERT, because a failed ASSERT
// returns without a value and would not compile in a function that gives a path.
fs::path picture(const fs::path& path) {
    QImage image(40, 20, QImage::Format_RGB32);
    // A QImage built from a size alone has uninitialised pixels, so they are filled before saving.
    image.fill(Qt::red);
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    return path;
}

// Follows catcher() through its states: Nothing before the start, Links once loaded, Files with
// "texts" turned off, and Nothing again with "on" turned off. A shelf that is off also offers no
// card and no menu item.
TEST(Shelf, CatchesNothingBeforeItsListIsReadNorWhileOff) {
    ShelfBench bench;
    using module::carry::Catching;
    EXPECT_EQ(bench.shelf->catcher(), Catching::Nothing);
    ASSERT_TRUE(bench.started());
    EXPECT_EQ(bench.shelf->catcher(), Catching::Links);
    // Settings go in under item 0, which no entry uses, as entry numbers start at 1.
    bench.shelf->input({{"texts", 0}, module::Toggle{false}}, *bench.host);
    EXPECT_EQ(bench.shelf->catcher(), Catching::Files);
    bench.shelf->input({{"on", 0}, module::Toggle{false}}, *bench.host);
    EXPECT_EQ(bench.shelf->catcher(), Catching::Nothing);
    EXPECT_TRUE(bench.shelf->cards(*bench.tr).empty());
    EXPECT_TRUE(bench.shelf->menu(*bench.tr).empty());
}

// One drop of five things covers every kind at once, then the shelf is rebuilt over the same
// folders to show that the saved list carries the same entries.
TEST(Shelf, KeepsACopyOfEachKindOfDropAndTheCreatureHoldsIt) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    const fs::path file = bench.made("plan.pdf", "a plan");
    const fs::path tree = bench.outside() / "photos";
    bench.made("photos/day one/a.txt", "a");
    // The link's target is stored as written and resolved from the folder the link is in, so it
    // points inside "photos" in the original and in the copy alike.
    fs::create_symlink("day one/a.txt", tree / "link");
    const fs::path image = picture(bench.outside() / "red.png");

    std::vector<carry::Thing> dropped = things({file.string(), tree.string(), image.string()});
    dropped.emplace_back(carry::Link{"https://example.org/page", "Example"});
    dropped.emplace_back(carry::Text{"  Buy tiles\nand grout "});
    ASSERT_TRUE(bench.drop(std::move(dropped)));

    // A reference into the shelf, so it shows later changes such as the thumbnail. It ends with
    // the shelf that make() replaces, as `held` below ends with the host, so the last checks ask
    // bench.shelf afresh.
    const auto& entries = bench.shelf->entries();
    ASSERT_EQ(entries.size(), 5u);
    const std::vector<Kind> kinds{Kind::File, Kind::Folder, Kind::Image, Kind::Link, Kind::Text};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].item.kind, kinds[i]);
        EXPECT_EQ(entries[i].item.number, i + 1);
        // The time the fixture's `now` hand gives on every call.
        EXPECT_EQ(entries[i].item.added, 1'700'000'000u);
    }
    // Copies, with the originals left where they were.
    EXPECT_EQ(base::read_file(bench.folder() / "plan.pdf").value(), "a plan");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(base::read_file(bench.folder() / "photos" / "day one" / "a.txt").value(), "a");
    EXPECT_TRUE(fs::is_symlink(bench.folder() / "photos" / "link"));
    // Just the one byte of "day one/a.txt": the symbolic link in the same folder adds nothing to
    // the size.
    EXPECT_EQ(entries[1].item.bytes, 1u);
    EXPECT_EQ(entries[3].item.url, "https://example.org/page");
    EXPECT_EQ(entries[3].item.title, "Example");
    // The title is tidied for show: the outer spaces go and the line break becomes a space. The
    // file checked next still holds the text exactly as dropped.
    EXPECT_EQ(entries[4].item.title, "Buy tiles and grout");
    EXPECT_EQ(base::read_file(bench.folder() / entries[4].item.name).value(),
              "  Buy tiles\nand grout ");
    // drop() waits only until no entry is pending, and the thumbnail may come after that, so it
    // needs a wait of its own.
    ASSERT_TRUE(bench.until([&] { return entries[2].thumb.has_value(); }));

    // The creature holds the whole catch, the shelf's own copies, movable.
    ASSERT_FALSE(bench.host->carries.empty());
    const auto& held = bench.host->carries.back();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->count, 5u);
    EXPECT_EQ(held->paths.size(), 4u);  // the link has no file
    EXPECT_EQ(held->paths[0], (bench.folder() / "plan.pdf").string());
    EXPECT_TRUE(held->movable);
    EXPECT_EQ(held->sheet, 0);
    EXPECT_EQ(held->label, "plan.pdf");
    EXPECT_EQ(bench.host->gestures, std::vector<module::Gesture>{module::Gesture::Took});

    // The list says the same at the next start.
    bench.make();
    ASSERT_TRUE(bench.started());
    ASSERT_EQ(bench.shelf->entries().size(), 5u);
    EXPECT_EQ(bench.shelf->entries()[3].item.url, "https://example.org/page");
    EXPECT_EQ(bench.shelf->entries()[1].item.kind, Kind::Folder);
}

// The missing file comes first in the drop, so this also shows that one failure does not stop the
// files after it. The number it would have had is not looked at, only that no entry and no file
// remain.
TEST(Shelf, AFileThatVanishesBeforeItIsCopiedIsToldAndLeavesNothing) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    const fs::path kept = bench.made("kept.txt");
    const fs::path gone = bench.made("gone.txt");
    fs::remove(gone);
    ASSERT_TRUE(bench.drop(things({gone.string(), kept.string()})));
    ASSERT_EQ(bench.shelf->entries().size(), 1u);
    EXPECT_EQ(bench.shelf->entries()[0].item.name, "kept.txt");
    ASSERT_EQ(bench.host->remarks.size(), 1u);
    EXPECT_EQ(bench.host->remarks[0].text, "gone.txt was gone before I could keep it.");
    EXPECT_FALSE(fs::exists(bench.folder() / "gone.txt"));

    // A drop of nothing but a vanished file: nothing held, no catch.
    ShelfBench alone;
    // A second bench, so that its carries, gestures and remarks start out empty and can be checked
    // as such.
    ASSERT_TRUE(alone.started());
    ASSERT_TRUE(alone.drop(things({(alone.outside() / "never.txt").string()})));
    EXPECT_TRUE(alone.shelf->entries().empty());
    EXPECT_TRUE(alone.host->carries.empty());
    EXPECT_TRUE(alone.host->gestures.empty());
    EXPECT_EQ(alone.host->remarks.size(), 1u);
}

// A file from the support folder's "Dropped" is moved in, so its source must be gone afterwards,
// unlike a file from elsewhere, whose original stays. A path already inside the shelf makes no new
// copy and no new entry, but its entry is held again.
TEST(Shelf, APictureWrittenForTheDropMovesInAndOneFromTheShelfStays) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    const fs::path dropped = picture(bench.support() / "Dropped" / "dropped-1-0.png");
    ASSERT_TRUE(bench.drop(things({dropped.string()})));
    EXPECT_FALSE(fs::exists(dropped));
    ASSERT_EQ(bench.shelf->entries().size(), 1u);
    EXPECT_EQ(bench.shelf->entries()[0].item.kind, Kind::Image);
    EXPECT_TRUE(fs::exists(bench.folder() / "dropped-1-0.png"));
    // Dragged from the creature's hands back onto it: still one copy.
    ASSERT_TRUE(bench.drop(things({(bench.folder() / "dropped-1-0.png").string()})));
    EXPECT_EQ(bench.shelf->entries().size(), 1u);
    EXPECT_EQ(bench.shelf->held(), std::vector<std::uint16_t>{1});
    // Counts the direct children of the folder without going into subfolders. A second copy under
    // another name would make this 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(bench.folder()), fs::directory_iterator()),
              2);  // the picture and the thumbnails
}

// The second file is renamed rather than written over the first. The number goes before the
// extension, starting at 2, so with "notes.txt" and "notes 2.txt" there the next free name is
// "notes 3.txt". In ".thumbnails" the leading dot starts no extension, so the number goes at the
// end.
TEST(Shelf, TwoThingsOfOneNameAreKeptSideBySide) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    const fs::path a = bench.made("one/notes.txt", "first");
    const fs::path b = bench.made("two/notes.txt", "second");
    ASSERT_TRUE(bench.drop(things({a.string()})));
    ASSERT_TRUE(bench.drop(things({b.string()})));
    EXPECT_EQ(base::read_file(bench.folder() / "notes.txt").value(), "first");
    EXPECT_EQ(base::read_file(bench.folder() / "notes 2.txt").value(), "second");
    EXPECT_EQ(unique_name(bench.folder(), "notes.txt"), "notes 3.txt");
    EXPECT_EQ(unique_name(bench.folder(), ".thumbnails"), ".thumbnails 2");
}

TEST(Shelf, LinksAndTextsAreLeftOutWhenOnlyFilesAreTaken) {
    // The setting is written to settings.json by the bench before the shelf is made, so it is in
    // force from the start and no Toggle has to be sent.
    ShelfBench bench(R"({"shelf": {"texts": false}})");
    ASSERT_TRUE(bench.started());
    std::vector<carry::Thing> dropped;
    dropped.emplace_back(carry::Text{"hello"});
    dropped.emplace_back(carry::Link{"https://example.org", ""});
    bench.shelf->caught(std::move(dropped), *bench.host);
    // Checked straight after caught(), with no wait: a refused thing must not show up even as a
    // pending entry.
    EXPECT_TRUE(bench.shelf->entries().empty());
}

TEST(Shelf, APictureTheCreatureCouldNotWriteIsSaidInTheBubble) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    std::vector<carry::Thing> dropped;
    dropped.emplace_back(carry::Unkept{});
    bench.shelf->caught(std::move(dropped), *bench.host);
    EXPECT_TRUE(bench.shelf->entries().empty());
    ASSERT_EQ(bench.host->remarks.size(), 1u);
    EXPECT_EQ(bench.host->remarks[0].text,
              "I could not keep the picture: it could not be written to the disk.");
}

// What the creature window refused of a drop is said once, in the words of
// the copies a drop misses, and nothing of it is kept or held.
TEST(Shelf, WhatTheCreatureRefusedOfADropIsSaidOnce) {
    using Why = carry::Unkept::Why;
    // One drop: the things refused in it, whether a good file comes with them, and the single
    // remark expected for the whole of it.
    struct Case {
        const char* what;
        std::vector<carry::Unkept> refused;
        bool with_a_file;  // a file of the same drop is kept
        const char* said;
    };
    // In the "no room" row two things are refused for different reasons, and only the first,
    // disk.iso, is spoken of. A remark names the last part of the path; where the path is empty,
    // as in the last two rows, the wording does without a name.
    const Case cases[] = {
        {"a file gone",
         {{Why::Gone, "/elsewhere/gone.txt"}},
         false,
         "gone.txt was gone before I could keep it."},
        {"no room",
         {{Why::Room, "/elsewhere/disk.iso"}, {Why::Gone, "/elsewhere/b.txt"}},
         false,
         "There is no room left on the disk for disk.iso, so I could not keep it."},
        {"a pipe beside a kept file",
         {{Why::Special, "/elsewhere/fifo"}},
         true,
         "fifo is a pipe or a device, not a file I can keep."},
        {"unreadable",
         {{Why::Unreadable, "/elsewhere/secret.txt"}},
         false,
         "secret.txt could not be read, so I could not keep it."},
        {"a text with no room",
         {{Why::Room, ""}},
         false,
         "There is no room left on the disk for that, so I kept nothing."},
        {"nothing came",
         {{Why::Empty, ""}},
         false,
         "Nothing came with that drop, so I kept nothing: its program may have closed too soon."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bench for each row, because the host adds up its remarks, carries and gestures and
        // each row expects exactly one remark.
        ShelfBench bench;
        ASSERT_TRUE(bench.started());
        std::vector<carry::Thing> dropped;
        if (c.with_a_file)
            dropped.emplace_back(carry::File{bench.made("kept.txt").string()});
        for (const carry::Unkept& refused : c.refused)
            dropped.emplace_back(refused);
        ASSERT_TRUE(bench.drop(std::move(dropped)));
        ASSERT_EQ(bench.host->remarks.size(), 1u);
        EXPECT_EQ(bench.host->remarks[0].text, c.said);
        EXPECT_TRUE(bench.host->remarks[0].lasting) << "a reply is not paced as chatter is";
        EXPECT_EQ(bench.shelf->entries().size(), c.with_a_file ? 1u : 0u);
        // With nothing kept, the creature must hold nothing and make no gesture. The row with a
        // kept file is left out, as there a catch did happen.
        if (!c.with_a_file) {
            EXPECT_TRUE(bench.host->carries.empty());
            EXPECT_TRUE(bench.host->gestures.empty());
        }
    }
}

// Of the five listed items only the first one numbered 2 stays: item 1 has no file, item 3 has an
// unknown kind, the second 2 repeats a number already taken, and "../escape" is not a plain name.
// The file found in the folder is then added after it.
TEST(Shelf, TheListAgreesWithTheFolderAtStart) {
    ShelfBench bench;
    // A list naming a copy that is gone, a link, an entry of no kind, and a
    // number given twice; a file put in the folder by hand.
    ASSERT_TRUE(base::write_file(bench.list(), R"({"items": [
        {"number": 1, "kind": "file", "name": "gone.pdf"},
        {"number": 2, "kind": "link", "url": "https://example.org"},
        {"number": 3, "kind": "whatever", "name": "x"},
        {"number": 2, "kind": "link", "url": "https://twice.example.org"},
        {"number": 4, "kind": "file", "name": "../escape"}
    ], "version": 1})",
                                 base::Access::Private));
    ASSERT_TRUE(base::write_file(bench.folder() / "by hand.txt", "hi", base::Access::Private));
    // Copies a run that ended during a drop left half made.
    ASSERT_TRUE(
        base::write_file(bench.folder() / ".movie.mkv.part", "half", base::Access::Private));
    // A half-made copy can be a folder as well as a file. Both carry a leading dot and end in
    // ".part", and both must go at the start rather than be taken up as files put there by hand.
    fs::create_directories(bench.folder() / ".photos.part" / "day one");
    ASSERT_TRUE(bench.started());
    EXPECT_FALSE(fs::exists(bench.folder() / ".movie.mkv.part"));
    EXPECT_FALSE(fs::exists(bench.folder() / ".photos.part"));
    const auto& entries = bench.shelf->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].item.url, "https://example.org");
    EXPECT_EQ(entries[1].item.name, "by hand.txt");
    // One more than 2, the highest number that was kept. The rejected items 3 and 4 do not count,
    // or this would be 5.
    EXPECT_EQ(entries[1].item.number, 3u);
    EXPECT_EQ(entries[1].item.bytes, 2u);
    // The agreed list is written back.
    const Listed written = read_list(bench.list());
    ASSERT_EQ(written.items.size(), 2u);
    EXPECT_EQ(written.items[0].kind, Kind::Link);
    EXPECT_EQ(written.items[1].name, "by hand.txt");
}

// A list that can be read but not parsed is kept under another name with its bytes unchanged, and
// the entries are built from what lies in the folder. The host is also told of the problem.
TEST(Shelf, AnUnreadableListIsSetAsideAndTheFolderStillCounts) {
    ShelfBench bench;
    ASSERT_TRUE(base::write_file(bench.list(), "{not json", base::Access::Private));
    ASSERT_TRUE(base::write_file(bench.folder() / "kept.txt", "hi", base::Access::Private));
    ASSERT_TRUE(bench.started());
    ASSERT_EQ(bench.shelf->entries().size(), 1u);
    EXPECT_EQ(base::read_file(bench.support() / "shelf.unreadable.json").value(), "{not json");
    ASSERT_FALSE(bench.host->problems.empty());
    EXPECT_NE(bench.host->problems.back()->find("could not be read"), std::string::npos);
}

TEST(Shelf, AListThatCannotBeReadAtAllIsNeverReplaced) {
    ShelfBench bench;
    // A folder in the list's place reads as no file at all.
    fs::create_directories(bench.list() / "inside");
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.drop(things({bench.made("a.txt").string()})));
    // drop() waits for the copies, not for the attempt to save the list, so the problem is polled
    // for. The size is tested first, which keeps back() from being called on an empty list.
    ASSERT_TRUE(bench.until([&] {
        return bench.host->problems.size() >= 2 &&
               bench.host->problems.back()->find("could not be saved") != std::string::npos;
    }));
    // What stands in the list's place is untouched, and the dropped file was still copied: failing
    // to save the list does not undo a drop.
    EXPECT_TRUE(fs::is_directory(bench.list() / "inside"));
    EXPECT_TRUE(fs::exists(bench.folder() / "a.txt"));
}

// The entries are a.txt as 1, b.txt as 2 and the link as 3. An entry with a file stays, marked as
// leaving, until the Trash has answered; only then does it go, or stay for good if the Trash
// refused.
TEST(Shelf, RemovingMovesTheCopyToTheTrashUnlessTheTrashRefuses) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.drop(things({bench.made("a.txt").string(), bench.made("b.txt").string()})));
    std::vector<carry::Thing> link;
    link.emplace_back(carry::Link{"https://example.org", ""});
    ASSERT_TRUE(bench.drop(std::move(link)));
    ASSERT_EQ(bench.shelf->entries().size(), 3u);

    bench.press("remove", 1);
    bench.press("remove", 1);  // pressed twice before the Trash answered
    EXPECT_TRUE(bench.shelf->entries()[0].leaving);
    ASSERT_TRUE(bench.until([&] { return bench.shelf->entries().size() == 2; }));
    EXPECT_TRUE(bench.host->remarks.empty());
    // Exactly one path, so the second press did not ask the Trash again. read() copies the field
    // under the lock, as the worker may write to it.
    EXPECT_EQ(bench.noted->read(&testing::Noted::trashed),
              std::vector<fs::path>{bench.folder() / "a.txt"});
    // The holding follows: "a.txt" is no longer held.
    EXPECT_EQ(bench.shelf->held(), std::vector<std::uint16_t>{3});

    // A link leaves at once, with no Trash.
    bench.press("remove", 3);
    EXPECT_EQ(bench.shelf->entries().size(), 1u);

    {
        // The worker reads this flag under the same lock. The inner braces let go of it before the
        // press; held any longer, it would block the trash hand and until() would run out its 10
        // s.
        std::lock_guard guard(bench.noted->lock);
        bench.noted->trash_fails = true;
    }
    bench.press("clear");
    ASSERT_TRUE(bench.until([&] { return !bench.host->remarks.empty(); }));
    EXPECT_EQ(bench.host->remarks.back().text, "b.txt could not be moved to the Trash.");
    EXPECT_EQ(bench.shelf->entries().size(), 1u);
    EXPECT_TRUE(fs::exists(bench.folder() / "b.txt"));
    EXPECT_EQ(bench.host->gestures.back(), module::Gesture::Glad);
}

TEST(Shelf, TilesHoldRevealAndCopyTheirThing) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    std::vector<carry::Thing> dropped = things({bench.made("a.txt").string()});
    dropped.emplace_back(carry::Link{"https://example.org/x", ""});
    dropped.emplace_back(carry::Text{"some words"});
    ASSERT_TRUE(bench.drop(std::move(dropped)));
    // Empties the creature's hands after the drop, so that the carry seen next can only come from
    // pressing the tile.
    bench.carry_tapped();
    EXPECT_EQ(bench.host->carries.back(), std::nullopt);
    EXPECT_TRUE(bench.shelf->held().empty());

    bench.press("item", 1);
    ASSERT_TRUE(bench.host->carries.back());
    EXPECT_EQ(bench.host->carries.back()->paths,
              std::vector<std::string>{(bench.folder() / "a.txt").string()});
    bench.press("item", 1);  // pressed again: put away
    EXPECT_EQ(bench.host->carries.back(), std::nullopt);

    // The file is put as a path, the link as its address and the text as its words, even though
    // the text is kept as a file too. These are checked without a wait, while the reveals below
    // are polled for.
    bench.press("copy", 1);
    bench.press("copy", 2);
    bench.press("copy", 3);
    EXPECT_EQ(bench.noted->read(&testing::Noted::files_put),
              std::vector<Paths>{{bench.folder() / "a.txt"}});
    EXPECT_EQ(bench.noted->read(&testing::Noted::texts_put),
              (std::vector<std::string>{"https://example.org/x", "some words"}));

    bench.press("reveal", 1);
    bench.press("reveal_folder");
    ASSERT_TRUE(
        bench.until([&] { return bench.noted->read(&testing::Noted::revealed).size() == 2; }));
    const auto revealed = bench.noted->read(&testing::Noted::revealed);
    EXPECT_EQ(revealed[0], Paths{bench.folder() / "a.txt"});
    // Showing the whole folder names the files of the entries. The link has none, so three entries
    // give two paths.
    EXPECT_EQ(revealed[1], (Paths{bench.folder() / "a.txt", bench.folder() / "some words.txt"}));

    // Without a file manager to show them, the user is told, not left waiting.
    {
        std::lock_guard guard(bench.noted->lock);
        bench.noted->reveal_fails = true;
    }
    // Counted beforehand, so that the wait ends on a new remark and not on an earlier one.
    const std::size_t remarks = bench.host->remarks.size();
    bench.press("reveal_folder");
    ASSERT_TRUE(bench.until([&] { return bench.host->remarks.size() > remarks; }));
    EXPECT_EQ(bench.host->remarks.back().text, "No file manager could show the files.");
}

TEST(Shelf, ACopyDeletedFromTheFolderSaysSoAndIsNeitherCopiedNorHeld) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.drop(things({bench.made("a.txt").string(), bench.made("b.txt").string()})));
    // Builds the panel anew on each call, so it shows the shelf as it is at that moment. The tile
    // is returned as a copy because the panel goes away with the call; an unknown number gives an
    // empty tile, whose subtitle matches none of those expected.
    const auto tile = [&](std::uint16_t number) {
        const auto panel = bench.shelf->panel(*bench.tr);
        for (const auto& t : std::get<module::ui::block::Stall>(panel->blocks.at(0)).tiles) {
            if (t.number == number)
                return t;
        }
        return module::ui::StallTile{};
    };
    ASSERT_EQ(tile(1).subtitle, "TXT · 5 B");
    fs::remove(bench.folder() / "a.txt");

    // Opening the panel looks at the folder.
    bench.host->open = true;
    // The open flag alone does nothing: the shelf notices it in poll(), which until() calls in
    // each round.
    ASSERT_TRUE(bench.until([&] { return tile(1).subtitle == "File gone"; }));
    EXPECT_EQ(tile(1).dimmed, 1);
    EXPECT_EQ(tile(2).subtitle, "TXT · 5 B");
    std::vector<std::string> labels;
    for (const auto& action : tile(1).actions)
        labels.push_back(action.label);
    // A gone copy cannot be shown, so the reveal action is missing, and the last action speaks of
    // the shelf and not of the Trash.
    EXPECT_EQ(labels, (std::vector<std::string>{"Copy", "Take off the shelf"}));

    const std::vector<std::pair<const char*, const char*>> presses = {{"copy", "Copy"},
                                                                      {"item", "Hold"}};
    for (const auto& [key, name] : presses) {
        SCOPED_TRACE(name);
        const std::size_t remarks = bench.host->remarks.size();
        bench.press(key, 1);
        // Each press answers at once with one remark, so no wait is needed.
        ASSERT_EQ(bench.host->remarks.size(), remarks + 1);
        EXPECT_EQ(bench.host->remarks.back().text,
                  "a.txt is no longer in the shelf’s folder: it was deleted or moved.");
    }
    EXPECT_TRUE(bench.noted->read(&testing::Noted::files_put).empty());
    // What the creature held of the drop no longer holds the gone copy.
    const std::string a = (bench.folder() / "a.txt").string();
    ASSERT_FALSE(bench.host->carries.empty());
    const auto& carried = bench.host->carries.back();
    // Holding nothing is fine, and so is still holding b.txt; only the path of the gone copy must
    // not be there.
    EXPECT_TRUE(!carried ||
                std::find(carried->paths.begin(), carried->paths.end(), a) == carried->paths.end());

    // A copy gone before the panel looked is found at the press too.
    fs::remove(bench.folder() / "b.txt");
    bench.press("copy", 2);
    EXPECT_TRUE(bench.noted->read(&testing::Noted::files_put).empty());
    EXPECT_EQ(tile(2).subtitle, "File gone");

    // Taken off, it is forgotten without asking the Trash.
    bench.press("remove", 1);
    EXPECT_EQ(bench.shelf->entries().size(), 1u);
    EXPECT_TRUE(bench.noted->read(&testing::Noted::trashed).empty());
}

// The folder is followed: a copy deleted by hand is known at once, and the
// card names the newest thing still there, without the panel being opened.
TEST(Shelf, ACopyDeletedByHandIsKnownAtOnceAndNoLongerNamedOnTheCard) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    // Gives an empty string when the card has no note, so that the comparisons inside until() work
    // in any state.
    const auto note = [&] { return bench.shelf->cards(*bench.tr).at(0).note.value_or(""); };
    ASSERT_TRUE(bench.drop(things({bench.made("a.txt").string()})));
    ASSERT_TRUE(bench.drop(things({bench.made("b.txt").string()})));
    EXPECT_EQ(bench.noted->followed, bench.folder());
    ASSERT_TRUE(bench.noted->folder_changed);
    EXPECT_EQ(note(), "b.txt");

    fs::remove(bench.folder() / "b.txt");
    // The fixture's watch hand follows nothing by itself; it only stores the callback, so the test
    // plays the change by calling it. The shelf's answer shows in a later poll, hence the wait.
    bench.noted->folder_changed();
    ASSERT_TRUE(bench.until([&] { return note() == "a.txt"; }));
    EXPECT_TRUE(bench.find("b.txt")->gone);
    // A gone entry still counts until the user takes it off, so the card says two while its note
    // names a.txt, the newest one still there.
    EXPECT_EQ(bench.shelf->cards(*bench.tr).at(0).value, "2 things") << "still on the shelf";

    fs::remove(bench.folder() / "a.txt");
    bench.noted->folder_changed();
    ASSERT_TRUE(bench.until([&] { return note() == "File gone"; }));
}

// The same path is given away three times with different flags, and only the last, moved and not
// kept as well, removes its entry. The creature's hands are emptied even after a plain copy.
TEST(Shelf, DraggingTheCopiesAwayTakesThemOffTheShelfOnlyWhenMoved) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    ASSERT_TRUE(bench.drop(things({bench.made("a.txt").string(), bench.made("b.txt").string()})));
    const std::string a = (bench.folder() / "a.txt").string();

    bench.shelf->gave(carry::Given{{a}, false, false}, *bench.host);  // copied out
    EXPECT_EQ(bench.shelf->entries().size(), 2u);
    EXPECT_EQ(bench.host->carries.back(), std::nullopt);

    bench.shelf->gave(carry::Given{{a}, true, true}, *bench.host);  // moved, but kept too
    EXPECT_EQ(bench.shelf->entries().size(), 2u);

    bench.shelf->gave(carry::Given{{a}, true, false}, *bench.host);
    ASSERT_EQ(bench.shelf->entries().size(), 1u);
    EXPECT_EQ(bench.shelf->entries()[0].item.name, "b.txt");
    // Reads the list from the disk, which may be written after the entry has left the shelf, so it
    // is polled.
    ASSERT_TRUE(bench.until([&] { return read_list(bench.list()).items.size() == 1; }));
}

TEST(Shelf, ThePanelShowsATilePerThingNewestFirst) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    auto empty = bench.shelf->panel(*bench.tr);
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->blocks.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<module::ui::block::Hint>(empty->blocks[0]));

    std::vector<carry::Thing> dropped = things({bench.made("report.pdf", "12345").string()});
    dropped.emplace_back(carry::Link{"https://user@example.org:8080/a?b", ""});
    ASSERT_TRUE(bench.drop(std::move(dropped)));
    // Kept in a variable because `stall` and the tiles below are references into it.
    const auto panel = bench.shelf->panel(*bench.tr);
    ASSERT_TRUE(panel);
    const auto& stall = std::get<module::ui::block::Stall>(panel->blocks.at(0));
    ASSERT_EQ(stall.tiles.size(), 2u);
    const auto& link = stall.tiles[0];
    EXPECT_TRUE(std::holds_alternative<module::ui::art::Link>(link.art));
    // The title keeps only the host and port of the address: "user@" before it and "/a?b" after it
    // are left out. The card's note below uses the same title.
    EXPECT_EQ(link.title, "example.org:8080");
    EXPECT_EQ(link.actions.size(), 2u);  // copy, take off
    const auto& pdf = stall.tiles[1];
    EXPECT_EQ(std::get<module::ui::art::Document>(pdf.art).label, "PDF");
    EXPECT_EQ(pdf.subtitle, "PDF · 5 B");
    EXPECT_EQ(pdf.key, (module::ControlKey{"item", 1}));
    EXPECT_EQ(pdf.actions.size(), 3u);  // reveal, copy, trash
    // 1 while the entry has not been seen; the end of the test shows it fall to 0 after a poll
    // with the panel open.
    EXPECT_EQ(pdf.badge, 1);
    // The name the bench gives the creature, so the help text is filled in and not left with a
    // placeholder.
    EXPECT_NE(pdf.help.find("Olive"), std::string::npos);
    EXPECT_EQ(stall.actions.size(), 3u);

    const auto cards = bench.shelf->cards(*bench.tr);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].value, "2 things");
    EXPECT_EQ(cards[0].note, "example.org:8080");

    const auto sections = bench.shelf->settings(*bench.tr);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(std::get<module::ui::control::Toggle>(sections[0].controls[0]).label,
              "Keep what is dropped on Olive");
    EXPECT_EQ(sections[0].anchor, (module::ControlKey{"on", 0}));

    // Seen once the panel is open.
    bench.host->open = true;
    bench.shelf->poll(*bench.host, {});
    const auto seen = bench.shelf->panel(*bench.tr);
    EXPECT_EQ(std::get<module::ui::block::Stall>(seen->blocks.at(0)).tiles[1].badge, 0);
}

TEST(Shelf, ItsMenuItemsFormItsOwnGroup) {
    ShelfBench bench;
    ASSERT_TRUE(bench.started());
    EXPECT_EQ(bench.shelf->menu(*bench.tr).size(), 1u);
    ASSERT_TRUE(bench.drop(things({bench.made("a.txt").string()})));
    const auto items = bench.shelf->menu(*bench.tr);
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items)
        EXPECT_EQ(item.place, 1);
    // Puts down what the drop left in the creature's hands, so that the carry checked next comes
    // from the menu item.
    bench.carry_tapped();
    bench.shelf->input(module::Input{items[0].key, module::Press{}}, *bench.host);
    ASSERT_TRUE(bench.host->carries.back());
    EXPECT_EQ(bench.host->carries.back()->label, "a.txt");
}

// Numbers go on from the highest, so {3, 1} gives 4 and the gap at 2 is left alone. After 65535
// there is no higher 16-bit number, so the lowest free one is used: {1, 65535} gives 2. An empty
// shelf starts at 1, which leaves 0 for controls that belong to no entry.
TEST(ShelfNumbers, CountOnFromTheHighestAndFillGapsAtTheEnd) {
    EXPECT_EQ(next_number({}), 1);
    const std::vector<std::uint16_t> some{3, 1};
    EXPECT_EQ(next_number(some), 4);
    const std::vector<std::uint16_t> top{1, 65535};
    EXPECT_EQ(next_number(top), 2);
}

TEST(ShelfNames, KeepTheirOwnNameMadeSafe) {
    EXPECT_EQ(name_for("/a/b/report.pdf"), "report.pdf");
    // A path ending in a slash has an empty last part, so the folder's name has to come from the
    // part before it.
    EXPECT_EQ(name_for("/a/b/folder/"), "folder");
    // The byte E9 alone is not valid UTF-8, so it is replaced by U+FFFD, which is the three bytes
    // EF BF BD.
    EXPECT_EQ(name_for(std::string("/a/caf\xE9.txt")), "caf\xEF\xBF\xBD.txt");
    // The root has no name of its own, so a fixed one stands in.
    EXPECT_EQ(name_for("/"), "Dropped");
    // Names that would lead out of the shelf's folder are refused, the rule that also keeps
    // "../escape" out of the list read at the start.
    EXPECT_FALSE(is_plain_name(".."));
    EXPECT_FALSE(is_plain_name("a/b"));
    // The form of a half-made copy, the same as the leftovers cleared away at the start.
    EXPECT_TRUE(is_own_name(".notes.txt.part"));
}

}  // namespace
}  // namespace quenlo::modules::shelf
