/*
 * Drives the real program from outside: keys and xdotool go in, and results are read back from
 * screen grabs, the settings file and the log. SetUp seeds and starts the program; a test then
 * calls open_pocket and hands the rectangle it gives to start_editing, which tells the editor by
 * its greater width. Places are found by telling pixels from the plain desktop colour, afresh on
 * each call, so no position is remembered between steps.
 */
#include "ui/pocket/edit_program_fixture.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quenlo::test_support::pocket_program {

// The least that counts is 301 by 81 pixels, so an empty rectangle, or a pocket still small while
// it opens, does not stand.
bool pocket_stands(const QRect& pocket) {
    return pocket.width() > 300 && pocket.height() > 80;
}

// Looks for the button by its shape, on rows from near the pocket's bottom upwards. Runs of pixels
// that are not desktop are gathered from the right: the first must be a wide one, the second a
// narrow one with a gap between. Runs 700 to 790 and 660 to 690 have a gap of 10 and give x = 675.
// The y is that of the first row that fits, not the button's middle.
std::optional<QPoint> edit_button(const QRect& pocket) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (int y = pocket.bottom() - 6; y > pocket.bottom() - 60; y -= 2) {
        std::vector<std::pair<int, int>> runs;  // from the right
        int end = -1;
        for (int x = pocket.right(); x >= pocket.left(); --x) {
            const bool ink = shot.pixelColor(x, y) != DESKTOP_BLUE;
            if (ink && end < 0) {
                end = x;
            } else if (!ink && end >= 0) {
                // A run is stored only once a desktop pixel ends it, so one that reaches the
                // pocket's left edge is not counted.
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

namespace {

// What changes in a pocket that keeps still: a caret's blink.
constexpr int NOISE = 20;

// Parses without exceptions: text that is not valid JSON gives a discarded value, which callers
// test before they index into it.
nlohmann::json read_settings(const std::filesystem::path& settings) {
    return nlohmann::json::parse(read_text(settings), nullptr, false);
}

// A place as a failure says it: "WxH at X,Y".
std::string said(const QRect& place) {
    return std::to_string(place.width()) + "x" + std::to_string(place.height()) + " at " +
           std::to_string(place.x()) + "," + std::to_string(place.y());
}

}  // namespace

void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
}

// An empty Kept stands for unreadable settings as well as for a card that is in no slot of the
// profile, so a test can poll this while the file is being written.
Kept kept(const std::filesystem::path& settings, const std::string& profile,
          const std::string& card) {
    const auto json = read_settings(settings);
    if (json.is_discarded()) {
        return {};
    }
    const auto profiles = json["creature"]["pocket"]["profiles"];
    if (!profiles.is_array()) {
        return {};
    }
    for (const auto& p : profiles) {
        if (p.value("id", "") != profile || !p["slots"].is_array()) {
            continue;
        }
        for (const auto& slot : p["slots"]) {
            if (slot.value("card", "") == card) {
                return {slot.value("at", ""), slot.value("size", "")};
            }
        }
    }
    return {};
}

std::string active(const std::filesystem::path& settings) {
    const auto json = read_settings(settings);
    if (json.is_discarded() || !json["creature"]["pocket"]["active"].is_string()) {
        return "";
    }
    return json["creature"]["pocket"]["active"].get<std::string>();
}

// The environment is handed over at the start, so a derived fixture has to fill it in its
// constructor.
void EditProgram::SetUp() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !keys.ready()) {
        GTEST_SKIP() << "needs an X display";
    }
    ASSERT_TRUE(desktop_after_welcome(desktop, support.path(), seed_));
    ASSERT_TRUE(start_program(program, support.path(), environment));
    ASSERT_TRUE(wait_for_start(support.path()));
}

// googletest runs this after a skipped or failed SetUp too, when the program may not have been
// started.
void EditProgram::TearDown() {
    stop_program(program);
}

std::string EditProgram::log() const {
    return read_text(support.path() / "Logs" / "quenlo.log");
}

// Goes up from the screen's bottom past empty rows, then past the lowest drawn band, the creature,
// and measures what is drawn above it. With the creature on rows 1000 to 1050, y ends at 999. This
// needs at least one empty row between the two.
QRect EditProgram::pocket() {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const auto ink = [&](int y) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (shot.pixelColor(x, y) != DESKTOP_BLUE) {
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
    return drawn_over_desktop(0, y);
}

QRect EditProgram::open_pocket() {
    QRect shown;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The keys are sent again on each try, with 1.5 seconds for the pocket to appear
            // before the next.
            keys.type({XK_CONTROL_L, XK_ALT_L, XK_SPACE});
            return QTest::qWaitFor(
                [&] {
                    shown = pocket();
                    return pocket_stands(shown);
                },
                1500);
        },
        PATIENCE_MS))
        << "the pocket should open; seen last: " << said(shown) << "\n"
        << log();
    // The opening ends.
    const QRect opened = settled([] { return pocket(); }, pocket_stands);
    EXPECT_FALSE(opened.isEmpty()) << "the pocket's opening should end\n" << log();
    return opened.isEmpty() ? pocket() : opened;
}

QRect EditProgram::start_editing(const QRect& shown) {
    QRect seen;
    std::optional<QPoint> button;
    QRect editing;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            seen = pocket();
            if (!pocket_stands(seen)) {
                // The pocket closes when the keyboard leaves it. That it
                // stays while nothing takes the keyboard is tested on its
                // own (the first opening's tests); here editing is what is
                // looked at, so a pocket that closed is opened again.
                seen = open_pocket();
            }
            // Sought again on each try, since a reopened pocket need not stand where the last one
            // did.
            button = edit_button(seen);
            if (button) {
                xdotool({"mousemove", QString::number(button->x()), QString::number(button->y()),
                         "click", "1"});
            }
            return QTest::qWaitFor(
                [&] {
                    editing = pocket();
                    return editing.width() >= shown.width() + 20;
                },
                1500);
        },
        PATIENCE_MS))
        << "the edit button should start editing; the pocket opened " << said(shown)
        << ", seen last " << said(seen) << ", its edit button "
        << (button ? std::to_string(button->x()) + "," + std::to_string(button->y())
                   : std::string("not found"))
        << ", then " << said(editing) << "\n"
        << log();
    const QRect opened =
        settled([] { return pocket(); },
                [&](const QRect& now) { return now.width() >= shown.width() + 20; });
    EXPECT_FALSE(opened.isEmpty()) << "the editor's opening should end\n" << log();
    return opened.isEmpty() ? pocket() : opened;
}

void EditProgram::press(const std::vector<std::uint32_t>& keysyms) {
    keys.type(keysyms);
    EXPECT_TRUE(wait_until_still(around_pocket(), "the pocket after the keys", NOISE)) << log();
}

// Clipped to the screen: a 400x200 pocket at 20,300 gives 460x240 at 0,260.
QRect EditProgram::around_pocket() {
    // Not below it, where the creature breathes.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return pocket().adjusted(-40, -40, 40, 0).intersected(screen);
}

// Unlike press, this fails when the keys change nothing on the screen. The place and its picture
// are taken before the keys, so that both pictures cover the same rectangle even if the pocket
// grows.
void EditProgram::press_shown(const std::vector<std::uint32_t>& keysyms, std::string_view what) {
    const QRect part = around_pocket();
    const QImage before = shot_of(part);
    keys.type(keysyms);
    EXPECT_TRUE(wait_until_changed(part, before, what, 20, NOISE)) << log();
}

}  // namespace quenlo::test_support::pocket_program
