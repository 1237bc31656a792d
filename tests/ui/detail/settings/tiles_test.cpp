/*
 * Checks the service tiles of the settings page and their parts: the split of the access text, the
 * status dot with its pulsing halo, the turn played when a service leaves Off, the turn-on button,
 * and the icon chip. The text split is tested with a made-up text measure and no window; the rest
 * works on real widgets in the fixture's window. Most of those tests change a status or the
 * visibility, then look at the layers: a layer's model holds the lasting value, and a named
 * animation on it shows that something is running. Where an animation must survive, its pointer is
 * compared, which tells one kept running from one replaced by an equal one.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/detail/settings/tile/chip.hpp"
#include "ui/detail/settings/tile/split.hpp"
#include "ui/detail/settings/tile/tile.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::settings_page::tile {
namespace {

using design::palette::Token;
using module::ui::Status;

// Six points a character: a column of 186 points (a 250 pt tile) holds 31.
double six_each(const std::string& s) {
    // Counts bytes, which are characters here because the sample texts are plain ASCII. A fixed
    // measure keeps the breaks independent of the installed fonts.
    return 6.0 * static_cast<double>(s.size());
}

TEST(TileSplit, BreaksAtTheLastWordThatFits) {
    struct Case {
        std::string text;
        double tile_width;
        Split expected;
    };
    const std::string a15(15, 'a');
    const std::string a30(30, 'a');
    const std::string a32(32, 'a');
    // In the third case "Your calendars and reminders," has 29 characters, 174 points, and fits;
    // with " read" it would be 34 characters, 204 points, over the 186 of the column. The 32
    // letters of the fourth take 192 points and cannot fit at all.
    const Case cases[] = {
        {"Your calendars", 250, {"Your calendars", std::nullopt}},
        // Exactly the column's width still fits.
        {a15 + " " + a15, 250, {a15 + " " + a15, std::nullopt}},
        {"Your calendars and reminders, read only",
         250,
         {"Your calendars and reminders,", "read only"}},
        // A first word wider than the column: the whole text on one line.
        {a32 + " b", 250, {a32 + " b", std::nullopt}},
        // Only spaces after the last word that fits: no second line.
        {a30 + "      ", 250, {a30 + " ", std::nullopt}},
        // Two spaces give an empty word, which still fits; the rest is trimmed.
        {a30 + "  bb", 250, {a30 + " ", "bb"}},
        // A tile too narrow for any column keeps the whole text.
        {"Mail", 60, {"Mail", std::nullopt}},
        {"", 250, {"", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The measure is passed in, so the split itself needs no font; text_column() turns the
        // tile's width into the room for text.
        EXPECT_EQ(split_text(c.text, text_column(c.tile_width), six_each), c.expected);
    }
    // 64 of the tile's 250 points are not for text. A tile narrower than that gets a column of 0,
    // not a negative one.
    EXPECT_EQ(text_column(250), 186);
    EXPECT_EQ(text_column(10), 0);
}

class TileTest : public test_support::ControlsTest {
  protected:
    // Makes a shown tile 250 points wide, the width the expected positions below count on. Every
    // tile made in one test adds to the same fired_.
    ServiceTile* tile(TileContent content = plain(Status::Off)) {
        auto* t = ServiceTile::make(window(), std::move(content), 250);
        t->set_frame({20, 20, 250, TILE_HEIGHT});
        t->set_action([this] { ++fired_; });
        t->show();
        return t;
    }
    // The state word changes with the status, so a test can tell from the text alone whether new
    // content arrived.
    static TileContent plain(Status status) {
        const char* word = status == Status::On ? "On" : status == Status::Off ? "Off" : "Waiting";
        return {"Agenda", "Your calendars", word, status, design::icons::Icon::Music};
    }
    // The wash is what the turn animates, so an opacity animation on it means that a turn is under
    // way.
    static bool turning(const ServiceTile& t) { return t.wash().animation("opacity") != nullptr; }
    int fired_ = 0;
};

TEST_F(TileTest, DotAndPulseFollowTheStatus) {
    struct Case {
        Status status;
        bool ring;
        Token fill;
        bool pulse;
    };
    const auto p = design::palette::current();
    for (const Case c : {Case{Status::Off, true, Token::Muted, false},
                         Case{Status::On, false, Token::Accent, false},
                         Case{Status::Waiting, false, Token::Gold, true}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        ServiceTile* t = tile(plain(c.status));
        EXPECT_EQ(t->dot().model().fill_color, p.color(c.fill));
        // The even-odd rule leaves the middle of the dot empty, so it stands for the ring of the
        // Off status.
        EXPECT_EQ(t->dot().model().fill_rule == layer::FillRule::even_odd, c.ring);
        EXPECT_EQ(t->pulsing(), c.pulse);
        EXPECT_EQ(t->halo().animation("opacity") != nullptr, c.pulse);
        // The halo's lasting opacity stays 0 even while it pulses; only the animation makes it
        // visible, so taking the animation away hides the halo at once.
        EXPECT_EQ(t->halo().model().opacity, 0);
    }
}

TEST_F(TileTest, AWaitingTilePulsesOnlyWhileShown) {
    ServiceTile* t = tile(plain(Status::Waiting));
    ASSERT_TRUE(t->pulsing());
    // Kept to compare by identity: restyle() and sync_pulse() may run at any time and must leave a
    // running pulse alone, or it would jump back to its start.
    const auto first = t->halo().animation("opacity");
    t->restyle();
    t->sync_pulse();
    EXPECT_EQ(t->halo().animation("opacity"), first) << "one pulse, not a second";
    // Hiding alone has to stop the pulse and showing alone has to bring it back; the test makes no
    // call to sync_pulse() around them.
    t->hide();
    EXPECT_FALSE(t->pulsing());
    EXPECT_EQ(t->halo().animation("opacity"), nullptr);
    t->show();
    EXPECT_TRUE(t->pulsing());
    // This time the tile stays visible, so the change of status is what ends the pulse.
    t->set_content(plain(Status::On));
    EXPECT_FALSE(t->pulsing());
    EXPECT_EQ(t->halo().animation("transform.scale"), nullptr);
}

// A turn needs three things at once: the old status is Off, the tile is shown, and motion is not
// reduced. The last two cases repeat the first with one of these taken away.
TEST_F(TileTest, OnlyALeaveFromOffTurnsAShownTile) {
    struct Case {
        Status from;
        Status to;
        bool shown;
        bool reduced;
        bool turns;
    };
    const Case cases[] = {
        {Status::Off, Status::On, true, false, true},
        {Status::Off, Status::Waiting, true, false, true},
        {Status::On, Status::Off, true, false, false},
        {Status::On, Status::Waiting, true, false, false},
        {Status::Waiting, Status::On, true, false, false},
        {Status::Off, Status::On, false, false, false},
        {Status::Off, Status::On, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.from) << "->" << static_cast<int>(c.to) << " shown "
                     << c.shown << " reduced " << c.reduced);
        // Set in every case, to false as well as to true, so that no case inherits the choice of
        // the one before.
        design::motion::forced() = c.reduced;
        ServiceTile* t = tile(plain(c.from));
        // tile() always shows what it makes, so the unseen case has to hide it before the content
        // changes.
        if (!c.shown) {
            t->hide();
        }
        t->set_content(plain(c.to));
        EXPECT_EQ(turning(*t), c.turns);
        // Skipping the turn must not skip the update: the new word has to be there in the cases
        // without a turn too.
        EXPECT_EQ(t->state_line().text().toStdString(), plain(c.to).state) << "the texts follow";
        // Lets a turn that was started run out before the next case adds its tile.
        settle();
    }
}

TEST_F(TileTest, TheSameContentTwiceDoesNothing) {
    ServiceTile* t = tile(plain(Status::Off));
    t->set_content(plain(Status::On));
    ASSERT_TRUE(turning(*t));
    // The first turn has to be over, or its animation would still be found below and say nothing
    // about the second call.
    settle();
    ASSERT_FALSE(turning(*t));
    t->set_content(plain(Status::On));
    EXPECT_FALSE(turning(*t));
}

TEST_F(TileTest, TheTurnStartsAtTheButtonElseAtTheDot) {
    ServiceTile* t = tile(plain(Status::Off));
    t->set_content(plain(Status::On));
    ASSERT_TRUE(t->last_turn_origin());
    // With no button the turn spreads from the dot's centre, 56 from the left and 23 up from the
    // bottom.
    EXPECT_EQ(*t->last_turn_origin(), QPointF(56, 23));
    settle();
    // Back to Off, because only a leave from Off sets a new origin; this step itself starts no
    // turn.
    t->set_content(plain(Status::Off));
    t->set_turn_on(ServiceTile::TurnOn{"Turn on", [] {}});
    auto* b = t->turn_on_button();
    ASSERT_NE(b, nullptr);
    // The width depends on the label, so it is measured and not written as a number; only the
    // height is fixed.
    const QSizeF size = b->size();
    EXPECT_EQ(size.height(), 28);
    t->set_content(plain(Status::On));
    // Right edge 12 pt in; middle on the state line (y up).
    EXPECT_EQ(*t->last_turn_origin(), QPointF(250 - 12 - size.width() / 2, 9 + 14));
    // The same place seen from the top, as widget frames count y downwards. The button's bottom
    // edge is 9 above the tile's, and half its height of 28 puts its middle at 9 + 14 = 23, level
    // with the dot.
    EXPECT_EQ(b->frame().topLeft() - QPointF(design::views::View::child_origin()),
              QPointF(250 - 12 - size.width(), TILE_HEIGHT - 9 - 28));
}

TEST_F(TileTest, TheButtonNarrowsTheStateLineAndSaysWhatItTurnsOn) {
    TileContent c = plain(Status::Off);
    // Sixty letters, so that the room left beside the button decides the line's width and not the
    // length of the word.
    c.state = std::string(60, 'o');
    ServiceTile* t = tile(c);
    const double wide = t->state_line().layer()->model().bounds.width();
    t->set_turn_on(ServiceTile::TurnOn{"Turn on", [] {}});
    const double narrow = t->state_line().layer()->model().bounds.width();
    EXPECT_LT(narrow, wide);
    // The spoken label adds the service's name, since "Turn on" by itself would sound the same on
    // every tile.
    EXPECT_EQ(t->turn_on_button()->spoken().label, QStringLiteral("Turn on: Agenda"));
    // Taking the offer back removes the button and gives the line its exact former width.
    t->set_turn_on(std::nullopt);
    EXPECT_EQ(t->turn_on_button(), nullptr);
    EXPECT_EQ(t->state_line().layer()->model().bounds.width(), wide);
}

TEST_F(TileTest, ALongAccessTextTakesASecondLine) {
    TileContent c = plain(Status::On);
    c.access = "Your calendars and your reminders, to read what comes next";
    ServiceTile* t = tile(c);
    ASSERT_TRUE(t->split(250).rest);
    // The helper gave the tile the height for one line; the taller frame for two is set here by
    // the caller.
    t->set_frame({20, 20, 250, TALL_TILE_HEIGHT});
    EXPECT_TRUE(t->two_lines());
    EXPECT_FALSE(t->more_line().text().isEmpty());
    // The same point as in a tile of normal height: y counts from the bottom, so the added height
    // goes above the dot.
    EXPECT_EQ(t->dot().model().position, QPointF(56, 23));
    // Joined with one space the two lines give the full text again, so the break drops that space
    // and no word.
    EXPECT_EQ((t->access_line().text() + " " + t->more_line().text()).toStdString(), c.access);
    ServiceTile* short_one = tile(plain(Status::On));
    EXPECT_FALSE(short_one->two_lines());
    EXPECT_TRUE(short_one->more_line().text().isEmpty());
}

// Space fires when it is released, and other keys do nothing. For the pointer only the place of
// the release matters: x = 400 is outside the 250 point tile and cancels, but coming back before
// letting go still fires.
TEST_F(TileTest, KeysAndPointerFireOnceAndOnlyOverTheTile) {
    ServiceTile* t = tile(plain(Status::On));
    t->setFocus(Qt::TabFocusReason);
    key_down(t, Qt::Key_Space);
    EXPECT_EQ(fired_, 0) << "a key fires on release";
    key_up(t, Qt::Key_Space);
    EXPECT_EQ(fired_, 1);
    key_down(t, Qt::Key_A);
    key_up(t, Qt::Key_A);
    EXPECT_EQ(fired_, 1);
    press(t, {30, 30});
    drag(t, {400, 30});
    release(t, {400, 30});
    EXPECT_EQ(fired_, 1) << "released outside";
    // The trip outside must not end the press for good, so the count goes from 1 to 2.
    press(t, {30, 30});
    drag(t, {400, 30});
    drag(t, {30, 30});
    release(t, {30, 30});
    EXPECT_EQ(fired_, 2);
    // Name, state, then access text: a screen reader gives the state before the longer text.
    EXPECT_EQ(t->spoken().label, QStringLiteral("Agenda, On, Your calendars"));
    EXPECT_EQ(t->spoken().role, QAccessible::Button);
}

TEST_F(TileTest, AClickGivesNoFocus) {
    ServiceTile* t = tile(plain(Status::On));
    click_routed(t, {30, 30});
    EXPECT_FALSE(t->hasFocus());
    EXPECT_EQ(fired_, 1);
}

class ChipTest : public test_support::ControlsTest {};

TEST_F(ChipTest, TheChipKeepsOneIconLayer) {
    auto* chip = IconChip::make(window(), design::icons::Icon::Music);
    chip->show();
    const auto* first = chip->icon_layer();
    // Setting the icon it already shows must keep the very same layer, hence the comparison of
    // pointers.
    chip->set_icon(design::icons::Icon::Music);
    EXPECT_EQ(chip->icon_layer(), first) << "the same icon remakes nothing";
    chip->restyle();
    // Twice, because a restyle that added a layer without removing the old one would leave four
    // layers here and not two.
    chip->restyle();
    EXPECT_EQ(chip->content().sublayers().size(), 2u) << "the plate and one icon";
    // A different icon does need a new layer, and the old one has to leave, so the count stays at
    // two.
    chip->set_icon(design::icons::Icon::Done);
    EXPECT_NE(chip->icon_layer(), first);
    EXPECT_EQ(chip->content().sublayers().size(), 2u);
    EXPECT_EQ(chip->plate().model().fill_color, design::palette::current().color(Token::Surface));
}

TEST_F(ChipTest, ADotPulsesOnlyWhileWaitingInAWindow) {
    // A plain parent that starts hidden. The dot is never shown or hidden directly: Qt shows and
    // hides it with the holder, as happens to a dot inside a larger widget.
    auto* holder = new QWidget(window());
    holder->setGeometry(0, 0, 100, 100);
    auto* dot = StateDot::make(holder);
    EXPECT_EQ(dot->status(), Status::Off);
    EXPECT_EQ(dot->dot().model().fill_rule, layer::FillRule::even_odd);
    EXPECT_FALSE(dot->pulsing());
    dot->set_status(Status::Waiting);
    EXPECT_FALSE(dot->pulsing()) << "not shown yet";
    holder->show();
    EXPECT_TRUE(dot->pulsing());
    const auto first = dot->halo().animation("transform.scale");
    // Neither call may restart a pulse that is running.
    dot->sync();
    dot->restyle();
    EXPECT_EQ(dot->halo().animation("transform.scale"), first);
    holder->hide();
    EXPECT_FALSE(dot->pulsing());
    holder->show();
    EXPECT_TRUE(dot->pulsing());
    dot->set_status(Status::On);
    EXPECT_FALSE(dot->pulsing());
    EXPECT_EQ(dot->halo().animation("opacity"), nullptr);
    EXPECT_EQ(dot->halo().model().opacity, 0);
    EXPECT_EQ(dot->dot().model().fill_color, design::palette::current().color(Token::Accent));
    // The new colour takes effect at once; an implicit animation would show up among the keys.
    EXPECT_TRUE(dot->dot().animation_keys().empty()) << "no implicit fade";
    // Qt passes mouse events by such a widget, so a click on the dot reaches what lies beneath it.
    EXPECT_TRUE(dot->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ChipTest, AnOffDotIsAHollowRing) {
    // Drawn, the off ring shows the ground through its middle; an on dot
    // is full.
    const auto p = design::palette::current();
    // The dot is 8 points across, so its middle is (4, 4); child_origin() adds the offset of the
    // content inside the widget.
    const QPoint centre = QPoint(4, 4) + design::views::View::child_origin();
    for (const Status s : {Status::Off, Status::On}) {
        SCOPED_TRACE(static_cast<int>(s));
        auto* dot = StateDot::make(window());
        dot->set_status(s);
        dot->set_frame({10, 10, 8, 8});
        dot->show();
        settle();
        // As large as the whole widget, not just the 8 point frame, since the drawing starts at
        // the child origin. It begins transparent, so any alpha found later was painted by the
        // dot.
        QImage image(dot->rect().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Only DrawChildren: with the default flags Qt would also paint the window background,
        // which would fill the hollow middle.
        dot->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor middle = image.pixelColor(centre);
        if (s == Status::Off) {
            EXPECT_EQ(middle.alpha(), 0);
            // Three points left of the centre, at (1, 4), lies in the band of the ring; it proves
            // that the empty middle is not just an empty picture.
            EXPECT_GT(image.pixelColor(centre - QPoint(3, 0)).alpha(), 0) << "the ring itself";
        } else {
            EXPECT_EQ(middle.rgb(), p.color(Token::Accent).rgb());
        }
    }
}

}  // namespace
}  // namespace quenlo::ui::settings_page::tile
