#include "ui/creature/panels/touch_tracker.hpp"

#include <gtest/gtest.h>

#include "ui/window/alert.hpp"
#include "ui/window/cursor.hpp"

namespace quenlo::ui::touch {
namespace {

// A compact spelling of touches for comparing whole sequences.
std::string spell(const std::vector<Touch>& touches) {
    std::string out;
    for (const Touch& t : touches) {
        // The space goes only between touches, so a move that gives none spells as the empty
        // string the table uses.
        if (!out.empty()) {
            out += ' ';
        }
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Lift>) {
                    out += "lift";
                } else if constexpr (std::is_same_v<V, CarryTo>) {
                    out += "to(" + std::to_string(static_cast<int>(v.x)) + "," +
                           std::to_string(static_cast<int>(v.y)) + ")";
                } else if constexpr (std::is_same_v<V, Scrub>) {
                    // Tenths of a point, cut to a whole number: a rub of 2 points spells
                    // scrub(20).
                    out += "scrub(" + std::to_string(static_cast<int>(v.distance * 10)) + ")";
                } else if constexpr (std::is_same_v<V, PullHeld>) {
                    out += "pull";
                } else {
                    // A kind of touch no case expects still leaves a word, so it fails the
                    // comparison instead of vanishing.
                    out += "other";
                }
            },
            t);
    }
    return out;
}

TEST(TouchTracker, MovesOfAPress) {
    struct Case {
        const char* name;
        Window window;
        bool may_pull;
        std::vector<Point> moves;
        std::vector<std::string> expected;  // one spelling per move
    };
    // Moves are pointer positions after a press at (100, 200). A carry goes to (50, 20) plus the
    // whole way from the press, so (105, 200) gives to(55,20). A rub is measured from the move
    // before: 102 to 108 gives 6 points, scrub(60).
    const std::vector<Case> cases = {
        {"wandering 3 points is no drag",
         Window::Creature,
         false,
         {{102, 200}, {103, 200}},
         {"", ""}},
        {"past 4 points lifts, then only moves",
         Window::Creature,
         false,
         {{103, 200}, {105, 200}, {110, 210}},
         {"", "lift to(55,20)", "to(60,30)"}},
        {"exactly 4 points is still a press", Window::Creature, false, {{104, 200}}, {""}},
        {"a prop rubs before and after the slop",
         Window::Prop,
         false,
         {{102, 200}, {102, 200}, {108, 200}},
         {"scrub(20)", "", "scrub(60)"}},
        {"a press that may pull pulls once and goes idle",
         Window::Creature,
         true,
         {{103, 200}, {106, 200}, {120, 200}},
         {"", "pull", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTracker tracker;
        // Set beforehand so that the check after start proves a press clears the hover.
        tracker.hover = Point{1, 1};
        tracker.start(Press::Creature, {100, 200}, {50, 20}, c.may_pull);
        EXPECT_FALSE(tracker.hover.has_value());
        ASSERT_EQ(c.moves.size(), c.expected.size());
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_EQ(spell(tracker.drag(c.window, c.moves[i])), c.expected[i]) << "move " << i;
        }
    }
}

// Without a start there is no press to measure from, so even a far move yields nothing, in either
// window.
TEST(TouchTracker, IdleGivesNothing) {
    TouchTracker tracker;
    EXPECT_TRUE(tracker.drag(Window::Creature, {500, 500}).empty());
    EXPECT_TRUE(tracker.drag(Window::Prop, {0, 0}).empty());
}

TEST(Cursor, HoldMovesTheStandIn) {
    cursor::STAND_IN = cursor::Point{10, 20};
    {
        cursor::Hold hold;
        EXPECT_FALSE(hold.active());
        hold.keep_at(300, 400);
        EXPECT_TRUE(hold.active());
        EXPECT_EQ(cursor::position(), (cursor::Point{300, 400}));
    }
    // The position outlives the hold: its destructor does not put back (10, 20).
    EXPECT_EQ(cursor::position(), (cursor::Point{300, 400}));
    cursor::STAND_IN.reset();
}

TEST(Alert, AnswersFromTheButtonPressed) {
    EXPECT_EQ(alert::answer_of(0, 3), 0);
    EXPECT_EQ(alert::answer_of(2, 3), 2);
    // With three buttons the valid indices are 0 to 2, so 3 is the first past the end and answers
    // -1, as a negative index does.
    EXPECT_EQ(alert::answer_of(3, 3), -1);
    EXPECT_EQ(alert::answer_of(-1, 3), -1);
}

}  // namespace
}  // namespace quenlo::ui::touch
