#pragma once
// The application's main menu as application-wide shortcuts: X11 has no
// menu bar for an accessory program, so its key equivalents are what stays,
// with Ctrl for the Command key. Settings (Ctrl+,), new conversation
// (Ctrl+N), quit (Ctrl+Q) and close (Ctrl+W) run their actions from any of
// the program's windows; Escape runs the cancel action when the window did
// not take it itself; undo (Ctrl+Z) reaches a key panel's own undo when the
// focused view did not undo; redo, cut, copy, paste and select all stay
// with the focused text view. Main thread only.

#include <QKeySequence>
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/main_menu.hpp"

namespace quenlo::ui::main_menu {

// What an entry does.
enum class Command : std::uint8_t {
    Settings,
    NewTalk,
    Quit,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    Close,
    Cancel,
};

// One entry of the menu: none for a separator.
struct Entry {
    std::string_view menu;   // the key of its menu's title
    std::string_view title;  // the key of its own title; empty for a separator
    QKeySequence keys;
    Command command = Command::Settings;
};

// The three menus' entries in order.
[[nodiscard]] const std::vector<Entry>& entries();

// Installs the menu, replacing an earlier one: the earlier one hears no key
// from now on. The menu hears keys until the answer is dropped.
[[nodiscard]] std::unique_ptr<Menu> install(const i18n::Tr& tr, Actions actions);

// The menu hearing the keys: its entry titles, in order (separators left
// out); none when no menu is held.
[[nodiscard]] std::vector<QString> titles();

}  // namespace quenlo::ui::main_menu
