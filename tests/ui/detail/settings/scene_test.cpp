/*
 * Checks the arithmetic of the two-screen scene and the layers of a live SceneView after its scene
 * changes. Layer checks read model values, which give the state a layer ends in, while motion
 * shows as an "opacity" animation on the second screen's creature.
 */
#include "ui/detail/settings/scene/scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/portraits.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::settings_page::scene {
namespace {

TEST(SceneArithmetic, ScreensNeverNarrowerThanOnePoint) {
    struct Case {
        double view;
        double screen;
    };
    // The cases fit half of the view less a gap of 12, rounded down and held to at least 1: 301
    // gives 144.5, so 144. NaN compares false with everything, so it needs its own case.
    for (const Case c : {Case{300, 144}, Case{301, 144}, Case{14, 1}, Case{13, 1}, Case{0, 1},
                         Case{std::numeric_limits<double>::quiet_NaN(), 1}}) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(screen_width(c.view), c.screen);
    }
    EXPECT_EQ(scene_step(0, true), (SceneStep{1, 1, 0}));
    // Hiding ends where showing starts, so the two directions mirror each other. The last step is
    // SCENE_STEPS - 1.
    EXPECT_EQ(scene_step(SCENE_STEPS - 1, true), (SceneStep{0, 0.7, 1}));
    EXPECT_EQ(scene_step(0, false), (SceneStep{0, 0.7, 1}));
    EXPECT_EQ(scene_step(SCENE_STEPS - 1, false), (SceneStep{1, 1, 0}));
}

class SceneTest : public test_support::ControlsTest {
  protected:
    // Portraits are stored outside the view, so one left behind could reach a later test.
    void TearDown() override {
        ui::portraits::clear();
        ControlsTest::TearDown();
    }
    SceneView* view(Scene scene) {
        auto* v = SceneView::make(window(), std::move(scene), "Your screen", "What others see");
        v->set_frame({20, 20, 320, HEIGHT});
        v->show();
        return v;
    }
    static bool moving(const SceneView& v) {
        return v.others().creature->animation("opacity") != nullptr;
    }
};

TEST_F(SceneTest, TheHiddenFlagAnimatesOnlyWhenShownAndNotReduced) {
    struct Case {
        bool shown;
        bool reduced;
        bool animates;
    };
    for (const Case c :
         {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " reduced " << c.reduced);
        design::motion::forced() = c.reduced;
        SceneView* v = view({"jelly", false});
        if (!c.shown) {
            v->hide();
        }
        // Just the hidden flag differs from the scene the view was made with, so any motion comes
        // from that.
        v->set_scene({"jelly", true});
        EXPECT_EQ(moving(*v), c.animates);
        // Either way the second screen ends hidden; the first always shows.
        EXPECT_EQ(v->others().creature->model().opacity, 0);
        EXPECT_EQ(v->others().hole->model().opacity, 1);
        EXPECT_EQ(v->yours().creature->model().opacity, 1);
        EXPECT_EQ(v->yours().hole->model().opacity, 0);
        settle();
    }
}

TEST_F(SceneTest, ANewKindAloneRepaintsWithoutMotion) {
    SceneView* v = view({"jelly", true});
    EXPECT_EQ(v->others().creature->model().opacity, 0);
    // The pixels are left unset, because the test asks just whether a layer has contents.
    ui::portraits::store("zerov", QImage(4, 4, QImage::Format_ARGB32_Premultiplied));
    v->set_scene({"zerov", true});
    EXPECT_FALSE(moving(*v));
    EXPECT_FALSE(v->yours().creature->model().contents.isNull());
    EXPECT_FALSE(v->others().creature->model().contents.isNull());
    v->set_scene({"jelly", true});
    EXPECT_TRUE(v->yours().creature->model().contents.isNull()) << "jelly not drawn yet";
}

TEST_F(SceneTest, TheScreensStandSideBySide) {
    SceneView* v = view({"jelly", false});
    // (320 - 12) / 2 is 154, which puts the creatures at x 122 and 288, both 32 before their
    // screen's right edge.
    const double w = screen_width(320);
    EXPECT_EQ(v->yours().creature->model().position, QPointF(w - 32, 6));
    EXPECT_EQ(v->others().creature->model().position, QPointF(2 * w + 12 - 32, 6));
    EXPECT_EQ(v->yours().label.text(), QStringLiteral("Your screen"));
    EXPECT_EQ(v->others().label.text(), QStringLiteral("What others see"));
}

}  // namespace
}  // namespace quenlo::ui::settings_page::scene
