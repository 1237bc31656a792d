// Long seeded runs of random edits: the pocket stays tidy after every one,
// and a copy that receives the same edits as module inputs stays equal.

#include <gtest/gtest.h>

#include <random>

#include "module/pocket/edit.hpp"
#include "module/pocket/solve.hpp"
#include "reader_properties.hpp"

namespace quenlo::module::pocket::edit {
namespace {

using E = PocketEdit;

// Builds one edit of a random kind from operands that are drawn up front, whether or not the
// chosen kind uses them. The ranges deliberately reach past what the pocket holds, so a run also
// covers indices that name no profile or slot.
E random_edit(std::mt19937& rng, const Pocket& pocket) {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // The draw is made as int and then narrowed, because std::uniform_int_distribution is not
    // defined for 8-bit types.
    const auto byte = [&](int lo, int hi) {
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    // Yields 0 up to and including the number of profiles; with four profiles, a draw of 4 names
    // none of them.
    const std::size_t profile =
        static_cast<std::size_t>(pick(static_cast<int>(pocket.profiles.size()) + 1));
    // The bound is tested before indexing, since the drawn profile may be one past the end. In
    // that case a count of 1 stands in, which leaves slot 0 or 1 to be drawn below.
    const std::size_t slots =
        profile < pocket.profiles.size() ? pocket.profiles[profile].slots.size() : 1;
    const std::size_t slot = static_cast<std::size_t>(pick(static_cast<int>(slots) + 1));
    const char* cards[] = {"note/note",   "pocket/chat", "pocket/choice",
                           "timer/timer", "a/b#1",       "battery/battery",
                           "m/x"};
    // The 7 has to match the length of the card list; a larger number would read past the array.
    const CardId card(cards[pick(7)]);
    const Size size{byte(1, 5), byte(1, 4)};
    const Grid room{byte(1, 5), byte(1, 4)};
    const At at{byte(0, 5), byte(0, 4)};
    // Draws 0 to 23: 23 has no label and lands in the default branch, and cases 10 and 11 share
    // one body, so Put comes up twice as often as the other kinds.
    switch (pick(24)) {
        case 0:
            return E{E::Profile{profile}};
        case 1:
            return E{E::AddProfile{"copy"}};
        case 2:
            return E{E::RemoveProfile{profile}};
        case 3:
            return E{E::Reset{profile}};
        case 4:
            // Reaches from 0 by 0 to 6 by 5, beyond the 1 to 5 by 1 to 4 used for sizes and rooms,
            // so empty and oversized grids are asked for as well.
            return E{E::Grid{profile, {byte(0, 6), byte(0, 5)}}};
        case 5:
            return E{E::GridMode{profile, static_cast<GridMode>(pick(2))}};
        case 6:
            return E{E::Template{profile, templates::ALL[static_cast<std::size_t>(pick(11))]}};
        case 7:
            return E{E::BarForChat{profile}};
        case 8:
            return E{E::ChatAt{profile, size, room}};
        case 9:
            return E{E::Add{profile, card, size}};
        case 10:
        case 11:
            return E{E::Put{profile, card, at, room, static_cast<place::Grow>(pick(3))}};
        case 12:
            return E{E::Remove{profile, slot}};
        case 13:
            return E{E::Place{profile, slot, at, size}};
        case 14:
            return E{E::Size{profile, slot, size, room}};
        case 15:
            return E{E::Choice{profile, slot, pick(2) == 1, pick(2) == 1}};
        case 16:
            return E{E::Tidy{profile}};
        case 17:
            return E{E::Trim{profile}};
        case 18:
            return E{E::Fold{profile, {byte(0, 2), byte(0, 2), byte(0, 2)}}};
        case 19:
            return E{E::Fit{profile, room}};
        case 20:
            return E{E::Pin{{card, CardId("m/y")}}};
        case 21:
            return E{E::Open{profile, card}};
        case 22:
            return E{E::Urgency{profile, byte(0, 3)}};
        default:
            return E{E::Tint{profile, slot, static_cast<Tint>(pick(5))}};
    }
}

TEST(EditSequenceTest, PocketsStayTidyAndInStep) {
    // The fixed seed gives the same engine output in each run of the test, so a reported run and
    // step can be reached again.
    std::mt19937 rng(1218);
    for (int run = 0; run < 150; ++run) {
        // Odd runs start from a migrated pocket and even runs from a fresh one. Run 9, for
        // example, uses migrated(2, true), because 9 % 7 is 2 and 9 divides by 3.
        Pocket mine = run % 2
                          ? Pocket::migrated(static_cast<unsigned>(run % 7), run % 3 == 0).tidied()
                          : Pocket::fresh(run % 4 == 0);
        Pocket theirs = mine;
        for (int step = 0; step < 40; ++step) {
            // The edit is drawn against one pocket but suits both, since the two were found equal
            // at the end of the previous step.
            const E edit = random_edit(rng, mine);
            const auto sent = E::from_input(edit.input());
            ASSERT_TRUE(sent) << edit.input().key.id;
            // The snapshot lets the return value be checked against the real effect: apply must
            // report true exactly when the pocket differs afterwards.
            const Pocket before = mine;
            const bool changed = edit.apply(mine);
            EXPECT_EQ(changed, mine != before);
            EXPECT_EQ(sent->apply(theirs), changed);
            // This is fatal, unlike the two checks before it: once the copies drift apart, later
            // steps would only repeat the same failure.
            ASSERT_EQ(mine, theirs)
                << "run " << run << " step " << step << " " << edit.input().key.id;
            const std::string why = properties::untidy(mine);
            ASSERT_TRUE(why.empty()) << why << " after " << edit.input().key.id;
            for (const Profile& p : mine.profiles) {
                // What the editor shows stays within the grid.
                const auto solved = solve::solve(p, 5, 4, {}, false, true);
                for (const auto& spot : solved.spots()) {
                    ASSERT_LE(spot.column + spot.width, solved.columns);
                    ASSERT_LE(spot.row + spot.height, solved.rows);
                }
            }
        }
    }
}

}  // namespace
}  // namespace quenlo::module::pocket::edit
