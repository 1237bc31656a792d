/*
 * Checks how the settings show a creature's portrait beside the list of kinds, from the bare
 * layout up to the view that joins the two. A stage that finds no picture for its kind asks the
 * portrait store, which passes the missing keys to a requester. The fixture is that requester: it
 * notes the keys, and the tests play the renderer by storing a picture, which the waiting stage
 * then shows. Pictures are kept by kind and theme, so the palette decides which one a plain kind
 * name stands for. The store is shared by the whole process and is therefore emptied around each
 * test.
 */
#include "ui/design/portraits.hpp"

#include <gtest/gtest.h>

#include "creature/kind.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/detail/settings/portrait/portrait.hpp"
#include "ui/layer/image_layer.hpp"

namespace quenlo::ui::settings_page::portrait {
namespace {

// Side by side, the list starts at 136, the stage's 120 and a gap of 16, so at 340 it gets 204.
// One point less and it goes under the stage at 148 + 16 = 164 with the full width; 164 + 200
// makes 364. An empty list still leaves the gap in the height.
TEST(KindsLayout, SideBySideFrom340Points) {
    struct Case {
        double width;
        double list_height;
        KindsLayout expected;
    };
    const QRectF stage(0, 0, 120, 148);
    const Case cases[] = {
        {340, 200, {stage, {136, 0, 204, 200}, 200}},
        // A short list still makes the view as tall as the stage.
        {500, 112, {stage, {136, 0, 364, 112}, 148}},
        {339, 200, {stage, {0, 164, 339, 200}, 364}},
        {100, 0, {stage, {0, 164, 100, 0}, 164}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // No width is negative, so -1 would show that the list's height was never asked for.
        double asked = -1;
        const KindsLayout l = kinds_layout(c.width, [&](double w) {
            asked = w;
            return c.list_height;
        });
        EXPECT_EQ(l, c.expected);
        EXPECT_EQ(asked, c.expected.list.width()) << "the list is laid out at its own width";
    }
}

// The base sets up first and is taken down last, so the store is emptied while the window and its
// controls still stand.
class PortraitTest : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ui::portraits::clear();
        ui::portraits::set_requester(
            [this](const std::vector<std::string>& keys) { asked_.push_back(keys); });
    }
    void TearDown() override {
        ui::portraits::clear();
        ControlsTest::TearDown();
    }
    KindStage* stage(const std::string& kind) {
        auto* s = KindStage::make(window(), kind);
        s->set_frame({20, 20, STAGE_WIDTH, STAGE_HEIGHT});
        s->show();
        return s;
    }
    // The squash runs on the stage's layer and across only; the breathing is another animation,
    // "transform.scale" on the portrait's own layer, so the two are told apart.
    static bool squashing(const KindStage& s) {
        return s.stage().animation("transform.scale.x") != nullptr;
    }
    static QImage picture() {
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return image;
    }
    // One entry for each call of the requester: size() counts the calls and back() is the latest
    // list of kinds.
    std::vector<std::vector<std::string>> asked_;
};

TEST_F(PortraitTest, AMissingPortraitIsAskedForAndShownWithoutASquash) {
    KindStage* s = stage("zerov");
    EXPECT_TRUE(s->portrait().model().contents.isNull());
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_.back(), std::vector<std::string>{"zerov"});
    ui::portraits::store("zerov", picture());
    EXPECT_FALSE(s->portrait().model().contents.isNull());
    EXPECT_FALSE(squashing(*s));
    asked_.clear();
    s->restyle();
    EXPECT_TRUE(asked_.empty()) << "a kept portrait is not asked for again";
    EXPECT_EQ(s->stage().model().bounds, QRectF(0, 0, 96, 96));
    // The portrait's foot stands centred, 12 points above the stage's foot,
    // on the widget the portrait is painted on.
    const QRect on = s->portrait_view().geometry();
    const QPointF foot = s->stage().model().position;
    // The layer's height counts up from the widget's foot while widget places count down from the
    // top, hence the subtraction. The foot belongs at (60, 136): half of the stage's 120, and 148
    // less 12.
    EXPECT_EQ(QPointF(on.x() + foot.x(), on.y() + on.height() - foot.y()),
              QPointF(KindStage::child_origin()) + QPointF(60, 148 - 12));
}

// The renderer's straight-alpha bytes are kept premultiplied, as drawn, at
// two pixels a point: a repaint draws them without converting them again.
TEST_F(PortraitTest, ADrawnPictureIsKeptAsThePainterDrawsIt) {
    // Two pixels of four bytes, one half transparent and one clear. A 2 by 2 picture would need 16
    // bytes, so these 8 are refused for it and fit 2 by 1.
    const std::vector<std::uint8_t> rgba{200, 100, 50, 128, 0, 0, 0, 0};
    EXPECT_FALSE(ui::portraits::store_rgba("jelly", 2, 2, rgba)) << "too few bytes";
    ASSERT_TRUE(ui::portraits::store_rgba("jelly", 2, 1, rgba));
    const auto kept = ui::portraits::get("jelly");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(kept->devicePixelRatio(), 2);
    const QColor c = kept->pixelColor(0, 0);
    // Premultiplying rounds: 200 at alpha 128 is kept as about 100 and read back as about 200, so
    // the colours may be off by a little while the alpha is exact.
    EXPECT_NEAR(c.red(), 200, 2);
    EXPECT_NEAR(c.green(), 100, 2);
    EXPECT_NEAR(c.blue(), 50, 2);
    EXPECT_EQ(c.alpha(), 128);
    EXPECT_EQ(kept->pixelColor(1, 0).alpha(), 0);
}

TEST_F(PortraitTest, OnlyKindsNotKeptAreAskedFor) {
    ui::portraits::store("jelly", picture());
    ui::portraits::request({"jelly", "zerov"});
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], std::vector<std::string>{"zerov"});
    ui::portraits::request({"jelly"});
    EXPECT_EQ(asked_.size(), 1u) << "nothing missing, nothing asked";
    // Without a requester a missing kind is simply not asked for, and the count stays at 1.
    ui::portraits::set_requester(nullptr);
    ui::portraits::request({"vuvev"});
    EXPECT_EQ(asked_.size(), 1u);
}

// The current kind is shown in the theme it wears: another theme asks for
// its portrait in that theme, and coming back shows the one kept; the other
// kinds keep their first theme.
TEST_F(PortraitTest, TheCurrentKindWearsTheChosenTheme) {
    // The rest holds only while jelly is the current kind, since that is the one kind that follows
    // the chosen theme.
    ASSERT_EQ(design::habitat::current().key, "jelly");
    design::palette::set_theme("Periwinkle");
    // A plain kind name is filed under the theme that kind wears now: jelly under periwinkle,
    // zerov under its first variant.
    ui::portraits::store("jelly", picture());
    ui::portraits::store("zerov", picture());
    EXPECT_TRUE(ui::portraits::kept("jelly/periwinkle"));
    EXPECT_TRUE(ui::portraits::kept("zerov/" + std::string(creature::kind::zerov.variants[0].key)));
    KindStage* s = stage("jelly");
    EXPECT_FALSE(s->portrait().model().contents.isNull());

    design::palette::set_theme("Matcha");
    EXPECT_EQ(ui::portraits::theme_of("jelly"), 1u);
    EXPECT_EQ(ui::portraits::theme_of("zerov"), 0u);
    // The periwinkle picture is still kept, but the plain name now means jelly in Matcha, which
    // has none yet.
    EXPECT_FALSE(ui::portraits::get("jelly"));
    EXPECT_TRUE(ui::portraits::get("zerov"));
    EXPECT_TRUE(s->portrait().model().contents.isNull()) << "not the other theme's picture";
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_.back(), std::vector<std::string>{"jelly"});
    ui::portraits::store("jelly/matcha", picture());
    EXPECT_FALSE(s->portrait().model().contents.isNull());

    asked_.clear();
    design::palette::set_theme("Periwinkle");
    EXPECT_TRUE(ui::portraits::get("jelly"));
    EXPECT_TRUE(asked_.empty()) << "a theme drawn once is kept";
}

// settle() lets one squash end before the next change, so that each check sees a new one. The
// change back to Periwinkle is settled too, or its squash could still be running when the last
// check expects none.
TEST_F(PortraitTest, AnotherKindOrThemeSquashesOnce) {
    KindStage* s = stage("jelly");
    s->set_kind("jelly");
    EXPECT_FALSE(squashing(*s));
    s->set_kind("vuvev");
    EXPECT_TRUE(squashing(*s));
    settle();
    design::palette::set_theme("Matcha");
    EXPECT_TRUE(squashing(*s));
    settle();
    design::palette::set_theme("Periwinkle");
    settle();
    design::motion::forced() = true;
    s->set_kind("zuvur");
    EXPECT_FALSE(squashing(*s));
}

TEST_F(PortraitTest, TheStageBreathesOnlyWhileShown) {
    KindStage* s = stage("jelly");
    EXPECT_TRUE(s->breathing());
    EXPECT_NE(s->portrait().animation("transform.scale"), nullptr);
    s->hide();
    EXPECT_FALSE(s->breathing());
    EXPECT_EQ(s->portrait().animation("transform.scale"), nullptr);
    s->show();
    EXPECT_TRUE(s->breathing());
    s->hide();
    // Set while the stage is hidden, because it is showing it that starts the breathing.
    design::motion::forced() = true;
    s->show();
    EXPECT_EQ(s->portrait().animation("transform.scale"), nullptr) << "nothing breathes";
}

// The three options make a list 112 high. At 400 the list stands beside the stage with 400 - 136 =
// 264, and the stage's 148 decides the height; at 300 it goes below, and 164 + 112 = 276 becomes
// the root's height. Frames are measured from the child origin, so that is added to each expected
// place.
TEST_F(PortraitTest, TheKindsViewPlacesStageAndList) {
    KindsView kinds(window(), "Kind", "");
    EXPECT_EQ(kinds.stage()->kind(), "jelly");
    kinds.list().set_options({{.title = "Jelly"}, {.title = "Zerov"}, {.title = "Zuvur"}});
    kinds.root()->show();
    EXPECT_EQ(kinds.fit(400), 148);
    const QPointF origin(design::views::View::child_origin());
    EXPECT_EQ(kinds.list().view()->frame(), QRectF(origin + QPointF(136, 0), QSizeF(264, 112)));
    EXPECT_EQ(kinds.fit(300), 164 + 112);
    EXPECT_EQ(kinds.list().view()->frame(), QRectF(origin + QPointF(0, 164), QSizeF(300, 112)));
    EXPECT_EQ(kinds.root()->size(), QSizeF(300, 276));
}

}  // namespace
}  // namespace quenlo::ui::settings_page::portrait
