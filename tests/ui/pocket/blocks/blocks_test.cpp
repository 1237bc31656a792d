// Every kind of block drawn for its table of values (empty, typical,
// extreme, NaN, long English and French texts): something shows where it
// must, the accent's ink shows where a value fills and not where none does,
// long texts stay inside the frame, and a second update with the same block
// paints nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <limits>
#include <map>
#include <string>

#include "ui/design/palette.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/view.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/blocks_fixture.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

namespace block = module::ui::block;
namespace piece = module::ui::piece;
namespace art = module::ui::art;
using module::ui::Block;
using module::ui::CardAction;

// Compares false with everything, itself included, so a clamp written with comparisons can let it
// through to the layout or the painter.
const float NaN = std::numeric_limits<float>::quiet_NaN();
// Put into several fields of one block at once, so that texts sharing a row compete for its width.
const std::string EN =
    "A remarkably long piece of text that keeps going well past the room it was given";
// The accented letters and the curly apostrophe take more than one byte in UTF-8, so a text cut by
// bytes could split a character.
const std::string FR =
    "Un texte particulièrement long qui continue bien au-delà de la place qu’on lui a donnée";

CardAction act(std::string label, std::uint32_t item, std::optional<std::uint8_t> icon = {}) {
    return {std::move(label), module::ui::menu::Press{}, {"act", item}, true, icon};
}

// A sawtooth in sevenths that never reaches 1: ramp(9) runs from 0 by 1/7 up to 6/7, then gives 0
// and 1/7 again.
std::vector<float> ramp(std::size_t n) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(static_cast<float>(i % 7) / 7.0f);
    }
    return out;
}

struct Case {
    // Also the key into accent_shown, so a case renamed here alone silently loses its colour
    // check.
    std::string name;
    Block block;
    // Draws nothing at all (an empty list).
    bool blank = false;
    // Switches on the checks that nothing runs past the frame's sides; other cases are not held to
    // that.
    bool long_text = false;
};

// Times are minutes since midnight: the typical case labels 9:00 to 11:00 and runs from 540 to
// 660, with now at 600, which is 10:00.
module::ui::Day day_of(std::vector<std::string> lines, std::vector<module::ui::DayEvent> events,
                       std::uint32_t from, std::uint32_t to, std::optional<std::uint32_t> now) {
    module::ui::Day d;
    d.title = "Today";
    d.caption = "Tuesday";
    d.lines = std::move(lines);
    d.events = std::move(events);
    d.from = from;
    d.to = to;
    d.now = now;
    return d;
}

// The preview fills two fields, so it is copied, while the list is used once and moved. With both
// empty the fixed texts and actions remain, which is why the empty case is not marked blank.
block::Clips clips_of(std::string preview, std::vector<module::ui::Clip> list) {
    return {"Last copied",        preview,     preview,         {"copied", 0}, false,
            act("Copy again", 1), "now",       std::move(list), "Copy",        "1 of 20",
            act("Clear", 2),      std::nullopt};
}

// Spoken text, note and action are fixed, so sentences differ only in their pieces and in the slot
// flag.
module::ui::Sentence sentence_of(std::vector<module::ui::Piece> pieces, bool slot) {
    module::ui::Sentence s;
    s.pieces = std::move(pieces);
    s.text = "spoken";
    s.note = "a note";
    s.action = act("Remove", 9, 9);
    s.slot = slot;
    return s;
}

// The order of the rows carries no meaning, as the loop removes one view before it makes the next.
// A new row needs a name of its own, since the trace and the colour check both go by it.
std::vector<Case> table() {
    std::vector<Case> cases;
    // The defaults fit the common row: something must be drawn, and overflow is not checked.
    const auto add = [&](std::string name, Block b, bool blank = false, bool long_text = false) {
        cases.push_back({std::move(name), std::move(b), blank, long_text});
    };
    using module::ui::Graph;
    // Not marked blank: a graph without samples still has to draw something.
    add("graph empty", block::Graph{});
    add("graph typical", block::Graph{{"Processor", "23 %", "now", "", ramp(30), {}, 1, 1, 19}});
    // Samples of 9e9 and -5 lie far outside the 0 to 1 that the typical ramp keeps to, so a scale
    // taken from them squeezes the rest flat or turns negative unless it is held.
    add("graph extreme", block::Graph{{"Heat", "x", "", "", {0, 9e9f, -5}, ramp(3), 0, 9, 200}});
    // Two samples in one list and one in the other, so the second cannot be read with the first
    // one's index.
    add("graph nan", block::Graph{{"Memory", "—", "", "", {NaN, NaN}, {NaN}, NaN, 1, {}}});
    add("graph long en", block::Graph{{EN, EN, EN, EN, ramp(5), {}, 1, 1, 35}}, false, true);
    add("graph long fr", block::Graph{{FR, FR, FR, FR, ramp(5), {}, 1, 1, 35}}, false, true);

    using module::ui::Meter;
    // No meters means no height at all, unlike the empty graph, which keeps its frame.
    add("meters empty", block::Meters{}, true);
    add("meters typical", block::Meters{{{"Memory", "62 %", "of 16 GB", 0.62f, 1, 35, 0},
                                         {"Heat", "Warm", "", 0.4f, 3, 0, 5}}});
    // A fill is a share of 1, as 62 % is 0.62, so 7 asks for 700 %. The frame has to stay finite
    // and something has to show; ink beyond the sides is not looked for in this row.
    add("meters extreme", block::Meters{{{"Over", "x", "", 7, 2, 250, 200}}});
    add("meters nan", block::Meters{{{"?", "?", "?", NaN, 1, 0, 0}}});
    add("meters long en",
        block::Meters{{{EN, EN, EN, 0.5f, 1, 35, 0}, {EN, EN, EN, 0.5f, 1, 0, 0}}}, false, true);
    add("meters long fr",
        block::Meters{{{FR, FR, FR, 0.5f, 1, 35, 0}, {FR, FR, FR, 0.5f, 1, 0, 0}}}, false, true);

    using module::ui::Share;
    add("shares empty", block::Shares{});
    add("shares typical", block::Shares{{{"Firefox", "31 %", "firefox", 0.31f},
                                         {"Terminal", "12 %", std::nullopt, 0.12f}}});
    // The path leads to no file, and the row has to be drawn all the same. The shares, 9 and -1,
    // lie on either side of the range from 0 to 1.
    add("shares extreme",
        block::Shares{{{"", "", "/nowhere/at/all.desktop", 9}, {"0", "0", {}, -1}}});
    add("shares nan", block::Shares{{{"?", "?", std::nullopt, NaN}}});
    add("shares long en", block::Shares{{{EN, EN, std::nullopt, 0.5f}}}, false, true);
    add("shares long fr", block::Shares{{{FR, FR, std::nullopt, 0.5f}}}, false, true);

    // One flag sets both the switch and the last number, as 0 or 1, so the two cannot disagree
    // within a case.
    const auto cup = [](std::string title, std::string caption, float fill, bool on) {
        return block::Cup{
            std::move(title),
            std::move(caption),
            "spoken",
            CardAction{"Keep awake", module::ui::menu::Switch{on}, {"awake", 0}, true, {}},
            fill,
            static_cast<std::uint8_t>(on)};
    };
    // Both texts are empty and nothing is filled, yet the block must still leave ink.
    add("cup empty", cup("", "", 0, false));
    add("cup typical", cup("Time left", "42 min", 0.4f, true));
    add("cup extreme", cup("Time left", "9 h", 40, true));
    add("cup nan", cup("Time left", "?", NaN, true));
    add("cup long en", cup(EN, EN, 0.5f, true), false, true);
    add("cup long fr", cup(FR, FR, 0.5f, true), false, true);

    add("sentences empty", block::Sentences{}, true);
    // The first sentence has a field with three actions, the second a field with none and the slot
    // flag set, so both forms are drawn in one column.
    add("sentences typical",
        block::Sentences{
            {sentence_of(
                 {piece::Words{"When the battery falls below"},
                  piece::Field{"20 %", {act("Change", 1), act("Less", 2, 24), act("More", 3, 11)}},
                  piece::Words{", tell me."}},
                 false),
             sentence_of({piece::Words{"When"}, piece::Field{"a call", {}}}, true)}});
    add("sentences long en",
        block::Sentences{{sentence_of({piece::Words{EN}, piece::Field{EN, {act(EN, 1)}}}, false)}},
        false, true);
    // The long French sentence is a slot and the long English one is not, so both forms are
    // measured with a long text.
    add("sentences long fr",
        block::Sentences{{sentence_of({piece::Words{FR}, piece::Field{FR, {act(FR, 1)}}}, true)}},
        false, true);

    add("prompt empty", block::Prompt{});
    add("prompt typical",
        block::Prompt{"Tell me when…", {act("the battery is low", 0), act("a call", 1)}});
    // A short action follows the long one, whose label must not push it past the frame.
    add("prompt long en", block::Prompt{EN, {act(EN, 0), act("short", 1)}}, false, true);
    add("prompt long fr", block::Prompt{FR, {act(FR, 0)}}, false, true);

    add("pulse empty", block::Pulse{});
    add("pulse typical", block::Pulse{"Processor", "23 %", "busy", "spoken", ramp(40), 1, 1});
    add("pulse extreme", block::Pulse{"x", "x", "", "", {0, 40, -4}, 0, 9});
    add("pulse nan", block::Pulse{"x", "x", "", "", {NaN, NaN}, NaN, 1});
    add("pulse long en", block::Pulse{EN, EN, EN, EN, ramp(4), 1, 1}, false, true);
    add("pulse long fr", block::Pulse{FR, FR, FR, FR, ramp(4), 1, 1}, false, true);

    using module::ui::FlatBar;
    using module::ui::Series;
    add("bars empty", block::Bars{}, true);
    // One bar carries a series of samples and its neighbours none, so the two forms have to get
    // along in one list.
    add("bars typical",
        block::Bars{{FlatBar{"Memory", "9.8 GB", std::nullopt, 0.61f, 1},
                     FlatBar{"Disk", "1 MB/s", Series{ramp(9), ramp(9), "Disk"}, 0, 1},
                     FlatBar{"Cores", "4", std::nullopt, 0.5f, 3}}});
    // The second bar's series has two samples in its first list and none in its second, so code
    // that read them in pairs would run off the end.
    add("bars extreme", block::Bars{{FlatBar{"Over", "", std::nullopt, 9, 2},
                                     FlatBar{"One", "", Series{{0, 9}, {}, ""}, 0, 200}}});
    add("bars nan", block::Bars{{FlatBar{"?", "?", Series{{NaN, NaN}, {NaN}, ""}, NaN, 1}}});
    add("bars long en", block::Bars{{FlatBar{EN, EN, std::nullopt, 0.5f, 1}}}, false, true);
    add("bars long fr", block::Bars{{FlatBar{FR, FR, std::nullopt, 0.5f, 1}}}, false, true);

    add("busiest empty", block::Busiest{}, true);
    add("busiest typical",
        block::Busiest{{{"Firefox", "38 %", {}, 0.38f}, {"Music", "3 %", {}, 0.03f}}});
    // 1e30 is finite, but its square overflows a float to infinity. Next to it stands a plain 0,
    // so one list holds both nothing and far too much.
    add("busiest extreme", block::Busiest{{{"Idle", "0", {}, 0}, {"Huge", "x", {}, 1e30f}}});
    add("busiest nan", block::Busiest{{{"?", "?", {}, NaN}}});
    add("busiest long en", block::Busiest{{{EN, EN, {}, 0.5f}}}, false, true);
    add("busiest long fr", block::Busiest{{{FR, FR, {}, 0.5f}}}, false, true);

    add("charge empty", block::Charge{});
    add("charge typical", block::Charge{"84 %", "charging", "84 %, charging", 0.84f, true, 3});
    add("charge extreme", block::Charge{"x", "", "", 9, false, 200});
    add("charge nan", block::Charge{"?", "", "", NaN, true, 2});
    add("charge long en", block::Charge{EN, EN, EN, 0.5f, false, 3}, false, true);
    add("charge long fr", block::Charge{FR, FR, FR, 0.5f, false, 3}, false, true);

    using module::ui::Fact;
    add("chips empty", block::Chips{}, true);
    add("chips typical", block::Chips{{Fact{"Cycles", "412"}, Fact{"Health", "91 %"}}});
    add("chips long en", block::Chips{{Fact{EN, EN}, Fact{EN, EN}}}, false, true);
    add("chips long fr", block::Chips{{Fact{FR, FR}, Fact{FR, FR}}}, false, true);

    using module::ui::Flow;
    add("flows empty", block::Flows{});
    add("flows typical",
        block::Flows{
            {"KB/s", "412", ramp(30)}, {"KB/s", "38", ramp(30)}, "Online", "Minute", "spoken", 1});
    // Both lines reach 50, but at opposite ends, so they cross halfway.
    add("flows extreme", block::Flows{{"", "9", {0, 50}}, {"", "9", {50, 0}}, "", "", "", 0});
    add("flows nan", block::Flows{{"", "?", {NaN, NaN}}, {"", "?", {NaN}}, "", "", "", NaN});
    add("flows long en", block::Flows{{EN, EN, ramp(3)}, {EN, EN, ramp(3)}, EN, EN, EN, 1}, false,
        true);
    add("flows long fr", block::Flows{{FR, FR, ramp(3)}, {FR, FR, ramp(3)}, FR, FR, FR, 1}, false,
        true);

    add("capacity empty", block::Capacity{});
    add("capacity typical",
        block::Capacity{"182 GB free", "of 512 GB", {0.55f, 0.7f}, "Used", "Free", "s", 0.64f, 1});
    // The list goes out of range on both sides, with -3 and 7, before an ordinary 0.5.
    add("capacity extreme", block::Capacity{"Full", "", {-3, 7, 0.5f}, "", "", "", 9, 2});
    add("capacity nan", block::Capacity{"?", "", {NaN}, "", "", "", NaN, 1});
    add("capacity long en", block::Capacity{EN, EN, {0.5f}, EN, EN, EN, 0.5f, 1}, false, true);
    add("capacity long fr", block::Capacity{FR, FR, {0.5f}, FR, FR, FR, 0.5f, 1}, false, true);

    using module::ui::Check;
    add("checks empty", block::Checks{}, true);
    add("checks typical",
        block::Checks{{Check{"Water the plants", "Home", "overdue", act("Done", 0), 0},
                       Check{"Call Léa", {}, {}, act("Done", 1), 0}}});
    add("checks long en", block::Checks{{Check{EN, EN, EN, act("Done", 0), 0}}}, false, true);
    add("checks long fr", block::Checks{{Check{FR, FR, FR, act("Done", 0), 0}}}, false, true);

    using module::ui::DayEvent;
    // From and to are both 0, so a division by the span between them would give NaN or infinity.
    // The title is still set, and the row is not marked blank.
    add("day empty", block::Day{day_of({}, {}, 0, 0, std::nullopt)});
    add("day typical", block::Day{day_of({"9:00", "10:00", "11:00"},
                                         {DayEvent{"Stand-up", "s", "Work",
                                                   std::array<std::uint8_t, 3>{1, 2, 3}, 570, 585}},
                                         540, 660, 600)});
    // Beyond the 1440 minutes of a day: the event starts at 2000, the span ends at 5000, and now,
    // at 9999, lies past even that.
    add("day extreme",
        block::Day{day_of({"9:00"}, {DayEvent{"Late", "s", {}, {}, 2000, 3000}}, 540, 5000, 9999)});
    // The event ends at 640, forty minutes after the span closes at 600, so it overruns the day's
    // end as well as carrying long texts.
    add("day long en",
        block::Day{day_of({"9:00", "10:00"}, {DayEvent{EN, EN, EN, {}, 560, 640}}, 540, 600, 570)},
        false, true);
    add("day long fr",
        block::Day{day_of({"9:00", "10:00"}, {DayEvent{FR, FR, FR, {}, 560, 640}}, 540, 600, 570)},
        false, true);

    add("dial empty", block::Dial{});
    add("dial typical", block::Dial{"18:42",
                                    "spoken",
                                    "focus",
                                    {act("Less", 0, 24), act("More", 1, 11), act("Pause", 2)},
                                    0.75f,
                                    1});
    // The typical ring is filled to 0.75; 30 asks for thirty full turns. There are no actions
    // either, so the dial has to stand without its buttons.
    add("dial extreme", block::Dial{"99:59", "", "", {}, 30, 0});
    add("dial nan", block::Dial{"?", "", "", {}, NaN, 1});
    add("dial long en", block::Dial{EN, EN, EN, {}, 0.5f, 0}, false, true);
    add("dial long fr", block::Dial{FR, FR, FR, {}, 0.5f, 0}, false, true);

    using module::ui::PaceWindow;
    add("pace empty", block::Pace{}, true);
    add("pace typical",
        block::Pace{"Quota", {PaceWindow{"5 hours", "42 %", "resets", 0.42f, 0.6f, 0}}, "on pace"});
    add("pace extreme", block::Pace{"", {PaceWindow{"Over", "x", "", 30, -4, 1}}, std::nullopt});
    add("pace nan", block::Pace{"Q", {PaceWindow{"?", "?", "", NaN, NaN, 0}}, std::nullopt});
    add("pace long en", block::Pace{EN, {PaceWindow{EN, EN, EN, 0.5f, 0.5f, 0}}, EN}, false, true);
    add("pace long fr", block::Pace{FR, {PaceWindow{FR, FR, FR, 0.5f, 0.5f, 0}}, FR}, false, true);

    using module::ui::Clip;
    add("clips empty", clips_of("", {}));
    add("clips typical", clips_of("The meeting moved to Thursday.",
                                  {Clip{"https://example.org", "a link", {"clip", 0}, true},
                                   Clip{"Bread, eggs", "a text", {"clip", 1}, false}}));
    // The preview joins the text to itself, so it is about twice as long as the same text in the
    // list below it.
    add("clips long en", clips_of(EN + " " + EN, {Clip{EN, EN, {"clip", 0}, false}}), false, true);
    add("clips long fr", clips_of(FR + " " + FR, {Clip{FR, FR, {"clip", 0}, false}}), false, true);

    using module::ui::StallTile;
    const auto tile = [](module::ui::Art a, std::string title, std::string subtitle) {
        return StallTile{std::move(a),
                         title,
                         {"tile", 0},
                         0,
                         std::move(subtitle),
                         "help",
                         {act("Remove", 5, 9)},
                         1,
                         0};
    };
    add("stall empty", block::Stall{}, true);
    // The picture's path leads to no file, so the block has to be drawn without that image.
    add("stall typical",
        block::Stall{{tile(art::Document{"pdf"}, "Invoice", "PDF"),
                      tile(art::Folder{}, "Work", "3"), tile(art::Link{}, "example.org", "link"),
                      tile(art::Picture{"/nowhere/at/all.png"}, "Holiday", "PNG")},
                     {act("Open", 7), act("Empty", 8)}});
    add("stall long en", block::Stall{{tile(art::Document{EN}, EN, EN)}, {act(EN, 7)}}, false,
        true);
    // Here the long action comes after a short one, where less of the row may be left; in the
    // English row it stands alone.
    add("stall long fr",
        block::Stall{{tile(art::Document{FR}, FR, FR)}, {act("Open", 7), act(FR, 8)}}, false, true);
    return cases;
}

// Cases whose frame must show the accent's ink (a line, a bar, a ring, a
// button), or must show none of it (nothing to fill: empty, NaN).
const std::map<std::string, bool>& accent_shown() {
    // A case that is not listed gets no colour check, and a key that matches no case name goes
    // unnoticed.
    static const std::map<std::string, bool> cases{
        {"graph typical", true},  {"meters typical", true},   {"meters nan", false},
        {"shares typical", true}, {"shares nan", false},      {"pulse typical", true},
        {"bars typical", true},   {"bars nan", false},        {"busiest typical", true},
        {"busiest nan", false},   {"capacity typical", true}, {"capacity nan", false},
        {"dial typical", true},   {"dial empty", false},      {"dial nan", false},
        {"pace typical", true},   {"pace nan", false},        {"clips typical", true},
    };
    return cases;
}

class BlockTable : public test_support::BlocksTest {};

TEST_F(BlockTable, EveryCaseDrawsInsideItsFrameAndAnEqualUpdatePaintsNothing) {
    for (const Case& c : table()) {
        SCOPED_TRACE(c.name);
        BlockView* view = make(c.block);
        // Ends the whole test, not just this case, because the view is used right away.
        ASSERT_NE(view, nullptr);
        const QRectF frame = in_column(view);
        // A NaN among the values can spread into the height. The comparison with 0 below would
        // fail on NaN too, but it would let infinity pass.
        EXPECT_TRUE(std::isfinite(frame.height()));
        EXPECT_GE(frame.height(), 0);
        const QImage image = shot();
        if (c.blank) {
            EXPECT_EQ(frame.height(), 0);
            // A frame without height holds no pixels to count, so it is grown by 2 on each side: a
            // height of 0 becomes 4, and ink spilled around an empty block is found.
            EXPECT_EQ(inked(image, frame.adjusted(-2, -2, 2, 2)), 0);
        } else {
            EXPECT_GT(inked(image, frame), 0);
        }
        // Both calls return the same static map, which is what makes the two iterators comparable.
        if (const auto a = accent_shown().find(c.name); a != accent_shown().end()) {
            const design::Rgb ink = ink_of(1, design::palette::current());
            const int accent = near(image, frame, QColor(ink.r, ink.g, ink.b), 30);
            if (a->second) {
                // More than 20 matching pixels are wanted, so a few stray ones do not pass for a
                // filled bar. Where nothing fills, a single one is too many.
                EXPECT_GT(accent, 20) << "the accent's ink does not show";
            } else {
                EXPECT_EQ(accent, 0) << "the accent's ink shows";
            }
        }
        if (c.long_text) {
            // Long texts are cut or wrapped within the frame's width.
            const QRectF right(frame.right() + 2, frame.top(), 60, frame.height());
            // The strip is 60 wide and starts 2 beyond the right side, so ink that just touches
            // the edge is not counted.
            EXPECT_EQ(inked(image, right), 0);
            // Nothing inside runs past the frame's sides, where it would be cut.
            for (const auto* inner : view->findChildren<design::views::View*>()) {
                // A link's press surface reaches a little beyond its text,
                // unseen.
                if (!inner->isVisible() ||
                    dynamic_cast<const design::views::card_switch::CardSwitch*>(inner) != nullptr) {
                    continue;
                }
                // Given in the same coordinates as the frame. A child is clipped by its parent, so
                // a text that runs past leaves no ink in the strip above, and only its box gives
                // it away. Half a unit is allowed for rounding.
                const QRectF at = in_column(inner);
                EXPECT_GE(at.left(), frame.left() - 0.5) << at.width();
                EXPECT_LE(at.right(), frame.right() + 0.5) << at.width();
            }
        }
        // Without the clock moving: endless animations (steam, sheen, caret)
        // repaint on their own as time goes.
        QApplication::processEvents();
        // Read only after repaints still waiting from the first drawing have run, or they would be
        // blamed on the update.
        const int painted = paints();
        update(view, c.block);
        // A widget's repaint is normally asked for first and done later, so events have to run
        // before the count proves anything.
        QApplication::processEvents();
        EXPECT_EQ(paints(), painted) << "an equal update painted";
        // Removed before the next case, whose shot would otherwise hold this block's ink as well.
        delete view;
        settle();
    }
}

TEST_F(BlockTable, ThePanelsOwnKindsAreNotMadeHere) {
    const Block own[] = {block::TextBox{}, block::Rows{},    block::Facts{}, block::Heading{},
                         block::Figure{},  block::Actions{}, block::Text{},  block::Hint{},
                         block::Choice{},  block::Toggle{},  block::Note{}};
    for (const Block& b : own) {
        // Null is the answer for a kind that is not made here, so a caller has to check for it.
        // Default values are enough, as the kind alone decides; a kind that gains a view here has
        // to leave this list and join the table.
        EXPECT_EQ(make(b), nullptr);
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
