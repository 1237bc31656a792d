#pragma once
// What the tests of editing the pocket in the real program share: the
// program started on a plain desktop with a pocket seeded in its settings,
// the pocket opened with its shortcut, editing started with its edit button,
// and the settings file read back. Driven as a user would, with XTEST.

#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::test_support::pocket_program {

// Runs xdotool with the arguments.
void xdotool(const QStringList& arguments);

// Whether the place is the pocket's cards: wider and taller than the
// creature, a toy or a bubble.
[[nodiscard]] bool pocket_stands(const QRect& pocket);

// The pocket's edit button: in the row of small buttons under the cards,
// the second drawn run of pixels from the right (See all is the first).
[[nodiscard]] std::optional<QPoint> edit_button(const QRect& pocket);

// A card's place in a profile as the settings file keeps it ("" when none).
struct Kept {
    std::string at;    // "1,0"
    std::string size;  // "2x1"
};
[[nodiscard]] Kept kept(const std::filesystem::path& settings, const std::string& profile,
                        const std::string& card);
// The active profile's id ("" when none).
[[nodiscard]] std::string active(const std::filesystem::path& settings);

class EditProgram : public ::testing::Test {
  protected:
    // `seed`: what the program's settings hold beyond a finished welcome
    // (`desktop_after_welcome`), its pocket above all.
    explicit EditProgram(std::string seed) : seed_(std::move(seed)) {}
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] std::filesystem::path settings() const {
        return support.path() / "settings.json";
    }
    [[nodiscard]] std::string log() const;
    // The pocket stands above the creature: what is drawn above the first
    // row without ink over the creature, counted up from the screen's bottom.
    [[nodiscard]] static QRect pocket();
    // Opens the pocket with its shortcut, pressed until the pocket stands;
    // gives its place once its opening has ended.
    QRect open_pocket();
    // Its edit button starts editing: the editor is wider than the cards.
    // A pocket that closed meanwhile is opened again. Gives the editor's
    // place once it has opened.
    QRect start_editing(const QRect& shown);
    // Presses the keys of the symbols together, as `OtherClient::type`,
    // then waits until the pocket and the rings around its cards keep still:
    // for keys whose answer may change nothing there.
    void press(const std::vector<std::uint32_t>& keysyms);
    // Presses the keys of the symbols together, then waits until what they
    // change in the pocket (`what`: a ring that moves, a letter typed) has
    // been drawn to its end.
    void press_shown(const std::vector<std::uint32_t>& keysyms, std::string_view what);
    // Where `press_shown` looks: the pocket and the rings around its cards,
    // down to the creature.
    [[nodiscard]] static QRect around_pocket();

    OtherClient keys;
    BlueDesktop desktop;
    TempFolder support;
    QProcess program;
    // What the program's environment has besides the usual (a display scale).
    QProcessEnvironment environment;

  private:
    std::string seed_;
};

// Key symbols the editing tests press.
inline constexpr std::uint32_t XK_TAB = 0xff09;
inline constexpr std::uint32_t XK_LEFT = 0xff51;
inline constexpr std::uint32_t XK_UP = 0xff52;
inline constexpr std::uint32_t XK_RIGHT = 0xff53;

}  // namespace quenlo::test_support::pocket_program
