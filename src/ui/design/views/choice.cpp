/*
 * Builds a row of small buttons and a drawn marker that share one index, selected_. A button press
 * or an arrow key goes through pick, which drops a repeated choice, has select move the marker and
 * then calls the action; a direct call to select changes the look without telling the action.
 * select places the marker from the chosen button's frame, so the buttons have to be laid out
 * first.
 */
#include "ui/design/views/choice.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "ui/design/spring.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::views::choice {

namespace {

using button::ButtonKind;
using button::PebbleButton;
using palette::Token;

// The marker's spring from one option to the next.
constexpr double RESPONSE = 0.36;
constexpr double DAMPING = 0.7;

double label_width(const PebbleButton& b) {
    return b.width_with(b.title().size().width());
}

}  // namespace

Choice::Choice(QWidget* parent) : View(parent), marker_(std::make_unique<skin::Skin>(content())) {
    // The marker's transforms act from its left edge, so a translation of
    // (old x - new x) and a scale of (old width / new width) put it back
    // where it was.
    skin::quietly([&] {
        marker_->root().set_anchor({0, 0});
        // Hidden until restyle_marker has a frame to draw, so a choice without options shows no
        // marker.
        marker_->root().set_hidden(true);
    });
}

Choice* Choice::make(QWidget* parent, bool tabs, std::string label,
                     std::vector<ChoiceOption> options, std::size_t selected) {
    auto* c = new Choice(parent);
    c->set_frame({0, 0, 1, HEIGHT});
    const std::size_t count = options.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* b = PebbleButton::make(c, ButtonKind::Small,
                                     {std::move(options[i].label), options[i].badge, std::nullopt});
        // Outlines repeat every three options (0, 1, 2, 0); select uses the same remainder, so the
        // marker matches the button it lies under.
        b->shape = static_cast<int>(i % 3);
        b->tilt = i % 2 == 0 ? 1 : -1;
        b->clear_when_selected = true;
        b->set_role(tabs ? QAccessible::PageTab : QAccessible::RadioButton);
        b->restyle();
        b->set_action([weak = QPointer<Choice>(c), i] {
            if (weak) {
                weak->click(i);
            }
        });
        c->buttons_.push_back(b);
    }
    c->set_accessible(tabs ? QAccessible::PageTabList : QAccessible::Grouping,
                      QString::fromStdString(label));
    palette::watch(c, [c] { c->restyle_marker(); });
    c->layout_options();
    // Without options, count - 1 would wrap to a huge number, so 0 is passed and select returns at
    // once. With three options, a selected of 7 becomes 2.
    c->select(count == 0 ? 0 : std::min(selected, count - 1), false);
    return c;
}

void Choice::set_action(std::function<void(std::size_t)> action) {
    // An empty function is stored as null, so pick has only the pointer to test.
    action_ = action ? std::make_shared<const std::function<void(std::size_t)>>(std::move(action))
                     : nullptr;
}

double Choice::fitting_width() const {
    double width = 0;
    for (const PebbleButton* b : buttons_) {
        width += label_width(*b);
    }
    // Three labels 40, 50 and 60 wide give 150 + 2 * 8 = 166. The size is unsigned, so an empty
    // row must not reach the subtraction.
    if (buttons_.size() > 1) {
        width += GAP * static_cast<double>(buttons_.size() - 1);
    }
    return width;
}

void Choice::layout_options() {
    double x = 0;
    for (PebbleButton* b : buttons_) {
        const double w = label_width(*b);
        b->set_frame({QPointF(child_origin()) + QPointF(x, 0), QSizeF(w, HEIGHT)});
        x += w + GAP;
    }
    // x has run one gap past the last button by now, so the size comes from fitting_width instead.
    set_size({fitting_width(), HEIGHT});
}

void Choice::select(std::size_t index, bool animated) {
    if (index >= buttons_.size()) {
        return;
    }
    const std::size_t old = selected_;
    selected_ = index;
    for (std::size_t j = 0; j < buttons_.size(); ++j) {
        PebbleButton* b = buttons_[j];
        if (b->selected != (j == index)) {
            b->selected = j == index;
            b->restyle();
        }
    }
    const QRectF was = marker_frame_;
    // Takes off the child origin that layout_options added, which leaves the marker's frame in the
    // view's own coordinates.
    const QRectF button = buttons_[index]->frame().translated(-QPointF(child_origin()));
    marker_frame_ = {button.x(), button.y() + std::round((button.height() - MARKER_HEIGHT) / 2),
                     button.width(), MARKER_HEIGHT};
    marker_shape_ = static_cast<int>(index % 3);
    restyle_marker();
    layer::Layer& root = marker_->root();
    // The first selection has no earlier frame to spring from, and a zero width would break the
    // division below; both go straight to rest.
    if (animated && index != old && was.width() > 0 && marker_frame_.width() > 0) {
        // From a button at x 0, 40 wide, to one at x 48, 60 wide: a shift of -48 and a scale of 40
        // / 60 show the new marker exactly over the old place, then both spring to rest.
        spring::set(root, "transform.translation.x", was.x() - marker_frame_.x());
        spring::set(root, "transform.scale.x", was.width() / marker_frame_.width());
        spring::animate(root, "transform.translation.x", 0, RESPONSE, DAMPING);
        spring::animate(root, "transform.scale.x", 1, RESPONSE, DAMPING);
    } else {
        spring::set(root, "transform.translation.x", 0);
        spring::set(root, "transform.scale.x", 1);
    }
}

void Choice::restyle_marker() {
    // A palette change can call this before anything was selected, when there is no place to draw
    // at.
    if (marker_frame_.isEmpty()) {
        return;
    }
    const palette::Palette p = palette::for_view(this);
    const habitat::Habitat& h = habitat::current();
    // The frame is measured from the top; the layers count y upward.
    const QRectF at(marker_frame_.x(), size().height() - marker_frame_.bottom(),
                    marker_frame_.width(), marker_frame_.height());
    const skin::Cast cast{h.forms.cast_depths[0], Token::AccentCast, skin::CastStyle::Shown};
    marker_->shape(at, {QPointF(0, 0), at.size()},
                   h.forms.pebbles[0][static_cast<std::size_t>(marker_shape_)], cast, {});
    marker_->paint(p, Token::AccentFixed, cast, {});
    marker_->show({}, focusable::STILL, p.dark(), false);
    skin::quietly([&] { marker_->root().set_hidden(false); });
}

void Choice::pick(std::size_t index) {
    if (index == selected_ || index >= buttons_.size()) {
        return;
    }
    select(index, true);
    // The local reference keeps the function alive if the action calls set_action while it runs.
    // The selection is already updated, so the action reads the new index.
    if (const auto keep = action_) {
        (*keep)(index);
    }
}

void Choice::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) {
        View::keyPressEvent(event);
        return;
    }
    // Taken even at the ends of the row, so an arrow that moves nothing does not go on to the
    // parent.
    event->accept();
    const bool left = key == Qt::Key_Left;
    // Adding 1 to selected_ rather than taking 1 from the size keeps an empty row from wrapping.
    if ((left && selected_ == 0) || (!left && selected_ + 1 >= buttons_.size())) {
        return;
    }
    const std::size_t next = left ? selected_ - 1 : selected_ + 1;
    pick(next);
    buttons_[next]->setFocus(Qt::TabFocusReason);
}

}  // namespace quenlo::ui::design::views::choice
