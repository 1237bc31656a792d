#pragma once
// Pastes through the clipboard, as Ctrl+V does, for pages that show what a
// field does with a paste (one cut to fit its room).

#include <QString>

class QTextEdit;

namespace quenlo::gallery {

// Puts `text` on the clipboard and pastes it where the view's caret is.
void paste_into(QTextEdit& view, const QString& text);

// A text longer than any bounded field takes: `count` copies of `word`.
[[nodiscard]] QString repeated(const QString& word, int count);

}  // namespace quenlo::gallery
