#include "ui/design/views/option_list.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/portraits.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::option_list {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;
namespace styles = design::views::styles;

// Points.
constexpr double INSET = 12;
constexpr double PORTRAIT = 44;
constexpr double GLYPH_W = 30;
constexpr double GLYPH_H = 20;
constexpr double ROW_GAP = 2;

typography::TextStyle title_style(bool chosen) {
    return styles::text(14.5, 21,
                        chosen ? design::habitat::role::TITLE : design::habitat::role::BODY, 14);
}

// The tint of a hovered row that is not chosen: the other paper tone.
Token hover_token(Token surface) {
    return surface == Token::Paper ? Token::Surface : Token::Paper;
}

std::shared_ptr<layer::ShapeLayer> filled(const QRectF& rect, double radius, QColor colour) {
    auto l = layer::ShapeLayer::make();
    l->set_frame(rect);
    l->set_path(
        design::pebble::path({0, 0, rect.width(), rect.height()}, design::pebble::uniform(radius)));
    l->set_fill(colour);
    return l;
}

std::shared_ptr<layer::ShapeLayer> outlined(const QRectF& rect, double radius, double line,
                                            QColor colour) {
    const QRectF inset(rect.x() + 0.75, rect.y() + 0.75, std::max(rect.width() - 1.5, 0.0),
                       std::max(rect.height() - 1.5, 0.0));
    auto l = filled(inset, radius, Qt::transparent);
    l->set_stroke(colour);
    l->set_line_width(line);
    return l;
}

// The creature's own icon in the current habitat.
design::icons::Icon creature_icon() {
    const std::string_view key = design::habitat::current().key;
    if (key == "vuvev") {
        return design::icons::Icon::Vuvev;
    }
    if (key == "zerov") {
        return design::icons::Icon::Zerov;
    }
    if (key == "zuvur") {
        return design::icons::Icon::Zuvur;
    }
    if (key == "verazuv") {
        return design::icons::Icon::Verazuv;
    }
    return design::icons::Icon::Quenlo;
}

constexpr Token SWATCHES[] = {Token::Paper, Token::Accent, Token::Highlight, Token::Leaf,
                              Token::Ground};

}  // namespace

void draw_marks(layer::Layer& layer, const std::vector<design::schematic::Mark>& marks,
                const design::palette::Palette& palette, Token mark) {
    const QColor colour = palette.color(mark);
    skin::quietly([&] {
        for (const design::schematic::Mark& m : marks) {
            const double up = GLYPH_H - m.y - m.height;
            const QRectF rect(m.x, up, std::max(m.width, 0.0), std::max(m.height, 0.0));
            switch (m.kind) {
                case 0:
                    layer.add(filled(rect, 2, colour));
                    break;
                case 1: {
                    layer.add(outlined(rect, 2.5, 1.5, colour));
                    const double first = GLYPH_H - (m.height / 2 + m.y - 2.5) - 1.5;
                    const double room = std::max(m.width - 6, 0.0);
                    layer.add(filled({m.x + 3, first, room * 0.6, 1.5}, 0.75, colour));
                    layer.add(filled({m.x + 3, first - 3.5, room * 0.4, 1.5}, 0.75, colour));
                    break;
                }
                case 2:
                    layer.add(outlined(rect, 2.5, 1, colour));
                    break;
                case 3:
                    layer.add(filled(rect, rect.width() / 2, colour));
                    break;
                case 4: {
                    auto icon = design::icons::layer(creature_icon(), palette.rgb(mark), m.width);
                    icon->set_frame({m.x, up, m.width, m.width});
                    layer.add(icon);
                    break;
                }
                default: {
                    const Token fill = SWATCHES[std::min<std::size_t>(m.variant, 4)];
                    auto dot = filled(rect, rect.width() / 2, palette.color(fill));
                    dot->set_stroke(palette.color(Token::InkSoft));
                    dot->set_line_width(m.variant == 0 ? 1.5 : 0);
                    layer.add(dot);
                    break;
                }
            }
        }
    });
}

OptionRow::OptionRow(QWidget* parent, Opt opt, Token surface)
    : Focusable(parent),
      highlight_(layer::ShapeLayer::make()),
      glyph_layer_(layer::ImageLayer::make()),
      opt_(std::move(opt)),
      skin_(content()),
      title_(title_style(false)),
      note_(styles::caption()),
      trailing_(styles::caption()),
      surface_(surface) {
    skin::quietly([&] {
        skin_.fill().set_hidden(true);
        skin_.body().insert(highlight_, 1);
        skin_.body().add(glyph_layer_);
        glyph_layer_->set_gravity(layer::Gravity::resize_aspect);
        for (const auto& line : {title_.layer(), note_.layer(), trailing_.layer()}) {
            skin_.body().add(line);
        }
    });
}

OptionRow* OptionRow::make(QWidget* parent, Opt opt, Token surface) {
    auto* row = new OptionRow(parent, std::move(opt), surface);
    row->set_frame({0, 0, 200, 36});
    row->setEnabled(row->opt_.enabled);
    design::palette::watch(row, [row] { row->restyle(); });
    row->restyle();
    return row;
}

void OptionRow::set_opt(Opt opt) {
    if (opt == opt_) {
        return;
    }
    opt_ = std::move(opt);
    setEnabled(opt_.enabled);
    set_flags(flags());
    restyle();
}

void OptionRow::set_chosen(bool chosen) {
    if (chosen == chosen_) {
        return;
    }
    chosen_ = chosen;
    restyle();
}

skin::Flags OptionRow::allowed(skin::Flags f) const {
    if (!opt_.enabled) {
        f.hovered = 0;
        f.pressed = 0;
    }
    return f;
}

bool OptionRow::press_for_assistive() {
    fire();
    return true;
}

void OptionRow::restyle() {
    const design::palette::Palette p = design::palette::for_view(this);
    const double e = p.dark() ? 0.2 : 0.12;
    const skin::Flags f = flags();
    const bool hovered = f.hovered != 0;
    const bool pressed = f.pressed != 0;
    QColor tint = Qt::transparent;
    if (chosen_) {
        tint = p.color(Token::Accent, hovered || pressed ? e + 0.05 : e);
    } else if (pressed) {
        tint = p.color(Token::Accent, e / 2);
    } else if (hovered) {
        tint = p.color(hover_token(surface_));
    }
    skin::quietly([&] { highlight_->set_fill(tint); });
    skin_.paint(p, surface_, {}, {});
    const Token accent = design::Rgb::contrast(p.rgb(Token::Accent), p.rgb(surface_)) >= 3
                             ? Token::Accent
                             : Token::Ink;
    title_.set_style(title_style(chosen_));
    note_.set_style(styles::caption());
    trailing_.set_style(styles::caption());
    const Token title_ink = !opt_.enabled ? Token::InkSoft : chosen_ ? accent : Token::Ink;
    title_.set_rgb(opt_.title, p.rgb(title_ink));
    note_.set_rgb(opt_.note.value_or(std::string()), p.rgb(Token::InkSoft));
    trailing_.set_rgb(opt_.trailing.value_or(std::string()),
                      p.rgb(chosen_ ? accent : Token::InkSoft));
    draw_glyph(!opt_.enabled ? Token::InkFaint : chosen_ ? Token::Accent : Token::InkSoft);
    layout_row();
    announce_changes();
}

void OptionRow::draw_glyph(Token mark) {
    const design::palette::Palette p = design::palette::for_view(this);
    skin::quietly([&] {
        glyph_layer_->remove_all_sublayers();
        glyph_layer_->set_contents(QImage());
        glyph_layer_->set_background(Qt::transparent);
        glyph_layer_->set_corner_radius(0);
        glyph_layer_->set_opacity(1);
        if (opt_.portrait) {
            if (const auto image = portraits::get(*opt_.portrait)) {
                glyph_layer_->set_contents(*image);
                glyph_layer_->set_opacity(opt_.enabled ? 1 : 0.5);
            } else {
                // Not drawn yet: a circle in the hover tint holds its place.
                glyph_layer_->set_background(p.color(hover_token(surface_)));
                glyph_layer_->set_corner_radius(PORTRAIT / 2);
            }
        } else if (opt_.glyph) {
            draw_marks(*glyph_layer_, *opt_.glyph, p, mark);
        }
    });
}

void OptionRow::layout_row() {
    const QRectF b = bounds();
    const double w = b.width();
    const double h = b.height();
    const auto& radii = design::habitat::current()
                            .forms.pebbles[1][static_cast<std::size_t>(std::clamp(shape, 0, 2))];
    skin_.shape(b, b, radii, {}, {});
    skin_.show(flags(), design::views::focusable::STILL, design::palette::for_view(this).dark(),
               false);
    const QSizeF glyph = opt_.portrait ? QSizeF(PORTRAIT, PORTRAIT) : QSizeF(GLYPH_W, GLYPH_H);
    skin::quietly([&] {
        highlight_->set_frame(b);
        highlight_->set_path(design::pebble::path(b, radii));
        glyph_layer_->set_frame(
            {INSET, std::round((h - glyph.height()) / 2), glyph.width(), glyph.height()});
    });
    const double x = opt_.portrait ? 68 : opt_.glyph ? 54 : INSET;
    const double room = std::max(w - INSET - right_reserve - x, 0.0);
    trailing_.limit(room / 2);
    const double trailing_width = trailing_.size().width();
    trailing_.place(w - INSET - right_reserve - trailing_width, h / 2);
    const double block = opt_.note ? 39 : 21;
    const double title_y = (h + block) / 2 - 10.5;
    const double text_room =
        std::max(room - (opt_.trailing && trailing_width > 0 ? trailing_width + 8 : 0), 0.0);
    title_.limit(text_room);
    title_.place(x, title_y);
    note_.limit(text_room);
    note_.place(x, title_y - 20);
    skin::quietly([&] { note_.layer()->set_hidden(!opt_.note); });
}

design::views::focusable::Spoken OptionRow::spoken() const {
    std::string label = opt_.title;
    for (const auto* part : {&opt_.trailing, &opt_.note}) {
        if (*part) {
            label += ", " + **part;
        }
    }
    design::views::focusable::Spoken s;
    s.role = QAccessible::RadioButton;
    s.label = QString::fromStdString(label);
    s.value = chosen_ ? QStringLiteral("1") : QStringLiteral("0");
    s.checkable = true;
    s.checked = chosen_;
    s.selected = chosen_;
    return s;
}

OptionList::OptionList(QWidget* parent, std::string label, Token surface)
    : view_(new design::views::View(parent)), surface_(surface) {
    view_->set_frame({0, 0, 1, 1});
    view_->set_accessible(QAccessible::Grouping, QString::fromStdString(label));
}

void OptionList::set_options(std::vector<Opt> options) {
    if (!view_) {
        // The rows went with their view.
        rows_.clear();
        return;
    }
    if (options.size() == rows_.size()) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            rows_[i]->set_opt(std::move(options[i]));
        }
        return;
    }
    for (const QPointer<OptionRow>& old : retired_) {
        if (old) {
            old->deleteLater();
        }
    }
    retired_.clear();
    for (OptionRow* row : rows_) {
        row->hide();
        retired_.emplace_back(row);
    }
    rows_.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        OptionRow* row = OptionRow::make(view_, std::move(options[i]), surface_);
        row->shape = static_cast<int>(i % 3);
        row->layout_row();
        row->set_action([cell = action_, i] {
            // A copy: the action may put another in its cell as it runs.
            if (const Action keep = *cell) {  // NOLINT(performance-unnecessary-copy-initialization)
                (*keep)(i);
            }
        });
        row->show();
        rows_.push_back(row);
    }
}

void OptionList::set_action(std::function<void(std::size_t)> action) {
    *action_ = action ? std::make_shared<const std::function<void(std::size_t)>>(std::move(action))
                      : nullptr;
}

void OptionList::set_chosen(std::optional<std::size_t> choice) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->set_chosen(choice == i);
    }
}

double OptionList::fit(double width) {
    double y = 0;
    for (OptionRow* row : rows_) {
        const Opt& o = row->opt();
        const double h = o.note ? 53 : o.portrait ? 52 : 36;
        row->set_frame(
            {QPointF(design::views::View::child_origin()) + QPointF(0, y), QSizeF(width, h)});
        y += h + ROW_GAP;
    }
    const double height = std::max(y - ROW_GAP, 0.0);
    view_->set_size({width, height});
    return height;
}

}  // namespace quenlo::ui::design::views::option_list
