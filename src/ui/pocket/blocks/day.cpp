/*
 * Lays a day's events on an hour grid. The constructor makes one row per hour line and one pebble
 * per event, show fills in texts and keeps the day, and place turns minutes into heights, shares
 * the width among overlapping events and draws the current time. Events that get no lane are
 * gathered in fold pebbles, which are made on demand and reused. place reads the day kept by the
 * constructor or the latest show, while paint alone sets the colours.
 */
#include "ui/pocket/blocks/day.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/day_lanes.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

using design::views::pebble_view::Pebble;

// Points per hour. Times are in minutes, so 90 minutes take 90 / 60 * 38 = 57 points.
constexpr double HOUR = 38;
// Between two events side by side.
constexpr double LANE_GAP = 4;
// The narrowest lane beside others: its title still shows a word or two.
constexpr double LANE_LEAST = 84;
// Where the timeline's lanes begin, past the hour labels.
constexpr double TRACK_LEFT = 52;
// A pebble narrower than this (three or more lanes) keeps less room around
// its title: 10 points from its left edge, 6 at its right.
constexpr double NARROW = 120;

std::shared_ptr<layer::Layer> plain(layer::Layer& parent, double radius = 0) {
    auto l = layer::Layer::make();
    layer::quietly([&] {
        l->set_anchor({0, 0});
        l->set_corner_radius(radius);
        parent.add(l);
    });
    return l;
}

// A layer's frame given from the top of a space of that height.
void frame_from_top(layer::Layer& l, const QRectF& r, double height) {
    layer::quietly([&] { l.set_frame(up_rect(r, height)); });
}

}  // namespace

DayBlock::Hour::Hour(layer::Layer& parent)
    : label(text_style(Face::mono, 10.5, 14, weight(6), {}, 0.4, true), Token::InkSoft,
            design::views::label::Wrap::one_line),
      line(plain(parent)) {
    layer::quietly([&] { parent.add(label.layer()); });
}

// Bar, line pieces and texts all go into the pebble's own content, so they are placed in its
// coordinates and move with it. The two line pieces stay hidden until cut_now_line finds that the
// current time crosses the pebble.
DayBlock::Event::Event(Pebble* p)
    : pebble(p),
      bar(plain(p->content(), 2)),
      now{plain(p->content()), plain(p->content())},
      title(styles::line(4), Token::Ink, design::views::label::Wrap::one_line),
      detail(styles::small(), Token::InkSoft, design::views::label::Wrap::one_line) {
    layer::quietly([&] {
        now[0]->set_hidden(true);
        now[1]->set_hidden(true);
        p->content().add(title.layer());
        p->content().add(detail.layer());
    });
}

DayBlock::DayBlock(QWidget* container, const module::ui::Day& day)
    : KindView(container),
      title_(text_style(Face::mono, 10.5, 14, weight(6), {}, 0.4), Token::InkSoft,
             design::views::label::Wrap::one_line),
      second_(text_style(Face::mono, 10.5, 14, weight(6), {}, 0.4), Token::InkSoft,
              design::views::label::Wrap::one_line),
      day_(day) {
    layer::quietly([&] {
        content().add(title_.layer());
        content().add(second_.layer());
    });
    // The numbers of hour rows and event pebbles are settled here. A later show refills them but
    // adds none, which is why show and place go by the smaller of the two counts.
    for (std::size_t i = 0; i < day.lines.size(); ++i) {
        hours_.push_back(std::make_unique<Hour>(content()));
    }
    now_line_ = plain(content());
    for (std::size_t i = 0; i < day.events.size(); ++i) {
        events_.push_back(std::make_unique<Event>(
            Pebble::make(this, {0, 0, 1, 1}, 1, static_cast<int>(i % 3), Token::Surface, 0)));
    }
    now_dot_ = plain(content(), 5);
    set_accessible(QAccessible::StaticText, QString());
}

void DayBlock::show(const module::ui::block::Day& b) {
    const module::ui::Day& day = b.day;
    day_ = day;
    title_.set_text(day.title);
    second_.set_text(day.caption);
    for (std::size_t i = 0; i < std::min(hours_.size(), day.lines.size()); ++i) {
        hours_[i]->label.set_text(day.lines[i]);
    }
    QStringList spoken;
    for (std::size_t i = 0; i < std::min(events_.size(), day.events.size()); ++i) {
        Event& e = *events_[i];
        const module::ui::DayEvent& d = day.events[i];
        e.title.set_text(d.title);
        e.detail.set_text(d.detail ? "\u00B7 " + *d.detail : std::string());
        e.pebble->set_label(QString::fromStdString(d.spoken));
        e.colour = d.colour;
    }
    // Runs over the day's whole list, not just the events that have a pebble, so the accessible
    // name covers them all.
    for (const auto& e : day.events) {
        spoken << QString::fromStdString(e.spoken);
    }
    setAccessibleName(QString::fromStdString(day.title + ", " + day.caption + ". ") +
                      spoken.join(QStringLiteral(". ")));
    // The bar colours stored above reach the layers only in paint.
    restyle();
}

double DayBlock::place(double x, double y, double w) {
    const QSizeF title = title_.fit(w / 2);
    const QSizeF second = second_.fit(w / 2);
    const double top = std::max(title.height(), 24.0) + 8;
    // Lines enclose one gap fewer than their number: 10 lines span 9 * 38 = 342 points. The test
    // for no lines keeps the unsigned size from wrapping below zero.
    const double bottom = top + HOUR * static_cast<double>(hours_.empty() ? 0 : hours_.size() - 1);
    const double h = std::ceil(bottom + 4);
    title_.set_origin(from_top(0, 0, title.height(), h));
    second_.set_origin(from_top(w - second.width(),
                                std::round((title.height() - second.height()) / 2), second.height(),
                                h));
    for (std::size_t i = 0; i < hours_.size(); ++i) {
        const double yi = top + HOUR * static_cast<double>(i);
        const QSizeF label = hours_[i]->label.fit(44);
        hours_[i]->label.set_origin(
            from_top(0, std::round(yi - label.height() / 2), label.height(), h));
        frame_from_top(*hours_[i]->line, {44, std::round(yi), w - 44, 1}, h);
    }
    const double start = day_.from;
    // std::clamp needs its lower bound not to exceed the upper one, so a day that ends before it
    // starts is treated as having no length.
    const double end = std::max(day_.to, day_.from);
    const auto at = [&](double t) { return top + (std::clamp(t, start, end) - start) / 60 * HOUR; };
    // True for the first placement only. placed_ is set further down, after the pebbles are laid,
    // so later placings move them without the entrance.
    const bool entering = !placed_ && !reduced();
    const std::size_t shown = std::min(events_.size(), day_.events.size());
    // Each event's drawn span first: those that overlap as drawn (an event
    // takes at least 30 points) share the width side by side.
    std::vector<Span> spans;
    spans.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const double ys = at(day_.events[i].start);
        const double ye = at(day_.events[i].end);
        // Never negative, even when the span runs past the last hour line.
        const double p = std::max(std::min(std::max(ye - ys, 30.0), bottom - ys + 30), 0.0);
        // A 15-minute event is 9.5 points high by the clock but takes 30. A second one starting 20
        // minutes after it begins lies 12.67 points lower, so the two overlap as drawn though
        // their times do not.
        spans.push_back(Span{std::round(ys), std::round(ys) + std::round(p)});
    }
    const double track = w - TRACK_LEFT;
    // Counts how many least-width lanes fit, with gaps only between them. A track of 300 gives 304
    // / 88 = 3.45, so 3 lanes; a fourth would need 348. However narrow the block, one lane
    // remains.
    const auto most = static_cast<std::size_t>(
        std::max(std::floor((track + LANE_GAP) / (LANE_LEAST + LANE_GAP)), 1.0));
    const Layout layout = lay_out(spans, most);
    // The frame of `width` lanes from `lane`, of `lanes`, over a span.
    const auto frame_of = [&](std::size_t lane, std::size_t lanes, std::size_t width,
                              const Span& span) {
        const auto count = static_cast<double>(lanes);
        // With a track of 300 and 3 lanes, each is (300 - 8) / 3 = 97.33 wide. Lane 1 taken 2 wide
        // runs from 153.33 to 352, the track's right edge. Rounding both edges, not the width,
        // keeps that edge exact.
        const double lane_w = (track - LANE_GAP * (count - 1)) / count;
        const double from = TRACK_LEFT + static_cast<double>(lane) * (lane_w + LANE_GAP);
        const double to = from + static_cast<double>(width) * (lane_w + LANE_GAP) - LANE_GAP;
        const double left = std::round(from);
        return QRectF(left, span.top, std::round(to) - left, span.bottom - span.top);
    };
    std::vector<Event*> drawn;
    for (std::size_t i = 0; i < shown; ++i) {
        Event& e = *events_[i];
        const Place& place = layout.places[i];
        e.pebble->setVisible(place.shown);
        if (!place.shown)
            continue;
        lay(e, frame_of(place.lane, place.lanes, place.width, spans[i]), i, entering);
        drawn.push_back(&e);
    }
    for (std::size_t k = 0; k < layout.folds.size(); ++k) {
        const Fold& fold = layout.folds[k];
        Event& e = fold_view(k);
        QStringList spoken;
        for (const std::size_t i : fold.events)
            spoken << QString::fromStdString(day_.events[i].spoken);
        e.title.set_text("+" + std::to_string(fold.events.size()));
        e.detail.set_text(std::string());
        e.pebble->set_label(spoken.join(QStringLiteral(". ")));
        e.pebble->setVisible(true);
        // Folds count on from the events in the entrance order, so they come in after them.
        lay(e, frame_of(fold.lane, fold.lanes, 1, fold.span), shown + k, entering);
        drawn.push_back(&e);
    }
    // Fold pebbles left from a fuller placing are hidden, not destroyed, and serve again when
    // needed.
    for (std::size_t k = layout.folds.size(); k < folds_.size(); ++k)
        folds_[k]->pebble->setVisible(false);
    const bool first = !placed_;
    placed_ = true;
    // Both ends count as inside the day. With the time inside these bounds, the height below needs
    // no clamping.
    const bool now_shown = day_.now && *day_.now >= day_.from && *day_.now <= day_.to;
    if (now_shown) {
        const double yn = std::round(top + (*day_.now - start) / 60 * HOUR);
        // Needs the pebbles already laid, as the cut is worked out from their frames and those of
        // their texts.
        for (Event* e : drawn)
            cut_now_line(*e, yn);
        frame_from_top(*now_line_, {44, yn - 1, w - 44, 2}, h);
        // The dot spans x 39 to 49, so its centre is at 44, where the line begins.
        frame_from_top(*now_dot_, {39, yn - 5, 10, 10}, h);
        layer::quietly([&] {
            now_line_->set_hidden(false);
            now_dot_->set_hidden(false);
        });
        if (first && !reduced()) {
            auto pulse = layer::BasicAnimation::make("opacity", 1.0, 0.45, 1.6,
                                                     layer::TimingFunction::ease_in_ease_out());
            pulse->autoreverses = true;
            pulse->repeat_count = layer::FOREVER;
            now_dot_->add_animation(std::move(pulse), "opacity");
        }
    } else {
        layer::quietly([&] {
            for (Event* e : drawn) {
                e->now[0]->set_hidden(true);
                e->now[1]->set_hidden(true);
            }
            now_line_->set_hidden(true);
            now_dot_->set_hidden(true);
        });
    }
    return frame_at(x, y, w, h);
}

void DayBlock::lay(Event& e, const QRectF& frame, std::size_t order, bool entering) {
    const double ph = frame.height();
    const double pw = frame.width();
    place_child(e.pebble, frame);
    frame_from_top(*e.bar, {0, 0, 4, ph}, ph);
    const bool narrow = pw < NARROW;
    const double left = narrow ? 10 : 16;
    // A pebble 97 wide leaves 97 - 10 - 6 = 81 for the texts, one 200 wide 200 - 16 - 12 = 172.
    // The title is fitted first and the detail gets what remains, never less than 0.
    const double j = std::max(pw - left - (narrow ? 6 : 12), 0.0);
    const QSizeF t = e.title.fit(j);
    const QSizeF d = e.detail.fit(std::max(j - t.width() - 4, 0.0));
    // Centres the texts in the pebble's first 30 points at most, so a long event keeps its title
    // at the top: a text 18 high sits 6 down whether the pebble is 30 or 120 high.
    const double inset = std::max((std::min(ph, 30.0) - std::max(t.height(), d.height())) / 2, 4.0);
    e.title.set_origin(from_top(left, inset, t.height(), ph));
    e.detail.set_origin(from_top(left + t.width() + 4, inset + 1, d.height(), ph));
    if (entering) {
        const double delay = static_cast<double>(order) * 0.06 + 0.1;
        auto& layer = e.pebble->content();
        ease_in(layer, "opacity", 0, 1.0, 0.35, delay);
        spring_in(layer, "transform.translation.x", 10, 0, 0.5, 0.8, delay);
    }
}

// Grows the list up to the index asked for and never shrinks it. The events are held by pointer,
// so the addresses place has already gathered stay valid while the list grows.
DayBlock::Event& DayBlock::fold_view(std::size_t index) {
    while (folds_.size() <= index) {
        folds_.push_back(std::make_unique<Event>(Pebble::make(
            this, {0, 0, 1, 1}, 1, static_cast<int>(folds_.size() % 3), Token::Surface, 0)));
        // A new pebble's texts and layers have no palette colours until paint has gone over the
        // folds.
        restyle();
    }
    return *folds_[index];
}

void DayBlock::cut_now_line(Event& e, double yn) const {
    const QRectF f = e.pebble->frame();
    const double pw = f.width();
    const double ph = f.height();
    const double ptop = f.y() - design::views::View::SPILL;
    layer::quietly([&] {
        if (!(ptop < yn && yn < ptop + ph)) {
            e.now[0]->set_hidden(true);
            e.now[1]->set_hidden(true);
            return;
        }
        // Turns the line's height from the top into a row from the pebble's bottom. With the top
        // at 100, height 60 and yn 130, the row is 29, and the 2-point piece covers 29 to 31.
        const double row = std::round(ptop + ph - yn - 1);
        QRectF box;
        for (const design::views::label::Label* l : {&e.title, &e.detail}) {
            // A text without width is left out, so that it cannot stretch the box the line has to
            // avoid.
            if (l->size().width() > 0) {
                box = box.isNull() ? l->frame() : box.united(l->frame());
            }
        }
        QRectF left(0, row, pw, 2);
        QRectF right;
        // Cuts only where the 2-point strip touches the texts; elsewhere the left piece runs the
        // full width and the right one stays empty. With texts from x 16 to 96 in a pebble 200
        // wide, the pieces cover 0 to 12 and 104 to 200.
        if (!box.isNull() && row + 2 > box.y() && row < box.y() + box.height()) {
            left = {0, row, box.x() - 4, 2};
            right = {box.x() + box.width() + 8, row, pw - (box.x() + box.width() + 8), 2};
        }
        const QRectF parts[] = {left, right};
        for (std::size_t k = 0; k < 2; ++k) {
            // Also catches negative widths, which arise when the texts reach close to the pebble's
            // edge.
            e.now[k]->set_hidden(parts[k].width() < 1);
            if (parts[k].width() >= 1) {
                e.now[k]->set_frame(parts[k]);
            }
        }
    });
}

void DayBlock::paint(const design::palette::Palette& p) {
    title_.restyle(p);
    second_.restyle(p);
    const QColor rule = rule_colour(p).qcolor();
    const QColor gold = p.color(Token::Gold);
    for (const auto& hour : hours_) {
        hour->label.restyle(p);
        hour->line->set_background(rule);
    }
    for (const auto* views : {&events_, &folds_}) {
        for (const auto& e : *views) {
            e->title.restyle(p);
            e->detail.restyle(p);
            // An event's own colour is used as it is, whatever the palette. Without one the bar
            // takes the accent, as it does for folds, which place gives no colour.
            e->bar->set_background(e->colour
                                       ? QColor((*e->colour)[0], (*e->colour)[1], (*e->colour)[2])
                                       : p.color(Token::Accent));
            e->now[0]->set_background(gold);
            e->now[1]->set_background(gold);
        }
    }
    now_line_->set_background(gold);
    now_dot_->set_background(gold);
}

}  // namespace quenlo::ui::pocket::blocks
