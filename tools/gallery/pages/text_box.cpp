// Text boxes: empty with its placeholder, filled, being typed in, a secret,
// several lines, and the bare look of the sticky note.

#include "ui/design/views/text_box.hpp"

#include <QTimer>

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/design/views/styles.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::palette::Token;
using ui::design::views::text_box::BareLook;
using ui::design::views::text_box::TextBox;

void boxes(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    double top = 16;
    const auto add = [&](TextBox* box, const char* label) {
        box->set_frame({20, top, 260, box->size().height()});
        sheet->label(QString::fromUtf8(label), 300, top + 18);
        top += box->size().height() + 16;
        return box;
    };
    add(TextBox::make(stage, "Name", "Its name", "", 1, 260), "empty");
    add(TextBox::make(stage, "Name", "Its name", "Jelly", 1, 260), "filled");
    auto* typing = add(TextBox::make(stage, "City", "A city", "Lyon", 1, 260), "typing");
    QTimer::singleShot(0, typing, [typing] { typing->focus(); });
    auto* secret =
        add(TextBox::make(stage, "Key", "sk-...", "sk-ant-0123456789", 1, 260), "secret");
    secret->set_secret();
    auto* firm = add(TextBox::make(stage, "Search", "Search the cards", "", 1, 260), "firm rim");
    firm->firm_rim = true;
    firm->restyle();
    add(TextBox::make(stage, "Note", "A few words", "Milk, eggs,\nand the blue folder", 3, 260),
        "three lines");
    auto* bare =
        add(TextBox::make(stage, "Note", "Write here", "Call the plumber", 2, 260), "bare");
    bare->set_bare(BareLook{ui::design::views::styles::caption(), Token::InkSoft, Token::InkFaint});
}

const Registration registration{"text-box", {{"boxes", {400, 440}, boxes}}};

}  // namespace
}  // namespace quenlo::gallery
