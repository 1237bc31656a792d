/*
 * Maps Qt key codes to shortcut keys and judges a press by them, without any state.
 */
#include "ui/detail/settings/pocket_pane/recorder_rules.hpp"

#include <Qt>
#include <string_view>

namespace quenlo::ui::pocket_editor::recorder {

using module::pocket::keys::Key;

std::optional<Key> key_of(int qt_key) {
    if (qt_key == Qt::Key_Space)
        return Key::space();
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)
        return Key::letter(static_cast<char>('a' + (qt_key - Qt::Key_A)));
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return Key::digit(static_cast<char>('0' + (qt_key - Qt::Key_0)));
    // With Shift held the window reports the symbol over the digit.
    constexpr std::string_view shifted = ")!@#$%^&*(";
    // The range check comes before the cast: Qt::Key_Control is 0x01000021 and would shrink to
    // '!', a false 1. The index in `shifted` is the digit itself, so '!' at 1 gives '1'.
    if (qt_key > 0 && qt_key < 0x80) {
        const auto at = shifted.find(static_cast<char>(qt_key));
        if (at != std::string_view::npos)
            return Key::digit(static_cast<char>('0' + at));
    }
    return std::nullopt;
}

Typed judge(const Pressed& p) {
    if (!p.control && !p.alt && !p.super && p.key == Qt::Key_Escape)
        return Cancelled{};
    const auto key = key_of(p.key);
    if (!key || p.super || !p.control || !p.alt)
        return Refused{};
    if (key->kind == Key::Kind::Letter && key->ch == 't')
        return Refused{};
    // Only the key and Shift vary by now: Ctrl+Alt+Shift+1 may arrive as '!' and becomes digit 1
    // with `shift` true.
    return module::pocket::keys::Keys{
        .key = *key, .control = true, .option = true, .super = false, .shift = p.shift};
}

}  // namespace quenlo::ui::pocket_editor::recorder
