// The pocket's arrangement: cards in rank order, the fix-it cards that stand
// in for a slot's missing card, and what the solver's placing shows.

#include "app/pocket.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/standing.hpp"
#include "base/i18n/core.hpp"
#include "core_fixture.hpp"

namespace quenlo::app::pocket {
namespace {

using module::pocket::CardId;

module::ui::Card card(std::string title, std::string_view id, std::uint32_t item = 0) {
    module::ui::Card c;
    c.title = std::move(title);
    c.key = module::ControlKey{id, item};
    return c;
}

TEST(PocketOrder, ModulesByRankThenRegistryOrderAndARepeatedIdOnce) {
    const ModuleCards cards = {
        {"music", {card("Song", "song")}},
        {"battery", {card("Level", "level")}},
        {"timer",
         {card("First", "countdown", 1), card("Again", "countdown", 1),
          card("Second", "countdown", 2)}},
        {"clock", {card("Time", "time")}},
    };
    std::vector<std::string> ids;
    for (const Ordered& o : ordered(cards)) {
        ids.push_back(o.id.text + " " + o.card->title);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"timer/countdown#1 First", "timer/countdown#2 Second",
                                             "battery/level Level", "music/song Song",
                                             "clock/time Time"}));
}

TEST(PocketFixIt, TheButtonFollowsWhatTheModuleLacks) {
    const i18n::Tr tr{i18n::Lang::En, {i18n::core::STRINGS}};
    struct Case {
        std::string_view module;
        State state;
        std::string_view control;
        std::uint32_t item;
    };
    const Case cases[] = {
        {"network", {.on = false, .needs_service = true}, "pocket_fix_on", 0},
        {"network", {.on = false}, "pocket_fix_on", 0},
        {"agenda", {.on = true, .needs_service = true, .waiting = true}, "pocket_fix_settings", 0},
        {"agents", {}, "pocket_fix_settings", 0},
        {"shelf", {}, "pocket_fix_settings", 0},
        {"battery", {}, "pocket_fix_remove", 3},
        {"network", {}, "pocket_fix_settings", 0},
    };
    for (const Case& c : cases) {
        const module::ui::Card made =
            stand_in(c.module, "Title", module::ControlKey{"card", 0}, c.state, 3, tr);
        ASSERT_EQ(made.actions.size(), 1u);
        EXPECT_EQ(made.actions[0].key, (module::ControlKey{c.control, c.item}))
            << c.module << " on " << c.state.on;
        EXPECT_EQ(made.title, "Title");
        EXPECT_FALSE(made.value.empty()) << c.module;
        EXPECT_FALSE(made.actions[0].label.empty()) << c.module;
    }
}

// A slot whose card its module no longer offers at all (a Claude account
// whose folder is not found comes back under another id) shows that it is
// not found, with a button that removes it, as a battery card without a
// battery does; it never stays an empty place.
TEST(PocketFixIt, ACardItsModuleNoLongerOffersIsSaidNotFoundWithRemove) {
    testing::CoreFixture f;
    auto& state = f.state();
    auto& profile = state.settings.setup.pocket.profiles.front();
    state.settings.setup.pocket.active = profile.id;
    module::pocket::Slot slot;
    slot.card = module::pocket::CardId("a/account-7");
    profile.slots = {slot};
    const Picked picked = f.core().render_pocket();
    ASSERT_EQ(picked.cards.size(), 1u);
    EXPECT_EQ(picked.cards[0].first, "a");
    const module::ui::Card& shown = picked.cards[0].second;
    EXPECT_EQ(shown.title, "a");  // the module's name
    EXPECT_EQ(shown.value, "Not found on this computer");
    ASSERT_EQ(shown.actions.size(), 1u);
    EXPECT_EQ(shown.actions[0].label, "Remove");
    EXPECT_EQ(shown.actions[0].key, (module::ControlKey{"pocket_fix_remove", 0}));
    ASSERT_EQ(picked.shows.size(), 1u);
    EXPECT_TRUE(picked.shows[0].stand_in);
}

struct Arrange : ::testing::Test {
    module::pocket::Pocket held;
    ModuleCards cards = {{"timer", {card("Timer", "countdown")}},
                         {"network", {card("Net", "link")}}};

    Arrange() {
        module::pocket::Profile profile;
        profile.id = "everyday";
        profile.grid = {2, 1};
        profile.mode = module::pocket::GridMode::Fixed;
        profile.slots = {module::pocket::Slot::of(CardId("battery/level")),
                         module::pocket::Slot::of(CardId("timer/countdown"))};
        profile.slots[0].tint = module::pocket::Tint::Loop;
        held.profiles = {profile};
        held.active = "everyday";
    }
    std::vector<std::string> titles(const Picked& picked) {
        std::vector<std::string> out;
        for (const auto& [module, c] : picked.cards) {
            out.push_back(module + ":" + c.title);
        }
        return out;
    }
};

TEST_F(Arrange, AFixItCardTakesTheMissingCardsPlaceUntilEditing) {
    const std::vector<StandIn> fixes = {
        {CardId("battery/level"), "battery", card("No battery", "level")}};
    const Picked shown = pick_how(cards, fixes, held, false, false, 2, 1);
    EXPECT_EQ(titles(shown), (std::vector<std::string>{"battery:No battery", "timer:Timer"}));
    ASSERT_EQ(shown.shows.size(), 2u);
    EXPECT_TRUE(shown.shows[0].stand_in);
    EXPECT_EQ(shown.shows[0].tint, 0) << "a fix-it card is never tinted";
    EXPECT_FALSE(shown.shows[1].stand_in);
    EXPECT_EQ(shown.spots.size(), 2u);

    const Picked editing = pick_how(cards, fixes, held, false, true, 2, 1);
    for (const Shows& s : editing.shows) {
        EXPECT_FALSE(s.stand_in);
    }
    EXPECT_EQ(titles(editing), (std::vector<std::string>{"timer:Timer"}));
}

// In the editor, a card taken out does not show up at once in the tile the
// creature picks for ("Let Quenlo pick"), as if it had jumped there: the
// tile keeps what it showed; out of edit mode it may pick it again.
TEST_F(Arrange, ACardTakenOutInTheEditorIsNotPickedUntilTheEditEnds) {
    module::pocket::Profile& profile = held.profiles[0];
    profile.slots = {module::pocket::Slot::of(CardId("timer/countdown")),
                     module::pocket::Slot::of(CardId::choice())};
    const std::vector<CardId> began = cards_of(profile);
    EXPECT_EQ(began, (std::vector<CardId>{CardId("timer/countdown")}));
    EXPECT_EQ(titles(pick_how(cards, {}, held, false, true, 2, 1)),
              (std::vector<std::string>{"timer:Timer", "network:Net"}));

    profile.slots.erase(profile.slots.begin());  // the timer taken out
    const std::vector<CardId> out = taken_out(began, profile);
    EXPECT_EQ(out, began);
    EXPECT_EQ(titles(pick_how(cards, {}, held, false, true, 2, 1, out)),
              (std::vector<std::string>{"network:Net"}))
        << "the choice tile keeps its card";
    EXPECT_EQ(titles(pick_how(cards, {}, held, false, false, 2, 1)),
              (std::vector<std::string>{"timer:Timer"}))
        << "out of edit mode the tile picks as before";

    // Put back, it is no longer taken out.
    profile.slots.insert(profile.slots.begin(),
                         module::pocket::Slot::of(CardId("timer/countdown")));
    EXPECT_TRUE(taken_out(began, profile).empty());
}

TEST_F(Arrange, TheRowsOfferedAreTheMostTheWindowHolds) {
    struct Case {
        ui::pocket::Room room;
        std::uint8_t held;  // the most rows the window holds
        std::uint8_t rows;
    };
    const Case cases[] = {
        {{2, 4}, 255, 4}, {{2, 4}, 3, 3},
        {{2, 4}, 2, 2},   {{2, 4}, 1, 1},    // nothing from 2 up fits
        {{2, 1}, 255, 1}, {{2, 3}, 255, 3},  // never more than the room
    };
    for (const Case& c : cases) {
        const auto holds = [&c](const ui::pocket::Shown& shown) {
            return shown.grid.rows <= c.held;
        };
        EXPECT_EQ(room_held_how(c.room, cards, {}, held, false, false, holds, {}), c.rows)
            << int(c.room.rows) << " rows, " << int(c.held) << " held";
    }
}

TEST(PocketEditor, ChangedCardsReachTheSettingsPocketPaneOnlyWhileItIsOpenAndNotEdited) {
    testing::CoreFixture f;
    f.made->detail->shown = true;
    const auto renders = [&f] {
        return std::count(f.journal->lines.begin(), f.journal->lines.end(),
                          "detail.render_pocket_editor");
    };
    struct Case {
        bool pane_open;
        bool editing;
        bool renders;
    };
    for (const Case c :
         {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        f.made->detail->pane_open = c.pane_open;
        f.made->detail->editing = c.editing;
        const auto before = renders();
        f.module("a").on_poll = [](module::Host& host) { host.changed(module::Part::Cards); };
        f.tick();
        EXPECT_EQ(renders() > before, c.renders) << c.pane_open << c.editing;
    }
}

TEST(PocketRender, AnOpenPocketIsRenderedAgainOnlyWhenAModuleChangedItsCards) {
    struct Case {
        const char* name;
        bool open;
        int changed_on;  // the tick (of 30) whose poll changes the cards; -1 none
        long renders;
    };
    const Case cases[] = {
        {"open and still", true, -1, 0},
        {"open, one change", true, 10, 1},
        {"put away, one change", false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::CoreFixture f;
        f.module("a").shown = {card("A", "x")};
        f.enter();
        if (c.open) {
            f.core().handle(signals::signal::OpenPocket{}, nullptr);
            ASSERT_TRUE(f.made->pocket->shown);
        }
        int polled = 0;
        f.module("a").on_poll = [&polled, &c](module::Host& host) {
            if (polled++ == c.changed_on) {
                host.changed(module::Part::Cards);
            }
        };
        const auto renders = [&f] {
            return std::count(f.journal->lines.begin(), f.journal->lines.end(), "pocket.render 1");
        };
        const long before = renders();
        f.ticks(30, std::chrono::milliseconds(33));
        EXPECT_EQ(renders() - before, c.renders);
    }
}

// `quenlo --pocket` that starts the program, or the desktop's action while
// the creature comes in: the pocket opens once the creature is in. A later
// start that only activates the running copy then does nothing.
TEST(PocketFromOutside, AskedWhileTheCreatureComesInItOpensOnceItIsIn) {
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "from outside" : "an activation");
        testing::CoreFixture f;
        f.module("a").shown = {card("A", "x")};
        f.tick();
        ASSERT_FALSE(standing::on_stage(*f.state().figure.creature)) << "no entrance to wait for";
        f.post(signals::signal::OpenPocket{outside});
        f.tick();
        EXPECT_FALSE(f.made->pocket->shown) << "opened while the creature came in";
        f.enter();
        f.ticks(2);
        EXPECT_EQ(f.made->pocket->shown, outside);
        EXPECT_FALSE(f.state().pocket_owed);
    }
}

}  // namespace
}  // namespace quenlo::app::pocket
