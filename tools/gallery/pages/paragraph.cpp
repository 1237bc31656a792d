// Paragraphs: labels wrapping and cut to one line, in capitals, and a
// selectable turn with a link, at rest and with words selected.

#include "ui/design/views/paragraph.hpp"

#include <QTextCursor>
#include <QTimer>

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/design/views/styles.hpp"

namespace quenlo::gallery {
namespace {

namespace views = ui::design::views;
using ui::design::palette::Token;
using views::paragraph::Paragraph;

constexpr const char* TEXT =
    "The battery is charging and will be full a little after two. Unplug it then, "
    "so that it keeps well.";

void labels(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    double top = 16;
    auto* wrapping = Paragraph::make(stage, TEXT, views::styles::body(), Token::Ink, true);
    // The frame gives only the place here; the size is left at zero for fit, which takes the width
    // and returns the height used to move top down.
    wrapping->set_frame({20, top, 0, 0});
    top += wrapping->fit(260) + 8;
    sheet->label(QStringLiteral("wrapping, 260 pt"), 20, top + 4);
    top += 20;
    // The last argument is false here, which keeps the same text to one line; the paragraph above
    // passes true and wraps.
    auto* one = Paragraph::make(stage, TEXT, views::styles::caption(), Token::InkSoft, false);
    one->set_frame({20, top, 0, 0});
    top += one->fit(260) + 8;
    sheet->label(QStringLiteral("one line, cut"), 20, top + 4);
    top += 20;
    // A copy of the caption style, so capitals and tracking change for this paragraph alone.
    auto caps = views::styles::caption();
    caps.capitals = true;
    caps.tracking = 0.6;
    auto* loud = Paragraph::make(stage, "Today, in the afternoon", caps, Token::Accent, true);
    loud->set_frame({20, top, 0, 0});
    loud->fit(260);
}

// Shared by both selectable pages, so they show the same turn and differ only in the selection.
Paragraph* turn_on(QWidget* stage) {
    const std::string text = "Here is the page about it: the release notes. Mail links stay plain.";
    auto* turn = Paragraph::selectable(stage, text, views::styles::body(), Token::Ink,
                                       std::pair{std::string("Copy the answer"), text});
    // Ranges count characters from 0 and leave out the end: 27 to 44 is "the release notes"
    // without its full stop, 46 to 50 is "Mail". Changing the text means counting again, here and
    // in selected().
    turn->set_links({{27, 44, "https://example.org/notes"}, {46, 50, "mailto:me@example.org"}});
    turn->set_frame({20, 16, 0, 0});
    turn->fit(280);
    return turn;
}

void selectable(QWidget* stage) {
    turn_on(stage);
}

void selected(QWidget* stage) {
    // The text is also the timer's context object, so the call is dropped if the page goes away
    // before the event loop runs it.
    views::paragraph::SelectableText* text = turn_on(stage)->selectable_text();
    // The selection shows while the turn has the focus.
    QTimer::singleShot(0, text, [text] {
        text->setFocus(Qt::MouseFocusReason);
        QTextCursor words = text->textCursor();
        // The first call puts anchor and caret at 5, the second moves the caret alone to 26, which
        // selects "is the page about it:".
        words.setPosition(5);
        words.setPosition(26, QTextCursor::KeepAnchor);
        // textCursor() hands out a copy, so the selection reaches the view only when it is set
        // back.
        text->setTextCursor(words);
    });
}

const Registration registration{"paragraph",
                                {{"labels", {300, 190}, labels},
                                 {"selectable", {320, 90}, selectable},
                                 {"selected", {320, 90}, selected}}};

}  // namespace
}  // namespace quenlo::gallery
