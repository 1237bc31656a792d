/*
 * Checks the parts of global shortcuts that need no X server: reading a desktop's accelerator text
 * into Keys, comparing such bindings with the app's own keys, and turning Keys into the keysym and
 * modifier mask of an X11 grab. The two table tests run rows of input and expected result through
 * one function each. The last test asks for a grab with no display, first directly and then
 * through Grabs, to tie the error to the null registration.
 */
#include <gtest/gtest.h>

#include "ui/surroundings/hotkey/accelerator.hpp"
#include "ui/surroundings/hotkey/grabs.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::hotkey {
namespace {

using module::pocket::keys::Key;
using module::pocket::keys::Keys;

// Sets all five fields, so none of the defaults of Keys leaks into a case. The flags go by
// position: control, option, super, shift.
Keys keys(Key key, bool control, bool option, bool super, bool shift) {
    Keys k;
    k.key = key;
    k.control = control;
    k.option = option;
    k.super = super;
    k.shift = shift;
    return k;
}

TEST(Hotkey, AcceleratorsReadAsKeys) {
    struct Case {
        const char* text;
        std::optional<Keys> keys;
    };
    // Control, Primary and Ctrl all mean control, Alt and Mod1 option, Super and Mod4 super, and
    // the key's case does not matter. An unknown modifier or an unclosed bracket refuses the whole
    // text.
    for (const Case& c : std::vector<Case>{
             {"<Control><Alt>space", keys(Key::space(), true, true, false, false)},
             {"<Primary><Shift>T", keys(*Key::letter('t'), true, false, false, true)},
             {"<Ctrl><Mod1>5", keys(*Key::digit('5'), true, true, false, false)},
             {"<Super>l", keys(*Key::letter('l'), false, false, true, false)},
             {"<Mod4><Alt>SPACE", keys(Key::space(), false, true, true, false)},
             {"<Control><Alt>Delete", std::nullopt},  // a key the app never takes
             {"<Hyper>a", std::nullopt},
             {"<Control", std::nullopt},
             {"", std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(accelerator(c.text), c.keys);
    }
}

TEST(Hotkey, TheDesktopHoldsOnlyExactMatches) {
    const Keys pocket = keys(Key::space(), true, true, false, false);
    struct Case {
        std::vector<std::string> bindings;
        bool held;
    };
    for (const Case& c : std::vector<Case>{
             {{"<Control><Alt>space"}, true},
             {{"<Super>l", "<Primary><Alt>Space"}, true},
             {{"<Control><Alt><Shift>space"}, false},  // an extra modifier
             {{"<Control>space"}, false},
             {{"<Control><Alt>t"}, false},
             {{}, false},
         }) {
        EXPECT_EQ(held_by(c.bindings, pocket), c.held);
    }
    // The function stands in for the desktop's settings: system_holds compares the keys with the
    // bindings it returns.
    Grabs grabs([] { return std::vector<std::string>{"<Control><Alt>space"}; });
    EXPECT_TRUE(grabs.system_holds(pocket));
    EXPECT_FALSE(grabs.system_holds(keys(Key::space(), true, false, true, false)));
}

TEST(Hotkey, KeysAndModifiersOnX11) {
    // For these keys the keysym equals the ASCII code, and a letter gives its lower-case one.
    EXPECT_EQ(keysym_of(Key::space()), 0x20u);
    EXPECT_EQ(keysym_of(*Key::letter('k')), static_cast<std::uint32_t>('k'));
    EXPECT_EQ(keysym_of(*Key::digit('0')), static_cast<std::uint32_t>('0'));
    EXPECT_EQ(modifiers_of(keys(Key::space(), true, true, false, false)),
              x11::keymask::CONTROL | x11::keymask::ALT);
    EXPECT_EQ(modifiers_of(keys(Key::space(), false, false, true, true)),
              x11::keymask::SUPER | x11::keymask::SHIFT);
}

TEST(Hotkey, NothingRegistersOffX11) {
    // This binary runs on the offscreen platform: no X server to grab from,
    // which is the one reason a grab may fail here.
    ASSERT_FALSE(x11::available());
    const auto grabbed = x11::grab_key(keysym_of(Key::space()), x11::keymask::CONTROL);
    ASSERT_FALSE(grabbed.has_value());
    EXPECT_EQ(grabbed.error(), x11::GrabFailure::NoDisplay);
    Grabs grabs([] { return std::vector<std::string>{}; });
    EXPECT_EQ(grabs.register_as(keys(Key::space(), true, true, false, false), 1, [] {}), nullptr);
}

}  // namespace
}  // namespace quenlo::ui::hotkey
