// The clipboard module: its history, what it takes from the sampler, its
// controls, and what it shows.
#include "modules/clipboard/clipboard.hpp"

#include <gtest/gtest.h>

#include "modules/clipboard/strings.hpp"
#include "modules/sensing/fixture.hpp"

namespace quenlo::modules::clipboard {
namespace {

namespace ui = module::ui;
using module::Part;

// A fixed start for the test clock, in seconds, so that ages come out exact.
constexpr std::uint64_t T0 = 1'700'000'000;

// A host whose creature holds still for a call when the test says so.
class CallHost final : public test_support::RecordingHost {
  public:
    using RecordingHost::RecordingHost;
    bool in_call() const override { return call; }
    bool call = false;
};

Seen text(std::string t) {
    return Seen{Seen::Kind::Text, std::move(t)};
}
const Seen SKIP{Seen::Kind::Skip, {}};
const Seen REFUSED{Seen::Kind::Refused, {}};

// Members are built in the order declared, and `world` comes first because the host is built from
// its settings and texts. The section is written before start, which reads it.
struct Fixture {
    explicit Fixture(std::string_view section = R"({"on": true})") {
        world.section("clipboard", section);
        module.start(host);
        module.poll(host, {});  // starts the sampler
    }
    testing::World world{strings::STRINGS};
    testing::Feed<Seen> feed;
    std::uint64_t clock = T0;
    std::vector<std::string> written;
    std::optional<std::int64_t> next_change = 7;
    // The sampler is replaced by the feed, so what a test sends reaches the module as it is,
    // without passing through board::look. The clock is read through `this`, so a test can move
    // time by setting `clock`.
    Clipboard module{[this](OwnChange) { return feed.starter()(); },
                     [this](std::string_view t) {
                         // Noted before the result is known, so a refused write appears in
                         // `written` too.
                         written.emplace_back(t);
                         return next_change;
                     },
                     [this] { return clock; }};
    CallHost host{world.prefs, world.tr, "clipboard"};

    // Sending is not enough: the module takes what the sampler found when it is polled. The time
    // sent along is the one the history keeps.
    void see(Seen seen) {
        feed.send(std::move(seen), clock);
        module.poll(host, {});
    }
    void press(std::string_view id, std::uint32_t item = 0) {
        module.input(module::Input{module::ControlKey{id, item}, module::Press{}}, host);
    }
    void toggle(std::string_view id, bool on) {
        module.input(module::Input{module::ControlKey{id, 0}, module::Toggle{on}}, host);
    }
    // Reads the section again at each call, so it shows what has been saved by then. The section
    // must exist, as the result is dereferenced unchecked.
    json::Value saved() { return *world.prefs.read<json::Value>("clipboard"); }
};

TEST(ClipboardHistory, RepeatsCollapseAndTwentyAreKept) {
    History h;
    // The result tells whether the history changed, so a repeat of the newest text gives false.
    EXPECT_TRUE(h.push_at("A", 1));
    EXPECT_FALSE(h.push_at("A", 2));  // the same as the newest: its time stays
    EXPECT_EQ(h.times, (std::vector<std::optional<std::uint64_t>>{1}));
    EXPECT_TRUE(h.push_at("B", 3));
    EXPECT_TRUE(h.push_at("A", 4));  // moves to the front with its new time
    EXPECT_EQ(h.texts, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(h.times, (std::vector<std::optional<std::uint64_t>>{4, 3}));
    // Twenty new texts on top of two fill the history exactly, so the texts and their times must
    // both drop the same two entries to stay paired.
    for (int i = 0; i < 20; ++i)
        h.push_at("t" + std::to_string(i), std::nullopt);
    ASSERT_EQ(h.texts.size(), KEPT);
    ASSERT_EQ(h.times.size(), KEPT);
    EXPECT_EQ(h.texts.front(), "t19");
    EXPECT_EQ(h.texts.back(), "t0");  // A and B dropped, oldest first
}

TEST(ClipboardPrefs, ReadsLenientlyButRefusesWrongTypes) {
    struct Case {
        const char* json;
        bool readable;
    };
    // A missing key is fine, but a null or a wrong type is not, and one bad entry in the history
    // refuses the whole section. The list form goes by position and takes four values; a fifth
    // makes it unreadable.
    const Case cases[] = {
        {R"({})", true},
        {R"({"on": true, "extra": 3})", true},
        {R"([true, false, true, ["a"]])", true},
        {R"([true, false, true, ["a"], 1])", false},
        {R"({"on": null})", false},
        {R"({"history": ["a", 2]})", false},
        {R"({"keep": "yes"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ClipboardPrefs::deserialize(*json::parse(c.json)).has_value(), c.readable);
    }
    const ClipboardPrefs prefs{true, false, false, {}};
    EXPECT_FALSE(prefs.serialize().contains("history"));  // written only when not empty
}

TEST(Clipboard, OffShowsNothingButTheCatalogueAndItsSwitch) {
    // An empty section leaves the module off, which is its default.
    Fixture f("{}");
    EXPECT_EQ(f.feed.started, 0);  // no sampler while off
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
    EXPECT_FALSE(f.module.panel(f.world.tr));
    EXPECT_TRUE(f.module.card_more({"clipboard", 0}, f.world.tr).empty());
    EXPECT_EQ(f.module.catalogue(f.world.tr).size(), 1u);
    const auto sections = f.module.settings(f.world.tr);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].controls.size(), 2u);  // the switch and the card link
    EXPECT_EQ(sections[0].note->status, ui::Status::Off);
}

TEST(Clipboard, ACopyEntersTheHistoryAndTheCardShowsDotsUnlessAsked) {
    Fixture f;
    // Drops the marks made while starting, so those checked below come from the copy.
    f.host.marks.clear();
    f.see(text("  hello there  "));
    // The text is kept with its blanks; trimming happens when it is shown, as the card's "hello
    // there" proves below.
    EXPECT_EQ(f.module.history().texts, (std::vector<std::string>{"  hello there  "}));
    EXPECT_EQ(f.module.history().times.front(), T0);
    EXPECT_NE(std::find(f.host.marks.begin(), f.host.marks.end(), Part::Cards), f.host.marks.end());
    // Hidden by default: "  hello there  " has 15 characters, dots stop at twelve.
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).value, "••••••••••••");

    f.host.marks.clear();
    f.see(text("  hello there  "));  // the same again: nothing changes
    EXPECT_TRUE(f.host.marks.empty());

    f.toggle("show_card", true);
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).value, "hello there");
    EXPECT_EQ(f.module.panel(f.world.tr)->width, 320);
}

TEST(Clipboard, DuringACallEveryViewHidesTheTexts) {
    // The texts are set to be shown, so the dots below can come from nothing but the call.
    Fixture f(R"({"on": true, "show_on_card": true})");
    f.see(text("secret plan"));
    f.see(text("https://example.org/a/b"));
    f.host.call = true;
    f.host.marks.clear();
    // The poll notices that the call has begun and marks the cards, although no new copy has
    // arrived.
    f.module.poll(f.host, {});
    EXPECT_EQ(f.host.marks, (std::vector<Part>{Part::Cards}));
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).value, dots("https://example.org/a/b"));
    const auto panel = f.module.panel(f.world.tr);
    const auto& clips = std::get<ui::block::Clips>(panel->blocks.at(0));
    EXPECT_EQ(clips.hidden, f.world.tr.with("clipboard.hidden_call"));
    EXPECT_EQ(clips.preview, dots("https://example.org/a/b"));
    EXPECT_TRUE(clips.link);  // marked as a link whether or not shown
    ASSERT_EQ(clips.clips.size(), 1u);
    EXPECT_EQ(clips.clips[0].text, dots("secret plan"));

    f.host.call = false;
    // The texts come back after the call as they were, since hiding changes the views and not the
    // history.
    f.module.poll(f.host, {});
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).value, "https://example.org/a/b");
}

TEST(Clipboard, CountsAndListsTheOlderCopies) {
    Fixture f(R"({"on": true, "show_on_card": true})");
    f.see(text("one"));
    f.see(text("two"));
    // Counts the kept texts besides the newest: two copies give 1, five give 4.
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).note, "1 more");
    for (const char* t : {"three", "four", "five"})
        f.see(text(t));
    const auto card = f.module.cards(f.world.tr).at(0);
    EXPECT_EQ(card.value, "five");
    EXPECT_EQ(card.note, "4 more");
    const auto more = f.module.card_more({"clipboard", 0}, f.world.tr);
    ASSERT_EQ(more.size(), 1u);
    const auto& rows = std::get<ui::block::Rows>(more[0]).rows;
    // The card lists at most three older copies, here "four", "three" and "two". "one" appears in
    // the panel alone, which lists all four.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "four");
    EXPECT_EQ(rows[0].key, copy_key("four"));
    const auto panel = f.module.panel(f.world.tr);
    const auto& clips = std::get<ui::block::Clips>(panel->blocks.at(0));
    EXPECT_EQ(clips.clips.size(), 4u);
    EXPECT_EQ(clips.kept, "5 of 20 kept");
}

// A copy too long to keep whole says so, with its length, wherever it is
// offered again; the others' rows stay as they were.
TEST(Clipboard, ACopyKeptCutSaysSoAndHowLongItWas) {
    Fixture f(R"({"on": true, "show_on_card": true})");
    // The last value is the length before the cut, in characters. The module trusts it and does
    // not measure: the text sent here has just 8.
    f.see(Seen{Seen::Kind::Text, "long log", 1'234'567});
    f.see(text("short"));
    const auto panel = f.module.panel(f.world.tr);
    const auto& clips = std::get<ui::block::Clips>(panel->blocks.at(0));
    EXPECT_EQ(clips.when, "just now");
    ASSERT_EQ(clips.clips.size(), 1u);
    EXPECT_EQ(clips.clips[0].text, "Cut from 1,234,567 chars: long log");
    EXPECT_EQ(clips.clips[0].detail, "Kept cut from 1,234,567 characters: long log");
    // The key is made from the kept text and not from the label with its "Cut from" words, so
    // pressing the row still finds the text.
    EXPECT_EQ(clips.clips[0].key, copy_key("long log"));
    const auto more = f.module.card_more({"clipboard", 0}, f.world.tr);
    EXPECT_EQ(std::get<ui::block::Rows>(more.at(0)).rows.at(0).text,
              "Cut from 1,234,567 chars: long log");

    // The length must travel with the text as it moves to the front. For the newest copy it is
    // told beside the age and in the spoken text, not in a row.
    f.see(Seen{Seen::Kind::Text, "long log", 1'234'567});  // copied again: the newest
    const auto again = f.module.panel(f.world.tr);
    const auto& newest = std::get<ui::block::Clips>(again->blocks.at(0));
    EXPECT_EQ(newest.when, "just now · kept cut from 1,234,567 characters");
    EXPECT_EQ(newest.clips.at(0).text, "short");
    EXPECT_EQ(newest.spoken, "Kept cut from 1,234,567 characters: long log");
    // The wordings compared above are the English ones, so they hold for this language alone.
    EXPECT_EQ(f.world.tr.lang(), i18n::Lang::En);
}

TEST(Clipboard, TheNewestsAgeReadsFromTheClock) {
    Fixture f;
    f.see(text("x"));
    struct Case {
        std::uint64_t elapsed;
        const char* age;
    };
    // Each pair sits on both sides of a limit: 59 seconds is still "just now" and 60 is a minute.
    // "yesterday" means one full day up to just under two, counted from the copy and not by the
    // calendar.
    const Case cases[] = {{59, "just now"},      {60, "1 min ago"},    {3599, "59 min ago"},
                          {3600, "1 h ago"},     {86400, "yesterday"}, {172799, "yesterday"},
                          {172800, "2 days ago"}};
    for (const Case& c : cases) {
        f.clock = T0 + c.elapsed;
        // No poll is needed here: the panel works out the age from the clock each time it is
        // built.
        const auto panel = f.module.panel(f.world.tr);
        EXPECT_EQ(std::get<ui::block::Clips>(panel->blocks.at(0)).when, c.age) << c.elapsed;
    }
    // The times are unsigned, so a plain subtraction would wrap round to an enormous age instead
    // of going below zero.
    f.clock = T0 - 100;  // a clock set back: no age below zero
    const auto panel = f.module.panel(f.world.tr);
    EXPECT_EQ(std::get<ui::block::Clips>(panel->blocks.at(0)).when, "just now");
}

TEST(Clipboard, ARefusalHoldsThroughSkipsUntilACopyIsRead) {
    Fixture f;
    f.see(REFUSED);
    EXPECT_TRUE(f.module.refused());
    EXPECT_EQ(f.host.problems.back(), f.world.tr.with("clipboard.refused"));
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).value, "Cannot read what you copy");
    const auto panel = f.module.panel(f.world.tr);
    EXPECT_EQ(std::get<ui::block::Actions>(panel->blocks.at(1)).actions.at(0).key,
              (module::ControlKey{"open_privacy", 0}));
    EXPECT_EQ(f.module.settings(f.world.tr)[0].note->status, ui::Status::Waiting);
    // A skip brings no text, so the refusal stands; the readable text after it clears both the
    // flag and the reported problem.
    f.see(SKIP);
    EXPECT_TRUE(f.module.refused());
    f.see(text("readable"));
    EXPECT_FALSE(f.module.refused());
    EXPECT_EQ(f.host.problems.back(), std::nullopt);
}

TEST(Clipboard, CopyingAgainWritesTheTextAndMarksItAsOwn) {
    Fixture f;
    f.see(text("first"));
    f.see(text("second"));
    // A press names its text by the item number that copy_key derives from it, not by its place in
    // the list, which shifts with each new copy.
    f.press("copy", copy_key("first").item);
    EXPECT_EQ(f.written, (std::vector<std::string>{"first"}));
    // The number returned by the writer is published here for the sampler, which compares it with
    // the mark on a copy to leave out the program's own.
    EXPECT_EQ(f.module.own_change()->load(), 7);
    EXPECT_EQ(f.module.history().texts.front(), "second");  // it does not move
    f.press("copy", copy_key("first").item + 1);            // no kept text has it
    EXPECT_TRUE(f.host.remarks.empty());
    f.next_change.reset();  // the clipboard refuses
    // "again" takes the newest text, "second". The write is tried and fails, so the number of the
    // last good write, 7, must stay.
    f.press("again");
    EXPECT_EQ(f.written, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(f.module.own_change()->load(), 7);
    // The press that did nothing is said where the user acted.
    ASSERT_EQ(f.host.remarks.size(), 1U);
    EXPECT_EQ(f.host.remarks.back().text, "That text could not be copied again.");
}

TEST(Clipboard, TurningOffForgetsAndOnAgainStartsAfresh) {
    Fixture f(R"({"on": true, "keep": true})");
    f.see(text("kept"));
    EXPECT_EQ(f.saved()["history"], json::Value::array({"kept"}));
    // The switch answers to a toggle of item 0. A press on it, or a toggle of item 1, must leave
    // the module on.
    f.module.input(module::Input{module::ControlKey{"on", 0}, module::Press{}}, f.host);
    f.module.input(module::Input{module::ControlKey{"on", 1}, module::Toggle{false}}, f.host);
    EXPECT_TRUE(f.module.prefs().on);  // neither a press nor another item counts
    f.toggle("on", false);
    EXPECT_TRUE(f.module.history().empty());
    // Forgetting reaches the saved section as well as memory, even though keeping was on.
    EXPECT_FALSE(f.saved().contains("history"));
    EXPECT_FALSE(f.feed.running());
    f.toggle("on", true);
    // Turning on does not start the sampler by itself; the next poll does. It is the second start,
    // as the fixture's constructor made the first.
    f.module.poll(f.host, {});
    EXPECT_EQ(f.feed.started, 2);
    EXPECT_TRUE(f.module.history().empty());  // nothing taken until a new copy
}

TEST(Clipboard, SavedTextsReturnOnlyWhileKeepingIsOn) {
    // A blank, a doubled "a" and 25 more texts. The blank is dropped and "a" counts once, so 26
    // remain, of which the first 20 are kept: "a" and t0 to t18.
    std::string many = R"({"on": true, "keep": true, "history": ["  ", "a", "a")";
    for (int i = 0; i < 25; ++i)
        many += ", \"t" + std::to_string(i) + "\"";
    many += "]}";
    Fixture kept(many);
    EXPECT_EQ(kept.module.history().texts.size(), KEPT);
    // Saved texts are listed newest first, so the one at the front returns to the front.
    EXPECT_EQ(kept.module.history().texts.front(), "a");
    // Saved texts come back without a time, because the section holds the texts alone.
    for (const auto& time : kept.module.history().times)
        EXPECT_FALSE(time);

    // With keeping off, texts left in the section are not loaded, and starting also removes them
    // from the saved settings.
    Fixture dropped(R"({"on": true, "keep": false, "history": ["old"]})");
    EXPECT_TRUE(dropped.module.history().empty());
    EXPECT_FALSE(dropped.saved().contains("history"));
}

TEST(Clipboard, AnUnreadableSectionKeepsTheDefaultsAndSaysWhy) {
    Fixture f(R"({"on": "yes"})");
    EXPECT_FALSE(f.module.prefs().on);
    ASSERT_FALSE(f.host.problems.empty());
    // The last entry may itself be none, which stands for a problem that has ended, so it is
    // checked before its text is read.
    ASSERT_TRUE(f.host.problems.back());
    EXPECT_NE(f.host.problems.back()->find("could not be read"), std::string::npos);
}

TEST(Clipboard, TheMenuClearsAndOnlyWhileSomethingIsKept) {
    Fixture f;
    EXPECT_TRUE(f.module.menu(f.world.tr).empty());
    f.see(text("a"));
    const auto items = f.module.menu(f.world.tr);
    ASSERT_EQ(items.size(), 1u);
    // The menu offers the same key that the press below sends, so both take the path through the
    // module's input.
    EXPECT_EQ(items[0].key, (module::ControlKey{"clear", 0}));
    f.press("clear");
    EXPECT_TRUE(f.module.history().empty());
    EXPECT_TRUE(f.module.menu(f.world.tr).empty());
}

}  // namespace
}  // namespace quenlo::modules::clipboard
