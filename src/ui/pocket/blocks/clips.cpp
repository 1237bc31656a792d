/*
 * Builds a pebble for the latest copy and one line per earlier copy, then fills, wires and lays
 * them out by index without changing their number. show() sets the texts and which parts are
 * hidden, and place() reads those hidden flags, so a change in them takes effect in the layout at
 * the next place(). wire() gives the button, the lines and the link the keys they press, and hover
 * or focus on a line runs through light(). Heights are summed from the top, while text origins
 * count from the bottom, so place() works out each total before it sets any origin within it.
 */
#include "ui/pocket/blocks/clips.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

using design::views::button::ButtonKind;
using design::views::pebble_view::Pebble;

constexpr double LINE = 34;
// Two lines of the 21 given to the main text's style.
constexpr double MAIN_MOST = 42;
constexpr double LINK_MARK = 14;

}  // namespace

ClipsView::Line::Line(Pebble* p)
    : pebble(p),
      glyph(styles::line(3), Token::InkSoft, design::views::label::Wrap::one_line),
      link_mark(design::icons::layer(design::icons::Icon::OpensElsewhere,
                                     palette::current().rgb(Token::InkSoft), LINK_MARK)),
      text(styles::line(3), Token::Ink, design::views::label::Wrap::one_line),
      hint(styles::small(), Token::Accent, design::views::label::Wrap::one_line),
      surface(design::views::card_switch::CardSwitch::make(
          p, design::views::card_switch::Role::button)) {
    layer::quietly([&] {
        p->content().add(glyph.layer());
        link_mark->set_anchor({0, 0});
        link_mark->set_hidden(true);
        p->content().add(link_mark);
        p->content().add(text.layer());
        p->content().add(hint.layer());
    });
    // Starts hidden to match lit being false; light() shows it.
    hint.set_hidden(true);
}

ClipsView::ClipsView(QWidget* container, const module::ui::block::Clips& clips)
    : KindView(container),
      status_(styles::small(), Token::InkSoft, design::views::label::Wrap::wraps),
      pebble_(Pebble::make(this, {0, 0, 1, 1}, 2, 1, Token::Surface, 0)),
      heading_(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, clips.title),
      main_(text_style(Face::text, 15, 21, weight(3), 14), Token::Ink,
            design::views::label::Wrap::wraps),
      action_(panel::button(pebble_, ButtonKind::Primary, clips.again)),
      side_(styles::mono_figures(), Token::InkSoft, design::views::label::Wrap::wraps),
      foot_(styles::mono_figures(), Token::InkSoft, design::views::label::Wrap::one_line) {
    layer::quietly([&] {
        content().add(status_.layer());
        pebble_->content().add(heading_.layer());
        pebble_->content().add(main_.layer());
        pebble_->content().add(side_.layer());
        // The main text never shows more than its two lines.
        main_.layer()->set_masks_to_bounds(true);
    });
    for (std::size_t i = 0; i < clips.clips.size(); ++i) {
        lines_.push_back(std::make_unique<Line>(
            Pebble::make(this, {0, 0, 1, 1}, 1, static_cast<int>(i % 3), Token::Paper, 0)));
    }
    layer::quietly([&] { content().add(foot_.layer()); });
    link_ = std::make_unique<design::views::painted::TextLink>(*this, clips.clear.label,
                                                               styles::line(3), Token::Ink);
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

// Defined here, where TextLink is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
ClipsView::~ClipsView() = default;

void ClipsView::show(const module::ui::block::Clips& clips) {
    status_.set_text(clips.hidden.value_or(std::string()));
    status_.set_hidden(!clips.hidden);
    heading_.set_text(clips.title);
    main_.set_text(clips.preview);
    pebble_->set_label(QString::fromStdString(clips.spoken));
    panel::dress(*action_, clips.again);
    side_.set_text(clips.when);
    side_.set_hidden(clips.when.empty());
    for (std::size_t i = 0; i < std::min(lines_.size(), clips.clips.size()); ++i) {
        Line& line = *lines_[i];
        const module::ui::Clip& clip = clips.clips[i];
        // A line shows one of two marks: the paragraph sign for text, with the link icon hidden,
        // or the icon for a link, with the sign left empty.
        line.glyph.set_text(clip.link ? std::string() : "\u00B6");
        layer::quietly([&] { line.link_mark->set_hidden(!clip.link); });
        line.text.set_text(clip.text);
        line.hint.set_text(clips.copy);
        line.surface->set_spoken(clips.copy + ": " + clip.detail, false);
    }
    foot_.set_text(clips.kept);
    link_->set_text(clips.clear.label);
}

void ClipsView::wire(const module::ui::block::Clips& clips, const panel::Context& context) {
    const module::ui::CardAction again = clips.again;
    // The action is captured by value, so the button goes by the enabled flag and key of the
    // latest wire() call.
    action_->set_action([again, context] {
        if (again.enabled) {
            context.press(again.key);
        }
    });
    for (std::size_t i = 0; i < std::min(lines_.size(), clips.clips.size()); ++i) {
        Line& line = *lines_[i];
        const module::ControlKey key = clips.clips[i].key;
        // Capturing the line by reference works because lines_ holds each one through a
        // unique_ptr, so its address does not move, and no line is removed while the view lives.
        line.surface->set_handlers(
            [this, &line](const design::views::skin::Flags& flags) {
                light(line, flags.hovered != 0 || flags.focused != 0);
            },
            [context, key] { context.press(key); });
    }
    const module::ControlKey clear = clips.clear.key;
    link_->set_action([context, clear] { context.press(clear); });
}

// Changes colours and the hint's visibility and leaves the layout alone, since place() reserves
// the hint's width whether it is shown or not.
void ClipsView::light(Line& line, bool lit) {
    if (line.lit == lit) {
        return;
    }
    line.lit = lit;
    line.pebble->fill_token = lit ? Token::Surface : Token::Paper;
    line.pebble->restyle();
    line.text.set_token(lit ? Token::Accent : Token::Ink);
    line.text.restyle(palette::for_view(this));
    line.hint.set_hidden(!lit);
}

double ClipsView::place(double x, double y, double w) {
    const double inner = std::max(w - 24, 0.0);
    const bool status_shown = !status_.hidden();
    // Without a status line neither its height nor its gap of 8 is counted, and the pebble starts
    // at the top.
    const double s = status_shown ? status_.fit(w).height() + 8 : 0;
    const double hh = heading_.fit(inner).height();
    const double b = std::min(main_.fit(inner).height(), MAIN_MOST);
    // The side note sits beside the button when it fits there on one line;
    // a longer one ("just now · kept cut from 1,234,567 characters") goes
    // under the button's row, wrapped, so that none of it is cut.
    const double bw = action_->width_with(action_->title().size().width());
    // The note starts at bw + 24, after a margin of 12, the button and a gap of 12, and keeps 12
    // free on the right. A width of 320 and a button of 100 leave 184.
    const double beside_room = std::max(w - 12 - (bw + 24), 0.0);
    // A hidden note counts as beside, so it adds no height.
    const bool beside = side_.hidden() || side_.natural_width() <= beside_room;
    const double sh = side_.fit(beside ? beside_room : inner).height();
    const double under = beside ? 0 : sh + 8;
    // From the top: margin 12, heading, 4, main text, 8, button 36, the note if it goes under,
    // margin 12. A heading of 15 and a main text of 42 make 129.
    const double o = std::ceil(hh + 12 + 4 + b + 8 + 36 + under + 12);
    const auto n = static_cast<double>(lines_.size());
    // Gaps of 2 lie between lines only: five lines take 170 + 8 = 178. The loop below steps by 36
    // for the same reason.
    const double lines_height = LINE * n + 2 * std::max(n - 1, 0.0);
    const double fh = foot_.fit(w).height();
    const double lh = link_->label().fit(link_->label().natural_width() + 1).height();
    const double r = std::max(fh, lh);
    const double t = std::ceil(r + lines_height + s + o + 8 + 12 + 3);
    if (status_shown) {
        status_.set_origin(from_top(0, 0, status_.size().height(), t));
    }
    place_child(pebble_, {0, s, w, o});
    heading_.set_origin({12, std::round(o - 12 - hh)});
    main_.set_origin({12, std::round(o - (hh + 16) - b)});
    // The layer masks to its bounds, so this height is what cuts a longer text down to two lines.
    layer::quietly([&] { main_.layer()->set_bounds({0, 0, inner, b}); });
    // The rectangle is worked out from the bottom like the origins around it, and up_rect() flips
    // it for the child view.
    place_child(action_, up_rect({12, std::round(o - (hh + 16 + b + 8) - 36), bw, 36}, o));
    if (beside) {
        // Centred on the button's height of 36.
        side_.set_origin({bw + 24, std::round(o - (hh + 16 + b + 8 + (36 - sh) / 2) - sh)});
    } else {
        side_.set_origin({12, std::round(o - (hh + 16 + b + 8 + 36 + 8) - sh)});
    }
    // The lines fade in on the first placement only, each starting 0.04 s after the one before:
    // the third waits 0.20 s.
    const bool entering = !placed_ && !reduced();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = *lines_[i];
        const double top = s + o + 8 + 36 * static_cast<double>(i);
        place_child(line.pebble, {0, top, w, LINE});
        const double gh = line.glyph.fit(22).height();
        line.glyph.set_origin({8, std::round((LINE - gh) / 2)});
        layer::quietly([&] {
            line.link_mark->set_position({8, std::round((LINE - LINK_MARK) / 2)});
        });
        const double nw = line.hint.natural_width();
        const double nh = line.hint.fit(nw + 1).height();
        line.hint.set_origin({w - 8 - nw, std::round((LINE - nh) / 2)});
        // The text runs from 34 to 8 short of the hint. With a width of 320 and a hint of 40 it
        // gets 230 and ends at 264, and the hint starts at 272.
        const double tw = std::max(w - 34 - 8 - nw - 8, 0.0);
        const double th = line.text.fit(tw).height();
        line.text.set_origin({34, std::round((LINE - th) / 2)});
        // The pressable surface covers the whole line, in the pebble's own coordinates.
        place_child(line.surface, {0, 0, w, LINE});
        if (entering) {
            ease_in(line.pebble->content(), "opacity", 0, 1.0, 0.28,
                    0.12 + 0.04 * static_cast<double>(i));
        }
    }
    placed_ = true;
    const double f = s + o + 8 + 36 * n + 10;
    // Note and link are centred on the taller of the two. The note is given the height of its
    // lower edge, the link that of its upper edge.
    foot_.set_origin({0, std::round(t - (f + (r - fh) / 2) - fh)});
    link_->place(std::round(w - std::ceil(link_->label().natural_width())),
                 std::round(t - f - (r - lh) / 2), t);
    return frame_at(x, y, w, t);
}

void ClipsView::paint(const design::palette::Palette& p) {
    for (design::views::label::Label* label : {&status_, &heading_, &main_, &side_, &foot_}) {
        label->restyle(p);
    }
    for (const auto& line : lines_) {
        line->glyph.restyle(p);
        // The link mark is an icon layer and not a label, so it is recoloured by hand.
        design::icons::recolor(*line->link_mark, p.rgb(Token::InkSoft));
        line->text.restyle(p);
        line->hint.restyle(p);
    }
    link_->restyle(p);
}

}  // namespace quenlo::ui::pocket::blocks
