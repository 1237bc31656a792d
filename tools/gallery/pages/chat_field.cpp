// Chat fields: empty, typed over two lines, focused, hovered, too narrow
// for its full placeholder; a question too long to send, turned down on
// the well's last line; a paste cut to the field's room, in English and
// French; and text in other scripts.

#include "ui/design/views/chat_field.hpp"

#include <QApplication>
#include <QEnterEvent>
#include <QTimer>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/talk.hpp"
#include "paste.hpp"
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

// Fields the stage's width, each sent `text` after it grew to hold it.
void sent(QWidget* stage, const std::vector<QString>& texts) {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    double top = 16;
    for (const QString& text : texts) {
        auto* field = ChatField::make(stage, "Ask me anything", "Send", 380);
        field->set_too_long_line(module::talk::question_too_long_line(tr));
        field->set_frame({20, top, 380, field->size().height()});
        field->set_grown([field, top](double h) { field->set_frame({20, top, 380, h}); });
        paste_into(*field->text_view(), text);
        field->send();
        top += field->size().height() + 16;
    }
}

// Past the question's limit: a long paste, and one of a single line.
void refused(QWidget* stage) {
    const auto limit = static_cast<int>(module::talk::QUESTION_LIMIT);
    sent(stage, {repeated(QStringLiteral("So much to say about today. "), limit / 28 + 2),
                 repeated(QStringLiteral("x"), limit + 1)});
}

// A paste longer than the field holds, cut and said on the well's last line.
void cut(QWidget* stage) {
    double top = 16;
    for (const i18n::Lang lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        const i18n::Tr tr(lang, {i18n::core::STRINGS});
        auto* field = ChatField::make(stage, "Ask me anything", "Send", 380);
        field->set_cut_line(module::talk::paste_cut_line(tr));
        field->set_frame({20, top, 380, field->size().height()});
        field->set_grown([field, top](double h) { field->set_frame({20, top, 380, h}); });
        paste_into(*field->text_view(),
                   repeated(QStringLiteral("A long log pasted whole. "),
                            static_cast<int>(module::talk::FIELD_ROOM) / 25 + 2));
        top += field->size().height() + 16;
    }
}

// Cyrillic, Japanese, Arabic and emoji joined by ZWJ and flags, typed but
// not sent (an empty limit line sends nothing to the refusal).
void scripts(QWidget* stage) {
    double top = 16;
    for (const char* text : {"Привет, мир", "こんにちは世界", "مرحبا بالعالم",
                             "👩‍💻 🇫🇷 ❤️ mixed مرحبا and Latin"}) {
        auto* field = ChatField::make(stage, "Ask me anything", "Send", 380);
        field->set_frame({20, top, 380, field->size().height()});
        field->text_view()->setPlainText(QString::fromUtf8(text));
        top += field->size().height() + 12;
    }
}

const Registration registration{"chat-field",
                                {{"fields", {420, 302}, fields},
                                 {"refused", {420, 260}, refused},
                                 {"cut", {420, 260}, cut},
                                 {"scripts", {420, 210}, scripts}}};

}  // namespace
}  // namespace quenlo::gallery
