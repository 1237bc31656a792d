/*
 * Checks a habitat's scenery in two stages: first the plain functions that turn a decor's numbers
 * into cycles, places, rates and paths, then DecorLayers, which builds a tree of layers from a
 * decor. There layout places the layers for a window and a ground line, animate and stop switch
 * the motion, paint gives the colours of a sky phase, and set_decor swaps the habitat. The motion
 * switch is remembered: a layout after animate starts the animations itself, while one after stop
 * leaves everything still. The tests of reduced motion write the global flag behind
 * design::motion::forced(), which animate reads when it is called.
 */
#include "ui/detail/terrarium/scenery/decor.hpp"

#include <QImage>
#include <cmath>

#include "ui/detail/terrarium/scenery/motion.hpp"
#include "ui/detail/terrarium/scenery/paths.hpp"
#include "ui/detail/terrarium/terrarium_fixture.hpp"
#include "ui/layer/render.hpp"

namespace quenlo::ui::terrarium::scenery {
namespace {

using design::sky::SkyPhase;

// The rows fit a start 0.83 s later for each mote and a period of 5.5 + 0.5 * (index mod 4). The
// phase is the part of a cycle the offset covers: mote 8 has 6.64 / 5.5 = 1.207, and the whole
// turn is dropped, leaving 0.207.
TEST(TerrariumMotes, CyclesSpreadInTimeAndPace) {
    const Motes jelly = motes_of(design::habitat::of("jelly").decor);
    struct Case {
        int index;
        double period, offset, phase, drift;
    };
    const Case cases[] = {
        {0, 5.5, 0, 0, 0},
        {1, 6, 0.83, 0.83 / 6, 0},
        {2, 6.5, 1.66, 1.66 / 6.5, 0},
        {3, 7, 2.49, 2.49 / 7, 0},
        // Periods stop at the largest; phases wrap.
        {7, 7, 5.81, 5.81 / 7, 0},
        {8, 5.5, 6.64, 6.64 / 5.5 - 1, 0},
    };
    for (const Case& c : cases) {
        const MoteCycle m = mote_cycle(jelly, c.index);
        EXPECT_DOUBLE_EQ(m.period, c.period) << c.index;
        EXPECT_NEAR(m.offset, c.offset, 1e-9) << c.index;
        EXPECT_NEAR(m.phase, c.phase, 1e-9) << c.index;
    }
    // The same phase as a plain number, 0.83 / 6 = 0.1383, so that this check does not lean on the
    // arithmetic of the table.
    EXPECT_NEAR(mote_cycle(jelly, 1).phase, 0.138, 0.001);

    const Motes melow = motes_of(design::habitat::of("zerov").decor);
    // Neighbours drift to opposite sides by the same distance, so the sign follows the index and
    // the size comes from the decor.
    EXPECT_DOUBLE_EQ(mote_cycle(melow, 0).drift, 26);
    EXPECT_DOUBLE_EQ(mote_cycle(melow, 1).drift, -26);
}

// The opacity over one cycle, from 0 to 1: up to 0.9 in the first tenth, down to 0.7 at 0.8, then
// out to 0 at the end. Half way through the rise it is 0.45, and half way through the fade 0.35.
TEST(TerrariumMotes, EnvelopeRisesEasesAndFades) {
    EXPECT_DOUBLE_EQ(envelope(0), 0);
    EXPECT_NEAR(envelope(0.05), 0.45, 1e-12);
    EXPECT_NEAR(envelope(0.1), 0.9, 1e-12);
    EXPECT_NEAR(envelope(0.8), 0.7, 1e-12);
    EXPECT_NEAR(envelope(0.9), 0.35, 1e-12);
    // Just short of the end the fade leaves about 0.7 * 0.00001 / 0.2 = 0.000035, so the jump back
    // to the start of the cycle, also at 0, is not seen.
    EXPECT_NEAR(envelope(0.99999), 0, 1e-4);
}

// The rise is the ground line less the inset less the largest size, rounded and held between 0 and
// the cap. With a largest mote of 12, a ground line of 92 gives 92 - 64 - 12 = 16, one of 300
// gives 224 and is cut to 110, and one of 70 gives -6 and becomes 0.
TEST(TerrariumMotes, RiseStaysBetweenTheGroundAndTheInset) {
    Motes m;
    m.sizes = {6, 9, 12};
    m.rise_cap = 110;
    struct Case {
        double ground_line, inset, rise;
    };
    const Case cases[] = {
        {92, 64, 16},    // the room under the plate's top
        {300, 64, 110},  // the cap
        {70, 64, 0},     // less room than the largest mote
        {80.5, 64, 5},   // 4.5 rounds away from zero
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(rise_of(m, c.ground_line, c.inset), c.rise) << c.ground_line;
    }
    // With no sizes the largest counts as 0, so the whole room is left: 92 - 64 = 28. Taking the
    // maximum of an empty list unguarded would be undefined.
    m.sizes.clear();
    EXPECT_DOUBLE_EQ(rise_of(m, 92, 64), 28);
}

// The span is cut into one slot per mote, and the mote stands near its slot's middle. The height
// is that of the ground line plus half the mote's size: 620 - 92 + 3 = 531.
TEST(TerrariumMotes, PlacesSpreadOverTheSpan) {
    // One mote: 0.3 of the span, nudged left of the middle.
    EXPECT_EQ(mote_position(0, 1, 6, 620, 92, 0, 100), QPointF(30, 3 + 620 - 92));
    // No count still places (no division by zero).
    EXPECT_EQ(mote_position(0, 0, 6, 620, 92, 0, 100), QPointF(30, 3 + 620 - 92));
    // Three slots of 6: left of, at and right of each middle.
    EXPECT_DOUBLE_EQ(mote_position(0, 3, 4, 100, 10, 0, 18).x(), 2);
    // The nudges fit a fifth of a slot, rounded to whole points: with slots of 6 the middles 3, 9
    // and 15 become 1.8, 9 and 16.2, so 2, 9 and 16.
    EXPECT_DOUBLE_EQ(mote_position(1, 3, 4, 100, 10, 0, 18).x(), 9);
    EXPECT_DOUBLE_EQ(mote_position(2, 3, 4, 100, 10, 0, 18).x(), 16);
}

TEST(TerrariumMotes, MelowsGullsFlapInTurn) {
    // The starts repeat after three gulls, so the fourth flaps with the first and the fifth with
    // the second.
    const double expected[] = {0.05, 0.09, 0.13, 0.05, 0.09};
    const Motes melow = motes_of(design::habitat::of("zerov").decor);
    // The loop below reads five expected values, so another count has to end the test here.
    ASSERT_EQ(melow.count, 5);
    ASSERT_EQ(melow.style, MoteStyle::Gull);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(flap_start(i), expected[i], 1e-12);
        const auto list = mote_animations(melow, i, 11, 40, 0);
        const auto flap =
            std::find_if(list.begin(), list.end(), [](const Keyed& k) { return k.key == "flap"; });
        // Must hold before the iterator is dereferenced: a gull without a flap would otherwise
        // read past the list.
        ASSERT_NE(flap, list.end());
        // The cast to a reference throws if the flap is another kind of animation, so the test
        // fails instead of reading key times that are not there.
        const auto& frames = dynamic_cast<const layer::KeyframeAnimation&>(*flap->animation);
        // The flap fills a short part of the cycle, from key time 1 to key time 5, and lasts 0.18
        // of it for each gull whatever its start.
        EXPECT_NEAR(frames.key_times[1], expected[i], 1e-12);
        EXPECT_NEAR(frames.key_times[5], expected[i] + 0.18, 1e-12);
    }
}

// Each ambient frame repaints the window: slow motions take the ambient rate
// halved whole times, so their frames fall on the faster ones' and a window
// of many paces repaints no more often than its fastest motion.
TEST(TerrariumMotion, SlowerRatesShareTheFasterOnesFrames) {
    struct Case {
        double speed, step, rate;
    };
    // The rate needed is speed / step, and the answer is the slowest halving not below it: 7
    // points a second at a step of 1 takes 10, as 5 would be too few, and 10 at a step of 0.5
    // takes 20. Halving stops at 2.5 even for a motion that stands still, and a speed that is not
    // a number gets the full ambient rate.
    const Case cases[] = {
        {100, 1, AMBIENT_RATE},
        {15, 1, 20},
        {10, 1, 10},
        {7, 1, 10},
        {6, 1, 10},
        {5, 1, 5},
        {4, 1, 5},
        {3, 1, 5},
        {2.4, 1, 2.5},
        {0, 1, 2.5},
        {10, 0.5, 20},
        {NAN, 1, AMBIENT_RATE},
    };
    for (const Case& c : cases) {
        const double rate = rate_for(c.speed, c.step);
        EXPECT_DOUBLE_EQ(rate, c.rate) << c.speed << " points a second";
        // A whole number of this rate's frames to each of the ambient rate's.
        const double per = AMBIENT_RATE / rate;
        // Rounding the logarithm and raising it again gives back the same number only for a power
        // of two: 4 stays 4, but 3 has a logarithm of 1.58 and would come back as 4.
        EXPECT_DOUBLE_EQ(per, std::exp2(std::round(std::log2(per)))) << c.speed;
    }
}

// Motes are small faint dots: every habitat's are drawn at the motes' rate at
// most, whatever their pace.
TEST(TerrariumMotion, MotesMoveAtTheMotesRateAtMost) {
    for (const char* kind : {"jelly", "verazuv", "vuvev", "zerov", "zuvur"}) {
        const Motes motes = motes_of(design::habitat::of(kind).decor);
        for (int i = 0; i < motes.count; ++i) {
            for (const Keyed& k : mote_animations(motes, i, 4, 400, 0)) {
                // A rate of 0 would slip through the upper limit below, so it is ruled out on its
                // own.
                EXPECT_GT(k.animation->frame_rate, 0) << kind << " " << k.key;
                EXPECT_LE(k.animation->frame_rate, MOTE_RATE) << kind << " " << k.key;
            }
        }
    }
}

// A spark starts and ends its cycle unseen, so repeating it shows no jump. Between its three peaks
// it dips to 0.3 at 0.38 of the cycle and to 0.35 at 0.7.
TEST(TerrariumMotes, SparksTwinkle) {
    const Twinkle t = twinkle(5);
    EXPECT_EQ(t.values, (std::vector<double>{0, 0.95, 0.3, 0.95, 0.35, 0.85, 0}));
    EXPECT_NEAR(t.key_times[2], 0.38, 1e-12);
    EXPECT_NEAR(t.key_times[4], 0.7, 1e-12);
}

// Each habitat's tufts move as its world does: stems sway between its two
// angles, only caillou's facets glint, and the shore laps slowly.
TEST(TerrariumHabitats, TuftsMoveByTheirHabitat) {
    struct Case {
        std::string_view key;
        double from, to;
        bool facets_sway;
        std::size_t glints;
    };
    const Case cases[] = {{"jelly", -4, 5, false, 0},
                          {"verazuv", 0, 0, false, 5},
                          {"zerov", -3, 4, true, 0},
                          {"zuvur", -2, 2.5, true, 0},
                          {"vuvev", -5, 6, true, 0}};
    for (const Case& c : cases) {
        const auto& decor = design::habitat::of(c.key).decor;
        // Both tallies run over all tufts of the habitat and are compared after the loops, so it
        // does not matter which tuft holds the moving facets.
        std::size_t glints = 0;
        bool sways = false;
        for (const auto& tuft : decor.tufts) {
            for (const auto& stem : tuft.stems) {
                const Swing s = swing_of(stem);
                EXPECT_DOUBLE_EQ(s.from, c.from) << c.key;
                EXPECT_DOUBLE_EQ(s.to, c.to) << c.key;
                EXPECT_GT(s.period, 1) << c.key;
            }
            for (const auto& facet : tuft.facets) {
                // A facet may have no swing at all; the limits on the period apply to those that
                // have one.
                if (const auto swing = swing_of(facet)) {
                    sways = true;
                    EXPECT_GE(swing->period, 4.6) << c.key;
                    EXPECT_LE(swing->period, 7.6) << c.key;
                }
                glints += glint_of(facet) ? 1 : 0;
            }
        }
        EXPECT_EQ(sways, c.facets_sway) << c.key;
        EXPECT_EQ(glints, c.glints) << c.key;
    }
    const GroundReading shore = read(design::habitat::of("zerov").forms.ground);
    EXPECT_DOUBLE_EQ(shore.lap_amplitude, 5);
    EXPECT_DOUBLE_EQ(shore.lap_period, 9);
    EXPECT_DOUBLE_EQ(shore.shore_cut, 4);
    EXPECT_DOUBLE_EQ(read(design::habitat::of("vuvev").forms.ground).foliage_cut, 6);
}

// A mullion is placed by its share of the width: 0.5 * 200 less half the thickness is 98.5,
// rounded to 99. It reaches from the ground line, at 300 - 45 = 255, to the bottom.
TEST(TerrariumGlass, BarsNeedRoomAboveTheGroundLine) {
    Glass glass;
    glass.bar_thickness = 3;
    glass.mullions = {0.5};
    // 45 is not above 47: only the mullion; 50: the upper bar too.
    EXPECT_EQ(glazing(glass, 200, 300, 45).boundingRect(), QRectF(99, 255, 3, 45));
    const QPainterPath at50 = glazing(glass, 200, 300, 50);
    // At x = 10 the mullion, near 100, is far away, so a hit here can only be a bar. A ground line
    // of 50 has room for the bar at 44 but not for the one at 78, which shows at 90.
    EXPECT_TRUE(at50.contains(QPointF(10, 300 - 44)));
    EXPECT_FALSE(at50.contains(QPointF(10, 300 - 78)));
    const QPainterPath at90 = glazing(glass, 200, 300, 90);
    EXPECT_TRUE(at90.contains(QPointF(10, 300 - 78)));
}

TEST(TerrariumGlass, BeamsSlantLeftToTheGroundLine) {
    Glass glass;
    glass.bar_thickness = 2;
    glass.beam_angle = 45;
    glass.beams = {{0.5, 10}};
    const QPainterPath b = beams(glass, 200, 300, 145);
    // From 45 below the top down to the ground line, 100 points lower and
    // as far to the left.
    EXPECT_NEAR(b.boundingRect().left(), 0, 1e-9);
    // The beam starts at 0.5 * 200 = 100 and is 10 wide, so its right edge is 110 at the top. At
    // 45 degrees it moves left as far as it falls, 255 - 155 = 100, which brings its left edge to
    // 0.
    EXPECT_NEAR(b.boundingRect().right(), 110, 1e-9);
    EXPECT_NEAR(b.boundingRect().top(), 155, 1e-9);
    EXPECT_NEAR(b.boundingRect().bottom(), 255, 1e-9);
}

TEST(TerrariumShapes, MarksFitTheirBoxes) {
    EXPECT_EQ(fleck(10).boundingRect(), QRectF(0, 0, 10, 10));
    // The outline is curved, so its bounds are compared with a tolerance and not exactly.
    EXPECT_NEAR(dot(8).boundingRect().width(), 8, 1e-9);
    const QRectF level = gull(Wings::Level, 10).boundingRect();
    EXPECT_NEAR(level.left(), 0, 1e-9);
    EXPECT_NEAR(level.right(), 10, 1e-9);
    // Up wings end higher than down ones.
    EXPECT_GT(gull(Wings::Up, 10).currentPosition().y(),
              gull(Wings::Down, 10).currentPosition().y());
    EXPECT_LE(seed(10).boundingRect().bottom(), 10 + 1e-9);
}

class TerrariumDecor : public Terrarium {
  protected:
    static QRectF window() { return {0, 0, 860, 620}; }
    // Counts the layers that carry at least one animation, over the facets, stems, motes and
    // beams. A layer with several counts once, and 0 means that none of these moves.
    static int animated_layers(const DecorLayers& d) {
        int n = 0;
        for (const auto& t : d.tufts()) {
            for (const auto& l : t.facets) {
                n += l->animation_keys().empty() ? 0 : 1;
            }
            for (const auto& l : t.stems) {
                n += l->animation_keys().empty() ? 0 : 1;
            }
        }
        for (const auto& l : d.motes()) {
            n += l->animation_keys().empty() ? 0 : 1;
        }
        // Not every decor has glass, so it is tested before its beams are reached.
        if (d.glass()) {
            n += d.glass()->beams->animation_keys().empty() ? 0 : 1;
        }
        return n;
    }
};

TEST_F(TerrariumDecor, ARightTuftKeepsItsDistanceToTheRightEdge) {
    design::habitat::Decor decor = habitat("jelly").decor;
    decor.tufts[1].inset = 10;
    decor.tufts[1].width = 70;
    DecorLayers d(window(), decor);
    d.layout(window(), 92, 0, 18, 64);
    // The place is measured from the right edge: 860 - 10 - 70 = 780. When the window grows to 900
    // it becomes 820, so the tuft moves with that edge.
    EXPECT_DOUBLE_EQ(d.tufts()[1].layer->frame().x(), 780);
    EXPECT_DOUBLE_EQ(d.tufts()[1].layer->frame().y(), 620 - 92);
    EXPECT_DOUBLE_EQ(d.tufts()[0].layer->frame().x(), 6);
    d.layout({0, 0, 900, 620}, 92, 0, 18, 64);
    EXPECT_DOUBLE_EQ(d.tufts()[1].layer->frame().x(), 820);
    // The right tuft's content is mirrored, which shows as a horizontal scale of -1.
    EXPECT_EQ(d.tufts()[1].content->model().transform.to_qtransform().m11(), -1);
}

// A hidden window lays its decor out without starting its motion: a still
// decor laid out again (a new size, a new habitat) stays still.
TEST_F(TerrariumDecor, AStillDecorStaysStillWhenLaidOut) {
    for (const auto* h : design::habitat::all()) {
        DecorLayers d(window(), h->decor);
        d.layout(window(), 92, 0, 18, 64);
        d.layout({0, 0, 900, 640}, 200, 0, 18, 64);
        EXPECT_FALSE(d.moving()) << h->key;
        EXPECT_EQ(animated_layers(d), 0) << h->key;
        d.animate();
        EXPECT_GT(animated_layers(d), 0) << h->key;
        d.stop();
        // The new habitat has to differ from the current one, because an equal decor is kept and
        // no new layers would be made to test.
        d.set_decor(habitat(h->key == "jelly" ? "zuvur" : "jelly").decor);
        d.layout(window(), 92, 0, 18, 64);
        EXPECT_EQ(animated_layers(d), 0) << h->key;
    }
    // An animation left behind by one of the habitats would keep the shared ticker running.
    EXPECT_FALSE(layer::ticker::running());
}

// Every frame of the ambient motion repaints each view over the scenery:
// in every habitat the tufts' sways and glints, the beams and the motes all
// keep to the motes' rate, so the window repaints at most that often.
TEST_F(TerrariumDecor, EveryHabitatsMotionKeepsToTheMotesRate) {
    for (const auto* h : design::habitat::all()) {
        DecorLayers d(window(), h->decor);
        d.layout(window(), 92, 0, 18, 64);
        d.animate();
        std::vector<const layer::Layer*> moving;
        const auto add = [&moving](const auto& layers) {
            for (const auto& l : layers) {
                moving.push_back(l.get());
            }
        };
        for (const auto& t : d.tufts()) {
            add(t.facets);
            add(t.stems);
        }
        add(d.motes());
        if (d.glass()) {
            moving.push_back(d.glass()->beams.get());
        }
        double fastest = 0;
        for (const layer::Layer* l : moving) {
            // Layers at rest are passed over, since they ask for no frames and need no rate.
            if (!l->animation_keys().empty()) {
                EXPECT_GT(l->frame_rate(), 0) << h->key << ": a rate of its own";
                fastest = std::max(fastest, l->frame_rate());
            }
        }
        // Shows that something did move; with no animated layer the limit below would hold for
        // nothing.
        EXPECT_GT(fastest, 0) << h->key;
        EXPECT_LE(fastest, MOTE_RATE) << h->key;
        d.stop();
    }
}

TEST_F(TerrariumDecor, LayingOutTwiceAnimatesOnce) {
    DecorLayers d(window(), habitat("jelly").decor);
    EXPECT_EQ(animated_layers(d), 0);
    // Motion is switched on before the first layout, so it is the layout that has to start the
    // animations.
    d.animate();
    d.layout(window(), 92, 0, 18, 64);
    ASSERT_FALSE(d.motes().empty());
    const auto first = d.motes()[1]->animation("rise");
    ASSERT_TRUE(first);
    // The first row of the rise table again: 92 - 64 - 12 = 16.
    EXPECT_DOUBLE_EQ(d.rise(), 16);
    clock_->advance(0.5);
    d.layout(window(), 92, 0, 18, 64);
    // The very same animation object must still be there after half a second: a new one would
    // start the mote's cycle over and make it jump at each layout.
    EXPECT_EQ(d.motes()[1]->animation("rise"), first);
    // Another ground line changes the rise: animated again.
    d.layout(window(), 200, 0, 18, 64);
    EXPECT_NE(d.motes()[1]->animation("rise"), first);
}

TEST_F(TerrariumDecor, AnEqualDecorKeepsItsLayers) {
    DecorLayers d(window(), habitat("jelly").decor);
    d.animate();
    d.layout(window(), 92, 0, 18, 64);
    // Copies of the pointers keep the old mote and its animation alive, so a replacement cannot
    // land on the same address and pass for the original.
    const auto mote = d.motes()[0];
    const auto rise = mote->animation("rise");
    // The return value tells whether the layers were replaced; false means that layers and running
    // animations are untouched.
    EXPECT_FALSE(d.set_decor(habitat("jelly").decor));
    EXPECT_EQ(d.motes()[0], mote);
    EXPECT_EQ(mote->animation("rise"), rise);

    EXPECT_TRUE(d.set_decor(habitat("zuvur").decor));
    EXPECT_TRUE(d.glass());
    // An exact count, so layers of the former habitat left in the tree would show here.
    EXPECT_EQ(d.back()->sublayers().size(), 2 + d.motes().size());
    EXPECT_TRUE(d.glass()->light->cached());
    EXPECT_EQ(d.front()->sublayers().size(), 2u);
    // The same width animates, since the decor is new and the motion runs.
    d.layout(window(), 92, 0, 18, 64);
    EXPECT_TRUE(d.motes()[0]->animation("rise"));
    EXPECT_TRUE(d.glass()->beams->animation("sun"));
}

TEST_F(TerrariumDecor, ReducedMotionStandsEverythingStill) {
    for (const auto* h : design::habitat::all()) {
        DecorLayers d(window(), h->decor);
        d.layout(window(), 300, 0, 18, 64);
        d.animate();
        EXPECT_GT(animated_layers(d), 0) << h->key;
        // The flag takes effect at the next call to animate, which then removes the running
        // animations as well as starting none.
        design::motion::forced() = true;
        d.animate();
        EXPECT_EQ(animated_layers(d), 0) << h->key;
        for (const auto& m : d.motes()) {
            EXPECT_TRUE(m->model().hidden);
        }
        for (const auto& t : d.tufts()) {
            for (const auto& f : t.facets) {
                // A facet halted in the middle of a glint could stay half faded, so full opacity
                // is put back.
                EXPECT_DOUBLE_EQ(f->model().opacity, 1);
            }
        }
        // The flag is global and has to be cleared before the next habitat, whose first animate
        // must find motion allowed.
        design::motion::forced() = false;
        d.animate();
        EXPECT_FALSE(d.motes()[0]->model().hidden);
        d.stop();
        EXPECT_EQ(animated_layers(d), 0) << h->key;
    }
}

TEST_F(TerrariumDecor, MoteZeroStartsOnTheGroundUnseen) {
    DecorLayers d(window(), habitat("jelly").decor);
    d.layout(window(), 300, 0, 18, 64);
    const auto& m0 = d.motes()[0];
    const auto& m1 = d.motes()[1];
    // Still, the motes stand where their cycles start, as when the motion begins.
    for (const bool moving : {false, true}) {
        if (moving) {
            d.animate();
        }
        // Mote 0 has phase 0, where the envelope is 0 and no part of the rise is done. Mote 1 is
        // 0.83 / 6 = 0.138 of the way up.
        EXPECT_DOUBLE_EQ(m0->model().opacity, 0);
        EXPECT_DOUBLE_EQ(m0->model().transform.parts().translate_y, 0);
        EXPECT_NEAR(m1->model().transform.parts().translate_y, 0.83 / 6 * d.rise(), 1e-9);
    }
    // The presentation agrees with the still state at the start.
    EXPECT_NEAR(std::get<double>(m1->presentation_value("opacity")), envelope(0.83 / 6), 1e-6);
}

TEST_F(TerrariumDecor, BeamsHideAtNightAndDimInTheDark) {
    DecorLayers d(window(), habitat("zuvur").decor);
    d.layout(window(), 300, 0, 18, 64);
    const auto& h = habitat("zuvur");
    d.paint(palette_of(h, SkyPhase::Day));
    EXPECT_FALSE(d.glass()->beams->model().hidden);
    EXPECT_NEAR(d.glass()->light->model().opacity, 0.4, 1e-12);
    d.paint(palette_of(h, SkyPhase::Dusk, true));
    // The dark setting multiplies the daylight strength instead of replacing it: 0.4 * 0.35 =
    // 0.14.
    EXPECT_NEAR(d.glass()->light->model().opacity, 0.4 * 0.35, 1e-12);
    d.paint(palette_of(h, SkyPhase::Night));
    // At night the beams are hidden by their own flag, not by fading the light layer to 0.
    EXPECT_TRUE(d.glass()->beams->model().hidden);
}

TEST_F(TerrariumDecor, MarksAreStrokedOrFilledByStyle) {
    struct Case {
        std::string_view habitat;
        bool stroke, fill;
    };
    const Case cases[] = {{"jelly", true, false},
                          {"verazuv", false, true},
                          {"vuvev", false, true},
                          {"zerov", true, false},
                          {"zuvur", true, true}};
    for (const Case& c : cases) {
        const auto& h = habitat(c.habitat);
        DecorLayers d(window(), h.decor);
        d.layout(window(), 300, 0, 18, 64);
        // The colours come from paint, so it has to run before they are read. An alpha above 0
        // then tells whether the stroke or the fill is drawn.
        d.paint(palette_of(h, SkyPhase::Day));
        const auto& s = d.motes()[0]->model();
        EXPECT_EQ(s.stroke_color.alpha() > 0, c.stroke) << c.habitat;
        EXPECT_EQ(s.fill_color.alpha() > 0, c.fill) << c.habitat;
    }
}

TEST_F(TerrariumDecor, AnEmptySizeListMakesNoMotes) {
    design::habitat::Decor decor = habitat("jelly").decor;
    decor.list.clear();
    DecorLayers d(window(), decor);
    d.layout(window(), 300, 0, 18, 64);
    d.paint(palette_of(habitat("jelly"), SkyPhase::Day));
    EXPECT_TRUE(d.motes().empty());
    // With no motes the back layer must still render at the full size asked for.
    const QImage image = layer::render_image(*d.back(), {860, 620});
    EXPECT_EQ(image.size(), QSize(860, 620));
}

// A stem sways about its root and is drawn from it.
TEST_F(TerrariumDecor, StemsStandOnTheirRoots) {
    design::habitat::Decor decor;
    design::habitat::Tuft tuft;
    tuft.width = 40;
    tuft.height = 60;
    tuft.inset = 100;
    // Root 4 points above the box's bottom, straight up 30 points.
    tuft.stems = {
        design::habitat::Stem{{20, 56}, {20, 46}, {20, 36}, {20, 26}, 4, {2, 0, -4, 5}, 13}};
    decor.tufts = {tuft};
    DecorLayers d({0, 0, 300, 200}, decor);
    d.layout({0, 0, 300, 200}, 100, 0, 18, 64);
    // Motion is held still so that the stem stands upright; a lean would shift its upper part away
    // from the column of pixels read below.
    design::motion::forced() = true;
    d.animate();
    d.paint(palette_of(habitat("jelly"), SkyPhase::Day));
    const QImage image = layer::render_image(*d.front(), {300, 200});
    // The ground line is 100 below the top; the root 4 above it.
    const QColor stem =
        palette_of(habitat("jelly"), SkyPhase::Day).color(design::palette::Token::Leaf);
    // The column is the inset plus the stem's own x, 100 + 20 = 120. The stem spans 4 to 34 points
    // above the ground line, so 6 and 32 lie inside it, while 1 and 40 lie beyond its ends and
    // must stay clear.
    EXPECT_EQ(QColor(image.pixel(120, 100 - 6)), stem);
    EXPECT_EQ(QColor(image.pixel(120, 100 - 32)), stem);
    EXPECT_EQ(qAlpha(image.pixel(120, 100 - 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(120, 100 - 40)), 0);
}

}  // namespace
}  // namespace quenlo::ui::terrarium::scenery
