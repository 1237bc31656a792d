#pragma once
// The bar above the pocket's cards while it is edited: one pill per pocket
// and the add pill, the Done button, the tools (Grid, Tidy, Undo, Put it all
// back, "?"), a status line for a change that could not be saved and what
// this screen cannot hold, and a hint bubble over the tools while the user
// is nudged to press Done. The bar
// changes nothing itself: every press runs one of its calls.
//
// The pills are made once: a bar whose pocket names change is made anew by
// its owner. Dropping the bar takes its views off the screen at once and
// deletes them once control is back in the event loop, so the bar may be
// replaced from inside one of its own pills' presses.
//
//   bar::BarView view(over, words, bar_state(model, texts, words, false), calls);
//   view.backdrop()->set_frame({0, top, width, view.fit(width)});
//   ...
//   view.set(bar_state(model, texts, words, nudged));  // only changes redraw

#include <QPointer>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/edit/bar/bar_state.hpp"
#include "ui/pocket/edit/bar/bar_words.hpp"

class QWidget;

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::design::views::top_down {
class TopDownView;
}
namespace quenlo::ui::pocket::edit::spot {
class EditSpot;
}

namespace quenlo::ui::pocket::edit::bar {

// What the bar's presses ask of the editor.
struct BarCalls {
    std::function<void()> done;
    std::function<void()> grid;  // toggles the grid popover
    std::function<void()> tidy;
    std::function<void()> undo;
    std::function<void()> reset;
    std::function<void()> help;               // toggles the key help
    std::function<void(std::size_t)> pick;    // a pocket's pill pressed
    std::function<void(std::size_t)> rename;  // a pocket's pill double-clicked
    std::function<void()> new_pocket;         // the add pill
};

// A small button of the tools row.
[[nodiscard]] design::views::button::PebbleButton* tool(QWidget* parent, const std::string& title,
                                                        std::function<void()> action);

class BarView {
  public:
    BarView(QWidget* parent, BarWords words, BarState state, BarCalls calls);
    ~BarView();
    BarView(const BarView&) = delete;
    BarView& operator=(const BarView&) = delete;

    // Nothing when the state is the one shown; otherwise shows it, laid out
    // again for the width of the last `fit` (see `height`).
    void set(const BarState& state);
    // Lays the bar out for the width and gives its height; the backdrop and
    // the content take (width, height), the owner places the backdrop.
    double fit(double width);
    // A box standing in a pill's place (the rename box, growing with the
    // typed name) takes `width`: the pills after it make way, on its line or
    // the next, so that none stands half under it. Lays the bar out again
    // when it changes; nothing stands in once given nothing.
    void stand_in(std::optional<std::pair<std::size_t, double>> box);
    // The most a line of pills holds at the last layout's width: the bar's
    // less Done and the margins.
    [[nodiscard]] double pill_room() const;
    // The height of the last layout (0 before the first): a `set` may change
    // it, and the owner then makes room.
    [[nodiscard]] double height() const { return height_; }

    [[nodiscard]] const BarState& state() const { return state_; }
    [[nodiscard]] const BarWords& words() const { return words_; }
    // What the owner places (the backdrop).
    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] design::views::pebble_view::Pebble* backdrop() const { return backdrop_; }
    [[nodiscard]] design::views::top_down::TopDownView* content() const { return content_; }
    [[nodiscard]] const std::vector<spot::EditSpot*>& pills() const { return pills_; }
    [[nodiscard]] spot::EditSpot* add_pill() const { return add_; }
    [[nodiscard]] design::views::button::PebbleButton* done() const { return done_; }
    // The ring behind Done that flashes under reduced motion: its root layer
    // stands at opacity 0 until a flash plays on it.
    [[nodiscard]] design::views::pebble_view::Pebble* halo() const { return halo_; }
    [[nodiscard]] design::views::button::PebbleButton* grid_tool() const { return grid_; }
    [[nodiscard]] design::views::button::PebbleButton* tidy_tool() const { return tidy_; }
    [[nodiscard]] design::views::button::PebbleButton* undo_tool() const { return undo_; }
    [[nodiscard]] design::views::button::PebbleButton* reset_tool() const { return reset_; }
    [[nodiscard]] design::views::button::PebbleButton* help_tool() const { return help_; }
    [[nodiscard]] design::views::paragraph::Paragraph* status() const { return status_; }
    [[nodiscard]] design::views::pebble_view::Pebble* hint() const { return hint_; }
    [[nodiscard]] design::views::paragraph::Paragraph* hint_text() const { return hint_text_; }

  private:
    void show(const BarState& state);

    BarWords words_;
    BarState state_;
    std::optional<double> width_;  // of the last layout
    std::optional<std::pair<std::size_t, double>> stand_in_;
    double height_ = 0;
    QPointer<design::views::pebble_view::Pebble> backdrop_;
    design::views::top_down::TopDownView* content_ = nullptr;
    std::vector<spot::EditSpot*> pills_;
    spot::EditSpot* add_ = nullptr;
    design::views::pebble_view::Pebble* halo_ = nullptr;
    design::views::button::PebbleButton* done_ = nullptr;
    design::views::button::PebbleButton* grid_ = nullptr;
    design::views::button::PebbleButton* tidy_ = nullptr;
    design::views::button::PebbleButton* undo_ = nullptr;
    design::views::button::PebbleButton* reset_ = nullptr;
    design::views::button::PebbleButton* help_ = nullptr;
    design::views::paragraph::Paragraph* status_ = nullptr;
    design::views::pebble_view::Pebble* hint_ = nullptr;
    design::views::paragraph::Paragraph* hint_text_ = nullptr;
};

}  // namespace quenlo::ui::pocket::edit::bar
