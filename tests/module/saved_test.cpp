#include "module/saved.hpp"

#include <gtest/gtest.h>

#include "base/files.hpp"
#include "test_support/recording_host.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::module {
namespace {

// A small settings record: one number, strict about its type.
struct Count {
    int n = 7;

    static std::expected<Count, std::string> deserialize(const json::Value& value) {
        if (!value.is_object() || !value.contains("n") || !value["n"].is_number_integer()) {
            return std::unexpected("expected an object with a whole number n");
        }
        return Count{value["n"].get<int>()};
    }
    json::Value serialize() const { return json::Value{{"n", n}}; }
};

constexpr i18n::Pair en[] = {
    {"count.unreadable", "The count settings could not be read ({why})."},
    {"count.unsaved", "The count settings were not saved ({why})."},
};

class SavedSettings : public ::testing::Test {
  protected:
    void write_settings(std::string_view text) {
        ASSERT_TRUE(base::write_file(folder.path() / "settings.json", text, base::Access::Private)
                        .has_value());
    }

    test_support::TempFolder folder;
    i18n::Tr tr{i18n::Lang::En, {i18n::Strings{en, en}}};
};

TEST_F(SavedSettings, ReadingFallsBackToDefaultsAndSaysWhy) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        int n;
        bool problem;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 7, false},
        {"no section", R"({"other": {"n": 1}})", 7, false},
        {"a good section", R"({"count": {"n": 3}})", 3, false},
        {"a section that does not fit", R"({"count": {"n": "three"}})", 7, true},
        {"a file that is not JSON", "{\"count\": ", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder.path() / "settings.json");
        if (c.file) {
            write_settings(*c.file);
        }
        prefs::Prefs prefs = prefs::Prefs::open(folder.path());
        test_support::RecordingHost host(prefs, tr, "count");
        EXPECT_EQ(read_settings<Count>(host).n, c.n);
        ASSERT_EQ(host.problems.size(), c.problem ? 1u : 0u);
        if (c.problem) {
            ASSERT_TRUE(host.problems[0].has_value());
            EXPECT_TRUE(host.problems[0]->starts_with("The count settings could not be read ("));
            EXPECT_EQ(host.problems[0]->find("{why}"), std::string::npos);
        }
    }
}

TEST_F(SavedSettings, ASavedRecordClearsTheProblemAndMarksTheSettings) {
    prefs::Prefs prefs = prefs::Prefs::open(folder.path());
    test_support::RecordingHost host(prefs, tr, "count");
    EXPECT_TRUE(save_settings(host, "count", Count{42}));
    EXPECT_EQ(host.problems, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(host.marks, std::vector<Part>{Part::Settings});
    prefs::Prefs again = prefs::Prefs::open(folder.path());
    test_support::RecordingHost later(again, tr, "count");
    EXPECT_EQ(read_settings<Count>(later).n, 42);
}

TEST_F(SavedSettings, AFailedSaveShowsTheUnsavedTextWithTheReason) {
    // A file where the support folder should be: nothing can be written.
    const auto blocked = folder.path() / "blocked";
    ASSERT_TRUE(base::write_file(blocked, "not a folder", base::Access::Private).has_value());
    prefs::Prefs prefs = prefs::Prefs::open(blocked);
    test_support::RecordingHost host(prefs, tr, "count");
    EXPECT_FALSE(save_settings(host, "count", Count{1}));
    ASSERT_EQ(host.problems.size(), 1u);
    ASSERT_TRUE(host.problems[0].has_value());
    EXPECT_TRUE(host.problems[0]->starts_with(
        "The count settings were not saved (settings.json cannot be saved: "));
    EXPECT_EQ(host.marks, std::vector<Part>{Part::Settings});
}

}  // namespace
}  // namespace quenlo::module
