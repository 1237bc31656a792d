/*
 * Drives the host through which a module speaks to the core, and checks where each call lands: in
 * the caller's own slot, or in queues and state that the core owns. Tests make a host for a call
 * or two and then read the slot or the core parts, since the effects outlast the host. Requests
 * wait until they are taken, and stances take effect at the next settle. The tests without the
 * fixture cover the choice of the catching module, the shown page, the open panel and the stance
 * cues.
 */
#include "app/host.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support/plain_module.hpp"

namespace quenlo::app::host {
namespace {

using module::Part;
using module::Sheet;
using test_support::CatchingModule;
using test_support::PlainModule;

// What the core owns and lends to every host.
struct CoreParts {
    prefs::Prefs prefs;
    i18n::Tr tr{i18n::Lang::En, {}};
    stances::Stances stances;
    std::vector<module::Gesture> gestures;
    std::optional<module::Setup> setup;
    std::vector<Remarked> remarks;
    Requests requests;
    std::optional<module::talk::Survey> survey;

    // The order here must follow the fields of Shared. Hosts write through it into these members,
    // so this object has to outlive every host made from it.
    Shared shared() {
        return Shared{prefs, tr, stances, gestures, setup, remarks, requests, survey};
    }
};

// Slots of plain modules with the given ids.
std::vector<Slot> slots_for(std::initializer_list<std::string_view> ids) {
    // The order of the ids becomes the order of the slots, which matters wherever the first match
    // wins.
    std::vector<std::unique_ptr<module::Module>> modules;
    for (std::string_view id : ids) {
        modules.push_back(std::make_unique<PlainModule>(id));
    }
    // The slots take over the modules, so a test reaches a module only through its slot from here
    // on.
    return slots_of(std::move(modules));
}

class HostTest : public ::testing::Test {
  protected:
    // A host for the slot of module `id`, lent a fresh `Shared` as the core does.
    ModuleHost host_for(std::string_view id, Facts facts = {}) {
        // By reference, because the host writes problems, alerts and marks into the slot. With a
        // copy they would be lost.
        for (Slot& slot : slots) {
            if (slot.module->id() == id) {
                return ModuleHost(slot, core.shared(), facts);
            }
        }
        // This records a failure but does not stop the test, so some host must still be returned;
        // the first slot's will do.
        ADD_FAILURE() << "no slot " << id;
        return ModuleHost(slots.front(), core.shared(), facts);
    }
    Slot& slot(std::string_view id) {
        for (Slot& s : slots) {
            if (s.module->id() == id) {
                return s;
            }
        }
        // There is no slot to refer to, so the lookup throws instead, and the test ends there.
        throw std::logic_error("no slot");
    }

    CoreParts core;
    // Built afresh for each test along with the core, so no marks, alerts or queued requests carry
    // over from one test to the next.
    std::vector<Slot> slots = slots_for({"creature", "battery", "shelf", "timer"});
};

// The drop goes by the caller's own id and has no exception for the creature, which is otherwise
// granted more than the other modules.
TEST_F(HostTest, ActsOnOtherModulesAreQueuedAndActsOnSelfDropped) {
    struct Case {
        std::string_view caller;
        std::string_view target;
        bool queued;
    };
    const Case cases[] = {
        {"battery", "battery", false},
        {"creature", "creature", false},
        {"battery", "timer", true},
        {"timer", "creature", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caller) + " -> " + std::string(c.target));
        // The rows share one core, so an act left by an earlier row would spoil the count below.
        core.requests.acts.clear();
        host_for(c.caller).act(c.target, module::Input{{"on", 3}, module::Toggle{true}});
        ASSERT_EQ(core.requests.acts.size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(core.requests.acts[0].target, c.target);
            EXPECT_EQ(core.requests.acts[0].input,
                      (module::Input{{"on", 3}, module::Toggle{true}}));
        }
    }
}

// The calls build on each other: a refused setup must leave both an empty place and an earlier
// creature's setup as they were, while the creature's own second call overwrites its first.
TEST_F(HostTest, OnlyTheCreatureModuleChangesThePendingSetup) {
    module::Setup from_creature;
    from_creature.name = "Pip";
    module::Setup from_battery;
    from_battery.name = "Battery";

    host_for("battery").setup(from_battery);
    EXPECT_FALSE(core.setup.has_value());

    host_for("creature").setup(from_creature);
    ASSERT_TRUE(core.setup.has_value());
    EXPECT_EQ(core.setup->name, "Pip");

    host_for("battery").setup(from_battery);
    EXPECT_EQ(core.setup->name, "Pip");  // an earlier pending setup stays untouched

    from_creature.name = "Olive";
    host_for("creature").setup(from_creature);
    EXPECT_EQ(core.setup->name, "Olive");  // a later one from the creature replaces it
}

// A remark from another module is still queued; it only loses its own flag. The lasting flag
// passes through for everyone.
TEST_F(HostTest, ARemarksOwnFlagSurvivesOnlyForTheCreature) {
    struct Case {
        std::string_view caller;
        bool own;
        bool kept;
    };
    const Case cases[] = {
        {"creature", true, true},
        {"creature", false, false},
        {"battery", true, false},
        {"shelf", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caller) + (c.own ? " own" : ""));
        core.remarks.clear();
        host_for(c.caller).remark(module::ui::Remark{"hello", c.own, true});
        ASSERT_EQ(core.remarks.size(), 1u);
        EXPECT_EQ(core.remarks[0].module, c.caller);
        EXPECT_EQ(core.remarks[0].remark.text, "hello");
        EXPECT_EQ(core.remarks[0].remark.own, c.kept);
        EXPECT_TRUE(core.remarks[0].remark.lasting);
    }
}

TEST_F(HostTest, AProblemMarksTheSettingsOnlyWhenItChanges) {
    struct Step {
        std::optional<std::string> problem;
        bool marks;
    };
    // The rows run as one sequence, each compared with the problem left by the row before. No
    // problem and an empty text are different values, so the last row marks the settings.
    const Step steps[] = {
        {std::nullopt, false},                                 // none while none is held
        {"cannot be read", true},  {"cannot be read", false},  // the same text again
        {"cannot be saved", true}, {std::nullopt, true},       // cleared
        {std::nullopt, false},     {"", true},                 // an empty text is still a problem
    };
    Slot& battery = slot("battery");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.problem.value_or("<none>"));
        // Clears the mark but not the problem. The held text must stay, or the repeated rows would
        // look like changes.
        battery.clear(Part::Settings);
        host_for("battery").problem(step.problem);
        EXPECT_EQ(battery.problem, step.problem);
        EXPECT_EQ(battery.marked(Part::Settings), step.marks);
    }
    // The marks belong to the caller's slot alone.
    EXPECT_FALSE(slot("creature").marked(Part::Settings));
}

TEST_F(HostTest, ChangedMarksThePartNamedAndUnknownPartsMarkTheConversation) {
    struct Case {
        std::uint8_t part;
        std::size_t index;
    };
    // Each of the first five parts has a mark at its own number. Greater numbers fall back to
    // index 4, so 200 sets that mark and does not reach outside the array.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {200, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.part));
        Slot& timer = slot("timer");
        // Marks add up until they are cleared, so each row starts with none.
        timer.changed = {};
        host_for("timer").changed(static_cast<Part>(c.part));
        for (std::size_t i = 0; i < module::part_count; ++i) {
            // Checks the whole array, so a call that set the right mark and another one too would
            // fail.
            EXPECT_EQ(timer.changed[i], i == c.index) << "mark " << i;
        }
    }
    EXPECT_EQ(slot("battery").changed, (std::array<bool, module::part_count>{}));
}

// The sheets form one list for all modules: the timer's request for the report is a repeat of the
// battery's. Four calls leave two sheets, in the order first asked for.
TEST_F(HostTest, ASheetAskedTwiceInOneTickIsOpenedOnce) {
    host_for("battery").show(Sheet::Report);
    host_for("timer").show(Sheet::Report);
    host_for("battery").show(Sheet::Move);
    host_for("battery").show(Sheet::Report);
    EXPECT_EQ(core.requests.sheets, (std::vector<Sheet>{Sheet::Report, Sheet::Move}));
    // Taking empties the list, and with it the memory of what was asked. That is why the report
    // can be queued again below.
    EXPECT_EQ(core.requests.take_sheets().size(), 2u);
    host_for("battery").show(Sheet::Report);  // the next tick asks afresh
    EXPECT_EQ(core.requests.sheets, (std::vector<Sheet>{Sheet::Report}));
}

TEST_F(HostTest, OnlyTheCatchingModuleMayCarry) {
    module::carry::Carry thing;
    thing.paths = {"/tmp/a.txt"};
    thing.label = "a.txt";
    thing.count = 1;
    // The facts name the catcher, and a host compares its own module's id with that name. With no
    // name given, nobody may carry, the creature included.
    const Facts facts{.catcher = "shelf"};

    host_for("battery", facts).carry(thing);
    EXPECT_FALSE(core.requests.carry.has_value());
    host_for("creature", {}).carry(thing);  // no module catches at all
    EXPECT_FALSE(core.requests.carry.has_value());

    host_for("shelf", facts).carry(thing);
    ASSERT_TRUE(core.requests.carry.has_value());
    EXPECT_EQ(*core.requests.carry, thing);

    // None from the catcher asks the creature to put its thing away.
    host_for("shelf", facts).carry(std::nullopt);
    // Two optionals are nested here. The outer one says that a request was made, the inner one
    // holds the thing; an empty inner one is a request to put it away, not the lack of a request.
    ASSERT_TRUE(core.requests.carry.has_value());
    EXPECT_FALSE(core.requests.carry->has_value());

    const auto taken = core.requests.take_carry();
    // Only the outer optional is tested, so the request to put the thing away still counts as
    // taken.
    EXPECT_TRUE(taken.has_value());
    EXPECT_FALSE(core.requests.carry.has_value());
}

TEST(Catching, TheFirstModuleWithACatcherInRegistryOrderCatches) {
    std::vector<std::unique_ptr<module::Module>> modules;
    modules.push_back(std::make_unique<PlainModule>("creature"));
    modules.push_back(std::make_unique<CatchingModule>("shelf", module::carry::Catching::Links));
    modules.push_back(std::make_unique<CatchingModule>("later", module::carry::Catching::Files));
    const std::vector<Slot> slots = slots_of(std::move(modules));
    // Being first decides, not the kind of catching: shelf takes links and later takes files, yet
    // shelf wins by its place.
    EXPECT_EQ(catching(slots), "shelf");
    // The first slot alone is the creature's, a plain module without a catcher, so there is none
    // to name.
    EXPECT_EQ(catching(std::span(slots).first(1)), std::nullopt);
    EXPECT_EQ(catching(std::span(slots).subspan(2)), "later");
}

TEST_F(HostTest, StancesAreHeldPerModuleAndInCallFollowsTheLastSettle) {
    using module::Stance;
    // Clearing a stance that is not held changes nothing.
    host_for("battery").stance(std::nullopt);
    EXPECT_TRUE(core.stances.entries().empty());

    // Quiet is the stance that makes a call; the battery's timing stance is there to show that it
    // does not.
    host_for("timer").stance(Stance{Stance::Quiet, 0});
    host_for("battery").stance(Stance{Stance::Timing, 0});
    EXPECT_FALSE(host_for("timer").in_call());  // not settled yet
    core.stances.settle();
    // Asked of the battery although the timer holds the quiet stance: being in a call is a fact
    // for every module, not just for the one that caused it.
    EXPECT_TRUE(host_for("battery").in_call());

    host_for("timer").stance(std::nullopt);
    EXPECT_TRUE(host_for("battery").in_call());  // until the next settle
    // Clearing the stance shows only after this. Between settles all modules see the same answer,
    // whatever was held or cleared meanwhile.
    core.stances.settle();
    EXPECT_FALSE(host_for("battery").in_call());
    // The battery's stance is still held, so it was the end of the timer's quiet one that ended
    // the call.
    EXPECT_EQ(core.stances.held("battery"), (Stance{Stance::Timing, 0}));
}

// Unlike sheets, gestures are not folded: the battery's second one is kept as a gesture of its
// own.
TEST_F(HostTest, GesturesQueueInCallOrderWithDuplicates) {
    host_for("battery").gesture(module::Gesture::Drained);
    host_for("timer").gesture(module::Gesture::Finished);
    host_for("battery").gesture(module::Gesture::Drained);
    EXPECT_EQ(core.gestures,
              (std::vector<module::Gesture>{module::Gesture::Drained, module::Gesture::Finished,
                                            module::Gesture::Drained}));
}

// A slot has room for one alert. The next one replaces it whole, key included, and none clears it.
// Whoever shows alerts can't rely on the change marks to hear of it.
TEST_F(HostTest, AlertsReplaceTheSlotsAlertWithoutMarks) {
    Slot& battery = slot("battery");
    host_for("battery").alert(module::Alert{"Plug me in", {"alert", 0}});
    ASSERT_TRUE(battery.alert.has_value());
    EXPECT_EQ(battery.alert->text, "Plug me in");
    host_for("battery").alert(module::Alert{"Really", {"alert", 1}});
    EXPECT_EQ(battery.alert->key, (module::ControlKey{"alert", 1}));
    host_for("battery").alert(std::nullopt);
    EXPECT_FALSE(battery.alert.has_value());
    EXPECT_EQ(battery.changed, (std::array<bool, module::part_count>{}));
}

TEST_F(HostTest, AnswersTalkAndSurveyRequestsAreQueued) {
    EXPECT_EQ(host_for("creature").survey(), nullptr);
    core.survey.emplace();
    // The same object as the core's, not a copy, so the pointer is good only while the core keeps
    // that survey.
    EXPECT_EQ(host_for("creature").survey(), &*core.survey);

    auto host = host_for("timer");
    std::string text = "An answer";
    host.answer(text);
    // The queue must hold its own copy of the text, as the module may change or drop its string
    // before the answer is taken.
    text = "changed after";
    host.want_survey();
    host.open_talk();
    EXPECT_EQ(core.requests.answers, std::vector<std::string>{"An answer"});
    // Taking a flag also resets it, so a wish is granted once. The second take of the talk request
    // below gives false.
    EXPECT_TRUE(core.requests.take_want_survey());
    EXPECT_FALSE(core.requests.want_survey);
    EXPECT_TRUE(core.requests.take_open_talk());
    EXPECT_FALSE(core.requests.take_open_talk());
}

TEST_F(HostTest, TakingActsLeavesActsQueuedMeanwhileForTheNextTick) {
    host_for("battery").act("timer", module::Input{{"start", 0}, module::Press{}});
    // The cast holds because slots_for makes nothing but plain modules.
    auto& timer = static_cast<PlainModule&>(*slot("timer").module);
    // Delivering the act makes the timer queue another one.
    timer.on_input = [](module::Host& host) {
        host.act("battery", module::Input{{"ack", 0}, module::Press{}});
    };
    // The queue is emptied before the first act is delivered. The ack that the timer sends during
    // delivery goes into the now empty queue and waits there; a loop over the live queue would
    // have it grow underfoot and might never end if two modules kept answering each other.
    for (Act& act : core.requests.take_acts()) {
        // Made for the target, not the sender, so what the timer does in reply is counted as the
        // timer's own doing.
        ModuleHost host = host_for(act.target);
        slot(act.target).module->input(std::move(act.input), host);
    }
    EXPECT_EQ(timer.inputs.size(), 1u);
    ASSERT_EQ(core.requests.acts.size(), 1u);
    EXPECT_EQ(core.requests.acts[0].target, "battery");
}

TEST_F(HostTest, PrefsAndTextsAreTheCallersOwn) {
    EXPECT_EQ(host_for("timer").prefs().id(), "timer");
    // The texts are shared by all modules, so the address itself must match; the prefs differ by
    // module and are told apart by id.
    EXPECT_EQ(&host_for("timer").tr(), &core.tr);
}

TEST_F(HostTest, PanelAndPageFactsAnswerPerModule) {
    // The shown page is the same answer for every module, while the open panel is matched against
    // the caller's id.
    const Facts facts{.page_shown = module::ui::Page::Energy, .open_panel = "timer"};
    EXPECT_TRUE(host_for("timer", facts).panel_open());
    EXPECT_FALSE(host_for("battery", facts).panel_open());
    EXPECT_EQ(host_for("battery", facts).page_shown(), module::ui::Page::Energy);
    EXPECT_FALSE(host_for("battery").page_shown().has_value());
    // With no facts given, the tray counts as shown but the page does not.
    EXPECT_TRUE(host_for("battery").tray_shown());
    EXPECT_FALSE(host_for("timer", Facts{.tray_shown = false}).tray_shown());
}

TEST(HostFacts, ShownPageOnlyForAVisibleSettingsPage) {
    using module::ui::Page;
    using ui::detail::Place;
    using ui::detail::place_of;
    struct Case {
        const char* what;
        bool visible;
        bool closing;
        Place place;
        std::optional<Page> current;
        std::optional<Page> page;
    };
    // Hidden and closing are decided before the place is looked at. The current page counts only
    // for the settings place: the conversation, the welcome and a number past the pages give none
    // even with a current page set.
    const Case cases[] = {
        {"a settings page", true, false, place_of(Page::Talk), {}, Page::Talk},
        {"the last settings page", true, false, place_of(Page::Licences), {}, Page::Licences},
        {"hidden", false, false, place_of(Page::Reactions), {}, std::nullopt},
        {"closing", true, true, place_of(Page::Reactions), {}, std::nullopt},
        {"the conversation", true, false, Place::Conversation, Page::Hiding, std::nullopt},
        {"the welcome", true, false, Place::Welcome, Page::Hiding, std::nullopt},
        {"a number past the pages", true, false, Place{24}, Page::Hiding, std::nullopt},
        {"the current page", true, false, Place::Settings, Page::Hiding, Page::Hiding},
        {"no current page", true, false, Place::Settings, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown_page(c.visible, c.closing, c.place, c.current), c.page);
    }
    EXPECT_EQ(open_panel(true, false, "timer"), "timer");
    // A closing window has no open panel either, even though the module is still named.
    EXPECT_EQ(open_panel(true, true, "timer"), std::nullopt);
    EXPECT_EQ(open_panel(false, false, "timer"), std::nullopt);
    EXPECT_EQ(open_panel(true, false, std::nullopt), std::nullopt);
}

TEST(Stances, HoldKeepsOneEntryPerModuleInOrderOfLastChange) {
    using module::Stance;
    stances::Stances stances;
    stances.hold("music", Stance{Stance::Dance, 120});
    stances.hold("calls", Stance{Stance::Quiet, 0});
    // An equal stance must not move the entry; otherwise modules that repeat their stance each
    // tick would keep changing the order.
    stances.hold("music", Stance{Stance::Dance, 120});  // equal: stays first
    EXPECT_EQ(stances.entries().front().first, "music");
    stances.hold("calls", Stance{Stance::Quiet, 9});  // the argument of a non-dance is no change
    EXPECT_EQ(stances.entries().back().first, "calls");
    // The tempo is part of a dance, so 120 to 90 is a change, and the order turns from music,
    // calls to calls, music.
    stances.hold("music", Stance{Stance::Dance, 90});  // a new tempo moves it to the end
    ASSERT_EQ(stances.entries().size(), 2u);
    EXPECT_EQ(stances.entries().back().first, "music");
    EXPECT_EQ(stances.entries().back().second.argument, 90);
    // Clearing takes the entry out altogether; no empty stance stays behind.
    stances.hold("music", std::nullopt);
    ASSERT_EQ(stances.entries().size(), 1u);
    EXPECT_EQ(stances.entries().front().first, "calls");
}

TEST(Stances, SettleCuesWhatChanged) {
    using creature::reaction::Id;
    using module::Stance;
    using stances::Cue;
    struct Step {
        const char* what;
        std::string_view id;
        std::optional<Stance> stance;
        std::vector<Cue> cues;
        std::optional<bool> doze;
    };
    // The rows are one story told in order, each settled against the one before. Mind the names:
    // the quiet stance cues BusyOn, and it is the timing stance that cues QuietOn. Going from
    // quiet to edge is still a call and cues nothing, while 100 to 130 sets the tempo again.
    const Step steps[] = {
        {"a call begins", "calls", Stance{Stance::Quiet, 0}, {{Id::BusyOn, 0}}, std::nullopt},
        {"a camera too: still quiet", "calls", Stance{Stance::Edge, 0}, {}, std::nullopt},
        {"a countdown", "timer", Stance{Stance::Timing, 0}, {{Id::QuietOn, 0}}, std::nullopt},
        {"a song", "music", Stance{Stance::Dance, 100}, {{Id::SetTempo, 100}}, std::nullopt},
        {"a faster song", "music", Stance{Stance::Dance, 130}, {{Id::SetTempo, 130}}, std::nullopt},
        {"away", "presence", Stance{Stance::Doze, 0}, {{Id::Yawn, 0}}, true},
        {"the call ends", "calls", std::nullopt, {{Id::BusyOff, 0}}, std::nullopt},
        {"the song ends", "music", std::nullopt, {{Id::ForgetTempo, 0}}, std::nullopt},
        {"back", "presence", std::nullopt, {{Id::Wake, 0}}, false},
        {"the countdown ends", "timer", std::nullopt, {{Id::QuietOff, 0}}, std::nullopt},
        {"nothing held, nothing cued", "timer", std::nullopt, {}, std::nullopt},
    };
    // One object for all rows, because a cue is the difference between two settles. A fresh one
    // per row would never cue an ending.
    stances::Stances stances;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        stances.hold(step.id, step.stance);
        const stances::Settled settled = stances.settle();
        EXPECT_EQ(settled.cues, step.cues);
        // The doze has three answers: true when it begins, false when it ends, and none when it
        // did not change. None is therefore not the same as awake.
        EXPECT_EQ(settled.doze, step.doze);
    }
}

}  // namespace
}  // namespace quenlo::app::host
