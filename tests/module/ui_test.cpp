/*
 * Pins down how the ui module's value types behave: static_asserts fix the positions of variant
 * alternatives at compile time, and the tests then send panels, sentences and sections through the
 * module's functions and compare the results by value. Many tests walk a table in one loop, with a
 * SCOPED_TRACE so that a failure names its row. The helpers build a fresh value on each call, so a
 * test may change its copy without affecting another. Expected lists of kinds are written as
 * variant indices, so they depend on the same order that the static_asserts guard.
 */
#include "module/ui.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"

namespace quenlo::module::ui {
namespace {

// The view kinds follow the order of the block alternatives; a swap here
// would draw every block with another kind's view.
template <class T>
constexpr std::size_t block_index() {
    // The bound is written out because std::variant_alternative_t does not compile past the last
    // alternative: a Block with fewer than 30 kinds stops the build here.
    for (std::size_t i = 0; i < 30; ++i) {
        bool same = false;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((same = same || (I == i && std::is_same_v<std::variant_alternative_t<I, Block>, T>)),
             ...);
        }
        (std::make_index_sequence<30>{});
        if (same)
            return i;
    }
    // No alternative searched has this index, so a type that is not found fails its assertion
    // instead of passing for a real position.
    return 99;
}
// A kind inserted in the middle shifts all later ones: one added between Heading at 3 and Graph at
// 8 would move Graph to 9 and break the build.
static_assert(block_index<block::TextBox>() == 0);
static_assert(block_index<block::Heading>() == 3);
static_assert(block_index<block::Graph>() == 8);
static_assert(block_index<block::Cup>() == 11);
static_assert(block_index<block::Sentences>() == 14);
static_assert(block_index<block::Charge>() == 19);
static_assert(block_index<block::Day>() == 24);
static_assert(block_index<block::Note>() == 27);
static_assert(block_index<block::Clips>() == 28);
static_assert(block_index<block::Stall>() == 29);
// The index 13 for Group comes back as a plain number in the expected kinds of SectionAllControls,
// so both change together.
static_assert(std::variant_size_v<ControlVariant> == 15);
static_assert(std::is_same_v<std::variant_alternative_t<13, ControlVariant>, control::Group>);
static_assert(static_cast<int>(Page::Licences) == 21 && page_count == 22);

// The two middle members stay empty, so rows made here can differ only in text and item.
Row row(std::string text, std::uint32_t item = 0) {
    return Row{std::move(text), {}, std::nullopt, ControlKey{"row", item}};
}

Card card_with_value(std::string value) {
    Card card;
    card.title = "Today";
    card.value = std::move(value);
    return card;
}

// A row goes when its whole text is a prefix of some card's value: "Stand-up" begins "Stand-up at
// 9:30". The direction matters, as "Lunch with Ana and Bo" is longer than the value "Lunch with
// Ana" and stays. An empty text is a prefix of every string and so needs its own exception.
TEST(MoreFromPanel, DropsRowsCardsAlreadyShowAndEmptiedRowBlocks) {
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        std::vector<Card> cards;
        std::vector<Block> expected;
    };
    const Block heading = block::Heading{"Next"};
    const Block hint = block::Hint{"Nothing else today"};
    const std::vector<Case> cases = {
        {"every row begins a card's value",
         {block::Rows{{row("Stand-up"), row("Lunch")}}},
         {card_with_value("Stand-up at 9:30"), card_with_value("Lunch with Ana")},
         {}},
        {"rows unlike the values stay unchanged and in place",
         {heading, block::Rows{{row("Dentist"), row("Gym")}}, hint},
         {card_with_value("Stand-up at 9:30")},
         {heading, block::Rows{{row("Dentist"), row("Gym")}}, hint}},
        {"only matching rows go, the others keep their order",
         {block::Rows{{row("A", 1), row("Stand-up", 2), row("C", 3)}}, hint},
         {card_with_value("Stand-up at 9:30")},
         {block::Rows{{row("A", 1), row("C", 3)}}, hint}},
        {"an emptied rows block between others is dropped, the rest close up",
         {heading, block::Rows{{row("Stand-up")}}, hint, block::Rows{{row("Gym")}}},
         {card_with_value("Stand-up")},
         {heading, hint, block::Rows{{row("Gym")}}}},
        {"an empty row text matches nothing",
         {block::Rows{{row("")}}},
         {card_with_value("anything")},
         {block::Rows{{row("")}}}},
        {"the prefix is byte-wise and case-sensitive",
         {block::Rows{{row("lunch"), row("Lunch with Ana and Bo")}}},
         {card_with_value("Lunch with Ana")},
         {block::Rows{{row("lunch"), row("Lunch with Ana and Bo")}}}},
        {"no cards keep everything", {block::Rows{{row("Gym")}}}, {}, {block::Rows{{row("Gym")}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Panel panel;
        panel.title = "Agenda";
        panel.blocks = c.blocks;
        // The sub-panel is there to show that it adds nothing to the result, which holds only the
        // panel's own blocks.
        panel.cards.push_back({ControlKey{"day", 1}, Panel{}});
        EXPECT_EQ(more_from_panel(panel, c.cards), c.expected);
    }
}

TEST(MoreFromPanel, NoPanelGivesNothing) {
    const std::vector<Card> cards = {card_with_value("x")};
    EXPECT_TRUE(more_from_panel(std::nullopt, cards).empty());
}

// Both sub-panels carry the same key on purpose, so that a lookup has to choose between
// duplicates.
Panel sample_panel() {
    Panel sub;
    sub.title = "Work";
    sub.blocks = {block::Text{"work only"}};
    Panel second;
    second.title = "Work again";
    Panel panel;
    panel.width = 320;
    panel.title = "Calendars";
    panel.blocks = {block::Heading{"All"}};
    panel.cards = {{ControlKey{"calendar", 2}, sub}, {ControlKey{"calendar", 2}, second}};
    return panel;
}

TEST(PanelForCard, PicksTheFirstSubPanelUnderAnEqualKeyElseTheWholePanel) {
    const Panel panel = sample_panel();
    EXPECT_EQ(panel.for_card(ControlKey{"calendar", 2}).title, "Work");
    // Same id, other item: the whole panel, sub-panels included.
    const Panel whole = panel.for_card(ControlKey{"calendar", 3});
    EXPECT_EQ(whole, panel);
    EXPECT_EQ(whole.cards.size(), 2u);
    // Same item, other id: both parts of the key must match, or the whole panel is the answer.
    EXPECT_EQ(panel.for_card(ControlKey{"other", 2}), panel);
}

TEST(PanelEquality, ComparesTitleBlocksSizesAndSubPanels) {
    const Panel base = sample_panel();
    struct Case {
        const char* what;
        void (*change)(Panel&);
    };
    const Case cases[] = {
        {"title", [](Panel& p) { p.title = "Other"; }},
        {"width", [](Panel& p) { p.width = 321; }},
        {"width absent", [](Panel& p) { p.width.reset(); }},
        {"height", [](Panel& p) { p.height = 280; }},
        {"a block", [](Panel& p) { p.blocks.push_back(block::Hint{"x"}); }},
        {"a sub-panel's block", [](Panel& p) { p.cards[0].panel.blocks.clear(); }},
        {"a sub-panel's key", [](Panel& p) { p.cards[1].key.item = 7; }},
    };
    // Two separate builds must be equal first; otherwise the inequalities below would hold for any
    // change, even one the comparison ignores.
    EXPECT_EQ(base, sample_panel());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new copy, so the changes do not add up.
        Panel changed = base;
        c.change(changed);
        EXPECT_NE(changed, base);
    }
}

// NaN is unequal to itself, so one such sample makes a graph differ from its own copy. Code that
// uses equality to detect a change will see one every time.
TEST(RecordEquality, FloatsCompareByValueSoNaNNeverEquals) {
    Graph graph;
    graph.samples = {0.5f, std::numeric_limits<float>::quiet_NaN()};
    const Block a = block::Graph{graph};
    const Block b = a;  // NOLINT(performance-unnecessary-copy-initialization): a deep copy
    EXPECT_NE(a, b);

    graph.samples = {0.5f, 0.25f};
    const Block c = block::Graph{graph};
    Block d = c;
    EXPECT_EQ(c, d);
    std::get<block::Graph>(d).graph.samples.push_back(1);
    EXPECT_NE(c, d);
    EXPECT_EQ(std::get<block::Graph>(c).graph.samples.size(), 2u);  // the copy owned its list
}

// Variants compare the kind before the content, so even two empty lists of different kinds differ.
TEST(RecordEquality, BlocksOfDifferentKindsWithTheSameTextDiffer) {
    EXPECT_NE(Block{block::Text{"same"}}, Block{block::Hint{"same"}});
    EXPECT_NE(Block{block::Rows{}}, Block{block::Facts{}});
}

// NaN makes every ordering comparison false, so the form of the check matters: std::max(0.1f, top)
// gives 0.1 for NaN, while std::max(top, 0.1f) gives NaN back.
TEST(GraphTop, ValuesNotAbove0_1AndNaNCountAs0_1) {
    const struct {
        float top;
        float shown;
    } cases[] = {
        {0, 0.1f},
        {0.1f, 0.1f},
        {-5, 0.1f},
        {std::numeric_limits<float>::quiet_NaN(), 0.1f},
        {0.2f, 0.2f},
        {100, 100},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        Graph graph;
        graph.top = c.top;
        EXPECT_EQ(graph.shown_top(), c.shown);
    }
}

TEST(SpokenLabels, MeterAndDay) {
    const Meter meter{"Memory", "62 %", "of 16 GB", 0.62f};
    EXPECT_EQ(meter.spoken(), "Memory: 62 %, of 16 GB");

    Day day;
    day.title = "Today";
    day.caption = "3 events";
    day.lines = {"Stand-up at 9:30", "Lunch at noon"};
    EXPECT_EQ(day.spoken(), "Today. 3 events. Stand-up at 9:30. Lunch at noon");
    // An empty caption must take its separator with it, or the label would read "Today. . Stand-up
    // at 9:30".
    day.caption.clear();
    EXPECT_EQ(day.spoken(), "Today. Stand-up at 9:30. Lunch at noon");
}

TEST(FactMake, OwnsCopiesOfAnyText) {
    std::string label = "Free";
    const Fact fact = Fact::make(label, "12 GB");
    label = "changed";
    EXPECT_EQ(fact, (Fact{"Free", "12 GB"}));
}

// Two sentences have the same shape when they differ only in text, note, a field's words or button
// labels. Plain words do count: "30 %" in the field keeps the shape, "If" in the words changes it.
TEST(SentenceShape, KeepsKeyFlagsWordsAndButtonPresenceOnly) {
    const CardAction stop{"Stop", menu::Press{}, ControlKey{"stop", 0}};
    Sentence base;
    base.key = ControlKey{"watch", 1};
    base.text = "When the battery falls below 20 %";
    base.pieces = {piece::Words{"When the battery falls below"},
                   piece::Field{"20 %", {stop, std::nullopt, std::nullopt}}};

    struct Case {
        const char* what;
        void (*change)(Sentence&);
        bool same;
    };
    const Case cases[] = {
        {"the field's words",
         [](Sentence& s) { std::get<piece::Field>(s.pieces[1]).text = "30 %"; }, true},
        {"the text and note", [](Sentence& s) { s.text = "x", s.note = "y"; }, true},
        {"a button's label",
         [](Sentence& s) { std::get<piece::Field>(s.pieces[1]).buttons[0]->label = "Halt"; }, true},
        {"plain words", [](Sentence& s) { std::get<piece::Words>(s.pieces[0]).text = "If"; },
         false},
        {"a button added",
         [](Sentence& s) {
             // Slot 0 is filled already, so this case passes only if presence is kept for each
             // slot and not as one flag for the field.
             std::get<piece::Field>(s.pieces[1]).buttons[2] =
                 CardAction{"More", menu::Press{}, ControlKey{"more", 0}};
         },
         false},
        {"the key", [](Sentence& s) { s.key.item = 2; }, false},
        {"the slot flag", [](Sentence& s) { s.slot = true; }, false},
        {"the muted flag", [](Sentence& s) { s.muted = true; }, false},
        {"a piece's kind", [](Sentence& s) { s.pieces[1] = piece::Words{"20 %"}; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sentence changed = base;
        c.change(changed);
        EXPECT_EQ(shape_of(changed) == shape_of(base), c.same);
    }
}

// The inner group sits between two controls of the outer one, so a walk must return to the outer
// level after descending. The anchor uses the toggle's key, which has no bubble.
Section sample_section() {
    Section section;
    section.title = "Battery";
    section.controls = {
        control::Toggle{"On", std::nullopt, ControlKey{"on", 0}, true},
        control::Group{{control::Say{"outer say"},
                        control::Group{{control::Plain{"inner plain"}, control::Code{3}},
                                       std::string("inner")},
                        control::Pair{"after", "inner"}},
                       std::string("outer")},
        control::Plain{"last"},
    };
    section.bubbles = {{ControlKey{"react", 0}, Bubble::Look},
                       {ControlKey{"react", 1}, Bubble::Doze}};
    section.anchor = ControlKey{"on", 0};
    return section;
}

TEST(SectionAllControls, ListsEachGroupBeforeItsControlsDepthFirst) {
    const Section section = sample_section();
    std::vector<std::size_t> kinds;
    for (const Control& control : section.all_controls())
        kinds.push_back(control.index());
    // Toggle, outer Group, Say, inner Group, Plain, Code, Pair, Plain.
    const std::vector<std::size_t> expected = {0, 13, 8, 13, 10, 12, 9, 10};
    EXPECT_EQ(kinds, expected);
    const auto all = section.all_controls();
    // The list holds references into the section, so the section must outlive it and its controls
    // must not be moved meanwhile.
    EXPECT_EQ(&all.front().get(), &section.controls.front());  // borrowed, not copied
    EXPECT_EQ(std::get<control::Plain>(all[4].get()).text, "inner plain");
    EXPECT_TRUE(Section{}.all_controls().empty());
}

// The id and the item must both match. The key "on" belongs to a control and is the anchor, yet
// gives nothing because no bubble is listed under it.
TEST(SectionBubble, MatchesIdAndItem) {
    const Section section = sample_section();
    EXPECT_EQ(section.bubble(ControlKey{"react", 1}), Bubble::Doze);
    EXPECT_EQ(section.bubble(ControlKey{"react", 0}), Bubble::Look);
    EXPECT_EQ(section.bubble(ControlKey{"react", 2}), std::nullopt);
    EXPECT_EQ(section.bubble(ControlKey{"on", 0}), std::nullopt);
    EXPECT_EQ(Section{}.bubble(ControlKey{"react", 0}), std::nullopt);
}

TEST(SectionEquality, NestedGroupsCompareDeeply) {
    const Section a = sample_section();
    Section b = a;
    EXPECT_EQ(a, b);
    auto& outer = std::get<control::Group>(b.controls[1]);
    // The change is two groups down, from Code 3 to Code 4, so a comparison that stopped at the
    // outer group would miss it.
    std::get<control::Group>(outer.controls[1]).controls[1] = control::Code{4};
    EXPECT_NE(a, b);
}

TEST(ControlCardLink, LeadsToTheLayoutPageWithTheCoreTexts) {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    const Control link = Control::card_link(tr);
    const auto& made = std::get<control::Link>(link);
    EXPECT_EQ(made.label, tr.get("core.link.card"));
    EXPECT_EQ(made.about, std::string(tr.get("core.link.card_about")));
    EXPECT_EQ(made.link, Link{link::Page{Page::Layout}});
    EXPECT_EQ(made.style, std::nullopt);
    // If a lookup gave back the key for a text it lacks, both sides of the label check above would
    // still agree; this line rules that out.
    EXPECT_NE(made.label, "core.link.card");  // the text, not the key
}

TEST(BandTitles, KeysOfBothBands) {
    EXPECT_EQ(title_key(Band::Quiet), "core.band.quiet");
    EXPECT_EQ(title_key(Band::Reacts), "core.band.reacts");
}

}  // namespace
}  // namespace quenlo::module::ui
