/*
 * Lays out one note sheet, measured upward from its bottom edge: the counter row around 32, the
 * problem line when there is one, the text box in the space left, and the title at the top. Text
 * comes in through show() and goes out through the save callback that wire() gives the box. Each
 * edit refreshes the counter and drops a pending cut message. A new message can change the box's
 * height, so show_problem() ends in place_sheet().
 */
#include "ui/pocket/note/note_view.hpp"

#include <fmt/format.h>

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/design/spring.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::note_sheet {

namespace {

namespace styles = blocks::styles;
using blocks::Face;
using design::palette::Token;
using design::views::text_box::TextBox;

// The ink of everything on the paper.
constexpr Token INK = Token::OnHighlight;
constexpr double CLEAR_SECONDS = 0.25;
// The note is saved once typing pauses this long, and at least this often
// while typing goes on.
constexpr std::chrono::milliseconds PAUSE{1000};
constexpr std::chrono::milliseconds STEADY{5000};

// limit_ is a divisor in show_count(), so a limit of 0 becomes 1 here; the text box gets the
// note's own limit unchanged.
std::uint64_t limit_of(const module::ui::block::Note& note) {
    return std::max<std::uint64_t>(note.limit, 1);
}

}  // namespace

NoteView::NoteView(QWidget* container, const module::ui::block::Note& note)
    : KindView(container),
      limit_(limit_of(note)),
      title_(styles::tag(), INK, design::views::label::Wrap::one_line, note.title),
      box_(TextBox::make(this, note.title, note.hint, note.text, 6, 200)),
      ring_(layer::ShapeLayer::make()),
      track_(layer::ShapeLayer::make()),
      corner_(layer::ShapeLayer::make()),
      count_(styles::mono_figures(), INK, design::views::label::Wrap::one_line),
      problem_(styles::line(5), INK, design::views::label::Wrap::wraps),
      clear_(std::make_unique<design::views::painted::TextLink>(*this, note.footer, styles::line(4),
                                                                INK)) {
    box_->set_note_keys();
    box_->commit_after_pause(PAUSE, STEADY);
    box_->text_view()->limit = static_cast<std::size_t>(note.limit);
    box_->set_bare({blocks::text_style(Face::display, 21, 27, 600, 48), INK, INK});
    layer::quietly([&] {
        for (const auto& s : {ring_, track_}) {
            s->set_fill(Qt::transparent);
            s->set_line_width(3);
            s->set_anchor({0, 0});
        }
        ring_->set_line_style(layer::LineCap::round, layer::LineJoin::round);
        corner_->set_anchor({0, 0});
        content().add(corner_);
        content().add(track_);
        content().add(ring_);
        content().add(title_.layer());
        content().add(count_.layer());
        content().add(problem_.layer());
    });
    clear_->set_action([this] { wipe(); });
    // A cut is reported after the edit that made it, so this clears the old flag first and the cut
    // callback below sets it again. Without the clearing, the message would outlast the next
    // keystroke.
    box_->set_edited([this] {
        show_count(false);
        if (cut_) {
            cut_ = false;
            show_problem();
        }
    });
    box_->set_cut([this] {
        cut_ = true;
        show_problem();
    });
    show(note);
    restyle();
}

NoteView::~NoteView() = default;

// The text and limit_ have to be in place before show_count(), which reads both, and the two
// messages before show_problem(), which picks one.
void NoteView::show(const module::ui::block::Note& note) {
    title_.set_text(note.title);
    box_->set_value(note.text);
    box_->set_placeholder(note.hint);
    box_->text_view()->limit = static_cast<std::size_t>(note.limit);
    limit_ = limit_of(note);
    clear_->set_text(note.footer);
    clear_->press_surface()->set_spoken(note.footer, false);
    unsaved_ = note.problem.value_or("");
    cut_words_ = note.cut;
    show_problem();
    show_count(false);
}

// An unchanged message causes no layout. A changed one places the sheet again at its present size,
// because the message's height decides how much room the box gets; a sheet that has no width yet
// is not placed.
void NoteView::show_problem() {
    const std::string problem = !unsaved_.empty() ? unsaved_ : cut_ ? cut_words_ : std::string();
    if (problem != problem_.text()) {
        problem_.set_text(problem);
        if (size().width() > 0) {
            place_sheet(size().width(), size().height());
        }
    }
}

// Context and key are captured by value, so a save after the typing pause does not depend on the
// block passed in here.
void NoteView::wire(const module::ui::block::Note& note, const panel::Context& context) {
    box_->set_save([context, key = note.key](const std::string& text) {
        context.send_input({key, module::Text{text}});
    });
}

// Takes back the cut message but leaves unsaved_ to show(). The count comes last so that it sees
// the emptied box.
void NoteView::wipe() {
    cut_ = false;
    show_problem();
    box_->set_text("");
    box_->layout_parts();
    box_->done();
    box_->focus();
    show_count(true);
}

// 50 characters of 200 give "50 / 200" and a ring at 0.25; clearing then runs it from 0.25 to 0. A
// text over the limit still shows its true number, while the ring stops at 1.
void NoteView::show_count(bool animated) {
    const std::size_t n = design::views::text_box::characters(QString::fromStdString(box_->text()));
    count_.set_text(fmt::format("{} / {}", n, limit_));
    place_count();
    const double f = std::min(static_cast<double>(n) / static_cast<double>(limit_), 1.0);
    // Read before the running animation is removed, because the ease has to start from this value.
    const double s = design::spring::current(*ring_, "strokeEnd").value_or(0.0);
    ring_->remove_animation("strokeEnd");
    design::spring::set(*ring_, "strokeEnd", f);
    if (animated && !blocks::reduced() && std::abs(s - f) > 0.001) {
        blocks::ease_in(*ring_, "strokeEnd", s, f, CLEAR_SECONDS, 0);
    }
}

// At 300 by 300 with a title 15 high, the title sits at 265 and the box runs from 52 to 257. A
// message 18 high raises the floor to 76, and the box shrinks from 205 to 181. On a sheet too low
// for everything the box gets height 0, not a negative one.
double NoteView::place_sheet(double w, double h) {
    const double e = std::max(w - 40, 0.0);
    // The frame is set before place_count(), which takes its width from size().
    set_frame({0, 0, w, h});
    const double t = title_.fit(e).height();
    title_.set_origin({20, std::round(h - 20 - t)});
    const double top = h - (t + 28);
    // The reason a change was not saved stands between the text and the
    // counter, and the text makes room for it.
    // Fitted even when empty: the label hands its text to its layer only
    // when fitted, and a message that went must not stay drawn.
    const double fitted = problem_.fit(e).height();
    const double said = problem_.text().empty() ? 0 : fitted;
    const double floor = said > 0 ? 52 + said + 6 : 52;
    problem_.set_origin({20, 52});
    const double b = std::max(top - floor, 0.0);
    place_child(box_, up_rect({20, std::round(top - b), e, b}, h));
    layer::quietly([&] {
        const QPainterPath circle = blocks::curves::clockwise_circle({30, 32}, 8.5);
        for (const auto& s : {ring_, track_}) {
            s->set_bounds({0, 0, w, h});
            s->set_path(circle);
        }
        QPainterPath fold;
        fold.moveTo(w - 22, h);
        fold.lineTo(w, h - 22);
        fold.lineTo(w - 22, h - 22);
        fold.closeSubpath();
        corner_->set_bounds({0, 0, w, h});
        corner_->set_path(fold);
    });
    place_count();
    const double l = std::ceil(clear_->label().natural_width());
    const double p = clear_->label().fit(l + 1).height();
    clear_->place(std::round(w - 20 - l), std::round(p / 2 + 32), h);
    return h;
}

// Centres the number on the ring's own centre, 32 up: a label 14 high starts at 25.
void NoteView::place_count() {
    const double k = count_.fit(std::max(size().width() - 40, 0.0)).height();
    count_.set_origin({48, std::round(32 - k / 2)});
}

double NoteView::place(double /*x*/, double /*y*/, double width) {
    return place_sheet(width, std::max(size().height(), 1.0));
}

void NoteView::paint(const design::palette::Palette& palette) {
    const QColor c = palette.color(INK);
    const auto at = [c](double alpha) {
        QColor a = c;
        a.setAlphaF(static_cast<float>(alpha));
        return a;
    };
    ring_->set_stroke(at(0.85));
    track_->set_stroke(at(0.22));
    corner_->set_fill(at(0.16));
    title_.restyle(palette);
    count_.restyle(palette);
    problem_.restyle(palette);
    clear_->restyle(palette);
}

}  // namespace quenlo::ui::pocket::note_sheet
