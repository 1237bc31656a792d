// Editing the pocket in the real program, on a real X display with a
// compositor, driven as a user would with xdotool: the pocket's shortcut
// opens it, its edit button starts editing, a card dragged onto the other
// cell moves there and the settings file says so, Ctrl+Z puts it back, and
// Escape ends editing; a moved card is still there after a restart.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <fstream>
#include <nlohmann/json.hpp>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;

using ks::PATIENCE_MS;

// A fixed grid of two cells, the timer's card and the note's side by side:
// the editor then lays them at known places (no growth strips, no ask field).
constexpr const char* SEED = R"({"creature": {"pocket": {"active": "everyday", "profiles": [
    {"id": "everyday", "v": 3, "mode": "fixed", "grid": "2x1", "ask_field": false,
     "slots": [{"card": "timer/timer", "at": "0,0", "size": "1x1"},
               {"card": "note/note", "at": "1,0", "size": "1x1"}]}]}},
    "welcome": {"done": true}})";

// The cell the settings file keeps for a card of the active profile, "" when none.
std::string cell_of(const std::filesystem::path& settings, const std::string& card) {
    const auto json = nlohmann::json::parse(ks::read_text(settings), nullptr, false);
    if (json.is_discarded()) {
        return "";
    }
    const auto profiles = json["creature"]["pocket"]["profiles"];
    if (!profiles.is_array()) {
        return "";
    }
    for (const auto& profile : profiles) {
        if (profile.value("id", "") != "everyday" || !profile["slots"].is_array()) {
            continue;
        }
        for (const auto& slot : profile["slots"]) {
            if (slot.value("card", "") == card) {
                return slot.value("at", "");
            }
        }
    }
    return "";
}

// Runs xdotool with the arguments.
void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
}

// The pocket's edit button: in the row of small buttons under the cards,
// the second drawn run of pixels from the right (See all is the first).
std::optional<QPoint> edit_button(const QRect& pocket) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (int y = pocket.bottom() - 6; y > pocket.bottom() - 60; y -= 2) {
        std::vector<std::pair<int, int>> runs;  // from the right
        int end = -1;
        for (int x = pocket.right(); x >= pocket.left(); --x) {
            const bool ink = shot.pixelColor(x, y) != ks::DESKTOP_BLUE;
            if (ink && end < 0) {
                end = x;
            } else if (!ink && end >= 0) {
                runs.emplace_back(x + 1, end);
                end = -1;
            }
        }
        if (runs.size() >= 2) {
            const auto [see_from, see_to] = runs[0];
            const auto [from, to] = runs[1];
            const int gap = see_from - to;
            if (see_to - see_from > 40 && to - from >= 16 && to - from <= 48 && gap >= 4) {
                return QPoint((from + to) / 2, y);
            }
        }
    }
    return std::nullopt;
}

class EditInProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !keys.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));
        {
            std::ofstream seed(settings());
            seed << SEED << '\n';
        }
        ASSERT_TRUE(ks::start_program(program, support.path()));
        QTest::qWait(8000);
    }
    void TearDown() override { ks::stop_program(program); }
    [[nodiscard]] std::filesystem::path settings() const {
        return support.path() / "settings.json";
    }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }
    // The pocket stands above the creature: what is drawn above the first
    // row without ink over the creature, counted up from the screen's bottom.
    [[nodiscard]] static QRect pocket() {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const auto ink = [&](int y) {
            for (int x = 0; x < shot.width(); x += 2) {
                if (shot.pixelColor(x, y) != ks::DESKTOP_BLUE) {
                    return true;
                }
            }
            return false;
        };
        int y = shot.height() - 1;
        while (y > 0 && !ink(y)) {
            --y;
        }
        while (y > 0 && ink(y)) {
            --y;
        }
        return ks::drawn_over_desktop(0, y);
    }

    // Opens the pocket with its shortcut, which is ignored until the
    // entrance has ended: pressed until the pocket stands. Gives its place.
    QRect open_pocket() {
        QRect shown;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                keys.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                return QTest::qWaitFor(
                    [&] {
                        shown = pocket();
                        return shown.width() > 300 && shown.height() > 80;
                    },
                    1500);
            },
            PATIENCE_MS))
            << "the pocket should open\n"
            << log();
        QTest::qWait(800);  // the opening ends
        return pocket();
    }
    // Its edit button starts editing: the editor is wider than the two
    // cards. Gives the editor's place.
    QRect start_editing(const QRect& shown) {
        QRect editing;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto button = edit_button(pocket());
                if (button) {
                    xdotool({"mousemove", QString::number(button->x()),
                             QString::number(button->y()), "click", "1"});
                }
                return QTest::qWaitFor(
                    [&] {
                        editing = pocket();
                        return editing.width() >= shown.width() + 20;
                    },
                    1500);
            },
            PATIENCE_MS))
            << "the edit button should start editing\n"
            << log();
        QTest::qWait(800);
        return pocket();
    }
    // Drags the first cell's card onto the second and waits for the
    // settings file to say it moved.
    void drag_first_onto_second(const QRect& editing) {
        // Two cells 196 wide, 10 apart, centred 14 from the backdrop's edges;
        // the row's cards end 14 above its bottom.
        const QPoint first(editing.left() + 14 + 98, editing.bottom() - 60);
        const QPoint second(editing.left() + 14 + 206 + 98, editing.bottom() - 60);
        xdotool({"mousemove", QString::number(first.x()), QString::number(first.y())});
        QTest::qWait(150);
        xdotool({"mousedown", "1"});
        for (int i = 1; i <= 12; ++i) {
            const int x = first.x() + (second.x() - first.x()) * i / 12;
            xdotool({"mousemove", QString::number(x), QString::number(first.y() - i % 2)});
            QTest::qWait(25);
        }
        // Held there a while: the cards make way.
        QTest::qWait(300);
        xdotool({"mousemove", QString::number(second.x() + 2), QString::number(second.y())});
        QTest::qWait(300);
        xdotool({"mouseup", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return cell_of(settings(), "timer/timer") == "1,0"; },
                                    PATIENCE_MS))
            << "the timer's card should have moved to the second cell\n"
            << ks::read_text(settings()) << "\n"
            << log();
        EXPECT_EQ(cell_of(settings(), "note/note"), "0,0") << "the note made way";
    }

    ks::OtherClient keys;
    ks::BlueDesktop desktop;
    quenlo::test_support::TempFolder support;
    QProcess program;
};

TEST_F(EditInProgram, ACardDraggedToTheOtherCellMovesAndCtrlZPutsItBack) {
    const QRect shown = open_pocket();
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/edit_program_open.png");
        const auto b = edit_button(shown);
        std::fprintf(stderr, "pocket %d %d %d %d button %d %d\n", shown.x(), shown.y(),
                     shown.width(), shown.height(), b ? b->x() : -1, b ? b->y() : -1);
    }
    const QRect editing = start_editing(shown);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/edit_program.png");
    }
    drag_first_onto_second(editing);

    // Ctrl+Z undoes the move.
    QTest::qWait(600);
    xdotool({"key", "ctrl+z"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return cell_of(settings(), "timer/timer") == "0,0"; }, PATIENCE_MS))
        << "Ctrl+Z should put the card back\n"
        << ks::read_text(settings());
    EXPECT_EQ(cell_of(settings(), "note/note"), "1,0");

    // Escape ends editing: the pocket goes back to its own width.
    xdotool({"key", "Escape"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pocket().width() < editing.width() - 10; }, PATIENCE_MS))
        << "Escape should end editing";
}

TEST_F(EditInProgram, AMovedCardIsKeptAcrossARestart) {
    drag_first_onto_second(start_editing(open_pocket()));
    xdotool({"key", "Escape"});
    QTest::qWait(600);
    ks::stop_program(program);
    ASSERT_TRUE(ks::start_program(program, support.path()));
    QTest::qWait(8000);
    const QRect shown = open_pocket();
    EXPECT_GT(shown.width(), 300) << "the pocket opens again";
    EXPECT_EQ(cell_of(settings(), "timer/timer"), "1,0") << ks::read_text(settings());
    EXPECT_EQ(cell_of(settings(), "note/note"), "0,0");
}

}  // namespace
