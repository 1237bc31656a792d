/*
 * Computes where the pocket editor puts its cards, ghosts, "+" places, ask field and bar, as
 * rectangles whose y grows upward from the bottom edge. One ordered list of items is turned into
 * parallel spots and heights for the grid layout, whose results are matched back to the items by
 * position. The grid's size then fixes the total width, the backdrop and the offsets x0 and y0,
 * and only after that are the rectangles moved into place. Nothing is kept between calls.
 */
#include "ui/pocket/edit/arrange.hpp"

#include <algorithm>
#include <cmath>

#include "module/pocket/place.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/model.hpp"

namespace quenlo::ui::pocket::edit::arrange {

namespace {

using layout::Rect;
using layout::Spot;

// What the arrangement is asked to place, in order, besides the cards.
struct Item {
    enum class Is { Card, Chat, ChatGhost, Ghost, Plus } is = Is::Card;
    Spot spot;
    double height = 0;
    std::size_t index = 0;  // the input card, the ghost or the "+" place
};

// A size of zero counts as one cell, so 0 by 2 is laid out as 1 by 2. The shift makes room for a
// row added before the first.
Spot spot_of(mp::At at, mp::Size size, unsigned shift) {
    return {at.column, at.row + shift, std::max<unsigned>(size.columns, 1),
            std::max<unsigned>(size.rows, 1)};
}

// A card the solver did not place gives no slot; the caller then keeps the card's own spot and
// adds no mark for it.
std::optional<std::size_t> placed_slot(const mp::solve::Solved& solved, const mp::CardId& id) {
    for (const auto& p : solved.placed) {
        if (p.card == id) {
            return p.slot;
        }
    }
    return std::nullopt;
}

// The preview's cell and size for a slot, when it gives one.
std::optional<Spot> previewed(const std::optional<Preview>* preview,
                              std::optional<std::size_t> slot, unsigned shift) {
    // The order matters: each test makes the next one legal to evaluate, down to the slot's range
    // check.
    if (preview == nullptr || !*preview || !slot || *slot >= (*preview)->slots.size()) {
        return std::nullopt;
    }
    const mp::Slot& s = (*preview)->slots[*slot];
    if (!s.at) {
        return std::nullopt;
    }
    return spot_of(*s.at, s.size, shift);
}

std::string ghost_note(const EditData& data, const EditTexts& texts, const mp::CardId& card) {
    if (card.base() == "pocket/choice") {
        return texts.ghost_choice;
    }
    const std::string_view module =
        card.text.find('/') != std::string::npos ? card.module() : std::string_view();
    for (const auto& a : data.catalogue.available) {
        if (a.module == module) {
            return a.on ? texts.ghost_nothing : texts.ghost_off;
        }
    }
    // A module the catalogue does not list gets the same note as one that is on.
    return texts.ghost_nothing;
}

Rect moved(const Rect& r, double x, double y) {
    return {r.x + x, r.y + y, r.width, r.height};
}

double chat_height(bool compact, unsigned rows) {
    // At least two rows are counted: in the roomy density one row gives 290, the same as two, and
    // three give 435.
    return std::round((compact ? 125.0 : 145.0) * std::max(rows, 2U));
}

}  // namespace

std::optional<std::size_t> chat_slot(const mp::Profile& profile) {
    return profile.chat();
}

Rect outline_of(const Rect& c) {
    return {c.x - 5, c.y - 5, c.width + 10, c.height + 10};
}
Rect grip_of(const Rect& c) {
    // c.y is the lower edge, so this is the lower right corner: for a card 100 wide at 0, 0 the
    // grip spans 85 to 107 across and -7 to 15 up.
    return {c.x + c.width - 15, c.y - 7, 22, 22};
}
Rect remove_of(const Rect& c) {
    // The upper left corner, reaching 9 past both edges.
    return {c.x - 9, c.y + c.height - 15, 24, 24};
}
Rect tag_of(const Rect& c) {
    return {c.x + c.width - 15, c.y + c.height - 15, 24, 24};
}

Arranged arrange(const EditData& data, const EditTexts& texts, const Inputs& in) {
    const Metrics& m = in.metrics;
    const mp::Profile& profile = profile_of(data);
    const mp::solve::Solved& solved = data.solved;
    const bool has_preview = in.preview != nullptr && in.preview->has_value();
    const mp::Grid shown =
        has_preview ? (*in.preview)->grid : mp::Grid{solved.columns, solved.rows};
    const mp::Grid room = room_of(data);
    const bool has_slots = !profile.slots.empty();

    // Edges: a picker open there shows the grown grid; else a strip where it may grow.
    const cells::Previewed edge = cells::previewed(shown.columns, shown.rows, in.edge);
    const unsigned shift = edge.shifted ? 1 : 0;
    const bool free = has_slots && profile.mode == mp::GridMode::Free;
    // A strip shows only while the grid is under both the room's limit and the fixed maximum, and
    // while no edge picker is open.
    const bool right_strip =
        free && !in.edge &&
        profile.grid.columns < std::min<unsigned>(room.columns, mp::MAX_COLUMNS);
    const bool top_strip =
        free && !in.edge && profile.grid.rows < std::min<unsigned>(room.rows, mp::MAX_ROWS);

    std::vector<Item> items;
    Arranged out;
    for (std::size_t i = 0; i < in.cards.size(); ++i) {
        const CardIn& card = in.cards[i];
        const auto slot = placed_slot(solved, card.id);
        Spot spot = card.spot;
        // previewed() adds the shift itself, so the fallback spot needs it here; either way it is
        // applied once.
        spot.row += shift;
        items.push_back(
            {Item::Is::Card, previewed(in.preview, slot, shift).value_or(spot), card.height, i});
    }
    const auto chat = chat_slot(profile);
    if (in.chat) {
        Spot spot = *in.chat;
        spot.row += shift;
        spot = previewed(in.preview, chat, shift).value_or(spot);
        items.push_back({Item::Is::Chat, spot, chat_height(m.compact, spot.rows), 0});
    } else if (!data.talk && solved.chat && chat) {
        const auto& c = *solved.chat;
        Spot spot = previewed(in.preview, chat, shift)
                        .value_or(Spot{c.column, c.row + shift, c.width, c.height});
        // This ghost must enter the list before the absent cards' ghosts: the placing loop below
        // finds it with front().
        items.push_back({Item::Is::ChatGhost, spot, chat_height(m.compact, spot.rows), 0});
        out.ghosts.push_back(
            {*chat, {}, profile.slots[*chat].card, texts.chat_ghost, texts.chat_brain});
    }
    for (const auto& absent : solved.absent) {
        Spot spot = spot_of(absent.at, absent.size, shift);
        spot = previewed(in.preview, absent.slot, shift).value_or(spot);
        // The index is read before the ghost is pushed, so it names the entry added next. The "+"
        // places below do the same.
        items.push_back({Item::Is::Ghost, spot, m.cell_height, out.ghosts.size()});
        out.ghosts.push_back({absent.slot,
                              {},
                              absent.card,
                              title_of(data, absent.card.text, texts),
                              ghost_note(data, texts, absent.card)});
    }
    if (has_slots) {
        // A preview may move or resize slots, so its free cells are worked out afresh instead of
        // taken from the solver.
        const std::vector<mp::At> cells_free =
            has_preview ? mp::place::free_cells((*in.preview)->slots, shown) : solved.free;
        for (const mp::At& at : cells_free) {
            items.push_back(
                {Item::Is::Plus, spot_of(at, {1, 1}, shift), m.cell_height, out.plus.size()});
            // The target keeps the unshifted cell, while the spot above carries the shift: one
            // says which cell is meant, the other where it is drawn.
            out.plus.push_back({cells::Target::cell(at.column, at.row), {}, false});
        }
        for (const mp::At& at : edge.added) {
            // The added cells are already numbered in the grown grid, so they take no shift.
            items.push_back(
                {Item::Is::Plus, spot_of(at, {1, 1}, 0), m.cell_height, out.plus.size()});
            out.plus.push_back({in.edge == cells::Kind::Top ? cells::Target::top(at.column)
                                                            : cells::Target::right(at.row),
                                {},
                                false});
        }
    }

    std::vector<Spot> spots;
    std::vector<double> heights;
    // Spots and heights must keep the order of the items, since the results are read back by the
    // same position.
    for (const Item& item : items) {
        spots.push_back(item.spot);
        heights.push_back(item.height);
    }
    const layout::Grid grid{shown.columns, shown.rows + shift, m.cell_height, false};
    layout::Arrangement a = layout::arrange_grid(spots, heights, std::nullopt, grid, m.cell, m.gap);
    double w = a.width;
    double h = a.height;
    out.start = !has_slots;
    // With no slots, or nothing to arrange, the start size stands in for the grid so that the
    // backdrop still has an extent.
    if (!has_slots || a.cards.empty()) {
        w = in.start.width;
        h = in.start.height;
    }

    // Widths.
    const double s_r = right_strip ? m.gap + 30 : 0;
    const double s_t = top_strip ? m.gap + 30 : 0;
    // A profile with a chat slot gets no separate ask field.
    const bool field = in.field.has_value() && profile.ask_field && !chat;
    const double field_w = std::max(w, 196.0);
    // The 28 is a margin of 14 on each side: if a grid 300 wide decides the width, W is 328 and x0
    // is 14.
    const double W =
        std::ceil(std::max({2 * m.cell + m.gap + 28, in.bar_min, std::max(field_w, w + s_r) + 28}));
    const double x0 = std::round((W - (w + s_r)) / 2);

    // From the bottom: margin, the field below, the grid, the field above, the bar.
    const double fh = field ? *in.field : 0;
    const bool field_below = profile.ask_at == mp::AskAt::Bottom;
    const double y0 = field && field_below ? 14 + fh + m.gap : 14;
    if (field) {
        const double fy = field_below ? 14 : 14 + h + s_t + m.gap;
        out.field_rect = Rect{x0, fy, field_w, fh};
    }
    // With a grid 200 high, a field of 40, a gap of 10 and no strip, B is 278. A field below lifts
    // the grid to 64; a field above starts at 224 and ends at 264, 14 under the backdrop's top.
    const double B = h + s_t + (field ? m.gap + fh : 0) + 28;
    out.backdrop = {0, 0, W, B};
    // The bar's height depends on its width, so W must be final before this call; without a
    // callback the height is 0.
    const double bar_h = in.bar_height ? in.bar_height(W) : 0;
    out.bar = {0, B + 8, W, bar_h};
    out.width = W;
    out.height = std::ceil(B + 8 + bar_h);
    out.x0 = x0;
    out.y0 = y0;

    // Everything arranged, moved into place.
    out.card_rects.assign(in.cards.size(), Rect{});
    for (std::size_t i = 0; i < items.size() && i < a.cards.size(); ++i) {
        const Item& item = items[i];
        const Rect r = moved(a.cards[i], x0, y0);
        switch (item.is) {
            case Item::Is::Card:
                out.card_rects[item.index] = r;
                // A card without a slot still gets its rectangle, but no mark, because a mark has
                // to name a slot.
                if (const auto slot = placed_slot(solved, in.cards[item.index].id)) {
                    out.marks.push_back({*slot, r, true, item.index, false});
                }
                break;
            case Item::Is::Chat:
                out.chat_rect = r;
                break;
            case Item::Is::ChatGhost:
                out.ghosts.front().rect = r;
                break;
            case Item::Is::Ghost:
                out.ghosts[item.index].rect = r;
                break;
            case Item::Is::Plus:
                out.plus[item.index].rect = r;
                break;
        }
    }
    if (out.chat_rect && chat) {
        out.marks.push_back({*chat, *out.chat_rect, true, std::nullopt, true});
    }
    // Ghost marks are made after the loop above, once the ghosts have their rectangles.
    for (const Ghost& g : out.ghosts) {
        out.marks.push_back({g.slot, g.rect, false, std::nullopt, false});
    }

    // The edge strips.
    if (top_strip) {
        for (std::uint8_t c = 0; c < shown.columns; ++c) {
            out.plus.push_back({cells::Target::top(c),
                                {x0 + (m.cell + m.gap) * c, y0 + h + m.gap, m.cell, 30},
                                true});
        }
    }
    if (right_strip) {
        for (unsigned r = 0; r < shown.rows; ++r) {
            double low = 0;
            double high = 0;
            bool any = false;
            for (std::size_t i = 0; i < items.size() && i < a.cards.size(); ++i) {
                // Only items one row high measure a row, as taller ones span several. Rectangles
                // from 10 to 60 and from 5 to 50 give a strip from 5 to 60.
                if (items[i].spot.row == r + shift && std::max(items[i].spot.rows, 1U) == 1) {
                    const Rect& rect = a.cards[i];
                    low = any ? std::min(low, rect.y) : rect.y;
                    high = any ? std::max(high, rect.top()) : rect.top();
                    any = true;
                }
            }
            // A row with no such item has no measured height and gets no strip.
            if (any) {
                out.plus.push_back({cells::Target::right(static_cast<std::uint8_t>(r)),
                                    {x0 + w + m.gap, y0 + low, 30, high - low},
                                    true});
            }
        }
    }

    // The cells, with the row heights the cards give their rows.
    if (!out.start && !in.edge) {
        // The items go in again ahead of one single cell per grid place, so they still shape the
        // row heights, and the results from spots.size() on are the cells, row by row.
        std::vector<Spot> with_cells = spots;
        std::vector<double> cell_heights = heights;
        for (unsigned r = 0; r < shown.rows; ++r) {
            for (unsigned c = 0; c < shown.columns; ++c) {
                with_cells.push_back({c, r, 1, 1});
                cell_heights.push_back(m.cell_height);
            }
        }
        const layout::Arrangement all =
            layout::arrange_grid(with_cells, cell_heights, std::nullopt, grid, m.cell, m.gap);
        cells::Cells cells{{}, m.gap, shown.columns, shown.rows};
        for (std::size_t i = spots.size(); i < all.cards.size(); ++i) {
            // Lines up the tops of the two arrangements: if h is 200 and this one is 230 high, the
            // cells move down by 30.
            cells.rects.push_back(moved(all.cards[i], x0, y0 + (h - all.height)));
        }
        out.cells = std::move(cells);
    }
    return out;
}

}  // namespace quenlo::ui::pocket::edit::arrange
