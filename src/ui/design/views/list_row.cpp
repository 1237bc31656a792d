#include "ui/design/views/list_row.hpp"

#include <cmath>

#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::list_row {

namespace {

using palette::Token;

// Points.
constexpr double INSET = 12;
constexpr double SPACE = 10;
constexpr double ICON = 18;
constexpr double OPENS_ICON = 15;
constexpr double DOT = 8;

typography::TextStyle title_style(bool unread) {
    return styles::text(14.5, 21, unread ? habitat::role::TITLE : habitat::role::BODY, 14);
}

}  // namespace

std::string RowContent::spoken() const {
    std::string out = title;
    const auto add = [&](const std::string& part) { out += out.empty() ? part : ", " + part; };
    if (detail) {
        add(*detail);
    }
    if (value) {
        add(*value);
    }
    if (unread) {
        add("unread");
    }
    if (opens_in) {
        add("open in " + *opens_in);
    }
    return out;
}

ListRow::ListRow(QWidget* parent, RowContent content)
    : Focusable(parent),
      dot_(layer::ShapeLayer::make()),
      content_(std::move(content)),
      skin_(this->content()),
      title_(title_style(content_.unread)),
      detail_(styles::caption()),
      value_(styles::figures(habitat::role::BADGE)) {
    skin::quietly([&] {
        for (const auto& line : {title_.layer(), detail_.layer(), value_.layer()}) {
            skin_.body().add(line);
        }
        skin_.body().add(dot_);
        dot_->set_bounds({0, 0, DOT, DOT});
        dot_->set_path(pebble::path({0, 0, DOT, DOT}, pebble::uniform(DOT / 2)));
    });
}

ListRow* ListRow::make(QWidget* parent, RowContent content, double width) {
    const bool detail = content.detail.has_value();
    auto* row = new ListRow(parent, std::move(content));
    row->set_frame({0, 0, width, detail ? HEIGHT_WITH_DETAIL : HEIGHT});
    palette::watch(row, [row] { row->restyle(); });
    row->rebuild();
    return row;
}

QWidget* ListRow::slot(Slot slot) const {
    return slot == Slot::leading ? leading_.data() : trailing_.data();
}

void ListRow::swap(Slot slot, QWidget* view) {
    QPointer<QWidget>& held = slot == Slot::leading ? leading_ : trailing_;
    if (held && held != view) {
        layer::LayerHost::retire(held);
    }
    held = view;
    if (view != nullptr) {
        view->setParent(this);
        view->show();
    }
    layout_row();
}

void ListRow::rebuild() {
    const palette::Palette p = palette::for_view(this);
    skin::quietly([&] {
        for (auto* held : {&icon_layer_, &opens_in_layer_}) {
            if (*held) {
                (*held)->remove_from_parent();
                held->reset();
            }
        }
        if (content_.icon) {
            icon_layer_ = icons::layer(*content_.icon, p.rgb(Token::Ink), ICON);
            skin_.body().add(icon_layer_);
        }
        if (content_.opens_in) {
            opens_in_layer_ =
                icons::layer(icons::Icon::OpensElsewhere, p.rgb(Token::InkSoft), OPENS_ICON);
            skin_.body().add(opens_in_layer_);
        }
    });
    restyle();
}

skin::Cast ListRow::cast() const {
    return {habitat::current().forms.cast_depths[0], Token::Cast, skin::CastStyle::Shown};
}

void ListRow::restyle() {
    const palette::Palette p = palette::for_view(this);
    skin_.paint(p, alternate ? Token::Paper : Token::Surface, cast(), {});
    title_.set_style(title_style(content_.unread));
    detail_.set_style(styles::caption());
    value_.set_style(styles::figures(habitat::role::BADGE));
    title_.set_rgb(content_.title, p.rgb(Token::Ink));
    detail_.set_rgb(content_.detail.value_or(std::string()), p.rgb(Token::InkSoft));
    value_.set_rgb(content_.value.value_or(std::string()), p.rgb(Token::InkSoft));
    skin::quietly([&] {
        dot_->set_fill(p.color(Token::Highlight));
        dot_->set_hidden(!content_.unread);
    });
    if (icon_layer_) {
        icons::recolor(*icon_layer_, p.rgb(Token::Ink));
    }
    if (opens_in_layer_) {
        icons::recolor(*opens_in_layer_, p.rgb(Token::InkSoft));
    }
    layout_row();
}

void ListRow::place_slot(QWidget* view, double x, double y) {
    // The slot's point is its bottom left in the row's y-up space.
    const QSizeF s = frame_size(view);
    place(view, {x, size().height() - y - s.height()}, s);
}

void ListRow::layout_row() {
    const QRectF b = bounds();
    const double w = b.width();
    const double h = b.height();
    const auto& radii =
        habitat::current().forms.pebbles[1][static_cast<std::size_t>(std::clamp(shape, 0, 2))];
    skin_.shape(b, b, radii, cast(), {});
    const double middle = h / 2;
    double x = INSET;
    if (leading_) {
        const QSizeF s = frame_size(leading_);
        place_slot(leading_, x, std::round(middle - s.height() / 2));
        x += s.width() + SPACE;
    }
    if (icon_layer_) {
        skin::quietly([&] {
            icon_layer_->set_frame({x, std::round(middle - ICON / 2), ICON, ICON});
        });
        x += ICON + SPACE;
    }
    double title_y = middle;
    double detail_y = middle;
    if (content_.detail) {
        const double band = (h - 21 - 17) / 2;
        title_y = h - band - 10.5;
        detail_y = band + 8.5;
    }
    double r = w - INSET;
    if (content_.unread || content_.dot_room) {
        r -= DOT;
        skin::quietly([&] { dot_->set_position({r + DOT / 2, title_y}); });
        r -= SPACE;
    }
    const double value_width = value_.size().width();
    if (value_width > 0) {
        value_.place(r - value_width, title_y);
        r -= value_width + SPACE;
    }
    if (opens_in_layer_) {
        skin::quietly([&] {
            opens_in_layer_->set_frame(
                {r - OPENS_ICON, std::round(title_y - OPENS_ICON / 2), OPENS_ICON, OPENS_ICON});
        });
        r -= OPENS_ICON + SPACE;
    }
    if (trailing_) {
        const QSizeF s = frame_size(trailing_);
        place_slot(trailing_, r - s.width(), std::round(title_y - s.height() / 2));
        r -= s.width() + SPACE;
    }
    room_ = std::max(r - x, 0.0);
    title_.limit(room_);
    title_.place(x, title_y);
    detail_.limit(room_);
    detail_.place(x, detail_y);
    skin_.show(flags(), focusable::lifting(lean), palette::for_view(this).dark(), false);
}

void ListRow::show_state() {
    skin_.show(flags(), focusable::lifting(lean), palette::for_view(this).dark(), true);
}

focusable::Spoken ListRow::spoken() const {
    return {QAccessible::Button, QString::fromStdString(content_.spoken())};
}

}  // namespace quenlo::ui::design::views::list_row
