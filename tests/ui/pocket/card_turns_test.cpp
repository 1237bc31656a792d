// A card's turns and rolls: a switch card turning with its flood from where
// it was pressed, a turn the module never confirms going back, a confirmed
// one staying, a second turn taking over the first, reduced motion, the
// reading rolling after a button press and its ink settling after a turn;
// the state mark, the cast and the dashed outline of a fix-it card.

#include <gtest/gtest.h>

#include <cmath>

#include "ui/controls_fixture.hpp"
#include "ui/design/flip.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/card/face.hpp"
#include "ui/pocket/card/roll.hpp"

namespace quenlo::ui::pocket::card {
namespace {

namespace palette = design::palette;
using palette::Token;

// Builds small cards, shows them in a test window and drives them with clicks, keys and time moved
// forward by the test, then reads the card's own state and the layer values on show. A press runs
// through the card to the fixture's callback, which only records the input. Nothing answers it, so
// a test plays the module's part by calling update with a new card, or leaves that out to see a
// turn go back. Time matters throughout: what a card does depends on whether the update comes
// during a turn, soon after a press or too late. Rolls, marks and cast tokens are also checked
// through plain functions that need no card.
constexpr double WIDTH = 180;

// The reading follows the switch, so update(awake(true)) both confirms a turn to on and changes
// the value from Off to On. The second action is there to show that a switch card makes no button
// even for a plain press.
module::ui::Card awake(bool on) {
    module::ui::Card c;
    c.title = "Keep awake";
    c.value = on ? "On" : "Off";
    c.key = {"awake", 0};
    c.actions = {{"Keep awake", module::ui::menu::Switch{on}, {"keep", 0}},
                 {"More", module::ui::menu::Press{}, {"more", 0}}};
    return c;
}

// Has no switch, so its one action becomes a real button and a changed value can roll. The icon
// matters only for the direction: without one the roll goes up, with Less it goes down.
module::ui::Card counter(std::string value, std::optional<std::uint8_t> icon = std::nullopt) {
    module::ui::Card c;
    c.title = "Cups";
    c.value = std::move(value);
    c.key = {"cups", 0};
    c.actions = {{"Add", module::ui::menu::Press{}, {"add", 0}, true, icon}};
    return c;
}

// Gives the value on show at this moment, which during an animation differs from the model's. A
// key without a value gives -1 rather than 0, so a check for 0 cannot pass just because nothing
// was there.
double shown(const layer::Layer& l, std::string_view key) {
    return design::spring::current(l, key).value_or(-1);
}

TEST(CardRoll, TheReadingsSpringInAndSlideOut) {
    // The settling time: the first substep within 0.1 point and 1 point a second.
    const double t = roll_settle_time();
    const auto at = [](double seconds) {
        design::flip::Spring s{0.38, 0.6, ROLL_TRAVEL, 0, 0};
        // The small tolerance absorbs the rounding that builds up in the repeated sum. Without it
        // a sum a hair below seconds would run one substep too many, and the check one substep
        // before t could then wrongly find the spring at rest.
        for (double gone = 0; gone + 1e-9 < seconds; gone += design::flip::SUBSTEP) {
            s.step(design::flip::SUBSTEP);
        }
        return std::abs(s.position) < 0.1 && std::abs(s.velocity) < 1;
    };
    EXPECT_TRUE(at(t));
    EXPECT_FALSE(at(t - design::flip::SUBSTEP));
    EXPECT_GE(t, 0.09);
    // Offsets count upwards, so a roll up starts 7 points below its place and a roll down 7 points
    // above it.
    for (const auto& [roll, from] : {std::pair{Roll::up, -7.0}, std::pair{Roll::down, 7.0}}) {
        const RollFrames in = incoming(roll);
        EXPECT_EQ(in.duration, t);
        // One frame for each started sixtieth of a second, plus the starting frame: the shortest
        // time allowed here, 0.09 s, gives ceil(5.4) + 1 = 7.
        EXPECT_EQ(in.translation.size(), static_cast<std::size_t>(std::ceil(t * 60)) + 1);
        EXPECT_EQ(in.translation.front(), from);
        EXPECT_EQ(in.translation.back(), 0);
        EXPECT_EQ(in.opacity.front(), 0);
        EXPECT_EQ(in.opacity.back(), 1);
    }
    // The old reading, from what it showed: 7 points on the other way,
    // half-way at 0.03 s, gone at 0.06 s.
    const RollFrames out = leaving(Roll::down, 2, 0.8);
    // From 2 a roll down heads for 2 - 7 = -5, so half-way is (2 - 5) / 2 = -1.5. The last entry
    // is 0 and not -5: the layer is back in its place once it can no longer be seen. Entries 1 and
    // 3 are compared with themselves, so only the length of five and the other three values are
    // pinned.
    EXPECT_EQ(out.translation,
              (std::vector<double>{2, out.translation[1], -1.5, out.translation[3], 0}));
    EXPECT_NEAR(out.opacity[2], 0.4, 1e-12);
    EXPECT_EQ(out.opacity.front(), 0.8);
    EXPECT_EQ(out.opacity.back(), 0);
}

// Gives the tests a shown card and a record of what it sends. The callback holds a pointer to the
// fixture, so a card must not outlive it; the tests keep theirs in locals, which go first.
class CardTurns : public test_support::ControlsTest {
  protected:
    std::unique_ptr<CardView> make(const module::ui::Card& c, CardLook look = {}) {
        auto v = std::make_unique<CardView>(window(), "awake", c, look, false, 0,
                                            [this](std::string_view m, module::Input input) {
                                                modules.emplace_back(m);
                                                sent.push_back(std::move(input));
                                            });
        // The order counts: fit tells the height needed at this width, the frame takes that
        // height, and place then lays the parts out in the frame. The card is shown last, because
        // a hidden one takes updates without turning.
        const double h = v->fit(WIDTH);
        v->pebble()->set_frame({20, 20, WIDTH, h});
        v->place();
        v->pebble()->show();
        return v;
    }
    void click(design::views::View* view, QPointF at) {
        press(view, at);
        release(view, at);
    }
    void space(QWidget* widget) {
        key_down(widget, Qt::Key_Space);
        key_up(widget, Qt::Key_Space);
    }

    // Both lists grow together, one entry for each input sent, and are shared by every card made
    // in the same test. A test that uses several cards clears sent before it counts again.
    std::vector<std::string> modules;
    std::vector<module::Input> sent;
};

TEST_F(CardTurns, ASwitchCardIsOneSwitchWithoutButtons) {
    const auto v = make(awake(true));
    EXPECT_TRUE(v->buttons().empty());
    ASSERT_NE(v->press_surface(), nullptr);
    EXPECT_EQ(v->press_surface()->role(), design::views::card_switch::Role::toggle);
    EXPECT_TRUE(v->press_surface()->on());
    EXPECT_EQ(v->press_surface()->label(), "Keep awake, On");
    EXPECT_TRUE(v->inner().flood.has_value());
    // At rest on, the flood covers the card; off, it is a point.
    const QRectF on = v->inner().flood->clip->model().bounds;
    // The circle's width is its diameter, so it must be at least the card's diagonal to reach the
    // corners.
    EXPECT_GE(on.width(), std::hypot(WIDTH, v->pebble()->size().height()));
    const auto off = make(awake(false));
    EXPECT_EQ(off->inner().flood->clip->model().bounds.width(), 0);
}

TEST_F(CardTurns, AClickTurnsFromThePointAndAnUnconfirmedTurnGoesBack) {
    const auto v = make(awake(false));
    Inner& in = v->inner();
    const double h = v->pebble()->size().height();
    click(v->press_surface(), {40, 30});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(modules[0], "awake");
    // The input carries the state wanted, not the one left behind: a card that was off sends true.
    EXPECT_EQ(sent[0], (module::Input{{"keep", 0}, module::Toggle{true}}));
    EXPECT_TRUE(in.on);
    EXPECT_TRUE(in.pending);
    // on is what the card shows, target what the module last said. They may differ while pending
    // is set, and that difference is what sends the card back when the turn ends.
    EXPECT_FALSE(in.target);
    // The circle grows from the release point (y up) to past the far corner,
    // taken 23 points above the card.
    EXPECT_EQ(in.last_turn.centre, QPointF(40, h - 30));
    // A press at x = 40 is nearer the left edge, so the far side is 180 - 40 = 140 away. Upwards
    // it is 30 + 23 = 53, downwards h - 30, and the larger counts. On a card no more than 83 high
    // that gives ceil(hypot(140, 53)) + 1 = 151.
    const double dx = WIDTH - 40;
    const double dy = std::max(h + 23 - (h - 30), h - 30);
    EXPECT_EQ(in.last_turn.radius, std::ceil(std::hypot(dx, dy)) + 1);
    EXPECT_EQ(in.pebble->cast_token, Token::AccentCast);
    advance(0.1);
    const double mid = shown(*in.flood->clip, "cornerRadius");
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, in.last_turn.radius);
    EXPECT_TRUE(in.turning());
    // Nobody confirmed: when the turn ends the card turns back.
    settle();
    EXPECT_FALSE(in.on);
    EXPECT_FALSE(in.pending);
    EXPECT_EQ(in.last_turn.count, 2u);
    // The first settle ended with the way back already counted as a second turn; this one lets
    // that turn finish, so that the circle can be checked at 0.
    settle();
    EXPECT_EQ(shown(*in.flood->clip, "cornerRadius"), 0);
    EXPECT_EQ(in.pebble->cast_token, Token::Cast);
    EXPECT_FALSE(v->press_surface()->on());
}

TEST_F(CardTurns, AConfirmedTurnStaysAndTheKeyboardTurnsFromTheMark) {
    const auto v = make(awake(false));
    Inner& in = v->inner();
    space(v->press_surface());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, module::Value(module::Toggle{true}));
    // No pointer: the circle starts at the mark's place, right of the name line.
    const double h = v->pebble()->size().height();
    const double tl = title_line(in.rows.look, false);
    // Across, this is 180 - 16 - 8 + 4 = 160. The rounding comes before the last 4 is added, so
    // the centre lies on whole points whatever the line height is.
    EXPECT_EQ(in.last_turn.centre,
              QPointF(std::round(WIDTH - 16 - 8) + 4, std::round(h - 16 - tl / 2 - 4) + 4));
    advance(0.1);
    // The answer arrives while the turn is still running. It sets target and clears pending
    // without starting a turn, so the count is still 1 at the end.
    v->update(awake(true), {});
    EXPECT_TRUE(in.target);
    EXPECT_FALSE(in.pending);
    settle();
    EXPECT_TRUE(in.on);
    EXPECT_EQ(in.last_turn.count, 1u);
    EXPECT_GT(in.flood->clip->model().bounds.width(), WIDTH);
}

TEST_F(CardTurns, ASecondTurnTakesOverFromTheCircleShown) {
    const auto v = make(awake(false));
    Inner& in = v->inner();
    click(v->press_surface(), {150, 20});
    const TurnRecord first = in.last_turn;
    advance(0.12);
    const double corner = shown(*in.flood->clip, "cornerRadius");
    ASSERT_GT(corner, 0);
    // Pressed far from the first point on purpose: the centre and radius must still be the first
    // turn's, or the circle on show would jump to another place.
    click(v->press_surface(), {10, 10});
    EXPECT_EQ(in.last_turn.count, 2u);
    EXPECT_EQ(in.last_turn.centre, first.centre);
    EXPECT_EQ(in.last_turn.radius, first.radius);
    EXPECT_FALSE(in.on);
    // The way back starts from the circle as it was shown.
    EXPECT_NEAR(shown(*in.flood->clip, "cornerRadius"), corner, 1e-6);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].value, module::Value(module::Toggle{false}));
    // Its end finds the card showing what the module said: nothing more turns.
    settle();
    EXPECT_FALSE(in.on);
    EXPECT_FALSE(in.pending);
    EXPECT_EQ(in.last_turn.count, 2u);
}

TEST_F(CardTurns, UnderReducedMotionATurnShowsItsEndAtOnce) {
    design::motion::forced() = true;
    const auto v = make(awake(false));
    Inner& in = v->inner();
    click(v->press_surface(), {40, 30});
    // No time passes between the click and this check, so the circle must be at full size at once;
    // the change is softened by a fade on the body instead.
    const double r = in.last_turn.radius;
    EXPECT_EQ(shown(*in.flood->clip, "cornerRadius"), r);
    EXPECT_TRUE(in.pebble->skin().body().has_transition(std::string(design::spring::FADE_KEY)));
    // The completion still waits as long as a turn would.
    advance(flip_length() - 0.05);
    EXPECT_TRUE(in.on);
    EXPECT_TRUE(in.pending);
    advance(0.1);
    EXPECT_FALSE(in.on);
    EXPECT_EQ(shown(*in.flood->clip, "cornerRadius"), 0);
}

TEST_F(CardTurns, AnUpdateTurnsAShownCardAndSetsAHiddenOneAtOnce) {
    const auto shown_card = make(awake(false));
    shown_card->update(awake(true), {});
    // A turn asked for by the module waits for no confirmation, so pending stays clear although
    // the turn is counted.
    EXPECT_TRUE(shown_card->inner().on);
    EXPECT_EQ(shown_card->inner().last_turn.count, 1u);
    EXPECT_FALSE(shown_card->inner().pending);
    const auto hidden = make(awake(false));
    hidden->pebble()->hide();
    hidden->update(awake(true), {});
    EXPECT_TRUE(hidden->inner().on);
    // On without a single turn: the flood's size is set directly, as there is nobody to see it
    // grow.
    EXPECT_EQ(hidden->inner().last_turn.count, 0u);
    EXPECT_GT(hidden->inner().flood->clip->model().bounds.width(), WIDTH);
}

// The press stores a roll in last_press and the next update with a new reading uses it up. The
// limit lies somewhere between the 0.2 s that rolls and the 0.5 s that does not.
TEST_F(CardTurns, AChangedReadingRollsOnlySoonAfterAPress) {
    struct Case {
        const char* name;
        std::optional<std::uint8_t> icon;
        double after;
        bool rolls;
        double from;  // where the new reading starts, points (y up)
    };
    const Case cases[] = {
        {"a press rolls up", std::nullopt, 0.2, true, -7},
        {"Less rolls down", static_cast<std::uint8_t>(design::icons::Icon::Less), 0.2, true, 7},
        {"too late", std::nullopt, 0.5, false, 0},
    };
    for (const Case& c : cases) {
        const auto v = make(counter("3", c.icon), {});
        ASSERT_EQ(v->buttons().size(), 1u) << c.name;
        sent.clear();
        click(v->buttons()[0], {10, 10});
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0], (module::Input{{"add", 0}, module::Press{}})) << c.name;
        EXPECT_NE(v->inner().last_press.roll, Roll::none) << c.name;
        advance(c.after);
        v->update(counter("4", c.icon), {});
        const layer::Layer& value = *v->inner().face->value().layer();
        EXPECT_EQ(value.animation("transform.translation.y") != nullptr, c.rolls) << c.name;
        // Cleared even when it came too late to play, so an old press cannot make a later reading
        // roll.
        EXPECT_EQ(v->inner().last_press.roll, Roll::none) << c.name;
        if (c.rolls) {
            // Read straight after the update with no time passed, so these are the first frame's
            // values: fully offset and still invisible.
            EXPECT_NEAR(shown(value, "transform.translation.y"), c.from, 1e-9) << c.name;
            EXPECT_EQ(shown(value, "opacity"), 0) << c.name;
            // The old reading leaves the other way, copied line by line.
            const layer::Layer& leaving = v->inner().face->leaving();
            EXPECT_EQ(leaving.sublayers().size(), 1u) << c.name;
            EXPECT_NE(leaving.animation("opacity"), nullptr) << c.name;
            settle();
            EXPECT_EQ(shown(value, "transform.translation.y"), 0) << c.name;
            EXPECT_EQ(shown(value, "opacity"), 1) << c.name;
            EXPECT_EQ(shown(leaving, "opacity"), 0) << c.name;
        }
    }
}

TEST_F(CardTurns, TheSameReadingOrAnEditMarkPlaysNothing) {
    const auto v = make(counter("3"));
    click(v->buttons()[0], {10, 10});
    module::ui::Card same = counter("3");
    // The title changes and the value does not. The update is a real one within the time for a
    // roll, yet only a new value may start it.
    same.title = "Mugs";
    v->update(same, {});
    EXPECT_EQ(v->inner().face->value().layer()->animation("transform.translation.y"), nullptr);
    // While an editor is open the buttons send and record nothing.
    const auto editing = make(counter("3"));
    editing->set_edit_mark(true);
    sent.clear();
    click(editing->buttons()[0], {10, 10});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(editing->inner().last_press.roll, Roll::none);
}

// The reading stands on two faces, the card's own and the one in the flood. Both move by the same
// kind of offset, but only the card's own fades in; the flood's stays at its opacity while it
// moves.
TEST_F(CardTurns, AReadingChangedSoonAfterATurnSettlesItsInkInstead) {
    const auto v = make(awake(false));
    click(v->press_surface(), {40, 30});
    advance(0.3);
    module::ui::Card on = awake(true);
    on.value = "Awake for 1 h";
    v->update(on, {});
    const Inner& in = v->inner();
    const layer::Layer& value = *in.face->value().layer();
    EXPECT_NEAR(shown(value, "transform.translation.y"),
                design::flip::ink_frames(true).front().offset, 1e-9);
    EXPECT_EQ(shown(value, "opacity"), 0);
    EXPECT_NE(in.flood->face->value().layer()->animation("transform.translation.y"), nullptr);
    EXPECT_EQ(in.flood->face->value().layer()->animation("opacity"), nullptr);
    settle();
    EXPECT_EQ(shown(value, "transform.translation.y"), 0);
}

// Urgency wins over the tint: urgent 1 with tint 2 still takes Highlight, and urgent 2 with tint 1
// takes Accent. The ring is added for urgent 1 in light mode only. In the first row the mark is
// hidden, so its Paper is never compared.
TEST_F(CardTurns, MarksFollowTheStateAndTheAppearance) {
    struct Case {
        const char* name;
        std::uint8_t urgent;
        Tint tint;
        palette::Mode mode;
        MarkForm form;
        std::optional<Token> dot;  // none: the tint's ink
    };
    const Case cases[] = {
        {"plain, nothing pressing", 0, 0, palette::Mode::Light, MarkForm::hidden, Token::Paper},
        {"tinted", 0, 3, palette::Mode::Light, MarkForm::plain, std::nullopt},
        {"urgent, light", 1, 0, palette::Mode::Light, MarkForm::ringed, Token::Highlight},
        {"urgent, dark", 1, 2, palette::Mode::Dark, MarkForm::plain, Token::Highlight},
        {"on", 2, 1, palette::Mode::Light, MarkForm::plain, Token::Accent},
    };
    for (const Case& c : cases) {
        // Works on a copy, so changing the mode for one case leaves the current palette as it was
        // for the next.
        palette::Palette p = palette::current();
        p.mode = c.mode;
        module::ui::Card card = counter("3");
        card.urgent = c.urgent;
        const Mark mark = base_mark(card, c.tint, p);
        EXPECT_EQ(mark.form, c.form) << c.name;
        if (c.form != MarkForm::hidden) {
            EXPECT_EQ(mark.dot, c.dot ? p.rgb(*c.dot) : *tint_ink(c.tint, p, 3)) << c.name;
        }
        if (c.form == MarkForm::ringed) {
            EXPECT_EQ(mark.ring, p.rgb(Token::OnHighlight)) << c.name;
        }
        // Any of the rows must lose its mark once the card has a switch, however urgent or tinted
        // it is.
        card.actions.push_back({"Keep", module::ui::menu::Switch{true}, {"keep", 0}});
        EXPECT_EQ(base_mark(card, c.tint, p).form, MarkForm::hidden) << c.name;
    }
    // On the card: a ringed mark before the name line, and its cast.
    module::ui::Card urgent = counter("3");
    urgent.urgent = 1;
    const auto v = make(urgent);
    const layer::ShapeLayer& mark = v->inner().face->mark();
    EXPECT_FALSE(mark.model().hidden);
    EXPECT_EQ(mark.model().line_width, 1.5);
    EXPECT_EQ(mark.model().position.x(), 16 + 4);
    // Urgent 1 changes the mark but keeps the ordinary cast; only urgent 2 changes the cast as
    // well.
    EXPECT_EQ(cast_token(urgent, false), Token::Cast);
    urgent.urgent = 2;
    EXPECT_EQ(cast_token(urgent, false), Token::AccentDeep);
}

TEST_F(CardTurns, AFixItCardIsDashedInTheSoftInk) {
    CardLook look;
    look.stand_in = 1;
    look.tint = 1;
    module::ui::Card fix = counter("No calendar service");
    fix.note = "Install it to see your day";
    const auto v = make(fix, look);
    const palette::Palette p = palette::for_view(v->pebble());
    const auto& dashed = v->inner().dashed;
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->model().stroke_color, p.color(Token::InkSoft, 0.55));
    EXPECT_EQ(dashed->model().dash_pattern, (layer::Numbers{5, 4}));
    EXPECT_EQ(dashed->model().line_width, 2);
    EXPECT_EQ(dashed->model().frame(), QRectF(0, 0, WIDTH, v->pebble()->size().height()));
    const Face& face = *v->inner().face;
    for (const design::views::text_lines::Text* t : {&face.title(), &face.value(), &face.note()}) {
        // Stops the test here if a text has no lines, since line(0) below needs one.
        ASSERT_GT(t->count(), 0u);
        EXPECT_EQ(t->line(0).colour(), p.rgb(Token::InkSoft));
    }
    EXPECT_TRUE(face.mark().model().hidden);
    EXPECT_EQ(v->pebble()->cast_kind, 0);
}

TEST_F(CardTurns, AWideRowCardGivesItsFaceTheWholeRowUnlessBlocksStandBeside) {
    CardLook look;
    look.columns = 3;
    look.rows = 1;
    const auto v = make(counter("3 cups"), look);
    const auto face_width = [&] { return v->inner().face->root()->model().frame().width(); };
    // Replaces the narrow frame that make gave the card; place must run again before the face
    // takes the new width.
    v->pebble()->set_frame({20, 20, 600, 80});
    v->place();
    EXPECT_EQ(face_width(), 600) << "nothing beside it: one wide row";
    // Changing the blocks beside the face calls for fit and place again, with the frame left at
    // 600. The face then keeps 196 and leaves 404, and gets the full width back when the list is
    // empty.
    v->set_more({module::ui::block::Text{"Two more today"}});
    v->fit(600);
    v->place();
    EXPECT_EQ(face_width(), 196) << "one cell, the rest for the more part";
    v->set_more({});
    v->fit(600);
    v->place();
    EXPECT_EQ(face_width(), 600);
}

TEST_F(CardTurns, AGhostIsTheFacePaintedAndPlacedAsTheCard) {
    CardLook look;
    look.tint = 2;
    module::ui::Card c = counter("3 cups");
    c.note = "Of 8";
    const auto v = make(c, look);
    const std::unique_ptr<Face> ghost = v->ghost();
    const Face& face = *v->inner().face;
    // The caller owns the ghost, and its root hangs under no other layer, yet it keeps the same
    // frame as the card's face, so it can be put in the same place.
    EXPECT_EQ(ghost->root()->parent(), nullptr);
    EXPECT_EQ(ghost->root()->model().frame(), face.root()->model().frame());
    for (const auto& [mine, copy] :
         {std::pair{&face.value(), &ghost->value()}, std::pair{&face.note(), &ghost->note()}}) {
        ASSERT_EQ(copy->count(), mine->count());
        EXPECT_EQ(copy->line(0).text(), mine->line(0).text());
        EXPECT_EQ(copy->line(0).colour(), mine->line(0).colour());
        EXPECT_EQ(copy->line(0).layer()->model().position, mine->line(0).layer()->model().position);
    }
    EXPECT_EQ(ghost->mark().model().fill_color, face.mark().model().fill_color);
}

}  // namespace
}  // namespace quenlo::ui::pocket::card
