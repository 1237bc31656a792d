// Pockets' names in the real program on a real X display with a
// compositor, driven as a user would: the rename box (F2 in the editor, or
// "+ New") opens with its whole name selected, so what is typed takes its
// place, and stands in its pill's place (at scale 1 and 2: nothing of the
// pill shows beside it, the next pill is left alone); a book pasted into it
// is kept to a name's length, and a settings file that already holds such a
// name still gives an editor of a usable width. A name that could not be
// saved (as on a full disk) is said so in the editor, and is written once it
// can be, without another change; a paste cut to a name's room is said in
// the editor's bar.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "module/pocket/profile.hpp"
#include "test_support/pixels_apart.hpp"
#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

using ks::PATIENCE_MS;

constexpr std::uint32_t XK_F2 = 0xffbf;
constexpr std::uint32_t XK_V = 0x76;
constexpr std::uint32_t XK_A = 0x61;
constexpr std::size_t BOOK = 100'000;

// One pocket of two cards, named as given.
std::string seed_named(const std::string& name) {
    nlohmann::json seed = nlohmann::json::parse(ks::one_row_pocket({"timer/timer", "note/note"}));
    seed["creature"]["pocket"]["profiles"][0]["name"] = name;
    return seed.dump();
}

// The stored name of a pocket, "" when none.
std::string stored_name(const std::filesystem::path& settings, std::size_t pocket = 0) {
    std::ifstream in(settings);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded())
        return "";
    const auto& profiles = json["creature"]["pocket"]["profiles"];
    if (!profiles.is_array() || profiles.size() <= pocket || !profiles[pocket]["name"].is_string())
        return "";
    return profiles[pocket]["name"].get<std::string>();
}

// How many pixels of two pictures of the screen differ inside a box.
int pixels_apart(const QImage& a, const QImage& b, const QRect& in) {
    return ks::pixels_apart(a.copy(in), b.copy(in));
}

// The screen once the editor differs from `before` by more than a caret's
// blink: a line in its bar says `what`. The box looked at is the editor as
// it stood (`was`) and as it stands (`now`); gives it with the screen.
std::pair<QRect, QImage> said_in_bar(const QImage& before, const QRect& was,
                                     const std::function<QRect()>& now, std::string_view what) {
    QImage shot;
    QRect editor;
    EXPECT_TRUE(ks::wait_until(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            editor = was.united(now());
            return pixels_apart(before, shot, editor) > 200;
        },
        what));
    return {editor, shot};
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

class TypedName : public pp::EditProgram {
  protected:
    TypedName() : EditProgram(seed_named("Every day")) {}
    // The letters reach the box in the order they are typed.
    void type(std::string_view word) {
        for (const char c : word)
            keys.type({static_cast<std::uint32_t>(c)});
    }
};

// Two pockets, the first shown: its pill is followed by the second's.
class RenameBoxLook : public pp::EditProgram, public ::testing::WithParamInterface<int> {
  protected:
    RenameBoxLook() : EditProgram(two_named("Every day", "Work")) {
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(GetParam()));
    }
    static std::string two_named(const std::string& first, const std::string& second) {
        nlohmann::json seed = nlohmann::json::parse(seed_named(first));
        auto& profiles = seed["creature"]["pocket"]["profiles"];
        nlohmann::json other = profiles[0];
        other["id"] = "work";
        other["name"] = second;
        profiles.push_back(other);
        return seed.dump();
    }
};

// A save fails while a folder stands in the settings file's place, as on a
// full disk: the file can be neither read nor replaced. The file itself
// waits aside meanwhile.
class RefusedSave : public pp::EditProgram {
  protected:
    RefusedSave() : EditProgram(seed_named("Home")) {}
    [[nodiscard]] std::filesystem::path aside() const { return support.path() / "kept.json"; }
    void refuse_saves(bool refuse) {
        if (refuse) {
            std::filesystem::rename(settings(), aside());
            std::filesystem::create_directory(settings());
        } else {
            std::filesystem::remove(settings());
            std::filesystem::rename(aside(), settings());
        }
    }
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
    press_shown({XK_F2}, "F2 opening the rename box");
    press_shown({ks::XK_CONTROL_L, XK_V}, "the paste in the box");
    keys.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored_name(settings()) != "Home"; }, PATIENCE_MS))
        << "the pasted name should be kept\n"
        << log();
    const std::string name = stored_name(settings());
    // The paste takes the selected name's place, cut to a name's length.
    EXPECT_EQ(name, std::string(quenlo::module::pocket::NAME_LIMIT, 'W')) << name;
    expect_sane_width(pocket(), shown);
    EXPECT_LE(std::abs(pocket().width() - editing.width()), 200);
}

// A paste cut to a name's room is said in the bar: the editor after it
// differs from the editor after a paste of the same name that fitted.
TEST_F(PastedName, APasteCutToANamesRoomIsSaidInTheBar) {
    start_editing(open_pocket());
    const auto screen = [] { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); };
    const auto name = static_cast<qsizetype>(quenlo::module::pocket::NAME_LIMIT);
    QGuiApplication::clipboard()->setText(QString(name, QChar(u'W')));
    press_shown({XK_F2}, "F2 opening the rename box");
    press_shown({ks::XK_CONTROL_L, XK_V}, "the paste in the box");
    const QRect fitted_editor = pocket();
    const QImage fitted = screen();
    QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(BOOK), QChar(u'W')));
    press_shown({ks::XK_CONTROL_L, XK_A}, "the name selected");
    keys.type({ks::XK_CONTROL_L, XK_V});
    const auto [editor, cut] = said_in_bar(
        fitted, fitted_editor, [] { return pocket(); }, "the bar to say the paste was cut");
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        fitted.copy(editor).save("/tmp/rename_paste_fitted.png");
        cut.copy(editor).save("/tmp/rename_paste_cut.png");
    }
    keys.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return stored_name(settings()) == std::string(quenlo::module::pocket::NAME_LIMIT, 'W');
        },
        PATIENCE_MS))
        << stored_name(settings()) << "\n"
        << log();
}

// F2 renames the shown pocket; "+ New" (Tab from the grid to the first
// pill, Tab again to the add pill) makes one and renames it.
TEST_F(TypedName, WhatIsTypedInTheRenameBoxTakesTheWholeNamesPlace) {
    start_editing(open_pocket());
    struct Case {
        const char* what;
        std::vector<std::vector<std::uint32_t>> opens;
        std::size_t pocket;
    };
    const std::vector<Case> cases{
        {"F2", {{XK_F2}}, 0},
        {"+ New", {{pp::XK_RIGHT}, {pp::XK_TAB}, {pp::XK_TAB}, {ks::XK_RETURN}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& opening : c.opens)
            press_shown(opening, "a key on the way to the rename box");
        type("zed");
        keys.type({ks::XK_RETURN});
        EXPECT_TRUE(QTest::qWaitFor([&] { return stored_name(settings(), c.pocket) == "zed"; },
                                    PATIENCE_MS))
            << "the typed name should replace the old one: " << stored_name(settings(), c.pocket)
            << "\n"
            << log();
    }
}

// Typing past a name's room is said in the bar, as a paste cut to it is:
// the editor after the refused key differs from the editor with the box
// just full.
TEST_F(TypedName, TypingPastANamesRoomIsSaidInTheBar) {
    start_editing(open_pocket());
    const auto screen = [] { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); };
    const auto room = static_cast<qsizetype>(quenlo::module::pocket::NAME_LIMIT);
    press_shown({XK_F2}, "F2 opening the rename box");
    const QImage empty = ks::shot_of(around_pocket());
    pp::xdotool({"type", "--delay", "30", QString(room, QChar(u'w'))});
    EXPECT_TRUE(ks::wait_until_changed(around_pocket(), empty, "the name typed to its room"));
    const QRect full_editor = pocket();
    const QImage full = screen();
    keys.type({'w'});
    const auto [editor, refused] = said_in_bar(
        full, full_editor, [] { return pocket(); }, "the bar to say the name is full");
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        full.copy(editor).save("/tmp/rename_typed_full.png");
        refused.copy(editor).save("/tmp/rename_typed_refused.png");
    }
    keys.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return stored_name(settings()) == std::string(static_cast<std::size_t>(room), 'w'); },
        PATIENCE_MS))
        << stored_name(settings()) << "\n"
        << log();
}

// The colours of two pixels are alike.
bool alike(QRgb a, QRgb b);

// Done, on the row of the rename box (`box`, what F2 changed): the last run
// of the row, from the editor's right, that is not the bar's ground.
std::optional<QPoint> done_on_row(const QImage& shot, const QRect& editor, const QRect& box,
                                  int scale) {
    const int y = box.center().y();
    const QRgb ground = shot.pixel(box.left() - 5 * scale, y);
    int x = editor.right();
    while (x > box.right() && !alike(shot.pixel(x, y), ground))
        --x;  // the editor's rim and cast
    while (x > box.right() && alike(shot.pixel(x, y), ground))
        --x;  // the bar's ground right of Done
    const int right = x;
    while (x > box.right() && !alike(shot.pixel(x, y), ground))
        --x;
    if (right - x < 20 * scale)
        return std::nullopt;
    return QPoint((x + right) / 2, y);
}

// What F2 changed on the screen: the rename box.
QRect changed_between(const QImage& before, const QImage& after, const QRect& in) {
    QRect changed;
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// Every way out of the rename box keeps what it holds, as any text box's
// does, but Escape, which puts the old name back: a click on Done (which
// takes no keyboard focus, so the box never hears it leave) and a quit
// while the box is open among them.
TEST_F(TypedName, LeavingTheRenameBoxByAnyWayButEscapeKeepsWhatItHolds) {
    const QRect shown = open_pocket();
    const auto screen = [] { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); };
    enum class Leave { Escape, Done, Quit };
    struct Case {
        const char* what;
        Leave leave;
        const char* typed;
        const char* kept;
    };
    const std::vector<Case> cases{
        {"Escape puts the old name back", Leave::Escape, "esc", "Every day"},
        {"a click on Done", Leave::Done, "done", "done"},
        {"a quit", Leave::Quit, "quit", "quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (pocket().width() < shown.width() + 20)
            start_editing(shown);
        const QRect editor = pocket();
        const QImage before = screen();
        press_shown({XK_F2}, "F2 opening the rename box");
        const QImage boxed = screen();
        const QRect box = changed_between(before, boxed, editor);
        ASSERT_FALSE(box.isEmpty()) << "F2 should open the rename box\n" << log();
        type(c.typed);
        switch (c.leave) {
            case Leave::Escape:
                press_shown({ks::XK_ESCAPE}, "Escape putting the old name back");
                break;
            case Leave::Done: {
                const auto done = done_on_row(boxed, editor, box, 1);
                ASSERT_TRUE(done) << "Done should stand on the box's row";
                pp::xdotool({"mousemove", QString::number(done->x()), QString::number(done->y()),
                             "click", "1"});
                EXPECT_TRUE(QTest::qWaitFor([&] { return pocket().width() < editor.width() - 10; },
                                            PATIENCE_MS))
                    << "Done should end editing\n"
                    << log();
                break;
            }
            case Leave::Quit:
                ks::stop_program(program, PATIENCE_MS);
                ASSERT_EQ(program.state(), QProcess::NotRunning);
                break;
        }
        if (c.leave == Leave::Escape) {
            EXPECT_EQ(stored_name(settings()), c.kept);
        } else {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return stored_name(settings()) == c.kept; }, PATIENCE_MS))
                << "what the box held should be kept: " << stored_name(settings()) << "\n"
                << log();
        }
    }
}

bool alike(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <=
           24;
}

// What F2 changes on the screen is the pill's place and no more: the box is
// no taller than the pill, and around what changed the bar's own ground
// shows (no edge of the pill beside the box, no part of the next pill under
// it).
TEST_P(RenameBoxLook, TheRenameBoxStandsInItsPillsPlace) {
    const int scale = GetParam();
    start_editing(open_pocket());
    // The editor opens with the keyboard on its bar, whose ring would go
    // with F2 too: the box opened and closed with Escape leaves the keyboard
    // on no control.
    press_shown({XK_F2}, "F2 opening the rename box");
    press_shown({ks::XK_ESCAPE}, "Escape closing it");
    const QImage before = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    press_shown({XK_F2}, "F2 opening the rename box again");
    const QImage after = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QRect editor = pocket();
    QRect changed;
    for (int y = editor.top(); y <= editor.bottom(); ++y)
        for (int x = editor.left(); x <= editor.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << "F2 should open the rename box\n" << log();
    ASSERT_LT(changed.height(), editor.height() / 3) << "only the bar changes";
    // The pill before F2: its height on the changed place's middle column.
    const int column = changed.center().x();
    const QRgb ground = before.pixel(changed.left() - 5 * scale, changed.center().y());
    int top = changed.center().y();
    while (top > editor.top() && !alike(before.pixel(column, top - 1), ground))
        --top;
    int bottom = changed.center().y();
    while (bottom < editor.bottom() && !alike(before.pixel(column, bottom + 1), ground))
        ++bottom;
    const int pill = bottom - top + 1;
    EXPECT_LE(changed.height(), pill + 2 * scale)
        << "the box is taller than its pill (" << changed.height() << " against " << pill << ")";
    int stray = 0;
    const QRect around = changed.adjusted(-scale, -scale, scale, scale);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (!changed.contains(x, y) && !alike(after.pixel(x, y), ground))
                ++stray;
    EXPECT_EQ(stray, 0) << "something of a pill shows beside the box";
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        after.copy(around.adjusted(-40, -20, 120, 20))
            .save(QStringLiteral("/tmp/rename_box_%1.png").arg(scale));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RenameBoxLook, ::testing::Values(1, 2));

TEST_F(RefusedSave, ANameThatCouldNotBeSavedIsSaidInTheEditorAndWrittenOnceItCan) {
    start_editing(open_pocket());
    refuse_saves(true);
    press_shown({XK_F2}, "F2 opening the rename box");
    for (const char c : std::string("zed"))
        keys.type({static_cast<std::uint32_t>(c)});
    const std::size_t logged = log().size();
    keys.type({ks::XK_RETURN});
    // The save that failed has been told, and the editor has drawn it.
    EXPECT_TRUE(ks::wait_for_log(support.path(), "settings were not saved", logged));
    EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the editor saying so"));
    ASSERT_EQ(stored_name(aside()), "Home");
    const QRect editor = pocket();
    const QImage refused = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    refuse_saves(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored_name(settings()) == "zed"; }, PATIENCE_MS))
        << "the name should be written once it can be, without another change\n"
        << log();
    // The editor said the name was not saved, and says so no more.
    QImage kept;
    EXPECT_TRUE(ks::wait_until(
        [&] {
            kept = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return pixels_apart(refused, kept, editor) > 200;
        },
        "the editor to stop saying the name could not be saved"));
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        refused.copy(editor).save("/tmp/rename_refused.png");
        kept.copy(editor).save("/tmp/rename_kept.png");
    }
}

TEST_F(StoredLongName, AStoredBookForANameStillGivesAUsableEditorWithTheNameCut) {
    const QRect shown = open_pocket();
    EXPECT_LT(shown.width(), QGuiApplication::primaryScreen()->geometry().width());
    const QRect editing = start_editing(shown);
    expect_sane_width(editing, shown);
    // The rename box holds the cut name; Return keeps it.
    press_shown({XK_F2}, "F2 opening the rename box");
    keys.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored_name(settings()).size() < BOOK; }, PATIENCE_MS))
        << log();
    EXPECT_EQ(stored_name(settings()), std::string(quenlo::module::pocket::NAME_LIMIT, 'W'));
    expect_sane_width(pocket(), shown);
}

}  // namespace
