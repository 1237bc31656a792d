// Text in every script: a line mixing Cyrillic, Greek, Chinese, Japanese,
// Vietnamese, emoji and symbols in each habitat's three faces (drawn from
// the system's faces where the embedded ones lack a character), and the
// same kind of text inside views of the current habitat: the speech
// bubble, a wrapping paragraph, a label cut to one line, buttons, and an
// editable field (drawn by Qt).

#include <QTextEdit>
#include <QWidget>

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/creature/bubble/layout.hpp"
#include "ui/creature/bubble/speech_view.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::gallery {
namespace {

namespace design = ui::design;
namespace views = design::views;
using design::palette::Token;

const QString MIXED = QStringLiteral(u"Привет Γειά 你好 こんにちは Tiếng Việt 😀🎉 ✓ ★ → ←");
// Harder cases than MIXED: the technologist emoji is four code points (woman, skin tone,
// zero-width joiner, laptop) that should show as one glyph, and the Arabic word runs right to left
// at the end of a left-to-right line.
const QString NAMES = QStringLiteral(
    u"Łukasz · Zoë · 김민준 · Ὀδυσσεύς · 👩🏽‍💻 Ngọc · الحلم");
// Indexed by the same number as TextStyle::face in habitats(), so the order matters.
const QString FACE_NAMES[] = {QStringLiteral("display"), QStringLiteral("text"),
                              QStringLiteral("mono")};

// A text drawn now, in whatever habitat is current, as a picture at the
// stage's scale (the habitat changes back before the stage is drawn).
QImage line_picture(const QString& text, const ui::typography::TextStyle& style, double scale) {
    auto root = ui::layer::Layer::make();
    root->set_anchor({0, 0});
    auto line = ui::layer::TextLayer::make();
    line->set_style(style);
    line->set_text(text);
    // The colour is read here, from the palette current at the time of the call, so the caller
    // must set the habitat first.
    line->set_color(design::palette::current().color(Token::Ink));
    const QSizeF size = line->measure();
    // A picture has whole points, so sizes are rounded up, with 2 spare points on the right: a
    // text of 100.4 by 23.2 gets 103 by 24.
    const QSize points(static_cast<int>(std::ceil(size.width())) + 2,
                       static_cast<int>(std::ceil(size.height())));
    root->set_bounds({0, 0, double(points.width()), double(points.height())});
    line->set_frame({0, 0, size.width(), size.height()});
    root->add(line);
    QImage image = ui::layer::render_image(*root, points, scale);
    // Lets the picture report its size in points again: at scale 2, one 206 pixels wide counts as
    // 103, which is what habitats() lays out with.
    image.setDevicePixelRatio(scale);
    return image;
}

void habitats(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    const double scale = stage->devicePixelRatioF();
    // Kept because the loop changes the current habitat for the whole program. It is put back
    // after the loop, so a return added inside the loop would leave the last habitat set for
    // whatever is drawn next.
    const design::habitat::Habitat& shown = design::habitat::current();
    double top = 14;
    for (const design::habitat::Habitat* h : design::habitat::all()) {
        design::habitat::set_current(*h);
        sheet->label(QString::fromUtf8(h->key.data(), static_cast<qsizetype>(h->key.size())), 16,
                     top + 6, Token::Ink, 12);
        top += 16;
        // Each habitat takes 16 for its name, 3 times 26 for its faces and 8 below, 102 in all.
        // From 14 the second starts at 116, and five end at 524 within the stage's 560; a sixth
        // would need a taller stage.
        for (std::uint8_t face = 0; face < 3; ++face) {
            ui::typography::TextStyle style;
            style.face = face;
            style.size = 17;
            style.line_height = 24;
            // The display face takes the habitat's fourth weight, the other two its third.
            style.weight = face == 0 ? h->fonts.weights[3] : h->fonts.weights[2];
            // Only the text face also carries the names, which makes its line the longest and the
            // one to check against the stage's width.
            const QImage picture =
                line_picture(face == 1 ? MIXED + "  " + NAMES : MIXED, style, scale);
            auto image = ui::layer::ImageLayer::make();
            image->set_contents(picture);
            const QSizeF size = picture.deviceIndependentSize();
            sheet->label(FACE_NAMES[face], 16, top + 12, Token::InkSoft, 10);
            sheet->add(image, {70, top, size.width(), size.height()});
            top += 26;
        }
        top += 8;
    }
    design::habitat::set_current(shown);
}

void in_views(QWidget* stage) {
    auto* view = new ui::speech::SpeechView([] {});
    // The state is set first because the size below is read from the layout it holds.
    view->set_state(ui::speech::layout("Now playing: 坂本龍一 — Merry Christmas Mr. Lawrence 🎹 "
                                       "and next, Земфира «Хочешь?» ✓",
                                       ui::speech::body_style(), ui::speech::LINE),
                    std::nullopt);
    const ui::speech::Layout& l = *view->layout();
    const double width = l.width + 2 * ui::speech::MARGIN;
    // The height has one margin and the tail's room, where the width has a margin on both sides.
    const double height = l.height + ui::speech::MARGIN + ui::speech::TAIL_ROOM;
    view->setParent(stage);
    view->setGeometry(16, 12, static_cast<int>(width), static_cast<int>(height));
    view->set_tip({width / 2, ui::speech::MARGIN});
    view->dress(std::nullopt);
    views::skin::quietly([&] { view->content().set_opacity(1); });
    view->show();

    // The bubble starts at 12, so this leaves 12 free under it. From here on, top is the running
    // upper edge of the next view.
    double top = 24 + height;
    auto* wrapping = views::paragraph::Paragraph::make(
        stage,
        "会議は15:00から — Ελένη και Дмитрий θα έρθουν; cà phê sữa đá ☕ after, "
        "then the review ★★★★☆ → done 🎉",
        views::styles::body(), Token::Ink, true);
    // Only the position counts here; the height comes from fit(), which returns it for a width of
    // 280 and so moves the next view down.
    wrapping->set_frame({20, top, 0, 0});
    top += wrapping->fit(280) + 14;
    auto* cut = views::paragraph::Paragraph::make(
        stage,
        "Ngày mai: họp nhóm lúc 9 giờ với chị Thảo và anh Dũng ở phòng 3 🙂",
        views::styles::caption(), Token::InkSoft, false);
    cut->set_frame({20, top, 0, 0});
    top += cut->fit(280) + 14;
    auto* button = views::button::PebbleButton::make(stage, views::button::ButtonKind::Primary,
                                                     {.title = "Отправить ✉️"});
    const double w = button->fitting_width();
    button->set_frame({20, top, w, button->size().height()});
    auto* second = views::button::PebbleButton::make(stage, views::button::ButtonKind::Secondary,
                                                     {.title = "好的 👍"});
    // 32 + w is the first button's left edge, 20, plus its width and a gap of 12.
    second->set_frame({32 + w, top, second->fitting_width(), second->size().height()});
    top += button->size().height() + 14;
    // An editable field draws through Qt and its own fallback.
    auto* field = new QTextEdit(stage);
    field->setFrameStyle(QFrame::NoFrame);
    // Qt draws this field itself, so the text style has to be turned into a font for it.
    field->setFont(ui::typography::editing_font(views::styles::body()));
    field->setPlainText(QStringLiteral(u"编辑: Привет, Γειά, こんにちは 😀🎉 ✓ ★ →"));
    field->setGeometry(20, static_cast<int>(top), 380, 30);
}

const Registration registration{
    "scripts", {{"habitats", {1060, 560}, habitats}, {"views", {420, 370}, in_views}}};

}  // namespace
}  // namespace quenlo::gallery
