#pragma once
// What the program tests share: a plain desktop under the real program, the
// program started on it, and what they read off the screen and its files.

#include <gtest/gtest.h>

#include <QColor>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "test_support/wait_until.hpp"

class QImage;
class QMouseEvent;

namespace quenlo::test_support {

class OtherClient;

inline constexpr QColor DESKTOP_BLUE{0, 0, 255};

// The desktop: one blue window over the whole screen, counting the presses
// that reach it.
class BlueDesktop : public QWidget {
  public:
    BlueDesktop();
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Shows the desktop and writes the settings a program test starts from into
// the support folder: those of a user who has been through the welcome, with
// an empty pocket, and `more` (a JSON object's text) merged over them, so a
// pocket of its own takes the empty one's place.
[[nodiscard]] ::testing::AssertionResult desktop_after_welcome(BlueDesktop& desktop,
                                                               const std::filesystem::path& support,
                                                               std::string_view more = "{}");

// The settings' text of a pocket of one fixed row, "everyday", without an
// ask field, whose cells hold these cards in order (each one cell).
[[nodiscard]] std::string one_row_pocket(std::initializer_list<std::string_view> cards);

// The bounding box of the pixels in a band of the screen's rows that are not
// the desktop's colour (empty when none), every second pixel looked at.
[[nodiscard]] QRect drawn_over(const QColor& desktop, int top, int bottom);
// The same over the blue desktop.
[[nodiscard]] QRect drawn_over_desktop(int top, int bottom);

// What is drawn in the bottom 320 pixels of the screen, where the creature
// stands.
[[nodiscard]] QRect creature_on_floor();
// The same once the creature stands there, waited for up to PATIENCE_MS:
// more than 20 pixels wide, or what was last seen when it never came.
[[nodiscard]] QRect wait_for_creature();
// What is drawn above the creature's box, where its windows open.
[[nodiscard]] QRect drawn_above(const QRect& body);

// Opens a window from the creature's menu: a right click on the creature,
// and once the menu shows, `choose` picks the item with keys. Tried again
// until a window of more than 400 x 300 pixels stands above the creature,
// for up to PATIENCE_MS.
// Gives the window's drawn box, and the creature's in `body`.
QRect open_from_menu(OtherClient& user, QRect& body, const std::function<void()>& choose);
// The same until what stands above the creature is `opened` (the menu
// itself, when `choose` leaves it open).
QRect open_from_menu(OtherClient& user, QRect& body, const std::function<void()>& choose,
                     const std::function<bool(const QRect&)>& opened);

// The share of a box of the screen that does not show the blue desktop,
// every fourth pixel looked at.
[[nodiscard]] double covered(const QRect& box);
// Waits until a window's box shows the desktop again (under a tenth still
// covered) and gives the share still covered; when it stays, saves the
// screen as `shot` in the working folder.
[[nodiscard]] double wait_until_uncovered(const QRect& box, const QString& shot);

// A picture of a box of the screen.
[[nodiscard]] QImage shot_of(const QRect& box);
// How many pixels differ between two pictures, every second one of every
// second row looked at; every one looked at when their sizes differ.
[[nodiscard]] int pixels_changed(const QImage& a, const QImage& b);

// How long a picture keeps still before it counts as settled: an animation
// that runs draws again well within it, even on a loaded machine.
inline constexpr int STILL_MS = 400;
// Waits until the picture of `box` keeps still for STILL_MS: no more than
// `noise` of the pixels looked at change between two looks (a caret's blink,
// a scenery's drift). The failure says that `what` never settled.
[[nodiscard]] ::testing::AssertionResult wait_until_still(const QRect& box, std::string_view what,
                                                          int noise = 0);
// The same for any picture `look` takes (a widget's own drawing).
[[nodiscard]] ::testing::AssertionResult wait_until_still(const std::function<QImage()>& look,
                                                          std::string_view what, int noise = 0);
// Waits until the picture of `box` differs from `before` (a `shot_of(box)`)
// in more than `at_least` of the pixels looked at, then until it keeps
// still: what an action changes there has been drawn to its end.
[[nodiscard]] ::testing::AssertionResult wait_until_changed(const QRect& box, const QImage& before,
                                                            std::string_view what,
                                                            int at_least = 20, int noise = 0);
// A click of the left button at `at` (Qt's global coordinates), then what it
// changes in `part` drawn to its end, as `wait_until_changed` waits for it.
[[nodiscard]] ::testing::AssertionResult click_and_wait(OtherClient& user, QPoint at,
                                                        const QRect& part, std::string_view what,
                                                        int noise = 0);
// The keys of the symbols pressed together, then what they change in `part`
// drawn to its end.
[[nodiscard]] ::testing::AssertionResult type_and_wait(OtherClient& user,
                                                       const std::vector<std::uint32_t>& keysyms,
                                                       const QRect& part, std::string_view what,
                                                       int noise = 0);
// Waits until what `look` gives holds still for STILL_MS and `wanted` holds
// of it (a window's box once its opening has ended), for up to
// `deadline_ms`; gives it, or an empty box when it never did.
[[nodiscard]] QRect settled(const std::function<QRect()>& look,
                            const std::function<bool(const QRect&)>& wanted,
                            int deadline_ms = PATIENCE_MS);
// How long an action that may have missed (a click on a creature that
// walked on, a shortcut the program was not yet taking) is given to show
// before it is tried again: many times what it takes on a loaded machine.
inline constexpr int MISSED_MS = 15000;

// The program's log in a support folder ("" before it is written).
[[nodiscard]] std::string log_of(const std::filesystem::path& support);
// Waits until the log holds `text` beyond its first `from` bytes (the log
// is written by a thread of its own, and it may follow what it tells).
[[nodiscard]] ::testing::AssertionResult wait_for_log(const std::filesystem::path& support,
                                                      std::string_view text, std::size_t from = 0);
// Waits until the program started on `support` has shown the creature's
// first frame, the creature's entrance has ended (the log says both) and it
// stands on the floor: what a test's first step at the program needs. The
// log's lines beyond its first `from` bytes are the ones looked at.
[[nodiscard]] ::testing::AssertionResult wait_for_start(const std::filesystem::path& support,
                                                        std::size_t from = 0);

// A file's whole text ("" when it cannot be read).
[[nodiscard]] std::string read_text(const std::filesystem::path& path);

// A zone in which it is about noon now ("MID-5", in POSIX's terms).
[[nodiscard]] QString midday_zone();

// Starts the program built here on this display with `support` as its
// support folder and `more` added to its environment, at about noon of its
// own day (TZ is `midday_zone()` unless `more` names one).
[[nodiscard]] bool start_program(QProcess& program, const std::filesystem::path& support,
                                 const QProcessEnvironment& more = {});
// Asks it to quit and waits up to `wait_ms` for it.
void stop_program(QProcess& program, int wait_ms = 5000);

}  // namespace quenlo::test_support
