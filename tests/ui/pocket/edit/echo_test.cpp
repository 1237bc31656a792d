// The echo window: what the editor does with data from the app core that
// arrives while its own edit is on the way, and after.

#include "ui/pocket/edit/echo.hpp"

#include <gtest/gtest.h>

#include "edit_fixture.hpp"

namespace quenlo::ui::pocket::edit {
namespace {

using testing::small_pocket;

// The ways in which arriving data can differ from the editor's local copy.
enum class Incoming { SamePocket, OlderPocket, OtherRoom, Identical };

// Only OlderPocket touches the pocket itself, by dropping the last slot of the first profile. The
// other kinds leave the pocket equal, so same_pocket holds for them whatever else differs.
EditData incoming_of(const EditData& local, Incoming kind) {
    EditData data = local;
    switch (kind) {
        case Incoming::SamePocket:
            data.talk = !data.talk;
            break;
        case Incoming::OlderPocket:
            data.pocket.profiles[0].slots.pop_back();
            break;
        case Incoming::OtherRoom:
            data.room = {3, 3};
            break;
        case Incoming::Identical:
            break;
    }
    return data;
}

TEST(EditEcho, DecidesByTheWindow) {
    struct Case {
        const char* name;
        std::optional<double> sent_at;
        double now;
        Incoming incoming;
        Echo want;
        // Whether the send time is still set after arrive, which changes the state it is given.
        bool window_left_open;
    };
    // The window lasts 0.4 s and includes its end. In doubles 10.4 - 10.0 comes out slightly above
    // 0.4, so a plain test of that difference against 0.4 would fail the second row.
    const std::vector<Case> cases{
        {"an older pocket 0.2 s after a send is held", 10.0, 10.2, Incoming::OlderPocket,
         Echo::Held, true},
        {"an older pocket at exactly 0.4 s is still held", 10.0, 10.4, Incoming::OlderPocket,
         Echo::Held, true},
        {"an older pocket 0.5 s after a send is taken", 10.0, 10.5, Incoming::OlderPocket,
         Echo::Taken, false},
        {"an older pocket without a send is taken", std::nullopt, 10.1, Incoming::OlderPocket,
         Echo::Taken, false},
        {"the same pocket with another room is taken at once", 10.0, 10.1, Incoming::OtherRoom,
         Echo::Taken, false},
        {"the same pocket with another talk flag is taken", 10.0, 10.1, Incoming::SamePocket,
         Echo::Taken, false},
        {"identical data changes nothing but closes the window", 10.0, 10.1, Incoming::Identical,
         Echo::Same, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditData local = small_pocket();
        EchoState echo{c.sent_at, std::nullopt};
        EXPECT_EQ(arrive(echo, local, incoming_of(local, c.incoming), c.now), c.want);
        EXPECT_EQ(echo.sent_at.has_value(), c.window_left_open);
    }
}

// Data held back is the app core's word on the pocket: it must not be lost
// when no newer data follows.
TEST(EditEcho, HeldDataIsTakenOnceTheWindowCloses) {
    // Traced: sent at 10.0, held at 10.1, nothing due at 10.3, handed over at 10.45 because 0.45 s
    // is past the window. Handing it over also clears the send time and the held copy, so the call
    // at 11.0 finds nothing.
    const EditData local = small_pocket();
    const EditData older = incoming_of(local, Incoming::OlderPocket);
    EchoState echo{10.0, std::nullopt};
    ASSERT_EQ(arrive(echo, local, older, 10.1), Echo::Held);
    EXPECT_FALSE(due(echo, 10.3)) << "still inside the window";
    const auto late = due(echo, 10.45);
    ASSERT_TRUE(late);
    EXPECT_EQ(*late, older);
    EXPECT_FALSE(echo.sent_at);
    EXPECT_FALSE(due(echo, 11.0)) << "taken once";
}

TEST(EditEcho, NewerDataReplacesWhatWasHeld) {
    const EditData local = small_pocket();
    EchoState echo{10.0, std::nullopt};
    ASSERT_EQ(arrive(echo, local, incoming_of(local, Incoming::OlderPocket), 10.1), Echo::Held);
    // The answer to the edit agrees with the local copy: nothing is left to take later.
    ASSERT_EQ(arrive(echo, local, incoming_of(local, Incoming::OtherRoom), 10.2), Echo::Taken);
    // Well past the window, so only a copy still held could come out. If arrive kept the older
    // pocket after taking newer data, it would undo the edit here.
    EXPECT_FALSE(due(echo, 11.0));
}

// Each copy differs from the base in a single field, so a comparison that skips that field fails
// on its own line. Differing slots are covered by the OlderPocket cases above.
TEST(EditEcho, ComparesEveryPartOfThePocketEditsChange) {
    const auto base = small_pocket().pocket;
    auto follow = base;
    follow.follow_focus = !follow.follow_focus;
    auto active = base;
    // The id of the fixture's second profile, so the two pockets differ only in which profile is
    // active.
    active.active = "work";
    auto shortcut = base;
    shortcut.shortcut.on = !shortcut.shortcut.on;
    EXPECT_TRUE(same_pocket(base, base));
    EXPECT_FALSE(same_pocket(base, follow));
    EXPECT_FALSE(same_pocket(base, active));
    EXPECT_FALSE(same_pocket(base, shortcut));
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit
