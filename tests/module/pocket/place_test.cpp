/*
 * Checks the grid placement functions, from finding one free cell up to rearranging a whole
 * profile. The early tests cover the searches and allowed sizes; later ones cover operations that
 * move other slots, grow the grid or give lines back, namely push_place, resize, put, fold, fit,
 * compact, collapse_chat and take_room. Two rules run through them: a slot without a cell takes up
 * no room, and a fixed grid keeps its dimensions. Many expectations depend on reading order, left
 * to right and then down, because it settles ties and decides who gets a free cell first.
 */
#include "module/pocket/place.hpp"

#include <gtest/gtest.h>

#include "pocket_fixture.hpp"

namespace quenlo::module::pocket::place {
namespace {

using testing::at;
using testing::cell;
using testing::grid;
using testing::ids;
using testing::loose;
using testing::size;
using testing::where;

TEST(CellsTest, NearestFree) {
    const std::vector<Slot> none;
    EXPECT_EQ(nearest_free(none, cell(0, 0), size(1, 1), {3, 2}), cell(0, 0));
    // Only (1, 1) and (2, 0) are free: sideways scores 1.004, up 1.052.
    const std::vector<Slot> most{at("a/a", 0, 0, 2, 1), at("b/b", 0, 1), at("c/c", 2, 1)};
    // Both free cells are one step away from the wanted one, and the sideways step wins over the
    // step up.
    EXPECT_EQ(nearest_free(most, cell(2, 1), size(1, 1), {3, 2}), cell(1, 1));
    // Equal distances: the earlier cell in reading order.
    EXPECT_EQ(nearest_free(none, cell(1, 0), size(1, 1), {3, 1}), cell(1, 0));
    const std::vector<Slot> middle{at("m/m", 1, 0)};
    // With the middle taken, (0, 0) and (2, 0) are equally near, so reading order decides for the
    // left one.
    EXPECT_EQ(nearest_free(middle, cell(1, 0), size(1, 1), {3, 1}), cell(0, 0));
    // Four columns cannot fit into three anywhere, so there is no nearest cell even on an empty
    // grid.
    EXPECT_EQ(nearest_free(none, cell(0, 0), size(4, 1), {3, 2}), std::nullopt);
    // Unplaced slots never block.
    const std::vector<Slot> unplaced{loose("u/u", 3, 2)};
    EXPECT_EQ(first_free(unplaced, size(3, 2), {3, 2}), cell(0, 0));
}

TEST(CellsTest, FreeAtAndFreeCells) {
    const std::vector<Slot> slots{at("a/a", 0, 0, 2, 1), loose("b/b")};
    EXPECT_FALSE(free_at(slots, cell(1, 0), size(1, 1), {2, 2}));
    // The last argument is the index of a slot to leave out of the check. It lets a slot be tested
    // against the others without being blocked by the cells it holds itself.
    EXPECT_TRUE(free_at(slots, cell(1, 0), size(1, 1), {2, 2}, 0));
    EXPECT_FALSE(free_at(slots, cell(1, 1), size(2, 1), {2, 2})) << "sticks out";
    EXPECT_TRUE(free_at(slots, cell(0, 1), size(2, 1), {2, 2}));
    // Row 0 is covered by the 2x1 slot, and b/b has no cell and blocks nothing, so both cells of
    // row 1 are free.
    EXPECT_EQ(free_cells(slots, {2, 2}), (std::vector<At>{cell(0, 1), cell(1, 1)}));
    EXPECT_EQ(first_free(slots, size(2, 1), {2, 2}), cell(0, 1));
}

// A card may take any size up to 2x2 that fits, plus a single row across the full width, which is
// why 5x1 appears for five columns and 4x1 does not. The chat needs at least 2x2, so one column
// allows it no size at all.
TEST(SizesTest, AllowedAndSnap) {
    const struct {
        const char* name;
        Tile kind;
        int columns, rows;
        std::vector<Size> sizes;
    } cases[] = {
        {"card in 2x4", Tile::Card, 2, 4, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {"card in 3x1", Tile::Card, 3, 1, {{1, 1}, {2, 1}, {3, 1}}},
        {"card in 5x4", Tile::Card, 5, 4, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {5, 1}}},
        {"chat in 3x2", Tile::Chat, 3, 2, {{2, 2}, {3, 2}}},
        {"chat in 3x3", Tile::Chat, 3, 3, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {"chat in 1x4", Tile::Chat, 1, 4, {}},
        {"choice in 5x4", Tile::Choice, 5, 4, {{1, 1}, {2, 1}}},
        {"choice in 1x1", Tile::Choice, 1, 1, {{1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(allowed(c.kind, static_cast<std::uint8_t>(c.columns),
                          static_cast<std::uint8_t>(c.rows)),
                  c.sizes);
    }
    EXPECT_EQ(snap(Tile::Card, 5, 4, size(3, 3)), size(2, 2));
    // Among the sizes for five columns, 5x1 is one column away from 4x1 while 2x1 is two away.
    EXPECT_EQ(snap(Tile::Card, 5, 4, size(4, 1)), size(5, 1));
    // With no allowed size to choose from, the requested size comes back unchanged, so a result of
    // snap is not proof that the size fits.
    EXPECT_EQ(snap(Tile::Chat, 1, 4, size(3, 3)), size(3, 3));
    EXPECT_EQ(snap(Tile::Choice, 5, 4, size(2, 2)), size(2, 1));
}

// The pushed slot gets its cell first, and the slots it covers then look for new ones. In the
// first case big/big gives up rows 2 and 3 by moving, and a/a and b/b land there at (0, 2) and (1,
// 2). In the second, the free cells (1, 0) and (0, 1) do not form a 1x2 block, so tall/tall
// shrinks to 1x1.
TEST(PushPlaceTest, Cases) {
    const struct {
        const char* name;
        std::vector<Slot> slots;
        std::size_t index;
        At cell;
        Size size;
        Grid grid;
        // Empty when the push must fail as a whole, rather than leave some slots moved and others
        // without a cell.
        std::optional<std::vector<std::pair<At, Size>>> expected;  // in list order
    } cases[] = {
        {"a 2x2 card over two 1x1 cards moves them in list order",
         {at("a/a", 0, 0), at("b/b", 1, 0), at("big/big", 0, 2, 2, 2)},
         2,
         cell(0, 0),
         size(2, 2),
         {2, 4},
         std::vector<std::pair<At, Size>>{
             {cell(0, 2), size(1, 1)}, {cell(1, 2), size(1, 1)}, {cell(0, 0), size(2, 2)}}},
        {"a displaced 1x2 card without room becomes 1x1",
         {at("tall/tall", 0, 0, 1, 2), at("a/a", 1, 0), at("b/b", 1, 1)},
         1,
         cell(0, 0),
         size(1, 1),
         {2, 2},
         std::vector<std::pair<At, Size>>{
             {cell(1, 0), size(1, 1)}, {cell(0, 0), size(1, 1)}, {cell(1, 1), size(1, 1)}}},
        {"a displaced 1x1 card without room fails the push",
         {at("a/a", 0, 0), at("b/b", 1, 0), loose("c/c")},
         2,
         cell(0, 0),
         size(1, 1),
         {2, 1},
         std::nullopt},
        {"a card moving into the place it leaves swaps nothing",
         {at("a/a", 0, 0), at("b/b", 1, 0)},
         1,
         cell(0, 0),
         size(1, 1),
         {2, 1},
         std::vector<std::pair<At, Size>>{{cell(1, 0), size(1, 1)}, {cell(0, 0), size(1, 1)}}},
        {"sticking out of the grid fails",
         {at("a/a", 0, 0)},
         0,
         cell(1, 0),
         size(2, 1),
         {2, 1},
         std::nullopt},
        {"an index out of range fails",
         {at("a/a", 0, 0)},
         1,
         cell(0, 0),
         size(1, 1),
         {2, 1},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = push_place(c.slots, c.index, c.cell, c.size, c.grid);
        ASSERT_EQ(out.has_value(), c.expected.has_value());
        // Both sides are known to be empty here, so there is nothing to compare.
        if (!out)
            continue;
        ASSERT_EQ(out->size(), c.expected->size());
        for (std::size_t i = 0; i < out->size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ((*out)[i].at, (*c.expected)[i].first);
            EXPECT_EQ((*out)[i].size, (*c.expected)[i].second);
            // Slots keep their index whatever cells they get, so callers can go on using the index
            // they passed in.
            EXPECT_EQ((*out)[i].card, c.slots[i].card);
        }
    }
}

// Several remedies are covered: drawing the slot back inside the grid, growing a free grid within
// the given room, and adding a spare row for slots that are pushed aside.
TEST(ResizeTest, DrawsBackOrGrows) {
    // Inside the grid: drawn back left so that it fits.
    const Profile p = grid(3, 2, {at("a/a", 2, 0), at("b/b", 0, 1)});
    const auto inside = resize(p, 0, size(2, 1), {5, 4});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->grid, (Grid{3, 2}));
    // From column 2 a width of 2 would end at 4 on a grid of 3, so the slot starts at 3 - 2 = 1
    // instead.
    EXPECT_EQ(inside->slots[0].at, cell(1, 0));
    // Wider than the grid: the free grid grows to 4 columns.
    const auto wider = resize(p, 0, size(2, 1), {5, 4});
    ASSERT_TRUE(wider);
    const auto grows = resize(grid(2, 1, {at("a/a", 1, 0)}), 0, size(3, 1), {5, 4});
    ASSERT_TRUE(grows);
    // The slot is wider than the two-column grid, so drawing back cannot help. It keeps column 1
    // and the grid grows to 1 + 3 = 4 columns.
    EXPECT_EQ(grows->grid, (Grid{4, 1}));
    EXPECT_EQ(grows->slots[0].at, cell(1, 0));
    // Growth stops at the room.
    EXPECT_FALSE(resize(grid(2, 1, {at("a/a", 1, 0)}), 0, size(3, 1), {3, 4}).has_value() &&
                 resize(grid(2, 1, {at("a/a", 1, 0)}), 0, size(3, 1), {3, 4})->grid.columns > 3);
    // A room of two columns can never hold a slot three wide, so the result is none.
    EXPECT_FALSE(resize(grid(2, 1, {at("a/a", 1, 0)}), 0, size(3, 1), {2, 4}));
    // A fixed grid never grows.
    EXPECT_FALSE(resize(grid(2, 1, {at("a/a", 1, 0)}, GridMode::Fixed), 0, size(3, 1), {5, 4}));
    // A full grid grows a spare row when the slot fits but others cannot move.
    const auto spare =
        resize(grid(2, 1, {at("a/a", 0, 0), at("b/b", 1, 0)}), 0, size(2, 1), {5, 4});
    ASSERT_TRUE(spare);
    // The widened a/a takes both cells of the first row, so b/b needs a second row to go to.
    EXPECT_EQ(spare->grid, (Grid{2, 2}));
    // An index past the slots gives none instead of reading out of range.
    EXPECT_FALSE(resize(p, 9, size(1, 1), {5, 4}));
}

// The result carries the new slots and grid size, how much was grown at the top, and whether a
// card that already had a cell was moved.
TEST(PutTest, Cases) {
    // Growth at the right on a grid at the limit gives none, even with a free cell.
    const Profile two = grid(2, 2, {at("a/a", 0, 0)});
    // The grid already has the two columns that the room allows, and a request to grow is not
    // quietly turned into using the free cell.
    EXPECT_FALSE(put(two, CardId("b/b"), cell(1, 0), Grow::Right, {2, 4}));

    // The chat with growth at the top adds two rows.
    const auto chat = put(two, CardId::chat(), cell(0, 0), Grow::Top, {5, 4});
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->top, 2);
    EXPECT_EQ(chat->rows, 4);
    EXPECT_EQ(where(chat->slots, "pocket/chat"), cell(0, 0));
    // The two new rows push existing cards down, so a/a goes from row 0 to row 2 and the chat gets
    // rows 0 and 1.
    EXPECT_EQ(where(chat->slots, "a/a"), cell(0, 2));
    EXPECT_FALSE(chat->moved);

    // A choice tile reuses the first tile without a cell.
    const Profile tiles = grid(2, 1, {at("pocket/choice", 0, 0), loose("pocket/choice#1")});
    const auto tile = put(tiles, CardId::choice(), cell(1, 0), Grow::None, {5, 4});
    ASSERT_TRUE(tile);
    // The count stays at two because the waiting tile is given the cell, though the request named
    // the plain choice id.
    EXPECT_EQ(tile->slots.size(), 2u);
    EXPECT_EQ(where(tile->slots, "pocket/choice#1"), cell(1, 0));
    EXPECT_FALSE(tile->moved);

    // A new choice tile when none waits takes a fresh id.
    const auto fresh = put(grid(2, 1, {at("pocket/choice", 0, 0)}), CardId("pocket/choice#5"),
                           cell(1, 0), Grow::None, {5, 4});
    ASSERT_TRUE(fresh);
    // The number in the request is not used: #5 was asked for, and the tile gets #1, the first
    // number not taken.
    EXPECT_EQ(ids(fresh->slots), (std::vector<std::string>{"pocket/choice", "pocket/choice#1"}));

    // A held card is moved; the nearby candidates are tried.
    const Profile held = grid(2, 2, {at("a/a", 0, 0), at("b/b", 1, 1)});
    const auto moved = put(held, CardId("a/a"), cell(1, 1), Grow::None, {5, 4});
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->moved);
    // The wanted cell belongs to b/b, so a/a goes to the cell left of it, although (1, 0) above is
    // free as well.
    EXPECT_EQ(where(moved->slots, "a/a"), cell(0, 1));

    // No free cell: a free grid grows a column at the right when the card sticks out.
    const Profile full = grid(2, 1, {at("a/a", 0, 0), at("b/b", 1, 0)});
    const auto wide = put(full, CardId("c/c"), cell(2, 0), Grow::None, {5, 4});
    ASSERT_TRUE(wide);
    // Column 2 is the first one past a two-column grid, so a single added column is enough to hold
    // the card where it was pointed at.
    EXPECT_EQ(wide->columns, 3);
    EXPECT_EQ(where(wide->slots, "c/c"), cell(2, 0));
    // ...else a row at the bottom, for a cell pointed at below the grid.
    const auto low = put(full, CardId("c/c"), cell(1, 1), Grow::None, {5, 4});
    ASSERT_TRUE(low);
    EXPECT_EQ(low->rows, 2);
    EXPECT_EQ(where(low->slots, "c/c"), cell(1, 1));
    // Pointing at a taken cell of a full grid: the candidates above and to the
    // left are taken too, growing does not help, and no card can be pushed aside.
    EXPECT_FALSE(put(full, CardId("c/c"), cell(1, 0), Grow::None, {5, 4}));
    // A fixed full grid pushes the others aside, or gives none.
    EXPECT_FALSE(put(grid(2, 1, full.slots, GridMode::Fixed), CardId("c/c"), cell(1, 0), Grow::None,
                     {5, 4}));
    // A card bigger than a fixed grid gives none.
    EXPECT_FALSE(
        put(grid(1, 1, {}, GridMode::Fixed), CardId::chat(), cell(0, 0), Grow::None, {5, 4}));
}

// fold takes back grown lines that are still empty, counting the record down as it does so, and
// never beyond what the record says was grown.
TEST(FoldTest, TakesBackEmptyLines) {
    Profile p = grid(3, 3, {at("a/a", 0, 1), at("b/b", 2, 2)});
    const Grown left = fold(p, Grown{1, 0, 1});
    // Row 0 is empty, so the one row grown at the top goes and both cards move up by one. The last
    // count stays at 1, and the empty middle column stays too, since it is not at an edge.
    EXPECT_EQ(left, (Grown{0, 0, 1}));
    EXPECT_EQ(p.grid, (Grid{3, 2}));
    EXPECT_EQ(where(p.slots, "a/a"), cell(0, 0));
    EXPECT_EQ(where(p.slots, "b/b"), cell(2, 1));

    Profile fixed = grid(3, 3, {at("a/a", 0, 1)}, GridMode::Fixed);
    // A fixed grid is left alone even though its edge lines are empty.
    EXPECT_EQ(fold(fixed, Grown{1, 1, 1}), (Grown{1, 1, 1}));
    EXPECT_EQ(fixed.grid, (Grid{3, 3}));
    Profile bare = grid(3, 3, {loose("a/a")});
    // With no placed slot every line is empty; folding then does nothing, so the grid does not
    // shrink away.
    EXPECT_EQ(fold(bare, Grown{1, 1, 1}), (Grown{1, 1, 1}));
    Profile thin = grid(1, 2, {at("a/a", 0, 1)});
    // The record allows two rows but only one is empty above the card, so the count drops from 2
    // to 1 and folding stops at the card.
    EXPECT_EQ(fold(thin, Grown{2, 0, 3}), (Grown{1, 0, 3}));
    EXPECT_EQ(thin.grid, (Grid{1, 1}));
}

// Slots that have a cell are settled before those without one. That is why d/d gets the last free
// cell although c/c stands before it in the list; results are still returned by list index.
TEST(FitTest, EarlierSlotsKeepTheirCells) {
    const std::vector<Slot> slots{at("a/a", 0, 0, 2, 1), at("b/b", 1, 0), loose("c/c", 2, 1),
                                  at("d/d", 4, 0)};
    const auto places = fit_places(slots, 2, 2, own_cell);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0]->at, cell(0, 0));
    EXPECT_EQ(places[1]->at, cell(1, 1)) << "b overlaps a and moves to the nearest free cell";
    EXPECT_EQ(places[3]->at, cell(0, 1)) << "d sticks out and moves";
    EXPECT_FALSE(places[2]) << "c finds no room even at 1x1";

    // Splits the slots in two: those that found a place, with their new cells, and those that did
    // not.
    const auto [fitted, left] = fit_into(slots, 2, 2);
    EXPECT_EQ(ids(fitted), (std::vector<std::string>{"a/a", "b/b", "d/d"}));
    EXPECT_EQ(ids(left), (std::vector<std::string>{"c/c"}));
    EXPECT_EQ(left[0], slots[2]) << "left slots are unchanged copies";

    // Keeps every slot in one list instead; the second one loses its cell because the single cell
    // is already taken.
    const auto kept =
        fit_keeping(std::vector<Slot>{at("a/a", 0, 0), at("b/b", 0, 0)}, 1, 1, own_cell);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].at, cell(0, 0));
    EXPECT_FALSE(kept[1].at);

    // A slot that does not fit at its size takes the minimum size.
    const auto shrunk = fit_places(std::vector<Slot>{loose("w/w", 3, 1)}, 2, 1, own_cell);
    ASSERT_TRUE(shrunk[0]);
    // The fallback goes straight to 1x1, although 2x1 would have fitted the free row.
    EXPECT_EQ(shrunk[0]->size, size(1, 1));
}

// trim_all removes the empty lines around the cards, compact also closes the gaps between them,
// and fill_with_choices puts a tile into each free cell.
TEST(CompactTest, TrimAllAndFill) {
    Profile trimmed = grid(4, 3, {at("a/a", 2, 1)});
    trim_all(trimmed);
    EXPECT_EQ(trimmed.grid, (Grid{1, 1}));
    EXPECT_EQ(where(trimmed.slots, "a/a"), cell(0, 0));

    Profile compacted = grid(2, 2, {at("a/a", 1, 1)});
    compact(compacted);
    EXPECT_EQ(compacted.grid, (Grid{1, 1}));
    EXPECT_EQ(where(compacted.slots, "a/a"), cell(0, 0));

    // The list order differs from the order on the grid on purpose: cells are handed out by where
    // the cards stand, so a/a stays first and b/b slides from column 2 to 1, while the list itself
    // is not reordered.
    Profile holes = grid(3, 1, {at("b/b", 2, 0), loose("c/c"), at("a/a", 0, 0)}, GridMode::Fixed);
    compact(holes);
    EXPECT_EQ(holes.grid, (Grid{3, 1})) << "a fixed grid is not trimmed";
    EXPECT_EQ(ids(holes.slots), (std::vector<std::string>{"b/b", "c/c", "a/a"}));
    EXPECT_EQ(where(holes.slots, "a/a"), cell(0, 0));
    EXPECT_EQ(where(holes.slots, "b/b"), cell(1, 0));
    EXPECT_EQ(where(holes.slots, "c/c"), cell(2, 0)) << "unplaced slots get what is left";

    Profile filled = grid(2, 2, {at("a/a", 0, 0)});
    // Four cells less one card leave three, and the tiles are numbered as they are added in
    // reading order.
    fill_with_choices(filled);
    EXPECT_EQ(ids(filled.slots), (std::vector<std::string>{"a/a", "pocket/choice",
                                                           "pocket/choice#1", "pocket/choice#2"}));
    EXPECT_EQ(filled.slots[1].at, cell(1, 0));
    EXPECT_EQ(filled.slots[2].at, cell(0, 1));
    EXPECT_EQ(filled.slots[3].at, cell(1, 1));
}

TEST(GrownTest, Codes) {
    // Any run of blanks separates the numbers, a plus sign is accepted, and whatever follows the
    // third number is ignored.
    EXPECT_EQ(Grown::from_code(" 1 +2\t3 extra"), (Grown{1, 2, 3}));
    EXPECT_EQ(Grown::from_code("1 2"), std::nullopt);
    EXPECT_EQ(Grown::from_code("1 2 x"), std::nullopt);
    // One more than an 8-bit value can hold; it is refused rather than wrapped round to 0.
    EXPECT_EQ(Grown::from_code("1 2 256"), std::nullopt);
    EXPECT_EQ((Grown{1, 0, 4}).code(), "1 0 4");
    EXPECT_EQ(grow_from_code(" top "), Grow::Top);
    EXPECT_EQ(grow_from_code("right"), Grow::Right);
    // Case matters here, unlike for the surrounding blanks, and an unknown word means no growth
    // rather than a failure.
    EXPECT_EQ(grow_from_code("Top"), Grow::None);
    EXPECT_EQ(grow_from_code(""), Grow::None);
}

// The chat is removed and the remaining cards are drawn together. In the hole case b/b at (2, 1)
// comes before a/a at (0, 2) in reading order, so it gets (0, 0) and a/a gets (1, 0). When no
// placed card remains the grid becomes 2x2, and the unplaced x/x is not among the returned slots.
TEST(CollapseTest, Cases) {
    const struct {
        const char* name;
        std::vector<Slot> slots;
        int columns, rows;
        std::vector<std::pair<std::string, At>> expected;
        Grid grid;
    } cases[] = {
        {"a chat beside one card",
         {at("pocket/chat", 0, 0, 2, 2), at("a/a", 2, 0)},
         3,
         2,
         {{"a/a", cell(0, 0)}},
         {1, 1}},
        {"a chat above a row of cards",
         {at("pocket/chat", 0, 0, 2, 2), at("a/a", 0, 2), at("b/b", 1, 2)},
         2,
         3,
         {{"a/a", cell(0, 0)}, {"b/b", cell(1, 0)}},
         {2, 1}},
        {"the chat leaves a hole that is compacted",
         {at("pocket/chat", 0, 0, 2, 2), at("a/a", 0, 2), at("b/b", 2, 1)},
         3,
         3,
         {{"a/a", cell(1, 0)}, {"b/b", cell(0, 0)}},
         {2, 1}},
        {"the chat alone", {at("pocket/chat", 0, 0, 3, 3), loose("x/x")}, 3, 3, {}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = collapse_chat(c.slots, static_cast<std::uint8_t>(c.columns),
                                       static_cast<std::uint8_t>(c.rows), GridMode::Free);
        EXPECT_EQ((Grid{out.columns, out.rows}), c.grid);
        // The lookups below only ask for expected cards, so this count is what catches a slot that
        // should have gone.
        ASSERT_EQ(out.slots.size(), c.expected.size());
        for (const auto& [id, where_at] : c.expected)
            EXPECT_EQ(where(out.slots, id), where_at) << id;
    }
    // Without a chat, or with an unplaced chat, nothing changes.
    const std::vector<Slot> plain{at("a/a", 1, 1)};
    // Nothing is compacted either: a/a stays at (1, 1) and the grid keeps its empty lines.
    const auto same = collapse_chat(plain, 3, 3, GridMode::Free);
    EXPECT_EQ(same.slots, plain);
    EXPECT_EQ((Grid{same.columns, same.rows}), (Grid{3, 3}));
    const std::vector<Slot> loose_chat{loose("pocket/chat", 2, 2), at("a/a", 1, 1)};
    EXPECT_EQ(collapse_chat(loose_chat, 3, 3, GridMode::Free).slots, loose_chat);
}

// Extra slots are added to a full grid that may grow up to the last pair of numbers; what still
// finds no place comes back in left.
TEST(TakeRoomTest, GrowsWithinLimits) {
    const std::vector<Slot> full{at("a/a", 0, 0), at("b/b", 1, 0)};
    const std::vector<Slot> extra{loose("c/c"), loose("d/d")};
    // The grid starts as 2x1 and may reach 3x2. The third column gives c/c its cell, and d/d then
    // needs the second row.
    const auto out = take_room(full, 2, 1, 3, 1, 3, 2, extra);
    EXPECT_EQ((Grid{out.columns, out.rows}), (Grid{3, 2}));
    EXPECT_EQ(where(out.slots, "c/c"), cell(2, 0));
    EXPECT_EQ(where(out.slots, "d/d"), cell(0, 1));
    EXPECT_TRUE(out.left.empty());

    const std::vector<Slot> stuck{at("x/x", 5, 5, 2, 1)};
    const auto none = take_room(full, 2, 1, 2, 1, 2, 1, stuck);
    ASSERT_EQ(none.left.size(), 1u);
    // The slot comes back with its own cell and size untouched, even though that cell lies far
    // outside the grid.
    EXPECT_EQ(none.left[0], stuck[0]);
    EXPECT_EQ(none.slots, full);

    const std::vector<Slot> wide{loose("w/w", 3, 1)};
    // Only a row can be added here, and three columns never fit into two, so the slot is placed at
    // 1x1 in the new row.
    const auto shrink = take_room(full, 2, 1, 2, 1, 2, 2, wide);
    EXPECT_EQ(where(shrink.slots, "w/w"), cell(0, 1));
    EXPECT_EQ(shrink.slots.back().size, size(1, 1)) << "takes 1x1 when its own size does not fit";
}

}  // namespace
}  // namespace quenlo::module::pocket::place
