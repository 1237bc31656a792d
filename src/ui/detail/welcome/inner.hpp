#pragma once
// The welcome page's shared state: its views, the lists of views built per
// step, the screen shown and where acts go; and its steps: render, fill,
// layout, the keys, the key help and the live creature's stage. The page's
// handle holds it; every closure of its views holds it weakly and does
// nothing once it is gone. Tests read it.

#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ui/design/views/text_box.hpp"
#include "ui/detail/welcome/art/art.hpp"
#include "ui/detail/welcome/backdrop.hpp"
#include "ui/detail/welcome/layout.hpp"
#include "ui/detail/welcome/page.hpp"
#include "ui/detail/welcome/screen.hpp"

class QKeyEvent;
class QWidget;

namespace quenlo::ui::design::views {
class View;
namespace button {
class PebbleButton;
}
namespace icon_view {
class IconView;
}
namespace page_scroll {
class PageScroll;
}
namespace paragraph {
class Paragraph;
}
namespace pebble_view {
class Pebble;
}
namespace settings_row {
class SettingsRow;
}
namespace toggle {
class Toggle;
}
}  // namespace quenlo::ui::design::views
namespace quenlo::ui::layer {
class ShapeLayer;
}
namespace quenlo::ui::design::views::key_help {
class HelpView;
}
namespace quenlo::ui::design::views::option_list {
class OptionList;
class OptionRow;
}  // namespace quenlo::ui::design::views::option_list
namespace quenlo::ui::design::views::text_box {
class TextBox;
}
namespace quenlo::ui::design::views::click {
class ClickView;
}

namespace quenlo::ui::welcome {

namespace views = design::views;
using views::button::PebbleButton;
using views::paragraph::Paragraph;

struct TipRow {
    QPointer<views::icon_view::IconView> icon;
    QPointer<Paragraph> title;
    QPointer<Paragraph> does;
};

struct CardRowViews {
    QPointer<views::settings_row::SettingsRow> row;
    QPointer<views::icon_view::IconView> icon;
    QPointer<views::toggle::Toggle> toggle;
    QPointer<design::views::click::ClickView> click;
};

// The line under the name box for what it said of the name's room; empty
// for nothing.
[[nodiscard]] std::string capped_line(const screen::page::Name& page,
                                      design::views::text_box::Capped capped);

class Inner {
  public:
    // Builds every view and wires them; nothing is placed before a screen.
    static std::shared_ptr<Inner> make(QWidget* parent, const QRectF& frame);
    Inner(QWidget* parent, const QRectF& frame);
    ~Inner();
    Inner(const Inner&) = delete;
    Inner& operator=(const Inner&) = delete;

    std::weak_ptr<Inner> me;

    // What the app core and the window ask (inner.cpp, render.cpp).
    void render(const screen::Screen& screen);
    void rewind();
    void set_live(bool live);
    [[nodiscard]] std::optional<Stage> stage_on_screen() const;
    bool key(QKeyEvent& event);
    void focus();
    bool hide_help();
    void set_frame(const QRectF& frame);

    // Steps.
    void send(screen::Act act);
    void go_on();
    void name_typed();
    void name_was_capped(design::views::text_box::Capped capped);
    void toggle_help();
    void pick_option(std::size_t index);
    void scroll_one_page();
    void repaint();
    void fill(const screen::Screen& screen, bool new_page);  // fill.cpp
    void layout();                                           // place.cpp
    void place_tag();
    void place_more();
    void swatches(bool on);

    // The page shown, if any.
    [[nodiscard]] std::optional<layout::Which> shown_page() const;

    QWidget* root = nullptr;
    art::Art art;
    QPointer<QWidget> root_alive;
    design::views::click::ClickView* art_click = nullptr;
    views::pebble_view::Pebble* tag = nullptr;
    Paragraph* tag_text = nullptr;
    views::page_scroll::PageScroll* scroll = nullptr;
    views::View* dots = nullptr;
    Paragraph* title = nullptr;
    Paragraph* body = nullptr;
    design::views::text_box::TextBox* name_box = nullptr;
    // A paste into the name box was cut to the name's room, or typing in it
    // stopped there; said under the box until the next edit or page.
    design::views::text_box::Capped name_capped = design::views::text_box::Capped::No;
    Paragraph* note = nullptr;
    views::pebble_view::Pebble* state_row = nullptr;
    std::shared_ptr<layer::ShapeLayer> state_dot;
    Paragraph* state_text = nullptr;
    PebbleButton* allow_button = nullptr;
    PebbleButton* open_button = nullptr;
    Paragraph* chips_label = nullptr;
    Paragraph* cards_label = nullptr;
    PebbleButton* skip_all_button = nullptr;
    PebbleButton* back_button = nullptr;
    PebbleButton* skip_button = nullptr;
    PebbleButton* next_button = nullptr;
    PebbleButton* keys_button = nullptr;
    PebbleButton* more_button = nullptr;
    Backdrop* backdrop = nullptr;
    std::vector<std::shared_ptr<layer::ShapeLayer>> dot_layers;
    std::vector<QPointer<PebbleButton>> idea_buttons;
    std::unique_ptr<design::views::option_list::OptionList> options;
    std::vector<TipRow> tip_rows;
    std::vector<QPointer<PebbleButton>> chip_buttons;
    std::vector<CardRowViews> card_rows;
    // The colour page's swatch circle of each option row.
    std::vector<std::pair<QPointer<design::views::option_list::OptionRow>,
                          std::shared_ptr<layer::ShapeLayer>>>
        swatch_layers;
    std::unique_ptr<design::views::key_help::HelpView> help;
    ActHandler on_act;
    std::optional<screen::Screen> shown;
    // Views a rebuild took out, alive until the rebuild after next: a
    // control whose own action rebuilt its list is never deleted under it.
    std::vector<QPointer<QWidget>> retired;
    std::vector<QPointer<QWidget>> retired_before;
    // Counts, for tests: fills and slides.
    int fills = 0;
    int slides = 0;

  private:
    void wire();
    void retire(QWidget* view);
    void end_rebuild();
    void paint_dots();
    void paint_state();
    void fill_ideas(const screen::page::Name& page);
    void fill_chips(const screen::page::Pocket& page);
    void fill_cards(const screen::page::Pocket& page);
    void fill_tips(const screen::page::Tips& page);
    void fill_state(const screen::page::Need& page);
    void fill_options(const screen::Page& page);
    void stage_scene(const screen::Page& page, bool new_page);
    void slide(bool forward);
    double place_content(layout::Which page, double y, double width);
};

// The column was placed anew while it may be sliding in.
void rebase_slide(QWidget* column);

// A widget of the page shows at the product of two opacities, each set on
// its own so that neither undoes the other: its rest (the key help dims the
// column, the art and the tag) and the slide's fade-in of a new page.
void dim(QWidget* widget, double opacity);
void fade_for_slide(QWidget* widget, double opacity);

// Sets a button's title and spoken label, and the width its kind needs for
// that text.
void set_button(PebbleButton& button, const std::string& text);

}  // namespace quenlo::ui::welcome
