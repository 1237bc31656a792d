/*
 * Lays out, draws and updates one sheet of menu rows. The constructor runs build, which measures
 * the titles, lets plan turn the widths into a sheet size and row frames, and then adds layers for
 * titles, glyphs, swatches and marks, with toggle widgets for the switches. Afterwards set_hot,
 * press and flip change the highlight and the toggles, while restyle_all recolours what build
 * recorded in its lists; none of them touches the items or the plan. One index serves items, plan
 * rows and texts alike. Coordinates run y up from the sheet's bottom left, except where a toggle
 * is placed as a widget.
 */
#include "ui/creature/menu/sheet.hpp"

#include <QAccessible>
#include <algorithm>
#include <cmath>

#include "ui/creature/menu/glyphs.hpp"
#include "ui/creature/menu/rows_accessible.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::creature_menu::sheet {

namespace {

namespace k = model::kind;
using design::palette::Token;
namespace toggle = design::views::toggle;
namespace skin = design::views::skin;

// The room kept right of a check mark or chevron, and their size.
constexpr double MARK_ROOM = 26;
constexpr double MARK = 16;
constexpr double GLYPH = 16;
constexpr double GLYPH_X = 24;
constexpr double SWITCH_GAP = 10;
constexpr double RING_GROWTH = 5;
// The highlight slides with a 0.36 s response, damping ratio 0.7.
constexpr double SLIDE_RESPONSE = 0.36;
constexpr double SLIDE_RATIO = 0.7;

bool has_glyph(const model::Item& item) {
    return item.glyph.has_value();
}

template <typename K>
const K* as(const model::Item& item) {
    return std::get_if<K>(&item.kind);
}

typography::TextStyle style_of(const model::Item& item) {
    if (as<k::Note>(item) != nullptr) {
        return design::views::styles::figures(design::habitat::role::BADGE);
    }
    return design::views::styles::text(14.5, 21, design::habitat::role::BODY, 14);
}

Token token_of(const model::Item& item) {
    return as<k::Note>(item) != nullptr ? Token::InkSoft : Token::Ink;
}

// A creature kind's colour in a theme: the accent of its habitat's palette
// in the current sky phase and the sheet's appearance.
design::Rgb kind_colour(const std::string& kind, std::size_t theme, bool dark) {
    design::palette::Palette p;
    p.habitat = &design::habitat::of(kind);
    // A theme past the end becomes the habitat's last one. The empty case is split off because
    // size() - 1 would wrap round to a huge number.
    p.theme = std::min(theme, p.habitat->themes.empty() ? 0 : p.habitat->themes.size() - 1);
    p.phase = design::palette::phase();
    p.mode = dark ? design::palette::Mode::Dark : design::palette::Mode::Light;
    return p.rgb(Token::Accent);
}

// The kind whose colour a glyph dot shows: the current habitat's.
std::string current_kind() {
    return std::string(design::habitat::current().key);
}

}  // namespace

double row_height(const model::Item& item) {
    if (as<k::Note>(item) != nullptr) {
        return NOTE_HEIGHT;
    }
    if (item.is_separator()) {
        return SEPARATOR_HEIGHT;
    }
    return ROW_HEIGHT;
}

// Works in two passes: the first finds the widest row and the total height, the second stacks the
// frames downward from the top, so item 0 has the largest y. Separators get a frame too, which
// keeps row i of the plan on item i. Both passes take heights from row_height, so the frames fill
// the height exactly between the margins.
Plan plan(const std::vector<model::Item>& items, const std::vector<double>& title_widths) {
    Plan out;
    // A single item with a glyph indents the titles of the whole sheet, so that they line up.
    out.inset = std::any_of(items.begin(), items.end(), has_glyph) ? GLYPH_INSET : MARGIN;
    double need = 0;
    double height = 2 * MARGIN;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const model::Item& item = items[i];
        // A missing width counts as 0, so a list shorter than the items is accepted.
        const double title = i < title_widths.size() ? title_widths[i] : 0;
        double row = 0;
        if (as<k::Switch>(item) != nullptr) {
            row = toggle::WIDTH + SWITCH_GAP + out.inset + title + MARGIN;
        } else if (as<k::Option>(item) != nullptr || as<k::Submenu>(item) != nullptr) {
            row = MARK_ROOM + out.inset + title + MARGIN;
        } else if (const auto* swatches = as<k::Swatches>(item)) {
            const double n = static_cast<double>(swatches->names.size());
            row = n * SWATCH_STEP - 8 + MARGIN + 10 + MARGIN;
        } else if (!item.is_separator()) {
            row = out.inset + title + MARGIN;
        }
        need = std::max(need, row);
        height += row_height(item);
    }
    // A row that needs more than MAX_WIDTH is not refused: title_room later works out what is left
    // for its title, and build limits the line to that.
    out.width = std::ceil(std::clamp(need + 2 * MARGIN, MIN_WIDTH, MAX_WIDTH));
    out.height = height;
    double top = height - MARGIN;
    for (const model::Item& item : items) {
        const double h = row_height(item);
        // With y up, the frame's y is the row's bottom edge: a row 30 high starting at top 100
        // gets y 70, and the next row starts from 70.
        out.rows.push_back(Row{QRectF(MARGIN, top - h, out.width - 2 * MARGIN, h),
                               item.selectable(), as<k::Submenu>(item) != nullptr});
        top -= h;
    }
    return out;
}

// The reverse of the sums in plan: the row that set the sheet's width gets back its own title
// width, plus what rounding up added. A change to the room kept for a switch or mark has to be
// made in both places, or the widest title is cut short or runs under its mark.
double title_room(const model::Item& item, const Plan& plan) {
    const double right = plan.width - 2 * MARGIN;
    double allowed = right;
    if (as<k::Switch>(item) != nullptr) {
        allowed = right - (toggle::WIDTH + SWITCH_GAP);
    } else if (as<k::Option>(item) != nullptr || as<k::Submenu>(item) != nullptr) {
        allowed = right - MARK_ROOM;
    }
    return allowed - (plan.inset + MARGIN);
}

std::vector<QRectF> swatch_rects(const Row& row, std::size_t options) {
    const double c = row.frame.center().y();
    std::vector<QRectF> out;
    for (std::size_t j = 0; j < options; ++j) {
        // The first swatch starts at a fixed x and not at the plan's inset, so glyphs on other
        // rows do not shift the swatches.
        out.emplace_back(29 + SWATCH_STEP * static_cast<double>(j), std::round(c - SWATCH / 2),
                         SWATCH, SWATCH);
    }
    return out;
}

Sheet::Sheet(QWidget* parent, std::vector<model::Item> items, bool in_submenu,
             std::function<void(std::size_t)> on_row)
    : Pebble(parent),
      items_(std::move(items)),
      in_submenu_(in_submenu),
      on_row_(std::move(on_row)),
      elements_(std::make_shared<RowElements>(*this)) {
    // The menu's window takes the pointer and finds the row itself; a sheet that accepted mouse
    // events would keep them from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    size_index = 2;
    shape_index = in_submenu_ ? 1 : 0;
    fill_token = Token::Paper;
    cast_kind = 4;
    // Has to come before the frame is set and before restyle_all: it computes plan_ and fills the
    // lists that restyle_all walks.
    build();
    set_frame({0, 0, plan_.width, plan_.height});
    design::palette::watch(this, [this] { restyle_all(); });
    restyle_all();
    // An element made while the sheet was still a plain pebble gives way to
    // the menu of rows.
    if (QAccessibleInterface* early = QAccessible::queryAccessibleInterface(this);
        early != nullptr && early->role() != QAccessible::PopupMenu) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

Sheet::~Sheet() = default;

QAccessibleInterface* Sheet::make_accessible() {
    return RowElements::sheet_element(elements_);
}

void Sheet::press_row(std::size_t row) {
    if (on_row_) {
        // The callback is copied before it runs, because choosing a row can close the menu and
        // destroy this sheet, and on_row_ with it, while the function is still executing. With no
        // callback set, a press does nothing.
        const auto run = on_row_;
        run(row);
    }
}

// Goes over the items twice, because the plan depends on the widths of the titles together: the
// first pass makes and measures the lines, the second places everything in the finished plan.
void Sheet::build() {
    const design::palette::Palette p = design::palette::for_view(this);
    texts_.resize(items_.size());
    std::vector<double> widths(items_.size(), 0.0);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const model::Item& item = items_[i];
        // These rows keep an empty entry in texts_, so that the index still matches the item.
        if (item.is_separator() || as<k::Swatches>(item) != nullptr) {
            continue;
        }
        Text text{std::make_unique<skin::Line>(style_of(item)), token_of(item)};
        text.line->set_rgb(item.title, p.rgb(text.token));
        widths[i] = text.line->natural().width();
        texts_[i] = std::move(text);
    }
    plan_ = plan(items_, widths);

    rows_layer_ = layer::Layer::make();
    skin::quietly([&] {
        content().add(rows_layer_);
        rows_layer_->set_frame({0, 0, plan_.width, plan_.height});
    });
    skin_ = std::make_unique<skin::Skin>(*rows_layer_);
    // Hidden until set_hot gives it a row; before that it has no shape to show.
    skin::quietly([&] { skin_->root().set_hidden(true); });

    const double right = plan_.width - 2 * MARGIN;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const model::Item& item = items_[i];
        const Row& row = plan_.rows[i];
        const double c = row.frame.center().y();
        if (const auto* swatches = as<k::Swatches>(item)) {
            const auto rects = swatch_rects(row, swatches->names.size());
            for (std::size_t j = 0; j < rects.size(); ++j) {
                const std::size_t themes = design::habitat::of(swatches->kind).themes.size();
                // Swatches beyond the last theme repeat it: with 3 themes, the swatch at index 4
                // shows theme 2. The clamped number is what the dot's entry keeps for recolouring.
                const std::size_t theme = std::min(j, themes == 0 ? 0 : themes - 1);
                auto dot = glyphs::layer({model::Glyph::dot, 0},
                                         kind_colour(swatches->kind, theme, p.dark()), SWATCH);
                skin::quietly([&] {
                    dot->set_frame(rects[j]);
                    rows_layer_->add(dot);
                });
                dots_.push_back({dot, swatches->kind, theme});
            }
            auto ring = layer::Layer::make();
            skin::quietly([&] {
                ring->set_border(p.color(Token::Ink), 2);
                ring->set_corner_radius(15);
                // A selection out of range means that no swatch is current. The ring is still made
                // and listed, but hidden.
                if (swatches->selected < rects.size()) {
                    ring->set_frame(rects[swatches->selected].adjusted(-RING_GROWTH, -RING_GROWTH,
                                                                       RING_GROWTH, RING_GROWTH));
                } else {
                    ring->set_hidden(true);
                }
                rows_layer_->add(ring);
            });
            rings_.push_back({ring, i});
            continue;
        }
        if (item.is_separator()) {
            continue;
        }
        if (has_glyph(item)) {
            const QRectF at(GLYPH_X, std::round(c - GLYPH / 2), GLYPH, GLYPH);
            // Dots are listed apart from the other glyphs because their colour comes from a
            // creature kind's palette and not from a token; restyle_all needs the kind and theme
            // to work it out again.
            if (item.glyph->code == model::Glyph::dot) {
                auto dot =
                    glyphs::layer(*item.glyph, kind_colour(current_kind(), 0, p.dark()), GLYPH);
                skin::quietly([&] {
                    dot->set_frame(at);
                    rows_layer_->add(dot);
                });
                dots_.push_back({dot, current_kind(), 0});
            } else {
                auto drawn = glyphs::layer(*item.glyph, p.rgb(Token::Ink), GLYPH);
                skin::quietly([&] {
                    drawn->set_frame(at);
                    rows_layer_->add(drawn);
                });
                glyph_layers_.push_back({drawn, Token::Ink});
            }
        }
        if (const auto* sw = as<k::Switch>(item)) {
            auto* view = toggle::Toggle::make(this, item.title, sw->on);
            // The toggle only displays the state. The row as a whole is what gets pressed, so the
            // widget takes neither pointer nor focus, and flip changes it.
            view->setAttribute(Qt::WA_TransparentForMouseEvents);
            view->setFocusPolicy(Qt::NoFocus);
            const double y = std::round(c - toggle::HEIGHT / 2);
            // Widgets count y down from the top and the plan counts up from the bottom: in a sheet
            // 200 high, a toggle 20 high at y 150 would go to 30.
            design::views::place(view, {right - toggle::WIDTH, plan_.height - (y + toggle::HEIGHT)},
                                 {toggle::WIDTH, toggle::HEIGHT});
            switches_.emplace_back(i, view);
        }
        const auto* option = as<k::Option>(item);
        // A selected option that carries the option glyph gets no check mark beside it; with
        // another glyph, or none, it does.
        const bool check = option != nullptr && option->selected &&
                           !(item.glyph && item.glyph->code == model::Glyph::option);
        if (check || as<k::Submenu>(item) != nullptr) {
            const auto icon = check ? design::icons::Icon::Done : design::icons::Icon::More;
            const Token token = check ? Token::Ink : Token::InkSoft;
            auto mark = design::icons::layer(icon, p.rgb(token), MARK);
            skin::quietly([&] {
                mark->set_frame({right - MARK, std::round(c - MARK / 2), MARK, MARK});
                rows_layer_->add(mark);
            });
            glyph_layers_.push_back({mark, token});
        }
        // The entry is filled here, since separators and swatch rows, which have none, have
        // already left the loop.
        Text& text = *texts_[i];
        text.room = title_room(item, plan_);
        text.x = plan_.inset + MARGIN;
        text.centre = c;
        text.line->limit(text.room);
        text.line->place(text.x, text.centre);
        skin::quietly([&] { rows_layer_->add(text.line->layer()); });
    }
}

QString Sheet::shown_title(std::size_t row) const {
    // Separators, swatch rows and indexes past the end all give an empty title.
    if (row >= texts_.size() || !texts_[row]) {
        return {};
    }
    return texts_[row]->line->shown();
}

// A row without a switch answers false, the same as a switch that is off.
bool Sheet::switch_on(std::size_t row) const {
    for (const auto& [index, view] : switches_) {
        if (index == row) {
            return view->on();
        }
    }
    return false;
}

layer::Layer& Sheet::highlight() const {
    return skin_->root();
}

void Sheet::shape_highlight(std::size_t row) {
    const design::palette::Palette p = design::palette::for_view(this);
    const QRectF frame = plan_.rows[row].frame;
    // Three shapes take turns down the sheet, so neighbouring rows differ: row 4 uses shape 1.
    const auto& radii = design::habitat::current().forms.pebbles[1][row % 3];
    const skin::Cast cast{};
    const skin::Rim rim{};
    skin_->shape(frame, QRectF(0, 0, frame.width(), frame.height()), radii, cast, rim);
    skin_->paint(p, Token::Surface, cast, rim);
}

// Moves, shows or hides the highlight. A row past the end is ignored and the old highlight stays.
// The same row again updates the flags alone, without a new shape or a new announcement.
void Sheet::set_hot(std::optional<std::size_t> row, bool keyboard, bool animate) {
    if (row && *row >= plan_.rows.size()) {
        return;
    }
    const std::optional<std::size_t> old = std::exchange(hot_, row);
    const bool dark = design::palette::for_view(this).dark();
    if (!row) {
        skin::quietly([&] { skin_->root().set_hidden(true); });
        highlight_shown_ = false;
        flags_ = {};
        skin_->show(flags_, {}, dark, false);
        return;
    }
    if (!old || *old != *row || !highlight_shown_) {
        const double was_y = old ? plan_.rows[*old].frame.y() : 0;
        // A slide needs a visible highlight to start from; otherwise the highlight appears in
        // place with no offset.
        const bool slide = animate && old && highlight_shown_;
        skin::quietly([&] {
            shape_highlight(*row);
            skin_->root().set_hidden(false);
            // The highlight is shaped at its new row at once and shifted back by the difference,
            // so that it seems not to have moved; the spring then takes the shift to 0. Going from
            // a row at y 100 to one at y 70 starts with a shift of 30.
            design::spring::set(skin_->root(), "transform.translation.y",
                                slide ? was_y - plan_.rows[*row].frame.y() : 0.0);
        });
        if (slide) {
            design::spring::animate(skin_->root(), "transform.translation.y", 0, SLIDE_RESPONSE,
                                    SLIDE_RATIO);
        }
        highlight_shown_ = true;
    }
    // Replaces the whole set, so a press still showing ends when the highlight is set again.
    flags_ = {0, 0, static_cast<std::uint8_t>(keyboard ? 1 : 0), 0};
    skin_->show(flags_, {}, dark, animate);
    // Hiding empties hot_, so coming back to the same row announces it again, while moves within
    // one row stay silent.
    if (!old || *old != *row) {
        elements_->focused(*row);
    }
}

void Sheet::press(bool pressed) {
    // Changes this flag alone, so the keyboard look that set_hot chose survives the press.
    flags_.pressed = pressed ? 1 : 0;
    skin_->show(flags_, {}, design::palette::for_view(this).dark(), true);
}

// Changes the toggle and leaves items_ as it was, so from here on switch_on is the one to ask for
// the state. A row without a switch is left alone.
void Sheet::flip(std::size_t row) {
    for (const auto& [index, view] : switches_) {
        if (index == row) {
            view->set_on(!view->on());
        }
    }
}

// Works on the existing layers without building anew, so the row frames, the toggles' states and
// the highlighted row survive a change of palette.
void Sheet::restyle_all() {
    restyle();
    const design::palette::Palette p = design::palette::for_view(this);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        std::optional<Text>& text = texts_[i];
        if (!text) {
            continue;
        }
        text->line->set_style(style_of(items_[i]));
        text->line->set_rgb(text->line->text().toStdString(), p.rgb(text->token));
        if (text->room > 0) {
            // Limited again after the style is set, since how much of a title fits depends on its
            // font.
            text->line->limit(text->room);
            text->line->place(text->x, text->centre);
        }
    }
    skin::quietly([&] {
        for (const Painted& g : glyph_layers_) {
            design::icons::recolor(*g.layer, p.rgb(g.token));
        }
        for (const Dot& d : dots_) {
            design::icons::recolor(*d.layer, kind_colour(d.kind, d.theme, p.dark()));
        }
        for (const Ring& r : rings_) {
            r.layer->set_border(p.color(Token::Ink), 2);
        }
    });
    // The highlight's colours are painted in when it is shaped, so a visible one is shaped again.
    // A hidden one can wait, as set_hot shapes it before showing it.
    if (hot_ && highlight_shown_) {
        skin::quietly([&] { shape_highlight(*hot_); });
        skin_->show(flags_, {}, p.dark(), false);
    }
}

}  // namespace quenlo::ui::creature_menu::sheet
