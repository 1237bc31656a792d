/*
 * Lays out a title and a note on one line, shortening the note from its front until it fits what
 * the title leaves. show stores both texts in full and paints; paint sets styles and inks, then
 * lays out, as a new frame does. The layout cuts from the stored note, not from the shown one, so
 * a wider frame brings lost characters back.
 */
#include "ui/detail/terrarium/header.hpp"

#include <cmath>

#include "ui/design/views/side_entry.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::terrarium::header {

namespace {

using design::palette::Token;
namespace views = design::views;

typography::TextStyle title_style() {
    typography::TextStyle s;
    s.face = 0;
    s.size = 18;
    s.line_height = 23;
    s.weight = 500;
    s.optical_size = 24;
    return s;
}

typography::TextStyle note_style() {
    typography::TextStyle s;
    s.face = 1;
    s.size = 12.5;
    s.line_height = 17;
    // The note weight, the fifth role (400 for jelly).
    s.weight = design::habitat::current().fonts.weights[design::habitat::role::CAPTION];
    return s;
}

// The byte where the UTF-8 character at or after `at` starts.
std::size_t next_start(const std::string& text, std::size_t at) {
    // Bytes of the form 10xxxxxx continue a character, so a cut never lands inside one.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

}  // namespace

std::string tail_fitting(const typography::TextStyle& style, const std::string& text,
                         double width) {
    using views::side_entry::measure;
    if (measure(style, text) <= std::floor(width)) {
        return text;
    }
    // Longer tails come first, so the first that fits is the longest: "abcd" is tried as "…bcd",
    // "…cd" and "…d". When even the last fails the result is empty, never a lone "…".
    for (std::size_t at = next_start(text, 1); at < text.size(); at = next_start(text, at + 1)) {
        std::string cut = "…" + text.substr(at);
        if (measure(style, cut) <= std::floor(width)) {
            return cut;
        }
    }
    return {};
}

Header::Header(QWidget* parent, const QRectF& frame)
    : view_(new views::View(parent)), title_(title_style()), note_(note_style()) {
    view_->content().add(std::static_pointer_cast<layer::Layer>(title_.layer()));
    view_->content().add(std::static_pointer_cast<layer::Layer>(note_.layer()));
    // The mouse reaches whatever lies beneath the header.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    view_->set_frame(frame);
}

Header::~Header() = default;

void Header::show(std::string title, std::optional<std::string> note,
                  const design::palette::Palette& palette) {
    title_text_ = std::move(title);
    note_text_ = note.value_or(std::string());
    paint(palette);
}

void Header::paint(const design::palette::Palette& palette) {
    title_.set_style(title_style());
    note_.set_style(note_style());
    title_.set_rgb(title_text_, palette.rgb(Token::Ink));
    note_.set_rgb(note_text_, palette.rgb(Token::InkSoft));
    lay_out();
}

void Header::set_frame(const QRectF& frame) {
    view_->set_frame(frame);
    lay_out();
}

void Header::lay_out() {
    const double w = view_->size().width();
    const double mid = view_->size().height() / 2;
    views::skin::quietly([&] {
        title_.limit(std::max(w / 2, 0.0));
        // At a width of 300, a title of 90.4 counts as 91 and leaves the note 201; a note 120 wide
        // then starts at 180.
        const double title_width = std::min(std::ceil(title_.natural().width()), w / 2);
        title_.place(0, mid);
        const double room = std::max(w - title_width - GAP, 0.0);
        const std::string shown = tail_fitting(note_.style(), note_text_, room);
        // The cut text keeps the ink the line already has; without one the line's text is left
        // alone.
        if (const auto ink = note_.colour()) {
            note_.set_rgb(shown, *ink);
        }
        // Measured after the text is replaced, so the width is that of the cut note.
        const double note_width = std::min(room, note_.natural().width());
        note_.place(w - note_width, mid);
        note_.layer()->set_hidden(note_text_.empty());
    });
}

}  // namespace quenlo::ui::terrarium::header
