/*
 * Checks settings that are saved within the call that writes them, so a test can look at the file
 * as soon as write() returns. A test puts text into settings.json, Prefs::open loads it into
 * memory, and reads turn one section into a record or say why it does not fit. A write merges its
 * one section with the file as it then stands and writes the whole anew. Opening changes nothing
 * on disk; text that does not parse is set aside by the first write, while a file that cannot be
 * read at all blocks saving.
 */
#include "base/prefs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "base/files.hpp"
#include "test_support/full_disk.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::prefs {
namespace {

namespace fs = std::filesystem;

// A record in the manner of a module's settings.
struct BatteryPrefs {
    // These defaults are also what a module reads when its section is absent or does not fit.
    bool on = true;
    bool react = true;

    // Starts from the defaults, so a field the section lacks keeps its own: {"on": false} gives on
    // = false, react = true. The array [false] gives the same, its first item going to on.
    static std::expected<BatteryPrefs, std::string> deserialize(const json::Value& value) {
        BatteryPrefs prefs;
        json::Record record(value, "BatteryPrefs");
        record.field("on", prefs.on).field("react", prefs.react);
        if (auto done = record.finish(); !done)
            return std::unexpected(done.error());
        return prefs;
    }
    // Writes both fields, defaults included. A section replaced by a record loses whatever the
    // record has no field for.
    json::Value serialize() const { return {{"on", on}, {"react", react}}; }
    bool operator==(const BatteryPrefs&) const = default;
};

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void put(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Keeps the nine permission bits and drops the file type. info starts zeroed, so a failed stat()
// shows as mode 0, which no test expects.
mode_t mode_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

class PrefsFile : public ::testing::Test {
  protected:
    fs::path folder() const { return temp_.path() / "support"; }
    fs::path file() const { return folder() / "settings.json"; }
    void seed(std::string_view text) {
        fs::create_directories(folder());
        put(file(), text);
    }

  private:
    test_support::TempFolder temp_;
};

TEST_F(PrefsFile, NoFileGivesDefaultsAndTheFirstWriteMakesIt) {
    Prefs prefs = Prefs::open(folder());
    EXPECT_FALSE(prefs.error());
    // record is usable in either case; text is set only when there is something to tell, such as a
    // misfit.
    const auto [record, text] = prefs.module("battery").read<BatteryPrefs>();
    EXPECT_EQ(record, BatteryPrefs{});
    EXPECT_FALSE(text);
    EXPECT_FALSE(fs::exists(folder()));  // opening writes nothing

    ASSERT_TRUE(prefs.module("battery").write(BatteryPrefs{.on = false}));
    EXPECT_EQ(contents(file()),
              "{\n"
              "  \"battery\": {\n"
              "    \"on\": false,\n"
              "    \"react\": true\n"
              "  }\n"
              "}\n");
    // Owner only for both: the file 0600, and the folder, which the write had to create, 0700.
    EXPECT_EQ(mode_of(file()), 0600u);
    EXPECT_EQ(mode_of(folder()), 0700u);
    EXPECT_FALSE(fs::exists(folder() / "settings.json.tmp"));
    EXPECT_EQ(prefs.module("battery").read<BatteryPrefs>().first, BatteryPrefs{.on = false});
}

TEST_F(PrefsFile, BrokenContentIsKeptUntilTheFirstWriteSetsItAside) {
    struct Case {
        std::string name;
        std::string text;
        std::string error;
    };
    // Columns count from 1. Input that ends too early is reported one past its last byte: the
    // truncated text has 21 bytes, hence column 22. A bad byte is reported where it stands: \xE9
    // is byte 14. In the last case the error is the missing end, not the key given twice, which
    // alone does not make a file unreadable.
    const Case cases[] = {
        {"empty", "", "EOF while parsing a value at line 1 column 1"},
        {"array", "[{\"battery\": {}}]", "not a JSON object"},
        {"truncated", "{\"battery\": {\"on\": tr", "EOF while parsing a value at line 1 column 22"},
        {"not utf-8", "{\"note\": \"caf\xE9\"}", "invalid UTF-8 at line 1 column 14"},
        {"too deep", std::string(10000, '['),
         "nested more than 128 levels deep at line 1 column 129"},
        {"duplicate at top", "{\"a\": 1, \"a\": 2",
         "EOF while parsing an object at line 1 column 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find settings.unreadable.json taken by the first, and
        // its content would be set aside under a numbered name.
        fs::remove_all(folder());
        seed(c.text);
        Prefs prefs = Prefs::open(folder());
        ASSERT_TRUE(prefs.error());
        EXPECT_EQ(prefs.error()->display(), "settings.json cannot be read: " + c.error);
        EXPECT_TRUE(prefs.map().empty());
        const auto [record, text] = prefs.module("battery").read<BatteryPrefs>();
        EXPECT_EQ(record, BatteryPrefs{});
        EXPECT_EQ(text, "settings.json cannot be read: " + c.error);
        EXPECT_EQ(contents(file()), c.text);  // opening changed nothing

        ASSERT_TRUE(prefs.write("install", json::Value{{"asked", true}}));
        EXPECT_EQ(contents(folder() / "settings.unreadable.json"), c.text);
        // Only install is there: memory was empty after the failed reading, and nothing is
        // salvaged from the old text.
        EXPECT_EQ(contents(file()), "{\n  \"install\": {\n    \"asked\": true\n  }\n}\n");
        EXPECT_FALSE(prefs.error());  // cleared by the write
    }
}

TEST_F(PrefsFile, SetAsideTakesTheFirstFreeNumberAndSaysSoOnce) {
    seed("not json");
    // Names are tried in the order settings.unreadable.json, -2, -3; with the first two taken, the
    // third is used.
    put(folder() / "settings.unreadable.json", "older");
    fs::create_directory(folder() / "settings.unreadable-2.json");  // any kind of entry counts
    Prefs prefs = Prefs::open(folder());
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(prefs.write("told", json::Value::object()));
    // By now the file parses, so the second write sets nothing aside and logs nothing.
    ASSERT_TRUE(prefs.write("told", json::Value::array()));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "quenlo: settings: settings.json could not be read (expected ident at line 1 column "
              "2), so it was set aside as " +
                  (folder() / "settings.unreadable-3.json").string() + "\n");
    EXPECT_EQ(contents(folder() / "settings.unreadable.json"), "older");
    EXPECT_TRUE(fs::is_directory(folder() / "settings.unreadable-2.json"));
    EXPECT_EQ(contents(folder() / "settings.unreadable-3.json"), "not json");
    EXPECT_FALSE(fs::exists(folder() / "settings.unreadable-1.json"));
}

TEST_F(PrefsFile, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder in the file's place.
    fs::create_directories(file() / "inside");
    Prefs prefs = Prefs::open(folder());
    ASSERT_TRUE(prefs.error());
    EXPECT_EQ(prefs.error()->display(), "settings.json cannot be read: is a folder");
    // The write has to fail rather than set the entry aside: that is done only for content that
    // was read and did not parse.
    const auto written = prefs.module("battery").write(BatteryPrefs{});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(),
              "settings.json cannot be saved: the file cannot be read: is a folder");
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
    EXPECT_FALSE(fs::exists(folder() / "settings.unreadable.json"));
    EXPECT_TRUE(prefs.error());  // the opening error stands

    // A read that fails half-way (an I/O error): the link is left as it is.
    fs::remove_all(file());
    // /proc/self/mem opens like a regular file, but reading it from offset 0 fails, as no memory
    // is mapped there. So the open succeeds and the read does not.
    fs::create_symlink("/proc/self/mem", file());
    Prefs failing = Prefs::open(folder());
    ASSERT_TRUE(failing.error());
    EXPECT_EQ(failing.error()->display(), "settings.json cannot be read: input/output error");
    EXPECT_FALSE(failing.write("told", json::Value::object()));
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_FALSE(fs::exists(folder() / "settings.unreadable.json"));

    // A pipe in the file's place is not opened (the read would wait forever).
    fs::remove_all(file());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    Prefs piped = Prefs::open(folder());
    ASSERT_TRUE(piped.error());
    EXPECT_EQ(piped.error()->display(), "settings.json cannot be read: not a regular file");
    EXPECT_FALSE(piped.write("told", json::Value::object()));
    EXPECT_EQ(fs::status(file()).type(), fs::file_type::fifo);

    // A file the user may not read (permissions do not bind the superuser).
    if (::geteuid() != 0) {
        fs::remove_all(file());
        seed("{\"battery\": {\"on\": false}}");
        ::chmod(file().c_str(), 0000);
        // The folder itself stays writable, so a rename over the file would succeed. The save has
        // to refuse because it cannot merge with sections it cannot see.
        Prefs locked = Prefs::open(folder());
        ASSERT_TRUE(locked.error());
        EXPECT_EQ(locked.error()->display(), "settings.json cannot be read: permission denied");
        EXPECT_EQ(locked.write("told", json::Value::object()).error().display(),
                  "settings.json cannot be saved: the file cannot be read: permission denied");
        ::chmod(file().c_str(), 0600);
        EXPECT_EQ(contents(file()), "{\"battery\": {\"on\": false}}");
        EXPECT_FALSE(fs::exists(folder() / "settings.unreadable.json"));
    }
}

TEST_F(PrefsFile, AFailedSaveKeepsMemoryAndFile) {
    seed("{\"battery\": {\"on\": false, \"react\": false}}");
    Prefs prefs = Prefs::open(folder());
    const test_support::FullDisk full;  // no room on the disk
    const auto written = prefs.module("battery").write(BatteryPrefs{});
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().starts_with("settings.json cannot be saved: ")) << written.error();
    // Saved at once, a failed write leaves memory at the old value; a save written behind keeps
    // the new one for the next try.
    EXPECT_EQ(prefs.map(), json::Value::parse(R"({"battery": {"on": false, "react": false}})"));
    EXPECT_EQ(contents(file()), "{\"battery\": {\"on\": false, \"react\": false}}");
}

TEST_F(PrefsFile, AMisfitCostsOnlyItsSection) {
    // battery is a number, shelf lacks a field, told is an array and welcome is no battery record.
    // The file as a whole is a valid object, so open reports no error.
    seed(R"({"battery": 3, "shelf": {"on": false}, "told": [false], "welcome": {"a": 1}})");
    Prefs prefs = Prefs::open(folder());
    EXPECT_FALSE(prefs.error());
    const auto [record, text] = prefs.module("battery").read<BatteryPrefs>();
    EXPECT_EQ(record, BatteryPrefs{});
    EXPECT_EQ(text,
              "the battery settings do not fit: invalid type: integer `3`, expected struct "
              "BatteryPrefs");
    EXPECT_EQ(prefs.module("shelf").read<BatteryPrefs>().first, BatteryPrefs{.on = false});
    // The app's own sections.
    const auto told = prefs.read<BatteryPrefs>("told");
    ASSERT_TRUE(told);  // an array is a record's other form
    EXPECT_EQ(*told, BatteryPrefs{.on = false});
    EXPECT_EQ(prefs.read<json::Value>("welcome").value(), json::Value::parse(R"({"a": 1})"));
    // An absent section reads as null when asked for as a plain value, and as the defaults when
    // asked for as a record.
    EXPECT_EQ(prefs.read<json::Value>("brain").value(), json::Value());
    EXPECT_EQ(prefs.read<BatteryPrefs>("absent").value(), BatteryPrefs{});
    // Unlike module().read, which falls back to the defaults and adds a text, this read returns
    // the misfit as an error with its kind and section.
    const auto misfit = prefs.read<BatteryPrefs>("battery");
    ASSERT_FALSE(misfit);
    EXPECT_EQ(misfit.error().kind, PrefsError::Kind::Misfit);
    EXPECT_EQ(misfit.error().key, "battery");
    // The section stays in the file until its module writes it.
    ASSERT_TRUE(prefs.write("told", json::Value::object()));
    EXPECT_EQ(json::parse(contents(file())).value()["battery"], 3);
}

TEST_F(PrefsFile, SectionsReplacedOneAtATimeKeepTheOthers) {
    seed(R"({"zz_unknown": {"keep": [1, 2.5, "x", null]}, "battery": {"on": false, "extra": 1},
             "shelf": [true]})");
    Prefs prefs = Prefs::open(folder());
    const json::Value before = prefs.map();

    ASSERT_TRUE(prefs.write("welcome", json::Value{{"step", 2}}));
    // A hand edit between two writes: a new section and a changed one.
    json::Value edited = json::parse(contents(file())).value();
    edited["note"] = {{"text", "hi"}};
    // Prefs is not told of this edit. The next write has to read the file again, or note would be
    // lost.
    put(file(), edited.dump());
    ASSERT_TRUE(prefs.module("battery").write(BatteryPrefs{.react = false}));

    const json::Value after = json::parse(contents(file())).value();
    EXPECT_EQ(after["zz_unknown"], before["zz_unknown"]);
    EXPECT_EQ(after["shelf"], before["shelf"]);
    EXPECT_EQ(after["welcome"], json::Value({{"step", 2}}));
    EXPECT_EQ(after["note"], json::Value({{"text", "hi"}}));
    // Inside a section only what the record holds survives its write.
    EXPECT_EQ(after["battery"], json::Value::parse(R"({"on": true, "react": false})"));
    EXPECT_EQ(prefs.map(), after);  // memory caught up with the file

    const std::string once = contents(file());
    ASSERT_TRUE(prefs.module("battery").write(BatteryPrefs{.react = false}));
    EXPECT_EQ(contents(file()), once);  // the same write twice: the same bytes
}

TEST_F(PrefsFile, AKeyGivenTwiceSpoilsOnlyItsSectionAndIsWrittenBackAsItWas) {
    // The newline and four spaces are there to be noticed: a section with a doubled key is written
    // back as its original text, and any reformatting would change them.
    const std::string battery = "{\"on\": false,\n    \"on\": true}";
    seed("{\"battery\": " + battery + ", \"shelf\": {\"on\": false}, \"x\": 1, \"x\": 2}");
    Prefs prefs = Prefs::open(folder());
    EXPECT_FALSE(prefs.error());
    EXPECT_EQ(prefs.module("battery").read<BatteryPrefs>().second,
              "the battery settings do not fit: duplicate field `on`");
    EXPECT_EQ(prefs.read<json::Value>("x").error().display(),
              "the x settings do not fit: duplicate field `x`");
    EXPECT_EQ(prefs.module("shelf").read<BatteryPrefs>().first, BatteryPrefs{.on = false});

    ASSERT_TRUE(prefs.module("shelf").write(BatteryPrefs{}));
    const std::string text = contents(file());
    EXPECT_NE(text.find("\"battery\": " + battery + ",\n"), std::string::npos) << text;
    // Both entries of x come back, in order; the single write of x further down replaces the two.
    EXPECT_NE(text.find("\"x\": 1,\n  \"x\": 2\n}\n"), std::string::npos) << text;
    // Re-opened, the flaws are still seen.
    Prefs again = Prefs::open(folder());
    EXPECT_EQ(again.module("battery").read<BatteryPrefs>().second,
              "the battery settings do not fit: duplicate field `on`");
    EXPECT_EQ(again.module("shelf").read<BatteryPrefs>().first, BatteryPrefs{});

    // Its own module's write replaces the section.
    ASSERT_TRUE(again.module("battery").write(BatteryPrefs{}));
    ASSERT_TRUE(again.write("x", json::Value(3)));
    EXPECT_EQ(contents(file()),
              "{\n  \"battery\": {\n    \"on\": true,\n    \"react\": true\n  },\n"
              "  \"shelf\": {\n    \"on\": true,\n    \"react\": true\n  },\n  \"x\": 3\n}\n");
    EXPECT_FALSE(again.module("battery").read<BatteryPrefs>().second);
}

TEST_F(PrefsFile, TenMegabyteFileIsReadAndKept) {
    const std::string big(10 << 20, 'q');
    seed("{\"shelf\": {\"blob\": \"" + big + "\"}}");
    Prefs prefs = Prefs::open(folder());
    ASSERT_FALSE(prefs.error());
    ASSERT_TRUE(prefs.module("battery").write(BatteryPrefs{}));
    const json::Value after = json::parse(contents(file())).value();
    // Sizes only, so a mismatch prints two numbers instead of ten megabytes. get_ref looks at the
    // string without copying it.
    EXPECT_EQ(after["shelf"]["blob"].get_ref<const std::string&>().size(), big.size());
}

TEST(PrefsMemory, WithoutASupportFolderWritesStayInMemory) {
    // Having no folder is not an error: path() stays empty and writes succeed in memory.
    Prefs prefs = Prefs::open(std::nullopt);
    EXPECT_FALSE(prefs.path());
    EXPECT_FALSE(prefs.error());
    ASSERT_TRUE(prefs.module("battery").write(BatteryPrefs{.on = false}));
    EXPECT_EQ(prefs.module("battery").read<BatteryPrefs>(),
              (std::pair{BatteryPrefs{.on = false}, std::optional<std::string>()}));
    // write_raw goes past the record type, so the 7 is accepted here and the misfit shows only on
    // reading.
    ASSERT_TRUE(prefs.module("battery").write_raw(json::Value(7)));
    EXPECT_EQ(prefs.module("battery").read<BatteryPrefs>().second,
              "the battery settings do not fit: invalid type: integer `7`, expected struct "
              "BatteryPrefs");
}

TEST(PrefsMemory, WhatCouldNotBeReadBackIsRefusedNotWritten) {
    test_support::TempFolder temp;
    Prefs prefs = Prefs::open(temp.path());
    // A file holding this byte could not be read at the next open, as the "not utf-8" case above
    // shows, so the write is refused.
    const auto written = prefs.write("note", json::Value{{"text", std::string("caf\xE9")}});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().display(),
              "settings.json cannot be saved: a text is not valid UTF-8");
    // A section as deep as the reader allows is one level too deep inside the file.
    json::Value deep = json::Value::array();
    // array() is one level and the loop adds 127, so deep has 128, which the reader allows by
    // itself. Inside the file's outer object it would be 129.
    for (int i = 1; i < 128; ++i)
        deep = json::Value::array({std::move(deep)});
    EXPECT_EQ(prefs.write("shelf", deep).error().display(),
              "settings.json cannot be saved: nested more than 128 levels deep");
    // The refusals left no trace, neither on disk nor in memory.
    EXPECT_FALSE(fs::exists(temp.path() / "settings.json"));
    EXPECT_TRUE(prefs.map().empty());
}

}  // namespace
}  // namespace quenlo::prefs
