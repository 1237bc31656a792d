#pragma once
// The editor's layout pass as arithmetic: the edited profile's cards (or the
// preview a gesture shows) on the grid with room for the chat card, the
// placeholders of cards that show nothing now and the "+" places, centred in
// a width that also fits the bar, with the ask field, the backdrop and the
// bar around them; and where every mark goes. Rectangles are y up from the
// editor's bottom left; the bar is at the top.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "module/pocket/card_id.hpp"
#include "ui/pocket/edit/cells.hpp"
#include "ui/pocket/edit/hands.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket/layout.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit::arrange {

// One card the pocket shows while editing.
struct CardIn {
    mp::CardId id;
    layout::Spot spot;
    double height = 0;  // what the card wants for its width
};

struct Metrics {
    bool compact = false;
    double cell = 196;
    double gap = 10;
    double cell_height = 88;
};

struct Inputs {
    std::span<const CardIn> cards;
    std::optional<layout::Spot> chat;  // the chat card's view, shown
    std::optional<double> field;       // the ask field's height, when the pocket has one
    Metrics metrics;
    const std::optional<Preview>* preview = nullptr;
    std::optional<cells::Kind> edge;           // a picker open on an edge place
    double bar_min = 0;                        // the bar's least width, 0 without one
    std::function<double(double)> bar_height;  // for a width; none without a bar
    layout::Size start;  // the start screen's size, shown when the profile is empty
};

// A card's marks: its slot, its rectangle, whether its outline and grip show.
struct Marked {
    std::size_t slot = 0;
    layout::Rect rect;
    bool visible = true;
    std::optional<std::size_t> card;  // the input card it stands on
    bool chat = false;
    friend bool operator==(const Marked&, const Marked&) = default;
};

struct Ghost {
    std::size_t slot = 0;
    layout::Rect rect;
    mp::CardId card;
    std::string title;
    std::string note;
    friend bool operator==(const Ghost&, const Ghost&) = default;
};

struct Plus {
    cells::Target target;
    layout::Rect rect;
    bool compact = false;  // on an edge strip
    friend bool operator==(const Plus&, const Plus&) = default;
};

struct Arranged {
    std::vector<layout::Rect> card_rects;  // one per input card
    std::optional<layout::Rect> chat_rect;
    std::optional<layout::Rect> field_rect;
    double width = 0;
    double height = 0;
    layout::Rect backdrop;
    layout::Rect bar;
    std::vector<Marked> marks;
    std::vector<Ghost> ghosts;
    std::vector<Plus> plus;
    std::optional<cells::Cells> cells;  // none while an edge picker is open
    bool start = false;                 // the start screen shows
    double x0 = 0;
    double y0 = 0;
};

// The shown profile's first chat slot.
[[nodiscard]] std::optional<std::size_t> chat_slot(const mp::Profile& profile);

[[nodiscard]] Arranged arrange(const EditData& data, const EditTexts& texts, const Inputs& in);

// The marks around a card's rectangle.
[[nodiscard]] layout::Rect outline_of(const layout::Rect& card);
[[nodiscard]] layout::Rect grip_of(const layout::Rect& card);
[[nodiscard]] layout::Rect remove_of(const layout::Rect& card);
[[nodiscard]] layout::Rect tag_of(const layout::Rect& card);

}  // namespace quenlo::ui::pocket::edit::arrange
