#pragma once
// Copying text to the clipboard, also from a context menu.

#include <QString>
#include <string>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace quenlo::ui::pasteboard {

// Puts the text on the clipboard; false without a clipboard.
bool copy(const std::string& text);

// A menu entry titled `title` that copies its own copy of `text`.
[[nodiscard]] QAction* copy_item(const QString& title, const std::string& text, QObject* parent);

// A menu holding one such entry.
[[nodiscard]] QMenu* copy_menu(const QString& title, const std::string& text);

// A context menu on the widget with one entry copying the text.
void give_copy_menu(QWidget& widget, const std::string& title, const std::string& text);

}  // namespace quenlo::ui::pasteboard
