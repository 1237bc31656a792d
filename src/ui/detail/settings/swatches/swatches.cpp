/*
 * Draws one selectable pebble per theme and keeps exactly the swatch at the chosen index marked. A
 * swatch only reports that it was fired; the row decides, moving the mark first and then telling
 * its action, while a change from outside moves the mark silently. Each swatch derives its colours
 * from the view's palette switched to its own theme, and repaints when the palette, its frame or
 * its chosen state changes. The swatches are created once, from the habitat current at that
 * moment.
 */
#include "ui/detail/settings/swatches/swatches.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/icon_geometry.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/detail/settings/touches.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::settings_page::swatches {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;

constexpr double BODY_HEIGHT = 26;
constexpr double CHECK = 15;

std::size_t theme_count() {
    return design::habitat::current().themes.size();
}

}  // namespace

// Three swatches take 34 × 3 + 8 × 2 = 118 points. Zero is handled apart because n - 1 would wrap
// around in an unsigned type.
double row_width(std::size_t n) {
    return n == 0 ? 0
                  : SWATCH_WIDTH * static_cast<double>(n) + SWATCH_GAP * static_cast<double>(n - 1);
}

// The palette comes in by value, so only the copy changes theme. With 4 themes, index 6 is held to
// 3; with no themes the theme becomes 0. The habitat pointer must be set.
design::palette::Palette swatch_palette(design::palette::Palette view, std::size_t index) {
    const std::size_t n = view.habitat->themes.size();
    view.theme = n == 0 ? 0 : std::min(index, n - 1);
    return view;
}

Swatch::Swatch(QWidget* parent, std::size_t index)
    : Focusable(parent), skin_(content()), index_(index) {}

Swatch* Swatch::make(QWidget* parent, std::size_t index) {
    auto* s = new Swatch(parent, index);
    const auto p = swatch_palette(design::palette::for_view(s), index);
    skin::quietly([&] {
        // The check layer must exist before set_frame() and restyle() below: a frame change runs
        // restyle(), which dereferences check_. The ink colour given here is replaced there by the
        // one meant for the accent.
        s->check_ = design::icons::layer(design::icons::Icon::Done, p.rgb(Token::Ink), CHECK);
        s->skin_.body().add(s->check_);
    });
    const auto& themes = design::habitat::current().themes;
    const std::string_view name =
        themes.empty() ? std::string_view() : themes[std::min(index, themes.size() - 1)].name;
    s->setAccessibleName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    s->setToolTip(s->accessibleName());
    s->set_hover_cursor(Qt::PointingHandCursor);
    s->set_frame({0, 0, SWATCH_WIDTH, SWATCH_HEIGHT});
    design::palette::watch(s, [s] { s->restyle(); });
    s->restyle();
    return s;
}

void Swatch::restyle() {
    const auto p = swatch_palette(design::palette::for_view(this), index_);
    const auto& h = *p.habitat;
    const double height = size().height();
    // Centres the body on a whole point: at the usual height of 28 it starts at (28 - 26) / 2 = 1.
    const QRectF body(0, std::round((height - BODY_HEIGHT) / 2), SWATCH_WIDTH, BODY_HEIGHT);
    // The three pebble forms repeat along the row, so swatches 0 and 3 share one.
    const auto radii =
        design::pebble::fitted(h.forms.pebbles[0][index_ % 3], SWATCH_WIDTH, BODY_HEIGHT);
    const skin::Cast cast{h.forms.cast_depths[0], Token::AccentDeep, skin::CastStyle::Shown};
    skin_.shape(bounds(), body, radii, cast, skin::Rim{});
    skin_.paint(p, Token::Accent, cast, skin::Rim{});
    skin::quietly([&] {
        check_->set_hidden(!chosen_);
        check_->set_frame({10, 6, CHECK, CHECK});
        design::icons::recolor(*check_, p.rgb(Token::OnAccent));
    });
    skin_.show(flags(), design::views::focusable::lifting(index_ % 2 == 0 ? 1 : -1), p.dark(),
               false);
}

void Swatch::set_chosen(bool chosen) {
    if (chosen == chosen_) {
        return;
    }
    // The new state is stored before both calls, since restyle() and spoken() read it.
    chosen_ = chosen;
    restyle();
    announce_changes();
}

void Swatch::show_state() {
    // Updates only the look for the current flags, without reshaping or repainting the body. The
    // lift, whose sign alternates from swatch to swatch, must match the one in restyle().
    skin_.show(flags(), design::views::focusable::lifting(index_ % 2 == 0 ? 1 : -1),
               design::palette::for_view(this).dark(), true);
}

void Swatch::key_down(bool repeat) {
    // A held key sends repeats; only the first press picks.
    if (!repeat) {
        fire();
    }
}

design::views::focusable::Spoken Swatch::spoken() const {
    design::views::focusable::Spoken s;
    s.role = QAccessible::RadioButton;
    s.value = chosen_ ? QStringLiteral("1") : QStringLiteral("0");
    s.checkable = true;
    s.checked = chosen_;
    return s;
}

ThemeSwatches::ThemeSwatches(QWidget* parent) : View(parent) {}

ThemeSwatches* ThemeSwatches::make(QWidget* parent, const std::string& label, std::size_t chosen) {
    auto* row = new ThemeSwatches(parent);
    const std::size_t n = theme_count();
    row->set_frame({0, 0, row_width(n), SWATCH_HEIGHT});
    for (std::size_t i = 0; i < n; ++i) {
        Swatch* s = Swatch::make(row, i);
        // Swatches start 42 points apart, at 0, 42, 84 and so on, which matches row_width().
        design::views::place(s, {(SWATCH_WIDTH + SWATCH_GAP) * static_cast<double>(i), 0},
                             {SWATCH_WIDTH, SWATCH_HEIGHT});
        // The action is stored in the child, so it holds the row weakly and does nothing once the
        // row is gone.
        s->set_action([weak = QPointer<ThemeSwatches>(row), i] {
            if (weak) {
                weak->pick(i);
            }
        });
        row->swatches_.push_back(s);
    }
    row->set_accessible(QAccessible::Grouping, QString::fromStdString(label));
    row->setAccessibleName(QString::fromStdString(label));
    // Set directly rather than through set_chosen(), which would return early for index 0, the
    // initial value, and leave the first swatch unmarked.
    row->chosen_ = chosen;
    row->mark(chosen);
    return row;
}

// Visits every swatch, so the old mark goes as the new one comes. An index past the end leaves
// none marked.
void ThemeSwatches::mark(std::size_t index) {
    for (Swatch* s : swatches_) {
        s->set_chosen(s->index() == index);
    }
}

void ThemeSwatches::set_chosen(std::size_t index) {
    if (index == chosen_) {
        return;
    }
    chosen_ = index;
    mark(index);
}

void ThemeSwatches::pick(std::size_t index) {
    if (index == chosen_) {
        return;
    }
    // The mark moves before the action runs, so an action that calls set_chosen() with the same
    // index changes nothing.
    set_chosen(index);
    // Holds a share of the action during the call, so that a callback which replaces it does not
    // destroy the closure being run.
    if (const auto keep = action_) {
        (*keep)(index);
    }
}

void ThemeSwatches::set_action(std::function<void(std::size_t)> action) {
    // An empty function is stored as null, which lets pick() test the pointer alone.
    action_ = action ? std::make_shared<const std::function<void(std::size_t)>>(std::move(action))
                     : nullptr;
}

bool ThemeSwatches::key_down(int key) {
    if (key != Qt::Key_Left && key != Qt::Key_Right) {
        return false;
    }
    const auto next = touches::swatch_step(chosen_, swatches_.size(), key == Qt::Key_Left ? -1 : 1);
    if (next) {
        pick(*next);
        swatches_[*next]->setFocus(Qt::TabFocusReason);
    }
    // The arrow is used up even when there is no next swatch, so it does not move anything further
    // up.
    return true;
}

void ThemeSwatches::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is let through because macOS sets it on ordinary arrow keys; arrows with
    // Shift, Control or the like are passed on.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key_down(event->key())) {
            event->accept();
            return;
        }
    }
    // The group is no button: Space and Return go on up as past any widget.
    QWidget::keyPressEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

}  // namespace quenlo::ui::settings_page::swatches
