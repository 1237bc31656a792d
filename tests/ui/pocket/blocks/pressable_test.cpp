// The blocks the user presses: sentences and the prompt, the keep-awake
// cup, the clipboard's clips and the shelf's stall.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThreadPool>
#include <limits>

#include "test_support/temp_folder.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/pocket/blocks/clips.hpp"
#include "ui/pocket/blocks/cup.hpp"
#include "ui/pocket/blocks/prompt.hpp"
#include "ui/pocket/blocks/sentences.hpp"
#include "ui/pocket/blocks/stall.hpp"
#include "ui/pocket/blocks_fixture.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

namespace block = module::ui::block;
namespace piece = module::ui::piece;
namespace art = module::ui::art;
using design::views::button::PebbleButton;
using module::ui::CardAction;
// Stands for a fill that is not a number. The cup has to draw an empty ring for it, as the test
// under reduced motion checks.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The key's name is the same for each action made here, so the item number is what tells in sent_
// which one was pressed. Actions within one block need different items.
CardAction act(std::string label, std::uint32_t item, std::optional<std::uint8_t> icon = {},
               bool enabled = true) {
    return {std::move(label), module::ui::menu::Press{}, {"act", item}, enabled, icon};
}

// With close the sentence gets a Remove action of item 9, a number the pieces in these tests leave
// free, so a sent 9 can come only from the close button. With slot it takes the dashed form, whose
// pills are drawn selected.
module::ui::Sentence sentence(std::vector<module::ui::Piece> pieces, bool close = false,
                              bool slot = false) {
    module::ui::Sentence s;
    s.pieces = std::move(pieces);
    s.text = "spoken";
    if (close) {
        s.action = act("Remove", 9, 9);
    }
    s.slot = slot;
    return s;
}

// The state goes in twice, as the action's switch and as the last field, both from the one
// argument so that they cannot disagree. The key is named "awake", which keeps it apart from the
// keys act() makes.
block::Cup cup(float fill, bool on) {
    return {"Time left",
            "42 min",
            "Keep awake",
            CardAction{"Keep awake", module::ui::menu::Switch{on}, {"awake", 0}, true, {}},
            fill,
            static_cast<std::uint8_t>(on)};
}

class Pressable : public test_support::BlocksTest {};

TEST_F(Pressable, ABareSentenceIsTwentyFourHighAndSentencesStandEightApart) {
    // Three sentences without pieces, so nothing but the bare height and the gap counts.
    auto* view =
        make_as<SentencesBlock>(block::Sentences{{sentence({}), sentence({}), sentence({})}});
    // The block is placed at 20. The first sentence ends at 44; the second starts 8 below at 52
    // and ends at 76, which is 20 + 56; the third runs from 84 to 108.
    EXPECT_EQ(view->line_ends(), (std::vector<double>{20 + 24, 20 + 56, 20 + 88}));
    // The cast gives null when the slot is not a pebble, and the assertion below then ends the
    // test before the pointer is used.
    const auto* second =
        dynamic_cast<design::views::pebble_view::Pebble*>(view->sentences()[1]->slot());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size_index, 1);
    EXPECT_EQ(second->shape_index, 1);
    EXPECT_EQ(make(block::Sentences{})->frame().height(), 0);
}

TEST_F(Pressable, PunctuationHugsThePillAndAChoiceFlowsAsOneUnit) {
    // The field has three actions: the first is the pill's own press, the other two belong to the
    // smaller buttons on its left and right.
    auto* view = make_as<SentencesBlock>(block::Sentences{
        {sentence({piece::Words{"Below"},
                   piece::Field{"20 %", {act("Change", 1), act("Less", 2, 24), act("More", 3, 11)}},
                   piece::Words{", tell"}},
                  true)}});
    const auto& items = view->sentences()[0]->items();
    // Three pieces make four items: the word, the field with its buttons as one choice, and the
    // last piece split into the comma and its word. The assertion guards the indexing that
    // follows.
    ASSERT_EQ(items.size(), 4u);
    const auto& choice = std::get<SentenceView::Choice>(items[1]);
    // These views need not share a parent, so their frames are compared only after being brought
    // into the column's coordinates.
    const QRectF less = in_column(choice.less);
    const QRectF pill = in_column(choice.pill);
    const QRectF add = in_column(choice.add);
    EXPECT_EQ(pill.x(), less.right() + 4);
    EXPECT_EQ(add.x(), pill.right() + 4);
    // The comma's word starts 3 points back into the pill's room (its label
    // 2 points inside its item).
    const design::views::label::Label& comma = *std::get<SentenceView::Word>(items[2]).label;
    // A label's frame is relative to its slot, so the slot's left edge is added to set it against
    // the button's right edge.
    const QRectF slot = in_column(view->sentences()[0]->slot());
    EXPECT_EQ(slot.x() + comma.frame().x(), add.right() - 3 + 2);
    // A dashed sentence shows its pills selected; the close button sends.
    EXPECT_FALSE(choice.pill->selected);
    view->sentences()[0]->close()->fire();
    // One press sends one input. The count is asserted before the first entry is read, as indexing
    // an empty vector is undefined.
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second.key, (module::ControlKey{"act", 9}));
    choice.pill->fire();
    EXPECT_EQ(sent_.back().second.key, (module::ControlKey{"act", 1}));
    // The spoken label joins the value with the first action's label, so a listener hears both
    // what is chosen and what a press does.
    EXPECT_EQ(choice.pill->spoken().label, QStringLiteral("20 %, Change"));
    auto* dashed = make_as<SentencesBlock>(
        block::Sentences{{sentence({piece::Field{"a call", {}}}, false, true)}});
    // A field without actions is still laid out as a choice with a pill.
    EXPECT_TRUE(std::get<SentenceView::Choice>(dashed->sentences()[0]->items()[0]).pill->selected);
}

TEST_F(Pressable, TheCloseButtonKeepsItsRoomAndItsHeight) {
    // Long enough to need several rows in the default width of 320, so some words would reach the
    // button if no room were kept for it.
    const std::string words = "when the disk is nearly full and the battery is low, tell me";
    auto* view = make_as<SentencesBlock>(block::Sentences{{sentence({piece::Words{words}}, true)}});
    const SentenceView& s = *view->sentences()[0];
    const QRectF close = in_column(s.close());
    // The button stands 12 points in from the slot's right edge, and the words must end left of
    // it.
    EXPECT_EQ(close.right(), in_column(s.slot()).right() - 12);
    // Every word stays left of the close button's room; some wrapped.
    double lowest = 0;
    for (const SentenceView::Item& item : s.items()) {
        const QRectF word = std::get<SentenceView::Word>(item).label->frame();
        const QRectF at = word.translated(in_column(s.slot()).topLeft() + QPointF(12, 12));
        EXPECT_LE(at.right(), close.x() - 8 + 2) << "a word runs under the close button";
        lowest = std::max(lowest, at.top());
    }
    // A word that starts below the button shows that the text did wrap. Without this check the
    // loop could pass on a text of one row.
    EXPECT_GT(lowest, close.bottom());
    // A sentence of one short row is as tall as the close button.
    auto* short_one =
        make_as<SentencesBlock>(block::Sentences{{sentence({piece::Words{"hush"}}, true)}});
    const double button = short_one->sentences()[0]->close()->size().height();
    // The row is at least 28 high, or as high as the button if that is more, plus 24 around it,
    // rounded up. A button of 26 gives 52; one of 30.4 gives 54.4 and so 55.
    EXPECT_EQ(in_column(short_one->sentences()[0]->slot()).height(),
              std::ceil(std::max(28.0, button) + 24));
}

TEST_F(Pressable, APromptGrowsByARowOfButtonsAndItsCaretBlinksUnlessMotionIsReduced) {
    auto* bare = make_as<PromptBlock>(block::Prompt{"Tell me when", {}});
    // 45 in all: one line of text of 21 between two margins of 12.
    EXPECT_EQ(bare->frame().height(), 12 + 21 + 12);
    auto* one_row =
        make_as<PromptBlock>(block::Prompt{"Tell me when", {act("now", 0), act("later", 1)}});
    // The row adds a gap of 8 and buttons of 28, so 45 becomes 81.
    EXPECT_EQ(one_row->frame().height(), 12 + 21 + 8 + 28 + 12);
    EXPECT_NE(one_row->caret().animation("opacity"), nullptr);
    one_row->buttons()[1]->fire();
    // The second button sends the second action's key, so buttons stand in the order of the
    // actions.
    EXPECT_EQ(sent_.back().second.key, (module::ControlKey{"act", 1}));
    // A label too long for a row is cut; it is still said whole.
    const std::string label(200, 'w');
    // 200 wide letters cannot fit the 296 points left between the margins.
    auto* cut = make_as<PromptBlock>(block::Prompt{"Tell me when", {act(label, 0)}});
    const PebbleButton& long_one = *cut->buttons()[0];
    EXPECT_LE(long_one.size().width(), 320 - 24);
    EXPECT_TRUE(long_one.title().shown().endsWith(QStringLiteral("…")));
    EXPECT_EQ(long_one.spoken().label, QString::fromStdString(label));
    // An update must replace the title that was cut, not only lay the old button out again.
    update(cut, block::Prompt{"Tell me when", {act("short", 0)}});
    EXPECT_EQ(cut->buttons()[0]->title().shown(), QStringLiteral("short"));
    // Set before the next prompt is made, because its caret is checked right after making and must
    // never have been given a blink.
    design::motion::forced() = true;
    auto* still = make_as<PromptBlock>(block::Prompt{"Tell me when", {}});
    EXPECT_EQ(still->caret().animation("opacity"), nullptr);
}

TEST_F(Pressable, TheCupShowsItsFirstFillAtOnceAndSpringsLaterOnes) {
    auto* view = make_as<CupBlock>(cup(0.4f, true));
    // The fill is a float: 0.4f widened to double is about 0.400000006, so an exact comparison
    // with 0.4 would fail.
    EXPECT_NEAR(view->ring().model().stroke_end, 0.4, 1e-6);
    EXPECT_EQ(view->ring().animation("strokeEnd"), nullptr);
    EXPECT_NE(view->wisp(0).animation("opacity"), nullptr);
    // The same view gets a second fill. From here the ring has an earlier value to move from, and
    // so it is animated.
    update(view, cup(0.35f, true));
    EXPECT_NE(view->ring().animation("strokeEnd"), nullptr);
    // Lets the spring finish, so the checks after switching off do not meet an animation left over
    // from this change.
    settle();
    // Turned off: no steam, an empty ring, the muted mug.
    const QColor ink = view->mug().model().stroke_color;
    update(view, cup(0.35f, false));
    EXPECT_EQ(view->wisp(0).animation("opacity"), nullptr);
    EXPECT_EQ(view->wisp(1).model().opacity, 0);
    // The fill passed is still 0.35: the off state overrides it and empties the ring.
    EXPECT_EQ(view->ring().model().stroke_end, 0);
    EXPECT_NE(view->mug().model().stroke_color, ink);
    // A press asks for the opposite of the switch's state.
    view->press_surface()->fire();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second.key, (module::ControlKey{"awake", 0}));
    // The last update left the switch off, so the value sent is on. The get throws if the input
    // holds another kind of value.
    EXPECT_EQ(std::get<module::Toggle>(sent_[0].second.value).on, true);
    EXPECT_EQ(view->press_surface()->spoken().role, QAccessible::CheckBox);
    // Still unchecked after the press. A press only sends its request, and the view changes when
    // an update brings the new state.
    EXPECT_FALSE(view->press_surface()->spoken().checked);
}

TEST_F(Pressable, AnEmptyCupCaptionIsHiddenAndTheStackRecentred) {
    // The two cups differ only in their title, so a difference in where their parts stand comes
    // from the missing caption.
    auto* captioned = make_as<CupBlock>(cup(0.5f, true));
    block::Cup bare = cup(0.5f, true);
    bare.title.clear();
    auto* plain = make_as<CupBlock>(bare);
    EXPECT_TRUE(plain->caption().hidden());
    // The mug comes down and the value goes up, both closer to the middle.
    EXPECT_LT(plain->mug_group().model().position.y(), captioned->mug_group().model().position.y());
    EXPECT_GT(plain->value().frame().y(), captioned->value().frame().y());
    // Without its caption the cup still takes the full square; only the parts inside move.
    EXPECT_EQ(in_column(plain).size(), QSizeF(CUP, CUP));
    // Centred in its width.
    EXPECT_EQ(in_column(plain).x(), 20 + std::round((320 - CUP) / 2));
}

TEST_F(Pressable, UnderReducedMotionTheCupNeitherSpringsNorSteams) {
    design::motion::forced() = true;
    auto* view = make_as<CupBlock>(cup(0.4f, true));
    EXPECT_EQ(view->wisp(0).animation("opacity"), nullptr);
    // The new fill still arrives, but at once: the ring has no animation and its value is already
    // 0.2.
    update(view, cup(0.2f, true));
    EXPECT_EQ(view->ring().animation("strokeEnd"), nullptr);
    EXPECT_NEAR(view->ring().model().stroke_end, 0.2, 1e-6);
    // NaN fails each ordered comparison, so a plain clamp between 0 and 1 would let it through to
    // the ring. It has to count as empty.
    update(view, cup(NaN, true));
    EXPECT_EQ(view->ring().model().stroke_end, 0);
}

// Builds a clips block in which the main button is item 1 and the foot link item 2. Without hidden
// there is no status line, and an empty when leaves the note beside the button hidden.
block::Clips clips(std::vector<module::ui::Clip> list, std::optional<std::string> hidden = {},
                   std::string when = "now") {
    return {"Last copied",        "text",           "spoken",        {"copied", 0}, false,
            act("Copy again", 1), std::move(when),  std::move(list), "Copy",        "2 of 20",
            act("Clear", 2),      std::move(hidden)};
}

TEST_F(Pressable, ClipLinesLightUnderThePointerAndPressTheirKey) {
    // Four lines, one more than there are shapes, so that the last shows the shapes starting over.
    auto* view = make_as<ClipsView>(clips({{"one", "first", {"clip", 0}, false},
                                           {"https://x.org", "second", {"clip", 1}, true},
                                           {"three", "third", {"clip", 2}, false},
                                           {"four", "fourth", {"clip", 3}, false}}));
    const auto& line = *view->lines()[1];
    EXPECT_EQ(line.pebble->size_index, 1);
    EXPECT_EQ(view->lines()[2]->pebble->shape_index, 2);
    EXPECT_EQ(view->lines()[3]->pebble->shape_index, 0);
    // The block's word "Copy" is joined with the clip's spoken text, not with the text the line
    // shows.
    EXPECT_EQ(line.surface->spoken().label, QStringLiteral("Copy: second"));
    EXPECT_TRUE(line.hint.hidden());
    // The line is held by reference, so the checks below read its state as the pointer has left
    // it.
    hover(line.surface, {10, 10});
    EXPECT_TRUE(line.lit);
    EXPECT_FALSE(line.hint.hidden());
    EXPECT_EQ(line.pebble->fill_token, design::palette::Token::Surface);
    EXPECT_EQ(line.text.token(), design::palette::Token::Accent);
    // A press and its release at the same point count as one press and send one input.
    press(line.surface, {10, 10});
    release(line.surface, {10, 10});
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second.key, (module::ControlKey{"clip", 1}));
    // The foot link and the main button send their keys too.
    view->link().press_surface()->fire();
    view->action()->fire();
    ASSERT_EQ(sent_.size(), 3u);
    // The inputs stand in the order of the presses: the link's first, then the main button's.
    EXPECT_EQ(sent_[1].second.key, (module::ControlKey{"act", 2}));
    EXPECT_EQ(sent_[2].second.key, (module::ControlKey{"act", 1}));
}

TEST_F(Pressable, TheClipsPebbleStartsAtTheTopWithoutAStatusAndEntersStaggered) {
    // Made without settling: the entrance animations must still be there for their start times to
    // be read.
    auto* view = make_entering<ClipsView>(clips(
        {{"one", "", {"clip", 0}, false}, {"two", "", {"clip", 1}, false}}, std::nullopt, ""));
    EXPECT_EQ(in_column(view->pebble()).y(), in_column(view).y());
    EXPECT_TRUE(view->side().hidden());
    const auto a = view->lines()[0]->pebble->content().animation("opacity");
    const auto b = view->lines()[1]->pebble->content().animation("opacity");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each line starts 0.04 seconds after the one before it.
    EXPECT_NEAR(b->begin_time - a->begin_time, 0.04, 1e-9);
    auto* hidden = make_as<ClipsView>(clips({}, "Hidden during a call"));
    EXPECT_FALSE(hidden->status().hidden());
    EXPECT_GT(in_column(hidden->pebble()).y(), in_column(hidden).y());
    // A long preview shows at most two lines.
    block::Clips long_one = clips({});
    // Neither run of 400 letters fits a line or has a space to break at, so the preview has to be
    // cut and not just wrapped.
    long_one.preview = std::string(400, 'a') + " " + std::string(400, 'b') + " end of it all";
    auto* cut = make_as<ClipsView>(long_one);
    EXPECT_LE(cut->preview().layer()->model().bounds.height(), 42);
}

// The note beside the button says all it says: beside the button when it
// fits there on one line, else wrapped under the button's row, inside the
// pebble, which grows to hold it.
TEST_F(Pressable, TheClipsSideNoteIsNeverCut) {
    struct Case {
        const char* when;
        bool beside;
    };
    // The short note comes first because its pebble height is kept in short_height, which the
    // wrapped cases are measured against. The last case holds no-break spaces, which must come
    // through unchanged.
    const Case cases[] = {
        {"just now", true},
        {"just now · kept cut from 1,234,567 characters", false},
        {"à l’instant · coupée, sur 1\u202f234\u202f567\u00a0caractères", false},
    };
    double short_height = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        auto* view =
            make_as<ClipsView>(clips({{"one", "first", {"clip", 0}, false}}, {}, c.when), 296);
        const auto& side = view->side();
        std::string shown = side.shown();
        // A wrapped note has line breaks where it had spaces. Turning them back gives the whole
        // text again, and would show a lost character. Working on bytes does no harm here, as a
        // newline byte never occurs inside a longer UTF-8 character.
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, c.when) << "nothing cut";
        const QRectF pebble = in_column(view->pebble());
        EXPECT_LE(side.frame().right(), pebble.width() - 12 + 0.5) << "inside the pebble";
        if (c.beside) {
            EXPECT_GT(side.frame().x(), 12 + in_column(view->action()).width() / 2)
                << "after the button";
            short_height = pebble.height();
        } else {
            EXPECT_EQ(side.frame().x(), 12);
            // Growing by more than the note's own height means that the button's row kept its
            // place and the note went below it.
            EXPECT_GT(pebble.height(), short_height + side.frame().height());
        }
    }
}

// The number n is the tile's key, and its Remove action gets 50 + n: tile 1 sends {"tile", 1} when
// pressed and {"act", 51} from its button.
module::ui::StallTile tile(module::ui::Art a, std::uint16_t n, std::uint8_t badge = 0,
                           std::uint8_t dimmed = 0) {
    return {std::move(a), "Title", {"tile", n}, n, "Subtitle", "help", {act("Remove", 50 + n, 9)},
            badge,        dimmed};
}

TEST_F(Pressable, StallColumnsAndTheirDiagonalEntrance) {
    std::vector<module::ui::StallTile> five;
    for (std::uint16_t i = 0; i < 5; ++i) {
        five.push_back(tile(art::Folder{}, i));
    }
    auto* two =
        make_as<StallView>(block::Stall{{tile(art::Folder{}, 0), tile(art::Folder{}, 1)}, {}}, 359);
    // At 359 there are two columns with one gap of 8: 351 halved is 175.5, so 175.
    EXPECT_EQ(in_column(two->tiles()[0]->pebble).width(), std::floor((359 - 8) / 2.0));
    auto* view = make_entering<StallView>(block::Stall{five, {}}, 360);
    // One point more makes three columns with two gaps: 344 in three is 114.67, so 114.
    EXPECT_EQ(in_column(view->tiles()[0]->pebble).width(), std::floor((360 - 16) / 3.0));
    // Gives -1 for a tile without an entrance, which the first check below tells from a real start
    // time.
    const auto begin = [&](std::size_t i) {
        const auto a = view->tiles()[i]->pebble->content().animation("opacity");
        return a ? a->begin_time : -1.0;
    };
    EXPECT_GT(begin(0), 0);
    EXPECT_NEAR(begin(1) - begin(0), 0.05, 1e-9);
    EXPECT_NEAR(begin(3) - begin(0), 0.05, 1e-9);
    // The delay grows with column plus row. Tile 4, in the second row and column, is two steps
    // away, as is tile 2 at the end of the first row; tiles 1 and 3 are one step away.
    EXPECT_NEAR(begin(4) - begin(2), 0, 1e-9);
    EXPECT_EQ(make(block::Stall{})->frame().height(), 0);
}

// A shelf of hundreds of things: opening it makes no tile's buttons and
// starts no entrance below the first screenful.
TEST_F(Pressable, ALongStallMakesButtonsOnlyWhereThePointerComes) {
    std::vector<module::ui::StallTile> many;
    for (std::uint16_t i = 0; i < 300; ++i) {
        many.push_back(tile(art::Folder{}, i));
    }
    auto* view = make_entering<StallView>(block::Stall{many, {}}, 360);
    // Counts anew on each call, so it can be asked before and after the pointer comes.
    const auto buttons = [&] {
        std::size_t n = 0;
        for (const auto& t : view->tiles()) {
            n += t->buttons.size();
        }
        return n;
    };
    // A tile is its pebble and its surface; no button yet.
    EXPECT_EQ(buttons(), 0u);
    // The search goes through all levels, so exactly 600 widgets also rules out a button made but
    // not listed in its tile.
    EXPECT_EQ(view->findChildren<QWidget*>().size(), 2u * 300);
    const auto entering = [&](std::size_t i) {
        return view->tiles()[i]->pebble->content().animation("opacity") != nullptr;
    };
    EXPECT_TRUE(entering(0));
    // With three columns, tile 33 opens the twelfth row, the last to enter, and tile 36 opens the
    // first row that simply stands there.
    EXPECT_TRUE(entering(3 * 11));
    EXPECT_FALSE(entering(3 * 12));
    EXPECT_FALSE(entering(299));
    auto& last = *view->tiles()[299];
    hover(last.surface, {10, 10});
    // The pointer on one tile makes that tile's button and none for the other 299.
    EXPECT_EQ(buttons(), 1u);
    ASSERT_EQ(last.buttons.size(), 1u);
    EXPECT_TRUE(last.buttons[0]->isVisible());
    EXPECT_EQ(last.buttons[0]->parentWidget(), last.pebble);
    // Placed where a button made with the tile was: 4 points in from the art's right end.
    EXPECT_EQ(last.buttons[0]->geometry().right() + 1,
              static_cast<int>(last.pebble->width()) - 6 - 4);
    last.buttons[0]->fire();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second.key, (module::ControlKey{"act", 50 + 299}));
}

TEST_F(Pressable, ABadgeMovesTheSubtitleAndADimmedTileStillLights) {
    // The first tile has a badge and the second is dimmed, so each serves as the plain case for
    // the other.
    auto* view = make_as<StallView>(
        block::Stall{{tile(art::Document{"pdf"}, 0, 1), tile(art::Link{}, 1, 0, 1)}, {}});
    const auto& badged = *view->tiles()[0];
    const auto& dimmed = *view->tiles()[1];
    // The badge moves the subtitle 11 points to the right, from 10 to 21.
    EXPECT_EQ(badged.subtitle.frame().x(), 21);
    EXPECT_EQ(dimmed.subtitle.frame().x(), 10);
    EXPECT_EQ(dimmed.pebble->content().model().opacity, 0.5);
    EXPECT_EQ(badged.glyph.text(), "pdf");
    EXPECT_FALSE(badged.glyph.hidden());
    EXPECT_TRUE(dimmed.glyph.hidden());
    // Its buttons are made when the pointer first comes.
    EXPECT_TRUE(dimmed.buttons.empty());
    hover(dimmed.surface, {10, 10});
    ASSERT_EQ(dimmed.buttons.size(), 1u);
    EXPECT_TRUE(dimmed.buttons[0]->isVisible());
    dimmed.buttons[0]->fire();
    press(dimmed.surface, {10, 10});
    release(dimmed.surface, {10, 10});
    // Two presses, two inputs: pressing the tile's button did not press the tile as well.
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[0].second.key, (module::ControlKey{"act", 51}));
    EXPECT_EQ(sent_[1].second.key, (module::ControlKey{"tile", 1}));
}

TEST_F(Pressable, APictureShowsAndAMissingOneLeavesThePlainArt) {
    test_support::TempFolder folder;
    const QString path = QString::fromStdString((folder.path() / "p.png").string());
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The picture must be on disk, or the rest would only test the missing case twice.
    ASSERT_TRUE(image.save(path));
    const block::Stall stall{
        {tile(art::Picture{path.toStdString()}, 0), tile(art::Picture{"/no/such.png"}, 1)}, {}};
    // Made without settling, so that the state before the picture arrives can be seen.
    auto* view = make_entering<StallView>(stall);
    // Read on a worker thread: shown once it is read.
    EXPECT_FALSE(view->tiles()[0]->has_picture);
    // The reading has to be over before settle(), or the checks after it would depend on how fast
    // the worker was.
    QThreadPool::globalInstance()->waitForDone();
    settle();
    EXPECT_TRUE(view->tiles()[0]->has_picture);
    EXPECT_FALSE(view->tiles()[0]->picture->model().hidden);
    EXPECT_TRUE(view->tiles()[0]->drawing->model().hidden);
    // A file that cannot be read leaves the drawn art in place and the picture layer hidden.
    EXPECT_FALSE(view->tiles()[1]->has_picture);
    EXPECT_TRUE(view->tiles()[1]->picture->model().hidden);
    // Read once: a newer stall keeps the picture without reading the file again.
    ASSERT_TRUE(QFile::remove(path));
    block::Stall renamed = stall;
    renamed.tiles[0].title = "Renamed";
    // The file is gone by now, so a second reading would fail and the picture would be lost.
    update(view, renamed);
    EXPECT_TRUE(view->tiles()[0]->has_picture);
    EXPECT_FALSE(view->tiles()[0]->picture->model().contents.isNull());
    // The folder is filled, the link thin, the others a muted stroke.
    EXPECT_TRUE(drawing_path({art::Picture{}}, {80, 54}).isEmpty());
    EXPECT_FALSE(drawing_path({art::Folder{}}, {80, 54}).isEmpty());
}

TEST_F(Pressable, TwoBlockButtonsShareARowTheSecondFlushRight) {
    auto* view = make_as<StallView>(
        block::Stall{{tile(art::Folder{}, 0)}, {act("Open", 0), act("Empty", 1)}});
    const QRectF open = in_column(view->buttons()[0]);
    const QRectF empty = in_column(view->buttons()[1]);
    EXPECT_EQ(open.x(), 20);
    // The block spans 20 to 340, and the second button ends exactly there whatever its width.
    EXPECT_EQ(empty.right(), 20 + 320);
    EXPECT_EQ(open.y(), empty.y());
    // Buttons show without tiles too, and a single one stands at the left.
    auto* alone = make_as<StallView>(block::Stall{{}, {act("Open", 0)}});
    EXPECT_EQ(in_column(alone->buttons()[0]).x(), 20);
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
