// Chat fields: empty, typed over two lines, focused, hovered,
// and too narrow for its full placeholder.

#include "ui/design/views/chat_field.hpp"

#include <QApplication>
#include <QEnterEvent>
#include <QTimer>

#include "gallery.hpp"
#include "sheet.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::views::chat_field::ChatField;

void fields(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    double top = 16;
    const auto add = [&](ChatField* f, const char* label) {
        f->set_frame({20, top, f->size().width(), f->size().height()});
        sheet->label(QString::fromUtf8(label), 330, top + 18);
        return f;
    };
    add(ChatField::make(stage, "Ask me anything about your day", "Send", 280), "empty");
    top += 52;
    auto* typed = add(ChatField::make(stage, "Ask", "Send", 280), "two lines");
    typed->set_grown([typed, top](double h) { typed->set_frame({20, top, 280, h}); });
    typed->text_view()->setPlainText(QStringLiteral("What is on the agenda\nfor tomorrow?"));
    top += 73;
    auto* focused = add(ChatField::make(stage, "Ask me anything", "Send", 280), "focused");
    QTimer::singleShot(0, focused, [focused] { focused->focus(); });
    top += 52;
    auto* hovered = add(ChatField::make(stage, "Ask me anything", "Send", 280), "hovered");
    QEnterEvent enter(QPointF(40, 18), QPointF(40, 18), QPointF(40, 18));
    QApplication::sendEvent(hovered, &enter);
    top += 52;
    auto* narrow =
        add(ChatField::make(stage, "Ask me anything about your day", "Send", 150), "narrow");
    narrow->set_placeholder_shorter({"Ask me anything", "Ask"});
}

const Registration registration{"chat-field", {{"fields", {420, 302}, fields}}};

}  // namespace
}  // namespace quenlo::gallery
