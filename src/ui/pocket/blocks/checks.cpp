/*
 * Builds one row per check in the constructor and afterwards refreshes those rows by index, so
 * lines_ keeps the length it was built with. show() copies the module's texts and keys into the
 * rows, while a press on a row's button leads to tick(), which marks the row at once and sends its
 * key from a timer. The ticked and sent flags tie the two together: show() reopens a row when both
 * are set and the same key comes back open. place() stacks the rows from the top and records where
 * each ends for line_ends().
 */
#include "ui/pocket/blocks/checks.hpp"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/design/views/button.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

using design::views::button::ButtonKind;
using design::views::button::PebbleButton;

// A check without a tick is read by its title alone; a tick labelled "Done" on the title "Milk"
// gives "Done: Milk".
std::string spoken_of(const module::ui::Check& check) {
    return check.tick ? check.tick->label + ": " + check.title : check.title;
}

}  // namespace

ChecksBlock::Line::Line(PebbleButton* button, layer::Layer& parent)
    : tick(button),
      title(styles::line(3), Token::Ink, design::views::label::Wrap::one_line),
      detail(styles::small(), Token::InkSoft, design::views::label::Wrap::one_line),
      extra(text_style(Face::text, 12.5, 17, 600), Token::Gold,
            design::views::label::Wrap::one_line),
      separator(layer::Layer::make()) {
    layer::quietly([&] {
        parent.add(title.layer());
        parent.add(detail.layer());
        parent.add(extra.layer());
        separator->set_anchor({0, 0});
        parent.add(separator);
    });
}

ChecksBlock::ChecksBlock(QWidget* container, const std::vector<module::ui::Check>& checks)
    : KindView(container) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
        auto* button = PebbleButton::make(this, ButtonKind::Round, {});
        button->set_size({28, 28});
        button->set_spoken(spoken_of(checks[i]));
        auto line = std::make_unique<Line>(button, content());
        line->title.set_text(checks[i].title);
        // The action holds a guarded pointer and an index, so a press that arrives after the block
        // is destroyed finds null and does nothing.
        button->set_action([block = QPointer<ChecksBlock>(this), i] {
            if (block) {
                block->tick(i);
            }
        });
        lines_.push_back(std::move(line));
    }
    restyle();
}

void ChecksBlock::wire(const module::ui::block::Checks&, const panel::Context& context) {
    context_ = context;
}

void ChecksBlock::show(const module::ui::block::Checks& b) {
    const std::vector<module::ui::Check>& checks = b.checks;
    for (std::size_t i = 0; i < std::min(lines_.size(), checks.size()); ++i) {
        Line& line = *lines_[i];
        const module::ui::Check& c = checks[i];
        // This test has to come before line.key is replaced below, as it compares the key shown so
        // far with the new one. It also has to come before set_enabled(), which reads the ticked
        // flag that untick() clears. A row whose timer has not fired yet has sent false and stays
        // ticked.
        if (line.ticked && line.sent && c.state == 0 && c.tick && line.key == c.tick->key) {
            untick(line);
        }
        line.title.set_text(c.title);
        line.detail.set_text(c.detail.value_or(std::string()));
        line.extra.set_text(c.extra.value_or(std::string()));
        line.tick->set_spoken(spoken_of(c));
        line.tick->set_enabled(!line.ticked && c.tick && c.tick->enabled);
        layer::quietly([&] { line.separator->set_hidden(i + 1 == checks.size()); });
        line.key = c.tick ? std::optional(c.tick->key) : std::nullopt;
    }
}

void ChecksBlock::tick(std::size_t index) {
    // A row without a key has nothing to send, and the ticked test keeps a second press from
    // sending the same key twice.
    if (index >= lines_.size() || !lines_[index]->key || lines_[index]->ticked) {
        return;
    }
    Line& line = *lines_[index];
    line.ticked = true;
    line.tick->set_content({"", std::nullopt, design::icons::Icon::Done});
    line.tick->selected = true;
    line.tick->restyle();
    line.tick->set_enabled(false);
    const bool still = reduced();
    // The animation carries the visible fade from 1 to 0.45, and the quiet write leaves the layer
    // itself at 0.45 so the texts stay dim once it ends. Under reduced motion they are not dimmed.
    if (!still) {
        for (design::views::label::Label* label : {&line.title, &line.detail, &line.extra}) {
            auto& l = *label->layer();
            l.add_animation(layer::BasicAnimation::make("opacity", 1.0, 0.45, 0.32), "opacity");
            layer::quietly([&] { l.set_opacity(0.45); });
        }
    }
    if (context_) {
        // Context and key are copied because wire() or show() may replace the members before the
        // timer fires. The wait is 320 ms, or 50 ms under reduced motion. With no context no timer
        // starts.
        const panel::Context context = *context_;
        const module::ControlKey key = *line.key;
        QTimer::singleShot(
            static_cast<int>(std::lround(1000 * (still ? TICK_DELAY_REDUCED : TICK_DELAY))),
            [block = QPointer<ChecksBlock>(this), index, context, key] {
                // A block gone meanwhile sends nothing.
                if (!block || index >= block->lines_.size()) {
                    return;
                }
                // Set before the press, so that a show() reached from within press() would already
                // see the key as sent.
                block->lines_[index]->sent = true;
                context.press(key);
            });
    }
}

void ChecksBlock::untick(Line& line) {
    line.ticked = false;
    line.sent = false;
    line.tick->set_content({});
    line.tick->selected = false;
    line.tick->restyle();
    // A fade may still be running, so it is removed before full opacity is written back.
    for (design::views::label::Label* label : {&line.title, &line.detail, &line.extra}) {
        auto& l = *label->layer();
        l.remove_animation("opacity");
        layer::quietly([&] { l.set_opacity(1); });
    }
}

// Works in two passes: the first measures the rows and adds up the height, which the second needs
// to turn distances from the top into layer origins.
double ChecksBlock::place(double x, double y, double a) {
    // Texts start at 36, past the 28 wide button and a gap of 8.
    const double b = std::max(a - 36, 0.0);
    struct Laid {
        double s;
        double r;
        double content;
        QSizeF title;
        QSizeF detail;
        QSizeF extra;
    };
    std::vector<Laid> laid;
    double s = 0;
    for (const auto& line : lines_) {
        Laid l{s, 0, 0, line->title.fit(b), line->detail.fit(b), {}};
        // The extra text gets what the detail leaves of the same line, less a gap of 8.
        l.extra = line->extra.fit(std::max(b - l.detail.width() - 8, 0.0));
        const bool more = !line->detail.text().empty() || !line->extra.text().empty();
        l.content =
            l.title.height() + (more ? std::max(l.detail.height(), l.extra.height()) + 2 : 0);
        // Content of up to 40 gets a row of 56, and taller content gets 8 above and below: 37
        // gives 56, 44 gives 60.
        l.r = l.content > 40 ? l.content + 16 : 56;
        laid.push_back(l);
        s += l.r;
    }
    const double height = std::ceil(s);
    ends_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = *lines_[i];
        const Laid& l = laid[i];
        const double title_top = l.s + std::round((l.r - l.content) / 2);
        const double below = title_top + l.title.height() + 2;
        line.title.set_origin(from_top(36, title_top, l.title.height(), height));
        line.detail.set_origin(from_top(36, below, l.detail.height(), height));
        const bool detailed = !line.detail.text().empty();
        line.extra.set_origin(
            from_top(detailed ? l.detail.width() + 44 : 36, below, l.extra.height(), height));
        line.extra.set_hidden(line.extra.text().empty());
        const double bh = line.tick->size().height();
        place_child(line.tick, {std::round((28 - bh) / 2), l.s + std::round((l.r - bh) / 2),
                                line.tick->size().width(), bh});
        const double rule = std::round(l.s + l.r);
        layer::quietly([&] { line.separator->set_frame(up_rect({0, rule, a, 1}, height)); });
        // Ends are kept in the parent's coordinates, hence the added y.
        ends_.push_back(y + rule);
    }
    return frame_at(x, y, a, height);
}

std::vector<double> ChecksBlock::line_ends() const {
    // Until place() has run, or with no rows at all, the base class answers.
    return ends_.empty() ? BlockView::line_ends() : ends_;
}

void ChecksBlock::paint(const design::palette::Palette& p) {
    const QColor rule = rule_colour(p).qcolor();
    for (const auto& line : lines_) {
        line->title.restyle(p);
        line->detail.restyle(p);
        line->extra.restyle(p);
        line->separator->set_background(rule);
    }
}

}  // namespace quenlo::ui::pocket::blocks
