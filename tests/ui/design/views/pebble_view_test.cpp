/*
 * Checks the layered shape that cards are built on: which depth, colours, corner radii and rim it
 * takes from the current habitat and palette, and which changes restyle it. Tests hang their
 * pebbles on a parent widget made anew each time, change the habitat, the fixed desktop's
 * appearance or a field, and compare the layers' model values. Habitat and palette are shared by
 * the whole process, so the fixture puts them back. Changes of desktop and frame reach a living
 * pebble by themselves, while its plain fields need restyle().
 */
#include "ui/design/views/pebble_view.hpp"

#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "ui/design/views/card.hpp"
#include "ui/design/watch.hpp"
#include "ui/desktop_fixture.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::views {
namespace {

using palette::Token;
using pebble_view::Pebble;

class PebbleViewTest : public testing::Test {
  protected:
    void SetUp() override {
        // The test that counts palette listeners expects exactly its own two, so none may be left
        // over from before.
        palette::reset();
        watch::start();
        parent_ = std::make_unique<QWidget>();
    }
    void TearDown() override {
        // The parent takes its pebbles with it, so they are gone before the palette and the
        // habitat change back.
        parent_.reset();
        palette::reset();
        habitat::set_current(habitat::of("jelly"));
    }
    // The 2 and the 1 pick the size and the shape: the radii are later looked up as pebbles[2][1].
    Pebble* pebble(int cast_kind, Token fill = Token::Surface) {
        return Pebble::make(parent_.get(), {10, 20, 120, 60}, 2, 1, fill, cast_kind);
    }

    test_support::FixedDesktop desktop_;
    std::unique_ptr<QWidget> parent_;
};

TEST_F(PebbleViewTest, CastKindsTakeTheHabitatsDepthsAndTokens) {
    habitat::set_current(habitat::of("vuvev"));
    const auto& depths = habitat::current().forms.cast_depths;
    struct Case {
        int kind;
        Token token;
        double depth;
    };
    // Kind n takes the depth at n - 1. Kinds 1 and 4 share a colour and differ only in depth.
    const Case cases[] = {{1, Token::Cast, depths[0]},
                          {2, Token::GroundLine, depths[1]},
                          {3, Token::GroundShadow, depths[2]},
                          {4, Token::Cast, depths[3]}};
    const palette::Palette p = palette::current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Pebble* view = pebble(c.kind);
        const auto& cast = view->skin().cast().model();
        EXPECT_FALSE(cast.hidden);
        // The cast is as large as the pebble and only moved: a depth of 3 puts it at y -3.
        EXPECT_EQ(cast.frame(), QRectF(0, -c.depth, 120, 60));
        EXPECT_EQ(cast.fill_color, p.color(c.token));
        EXPECT_TRUE(view->skin().rim().model().hidden);
    }
    Pebble* none = pebble(0);
    EXPECT_TRUE(none->skin().cast().model().hidden);
    EXPECT_TRUE(none->skin().rim().model().hidden);
}

TEST_F(PebbleViewTest, TheDeepestCastHasARimInTheDarkOnly) {
    Pebble* view = pebble(4);
    EXPECT_TRUE(view->skin().rim().model().hidden);
    // The change of appearance has to reach the pebble by itself; no restyle() is called here.
    desktop_.set({.dark = true});
    EXPECT_FALSE(view->skin().rim().model().hidden);
    EXPECT_EQ(view->skin().rim().model().fill_color, palette::current().color(Token::Cast));
    // The rim hugs the outline, one point wide.
    EXPECT_TRUE(view->skin().rim().model().path.contains(QPointF(60, 60.5)));
    // The outline's edge is at y 60. The rim lies just beyond it, so 60.5 is in its path, while 59
    // is inside the pebble and left out.
    EXPECT_FALSE(view->skin().rim().model().path.contains(QPointF(60, 59)));
}

TEST_F(PebbleViewTest, AppearanceAndContrastChangesRestyleLivingPebblesOnly) {
    QPointer<Pebble> kept = pebble(1, Token::Outline);
    QPointer<Pebble> dropped = pebble(1, Token::Outline);
    const auto light = palette::current();
    EXPECT_EQ(kept->skin().fill().model().fill_color, light.color(Token::Outline));
    // The closed pebble's fill outlives it here, to see that nothing paints it.
    const auto dropped_fill = dropped->skin().fill().shared_from_this();
    delete dropped.data();
    // Deleting a pebble does not take its listener off the list at once. The next change of
    // palette drops it, which is why the count falls to 1 only after set().
    EXPECT_EQ(palette::listener_count(), 2u);
    desktop_.set({.dark = true});
    EXPECT_EQ(palette::listener_count(), 1u);
    const auto dark = palette::current();
    EXPECT_TRUE(dark.dark());
    EXPECT_EQ(kept->skin().fill().model().fill_color, dark.color(Token::Outline));
    const QColor dark_outline = dark.color(Token::Outline);
    EXPECT_NE(light.color(Token::Outline), dark_outline);
    EXPECT_EQ(dropped_fill->model().fill_color, light.color(Token::Outline));
    // More contrast deepens the outline token.
    desktop_.set({.dark = true, .increase_contrast = true});
    EXPECT_EQ(kept->skin().fill().model().fill_color, palette::current().color(Token::Outline));
    EXPECT_NE(palette::current().color(Token::Outline), dark_outline);
}

TEST_F(PebbleViewTest, RadiiComeFromTheHabitatUnlessGivenAndMorph) {
    Pebble* view = pebble(1);
    EXPECT_EQ(view->radii(), habitat::current().forms.pebbles[2][1]);
    habitat::set_current(habitat::of("zerov"));
    // The radii are looked up on each call, so a new habitat shows without a restyle.
    EXPECT_EQ(view->radii(), habitat::of("zerov").forms.pebbles[2][1]);
    view->explicit_radii = pebble::uniform(4);
    EXPECT_EQ(view->radii(), pebble::uniform(4));
    view->morph = Pebble::Morph{pebble::uniform(12), Token::Accent, 0.5};
    // The morph gives the start and the pebble's own radii the goal: half way from 12 to 4 is 8.
    EXPECT_EQ(view->radii(), pebble::toward(pebble::uniform(12), pebble::uniform(4), 0.5));
    view->restyle();
    const auto p = palette::current();
    EXPECT_EQ(view->skin().fill().model().fill_color,
              Rgb::mix(p.rgb(Token::Accent), p.rgb(Token::Surface), 0.5).qcolor());
    // An amount beyond 1 counts as 1.
    view->morph->amount = 3;
    // Held at 1, the morph has fully arrived and the fill is the pebble's own Surface, with no
    // accent left.
    view->restyle();
    EXPECT_EQ(view->skin().fill().model().fill_color, p.color(Token::Surface));
}

TEST_F(PebbleViewTest, ATintedCastMixesTowardItsOwnColour) {
    Pebble* view = pebble(2);
    view->cast_tint = Pebble::Tint{Token::Accent, 0.25};
    view->restyle();
    const auto p = palette::current();
    // The amount counts from the tint toward the cast's own colour, so 0.25 is a quarter
    // GroundLine and three quarters Accent.
    EXPECT_EQ(view->skin().cast().model().fill_color,
              Rgb::mix(p.rgb(Token::Accent), p.rgb(Token::GroundLine), 0.25).qcolor());
    // Takes the place of the colour that kind 2 brings; the tint is then mixed with it as before.
    view->cast_token = Token::Alert;
    view->restyle();
    EXPECT_EQ(view->skin().cast().model().fill_color,
              Rgb::mix(p.rgb(Token::Accent), p.rgb(Token::Alert), 0.25).qcolor());
}

TEST_F(PebbleViewTest, AResizeRestyles) {
    Pebble* view = pebble(1);
    view->set_frame({0, 0, 200, 90});
    EXPECT_EQ(view->frame(), QRectF(0, 0, 200, 90));
    EXPECT_EQ(view->skin().body().model().bounds, QRectF(0, 0, 200, 90));
    // The content layer starts past the spill, while the body's own bounds start at 0.
    EXPECT_EQ(view->content().model().frame(), QRectF(View::SPILL, View::SPILL, 200, 90));
}

TEST_F(PebbleViewTest, CardsInsetTheirContentAndCycleShapes) {
    // The content's place in the pebble; its widget reaches the rings' room
    // past it on every side.
    const auto place_of = [](const card::Card& c) {
        // place() counts from the content widget's own corner; adding pos() turns it into the
        // pebble's coordinates.
        return c.content->place().translated(c.content->pos());
    };
    const auto reach = [](const QRect& r) {
        const int ring = static_cast<int>(card::RING);
        return r.adjusted(-ring, -ring, ring, ring);
    };
    const auto small = card::make(parent_.get(), {0, 0, 30, 30}, 0);
    // The inset is 16 on each side, and 30 - 32 would be -2, so the size stops at 0.
    EXPECT_EQ(place_of(small), QRect(View::child_origin() + QPoint(16, 16), QSize(0, 0)));
    EXPECT_EQ(small.content->geometry(), reach(place_of(small)));
    for (int n = 0; n < 4; ++n) {
        const auto c = card::make(parent_.get(), {0, 0, 200, 100}, n);
        // Three shapes in turn: the card with n = 3 has the first one again.
        EXPECT_EQ(c.pebble->shape_index, n % 3);
        EXPECT_EQ(c.pebble->size_index, 2);
        EXPECT_EQ(c.pebble->fill_token, Token::Surface);
        EXPECT_EQ(c.pebble->cast_kind, 1);
        // 200 - 32 = 168 and 100 - 32 = 68.
        EXPECT_EQ(c.content->place().size(), QSize(168, 68));
        EXPECT_EQ(c.content->geometry(), reach(place_of(c)));
    }
    // The content follows its pebble.
    small.pebble->set_frame({0, 0, 100, 60});
    EXPECT_EQ(place_of(small), QRect(View::child_origin() + QPoint(16, 16), QSize(68, 28)));
    EXPECT_EQ(small.content->geometry(), reach(place_of(small)));
}

}  // namespace
}  // namespace quenlo::ui::design::views
