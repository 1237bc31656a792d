#pragma once
// The settings page's shared state and its steps: render, refresh, the
// selection, navigation, sheets, sending, and the pane's views (built and
// updated by pane_build, placed by pane_place). Tests read it.

#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/i18n.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/detail/settings/arrange.hpp"
#include "ui/detail/settings/cards.hpp"
#include "ui/detail/settings/pane_layout.hpp"
#include "ui/detail/settings/pocket_pane/pane.hpp"
#include "ui/detail/settings/portrait/portrait.hpp"
#include "ui/detail/settings/selection.hpp"
#include "ui/detail/settings/sending.hpp"
#include "ui/detail/settings/sheet.hpp"
#include "ui/detail/settings/words.hpp"

class QWidget;

namespace quenlo::ui::design::views {
namespace button {
class PebbleButton;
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
namespace text_box {
class TextBox;
}
class View;
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::settings_page {

namespace tile {
class IconChip;
class ServiceTile;
class StateDot;
}  // namespace tile
namespace bubble {
class BubbleRow;
}
namespace scene {
class SceneView;
}

namespace views = design::views;

// The views of one row of a card.
struct RowViews {
    Row row;  // as last shown
    layout::Head head_kind = layout::Head::Paragraph;
    QPointer<QWidget> head;
    layout::Live live = layout::Live::None;
    QPointer<QWidget> control;  // the live control's view
    std::unique_ptr<design::views::option_list::OptionList> list;
    // A kinds row's stage beside its list (the list is the view's own).
    std::unique_ptr<portrait::KindsView> kinds;
    // The reaction preview over a row with a bubble mark.
    QPointer<bubble::BubbleRow> bubble;
    QPointer<views::paragraph::Paragraph> note;  // a text box's
    std::vector<QPointer<views::button::PebbleButton>> buttons;
    // A link row's button, and the state dot before it when it has a status.
    QPointer<views::button::PebbleButton> link;
    QPointer<tile::StateDot> dot;
    bool under = false;                  // the control stands under the texts
    std::optional<std::uint8_t> folder;  // a fold row: the group it opens
};

struct CardViews {
    std::vector<RowViews> rows;
    std::vector<std::string> shape;
    QPointer<views::pebble_view::Pebble> card;
    QPointer<QWidget> content;
    QPointer<views::paragraph::Paragraph> title;
};

struct TileViews {
    std::string module;
    QPointer<tile::ServiceTile> tile;
};

struct ShelfViews {
    std::vector<TileViews> tiles;
    QPointer<views::paragraph::Paragraph> title;
};

// A text box's commit that waits for its module's answer: "Saved." shows
// only once the module took the text and the save that carries it is on
// disk; a problem it tells, or the save's failure, shows instead.
struct PendingSave {
    std::string module;
    module::ControlKey key;
    std::string text;
    body::Write before;
    std::optional<std::string> problem_before;
    // Once the module took the text: the save of its section that carries it.
    std::optional<std::uint64_t> asked{};
};

// A row's live view, named so that it is found again among the views a
// refresh rebuilt: its module and the key it reports under (a row's button
// by its own key).
struct RowKey {
    std::string module;
    module::ControlKey key;
    friend bool operator==(const RowKey&, const RowKey&) = default;
};

// Each row of the cards that holds a text box, with the box.
struct RowBox {
    const RowViews* row = nullptr;
    views::text_box::TextBox* box = nullptr;
};
[[nodiscard]] std::vector<RowBox> text_boxes(const std::vector<CardViews>& cards);

// What held the keyboard on the pane before a refresh.
struct HeldFocus {
    RowKey row;
    // Which of the view's focusable parts held it (an option of a list, a
    // swatch), in order; none for the view itself.
    std::optional<std::size_t> part;
    bool ring = false;  // the focus ring showed (the keyboard brought it)
    // Where its row stood: the card and the row in it.
    std::size_t card = 0;
    std::size_t line = 0;
};

// A button pressed, and the text boxes the pane showed then: a box its
// module brings in the button's place (Edit opening its rewrite box) takes
// the keyboard.
struct Pressed {
    RowKey row;
    std::vector<RowKey> boxes;
};

// What the note under a text box says.
struct SavedNote {
    std::string module;
    module::ControlKey key;
    std::string text;
    // The note says the box's text is kept: it shows only while the box
    // holds what was kept.
    bool kept = false;
};

class Inner {
  public:
    explicit Inner(QWidget* parent);
    ~Inner();
    Inner(const Inner&) = delete;
    Inner& operator=(const Inner&) = delete;

    std::weak_ptr<Inner> me;

    // Steps (page.cpp).
    void render(std::vector<Given> givens, Send send);
    void refresh();
    void select(const EntryId& id);
    void select_module(std::string_view id);
    void follow(const module::ui::Link& link);
    bool go_back();
    void open_sheet(std::string title, std::vector<design::views::option_list::Opt> opts,
                    std::optional<std::size_t> chosen, std::function<void(std::size_t)> pick,
                    QWidget* anchor, std::optional<RowKey> from = std::nullopt);
    bool close_sheet();
    void end_edit();
    [[nodiscard]] bool is_editing() const;
    [[nodiscard]] bool has_keyboard() const;
    void restring(const i18n::Tr& tr);
    void set_frame(const QRectF& frame);
    void retire(QWidget* view);

    // The pane (pane_build.cpp, pane_place.cpp).
    void show_pane(const Entry* entry);
    void layout_pane();
    void toggle_fold(std::size_t card, std::uint8_t number);

    // The keyboard across rebuilds (focus_keep.cpp): the widget that holds
    // it inside the page, the row a view belongs to, a row's view now.
    [[nodiscard]] QWidget* focus_in_page() const;
    [[nodiscard]] std::optional<HeldFocus> held_focus() const;
    [[nodiscard]] QWidget* view_of(const RowKey& row) const;
    // Gives the keyboard back to the row's view when a rebuild took it.
    void keep_focus(const std::optional<HeldFocus>& held);
    // Whether a view still stands, shown, on the page.
    [[nodiscard]] bool stands(const QWidget* view) const;
    // A button of a row was pressed (its input is on its way).
    void note_press(RowKey button);
    // Once the pressed button is gone, a text box that came in its stead
    // takes the keyboard.
    void follow_press();

    // The pocket pane (pocket_hosting.cpp).
    void host_pocket_pane();
    void show_pocket_part(const Entry* entry);
    // Puts the pane at y for the width; gives the y after it.
    double place_pocket_pane(double y, double width);

    // What the page holds.
    QWidget* root = nullptr;
    QPointer<QWidget> root_alive;  // none once the host deleted the root
    views::page_scroll::PageScroll* scroll = nullptr;
    views::button::PebbleButton* back = nullptr;
    tile::IconChip* chip = nullptr;
    tile::StateDot* dot = nullptr;
    views::paragraph::Paragraph* status_line = nullptr;
    views::paragraph::Paragraph* title = nullptr;
    views::paragraph::Paragraph* about = nullptr;
    views::paragraph::Paragraph* problems = nullptr;
    views::View* problem_dot = nullptr;
    Words words;
    std::optional<i18n::Tr> tr;
    std::vector<Given> givens;
    std::vector<SettingsGroup> groups;
    std::vector<EntryGroup> entries;
    Send send;                          // the page's sending closure; none before the first render
    std::shared_ptr<Send> core_poster;  // the newest poster the core gave
    bool stale = false;                 // new words: the next render rebuilds
    EntryId selected;
    EntryId shown;
    std::vector<ShelfViews> shelves;
    std::vector<std::string> shelf_shapes;
    std::vector<CardViews> cards;
    std::optional<std::size_t> pocket_at;
    std::unique_ptr<pocket_editor::PocketEditor> pocket_pane;
    std::optional<pocket_editor::Part> pocket_part;  // shown while set
    layout::Folds folds;
    std::optional<PendingSave> pending_save;
    std::optional<SavedNote> saved_note;
    std::optional<Pressed> pressed;
    std::unique_ptr<sheet::Sheet> sheet;
    QPointer<QWidget> sheet_anchor;
    std::optional<RowKey> sheet_from;  // the row whose button opened the sheet
    std::unique_ptr<sheet::Sheet> closing;
    std::function<void()> on_refresh;
    std::vector<QPointer<QWidget>> retired;
    std::vector<QPointer<QWidget>> retired_before;
    // Counts, for tests and benchmarks: renders that changed nothing skip
    // the refresh; every pane laid out.
    int refreshes = 0;
    int layouts = 0;

  private:
    void update_saved_note();
    // Whether the pane's row shows the commit taken by its module.
    [[nodiscard]] bool taken(const PendingSave& wait) const;
    [[nodiscard]] std::optional<std::string> problem_of(std::string_view module) const;
};

}  // namespace quenlo::ui::settings_page
