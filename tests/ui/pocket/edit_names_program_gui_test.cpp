// A pocket's name far too long, in the real program on a real X display
// with a compositor, driven as a user would: a book pasted into the rename
// box (F2 in the editor) is kept to a name's length, and a settings file
// that already holds such a name still gives an editor of a usable width.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "module/pocket/profile.hpp"
#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

using ks::PATIENCE_MS;

constexpr std::uint32_t XK_F2 = 0xffbf;
constexpr std::uint32_t XK_V = 0x76;
constexpr std::size_t BOOK = 100'000;

// One pocket of two cards, named as given.
std::string seed_named(const std::string& name) {
    nlohmann::json seed = nlohmann::json::parse(R"({"creature": {"pocket": {
        "active": "everyday", "profiles": [
        {"id": "everyday", "v": 3, "mode": "fixed", "grid": "2x1", "ask_field": false,
         "slots": [{"card": "timer/timer", "at": "0,0", "size": "1x1"},
                   {"card": "note/note", "at": "1,0", "size": "1x1"}]}]}},
        "welcome": {"done": true}})");
    seed["creature"]["pocket"]["profiles"][0]["name"] = name;
    return seed.dump();
}

// The stored name of the pocket, "" when none.
std::string stored_name(const std::filesystem::path& settings) {
    std::ifstream in(settings);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded())
        return "";
    const auto& profiles = json["creature"]["pocket"]["profiles"];
    if (!profiles.is_array() || profiles.empty() || !profiles[0]["name"].is_string())
        return "";
    return profiles[0]["name"].get<std::string>();
}

// The editor is as wide as the grid and its bar need, whatever the name:
// a pill never grows past 200 points.
void expect_sane_width(const QRect& editing, const QRect& shown) {
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_GE(editing.width(), shown.width() + 20) << "the editor stands";
    EXPECT_LE(editing.width(), shown.width() + 300) << "the editor grew with the name";
    EXPECT_LT(editing.width(), screen);
}

class PastedName : public pp::EditProgram {
  protected:
    PastedName() : EditProgram(seed_named("Home")) {}
};

class StoredLongName : public pp::EditProgram {
  protected:
    StoredLongName() : EditProgram(seed_named(std::string(BOOK, 'W'))) {}
};

TEST_F(PastedName, ABookPastedIntoTheNameKeepsANamesLengthAndTheEditorItsWidth) {
    const QRect shown = open_pocket();
    const QRect editing = start_editing(shown);
    // This test's own clipboard serves the paste while it waits.
    QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(BOOK), QChar(u'W')));
    press({XK_F2}, 800);
    press({ks::XK_CONTROL_L, XK_V}, 2000);
    press({ks::XK_RETURN}, 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored_name(settings()) != "Home"; }, PATIENCE_MS))
        << "the pasted name should be kept\n"
        << log();
    const std::string name = stored_name(settings());
    EXPECT_EQ(name.size(), quenlo::module::pocket::NAME_LIMIT) << name;
    // What the box held stays; the paste fills the rest, cut.
    EXPECT_NE(name.find("Home"), std::string::npos) << name;
    EXPECT_EQ(std::count(name.begin(), name.end(), 'W'), 36) << name;
    expect_sane_width(pocket(), shown);
    EXPECT_LE(std::abs(pocket().width() - editing.width()), 200);
}

TEST_F(StoredLongName, AStoredBookForANameStillGivesAUsableEditorWithTheNameCut) {
    const QRect shown = open_pocket();
    EXPECT_LT(shown.width(), QGuiApplication::primaryScreen()->geometry().width());
    const QRect editing = start_editing(shown);
    expect_sane_width(editing, shown);
    // The rename box holds the cut name; Return keeps it.
    press({XK_F2}, 800);
    press({ks::XK_RETURN}, 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored_name(settings()).size() < BOOK; }, PATIENCE_MS))
        << log();
    EXPECT_EQ(stored_name(settings()), std::string(quenlo::module::pocket::NAME_LIMIT, 'W'));
    expect_sane_width(pocket(), shown);
}

}  // namespace
