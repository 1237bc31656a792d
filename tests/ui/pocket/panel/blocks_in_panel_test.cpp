// Blocks in a card's panel: which blocks a view can take in place, how the
// panel's own kinds are laid out and what their controls send, the figure's
// roll, and the note sheet.

#include <gtest/gtest.h>

#include <QTest>
#include <deque>

#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/pocket/blocks/cup.hpp"
#include "ui/pocket/blocks_fixture.hpp"
#include "ui/pocket/note/note_view.hpp"
#include "ui/pocket/panel/block_view.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {
namespace {

namespace block = module::ui::block;
using module::ui::Block;
using module::ui::CardAction;
using module::ui::Row;

// Builds an action whose press sends the key made of the id and the index 0. It defaults to
// enabled and without an icon, so a test names only the parts it is about.
CardAction act(std::string label, std::string_view id, std::optional<std::uint8_t> icon = {},
               bool enabled = true) {
    return {std::move(label), module::ui::menu::Press{}, {id, 0}, enabled, icon};
}

// One block of every kind, in the block's order.
std::vector<Block> every_kind() {
    // The blocks are default-made, so a test over this list sees only what sets the kinds apart.
    // Facts is at index 2 here and Figure at 4, which is the reverse of their places in Kind.
    return {
        block::TextBox{}, block::Rows{},  block::Facts{},    block::Heading{}, block::Figure{},
        block::Actions{}, block::Text{},  block::Hint{},     block::Graph{},   block::Meters{},
        block::Shares{},  block::Cup{},   block::Choice{},   block::Toggle{},  block::Sentences{},
        block::Prompt{},  block::Pulse{}, block::Bars{},     block::Busiest{}, block::Charge{},
        block::Chips{},   block::Flows{}, block::Capacity{}, block::Checks{},  block::Day{},
        block::Dial{},    block::Pace{},  block::Note{},     block::Clips{},   block::Stall{}};
}

TEST(BlockShape, EachKindHasItsOwnAlternativeInTheViewsOrder) {
    const auto blocks = every_kind();
    ASSERT_EQ(blocks.size(), KIND_COUNT);
    for (const Block& b : blocks) {
        // The shape's alternative has to sit at the kind's number, not at the block's own index. A
        // failure prints the block's index, which finds the entry in every_kind().
        EXPECT_EQ(shape(b).index(), static_cast<std::size_t>(kind_of(b))) << b.index();
    }
    // Facts, heading, figure and actions trade places.
    EXPECT_EQ(kind_of(block::Figure{}), Kind::Figure);
    // These two numbers are written out because a plain cast of the block's index to Kind would
    // swap a figure and a table of facts.
    EXPECT_EQ(static_cast<int>(Kind::Figure), 2);
    EXPECT_EQ(static_cast<int>(Kind::Facts), 4);
    // Empty blocks of two kinds with equally empty contents still differ.
    EXPECT_NE(shape(block::Heading{}), shape(block::Text{}));
    EXPECT_NE(shape(block::Actions{}), shape(block::Facts{}));
}

TEST(BlockShape, KeysAndOptionalPartsCountTextsAndValuesDoNot) {
    const Row with_detail{"Coffee", {act("Go", "go")}, "soon", {"row", 1}};
    const Row plain{"Coffee", {act("Go", "go")}, std::nullopt, {"row", 1}};
    const Row renamed{"Tea", {act("Stop", "go")}, "later", {"row", 1}};
    // Three actions and two give the same shape because the count stops at two, the number of
    // buttons a row shows. A third action coming or going therefore needs no new view.
    const Row three{"Coffee", {act("a", "a"), act("b", "b"), act("c", "c")}, "soon", {"row", 1}};
    const Row two{"Coffee", {act("a", "a"), act("b", "b")}, "soon", {"row", 1}};
    struct Case {
        const char* what;
        Block a;
        Block b;
        bool same;
    };
    // Equal shapes mean that a standing view can take the new block in place. Titles, labels and
    // the chosen index may change freely, but keys and the presence of a detail, note or button
    // may not. A choice's options are the exception among texts: replacing "b" with "c" changes
    // the shape though the count stays 2. A cup is the other extreme, with one shape even when its
    // action's key changes.
    const std::vector<Case> cases = {
        {"rows whose titles change", block::Rows{{with_detail}}, block::Rows{{renamed}}, true},
        {"a row losing its detail", block::Rows{{with_detail, with_detail}},
         block::Rows{{with_detail, plain}}, false},
        {"actions counted up to two", block::Rows{{three}}, block::Rows{{two}}, true},
        {"a toggle gaining a detail", block::Toggle{"On", {}, {"t", 0}, false},
         block::Toggle{"On", "now", {"t", 0}, true}, false},
        {"a toggle flipped", block::Toggle{"On", {}, {"t", 0}, false},
         block::Toggle{"Off", {}, {"t", 0}, true}, true},
        {"a choice whose options change", block::Choice{"Look", {"a", "b"}, {"c", 0}, 0},
         block::Choice{"Look", {"a", "c"}, {"c", 0}, 0}, false},
        {"a choice chosen otherwise", block::Choice{"Look", {"a", "b"}, {"c", 0}, 0},
         block::Choice{"Feel", {"a", "b"}, {"c", 0}, 1}, true},
        {"a figure gaining a button", block::Figure{"1", "1", "", {act("Less", "l"), {}, {}}},
         block::Figure{"1", "1", "", {act("Less", "l"), act("More", "m"), {}}}, false},
        {"a text box of another key", block::TextBox{"a", "", "", {"x", 0}, {}, 2},
         block::TextBox{"a", "", "", {"y", 0}, {}, 2}, false},
        {"facts of another count", block::Facts{{{"a", "1"}}},
         block::Facts{{{"a", "1"}, {"b", "2"}}}, false},
        {"a cup whatever it holds", block::Cup{"a", "b", "c", act("x", "x"), 0.2F, 0},
         block::Cup{"d", "e", "f", act("y", "y"), 0.9F, 1}, true},
        {"a pace losing its note", block::Pace{"p", {}, "note"}, block::Pace{"p", {}, {}}, false},
        {"a note of another key", block::Note{"t", "h", "x", "f", {"note", 0}, 280},
         block::Note{"t", "h", "y", "f", {"note", 1}, 280}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape(c.a) == shape(c.b), c.same) << c.what;
    }
}

class PanelBlocks : public test_support::BlocksTest {
  protected:
    // The views go before the base fixture is torn down. Left to the member's own destructor they
    // would outlive that step, since members are destroyed only after TearDown has run.
    void TearDown() override {
        views_.clear();
        BlocksTest::TearDown();
    }
    // The view for the block, placed at (20, 20) in the width.
    BlockView& made(const Block& b, double width = 320) {
        // The new view is stored before it is placed, and the returned reference points into the
        // deque. Adding at a deque's end leaves references to its elements valid, so a test may
        // hold one view while it makes another.
        views_.push_back(make_block(column_, b, context_));
        BlockView& v = views_.back();
        heights_.push_back(place_block(v, 20, 20, width));
        settle();
        return v;
    }
    // Gives the height of the latest block placed through made(). It needs at least one such call,
    // and a test that calls place_block itself must use that call's own result.
    double height() const { return heights_.back(); }
    // A paint-free check of what a label draws.
    static std::string shown(const design::views::label::Label& label) { return label.shown(); }

    std::deque<BlockView> views_;
    std::vector<double> heights_;
};

TEST_F(PanelBlocks, RowsStandFortyPointsHighSixApartWithTwoButtonsAtMost) {
    const block::Rows rows{{{"Coffee", {act("a", "a"), act("b", "b"), act("c", "c")}, {}, {"r", 0}},
                            {"Tea", {}, "at four", {"r", 1}}}};
    auto* view = made(rows).as<RowsBlock>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rows().size(), 2u);
    EXPECT_EQ(view->rows()[0].buttons.size(), 2u);
    // Short texts still stand 40 high; a title over a detail takes their
    // height and 18 points.
    const auto& tea = view->rows()[1];
    // The sum is rounded up before the floor of 40 is applied. Two texts of 10 points give 10 + 18
    // + 10 = 38, so the row stands 40 high; two of 14 give 46.
    const double tea_h =
        std::max(std::ceil(tea.title->size().height() + 18 + tea.detail->size().height()), 40.0);
    EXPECT_EQ(height(), 40 + 6 + tea_h);
    // Line ends are counted from the column's top and not the block's. The block starts at 20, so
    // the first row ends at 20 + 40 = 60 and the second starts 6 lower, at 66.
    EXPECT_EQ(view->line_ends(), (std::vector<double>{60, 66 + tea_h}));
    EXPECT_EQ(view->rows()[0].pebble->accessibleName(), QStringLiteral("Coffee"));
    EXPECT_EQ(view->rows()[1].pebble->accessibleName(), QStringLiteral("Tea, at four"));
    // The last button ends 12 points inside the row, the other 6 before it.
    const QRectF second = view->rows()[0].buttons[1]->frame();
    const QRectF first = view->rows()[0].buttons[0]->frame();
    // A button's frame is offset by the view's child origin, which has to come off before
    // comparing with the row's own measures. The same offset serves for x and y here. A 28-point
    // button in a 40-point row then leaves 6 points above it.
    const double inside = design::views::View::child_origin().x();
    EXPECT_EQ(second.right() - inside, 320 - 12);
    EXPECT_EQ(first.right(), second.left() - 6);
    EXPECT_EQ(second.height(), 28);
    EXPECT_EQ(second.top() - inside, 6);
}

TEST_F(PanelBlocks, APressOnARowButtonSendsItsKey) {
    auto* view = made(block::Rows{{{"Coffee", {act("Go", "go")}, {}, {"r", 0}}}}).as<RowsBlock>();
    view->rows()[0].buttons[0]->fire();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second, (module::Input{{"go", 0}, module::Press{}}));
    ASSERT_TRUE(context_.roll->has_value());
    // The press also leaves a cue in the shared context, pointing up for this button. A figure
    // reads that cue on its next update to decide whether and which way to roll.
    EXPECT_FALSE((*context_.roll)->down);
}

TEST_F(PanelBlocks, AFactStaysOnOneLineWhileBothFitTwelvePointsApart) {
    const block::Facts facts{{{"Cycles", "412"}}};
    auto& probe = made(facts);
    const auto& pair = probe.as<FactsBlock>()->pairs()[0];
    // The first view is made only to measure the texts. The 24 is a 12-point margin on each side:
    // a label of 40 and a value of 30 need 40 + 12 + 30 + 24 = 106 points, and at 105 the pair
    // must break.
    const double fits = pair.label->natural_width() + 12 + pair.value->natural_width() + 24;
    struct Case {
        double width;
        bool one_line;
    };
    // The exact fit and one point less pin the limit from both sides, so a comparison that is off
    // by one at the boundary fails one of the two.
    for (const Case c : {Case{fits, true}, Case{fits - 1, false}}) {
        auto* view = made(facts, c.width).as<FactsBlock>();
        const auto& p = view->pairs()[0];
        const double lh = p.label->size().height();
        if (c.one_line) {
            EXPECT_EQ(p.value->frame().right(), c.width - 12) << c.width;
            EXPECT_EQ(p.value->frame().y(), p.label->frame().y()) << c.width;
            EXPECT_EQ(height(), std::max(std::ceil(9 + lh + 9), 40.0));
        } else {
            // Once broken, the value moves to the left margin and stands on top of the label, its
            // bottom edge touching the label's top, so the height grows by the value's height
            // alone.
            EXPECT_EQ(p.value->frame().x(), 12) << c.width;
            EXPECT_EQ(p.value->frame().bottom(), p.label->frame().y()) << c.width;
            EXPECT_EQ(height(), std::max(std::ceil(9 + lh + p.value->size().height() + 9), 40.0));
        }
    }
}

TEST_F(PanelBlocks, AFigureIsFortyHighPlusItsCaptionAndItsLowerButton) {
    struct Case {
        const char* caption;
        bool lower;
    };
    for (const Case c :
         {Case{"", false}, Case{"", true}, Case{"left", false}, Case{"left", true}}) {
        block::Figure figure{"12:00", "twelve minutes", c.caption, {}};
        if (c.lower) {
            // The third place holds the button under the figure; the first two are the ones at its
            // sides. An empty place means no button.
            figure.buttons[2] = act("Start", "start");
        }
        auto* view = made(figure).as<FigureBlock>();
        // A caption adds its own height and 2 points, and the lower button adds 48. With a caption
        // 15 points high that is 42 + 15 = 57, or 105 with the button; an empty caption is hidden
        // and takes no room.
        const double e = *c.caption == 0 ? 40 : 42 + view->caption().size().height();
        EXPECT_EQ(height(), c.lower ? e + 48 : e) << c.caption << c.lower;
        EXPECT_EQ(view->caption().hidden(), *c.caption == 0);
    }
}

TEST_F(PanelBlocks, AFiguresSideButtonsKeepTheirPlaceForShortValues) {
    const auto figure = [](std::string value) {
        return block::Figure{
            std::move(value), "", "", {act("Less", "l", 24), act("More", "m", 23), {}}};
    };
    auto* short_value = made(figure("5")).as<FigureBlock>();
    auto* long_value = made(figure("25:00")).as<FigureBlock>();
    // Both figures are placed at the same spot and width, so their frames can be compared
    // directly. They agree only if the room kept for the value is the same for "5" as for "25:00";
    // otherwise the buttons would shift under the pointer as the value changes.
    EXPECT_EQ(short_value->buttons()[0]->frame(), long_value->buttons()[0]->frame());
    EXPECT_EQ(short_value->buttons()[1]->frame(), long_value->buttons()[1]->frame());
    // Either stands at least 16 points beyond half the reserved width.
    EXPECT_LT(short_value->buttons()[0]->frame().right(), 160 - 16);
}

TEST_F(PanelBlocks, AFigureRollsItsNewValueInOnlyJustAfterAPress) {
    struct Case {
        double after;
        bool down;
        bool rolls;
    };
    // The press leaves a cue, the clock moves on, and the update with a new value uses the cue if
    // it is still fresh. The limit lies between 0.3 and 0.5, and both directions are tried inside
    // it.
    for (const Case c : {Case{0.3, true, true}, Case{0.3, false, true}, Case{0.5, true, false}}) {
        block::Figure figure{"5:00", "", "", {act("Less", "l", 24), act("More", "m", 23), {}}};
        auto& v = made(figure);
        auto* view = v.as<FigureBlock>();
        view->buttons()[c.down ? 0 : 1]->fire();
        advance(c.after);
        figure.value = c.down ? "4:00" : "6:00";
        v.update(figure, context_);
        EXPECT_EQ(view->value().text(), figure.value);
        // The cue goes even when it came too late to roll. Kept, it could be taken for the cause
        // of a later change.
        EXPECT_FALSE(context_.roll->has_value()) << "the cue is emptied";
        const auto rise = view->value().layer()->animation("transform.translation.y");
        EXPECT_EQ(rise != nullptr, c.rolls) << c.after;
        if (rise) {
            const auto* frames = dynamic_cast<const layer::KeyframeAnimation*>(rise.get());
            ASSERT_NE(frames, nullptr);
            // The new value starts 7 points off its place and ends at 0. The sign follows the
            // button pressed, negative for the first button and positive for the second.
            EXPECT_DOUBLE_EQ(*layer::number(frames->values.front()), c.down ? -7 : 7);
            EXPECT_DOUBLE_EQ(*layer::number(frames->values.back()), 0);
            EXPECT_DOUBLE_EQ(frames->duration, roll_duration());
            EXPECT_EQ(view->old_value().text(), "5:00");
        }
    }
    EXPECT_GE(roll_duration(), 0.09);
    EXPECT_LT(roll_duration(), 1);
}

TEST_F(PanelBlocks, ClickingASwitchRowsTextFlipsItUnlessDisabled) {
    auto* view =
        made(block::Toggle{"Sounds", "when it talks", {"sounds", 0}, false}).as<ToggleBlock>();
    // The click lands on the row's text and not on the switch, which checks that the whole row
    // passes it on. The input carries the state after the flip, so a module can take it as it
    // stands.
    QTest::mouseClick(&view->click(), Qt::LeftButton, {}, QPoint(30, 20));
    settle();
    EXPECT_TRUE(view->toggle().on());
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second, (module::Input{{"sounds", 0}, module::Toggle{true}}));
    // With the switch disabled the same click must change neither side: the switch stays on and no
    // second input is sent.
    view->toggle().set_enabled(false);
    QTest::mouseClick(&view->click(), Qt::LeftButton, {}, QPoint(30, 20));
    settle();
    EXPECT_TRUE(view->toggle().on());
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_GE(height(), 37);
}

TEST_F(PanelBlocks, ATextBoxHasTwoLinesAtLeastAndTakesTheExtraHeight) {
    const block::TextBox box{"Name", "", "Jo", {"name", 0}, 20, 1};
    // The view is made by hand because it is placed twice, the second time with 30 points of extra
    // height. All of that goes into the block: 62 + 30 = 92.
    views_.push_back(make_block(column_, box, context_));
    EXPECT_EQ(place_block(views_.back(), 16, 0, 300), 62);
    EXPECT_EQ(place_block(views_.back(), 16, 0, 300, 30), 92);
    auto* view = views_.back().as<TextBoxBlock>();
    EXPECT_EQ(view->box().text_view()->limit, 20u);
    std::vector<std::string> saved;
    view->on_save = [&](const std::string& text) { saved.push_back(text); };
    // Setting the text sends nothing by itself; done() commits it. The commit reaches both on_save
    // and the module, once each.
    view->box().set_text("Jojo");
    view->box().done();
    EXPECT_EQ(saved, std::vector<std::string>{"Jojo"});
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second, (module::Input{{"name", 0}, module::Text{"Jojo"}}));
}

TEST_F(PanelBlocks, ActionsFlowIntoCentredRows) {
    block::Actions actions;
    for (const char* label : {"Start", "Pause", "Reset", "Skip"}) {
        actions.actions.push_back(act(label, "x"));
    }
    auto* view = made(actions, 150).as<ActionsBlock>();
    const auto& b = view->buttons();
    const double inside = design::views::View::child_origin().x();
    // The row count is read back from the last button's top, since rows repeat every 28 + 6 = 34
    // points. A top of 34 means two rows, and so a height of 2 * 28 + 6 = 62.
    const double rows =
        b.back()->frame().top() - inside == 0 ? 1 : 1 + (b.back()->frame().top() - inside) / 34;
    EXPECT_GT(rows, 1);
    EXPECT_EQ(height(), rows * 28 + (rows - 1) * 6);
    // The first row is centred in the width.
    const double left = b[0]->frame().left() - inside;
    double right = b[0]->frame().right() - inside;
    // Buttons that share the first one's top are in its row, so the loop ends with the right edge
    // of that row's last button. The margins left and right of the row must then agree within a
    // point.
    for (const auto* each : b) {
        if (each->frame().top() == b[0]->frame().top()) {
            right = each->frame().right() - inside;
        }
    }
    EXPECT_NEAR(left, 150 - right, 1);
}

TEST_F(PanelBlocks, TheCupStandsCentredAndANoteAtTheOrigin) {
    made(block::Cup{"Awake", "on", "awake", act("x", "x"), 0.5F, 0}, 300);
    // The cup keeps its 132 points and shares out the rest of the width: (300 - 132) / 2 = 84 on
    // each side, added to the block's x of 20.
    EXPECT_EQ(views_.back().view()->frame(), QRectF(20 + 84, 20, 132, 132));
    EXPECT_EQ(height(), 132);
    made(block::Note{"Note", "Write", "", "Clear", {"note", 0}, 280}, 300);
    // The note ignores the (20, 20) it was placed at and takes the origin.
    EXPECT_EQ(views_.back().view()->frame().topLeft(), QPointF(0, 0));
    EXPECT_EQ(views_.back().views().size(), 1u);
}

TEST_F(PanelBlocks, DroppingABlockViewRetiresItsWidget) {
    QPointer<QWidget> widget;
    {
        auto v = make_block(column_, block::Heading{"Today"}, context_);
        widget = v.view();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), column_);
    }
    // The widget is hidden at once but deleted later, so it can still be asked here. Qt holds
    // deferred deletions back for the event loop, and they are sent by hand below so that the
    // QPointer turns null within the test.
    EXPECT_FALSE(widget->isVisible());
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

class NoteSheet : public PanelBlocks {
  protected:
    note_sheet::NoteView* note(std::string text, std::uint64_t limit = 280) {
        auto& v =
            made(block::Note{"Note", "Write here", std::move(text), "Clear", {"note", 0}, limit});
        auto* view = v.as<note_sheet::NoteView>();
        // The sheet is laid out again as a 300-point square, because a note gets its size from its
        // sheet and not from the column's width.
        view->place_sheet(300, 300);
        return view;
    }
    static double stroke_end(const note_sheet::NoteView& view) {
        // A missing stroke end reads as -1, which no test expects, so it cannot pass for an empty
        // ring.
        return layer::number(view.ring().value("strokeEnd")).value_or(-1);
    }
};

TEST_F(NoteSheet, CountsCharactersAgainstTheLimit) {
    struct Case {
        std::string text;
        std::uint64_t limit;
        std::string count;
        double ring;
    };
    // Code points are counted, not bytes and not what the eye sees as one letter. "café" with a
    // frog after a space is 6, though it takes 10 bytes, while an e with a separate accent is 2. A
    // limit of 0 counts as 1, which avoids a division by zero, and the ring stops at full: 3 / 1
    // gives 1.
    const std::vector<Case> cases = {
        {"", 280, "0 / 280", 0},
        {std::string(140, 'a'), 280, "140 / 280", 0.5},
        {"caf\xC3\xA9 \xF0\x9F\x90\xB8", 280, "6 / 280", 6.0 / 280},  // é and a frog: one each
        {"e\xCC\x81", 280, "2 / 280", 2.0 / 280},                     // e and a combining accent
        {"abc", 0, "3 / 1", 1},
    };
    for (const Case& c : cases) {
        auto* view = note(c.text, c.limit);
        EXPECT_EQ(shown(view->count()), c.count) << c.text;
        EXPECT_NEAR(stroke_end(*view), c.ring, 1e-9) << c.text;
    }
}

TEST_F(NoteSheet, TypingFollowsAtOnce) {
    auto* view = note("");
    view->text_box().focus();
    QTest::keyClicks(view->text_box().text_view(), QString(140, 'x'));
    EXPECT_EQ(shown(view->count()), "140 / 280");
    EXPECT_DOUBLE_EQ(stroke_end(*view), 0.5);
    // Each key sets the ring straight to its new end. An animation here would leave it trailing
    // behind the typing; only clearing runs it.
    EXPECT_EQ(view->ring().animation("strokeEnd"), nullptr);
}

TEST_F(NoteSheet, ClearingSavesTheEmptyNoteFocusesTheBoxAndRunsTheRingBack) {
    auto* view = note(std::string(200, 'x'));
    view->clear().press_surface()->fire();
    EXPECT_EQ(view->text_box().text(), "");
    EXPECT_TRUE(view->text_box().focused() || view->text_box().text_view()->hasFocus());
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second, (module::Input{{"note", 0}, module::Text{""}}));
    EXPECT_EQ(shown(view->count()), "0 / 280");
    // The ring's stored value is 0 at once, while the animation only shows the way back from 200 /
    // 280. Reading the value during the run therefore gives the final state.
    EXPECT_DOUBLE_EQ(stroke_end(*view), 0);
    const auto run = view->ring().animation("strokeEnd");
    ASSERT_NE(run, nullptr);
    EXPECT_DOUBLE_EQ(run->duration, 0.25);
}

TEST_F(NoteSheet, ALowSheetGivesTheBoxNoHeightAndKeepsTheRest) {
    auto* view = note("hello");
    const double t = view->title().size().height();
    // The title stands 20 points above the sheet's bottom, so its top is at t + 80 - 20 - t = 60
    // whatever the font's height. What is left above is too little for the box, whose height stops
    // at 0 instead of turning negative.
    view->place_sheet(300, t + 80);
    EXPECT_EQ(view->text_box().size().height(), 0);
    EXPECT_EQ(view->title().frame().x(), 20);
    EXPECT_EQ(view->title().frame().y(), std::round(t + 80 - 20 - t));
    EXPECT_EQ(view->count().frame().x(), 48);
}

}  // namespace
}  // namespace quenlo::ui::pocket::panel

namespace quenlo::ui::pocket::panel {
namespace {

TEST_F(PanelBlocks, TheCupAsksForTheOppositeOfItsSwitchOrElseOfItsOwnState) {
    struct Case {
        const char* what;
        module::ui::MenuKind kind;
        std::uint8_t state;
        bool sent;
    };
    // In the first two cases the switch and the cup's own state disagree, which shows that the
    // switch wins: off with state 1 still asks for true. Only an action without a switch falls
    // back on the state, where 1 asks for false and 0 for true.
    const std::vector<Case> cases = {
        {"a switch that is off", module::ui::menu::Switch{false}, 1, true},
        {"a switch that is on", module::ui::menu::Switch{true}, 0, false},
        {"no switch state, keeping awake", module::ui::menu::Press{}, 1, false},
        {"no switch state, not keeping awake", module::ui::menu::Press{}, 0, true},
    };
    for (const Case& c : cases) {
        // The list of sent inputs is shared by all the cases, so it is emptied first; otherwise
        // the check for exactly one input would fail from the second case on.
        sent_.clear();
        const block::Cup cup{
            "Awake", "on", "awake", {"Keep awake", c.kind, {"awake", 0}, true, {}}, 0.5F, c.state};
        auto* view = made(cup).as<blocks::CupBlock>();
        view->press_surface()->fire();
        ASSERT_EQ(sent_.size(), 1u) << c.what;
        EXPECT_EQ(sent_[0].second, (module::Input{{"awake", 0}, module::Toggle{c.sent}})) << c.what;
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::panel
