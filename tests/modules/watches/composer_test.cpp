// What the watches module shows and how its composer edits a rule: the
// card, the panel's list and composer, each watch's standing, the sentence
// pieces and their controls, and the settings.
#include <gtest/gtest.h>

#include "modules/watches/fixture.hpp"
#include "modules/watches/form.hpp"

namespace quenlo::modules::watches {
namespace {

using namespace testing;
using module::watch::Kind;
using module::watch::Tool;
using module::watch::Window;
namespace ui = module::ui;

// Starts the module and polls it once, so each test using this begins past start-up but with no
// survey taken. A test that needs readings has to bring them itself through surveyed_at.
struct Started : Bench {
    Started() {
        start();
        poll();
    }
    // An absent panel is recorded as a failure and replaced by an empty one, so the empty optional
    // is never dereferenced. A test that expects no panel must ask watches.panel directly, as the
    // settings test does. The panel is returned by value: keep it in a named variable while
    // pointers from blocks_of are in use.
    ui::Panel panel() {
        auto p = watches.panel(world.tr);
        EXPECT_TRUE(p);
        return p ? *p : ui::Panel{};
    }
    // Also checks on every call that the module gives exactly one card. With none, an empty card
    // is returned, so the comparisons that follow fail instead of reading past the end.
    ui::Card card() {
        auto cards = watches.cards(world.tr);
        EXPECT_EQ(cards.size(), 1u);
        return cards.empty() ? ui::Card{} : cards[0];
    }
};

// Picks the blocks of one type, in panel order. The pointers lead into panel.blocks, so the panel
// must outlive the result; called on a temporary panel, they dangle once the full expression ends.
template <class B>
std::vector<const B*> blocks_of(const ui::Panel& panel) {
    std::vector<const B*> out;
    for (const ui::Block& b : panel.blocks)
        if (const auto* found = std::get_if<B>(&b))
            out.push_back(found);
    return out;
}

// Copies the strings out, so unlike blocks_of its result may be kept after a temporary panel is
// gone.
std::vector<std::string> texts_of(const ui::Panel& panel) {
    std::vector<std::string> out;
    for (const auto* t : blocks_of<ui::block::Text>(panel))
        out.push_back(t->text);
    return out;
}

// Counts only the Field pieces, from zero, so the words between them don't shift n. The count
// rises only when a piece is a Field, because && stops before seen++ otherwise. The reference
// leads into the given vector, which must stay alive; too large an n throws and fails the test.
const ui::piece::Field& field(const std::vector<ui::Piece>& pieces, std::size_t n) {
    std::size_t seen = 0;
    for (const ui::Piece& p : pieces)
        if (const auto* f = std::get_if<ui::piece::Field>(&p); f && seen++ == n)
            return *f;
    throw std::out_of_range("no such field");
}

TEST(WatchesForm, StepsAndChoicesStayWithinEachKindsRange) {
    struct Case {
        Rule rule;
        bool up;
        Rule stepped;
    };
    auto quota = [](std::uint8_t p) {
        return Rule{condition::Quota{Tool::Claude, Window::Any, p}, false};
    };
    auto clock = [](std::uint16_t m) { return Rule{condition::Clock{"", m}, false}; };
    // Each row is a rule, a direction and the expected result. Values between steps land on the
    // nearest step in that direction: 88% goes up to 90, 22% down to 20, 7 GB up to 10. Quota
    // moves by one above 90 (90 to 91) and by five below it (90 to 85). Levels stop at their ends,
    // while a clock wraps round midnight: 23:55 up is 00:00. A kind without a number comes back
    // unchanged.
    const Case cases[] = {
        {quota(88), true, quota(90)},
        {quota(90), true, quota(91)},
        {quota(100), true, quota(100)},
        {quota(92), false, quota(91)},
        {quota(90), false, quota(85)},
        {quota(50), false, quota(50)},
        {Rule{condition::BatteryLow{20}}, true, Rule{condition::BatteryLow{25}}},
        {Rule{condition::BatteryLow{22}}, false, Rule{condition::BatteryLow{20}}},
        {Rule{condition::BatteryLow{5}}, false, Rule{condition::BatteryLow{5}}},
        {Rule{condition::BatteryCharged{100}}, true, Rule{condition::BatteryCharged{100}}},
        {Rule{condition::CpuBusy{95, 5}}, true, Rule{condition::CpuBusy{95, 5}}},
        {Rule{condition::DiskFree{0}}, true, Rule{condition::DiskFree{1}}},
        {Rule{condition::DiskFree{7}}, true, Rule{condition::DiskFree{10}}},
        {Rule{condition::DiskFree{500}}, true, Rule{condition::DiskFree{500}}},
        {Rule{condition::DiskFree{700}}, false, Rule{condition::DiskFree{500}}},
        {Rule{condition::DiskFree{1}}, false, Rule{condition::DiskFree{1}}},
        {Rule{condition::MeetingIn{12}}, false, Rule{condition::MeetingIn{10}}},
        {Rule{condition::MeetingIn{60}}, true, Rule{condition::MeetingIn{60}}},
        {clock(23 * 60 + 55), true, clock(0)},
        {clock(0), false, clock(23 * 60 + 55)},
        {clock(9 * 60 + 2), false, clock(9 * 60)},
        {clock(9 * 60 + 2), true, clock(9 * 60 + 5)},
        {Rule{condition::ComputerHot{}}, true, Rule{condition::ComputerHot{}}},
    };
    for (const Case& c : cases) {
        // Names the rule and direction in a failure, since all rows share the one expectation
        // below.
        SCOPED_TRACE(c.rule.to_json() + (c.up ? " up" : " down"));
        EXPECT_EQ(form::stepped(c.rule, c.up), c.stepped);
    }
    // Moving the hour keeps the minute and wraps within the day: 00:30 back is 23:30, and 23:10
    // forward is 1390 + 60 - 1440 = 10, or 00:10.
    EXPECT_EQ(form::hour_moved(clock(30), false), clock(23 * 60 + 30));
    EXPECT_EQ(form::hour_moved(clock(23 * 60 + 10), true), clock(10));

    const Rule busy{condition::CpuBusy{80, 5}, false};
    // The second argument picks the choice within the rule and the third the entry in its list:
    // here choice 2 is the minutes, whose last entry, 5, is 30. An entry past the list, or a
    // choice the kind lacks, gives the rule back unchanged.
    EXPECT_EQ(form::chosen(busy, 2, 5), (Rule{condition::CpuBusy{80, 30}, false}));
    EXPECT_EQ(form::chosen(busy, 2, 6), busy) << "past the list";
    EXPECT_EQ(form::chosen(busy, 0, 1), busy) << "no tool";
    EXPECT_EQ(form::chosen(quota(90), 1, 2),
              (Rule{condition::Quota{Tool::Claude, Window::Week, 90}, false}));
    // 23:40 rounds up to 24:00, which must wrap to minute 0, as 1440 is no minute of the day.
    EXPECT_EQ(form::starting(Kind::Clock, 23 * 60 + 40), clock(0)) << "the next full hour";
}

TEST(WatchesComposer, AClockRuleIsComposedStepByStepAndItsMessageMayFollow) {
    Started b;
    b.press("new");
    // The kind travels as the number in the pressed control's key, so the values of Kind are part
    // of what the prompt's buttons mean.
    b.press("choose", static_cast<std::uint32_t>(Kind::Clock));
    ASSERT_TRUE(b.watches.pending());
    // A new clock rule starts at the next full hour after the bench's time, with no message and
    // told once.
    EXPECT_EQ(*b.watches.pending(), (Rule{condition::Clock{"", 11 * 60}, false}));
    b.press("more");
    b.press("hour_less");
    b.press("repeat", 1);
    b.type("text", "  Stretch   now ");
    // The presses add up on the pending rule: 11:00 steps to 11:05, the hour goes back to 10:05,
    // and repeat takes the 1 in its key. The message loses its outer spaces and each inner run
    // shrinks to one space.
    EXPECT_EQ(*b.watches.pending(), (Rule{condition::Clock{"Stretch now", 10 * 60 + 5}, true}));
    // Kept in a variable because the block pointers taken below lead into it.
    const ui::Panel composing = b.panel();
    ASSERT_EQ(blocks_of<ui::block::Heading>(composing).size(), 1u);
    EXPECT_EQ(blocks_of<ui::block::Heading>(composing)[0]->text, "At a time of day");
    ASSERT_EQ(blocks_of<ui::block::TextBox>(composing).size(), 1u);
    EXPECT_EQ(blocks_of<ui::block::TextBox>(composing)[0]->text, "Stretch now");
    // What the box says when a paste is cut to its room.
    EXPECT_EQ(blocks_of<ui::block::TextBox>(composing)[0]->cut,
              "Pasted text cut to fit: 80 characters at most.");
    // And when typing meets it.
    EXPECT_EQ(blocks_of<ui::block::TextBox>(composing)[0]->full, "Too long: 80 characters at most");
    const auto sentences = blocks_of<ui::block::Sentences>(composing);
    ASSERT_EQ(sentences.size(), 1u);
    // The time has a narrow no-break space before AM, so an ordinary space here would fail the
    // comparison.
    EXPECT_EQ(sentences[0]->sentences[0].text,
              "Tell when: at 10:05\u202fAM: Stretch now. Every time");
    EXPECT_FALSE(sentences[0]->sentences[0].note) << "a clock rule has no standing";

    b.press("set");
    // Setting moves the rule from the composer into the list, which leaves nothing pending.
    ASSERT_EQ(b.watches.watches().size(), 1u);
    EXPECT_FALSE(b.watches.pending());
    // A message typed right after setting a clock watch still reaches it...
    b.type("text", "Tea");
    // No rule is pending now, so the text goes to the stored watch itself, and the saved section
    // has to follow it.
    EXPECT_EQ(std::get<condition::Clock>(b.watches.watches()[0].rule.condition).text, "Tea");
    EXPECT_EQ(b.section()["watches"][0]["rule"]["text"], "Tea");
    // ...but not once anything else came between.
    b.type("text", "Later");
    // The first late message used up the chance: a second one is dropped, although no button was
    // pressed in between.
    EXPECT_EQ(std::get<condition::Clock>(b.watches.watches()[0].rule.condition).text, "Tea");
}

TEST(WatchesComposer, EditingIntoAnotherWatchsConditionRemovesTheEditedOne) {
    Started b;
    b.add(Rule{condition::BatteryLow{20}, false});
    b.add(Rule{condition::BatteryLow{25}, false});
    // The id is copied before the list changes, because the edit ends with this very watch being
    // removed.
    const std::uint32_t second = b.watches.watches()[1].id;
    b.press("edit", second);
    // One step takes 25% down to 20%, which is the first watch's condition. Setting then drops the
    // edited watch instead of keeping two equal ones, and the message tells why.
    b.press("less");
    b.press("set");
    ASSERT_EQ(b.watches.watches().size(), 1u);
    EXPECT_EQ(b.watches.message(), Message::Same);
    EXPECT_EQ(b.section()["watches"].size(), 1u) << "the removal is saved";
    EXPECT_EQ(texts_of(b.panel()), std::vector<std::string>{"That one is watched already."});
    // A press that names no watch, or comes without a rule, changes nothing.
    const std::size_t marks = b.host->marks.size();
    b.press("edit", 999);
    b.press("remove", 999);
    b.press("less");
    b.press("option", 5);
    EXPECT_EQ(b.host->marks.size(), marks);
}

TEST(WatchesComposer, APendingRuleSaysItHoldsAlready) {
    Started b;
    b.add(Rule{condition::ComputerHot{}, false});
    b.poll_at(b.clock + 1);
    // 12% on battery lies under the level a new battery rule starts with, so the rule chosen next
    // holds before it is even set.
    b.surveyed_at(b.clock + 1, {{"battery", {on_battery(12)}, true, "Battery"}});
    b.press("choose", static_cast<std::uint32_t>(Kind::BatteryLow));
    const ui::Panel composing = b.panel();
    EXPECT_EQ(texts_of(composing),
              std::vector<std::string>{"This is so already: it will tell the next time."});
    // The composer's note begins with a capital, as it stands alone; standing_line writes the same
    // reading in lower case because detail puts it after "Once".
    EXPECT_EQ(blocks_of<ui::block::Sentences>(composing)[0]->sentences[0].note, "Now: 12%");
    b.press("set");
    EXPECT_EQ(b.watches.message(), Message::Already);
    const auto& w = b.watches.watches().back();
    EXPECT_EQ(b.watches.standing_line(w, b.world.tr), "now: 12% · tells next time");
    EXPECT_EQ(b.watches.detail(w, b.world.tr), "Once · now: 12% · tells next time");
}

TEST(WatchesComposer, StandingSaysWhatIsSeenOrWhyTheWatchWaits) {
    Started b;
    const Rule low{condition::BatteryLow{20}, false};
    // Before any survey there is nothing to say about a module, so the standing is empty rather
    // than "waiting".
    EXPECT_FALSE(b.watches.standing(low, b.world.tr)) << "no survey yet";
    b.add(Rule{condition::ComputerHot{}, false});
    b.poll_at(b.clock + 1);
    // Two ways of having no reading: the battery module is off, which the standing reports by its
    // given name, and the system module is on but shows nothing yet.
    b.surveyed_at(b.clock + 1, {{"battery", {}, false, "Battery"}, {"system", {}, true}});
    EXPECT_EQ(b.watches.standing(low, b.world.tr), "waiting: Battery service off");
    EXPECT_EQ(b.watches.standing(Rule{condition::ComputerHot{}}, b.world.tr),
              "waiting for a reading")
        << "on, but no reading";
    EXPECT_EQ(b.watches.standing(Rule{condition::FocusEnds{}}, b.world.tr), "waiting for a reading")
        << "not surveyed at all";
    // A clock rule depends on no module's reading, so it has no standing even after a survey.
    EXPECT_FALSE(b.watches.standing(Rule{condition::Clock{"", 9}}, b.world.tr));
    const auto& hot = b.watches.watches()[0];
    EXPECT_EQ(b.watches.standing_line(hot, b.world.tr), "waiting for a reading");
}

TEST(WatchesComposer, EditablePiecesCycleStepAndKnowTheirBounds) {
    Started b;
    const auto& tr = b.world.tr;
    // The flag makes the pieces editable; the key after it matters when they are listed, where the
    // pieces carry it, so it is left empty here.
    const auto busy = b.watches.pieces(Rule{condition::CpuBusy{95, 5}, false}, tr, true, {});
    // "Tell when:", "processor above ", pct, " for ", n, repeat.
    ASSERT_EQ(busy.size(), 6u);
    EXPECT_EQ(std::get<ui::piece::Words>(busy[0]).text, "Tell when:");
    EXPECT_EQ(std::get<ui::piece::Words>(busy[1]).text, "processor above ");
    const auto& pct = field(busy, 0);
    EXPECT_EQ(pct.text, "95%");
    // The pill presses nothing; the "−" before it steps down, the "+" after it up.
    EXPECT_FALSE(pct.buttons[0]);
    // Must stop the test when a button is absent, as the lines below dereference both.
    ASSERT_TRUE(pct.buttons[1] && pct.buttons[2]);
    EXPECT_EQ(pct.buttons[1]->key, (module::ControlKey{"less", 0}));
    EXPECT_TRUE(pct.buttons[1]->enabled);
    EXPECT_EQ(pct.buttons[2]->key, (module::ControlKey{"more", 0}));
    // At 95% the "+" stays in place but disabled, matching form::stepped, which leaves 95 as it
    // is.
    EXPECT_FALSE(pct.buttons[2]->enabled) << "at the top of its range";
    // An option key packs the choice and the entry into one number, choice times 16 plus entry.
    // The pill carries the entry that follows the current one, so pressing it needs no knowledge
    // of where the rule stands.
    EXPECT_EQ(field(busy, 1).buttons[0]->key, (module::ControlKey{"option", 32 + 3}));
    EXPECT_EQ(field(busy, 2).text, "once");
    // The key holds the value the press will set, not the present one: "once" offers 1, and a
    // repeating rule offers 0.
    EXPECT_EQ(field(busy, 2).buttons[0]->key, (module::ControlKey{"repeat", 1}));

    const auto longest = b.watches.pieces(Rule{condition::CpuBusy{80, 30}, true}, tr, true, {});
    // 30 minutes is the last entry, 5, so the next one wraps to the first. A key of 32 + 5 + 1
    // would lie past the list and change nothing.
    EXPECT_EQ(field(longest, 1).buttons[0]->key, (module::ControlKey{"option", 32 + 0}));
    EXPECT_EQ(field(longest, 2).buttons[0]->key, (module::ControlKey{"repeat", 0}));

    const auto quota = b.watches.pieces(
        Rule{condition::Quota{Tool::Codex, Window::Week, 80}, false}, tr, true, {});
    EXPECT_EQ(field(quota, 0).text, "Codex");
    // Both choices wrap here as well: after Codex comes tool entry 0, and after the week, window
    // entry 2, comes 16 + 0.
    EXPECT_EQ(field(quota, 0).buttons[0]->key, (module::ControlKey{"option", 0}));
    EXPECT_EQ(field(quota, 2).text, "the week's");
    EXPECT_EQ(field(quota, 2).buttons[0]->key, (module::ControlKey{"option", 16 + 0}));

    // In the list every piece opens the watch and nothing steps.
    const module::ControlKey row{"edit", 7};
    const auto listed = b.watches.pieces(Rule{condition::CpuBusy{95, 5}, false}, tr, false, row);
    // The three fields are the percentage, the minutes and the repeat.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(field(listed, i).buttons[0]->key, row);
        EXPECT_FALSE(field(listed, i).buttons[1]);
    }
}

TEST(WatchesComposer, APlaceTheKindDoesNotKnowIsLeftOut) {
    // Rewords the battery sentence with one place the kind fills, {pct}, and one it doesn't,
    // {odd}.
    constexpr i18n::Pair odd[] = {{"watches.rule.battery_low", "below {pct} {odd} soon"}};
    Bench b;
    // The odd table comes last and its sentence replaces the module's own; the other keys still
    // resolve from the first two tables.
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS, strings::STRINGS, i18n::Strings{odd, odd}});
    const auto pieces = b.watches.pieces(Rule{condition::BatteryLow{20}, false}, tr, true, {});
    std::vector<std::string> words;
    for (const ui::Piece& p : pieces)
        if (const auto* w = std::get_if<ui::piece::Words>(&p))
            words.push_back(w->text);
    // {pct} becomes a Field and so is absent from the words. {odd} yields no piece, yet it still
    // splits the text around it, which leaves " " and " soon" as two pieces.
    EXPECT_EQ(words, (std::vector<std::string>{"Tell when:", "below ", " ", " soon"}));
}

TEST(WatchesComposer, ThePromptOffersTheKindsOfTheModulesThatAreOn) {
    Started b;
    // Collects the item of every prompt button in panel order; the tests compare these numbers
    // with the values of Kind.
    auto offered = [&b] {
        std::vector<std::uint32_t> kinds;
        const ui::Panel panel = b.panel();  // the blocks point into it
        for (const auto* prompt : blocks_of<ui::block::Prompt>(panel))
            for (const ui::CardAction& a : prompt->buttons)
                kinds.push_back(a.key.item);
        return kinds;
    };
    EXPECT_EQ(offered(), std::vector<std::uint32_t>{13}) << "only the clock before a survey";
    b.host->open_panel = true;
    b.poll_at(b.clock + 1);
    b.surveyed_at(b.clock + 1, {{"battery", {on_battery(50)}, true, "Battery"},
                                {"system", {}, false, "Your computer"},
                                {"calls", {}, false, "Calls"},
                                {"disk", {}, false, "Disk"}});
    // The battery module, the only one on, adds its two kinds, 3 and 4, before the clock's 13,
    // which needs no module.
    EXPECT_EQ(offered(), (std::vector<std::uint32_t>{3, 4, 13}));
    // The modules that are off are named in an order of the panel's own, not the survey's, which
    // lists the computer first and the disk last.
    EXPECT_EQ(texts_of(b.panel()),
              std::vector<std::string>{"More watches with Disk, Your computer and Calls: to turn "
                                       "on in Services."});
}

// A meeting's sentence gives its time ("starts in 2 min", "began at
// 10:30"): the line beside it on the card and in the list of what was told
// gives the day alone, where another firing's gives the time it was told.
TEST(WatchesComposer, AFiredMeetingsTimeIsSaidOnce) {
    Started b;
    b.add(Rule{condition::MeetingIn{5}, false});
    // Not used until the end, where it provides the firing whose sentence holds no time.
    b.add(Rule{condition::BatteryLow{20}, false});
    b.poll_at(march(10, 28));
    const reading::Meeting standup{"standup@1", "Standup", march(10, 30)};
    b.surveyed_at(march(10, 28), {{"agenda", {standup}, true, "Agenda"}});
    ASSERT_EQ(b.watches.fired().size(), 1u);
    struct Case {
        std::uint64_t at;
        const char* value;
        const char* note;
    };
    // One firing read at four later moments. The note counts calendar days, not spans of 24 hours:
    // 9:00 on 14 March is only 22.5 hours after the meeting but already "Yesterday". The sentence
    // turns from "starts in" to "began at" once the start has passed.
    const Case cases[] = {
        {march(10, 28), "Standup starts in 2\u00a0min.", "Today"},
        {march(10, 45), "Standup began at 10:30\u202fAM.", "Today"},
        {local(3, 14, 9), "Standup began at 10:30\u202fAM.", "Yesterday"},
        {local(3, 16, 9), "Standup began at 10:30\u202fAM.", "3 days ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + std::string(" / ") + c.note);
        b.poll_at(c.at);
        EXPECT_EQ(b.card().value, c.value);
        EXPECT_EQ(b.card().note, c.note);
        // The told rows are the last block, and the pointer taken from it leads into this vector,
        // so the vector needs a name.
        const auto more = b.watches.card_more(module::ControlKey{"watches", 0}, b.world.tr);
        ASSERT_FALSE(more.empty());
        const auto* told = std::get_if<ui::block::Rows>(&more.back());
        ASSERT_TRUE(told);
        ASSERT_EQ(told->rows.size(), 1u);
        EXPECT_EQ(told->rows[0].text, c.value);
        EXPECT_EQ(told->rows[0].detail, c.note);
    }
    // A firing whose sentence gives no time keeps the time it was told.
    b.surveyed_at(local(3, 16, 9, 5), {{"battery", {on_battery(15)}, true, "Battery"}});
    ASSERT_EQ(b.watches.fired().size(), 2u);
    EXPECT_EQ(b.card().note, "Today, 9:05\u202fAM");
}

TEST(WatchesComposer, TheCardTellsTheNewestUnseenFiringOrHowManyWatch) {
    Started b;
    EXPECT_EQ(b.card().value, "No watch");
    EXPECT_EQ(b.card().note, "Open to set one");
    EXPECT_EQ(b.card().urgent, 0);
    b.add(Rule{condition::BatteryLow{20}, true});
    EXPECT_EQ(b.card().value, "1 watch");
    EXPECT_EQ(b.card().note, "Battery at 20% or less");
    b.add(Rule{condition::Clock{"", 10 * 60 + 1}, false});
    EXPECT_EQ(b.card().value, "2 watches");
    // Fires the clock watch. As it was to tell once, it leaves the list, and the card shows its
    // sentence in place of the count.
    b.poll_at(march(10, 1));
    EXPECT_EQ(b.card().value, "It is 10:01\u202fAM.");
    EXPECT_EQ(b.card().note, "Today") << "the time once, in the sentence";
    b.press("seen");
    // With the firing seen, the card returns to the count, now of the battery watch alone, and its
    // note names the rule that was last told.
    EXPECT_EQ(b.card().value, "1 watch");
    EXPECT_EQ(b.card().note, "At 10:01\u202fAM") << "the time once, in the rule";

    const auto more = b.watches.card_more(module::ControlKey{"watches", 0}, b.world.tr);
    // The blocks are the remaining watches, the heading of the told list and the told list itself.
    // The size must be checked before they are read by index.
    ASSERT_EQ(more.size(), 3u);
    const auto& rows = std::get<ui::block::Rows>(more[0]).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "Battery at 20% or less");
    EXPECT_EQ(rows[0].detail, "Every time");
    EXPECT_EQ(rows[0].key.id, "remove");
    EXPECT_EQ(std::get<ui::block::Heading>(more[1]).text, "Already told");

    b.press("clear");
    EXPECT_TRUE(b.watches.fired().empty());
    // Clearing saves an empty array and keeps the key in the section.
    EXPECT_EQ(b.section()["fired"], json::Value::array());
}

TEST(WatchesComposer, TheSettingsShowTheSwitchesAndTheOffMark) {
    Started b;
    // Asks for the settings afresh on each call, so it shows the state after a toggle. The auto
    // return type copies the section out of the temporary list, whose reference would not outlive
    // the call.
    auto section = [&b] { return b.watches.settings(b.world.tr).at(0); };
    EXPECT_EQ(section().controls.size(), 5u);
    EXPECT_EQ(section().anchor, (module::ControlKey{"on", 0}));
    EXPECT_EQ(section().note->status, ui::Status::On);
    b.toggle("nudge", false);
    EXPECT_FALSE(b.watches.nudge());
    EXPECT_EQ(b.section()["nudge"], false);
    b.toggle("on", false);
    EXPECT_EQ(section().controls.size(), 2u) << "the switch and the card link";
    EXPECT_EQ(section().note->status, ui::Status::Off);
    // Asks the module directly, because Started::panel would report the expected absence as a
    // failure.
    EXPECT_FALSE(b.watches.panel(b.world.tr));
    // While off only "on" is heard.
    b.press("choose", 3);
    EXPECT_FALSE(b.watches.pending());
}

}  // namespace
}  // namespace quenlo::modules::watches
