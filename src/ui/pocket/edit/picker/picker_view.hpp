#pragma once
// The card picker: the popover a "+" place opens. A head ("Add here", the
// place, a close button), a search box, and the groups of entries as tiles
// three to a row in a scrolling page. A click on a tile, or Return on the
// keyboard selection, hands the entry's pick to the editor, which adds it
// and closes the picker. Typing narrows the list at every keystroke; the
// arrow keys move the selection. The pocket window sizes and places the
// picker (`fitted`, `lay_content`, `apply`); the editor feeds it new data
// (`update`) and forwards the arrows and Return (`key`). A tile's title
// has its width less 64 points, so the picker reads well from about 520
// points wide (tiles of 150 points).
//
//   auto picker = PickerView::make(over, Target::cell(1, 0), "row 1, column 2", data,
//                                  words, [weak](Pick p) { ... }, [weak] { ... });
//   const double h = picker->fitted(380, room_height);
//   picker->lay_content({380, h});
//   picker->apply({x, y, 380, h}, 1, 1);

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/design/views/text_box.hpp"
#include "ui/pocket/edit/picker/list.hpp"
#include "ui/pocket/edit/picker/target.hpp"
#include "ui/pocket/edit/picker/words.hpp"
#include "ui/pocket_editing.hpp"

class QWidget;

namespace quenlo::ui::design::views {
namespace button {
class PebbleButton;
}
namespace paragraph {
class Paragraph;
}
namespace page_scroll {
class PageScroll;
}
namespace pebble_view {
class Pebble;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::pocket::edit::spot {
class EditSpot;
}

namespace quenlo::ui::pocket::edit::picker {

// The width at which three tiles a row keep their titles' words whole.
inline constexpr double READABLE_WIDTH = 520;

class PickerView : public std::enable_shared_from_this<PickerView> {
  public:
    // Filled for an empty search, the selection on the first enabled entry.
    static std::shared_ptr<PickerView> make(QWidget* parent, Target target, std::string place,
                                            EditData data, std::shared_ptr<const PickerWords> words,
                                            std::function<void(Pick)> pick,
                                            std::function<void()> close);
    // Its views are hidden now and deleted once control returns to the event
    // loop: the picker may be dropped from inside its own pick.
    ~PickerView();
    PickerView(const PickerView&) = delete;
    PickerView& operator=(const PickerView&) = delete;

    // New data refills the list, keeping the selection's index.
    void update(const EditData& data);
    // The height wanted at a width: the list unfiltered, so the popover
    // keeps its size while the user types; at most 600 and `max_height`.
    [[nodiscard]] double fitted(double width, double max_height);
    // Lays the head out and gives its height.
    double head(double width);
    // Lays everything out for a content size (kept as wanted and laid).
    void lay_content(QSizeF size);
    // Lays headings, tiles and the empty note in the page's width.
    void lay_list();
    // One step of the pocket window's placing: the backdrop's rectangle and
    // the opacities of the content and of the backdrop.
    void apply(const QRectF& rect, double content_opacity, double backdrop_opacity);
    // The arrows and Return; whether the picker took the key.
    bool key(design::views::text_box::Key key);
    // Gives the search box the keyboard.
    void focus();
    // Shows a search text and narrows the list as typing it would.
    void set_search(std::string text);

    // The backdrop, a child of the parent given to `make`.
    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] const Target& target() const { return target_; }
    [[nodiscard]] const std::vector<Group>& shown() const { return groups_; }
    [[nodiscard]] std::size_t selection() const { return selection_; }
    [[nodiscard]] const std::vector<spot::EditSpot*>& tiles() const { return tiles_; }
    [[nodiscard]] const std::vector<design::views::paragraph::Paragraph*>& headings() const {
        return headings_;
    }
    [[nodiscard]] design::views::paragraph::Paragraph* empty_note() const { return empty_; }
    [[nodiscard]] design::views::text_box::TextBox* search() const { return search_; }
    [[nodiscard]] design::views::page_scroll::PageScroll* scroll() const { return scroll_; }
    [[nodiscard]] design::views::button::PebbleButton* close_button() const { return close_; }
    // Times the tiles were made anew (typing that keeps the list's shape
    // only re-dresses them).
    [[nodiscard]] int rebuilds() const { return rebuilds_; }

  private:
    PickerView(Target target, EditData data, std::shared_ptr<const PickerWords> words,
               std::function<void(Pick)> pick);
    void build(QWidget* parent, const std::string& place, std::function<void()> close);
    void refill(bool reset);
    void dress();
    void mark();
    void pick_at(std::size_t index);
    void scroll_to_selection();
    [[nodiscard]] double box_height() const;

    QPointer<design::views::pebble_view::Pebble> pebble_;
    QWidget* clip_ = nullptr;
    QWidget* body_ = nullptr;
    design::views::paragraph::Paragraph* title_ = nullptr;
    design::views::paragraph::Paragraph* place_ = nullptr;
    design::views::button::PebbleButton* close_ = nullptr;
    design::views::text_box::TextBox* search_ = nullptr;
    design::views::page_scroll::PageScroll* scroll_ = nullptr;
    design::views::paragraph::Paragraph* empty_ = nullptr;
    std::shared_ptr<const PickerWords> words_;
    std::function<void(Pick)> pick_;
    std::vector<design::views::paragraph::Paragraph*> headings_;
    std::vector<spot::EditSpot*> tiles_;
    std::vector<Group> groups_;
    NavRows rows_;
    std::size_t selection_ = 0;
    EditData data_;
    QSizeF wanted_;
    QSizeF laid_;
    Target target_;
    int rebuilds_ = 0;
};

}  // namespace quenlo::ui::pocket::edit::picker
