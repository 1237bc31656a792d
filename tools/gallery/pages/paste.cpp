/*
 * Pastes text into an editor by way of the system clipboard, replacing what that held, and builds
 * long strings to paste.
 */
#include "paste.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextEdit>

namespace quenlo::gallery {

void paste_into(QTextEdit& view, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    view.paste();
}

// A count of zero or less gives an empty string.
QString repeated(const QString& word, int count) {
    QString out;
    for (int i = 0; i < count; ++i) {
        out += word;
    }
    return out;
}

}  // namespace quenlo::gallery
