// The recorder's rules as a table: what each combination typed means, with
// the combinations a Linux desktop keeps for itself refused.

#include "ui/detail/settings/pocket_pane/recorder_rules.hpp"

#include <gtest/gtest.h>

#include <Qt>

namespace quenlo::ui::pocket_editor::recorder {
namespace {

using module::pocket::keys::Key;
using module::pocket::keys::Keys;

// The three ways a row can end, one for each alternative of the judged result that the test looks
// for. Refused and Cancelled stay apart because Escape alone cancels while Control-Alt-Escape is
// refused.
enum class Means { Keys, Refused, Cancelled };

// One row of the table. The values in `pressed` stand in the order key, Control, Alt, Super,
// Shift, so {Qt::Key_K, C, false, false, C} is Control-Shift-K. `code` is compared only when
// `means` is Keys, so the other rows leave it empty.
struct Case {
    const char* what;
    Pressed pressed;
    Means means;
    const char* code = "";  // the keys' stored text when accepted
};

// Marks a held modifier in whichever place it stands, not Control alone: {Qt::Key_K, false, C} is
// Alt-K.
constexpr bool C = true;

// Each accepted row holds both Control and Alt, with Shift as an extra and never Super. The stored
// text writes Alt as "option" and keeps the order control, option, shift, key. On a US layout
// Shift+7 arrives as an ampersand, so that row passes the symbol and expects the 7.
const Case CASES[] = {
    {"Escape alone cancels", {Qt::Key_Escape}, Means::Cancelled},
    {"Shift-Escape cancels", {Qt::Key_Escape, false, false, false, C}, Means::Cancelled},
    {"Control-Alt-Escape is no key", {Qt::Key_Escape, C, C}, Means::Refused},
    {"Control-Alt-K", {Qt::Key_K, C, C}, Means::Keys, "control+option+k"},
    {"Control-Alt-Shift-K", {Qt::Key_K, C, C, false, C}, Means::Keys, "control+option+shift+k"},
    {"Control-Alt-Space", {Qt::Key_Space, C, C}, Means::Keys, "control+option+space"},
    {"Control-Alt-7", {Qt::Key_7, C, C}, Means::Keys, "control+option+7"},
    {"Control-Alt-Shift-7 reads its digit",
     {Qt::Key_Ampersand, C, C, false, C},
     Means::Keys,
     "control+option+shift+7"},
    {"Control-K", {Qt::Key_K, C}, Means::Refused},
    {"Alt-K", {Qt::Key_K, false, C}, Means::Refused},
    {"Shift does not count", {Qt::Key_K, C, false, false, C}, Means::Refused},
    {"a letter alone", {Qt::Key_K}, Means::Refused},
    {"Super-K", {Qt::Key_K, false, false, C}, Means::Refused},
    {"Control-Super-K", {Qt::Key_K, C, false, C}, Means::Refused},
    {"Control-Alt-Super-K", {Qt::Key_K, C, C, C}, Means::Refused},
    {"Super-Space", {Qt::Key_Space, false, false, C}, Means::Refused},
    {"Control-Alt-T opens the terminal", {Qt::Key_T, C, C}, Means::Refused},
    {"Control-Alt-Shift-T too", {Qt::Key_T, C, C, false, C}, Means::Refused},
    {"Control-Alt-Delete", {Qt::Key_Delete, C, C}, Means::Refused},
    {"Control-Alt-Left", {Qt::Key_Left, C, C}, Means::Refused},
    {"Control-Alt-Down", {Qt::Key_Down, C, C}, Means::Refused},
    {"Control-Alt-F1", {Qt::Key_F1, C, C}, Means::Refused},
    {"Control-Alt-F12", {Qt::Key_F12, C, C}, Means::Refused},
    {"Alt-Tab", {Qt::Key_Tab, false, C}, Means::Refused},
    {"Alt-F4", {Qt::Key_F4, false, C}, Means::Refused},
    {"Print", {Qt::Key_Print}, Means::Refused},
    {"Control-Alt-Print", {Qt::Key_Print, C, C}, Means::Refused},
    {"Control-Alt-Return", {Qt::Key_Return, C, C}, Means::Refused},
};

TEST(RecorderRules, EachCombinationMeansWhatTheTableSays) {
    for (const Case& c : CASES) {
        const Typed typed = judge(c.pressed);
        switch (c.means) {
            case Means::Keys: {
                // get_if gives null when the result holds another alternative, so the assertion
                // must stop the test before `keys` is read below.
                const auto* keys = std::get_if<Keys>(&typed);
                ASSERT_NE(keys, nullptr) << c.what;
                EXPECT_EQ(keys->code(), c.code) << c.what;
                EXPECT_TRUE(keys->valid()) << c.what;
                break;
            }
            case Means::Refused:
                EXPECT_TRUE(std::holds_alternative<Refused>(typed)) << c.what;
                break;
            case Means::Cancelled:
                EXPECT_TRUE(std::holds_alternative<Cancelled>(typed)) << c.what;
                break;
        }
    }
}

// key_of sees the key alone, without modifiers, so a shifted digit has to be known by its symbol:
// on a US layout the parentheses are Shift+9 and Shift+0.
TEST(RecorderRules, KeyOfKnowsSpaceLettersAndDigitsOnly) {
    EXPECT_EQ(key_of(Qt::Key_Space), Key::space());
    EXPECT_EQ(key_of(Qt::Key_A), Key::letter('a'));
    EXPECT_EQ(key_of(Qt::Key_Z), Key::letter('z'));
    EXPECT_EQ(key_of(Qt::Key_0), Key::digit('0'));
    EXPECT_EQ(key_of(Qt::Key_ParenLeft), Key::digit('9'));
    EXPECT_EQ(key_of(Qt::Key_ParenRight), Key::digit('0'));
    // int{} turns the Qt names into plain numbers, so that the list has one type together with the
    // 0, which is no key at all. Key_Eacute shows that a letter outside a to z is not taken.
    for (const int other : {int{Qt::Key_Escape}, int{Qt::Key_Tab}, int{Qt::Key_F5}, int{Qt::Key_Up},
                            int{Qt::Key_Minus}, int{Qt::Key_Eacute}, 0})
        EXPECT_FALSE(key_of(other)) << other;
}

}  // namespace
}  // namespace quenlo::ui::pocket_editor::recorder
