// The welcome's pocket pick: toggling cards within the tile limit, the chips
// and which one a pick equals, the permissions and module switches it
// implies, and the pick rebuilt from the pocket.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/welcome/pick.hpp"

namespace quenlo::app::welcome::plan {
namespace {

using Cards = std::vector<std::string>;

// Fills the fields directly, going round toggle and Pick::kept, so no tile limit, offer check or
// repeat check applies; touched keeps its default, false.
Pick of(Cards cards, bool urgent = false, bool every = false) {
    Pick p;
    p.cards = std::move(cards);
    p.urgent = urgent;
    p.every = every;
    return p;
}

TEST(WelcomePick, TogglingAddsOfferedCardsRemovesPickedOnesAndRefusesOthers) {
    // toggle answers true when it changed something, for a removal as much as for an addition. The
    // first call adds the battery card and the second takes it out.
    Pick pick;
    EXPECT_TRUE(pick.toggle("battery/battery"));
    EXPECT_TRUE(pick.toggle("battery/battery"));
    EXPECT_TRUE(pick.cards.empty());
    EXPECT_TRUE(pick.touched) << "a toggle back and forth is still the user's";

    Pick other;
    // Each id is refused for not being an offered card: a numbered copy, a module outside the
    // offer, the chat, and the urgent tile, which has its own toggle_urgent.
    for (const char* id : {"timer/timer#2", "weather/weather", "pocket/chat", "urgent"}) {
        EXPECT_FALSE(other.toggle(id)) << id;
    }
    // touched marks a change that took effect, so four refusals in a row must leave it unset.
    EXPECT_FALSE(other.touched);
}

TEST(WelcomePick, NoMoreThanTwentyTilesWithTheUrgentOne) {
    Cards many(19, "timer/timer");
    // Only the urgent flag of this pick matters, since its two cards are replaced on the next
    // line. 19 cards and the urgent tile make exactly 20.
    Pick pick = Pick::kept(Cards{"timer/timer", "note/note"}, true);
    pick.cards = many;  // a pick rebuilt from a long stored list
    EXPECT_FALSE(pick.toggle("disk/disk"));
    // Only one of the 19 equal entries goes, which leaves 18. The limit holds back additions
    // alone, otherwise a full pocket could not be emptied.
    EXPECT_TRUE(pick.toggle("timer/timer")) << "removing still works";
    EXPECT_EQ(pick.cards.size(), 18u);

    Pick full;
    full.cards = Cards(20, "note/note");
    // With 20 cards the urgent tile would be the 21st, so it is refused and neither flag moves.
    // After pop_back, 19 + 1 = 20 fits.
    EXPECT_FALSE(full.toggle_urgent());
    EXPECT_FALSE(full.urgent);
    EXPECT_FALSE(full.touched);
    full.cards.pop_back();
    EXPECT_TRUE(full.toggle_urgent());
    EXPECT_TRUE(full.urgent);
    EXPECT_TRUE(full.toggle_urgent()) << "turning it off is always allowed";
    EXPECT_FALSE(full.urgent);
}

TEST(WelcomePick, KeptDropsOtherCardsAndAdjacentRepeats) {
    struct Case {
        Cards ids;
        bool urgent;
        Cards kept;
    };
    // Ids that are not offered are dropped before neighbours are compared: timer, chat, timer
    // becomes timer, timer and then a single timer. A repeat with another card between, as in the
    // second case, stays. "urgent" among the ids is dropped too, the flag coming from the second
    // argument.
    const Case cases[] = {
        {{"timer/timer", "timer/timer", "note/note"}, false, {"timer/timer", "note/note"}},
        {{"timer/timer", "note/note", "timer/timer"},
         false,
         {"timer/timer", "note/note", "timer/timer"}},
        {{"timer/timer", "pocket/chat", "timer/timer"}, false, {"timer/timer"}},
        {{"urgent", "agenda/agenda#1", "weather/weather", "disk/disk"}, true, {"disk/disk"}},
    };
    for (const Case& c : cases) {
        const Pick pick = Pick::kept(c.ids, c.urgent);
        EXPECT_EQ(pick.cards, c.kept);
        EXPECT_EQ(pick.urgent, c.urgent);
        // A rebuilt pick is not a choice of the user, so touched stays false even when cards were
        // dropped.
        EXPECT_FALSE(pick.touched);
        EXPECT_FALSE(pick.every);
    }
    Cards long_list;
    // Twelve pairs give 24 cards with no two equal neighbours, so only the tile limit can shorten
    // the list: to 19 beside the urgent tile, to 20 without it.
    for (int i = 0; i < 12; ++i) {
        long_list.insert(long_list.end(), {"timer/timer", "note/note"});
    }
    EXPECT_EQ(Pick::kept(long_list, true).cards.size(), 19u);
    EXPECT_EQ(Pick::kept(long_list, false).cards.size(), 20u);
}

TEST(WelcomePick, TheChipAPickEquals) {
    // The note comes first here, while the sidekick without a battery in the plan tests lists it
    // last. chip_of must match both, so the order of the cards does not count.
    const Cards sidekick{"note/note", "timer/timer", "battery/battery"};
    struct Case {
        Pick pick;
        bool battery;
        std::optional<Chip> chip;
    };
    Cards all;
    for (const Offered& o : offered) {
        all.emplace_back(o.tile);
    }
    // The battery argument decides which cards a chip stands for. Battery, timer and note with the
    // urgent tile are the sidekick when it is true and no chip when it is false, where keep_awake
    // takes the battery's place. The urgent flag counts as well: an empty pick is Creature, an
    // empty pick with the urgent tile is none.
    const Case cases[] = {
        {of({}), true, Chip::Creature},
        {of({}, true), true, std::nullopt},
        {of(sidekick, true), true, Chip::Sidekick},
        {of(sidekick, true), false, std::nullopt},
        {of(sidekick), true, std::nullopt},
        {of({"keep_awake/keep_awake", "timer/timer", "note/note"}, true), false, Chip::Sidekick},
        {Pick::chip(Chip::Everything, false), false, Chip::Everything},
        {of(all, true, true), true, Chip::Everything},
        {of(all, true, true), false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pick.chip_of(c.battery), c.chip)
            << c.pick.cards.size() << " cards, battery " << c.battery;
    }
    // One card fewer than with a battery, whose own card is left out.
    EXPECT_EQ(Pick::chip(Chip::Everything, false).cards.size(), 10u);
    EXPECT_EQ(word_of(Chip::Sidekick), "sidekick");
    EXPECT_EQ(chip_named("everything"), Chip::Everything);
    // Names are matched with their case, and an unknown one gives nullopt, not a default chip.
    EXPECT_EQ(chip_named("Sidekick"), std::nullopt);
}

TEST(WelcomePick, ThePermissionsAndSwitchesAPickImplies) {
    const Pick two = of({"agenda/agenda", "clipboard/clipboard"});
    EXPECT_EQ(two.needs_but({}), (std::vector<Need>{Need::Calendars, Need::Clipboard}));
    // The argument lists modules whose needs are left out: "agenda" takes Calendars away and
    // leaves Clipboard.
    const std::string_view agenda[] = {"agenda"};
    EXPECT_EQ(two.needs_but(agenda), std::vector<Need>{Need::Clipboard});
    // The every flag alone brings all three needs, even with no card picked.
    EXPECT_EQ(of({}, false, true).needs_but({}),
              (std::vector<Need>{Need::Calendars, Need::Reminders, Need::Clipboard}));

    using Switches = std::vector<std::pair<std::string_view, bool>>;
    // A module without a picked card is listed as false, not left out, so applying the list also
    // turns modules off. The entries are sorted by module name.
    EXPECT_EQ(of({"timer/timer", "note/note"}).switches(), (Switches{{"agenda", false},
                                                                     {"agents", false},
                                                                     {"battery", false},
                                                                     {"clipboard", false},
                                                                     {"disk", false},
                                                                     {"keep_awake", false},
                                                                     {"network", false},
                                                                     {"note", true},
                                                                     {"reminders", false},
                                                                     {"system", false},
                                                                     {"timer", true}}));
    // Eleven modules less one: a picked module that needs a permission is missing from the list,
    // neither on nor off. The ten others are all false here.
    const Switches with_agenda = of({"agenda/agenda"}).switches();
    EXPECT_EQ(with_agenda.size(), 10u);
    EXPECT_TRUE(std::none_of(with_agenda.begin(), with_agenda.end(),
                             [](const auto& s) { return s.first == "agenda" || s.second; }));
    // The urgent tile is held as a flag and joins the list only here, after the cards.
    EXPECT_EQ(of({"system/cpu"}, true).tiles_held(), (Cards{"system/cpu", "urgent"}));
}

TEST(WelcomePick, SinceAnotherPickOnlyTheModulesItChanged) {
    using Switches = std::vector<std::pair<std::string_view, bool>>;
    const Pick before = of({"timer/timer", "note/note"});
    // The timer is in both picks and so is not listed; disk came in and note went out.
    EXPECT_EQ(of({"timer/timer", "disk/disk"}).switches_since(before),
              (Switches{{"disk", true}, {"note", false}}));
    EXPECT_TRUE(before.switches_since(before).empty());
    // Everything wants every module on: only those the pick before left off.
    const Switches all = of({}, true, true).switches_since(before);
    // 11 modules, less timer and note, which were already on, less agenda, reminders and
    // clipboard, leave 6.
    EXPECT_EQ(all.size(), 6u);  // the three with a permission step are left to it
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const auto& s) { return s.second; }));
    // Unlike chip_of, same_tiles minds the order: the same two cards swapped are another pick. It
    // ignores touched, as the next check shows.
    EXPECT_TRUE(of({"note/note", "timer/timer"}).same_tiles(before) == false);
    Pick touched = before;
    touched.touched = true;
    EXPECT_TRUE(touched.same_tiles(before));
}

TEST(WelcomePick, ThePickOnThePocketByPlaceUntouched) {
    using module::pocket::At;
    using module::pocket::CardId;
    using module::pocket::Slot;
    module::pocket::Pocket pocket;
    module::pocket::Profile profile = module::pocket::Profile::first("mine");
    // This slot sets the pick's urgent flag and adds no card. The slots are listed out of order on
    // purpose, and the chat among them has to be dropped.
    Slot urgent = Slot::of(CardId::choice(), {}, At{0, 2});
    urgent.urgent = true;
    profile.slots = {urgent, Slot::of(CardId::chat(), {}, At{2, 1}),
                     Slot::of(CardId("timer/timer"), {}, At{0, 1}),
                     Slot::of(CardId("battery/battery"), {}, At{3, 0}),
                     Slot::of(CardId("disk/disk"))};
    pocket.profiles.push_back(profile);
    pocket.active = "mine";
    // The second number of At is the row: the battery at {3, 0} comes before the timer at {0, 1},
    // though its column is further right.
    const Pick pick = kept_pick(pocket);
    EXPECT_EQ(pick.cards, (Cards{"disk/disk", "battery/battery", "timer/timer"}))
        << "unplaced first, then row by row";
    EXPECT_TRUE(pick.urgent);
    EXPECT_FALSE(pick.touched);

    // No profile bears this name, so the result equals that of a Pocket to which nothing was
    // added, and the slots of "mine" no longer count.
    pocket.active = "gone";
    EXPECT_EQ(kept_pick(pocket), kept_pick(module::pocket::Pocket{}))
        << "an unknown active profile is the first";
}

}  // namespace
}  // namespace quenlo::app::welcome::plan
