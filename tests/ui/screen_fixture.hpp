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
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class QMouseEvent;

namespace quenlo::test_support {

class OtherClient;

inline constexpr QColor DESKTOP_BLUE{0, 0, 255};
// How long a check waits for what it looks for beyond the first look: the
// program may run many times slower under a sanitizer.
inline constexpr int PATIENCE_MS = 60000;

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
// then `choose` picks the item with keys. Tried again until a window of more
// than 400 x 300 pixels stands above the creature, for up to PATIENCE_MS.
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
