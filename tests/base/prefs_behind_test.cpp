// Settings written behind the caller: the caller only queues a save, the
// newest state is what the file ends with, and each save's outcome comes
// back to the caller, a failure included.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "base/prefs.hpp"
#include "test_support/full_disk.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::prefs {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so tests can compare exact text. A file that cannot be
// opened gives "", the same as an empty one, so this alone does not show that a file exists.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The settings folder sits one level below the temporary one and does not exist until seed() or a
// save makes it. GoogleTest builds a new fixture for each test, so tests share no files, but the
// loop passes inside one test do.
class PrefsBehind : public ::testing::Test {
  protected:
    fs::path folder() const { return temp_.path() / "support"; }
    fs::path file() const { return folder() / "settings.json"; }
    void seed(std::string_view text) {
        // An ofstream makes no folders, so this comes first. The unnamed stream below closes at
        // the end of its statement, so the text is in the file before a test opens it.
        fs::create_directories(folder());
        std::ofstream(file(), std::ios::binary) << text;
    }
    // Every outcome until the queue is empty.
    static std::vector<Saved> settled(Prefs& prefs) {
        // settle() has to come before poll(): it waits for the queue to empty, while polling first
        // could miss an outcome whose save is still under way.
        prefs.settle();
        return prefs.poll();
    }

  private:
    test_support::TempFolder temp_;
};

TEST_F(PrefsBehind, TheNewestStateIsWrittenAndEachSaveSaysHowItWent) {
    seed(R"({"zz_unknown": {"keep": [1, 2]}})");
    Prefs prefs = Prefs::open(folder(), Saving::Behind);
    ASSERT_TRUE(prefs.behind());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(prefs.write("note", json::Value{{"text", std::to_string(i)}}));
    ASSERT_TRUE(prefs.write("told", json::Value::array()));
    // Memory holds the newest at once, before any save ended.
    EXPECT_EQ(prefs.read<json::Value>("note").value(), json::Value({{"text", "49"}}));

    // The test does not count on one save for each of the 51 writes: it pools the section names of
    // whatever outcomes come back, and a name may occur more than once.
    std::vector<std::string> told;
    for (const Saved& saved : settled(prefs)) {
        EXPECT_FALSE(saved.failure);
        told.insert(told.end(), saved.sections.begin(), saved.sections.end());
    }
    EXPECT_NE(std::find(told.begin(), told.end(), "note"), told.end());
    EXPECT_NE(std::find(told.begin(), told.end(), "told"), told.end());
    // Bytes are compared, not parsed values: sections in name order, two-space indent, an empty
    // array on one line and a newline at the end. The untouched zz_unknown is kept but laid out
    // anew.
    EXPECT_EQ(contents(file()),
              "{\n  \"note\": {\n    \"text\": \"49\"\n  },\n  \"told\": [],\n"
              "  \"zz_unknown\": {\n    \"keep\": [\n      1,\n      2\n    ]\n  }\n}\n");
    // settled() has already taken the outcomes, and none is handed out twice.
    EXPECT_TRUE(prefs.poll().empty());
}

TEST_F(PrefsBehind, AFailedSaveIsToldAndTheNextOneCarriesItsSection) {
    seed(R"({"battery": {"on": false}})");
    Prefs prefs = Prefs::open(folder(), Saving::Behind);
    std::vector<Saved> failed;
    {
        // The guard must outlive settled(), not just write(): writing behind only queues, so the
        // attempt that has to fail comes later. That is also why write() succeeds here on a full
        // disk.
        const test_support::FullDisk full;
        ASSERT_TRUE(prefs.write("note", json::Value{{"text", "milk"}}));
        failed = settled(prefs);
    }
    ASSERT_EQ(failed.size(), 1u);
    ASSERT_TRUE(failed[0].failure);
    EXPECT_TRUE(failed[0].failure->display().starts_with("settings.json cannot be saved: "))
        << failed[0].failure->display();
    EXPECT_EQ(failed[0].sections, std::vector<std::string>{"note"});
    // The old bytes stand, down to their one-line layout.
    EXPECT_EQ(contents(file()), R"({"battery": {"on": false}})");
    // Memory keeps what could not be written, for the next save.
    EXPECT_EQ(prefs.read<json::Value>("note").value(), json::Value({{"text", "milk"}}));

    ASSERT_TRUE(prefs.write("battery", json::Value{{"on", true}}));
    const std::vector<Saved> held = settled(prefs);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_FALSE(held[0].failure);
    // Only battery was written since, yet note is carried because its own save failed. The names
    // come sorted, not in the order of writing.
    EXPECT_EQ(held[0].sections, (std::vector<std::string>{"battery", "note"}));
    const json::Value after = json::parse(contents(file())).value();
    EXPECT_EQ(after["note"], json::Value({{"text", "milk"}}));
    EXPECT_EQ(after["battery"], json::Value({{"on", true}}));
}

TEST_F(PrefsBehind, AHandEditIsKeptAndMemoryCatchesUpWhenTheSaveIsTold) {
    seed(R"({"battery": {"on": false}, "shelf": [true]})");
    Prefs prefs = Prefs::open(folder(), Saving::Behind);
    // Edited after open, so memory still holds shelf and knows nothing of welcome. The save merges
    // note into the file as it now is: shelf stays gone and welcome stays.
    std::ofstream(file(), std::ios::binary)
        << R"({"battery": {"on": false}, "welcome": {"done": true}})";
    ASSERT_TRUE(prefs.write("note", json::Value{{"text", "milk"}}));
    ASSERT_EQ(settled(prefs).size(), 1u);
    const json::Value after = json::parse(contents(file())).value();
    EXPECT_EQ(after, json::Value::parse(
                         R"({"battery": {"on": false}, "note": {"text": "milk"},
                             "welcome": {"done": true}})"));
    // Compared only after settled(), since memory takes over the file's edits when the outcome is
    // handed back.
    EXPECT_EQ(prefs.map(), after);
}

// A section's standing says when the save that carries its newest change
// came back, and how: a page may call a change saved only then.
TEST_F(PrefsBehind, TheStandingOfASectionFollowsTheSaveThatCarriesItsChange) {
    for (const Saving saving : {Saving::Behind, Saving::Here}) {
        SCOPED_TRACE(saving == Saving::Behind ? "behind" : "here");
        fs::remove_all(folder());
        seed(R"({"battery": {"on": false}})");
        Prefs prefs = Prefs::open(folder(), saving);
        EXPECT_EQ(prefs.standing("note"), Standing{}) << "never written: nothing waits";
        (void)prefs.write("note", json::Value{{"text", "a"}});
        const Standing queued = prefs.standing("note");
        EXPECT_GT(queued.asked, 0u);
        if (saving == Saving::Behind)
            settled(prefs);
        // told has caught up with asked and no failure is left: this is how a saved change looks.
        EXPECT_EQ(prefs.standing("note"), (Standing{queued.asked, queued.asked, std::nullopt}));
        EXPECT_EQ(prefs.standing("battery"), Standing{}) << "not carried";
        {
            const test_support::FullDisk full;
            (void)prefs.write("note", json::Value{{"text", "b"}});
            if (saving == Saving::Behind)
                settled(prefs);
        }
        const Standing refused = prefs.standing("note");
        // settled() means that the outcome came back, not that it was good. A caller has to look
        // at failure as well before it calls the change saved.
        EXPECT_TRUE(refused.settled());
        ASSERT_TRUE(refused.failure);
        EXPECT_TRUE(refused.failure->starts_with("settings.json cannot be saved: "))
            << *refused.failure;
        // Another section's save that holds carries it too.
        ASSERT_TRUE(prefs.write("battery", json::Value{{"on", true}}));
        if (saving == Saving::Behind)
            settled(prefs);
        EXPECT_TRUE(prefs.standing("note").settled());
        EXPECT_EQ(prefs.standing("note").failure, std::nullopt);
        // note was not written again, but told still moves on, because battery's save carried it.
        // That save's success also clears the old failure.
        EXPECT_GT(prefs.standing("note").told, refused.told);
    }
}

// Written behind, the newest change's save is not the one that came back
// while it still waits.
TEST_F(PrefsBehind, AChangeQueuedAfterASaveEndedWaitsForItsOwn) {
    Prefs prefs = Prefs::open(folder(), Saving::Behind);
    ASSERT_TRUE(prefs.write("note", json::Value{{"text", "a"}}));
    settled(prefs);
    ASSERT_TRUE(prefs.write("note", json::Value{{"text", "b"}}));
    // Read between write() and settled(): the first save's outcome is back, the second's is not,
    // so told lags behind asked.
    const Standing waiting = prefs.standing("note");
    EXPECT_FALSE(waiting.settled()) << "its save did not come back yet";
    settled(prefs);
    EXPECT_TRUE(prefs.standing("note").settled());
}

// A settings file another program deleted, or left cut in half, while the
// settings are in use: the next save writes every section memory holds, not
// only the changed one, and the log says so once. (A file that parses is
// merged instead: hand edits are kept.)
TEST_F(PrefsBehind, AFileGoneOrBrokenUnderMemoryIsReplacedByEverySectionItHolds) {
    // This text is 68 bytes, so the half-cut case keeps 34 and ends in the middle of a key:
    // {"creature": {"name": "Pip"}, "wel. That does not parse, so it cannot be merged as a hand
    // edit would be.
    const std::string seeded =
        R"({"creature": {"name": "Pip"}, "welcome": {"done": true}, "told": {}})";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* said;
        // Whether the old content is moved to settings.unreadable.json: true for broken text,
        // false for a deleted file, which leaves nothing to keep.
        bool aside;
    };
    const Case cases[] = {
        {"deleted", [](const fs::path& file) { fs::remove(file); },
         "quenlo: settings: settings.json: it had gone, so it is written again from the settings "
         "in use\n",
         false},
        {"cut in half",
         [&](const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc)
                 << seeded.substr(0, seeded.size() / 2);
         },
         "quenlo: settings: settings.json: it is written again from the settings in use\n", true},
    };
    for (const Case& c : cases) {
        for (const Saving saving : {Saving::Behind, Saving::Here}) {
            SCOPED_TRACE(std::string(c.what) + (saving == Saving::Behind ? ", behind" : ", here"));
            fs::remove_all(folder());
            seed(seeded);
            Prefs prefs = Prefs::open(folder(), saving);
            // Spoiled after open, so memory already holds the three seeded sections; a file broken
            // before open would leave memory empty.
            c.spoil(file());
            ::testing::internal::CaptureStderr();
            {
                // A first try that fails says nothing yet.
                const test_support::FullDisk full;
                (void)prefs.write("note", json::Value{{"text", "milk"}});
                settled(prefs);
            }
            ASSERT_TRUE(prefs.write("note", json::Value{{"text", "milk"}}));
            settled(prefs);
            ASSERT_TRUE(prefs.write("note", json::Value{{"text", "tea"}}));
            settled(prefs);
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            // The first and the last match are at the same place, so there is just one.
            EXPECT_EQ(said.find(c.said), said.rfind(c.said)) << "said once: " << said;
            EXPECT_EQ(json::parse(contents(file())).value(),
                      json::Value::parse(R"({"creature": {"name": "Pip"}, "note": {"text": "tea"},
                                             "told": {}, "welcome": {"done": true}})"));
            EXPECT_EQ(fs::exists(folder() / "settings.unreadable.json"), c.aside);
            EXPECT_EQ(prefs.read<json::Value>("welcome").value(), json::Value({{"done", true}}))
                << "memory keeps every section";
        }
    }
}

TEST_F(PrefsBehind, WhatIsQueuedIsWrittenBeforeTheSettingsGo) {
    {
        // No settle() or poll() follows: the scope may end with saves still queued, and destroying
        // prefs has to write them out, so that the newest, i = 19, is in the file.
        Prefs prefs = Prefs::open(folder(), Saving::Behind);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(prefs.write("note", json::Value{{"text", std::to_string(i)}}));
    }
    EXPECT_EQ(json::parse(contents(file())).value()["note"]["text"], "19");
}

TEST_F(PrefsBehind, ALinkThatLeadsNowhereIsReplacedAndSaidOnce) {
    fs::create_directories(folder());
    fs::create_symlink(folder() / "gone" / "settings.json", file());
    Prefs prefs = Prefs::open(folder(), Saving::Behind);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(prefs.write("note", json::Value{{"text", "a"}}));
    prefs.settle();
    ASSERT_TRUE(prefs.write("note", json::Value{{"text", "b"}}));
    // Waits again before the capture ends, so that anything the second save logs is caught too.
    // The comparison is with all of stderr, so a repeated message would fail it.
    prefs.settle();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "quenlo: settings: settings.json was a link to " +
                        (folder() / "gone" / "settings.json").string() +
                        ", which does not exist; it is replaced by a plain file\n");
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(json::parse(contents(file())).value()["note"]["text"], "b");
}

}  // namespace
}  // namespace quenlo::prefs
