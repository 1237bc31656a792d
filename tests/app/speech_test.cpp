// What the creature says and when: remark durations, pacing by the talk
// setting and the first day, held, own and lasting remarks, the reply owed
// to the user, the question, the alert, glances said in the bubble and
// musings.

#include <gtest/gtest.h>

#include "app/expression.hpp"
#include "app/standins/standins.hpp"
#include "base/i18n/core.hpp"
#include "core_fixture.hpp"
#include "modules/creature/strings.hpp"

namespace quenlo::app::expression {
namespace {

using module::ui::Glance;

// A bubble and an expression with the frame every step gets.
struct Talker {
    // Shared with the bubble, so a test can still read what was recorded there.
    std::shared_ptr<standins::Journal> journal = std::make_shared<standins::Journal>();
    // Not owned: the constructor moves the bubble into e and keeps this pointer to look at it.
    standins::Bubble* bubble = nullptr;
    // Made empty here and replaced in the constructor. Its two callbacks capture this, so a Talker
    // has to stay where it was built.
    Expression e;
    i18n::Tr tr{i18n::Lang::En, {i18n::core::STRINGS, modules::creature::strings::STRINGS}};
    // The position here is the index used by offer() and e.offered: 1 is battery, 2 is network.
    std::vector<std::string_view> ids{"creature", "battery", "network", "brain"};
    // The frame every step gets unless a test changes it.
    Frame base;
    int hushes = 0;
    int read_alls = 0;

    Talker() {
        auto made = std::make_unique<standins::Bubble>(journal);
        bubble = made.get();
        e = Expression(
            std::move(made), [this] { ++hushes; }, [this] { ++read_alls; });
        // One slot for each id has to exist before the first offer(), which writes by index and
        // does not grow the list.
        e.offered.resize(ids.size());
        base.free_to_speak = true;
        base.free_for_remarks = true;
        base.on_stage = true;
        base.tell = Tell::Bubble;
        base.talk = Talk::Rarely;
        // The wall clock, apart from now, which at() sets. Tests count met_at back from it to put
        // the first meeting an hour or a minute ago.
        base.wall = 2e9;
        base.ids = ids;
        base.tr = &tr;
    }

    // The frame comes by value, so setting now leaves the caller's frame as it was. The effects
    // start empty, so what is returned belongs to this one step.
    Effects at(double now, Frame in) {
        in.now = now;
        Effects out;
        e.frame(in, out);
        return out;
    }
    Effects at(double now) { return at(now, base); }
    // Frames every half second from `from` up to `to`.
    void run(double from, double to, const Frame& in) {
        // The small allowance keeps the step at the end time itself, should adding up halves land
        // a hair above it.
        for (double t = from; t <= to + 1e-9; t += 0.5) {
            at(t, in);
        }
    }
    // This only queues the remark; it is the next at() that shows, holds, hands over or drops it.
    void remark(std::string_view module, std::string text, bool own = false, bool lasting = false) {
        e.remarks.push_back(
            {std::string(module), module::ui::Remark{std::move(text), own, lasting}});
    }
    bool saying(std::string_view words) const { return bubble->out && bubble->words == words; }
    void offer(std::size_t index, std::string_view key, std::uint8_t priority,
               std::string sentence) {
        Glance g;
        g.key = key;
        g.priority = priority;
        g.sentence = std::move(sentence);
        // An earlier offer in the same slot is replaced. The badge is derived from the same
        // glance, so the two agree.
        e.offered[index] = glance::Offered{g, glance::badge_of(g)};
    }
};

// Tests use the inherited Talker by its bare names, and make a local one where a second part must
// start without earlier remarks or pacing.
struct Speech : ::testing::Test, Talker {};

TEST(RemarkDuration, GrowsPast40CharactersUpTo12Seconds) {
    struct Case {
        std::size_t characters;
        double seconds;
    };
    // Six seconds up to 40 characters, then 0.08 s for each further one: 100 gives 6 + 60 * 0.08 =
    // 10.8, and 200 would give 18.8 but is cut to 12.
    for (const Case c : {Case{0, 6.0}, Case{40, 6.0}, Case{100, 10.8}, Case{200, 12.0}}) {
        EXPECT_NEAR(duration_of(std::string(c.characters, 'a')), c.seconds, 1e-9) << c.characters;
    }
    // Characters, not bytes: forty e-acutes are forty.
    std::string accents;
    // In UTF-8 each of these takes two bytes, so a count of bytes would see 80 and give 9.2 s
    // instead of 6.
    for (int i = 0; i < 40; ++i) {
        accents += "é";
    }
    EXPECT_NEAR(duration_of(accents), 6.0, 1e-9);
}

TEST_F(Speech, ARemarkStaysItsDurationThenTheBubbleFades) {
    const std::string words(100, 'w');
    remark("battery", words);
    const Effects first = at(0.0);
    EXPECT_TRUE(saying(words));
    EXPECT_EQ(e.mode, Mode::Remark);
    ASSERT_EQ(first.reactions.size(), 1u);
    EXPECT_EQ(first.reactions[0], creature::reaction::Id::Remark);
    // A hundred characters last 10.8 s from the step that showed them: still out at 10.7, gone at
    // exactly 10.8.
    at(10.7);
    EXPECT_TRUE(saying(words));
    at(10.8);
    EXPECT_EQ(e.mode, Mode::Silent);
    EXPECT_FALSE(bubble->out);
}

TEST_F(Speech, OrdinaryRemarksArePacedByTheTalkSettingAndSilentOnTheFirstDay) {
    struct Case {
        Talk talk;
        double second_at;  // the second remark arrives this long after the first was told
        bool first_day;    // the user met the creature less than a day ago
        bool first_shown;
        bool second_shown;
    };
    // Rarely holds a second remark back at 600 s and lets it through at 3600; Often holds it back
    // at 600 and lets it through at 900. Never, and the first day even with Often, silence the
    // first one too.
    const Case cases[] = {
        {Talk::Rarely, 600.0, false, true, false}, {Talk::Rarely, 3600.0, false, true, true},
        {Talk::Often, 900.0, false, true, true},   {Talk::Often, 600.0, false, true, false},
        {Talk::Often, 900.0, true, false, false},  {Talk::Never, 7200.0, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh Talker for each case, since the time of the last telling would otherwise pace
        // the next case.
        Talker s;
        s.base.talk = c.talk;
        if (c.first_day) {
            s.base.met_at = static_cast<std::uint64_t>(s.base.wall) - 3600;
        }
        s.remark("battery", "first");
        s.at(0.0);
        EXPECT_EQ(s.saying("first"), c.first_shown) << static_cast<int>(c.talk);
        // The first remark is short and lasts 6 s, so by now the bubble is free and pacing alone
        // decides about the second.
        s.at(7.0);
        s.remark("network", "second");
        s.at(c.second_at);
        EXPECT_EQ(s.saying("second"), c.second_shown)
            << static_cast<int>(c.talk) << " at " << c.second_at;
        // One second on, a remark that was shown is still within its 6 s, while one that was held
        // back must not turn up late.
        s.at(c.second_at + 1.0);
        EXPECT_EQ(s.saying("second"), c.second_shown) << "a paced remark is dropped, not kept";
    }
}

TEST_F(Speech, ANewRemarkReplacesAHeldOneButNeverAHeldOwnRemark) {
    Frame busy = base;
    // Not free for remarks means that a remark is held in e.held, which has room for one, instead
    // of being shown.
    busy.free_for_remarks = false;
    remark("battery", "older");
    at(0.0, busy);
    remark("network", "newer");
    at(1.0, busy);
    ASSERT_TRUE(e.held);
    EXPECT_EQ(e.held->text, "newer");

    // The own flag decides: this one pushes out the held ordinary remark, and the ordinary one
    // that follows cannot push it out in turn.
    remark("creature", "mine", true);
    at(2.0, busy);
    remark("network", "later");
    at(3.0, busy);
    EXPECT_EQ(e.held->text, "mine");
    at(4.0);
    EXPECT_TRUE(saying("mine"));
}

TEST_F(Speech, OwnRemarksWaitWithoutLimitAndAreNeitherPacedNorReworded) {
    e.taker = Taker{"brain", {"reword", 0}};
    remark("battery", "told");
    const Effects handed = at(0.0);
    ASSERT_TRUE(handed.to_taker) << "an ordinary remark goes to the taker";
    EXPECT_EQ(handed.to_taker->target, "brain");
    EXPECT_EQ(handed.to_taker->input, (module::Input{{"reword", 0}, module::Text{"told"}}));
    // Forgets the remark handed to the taker, which would otherwise come back to the bubble once
    // its 12 s for rewording had run out.
    e.said.reset();

    Frame busy = base;
    busy.free_for_remarks = false;
    remark("creature", "hello", true);
    at(1.0, busy);
    at(5000.0, busy);
    // Held for 5000 s, far beyond the 30 s of an ordinary remark, and then shown in its own words
    // although a taker is set.
    const Effects shown = at(5001.0);
    EXPECT_TRUE(saying("hello")) << "told a minute ago, waited an hour";
    EXPECT_FALSE(shown.to_taker);
}

TEST_F(Speech, HeldRemarksWaitThirtySecondsOrTwentyMinutesWhenLasting) {
    Frame quiet = base;
    quiet.stances.quiet = true;
    remark("battery", "plain");
    at(0.0, quiet);
    // The limit itself is already too late: a plain remark that came at 0.0 is gone at 30.0.
    at(30.0, quiet);
    EXPECT_FALSE(e.held) << "dropped after 30 s";

    remark("battery", "lasting", false, true);
    at(31.0, quiet);
    // A lasting remark may wait 1200 s. It came at 31, so it is still held 1199 s later and is
    // shown half a second after that, when the frame is no longer quiet.
    at(31.0 + 1199.0, quiet);
    ASSERT_TRUE(e.held);
    at(31.0 + 1199.5);
    EXPECT_TRUE(saying("lasting")) << "shown once the stance ends, within 20 minutes";

    Talker late;
    late.remark("battery", "lasting", false, true);
    late.at(0.0, quiet);
    // The same limit from the other side: after exactly 1200 s the lasting remark is dropped, even
    // though the stance never ended.
    late.at(1200.0, quiet);
    EXPECT_FALSE(late.e.held);
}

TEST_F(Speech, ATimingStanceHoldsOrdinaryRemarksButNotLastingOnes) {
    Frame timing = base;
    timing.stances.timing = true;
    remark("battery", "lasting", false, true);
    // The lasting flag carries the remark through this stance at once, while the quiet stance
    // holds lasting remarks as well.
    at(0.0, timing);
    EXPECT_TRUE(saying("lasting"));
}

TEST_F(Speech, ARewordedRemarkReplacesTheHandedOneAndAnUnrewordedOneIsShownItself) {
    e.taker = Taker{"brain", {"reword", 0}};
    remark("battery", "dry");
    at(0.0);
    ASSERT_TRUE(e.said);
    // It comes from the module the taker names, within the 12 s, and so is taken as the new
    // wording of the remark kept in e.said.
    remark("brain", "Your battery is fine!");
    at(1.0);
    EXPECT_TRUE(saying("Your battery is fine!"));

    Talker s;
    s.e.taker = Taker{"brain", {"reword", 0}};
    s.remark("battery", "dry");
    s.at(0.0);
    // The handed remark stays out of the bubble while the taker has time: nothing at 11.9 s, its
    // own words at 12.0.
    s.at(11.9);
    EXPECT_FALSE(s.bubble->out);
    s.at(12.0);
    EXPECT_TRUE(s.saying("dry")) << "the taker did not reword it in 12 s";
}

TEST_F(Speech, WithTheTellSettingOffTheBubbleSaysNeitherHeldRemarksNorGlances) {
    // Both settings keep the bubble shut. The remark must not be held either, or it could surface
    // later when the setting changes.
    for (const Tell tell : {Tell::Pill, Tell::Never}) {
        Talker s;
        s.base.tell = tell;
        s.offer(1, "low", 1, "The battery is low.");
        s.remark("network", "offline");
        s.at(0.0);
        EXPECT_FALSE(s.bubble->out);
        EXPECT_FALSE(s.e.held);
    }
}

TEST_F(Speech, AnOwedReplyGoesAfterItsTimeOfAnActiveUser) {
    const std::string reply(40, 'r');
    e.owe(reply, false, tr);
    // Forty characters give the reply 13 s. That time is counted only in frames where the user is
    // there and the creature may speak, as the steps below show.
    EXPECT_NEAR(e.owed_limit, 13.0, 1e-9);
    at(0.0);
    EXPECT_TRUE(saying(reply));
    EXPECT_EQ(e.mode, Mode::Reply);
    EXPECT_TRUE(journal->has("bubble.announce " + reply)) << "announced once, fresh";

    // Away from the keyboard, or not free to speak, its clock stands still.
    Frame away = base;
    // No input for 25 s counts as being away, so these twenty seconds take nothing from the
    // reply's 13.
    away.idle = [] { return std::optional<double>(25.0); };
    run(0.5, 20.0, away);
    Frame hidden = base;
    hidden.free_to_speak = false;
    run(20.5, 30.0, hidden);
    EXPECT_TRUE(std::holds_alternative<Said>(e.owed));
    // Counting goes on from about 30.5: after 12 s the reply is still owed, and a second later its
    // 13 s are used up.
    run(30.5, 30.5 + 12.0, base);
    EXPECT_TRUE(std::holds_alternative<Said>(e.owed));
    at(30.5 + 13.0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(e.owed));
    EXPECT_FALSE(bubble->out);
}

TEST_F(Speech, ALongReplyKeptInTheBubbleIsAPreviewThatOpensTheWhole) {
    const std::string reply(300, 'x');
    // The second argument decides for a long reply: with false nothing is owed in the bubble, with
    // true a preview is owed and marked read_all.
    e.owe(reply, false, tr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(e.owed)) << "shown elsewhere";
    e.owe(reply, true, tr);
    const auto* said = std::get_if<Said>(&e.owed);
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->read_all);
    at(0.0);
    ASSERT_EQ(bubble->buttons.size(), 1u);
    EXPECT_EQ(bubble->buttons[0].label, "Read it all");
    // The button runs the second callback given to Expression, which is the one that counts
    // read_alls.
    bubble->buttons[0].action();
    EXPECT_EQ(read_alls, 1);
}

TEST_F(Speech, AQuestionShowsTheOwedReplyAboveItAndAnAlertWaitsForTheReply) {
    e.owe("  Here it is. ", false, tr);
    Frame asking = base;
    // The reply loses its outer spaces and stands above the question, parted by an empty line. The
    // two buttons are the question's answers.
    asking.question = Question{"Shall I remember it?", {{"Yes", [] {}}, {"No", [] {}}}};
    at(0.0, asking);
    EXPECT_EQ(e.mode, Mode::Question);
    EXPECT_EQ(bubble->words, "Here it is.\n\nShall I remember it?");
    EXPECT_EQ(bubble->buttons.size(), 2u);

    Frame alerting = base;
    alerting.alert = Alerting{1, "Plug me in"};
    at(1.0, alerting);
    EXPECT_EQ(e.mode, Mode::Reply) << "the reply first";
    // Taking the reply away lets the alert through. It counts as arriving at 2.0, when it is
    // shown, not at 1.0, when it was first given, so the follow-up falls at 2.9.
    e.owed = std::monostate{};
    const Effects shown = at(2.0, alerting);
    EXPECT_EQ(e.mode, Mode::Alert);
    EXPECT_TRUE(saying("Plug me in"));
    ASSERT_EQ(bubble->buttons.size(), 1u);
    EXPECT_EQ(bubble->buttons[0].label, "Got it");
    ASSERT_EQ(shown.reactions.size(), 1u);
    EXPECT_EQ(shown.reactions[0], creature::reaction::Id::Surprise);
    const Effects follow = at(2.9, alerting);
    ASSERT_EQ(follow.reactions.size(), 1u);
    EXPECT_EQ(follow.reactions[0], creature::reaction::Id::Nudge);
    // With e.voiced emptied, the next step voices the standing alert: its words, a space, then the
    // hint.
    e.voiced.clear();
    EXPECT_EQ(at(3.0, alerting).voiced, "Plug me in " + std::string(tr.get("core.alert.hint")));
}

TEST(SpeechAlert, EachToneHasItsArrivalAndItsFollowUp) {
    using creature::reaction::Id;
    struct Case {
        Tone tone;
        Id arrival;
        std::optional<Id> follow;
    };
    for (const Case& c : std::vector<Case>{
             {Tone::Warning, Id::Surprise, Id::Nudge},
             {Tone::TimeCame, Id::Glance, Id::LookAround},
             {Tone::GoodNews, Id::Proud, Id::Delight},
             {Tone::Note, Id::Think, std::nullopt},
         }) {
        SCOPED_TRACE(static_cast<int>(c.tone));
        Talker t;
        Frame alerting = t.base;
        // After the text come the number that tells one telling from another, the tone, and the
        // flag that asks for repeated nudges.
        alerting.alert = Alerting{1, "Time to go", 7, c.tone, false};
        EXPECT_EQ(t.at(1.0, alerting).reactions, std::vector<Id>{c.arrival});
        EXPECT_TRUE(t.at(1.5, alerting).reactions.empty()) << "the follow-up waits 0.9 s";
        // A Note has no follow-up, so its expected list is empty and the step at 1.9 must stay
        // without a reaction.
        const std::vector<Id> follow = c.follow ? std::vector<Id>{*c.follow} : std::vector<Id>{};
        EXPECT_EQ(t.at(1.9, alerting).reactions, follow);
        EXPECT_TRUE(t.at(2.5, alerting).reactions.empty()) << "once";
    }
}

TEST_F(Speech, AnUnseenAlertThatAsksNudgesEvery150SecondsForHalfAnHour) {
    using creature::reaction::Id;
    Frame asks = base;
    asks.alert = Alerting{1, "Stretch", 3, Tone::TimeCame, true};
    at(0.0, asks);
    // Takes the follow-up out of the way, as it is a different reaction for this tone and the loop
    // below accepts nudges alone.
    at(1.0, asks);  // the follow-up
    std::vector<double> nudges;
    for (double t = 2.0; t <= 2000.0; t += 1.0) {
        for (const Id id : at(t, asks).reactions) {
            EXPECT_EQ(id, Id::Nudge);
            nudges.push_back(t);
        }
    }
    ASSERT_FALSE(nudges.empty());
    EXPECT_EQ(nudges.front(), 150.0);
    // Nudges fall at 150, 300 and so on to 1650, which makes eleven. A twelfth would fall at 1800,
    // when the half hour is over.
    EXPECT_EQ(nudges.size(), 11u) << "150 s apart until 1800 s after it came";
    EXPECT_EQ(nudges.back(), 1650.0);

    Talker quiet;
    Frame plain = quiet.base;
    plain.alert = Alerting{1, "Stretch", 3, Tone::TimeCame, false};
    std::size_t signs = 0;
    // The 400 s reach past 150 and 300, where nudges would come if the flag were set.
    for (double t = 0.0; t <= 400.0; t += 1.0) {
        signs += quiet.at(t, plain).reactions.size();
    }
    EXPECT_EQ(signs, 2u) << "without the flag: the arrival and the follow-up alone";
}

TEST_F(Speech, ANewTellingOfTheSameTextStartsAgainTheSameOneDoesNot) {
    using creature::reaction::Id;
    Frame first = base;
    first.alert = Alerting{1, "Tea is ready", 4, Tone::GoodNews, false};
    EXPECT_EQ(at(0.0, first).reactions, std::vector<Id>{Id::Proud});
    EXPECT_EQ(at(1.0, first).reactions, std::vector<Id>{Id::Delight});
    EXPECT_TRUE(at(5.0, first).reactions.empty()) << "the same alert goes on quietly";

    Frame again = first;
    // Text and tone stay the same; the number alone marks a new telling. It moves alert_since to
    // 6.0, so the follow-up is due again by 7.0.
    again.alert->number = 5;
    EXPECT_EQ(at(6.0, again).reactions, std::vector<Id>{Id::Proud}) << "a new telling";
    EXPECT_EQ(e.alert_since, 6.0);
    EXPECT_EQ(at(7.0, again).reactions, std::vector<Id>{Id::Delight});
}

TEST_F(Speech, AnAlertCallsAHiddenCreatureBackUnlessAQuietOrDozeStanceIsHeld) {
    Frame hidden = base;
    hidden.hidden = true;
    hidden.free_to_speak = false;
    hidden.alert = Alerting{1, "Plug me in"};
    EXPECT_TRUE(at(0.0, hidden).call_back);
    // The doze stance is the one thing changed: the same alert on the same hidden creature no
    // longer asks for it to be called back.
    hidden.stances.doze = true;
    EXPECT_FALSE(at(1.0, hidden).call_back);
}

TEST_F(Speech, AGlanceSaidInTheBubbleCountsAsToldAfterTwoSecondsOrWhenHushed) {
    offer(1, "low", 1, "The battery is low.");
    at(0.0);
    EXPECT_TRUE(saying("The battery is low."));
    // Shown but not yet told: the glance stays pending until it has been out for 2 s, and only
    // then does the teller hold it.
    ASSERT_TRUE(e.teller.pending);
    at(2.0);
    EXPECT_FALSE(e.teller.pending);
    EXPECT_TRUE(e.teller.holds(e.offered, 1));

    Talker hushed;
    hushed.offer(1, "low", 1, "The battery is low.");
    hushed.at(0.0);
    // Hushing settles a pending glance as told at once, without the 2 s. The result is false
    // because what was hushed was no alert.
    EXPECT_FALSE(hushed.e.hush(hushed.e.offered)) << "not an alert";
    EXPECT_TRUE(hushed.e.teller.holds(hushed.e.offered, 1));
    EXPECT_FALSE(hushed.bubble->out);
}

TEST_F(Speech, AGlanceCutShortWithinTwoSecondsIsNotToldAndDoesNotMovePacing) {
    offer(1, "low", 1, "The battery is low.");
    at(0.0);
    Frame alerting = base;
    alerting.alert = Alerting{2, "Offline"};
    // The alert takes the bubble after 1 s of the 2 needed. The glance stays untold, and last_told
    // goes back to empty, so the next telling is not paced by it.
    at(1.0, alerting);
    EXPECT_FALSE(e.teller.holds(e.offered, 1));
    EXPECT_FALSE(e.last_told.has_value()) << "rolled back";
}

TEST_F(Speech, GlancesArePacedUnlessUrgentAndMusingsComeLongAfter) {
    base.talk = Talk::Often;
    remark("network", "told first");
    at(0.0);
    offer(1, "low", 1, "The battery is low.");
    // With Often the gap is 900 s from the remark told at 0.0: too early at 899, said at 900.
    at(899.0);
    EXPECT_FALSE(saying("The battery is low."));
    at(900.0);
    EXPECT_TRUE(saying("The battery is low."));

    Talker urgent;
    urgent.remark("network", "told first");
    urgent.at(0.0);
    // Priority 2 passes the pacing that holds priority 1 back. The step at 7.0 waits just for the
    // first remark's 6 s to end.
    urgent.offer(1, "empty", 2, "The battery is nearly empty!");
    urgent.at(7.0);
    EXPECT_TRUE(urgent.saying("The battery is nearly empty!"));

    Talker muse;
    muse.base.talk = Talk::Often;
    // A glance of priority 0 is not said as it stands; it becomes the matter of a musing, silent
    // at 1799 s and said at 1800.
    muse.offer(2, "up", 0, "The network is up.");
    muse.at(1799.0);
    EXPECT_FALSE(muse.bubble->out);
    muse.at(1800.0);
    EXPECT_TRUE(muse.saying(musing(muse.tr, "The network is up.")));
    // Moves the first meeting to a minute ago. The step at 5000 is 3200 s after the last musing,
    // yet last_muse stays at 1800.
    muse.base.met_at = static_cast<std::uint64_t>(muse.base.wall) - 60;
    muse.at(5000.0);
    EXPECT_EQ(muse.e.last_muse, 1800.0) << "no musing on the first day";
}

TEST(Musing, DropsTrailingStopsAndSpacesAndSpeaksInTheKindsVoice) {
    i18n::Tr tr{i18n::Lang::En, {modules::creature::strings::STRINGS}};
    // The kind picks the closing phrase. Stop, no-break space, space and stop are stripped in
    // turn, leaving "It rains", to which a single stop and the phrase are added.
    tr.kind = "jelly";
    EXPECT_EQ(musing(tr, "It rains. \u00a0."), "It rains. Just bubbling it up.");
}

}  // namespace
}  // namespace quenlo::app::expression

namespace quenlo::app::testing {
namespace {

TEST(CoreSpeech, AGlanceToldIsKeptAndNotToldAgainAfterARestart) {
    module::ui::Glance low;
    low.key = "low";
    low.priority = 1;
    low.sentence = "The battery is low.";
    // Declared outside the block, so the saved text outlives the first core and can be given to
    // the second.
    std::string told;
    {
        CoreFixture f;
        f.enter();
        f.module("b").glancing = low;
        // The poll reports the glance as changed, which is how the core comes to read what the
        // module is glancing.
        f.module("b").on_poll = [](module::Host& host) { host.changed(module::Part::Glance); };
        f.tick();
        EXPECT_TRUE(f.logged("bubble.set The battery is low."));
        // Time for the glance to go from shown to told, since it is the told state that is written
        // to the settings.
        f.ticks(25);
        const auto section = f.state().settings.prefs.read<json::Value>("told");
        ASSERT_TRUE(section);
        told = section->dump();
        // Compared as exact text, so a renamed or added field in the saved form fails here.
        EXPECT_EQ(told, R"({"b":{"fresh":false,"item":0,"key":"low","priority":1,"stage":0}})");
    }
    // The saved section goes back in as the settings of a new core, which shares nothing else with
    // the first.
    CoreFixture again({"creature", "a", "b"}, {}, R"({"told":)" + told + "}");
    again.enter();
    again.module("b").glancing = low;
    again.module("b").on_poll = [](module::Host& host) { host.changed(module::Part::Glance); };
    // More steps than the first run took to say and keep the glance, so a forgotten telling would
    // show up in the journal.
    again.ticks(30);
    EXPECT_FALSE(again.logged("bubble.set The battery is low."));
}

}  // namespace
}  // namespace quenlo::app::testing
