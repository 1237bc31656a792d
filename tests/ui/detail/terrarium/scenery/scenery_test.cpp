// The whole landscape in a case that grows downwards, as the detail window
// holds it: upright, the ground at the bottom, the motes in the strip left
// of the plate, still parts as pictures and nothing moving once stopped.
#include "ui/detail/terrarium/scenery/scenery.hpp"

#include <QImage>

#include "ui/detail/terrarium/terrarium_fixture.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/render.hpp"

namespace quenlo::ui::terrarium::scenery {
namespace {

using design::palette::Token;

// A flipped 860 x 620 case holding the scenery of a habitat, laid out.
struct Case {
    explicit Case(const design::habitat::Habitat& habitat)
        : host(nullptr, layer::LayerHost::Orientation::flipped),
          scenery({860, 620}, habitat, [] { return std::optional<std::int64_t>(); }) {
        host.resize(860, 620);
        scenery.add_to(host.root());
        scenery.layout({860, 620});
    }
    layer::LayerHost host;
    Scenery scenery;
};

class TerrariumScenery : public Terrarium {};

TEST_F(TerrariumScenery, AFlippedCaseShowsItUpright) {
    const auto& jelly = habitat("jelly");
    Case c(jelly);
    auto& host = c.host;
    auto& scenery = c.scenery;
    const auto p = palette_of(jelly, SkyPhase::Day);
    scenery.restyle(p);
    design::motion::forced() = true;
    scenery.animate();

    ASSERT_EQ(host.root().sublayers().size(), 4u);
    EXPECT_EQ(host.root().sublayers()[0], scenery.sky.view());
    EXPECT_EQ(host.root().sublayers()[2], scenery.ground.view());
    // The ground line 18 above the bottom; the ground's strip reaches 12
    // above it.
    EXPECT_DOUBLE_EQ(ground_line(620, jelly), 602);
    EXPECT_EQ(scenery.ground.view()->frame(), QRectF(0, 590, 860, 30));

    const QImage image = layer::render_image(host.root(), {860, 620}, 1, true);
    const auto sky = design::palette::sky_of(p.half(), SkyPhase::Day);
    EXPECT_EQ(QColor(image.pixel(430, 10)), sky[0].qcolor());
    EXPECT_EQ(QColor(image.pixel(430, 612)), p.color(Token::Ground));
    // The near bank fills the middle of the case.
    EXPECT_EQ(QColor(image.pixel(430, 300)), sky[2].qcolor());
}

TEST_F(TerrariumScenery, MotesRiseInTheStripLeftOfThePlate) {
    const auto& jelly = habitat("jelly");
    Case c(jelly);
    auto& scenery = c.scenery;
    EXPECT_DOUBLE_EQ(scenery.decor.rise(), 110);
    for (const auto& m : scenery.decor.motes()) {
        const double x = m->model().position.x();
        EXPECT_GE(x, SPAN_START);
        EXPECT_LE(x, SPAN_END);
        // On the ground line, 602 below the top: 18 above the bottom.
        EXPECT_DOUBLE_EQ(m->model().position.y() - m->model().bounds.height() / 2, 18);
    }
}

TEST_F(TerrariumScenery, StillPartsArePicturesAndStoppingEndsAllMotion) {
    for (const auto* h : design::habitat::all()) {
        Case c(*h);
        auto& scenery = c.scenery;
        scenery.restyle(palette_of(*h, SkyPhase::Day));
        EXPECT_TRUE(scenery.sky.view()->cached()) << h->key;
        // Laid out, nothing moves until animated (a hidden window's scenery).
        EXPECT_FALSE(layer::ticker::running()) << h->key;
        EXPECT_TRUE(scenery.ground.view()->cached()) << h->key;
        scenery.animate();
        const bool laps = h->forms.ground.shore.has_value();
        EXPECT_EQ(scenery.ground.view()->cached(), !laps) << h->key;
        EXPECT_TRUE(layer::ticker::running()) << h->key;

        scenery.stop();
        layer::ticker::tick();
        EXPECT_FALSE(layer::ticker::running()) << h->key;
        EXPECT_FALSE(layer::ticker::timer_active()) << h->key;
        scenery.animate();
        EXPECT_TRUE(layer::ticker::running()) << h->key;
        scenery.stop();
    }
}

TEST_F(TerrariumScenery, TakingTheSameHabitatChangesNothing) {
    const auto& sprig = habitat("zuvur");
    Case c(habitat("jelly"));
    auto& scenery = c.scenery;
    scenery.animate();
    scenery.take_habitat(sprig);
    ASSERT_TRUE(scenery.decor.glass());
    const auto beams = scenery.decor.glass()->beams;
    const auto sun = beams->animation("sun");
    ASSERT_TRUE(sun);
    scenery.take_habitat(sprig);
    EXPECT_EQ(scenery.decor.glass()->beams, beams);
    EXPECT_EQ(beams->animation("sun"), sun);
    // Sprig's banks stand square where its bars are.
    EXPECT_EQ(scenery.sky.far_bank()->model().path.boundingRect(), QRectF(0, 0, 860, 620 - 44));
    scenery.stop();
}

}  // namespace
}  // namespace quenlo::ui::terrarium::scenery
