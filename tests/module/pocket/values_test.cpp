#include "module/pocket/values.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "module/pocket/card_id.hpp"
#include "module/pocket/keys.hpp"
#include "pocket_fixture.hpp"

namespace quenlo::module::pocket {
namespace {

using testing::cell;
using testing::size;

TEST(CardIdTest, TileKindIsDecidedOnTheBase) {
    const struct {
        const char* id;
        Tile tile;
    } cases[] = {
        {"pocket/chat", Tile::Chat},     {"pocket/chat#2", Tile::Chat},
        {"pocket/choice", Tile::Choice}, {"pocket/choice#7", Tile::Choice},
        {"pocket/choicex", Tile::Card},  {"Pocket/chat", Tile::Card},
        {"battery/battery", Tile::Card}, {"agents/claude#3", Tile::Card},
        {"pocket/chat/x#1", Tile::Card},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CardId(c.id).tile(), c.tile);
    }
}

TEST(CardIdTest, ParseTrimsAndNeedsAnInnerSlash) {
    const struct {
        const char* text;
        std::optional<std::string> id;
    } cases[] = {
        {"  note/note \t", "note/note"},
        {"/note", std::nullopt},
        {"note/", std::nullopt},
        {"note", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"a/b/c", "a/b/c"},
        {"a//", "a//"},
        {"a/b#1", "a/b#1"},
        {"\u00A0a/b\u2003", "a/b"},  // Unicode spaces trim too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto id = CardId::parse(c.text);
        ASSERT_EQ(id.has_value(), c.id.has_value());
        if (id) {
            EXPECT_EQ(id->text, *c.id);
        }
    }
}

TEST(CardIdTest, IdsCompareAsExactText) {
    EXPECT_NE(CardId("note/note"), CardId("note/note#1"));
    EXPECT_NE(CardId("note/note"), CardId("Note/note"));
    EXPECT_EQ(CardId("note/note#1").base(), "note/note");
    EXPECT_EQ(CardId("agents/claude#3").module(), "agents");
}

TEST(ValuesTest, GridSizeAndCellTexts) {
    const struct {
        const char* text;
        std::optional<Grid> grid;
        std::optional<Size> size;
    } cases[] = {
        {"7x9", Grid{5, 4}, Size{5, 4}},        {"0x0", Grid{1, 1}, std::nullopt},
        {"3 \u00D7 2", Grid{3, 2}, Size{3, 2}}, {"3X2", Grid{3, 2}, Size{3, 2}},
        {" +3 x +2 ", Grid{3, 2}, Size{3, 2}},  {"0x2", Grid{1, 2}, std::nullopt},
        {"-1x2", std::nullopt, std::nullopt},   {"3x", std::nullopt, std::nullopt},
        {"x2", std::nullopt, std::nullopt},     {"3x2x1", std::nullopt, std::nullopt},
        {"256x1", std::nullopt, std::nullopt},  {"+x1", std::nullopt, std::nullopt},
        {"3", std::nullopt, std::nullopt},      {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Grid::from_code(c.text), c.grid);
        EXPECT_EQ(Size::from_code(c.text), c.size);
    }
}

TEST(ValuesTest, CellTexts) {
    const struct {
        const char* text;
        std::optional<At> at;
    } cases[] = {
        {"1,0", cell(1, 0)},     {" 1 , 0 ", cell(1, 0)}, {"255,255", cell(255, 255)},
        {"1;0", std::nullopt},   {"1,-1", std::nullopt},  {"1,", std::nullopt},
        {"1,0,2", std::nullopt}, {"256,0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(At::from_code(c.text), c.at);
    }
    EXPECT_EQ(cell(2, 0).code(), "2,0");
    EXPECT_EQ(size(3, 2).code(), "3x2");
}

TEST(ValuesTest, CodeWordsTrimAndIgnoreCase) {
    EXPECT_EQ(from_code<Tint>(" ACCENT "), Tint::Accent);
    EXPECT_EQ(from_code<Tint>("purple"), std::nullopt);
    EXPECT_EQ(from_code<Position>("Auto"), Position::Auto);
    EXPECT_EQ(from_code<Lead>(" WORDS "), Lead::Words);
    EXPECT_EQ(from_code<Density>("compact"), Density::Compact);
    EXPECT_EQ(from_code<GridMode>("fixed"), GridMode::Fixed);
    EXPECT_EQ(from_code<AskAt>("top"), AskAt::Top);
    // Every value writes the word that reads back as it.
    for (std::uint8_t i = 0; i < 5; ++i) {
        const auto tint = static_cast<Tint>(i);
        EXPECT_EQ(from_code<Tint>(code(tint)), tint);
    }
    for (std::uint8_t i = 0; i < 4; ++i) {
        const auto position = static_cast<Position>(i);
        EXPECT_EQ(from_code<Position>(code(position)), position);
    }
}

}  // namespace
}  // namespace quenlo::module::pocket
