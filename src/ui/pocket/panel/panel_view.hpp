#pragma once
// What a card opens into: a pebble-shaped sheet over the pocket with a
// header (back, the panel's title, the Saved note, settings) above a
// scrolling column of the module's blocks, one block view each. The shell
// hosts it (src/ui/pocket/hosting.cpp): it hands it each newer panel, steps
// its opening and closing through `apply`, asks how tall it wants to be
// (`fitted`), lays it out and gives it the keyboard. Everything the user
// does in it reaches the module as a `module::Input` through the send
// callback. A panel holding only the note becomes the note's sheet, whole.

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/ui/panel.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/pocket/panel/actions.hpp"
#include "ui/pocket/panel/block_view.hpp"
#include "ui/pocket/panel/sheet.hpp"

class QWidget;
class QScrollArea;

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::layer {
class Layer;
}
namespace quenlo::ui::pocket::card {
class Face;
}
namespace quenlo::ui::design::views::top_down {
class TopDownView;
}
namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket::panel {

// The panel's own texts.
struct Words {
    std::string back;      // "core.pocket.back"
    std::string settings;  // "core.pocket.settings"
    std::string saved;     // "core.pocket.saved"
    friend bool operator==(const Words&, const Words&) = default;
};

// The header's height above the column, and the margin kept under it.
inline constexpr double HEADER = 52;
inline constexpr double FOOT = 16;

// What a newer panel changed.
enum class Change : std::uint8_t {
    none,      // it was equal to the one shown
    in_place,  // texts, values or actions, every block as tall as before
    moved,     // blocks made, dropped or grown, or the panel's size: the pocket lays it out
};

class PanelView {
  public:
    PanelView(QWidget* stage, std::string module, module::ui::Panel panel, Words words, Send send,
              std::function<void()> back, std::function<void()> settings);
    ~PanelView();
    PanelView(const PanelView&) = delete;
    PanelView& operator=(const PanelView&) = delete;

    // Takes the send callback, and the panel when it differs from the one
    // shown: in place while every block keeps its shape, else rebuilt,
    // reusing the old views (in order) whose shapes match. A panel laid out
    // and changed in place is laid out again at once, on its own: the pocket
    // need not be unless a block's height changed.
    Change update(const module::ui::Panel& panel, Send send);
    // Shows every block in its view.
    void refresh();
    void lay_out(double width, double height);
    // The column's height: blocks 16 points in from either side, 12 apart
    // (4 under a heading), from `top`; a text box also takes `extra`.
    double place_blocks(double width, double top, double extra);
    // The height the panel wants at a width within a room: all of it, or
    // cut below a line so that the next one shows it goes on.
    double fitted(double width, double room);
    // One step of the opening or closing.
    void apply(const sheet::Step& step);
    // Its controls hover as the pointer now stands: once it has grown into
    // place, or laid out anew, a control moved under the still pointer or
    // away from it gets no enter or leave from Qt. A pressable surface laid
    // over a thing (a shelf's tile) hovers while the pointer is over that
    // thing, its own buttons on it included.
    void follow_pointer();
    // The keyboard to the first text box or note; else, when opened from
    // the keyboard, to the first button; else to the back button.
    void focus(bool keys);
    // The button that has the keyboard, as (block, item).
    [[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> keyboard_at() const;
    void keyboard_back(std::size_t block, std::size_t item);
    void dress_sheet();
    // The card's face shown while the panel grows out of it (kept as long
    // as it shows).
    void set_ghost(std::unique_ptr<card::Face> face);
    void restring(Words words);

    // The size the shell gives the panel.
    void set_wanted(QSizeF size) { wanted_ = size; }
    // The outline of the card it opens from: its radii and fill.
    void set_card_outline(const design::pebble::Radii& radii, design::palette::Token fill);

    [[nodiscard]] bool note_only() const;
    [[nodiscard]] const std::string& module() const { return module_; }
    [[nodiscard]] const module::ui::Panel& panel() const { return panel_; }
    [[nodiscard]] design::views::pebble_view::Pebble* pebble() const { return pebble_; }
    [[nodiscard]] const std::vector<BlockView>& blocks() const { return views_; }
    [[nodiscard]] design::views::button::PebbleButton& back_button() const { return *back_; }
    [[nodiscard]] design::views::button::PebbleButton& settings_button() const {
        return *settings_;
    }
    [[nodiscard]] design::views::paragraph::Paragraph& title() const { return *title_; }
    [[nodiscard]] design::views::paragraph::Paragraph& saved_note() const { return *saved_; }
    [[nodiscard]] QScrollArea& scroll() const { return *scroll_; }
    [[nodiscard]] QWidget& content() const { return *content_; }
    [[nodiscard]] const std::vector<double>& line_ends() const { return line_ends_; }
    [[nodiscard]] const std::vector<double>& heading_ends() const { return heading_ends_; }
    [[nodiscard]] QSizeF laid_out() const { return laid_; }
    [[nodiscard]] bool has_ghost() const { return ghost_ != nullptr; }

  private:
    void build();
    // Lays the panel out again where it was laid (after a change in place);
    // whether its column kept every line where it was. False when it was
    // never laid out.
    bool relaid();
    [[nodiscard]] Context context() const;
    [[nodiscard]] bool has_text_box() const;
    // Buttons of a block in keyboard order.
    [[nodiscard]] std::vector<QWidget*> buttons_of(std::size_t block) const;
    void hook_text_box(std::size_t index);
    // A note alone sits on its sheet a little askew, turned with the opening,
    // and straight while it is being written in (from a key or a click in its
    // text until the text lets the keyboard go).
    void tilt();

    std::string module_;
    design::views::pebble_view::Pebble* pebble_;
    QWidget* clip_;
    QWidget* content_;
    design::views::button::PebbleButton* back_;
    design::views::paragraph::Paragraph* title_;
    design::views::paragraph::Paragraph* saved_;
    design::views::button::PebbleButton* settings_;
    // A page scroller: the hover follows what a wheel turn moved under a
    // still pointer.
    QScrollArea* scroll_;
    design::views::top_down::TopDownView* document_;
    RollCue roll_ = std::make_shared<std::optional<Roll>>();
    std::vector<BlockView> views_;
    std::vector<BlockShape> shapes_;
    module::ui::Panel panel_;
    Send send_;
    Words words_;
    QSizeF wanted_{1, 1};
    QSizeF laid_{0, 0};
    std::vector<double> line_ends_;
    std::vector<double> heading_ends_;
    double column_height_ = 0;  // with line_ends_, from the top, no extra
    std::unique_ptr<card::Face> ghost_;
    struct Outline {
        design::pebble::Radii radii;
        design::palette::Token fill;
    };
    std::optional<Outline> card_outline_;
    // A text saved by a box, shown as saved once the module's panel holds it
    // and the save that carries it is on disk.
    struct Saving {
        std::size_t block;
        std::string text;
        // Once the panel holds it: the save of the module's section that carries it.
        std::optional<std::uint64_t> asked{};
    };
    std::optional<Saving> saving_;
    double progress_ = 0;  // of the last step
    bool writing_ = false;
    std::unique_ptr<QObject> writing_watch_;  // on the note's text view
    QPointer<QWidget> watched_;
};

// Whether a panel holds the note alone.
[[nodiscard]] bool note_only(const module::ui::Panel& panel);

}  // namespace quenlo::ui::pocket::panel
