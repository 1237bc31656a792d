// Editing the pocket in the real program, on a real X display with a
// compositor, driven as a user would with xdotool: the pocket's shortcut
// opens it, its edit button starts editing, a card dragged onto the other
// cell moves there and the settings file says so, Ctrl+Z puts it back, and
// Escape ends editing; a moved card is still there after a restart.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

using ks::PATIENCE_MS;
using pp::xdotool;

// A fixed grid of two cells, the timer's card and the note's side by side:
// the editor then lays them at known places (no growth strips, no ask field).
std::string seed() {
    return ks::one_row_pocket({"timer/timer", "note/note"});
}

// The cell the settings file keeps for a card of the active profile, "" when none.
std::string cell_of(const std::filesystem::path& settings, const std::string& card) {
    return pp::kept(settings, "everyday", card).at;
}

class EditInProgram : public pp::EditProgram {
  protected:
    EditInProgram() : EditProgram(seed()) {}

    // Drags the first cell's card onto the second and waits for the
    // settings file to say it moved.
    void drag_first_onto_second(const QRect& editing) {
        // Two cells 196 wide, 10 apart, centred 14 from the backdrop's edges;
        // the row's cards end 14 above its bottom.
        const QPoint first(editing.left() + 14 + 98, editing.bottom() - 60);
        const QPoint second(editing.left() + 14 + 206 + 98, editing.bottom() - 60);
        xdotool({"mousemove", QString::number(first.x()), QString::number(first.y())});
        xdotool({"mousedown", "1"});
        for (int i = 1; i <= 12; ++i) {
            const int x = first.x() + (second.x() - first.x()) * i / 12;
            xdotool({"mousemove", QString::number(x), QString::number(first.y() - i % 2)});
        }
        // Held there: the cards make way.
        EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the cards making way"));
        xdotool({"mousemove", QString::number(second.x() + 2), QString::number(second.y())});
        EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the card held over the second cell"));
        xdotool({"mouseup", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return cell_of(settings(), "timer/timer") == "1,0"; },
                                    PATIENCE_MS))
            << "the timer's card should have moved to the second cell\n"
            << ks::read_text(settings()) << "\n"
            << log();
        EXPECT_EQ(cell_of(settings(), "note/note"), "0,0") << "the note made way";
    }
};

TEST_F(EditInProgram, ACardDraggedToTheOtherCellMovesAndCtrlZPutsItBack) {
    const QRect shown = open_pocket();
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/edit_program_open.png");
        const auto b = pp::edit_button(shown);
        std::fprintf(stderr, "pocket %d %d %d %d button %d %d\n", shown.x(), shown.y(),
                     shown.width(), shown.height(), b ? b->x() : -1, b ? b->y() : -1);
    }
    const QRect editing = start_editing(shown);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/edit_program.png");
    }
    drag_first_onto_second(editing);

    // Ctrl+Z undoes the move, once the dropped card has settled.
    EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the card dropped"));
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
    const QRect editing = start_editing(open_pocket());
    drag_first_onto_second(editing);
    xdotool({"key", "Escape"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pocket().width() < editing.width() - 10; }, PATIENCE_MS))
        << "Escape should end editing";
    ks::stop_program(program);
    const std::size_t logged = log().size();
    ASSERT_TRUE(ks::start_program(program, support.path()));
    ASSERT_TRUE(ks::wait_for_start(support.path(), logged));
    const QRect shown = open_pocket();
    EXPECT_GT(shown.width(), 300) << "the pocket opens again";
    EXPECT_EQ(cell_of(settings(), "timer/timer"), "1,0") << ks::read_text(settings());
    EXPECT_EQ(cell_of(settings(), "note/note"), "0,0");
}

}  // namespace
