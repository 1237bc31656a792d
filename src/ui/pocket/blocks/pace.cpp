/*
 * Draws usage windows as lines under a title and an optional legend, each line with a label, a
 * value, a thick bar with an optional mark, and a note. show writes the new state into labels and
 * bars: a bar not yet placed only stores it, while a placed one moves its mark, changes colour or
 * springs to its value at once. place works out tops downwards, turns them over once the total
 * height is known, and draws the bars, with an entrance the first time unless motion is reduced.
 * The number of lines is fixed by the constructor.
 */
#include "ui/pocket/blocks/pace.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/design/spring.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

// Height of a bar's layer. The stroke is 10 thick and centred at 9, which leaves 4 points above
// and below it; the mark takes the full height and so sticks out on both sides.
constexpr double BAR = 18;

// A pace that is not a number is not known: no mark.
std::optional<double> mark_of(std::optional<float> pace) {
    // Dropping NaN also matters to the comparison in show: NaN differs from itself, so the mark
    // would count as moved on every update.
    if (!pace || std::isnan(*pace)) {
        return std::nullopt;
    }
    return unit(*pace);
}

}  // namespace

PaceBar::PaceBar(layer::Layer& parent)
    : root(layer::Layer::make()),
      track(layer::ShapeLayer::make()),
      fill(layer::ShapeLayer::make()),
      mark(layer::Layer::make()) {
    layer::quietly([&] {
        root->set_anchor({0, 0});
        root->set_bounds({0, 0, 1, BAR});
        for (const auto& s : {track, fill}) {
            s->set_anchor({0, 0});
            s->set_fill(Qt::transparent);
            s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
            root->add(s);
        }
        mark->set_hidden(true);
        root->add(mark);
        parent.add(root);
    });
}

PaceBar::~PaceBar() {
    // Undoes the add made in the constructor; otherwise root would stay in the parent after the
    // bar is gone.
    layer::quietly([&] { root->remove_from_parent(); });
}

void PaceBar::place_mark() {
    const double width = root->model().bounds.width();
    layer::quietly([&] {
        if (pace) {
            mark->set_hidden(false);
            // Maps the pace onto the stroke's path, which runs from 5 to width - 5, and steps back
            // 1 to centre the 2-point mark. Width 210 and pace 0.5 give 104, so the mark spans 104
            // to 106 around the middle. The width is read from root's bounds, so those must be set
            // before this is called.
            mark->set_frame({std::round((width - 10) * *pace + 5 - 1), 0, 2, BAR});
            mark->set_corner_radius(1);
        } else {
            mark->set_hidden(true);
        }
    });
}

void PaceBar::restyle(const design::palette::Palette& p) {
    layer::quietly([&] {
        track->set_stroke(track_colour(p).qcolor());
        fill->set_stroke(p.color(over ? Token::Gold : Token::Accent));
        mark->set_background(p.color(Token::Ink));
    });
}

PaceBlock::Line::Line(layer::Layer& parent)
    : label(styles::line(3), Token::Ink, design::views::label::Wrap::one_line),
      value(styles::line(4, true), Token::Ink, design::views::label::Wrap::one_line),
      bar(parent),
      note(styles::small(), Token::InkSoft, design::views::label::Wrap::wraps) {
    layer::quietly([&] {
        parent.add(label.layer());
        parent.add(value.layer());
        parent.add(note.layer());
    });
}

PaceBlock::PaceBlock(QWidget* container, const module::ui::block::Pace& pace)
    : KindView(container),
      header_(styles::mono_label(), Token::InkSoft, design::views::label::Wrap::one_line,
              pace.title),
      second_(styles::mono_label(), Token::InkSoft, design::views::label::Wrap::wraps),
      marker_(layer::Layer::make()) {
    layer::quietly([&] {
        content().add(header_.layer());
        content().add(second_.layer());
        marker_->set_anchor({0, 0});
        marker_->set_bounds({0, 0, 2, 12});
        marker_->set_corner_radius(1);
        content().add(marker_);
    });
    for (std::size_t i = 0; i < pace.windows.size(); ++i) {
        auto line = std::make_unique<Line>(content());
        line->bar.delay = static_cast<double>(i) * 0.06 + 0.12;
        lines_.push_back(std::move(line));
    }
    set_accessible(QAccessible::StaticText, QString());
    restyle();
}

void PaceBlock::show(const module::ui::block::Pace& pace) {
    header_.set_text(pace.title);
    header_.set_hidden(pace.title.empty());
    second_.set_text(pace.note.value_or(std::string()));
    second_.set_hidden(!pace.note);
    layer::quietly([&] { marker_->set_hidden(!pace.note); });
    QStringList spoken;
    if (!pace.title.empty()) {
        spoken << QString::fromStdString(pace.title);
    }
    for (std::size_t i = 0; i < std::min(lines_.size(), pace.windows.size()); ++i) {
        Line& line = *lines_[i];
        const module::ui::PaceWindow& w = pace.windows[i];
        line.label.set_text(w.label);
        line.value.set_text(w.value);
        line.note.set_text(w.note);
        PaceBar& bar = line.bar;
        const double e = unit(w.used);
        const std::optional<double> mark = mark_of(w.pace);
        // Both comparisons come before the bar's fields are overwritten below; afterwards there
        // would be no difference left to find.
        const bool mark_moved = mark != bar.pace;
        const bool over_changed = (w.over != 0) != bar.over;
        const double old = bar.value;
        bar.value = e;
        bar.over = w.over != 0;
        bar.pace = mark;
        // An unplaced bar has no path or width yet; place draws it from the fields just stored.
        if (bar.placed) {
            if (mark_moved) {
                bar.place_mark();
            }
            if (over_changed) {
                bar.restyle(palette::for_view(this));
            }
            // Ignores rounding noise, so an update with the same share does not start the spring
            // again.
            if (std::abs(old - e) > 1e-6) {
                layer::quietly([&] { bar.fill->set_hidden(e <= 0); });
                design::spring::animate(*bar.fill, "strokeEnd", e, 0.5, 0.8);
            }
        }
    }
    // Runs over the windows, not the lines. Label Week, value 40% and note on track are read as
    // "Week 40%, on track".
    for (const auto& w : pace.windows) {
        spoken << QString::fromStdString(w.label + " " + w.value + ", " + w.note);
    }
    setAccessibleName(spoken.join(QStringLiteral(". ")));
}

double PaceBlock::place(double x, double y, double a) {
    // Top-down positions first; the height turns them into the view's own.
    struct Placed {
        design::views::label::Label* label;
        double x;
        double top;
    };
    std::vector<Placed> texts;
    const bool second_shown = !second_.hidden();
    const double h_header = (!header_.text().empty() || second_shown) ? header_.fit(a).height() : 0;
    double g = 0;
    std::optional<QRectF> marker;
    // The legend stands beside the title while it fits in half the width;
    // a longer one (a sentence) takes lines of its own under the title, so
    // that it is read whole.
    const bool legend_beside = second_shown && second_.fit(1e6).width() <= a / 2;
    // With a = 300, a legend 120 wide stands beside the title: it starts at 180, its marker at
    // 172. One 200 wide exceeds the half, 150, and goes below, indented by 10 to clear the marker.
    if (legend_beside) {
        const QSizeF s = second_.fit(a / 2);
        g = s.width();
        texts.push_back({&second_, a - g, std::round((h_header - s.height()) / 2)});
        marker = QRectF(a - g - 8, std::round((h_header - 12) / 2), 2, 12);
    }
    // Fitted a second time now that the legend's width g is known; the first fit only gave the
    // height.
    header_.fit(std::max(a / 2, a - g - 16));
    texts.push_back({&header_, 0, 0});
    double l = h_header > 0 ? h_header + 10 : 0;
    if (second_shown && !legend_beside) {
        const QSizeF s = second_.fit(std::max(a - 10, 0.0));
        texts.push_back({&second_, 10, l});
        marker = QRectF(0, l + 1, 2, 12);
        l += s.height() + 10;
    }
    std::vector<std::pair<PaceBar*, double>> bars;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = *lines_[i];
        const QSizeF value = line.value.fit(a / 2);
        const QSizeF label = line.label.fit(std::max(a - value.width() - 8, 0.0));
        if (i > 0) {
            l += 14;
        }
        const double o = std::max(label.height(), value.height());
        // The shorter text is pushed down so that both end on the same lower edge: a label of 15
        // beside a value of 17 starts 2 lower.
        texts.push_back({&line.label, 0, l + std::round(o - label.height())});
        texts.push_back({&line.value, a - value.width(), l + std::round(o - value.height())});
        l += o + 2;
        bars.emplace_back(&line.bar, l);
        line.note.fit(a);
        // The bar's 18 and 1 of space. In a first line at top 0 with a row 17 high, the bar starts
        // at 19 and the note at 38; a note of 14 ends it at 52, and the next line begins at 66.
        l += 19;
        texts.push_back({&line.note, 0, l});
        l += line.note.size().height();
    }
    const double height = std::ceil(l);
    for (const Placed& t : texts) {
        t.label->set_origin(from_top(t.x, t.top, t.label->size().height(), height));
    }
    if (marker) {
        layer::quietly([&] { marker_->set_position({marker->x(), height - marker->y() - 12}); });
    }
    const bool entering = !reduced();
    for (const auto& [bar, top] : bars) {
        layer::quietly([&] {
            bar->root->set_position({0, height - top - BAR});
            bar->root->set_bounds({0, 0, a, BAR});
        });
        // At 10 or less, the path from 5 to a - 5 would have no length or run backwards.
        if (a > 10) {
            const QPainterPath path = curves::segment(5, 9, a - 5, 9);
            layer::quietly([&] {
                for (const auto& s : {bar->track, bar->fill}) {
                    s->set_bounds({0, 0, a, BAR});
                    s->set_path(path);
                    // Round caps on a stroke of 10 add 5 at either end, so the track reaches from
                    // 0 to a exactly.
                    s->set_line_width(10);
                }
                bar->fill->set_hidden(bar->value <= 0);
            });
            design::spring::set(*bar->fill, "strokeEnd", bar->value);
            bar->place_mark();
            // Runs before placed is set, so a later place does not repeat the entrance. The mark
            // starts 0.25 after its fill: 0.37 against 0.12 on the first line.
            if (!bar->placed && entering) {
                spring_in(*bar->fill, "strokeEnd", 0, bar->value, 0.5, 0.8, bar->delay);
                ease_in(*bar->mark, "opacity", 0, 1.0, 0.35, bar->delay + 0.25);
                spring_in(*bar->mark, "transform.scale.y", 0.2, 1, 0.5, 0.8, bar->delay + 0.25);
            }
        }
        bar->placed = true;
        // Needed on the first place too, since show stores a changed over without recolouring
        // while the bar is unplaced.
        bar->restyle(palette::for_view(this));
    }
    return frame_at(x, y, a, height);
}

void PaceBlock::paint(const design::palette::Palette& p) {
    header_.restyle(p);
    second_.restyle(p);
    marker_->set_background(p.color(Token::Ink));
    for (const auto& line : lines_) {
        line->label.restyle(p);
        line->value.restyle(p);
        line->note.restyle(p);
        line->bar.restyle(p);
    }
}

}  // namespace quenlo::ui::pocket::blocks
