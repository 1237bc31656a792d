/*
 * Checks that shortcut texts in many spellings are reduced to one canonical code, and that this
 * code is what gets labelled, stored and read back. Parsing is the centre: the label and JSON
 * tests build their values from codes, so a parsing failure shows up in them too. Refused text
 * gives no value when parsed directly, but gives the default shortcut when it comes from stored
 * JSON.
 */
#include "module/pocket/keys.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quenlo::module::pocket::keys {
namespace {

TEST(KeysTest, ReadsTheWaysPeopleWriteShortcuts) {
    // A row whose code is nullopt must be refused. The accepted rows hold control with option, or
    // option with command and a digit; option with command and a letter such as d is refused.
    // Modifiers come out in the order control, option, shift, command, so "shift+control+option+a"
    // becomes "control+option+shift+a", and a repeated modifier counts once.
    const struct {
        const char* text;
        std::optional<std::string> code;
    } cases[] = {
        {"Control + Option + K", "control+option+k"},
        {"ctrl-alt-k", "control+option+k"},
        {"\u2303+\u2325+k", "control+option+k"},
        {"control+option+K", "control+option+k"},
        {"control+option+space", "control+option+space"},
        {"cmd+opt+5", "option+command+5"},
        {"Super+Alt+5", "option+command+5"},
        {"control+control+option+k", "control+option+k"},
        {"shift+control+option+a", "control+option+shift+a"},
        {"control+option+command+space", "control+option+command+space"},
        {"control+option+command+f", "control+option+command+f"},
        {"option+command+5", "option+command+5"},
        {"control+option", std::nullopt},
        {"control+option+k+j", std::nullopt},
        {"control+option+enter", std::nullopt},
        {"control+option+\u00E9", std::nullopt},
        {"command+k", std::nullopt},
        {"shift+command+k", std::nullopt},
        {"control+command+space", std::nullopt},
        {"command+control+F", std::nullopt},
        {"control+command+q", std::nullopt},
        {"control+command+shift+f", std::nullopt},
        {"option+command+space", std::nullopt},
        {"option+command+d", std::nullopt},
        {"option+command+h", std::nullopt},
        {"option+command+m", std::nullopt},
        {"option+command+w", std::nullopt},
        {"", std::nullopt},
        {"+++", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto keys = Keys::from_code(c.text);
        // Has to be fatal: past this point a parsed value implies an expected one, which makes
        // reading *c.code below valid.
        ASSERT_EQ(keys.has_value(), c.code.has_value());
        if (keys) {
            EXPECT_EQ(keys->code(), *c.code);
            EXPECT_EQ(Keys::from_code(keys->code()), keys);  // the code reads back
        }
    }
}

// The label has its own order, with Super last: "command+option+5" gives "Alt+Super+5". The caller
// supplies the word for the space key, so the same code can read "Space" or "Espace".
TEST(KeysTest, Labels) {
    const struct {
        const char* code;
        const char* space_word;
        const char* label;
    } cases[] = {
        {"control+option+space", "Space", "Ctrl+Alt+Space"},
        {"control+option+space", "Espace", "Ctrl+Alt+Espace"},
        {"shift+control+option+a", "Space", "Ctrl+Alt+Shift+A"},
        {"command+option+5", "Space", "Alt+Super+5"},
        {"control+option+command+shift+z", "Space", "Ctrl+Alt+Shift+Super+Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto keys = Keys::from_code(c.code);
        ASSERT_TRUE(keys);
        EXPECT_EQ(keys->label(c.space_word), c.label);
    }
}

TEST(KeysTest, DefaultsAndStoredForm) {
    EXPECT_EQ(Keys{}.code(), "control+option+space");
    EXPECT_EQ(to_json(Keys{}), nlohmann::json("control+option+space"));
    // The result is dereferenced unchecked, so this text has to stay one that the parser accepts.
    const auto k = *Keys::from_code("control+shift+option+k");
    EXPECT_EQ(keys_from_json(to_json(k)), k);
    // A number, a refused shortcut and null each fall back to the default, so a bad stored value
    // still leaves a usable shortcut.
    EXPECT_EQ(keys_from_json(nlohmann::json(3)), Keys{});
    EXPECT_EQ(keys_from_json(nlohmann::json("command+k")), Keys{});
    EXPECT_EQ(keys_from_json(nlohmann::json(nullptr)), Keys{});
}

TEST(KeysTest, KeyCodes) {
    // Surrounding blanks and letter case are ignored for a single key, as they are for a whole
    // shortcut.
    EXPECT_EQ(Key::from_code(" SPACE "), Key::space());
    EXPECT_EQ(Key::from_code("q"), Key::letter('q'));
    EXPECT_EQ(Key::from_code("7"), Key::digit('7'));
    EXPECT_EQ(Key::from_code(""), std::nullopt);
    // Apart from the word for space, a key is one letter or digit; two letters are not cut down to
    // the first.
    EXPECT_EQ(Key::from_code("ab"), std::nullopt);
    EXPECT_EQ(Key::from_code("!"), std::nullopt);
    EXPECT_NE(Key::letter('a'), Key::letter('b'));
}

}  // namespace
}  // namespace quenlo::module::pocket::keys
