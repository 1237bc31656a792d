/*
 * Pins how the memories are kept in memory.json and how an earlier memory.txt is taken over into
 * it. Memory::read looks for the JSON file, imports the text file when there is one to import, and
 * gives an error for what it cannot or will not read; Memory::write stores the whole Store or,
 * when that is empty, clears the files away. Each test lays out its own temporary folder, runs one
 * or two of these calls and then checks both the result and the files left behind. Damaged input
 * is never dropped silently: it stays where it is until set_aside moves it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "base/log.hpp"
#include "modules/brain/fixture.hpp"
#include "modules/brain/memory/file.hpp"
#include "test_support/logged.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::memory {
namespace {

namespace fs = std::filesystem;
using test::read_text;
using test_support::TempFolder;

// Seconds since the epoch, fixed so that the times in the expected file text are the same on each
// run.
constexpr std::uint64_t NOW = 1'800'000'000;

// Binary mode and a string_view keep every byte, line ends and nuls included. The stream is a
// temporary, closed at the end of the statement, so the file is complete before the next step
// reads it.
void write(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

unsigned mode_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// With no folder there is nowhere to keep anything: reading gives an empty Store and writing
// reports success without storing, so callers need no special case.
TEST(MemoryFile, WithoutAFolderNothingHappens) {
    const Memory memory(std::nullopt);
    EXPECT_EQ(memory.read(NOW), Store{});
    Store store;
    store.add("Likes tea", Kind::Likes, Source::Written, NOW);
    EXPECT_TRUE(memory.write(store));
    EXPECT_EQ(memory.path(), std::nullopt);
}

TEST(MemoryFile, WrittenPrivatelyInItsOrderAndReadBack) {
    TempFolder folder;
    const Memory memory(folder.path());
    EXPECT_EQ(memory.read(NOW), Store{});
    EXPECT_FALSE(fs::exists(folder.path() / "memory.json"));

    Store store;
    store.add("Likes tea", Kind::Likes, Source::Asked, NOW);
    store.propose("Plays chess", Kind::About, NOW, std::string("Plays draughts"));
    // The day is a count of whole days since the epoch: 1800000000 / 86400 gives 20833, as in the
    // file below.
    store.checks = Checks{NOW / 86400, 2};
    ASSERT_TRUE(memory.write(store));
    const fs::path file = folder.path() / "memory.json";
    EXPECT_EQ(mode_of(file), 0600u);
    // No working copy under this name may remain once the write is done.
    EXPECT_FALSE(fs::exists(folder.path() / "memory.json.new"));
    EXPECT_EQ(read_text(file), R"({
  "items": [
    {
      "id": 1,
      "text": "Likes tea",
      "kind": "likes",
      "added": 1800000000,
      "source": "asked",
      "used": 0
    }
  ],
  "proposed": [
    {
      "text": "Plays chess",
      "kind": "about",
      "at": 1800000000,
      "replaces": "Plays draughts"
    }
  ],
  "checks": {
    "day": 20833,
    "count": 2
  }
}
)");
    auto read = memory.read(NOW);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, store);
    // The file holds no id for a proposal, so reading numbers it afresh. It gets 1, the number
    // propose gave it, or the stores would not be equal.
    EXPECT_EQ(read->proposed[0].id, 1u);

    // Nothing worth keeping: the file goes, and going again is no error.
    write(folder.path() / "memory.txt", "old\n");
    EXPECT_TRUE(memory.write(Store{}));
    EXPECT_FALSE(fs::exists(file));
    // The earlier file must go as well: left there, the next read would import it and bring back
    // memories that were just cleared.
    EXPECT_FALSE(fs::exists(folder.path() / "memory.txt"));
    EXPECT_TRUE(memory.write(Store{}));
}

// Unknown words are forgiven, wrong shapes are not. "Likes" with a capital is no known kind and
// becomes About, the unknown source "typed" becomes Written, and the extra key "other" is passed
// over. A kind may also be an object with the name as its key.
TEST(MemoryFile, LenientWordsStrictForm) {
    auto read = from_text(R"({"items": [{"id": 3, "text": "A", "kind": "Likes", "source": "typed"},
        {"id": 4, "text": "B", "kind": {"ongoing": null}, "source": "earlier", "used": 9}],
        "other": 1})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->items[0].kind, Kind::About);
    EXPECT_EQ(read->items[0].source, Source::Written);
    EXPECT_EQ(read->items[1].kind, Kind::Ongoing);
    EXPECT_EQ(read->items[1].used, 9u);
    // Each of these breaks one rule: an item needs an id and a text, a proposal a text, numbers
    // must fit (4294967296 is one more than 32 bits hold), lists must be lists, and a key may
    // appear once.
    const char* broken[] = {
        R"({"items": [{"id": 1}]})",
        R"({"items": [{"text": "x"}]})",
        R"({"items": [{"id": 1, "text": "x", "added": -1}]})",
        R"({"items": [{"id": 4294967296, "text": "x"}]})",
        R"({"proposed": [{"kind": "about"}]})",
        R"({"items": {}})",
        R"({"checks": {"day": "x"}})",
        R"({"items": [], "items": []})",
        R"([1, 2])",
        "not json",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(from_text(text));
    }
}

TEST(MemoryFile, TheEarlierFileIsImportedOnce) {
    TempFolder folder;
    const Memory memory(folder.path());
    // The 50 words differ by their number, so no two pieces of the line are alike; a repeated
    // piece would be left out like the second "same same". 17 words make 17 * 9 - 1 = 152 bytes
    // and 18 would make 161, one over the limit of 160. The line thus splits into 17, 17 and 16
    // words: 152, 152 and 143 bytes.
    std::string long_line;
    for (int i = 0; i < 50; ++i)
        long_line += "chest" + std::to_string(100 + i) + " ";
    std::string long_word;
    for (int i = 0; i < 400; ++i)
        long_word += static_cast<char>('a' + i % 26);
    write(folder.path() / "memory.txt",
          "likes green tea\r\n\nlikes green tea.\nmy password is x\nsame same\nsame same\n" +
              long_line + "\n" + long_word + "\n");
    // Takes the name the imported file would get, so the import has to find another,
    // memory-2.txt.old, and must not overwrite this one.
    write(folder.path() / "memory.txt.old", "taken");
    auto read = memory.read(NOW);
    ASSERT_TRUE(read);
    std::vector<std::size_t> lengths;
    for (const auto& item : read->items) {
        EXPECT_EQ(item.source, Source::Earlier);
        lengths.push_back(item.text.size());
    }
    EXPECT_EQ(read->items[0].text, "Likes green tea");
    EXPECT_EQ(read->items[0].kind, Kind::Likes);
    // Lines already kept and secrets are left out; the long line is cut
    // between words, the long word in 160, 160 and 80.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{15, 9, 152, 152, 143, 160, 160, 80}));
    EXPECT_TRUE(fs::exists(folder.path() / "memory.json"));
    EXPECT_FALSE(fs::exists(folder.path() / "memory.txt"));
    EXPECT_TRUE(fs::exists(folder.path() / "memory-2.txt.old"));
    // Read again, it is the JSON file's.
    EXPECT_EQ(memory.read(NOW + 5), *read);

    // A file of blank lines has nothing to import. It still goes, so that it is not looked at
    // again, and no empty memory.json is made for it.
    TempFolder blank;
    write(blank.path() / "memory.txt", "\n  \n");
    EXPECT_EQ(Memory(blank.path()).read(NOW), Store{});
    EXPECT_FALSE(fs::exists(blank.path() / "memory.txt"));
    EXPECT_FALSE(fs::exists(blank.path() / "memory.json"));
}

TEST(MemoryFile, AnUnreadableFileIsSetAsideUnderAFreeName) {
    TempFolder folder;
    const fs::path file = folder.path() / "memory.json";
    write(file, "{broken");
    EXPECT_FALSE(Memory(folder.path()).read(NOW));
    ASSERT_TRUE(set_aside(file));
    EXPECT_FALSE(fs::exists(file));
    int aside = 0;
    // Counted by the start of the name, since the rest of it is not fixed.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        aside += entry.path().filename().string().starts_with("memory.unreadable-") ? 1 : 0;
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(set_aside(file));  // nothing there: nothing to do

    write(folder.path() / "a.txt", "");
    write(folder.path() / "a-2.txt", "");
    // A free name is given back as it is. Otherwise a number goes before the extension, starting
    // at 2: a.txt and a-2.txt are taken, so a-3.txt is next.
    EXPECT_EQ(untaken(folder.path() / "a.txt"), folder.path() / "a-3.txt");
    EXPECT_EQ(untaken(folder.path() / "b.txt"), folder.path() / "b.txt");
}

TEST(MemoryFile, ADamagedFileIsKeptAndTheLogNamesIt) {
    TempFolder folder;
    const fs::path file = folder.path() / "memory.json";
    write(file, "{broken");
    // The read only reports the damage, with one warning that names the file and the reason; it
    // does not move the file.
    const auto said = test_support::warnings_of([&] { (void)Memory(folder.path()).read(NOW); });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].starts_with("the memories in " + file.string() + " cannot be read ("))
        << said[0];
    EXPECT_TRUE(said[0].ends_with("; the file is kept")) << said[0];
    EXPECT_TRUE(fs::exists(file));
}

TEST(MemoryFile, WhatIsNotARegularFileIsRefusedAtOnce) {
    for (const char* name : {"memory.json", "memory.txt"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
        // does here. A read that did not check the file's type first could hang the test.
        ASSERT_EQ(::mkfifo((folder.path() / name).c_str(), 0600), 0);
        const auto said = test_support::warnings_of([&] {
            const auto read = Memory(folder.path()).read(NOW);
            // A wrong result is turned into a warning of its own, so it shows up in "said": either
            // there are two warnings instead of one, or the single one does not name the file.
            if (read || read.error() != "not a regular file")
                quenlo::log::warned("the read did not refuse the pipe");
        });
        ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said[0]);
        EXPECT_NE(said[0].find(name), std::string::npos) << said[0];
    }
}

TEST(MemoryFile, TheEarlierFileInAnotherEncodingImportsAsText) {
    TempFolder folder;
    // Byte E9 followed by a space is not valid UTF-8, so it comes in as one U+FFFD and the words
    // around it survive.
    write(folder.path() / "memory.txt", "likes caf\xe9 au lait\n");  // Latin-1
    const auto read = Memory(folder.path()).read(NOW);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->items.size(), 1u);
    EXPECT_EQ(read->items[0].text, "Likes caf\uFFFD au lait");
    EXPECT_EQ(Memory(folder.path()).read(NOW), *read) << "memory.json reads back the same";
}

TEST(MemoryFile, ABinaryEarlierFileImportsNoControlCharacter) {
    // As a binary put in its place would be: NUL bytes, escapes, bytes that are no UTF-8.
    TempFolder folder;
    const char lines[] = "likes \0tea\x01\x02 \x1b[2Jgreen\x7f\xff\n\0\0\x1b]0;x\x07\n";
    // The length is given because the text holds nuls, where a plain conversion would stop; the 1
    // taken off is the literal's own closing nul. The loop then adds each of the 256 byte values
    // once.
    std::string binary(lines, sizeof lines - 1);
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    write(folder.path() / "memory.txt", binary);
    const auto read = Memory(folder.path()).read(NOW);
    ASSERT_TRUE(read);
    ASSERT_FALSE(read->items.empty());
    // The nuls, the lone controls and the whole escape sequence, "[2J" included, leave nothing
    // behind, while the FF byte, which is no UTF-8, becomes U+FFFD.
    EXPECT_EQ(read->items[0].text, "Likes tea green\uFFFD");
    for (const Item& item : read->items) {
        SCOPED_TRACE(item.text);
        for (const char c : item.text) {
            // Where char is signed, the bytes of U+FFFD would be negative and fail the test
            // against 0x20 without this cast.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << static_cast<int>(byte);
        }
    }
    // A memory.json holding control characters (an older version's) reads back clean.
    TempFolder older;
    write(
        older.path() / "memory.json",
        R"({"items": [{"id": 1, "text": "Likes\u0000 tea\u001b[31m"}], "proposed": [{"text": "x\u0007y"}]})");
    const auto back = Memory(older.path()).read(NOW);
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->items.size(), 1u);
    EXPECT_EQ(back->items[0].text, "Likes tea");
    ASSERT_EQ(back->proposed.size(), 1u);
    EXPECT_EQ(back->proposed[0].text, "xy");
}

TEST(MemoryFile, TheEarlierFileIsNeverReadThroughALink) {
    // A link planted in its place would hand any file of the user's to the memory.
    TempFolder folder;
    // The line is one that would import well, so only the refusal of the link can keep it out. The
    // link stays in place and no memory.json is made.
    write(folder.path() / "secret", "likes the key under the mat\n");
    fs::create_symlink(folder.path() / "secret", folder.path() / "memory.txt");
    const auto read = Memory(folder.path()).read(NOW);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "is a link");
    EXPECT_FALSE(fs::exists(folder.path() / "memory.json"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "memory.txt"));
}

}  // namespace
}  // namespace quenlo::modules::brain::memory
