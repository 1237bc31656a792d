// The pocket's pieces grow out of the creature's point, nearest first, each on
// the habitat's frames, and shrink back into it farthest first; the window
// holds every piece through its overshoot; reduced motion fades the window
// instead. These watch the pieces' pictures move under a hand-stepped clock.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/i18n/core.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/emerging.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/pocket/shell_fixture.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {
namespace {

// Gives each test a fresh six-card Shell and compares two boxes of a piece: live(), where its
// widget is laid out, and shown_at(), where its picture stands in the current frame. Both are in
// window coordinates, so dividing their sizes gives the piece's scale. The pictures move by one
// FRAME per step(), after show() or hide() has set them going; the reduced-motion test waits on
// the event loop instead. The habitat and the forced motion flag live outside the shell, so the
// fixture sets them around the tests.
constexpr double FRAME = 1.0 / 60;

// Each id serves as the card's title too. No spots and no chat are given, so the pieces come to
// seven: these six and See all.
Shown six() {
    Shown shown;
    for (const char* id : {"battery", "disk", "network", "memory", "system", "music"}) {
        shown.cards.emplace_back(id, testing::card(id, "82 %"));
    }
    return shown;
}

class PocketEmerging : public test_support::ControlsTest {
  protected:
    // The flag outlives a test, and the reduced-motion test leaves it true, so it is written here
    // before a shell exists to read it.
    void SetUp() override {
        ControlsTest::SetUp();
        design::motion::forced() = false;
        shell =
            std::make_unique<Shell>(i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS}), Handlers{});
        shell->render(six(), [](std::string_view, module::Input) {});
    }
    // The shell goes before the base fixture takes down what it stands on. Jelly is put back
    // because one test switches to zerov, while others count on jelly's gap and scales.
    void TearDown() override {
        shell.reset();
        design::habitat::set_current(design::habitat::of("jelly"));
        ControlsTest::TearDown();
    }
    // The creature's point in the middle of the screen, across.
    [[nodiscard]] static double x() {
        return QGuiApplication::primaryScreen()->geometry().width() / 2.0;
    }
    // One frame of the layers' clock.
    void step() {
        // The clock moves first, so that the tick works out its values for the new time and not
        // for the frame before.
        clock_->advance(FRAME);
        layer::ticker::tick();
    }
    // Stops after 240 frames, 4 s of the stepped clock, so a motion that never ends fails the
    // caller's next expectation rather than hanging the run.
    void run_out() {
        for (int i = 0; i < 240 && shell->emerging().playing(); ++i) {
            step();
        }
    }
    // The piece's live frame in the window, y down.
    [[nodiscard]] QRectF live(std::size_t piece) const {
        // The widget keeps its full geometry while its picture grows, so this serves as the whole
        // size to measure against even in mid-motion.
        QWidget* view = shell->items()[piece];
        return {QPointF(view->mapTo(&shell->panel(), QPoint(0, 0))), QSizeF(view->size())};
    }
    // The shell gives the point in the card layer's coordinates; adding the layer's position makes
    // it comparable with live() and shown_at().
    [[nodiscard]] QPointF origin() const {
        return QPointF(shell->card_layer()->pos()) + shell->origin();
    }
    // The content's box in the window: the card layer less its room around.
    [[nodiscard]] QRectF content() const {
        const QPointF at = QPointF(shell->card_layer()->pos()) + shell->content_origin();
        return {at, QSizeF(shell->content_size().width, shell->content_size().height)};
    }
    // Compares squared distances, which order the same as distances and need no root. Equal
    // distances keep the lower index, and no pieces at all gives 0.
    [[nodiscard]] std::size_t nearest() const {
        const auto pieces = shell->items();
        std::size_t best = 0;
        double least = INFINITY;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const QPointF d = live(i).center() - origin();
            if (QPointF::dotProduct(d, d) < least) {
                least = QPointF::dotProduct(d, d);
                best = i;
            }
        }
        return best;
    }
    [[nodiscard]] std::size_t farthest() const {
        const auto pieces = shell->items();
        std::size_t best = 0;
        // Below any squared distance, so even a piece centred exactly on the point can be chosen.
        double most = -1;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const QPointF d = live(i).center() - origin();
            if (QPointF::dotProduct(d, d) > most) {
                most = QPointF::dotProduct(d, d);
                best = i;
            }
        }
        return best;
    }

    std::unique_ptr<Shell> shell;
};

TEST_F(PocketEmerging, EachPieceGrowsOutOfTheCreaturesPointNearestFirst) {
    shell->show(x(), 300);
    ASSERT_TRUE(shell->emerging().playing());
    const std::vector<QWidget*> pieces = shell->items();
    ASSERT_EQ(pieces.size(), 7u) << "six cards and See all";
    ASSERT_EQ(shell->emerging().pictures().size(), pieces.size());
    // The point over the creature, at jelly's gap under the cards.
    const QRectF cards = content();
    EXPECT_NEAR(origin().y(), cards.bottom() + 6, 1);
    EXPECT_NEAR(origin().x(), cards.center().x(), 1);

    const std::size_t near = nearest();
    const std::size_t far = farthest();
    std::vector<double> widest(pieces.size(), 0);
    // At most 300 frames, 5 s. The state is checked before the step at the foot of the loop, so
    // frame 0 is the opening exactly as show() left it.
    for (std::size_t f = 0; f < 300 && shell->emerging().playing(); ++f) {
        const double t = static_cast<double>(f) * FRAME;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const QRectF shown = shell->emerging().shown_at(i);
            const QRectF full = live(i);
            // Every piece stays in the window through overshoot and all.
            EXPECT_TRUE(
                QRectF(shell->panel().rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown))
                << "piece " << i << " at " << t << " s";
            // Scaled about the point: its centre moves along the line from the point.
            const double sx = shown.width() / full.width();
            const double sy = shown.height() / full.height();
            const QPointF expected(origin().x() + sx * (full.center().x() - origin().x()),
                                   origin().y() + sy * (full.center().y() - origin().y()));
            EXPECT_NEAR(shown.center().x(), expected.x(), 0.6) << i << " at " << t;
            EXPECT_NEAR(shown.center().y(), expected.y(), 0.6) << i << " at " << t;
            widest[i] = std::max(widest[i], sx);
        }
        if (f == 0) {
            // All start at the habitat's start scales, the later ones waiting there.
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_NEAR(shell->emerging().shown_at(i).width() / live(i).width(), 0.06, 0.01);
                EXPECT_NEAR(shell->emerging().shown_at(i).height() / live(i).height(), 0.14, 0.01);
            }
        }
        // Six steps have run by now, and 6 / 60 is 0.1 s. A start delay that ran the other way, or
        // none at all, would not leave this lead of 0.2.
        if (f == 6) {
            // 0.1 s in: the nearest piece has grown well past the farthest.
            const double near_scale = shell->emerging().shown_at(near).width() / live(near).width();
            const double far_scale = shell->emerging().shown_at(far).width() / live(far).width();
            EXPECT_GT(near_scale, far_scale + 0.2);
        }
        step();
    }
    // The peak is kept over the whole run, since a spring passes its full size only briefly. One
    // that merely settled would peak at about 1 and fail.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_GT(widest[i], 1.02) << "jelly's springs overshoot: piece " << i;
    }
    // The loop can also end by running out of frames; this tells a finished opening from one cut
    // off by the limit.
    EXPECT_FALSE(shell->emerging().playing()) << "the live views are back";
    EXPECT_EQ(shell->card_layer()->graphicsEffect(), nullptr);
    EXPECT_TRUE(shell->emerging().pictures().empty());
}

TEST_F(PocketEmerging, PiecesShrinkBackFarthestFirstAndTheWindowGoesWithTheLast) {
    shell->show(x(), 300);
    // The closing has to start from pieces at rest, or the sizes compared below would still carry
    // the opening's motion.
    run_out();
    const std::size_t near = nearest();
    const std::size_t far = farthest();
    const std::size_t n = shell->items().size();
    shell->hide();
    ASSERT_TRUE(shell->closing());
    ASSERT_TRUE(shell->emerging().playing());
    shell->hide();  // a second hide plays nothing more
    // Two frames are 1/30 s: enough for the farthest piece to lose more than a pixel, and still
    // within the time the nearest one waits at full size.
    step();
    step();
    EXPECT_LT(shell->emerging().shown_at(far).width(), live(far).width() - 1)
        << "the farthest shrinks at once";
    EXPECT_NEAR(shell->emerging().shown_at(near).width(), live(near).width(), 0.01)
        << "the nearest waits its turn";
    // Runs on the window's visibility rather than on playing(), so the pictures must stay readable
    // for as long as the window is up.
    for (int i = 0; i < 240 && shell->visible(); ++i) {
        for (std::size_t p = 0; p < n; ++p) {
            EXPECT_TRUE(QRectF(shell->panel().rect())
                            .adjusted(-0.5, -0.5, 0.5, 0.5)
                            .contains(shell->emerging().shown_at(p)));
        }
        step();
    }
    EXPECT_FALSE(shell->visible());
    EXPECT_FALSE(shell->closing());
    EXPECT_FALSE(shell->emerging().playing());
}

TEST_F(PocketEmerging, AShowDuringTheClosingGrowsAgainAndTheOldClosingKeepsTheWindow) {
    shell->show(x(), 300);
    run_out();
    shell->hide();
    // One frame puts the closing under way without finishing it, so the show that follows has to
    // take over a running motion.
    step();
    shell->show(x(), 300);
    EXPECT_FALSE(shell->closing());
    ASSERT_TRUE(shell->emerging().playing());
    // After a single closing frame a piece is still near full size, so a scale of 0.06 shows that
    // the opening did not carry on from there.
    EXPECT_NEAR(shell->emerging().shown_at(0).width() / live(0).width(), 0.06, 0.01)
        << "the opening starts again from the start scales";
    run_out();
    // Another second of frames after the opening has ended, in which a leftover end of the first
    // closing would still have its chance to hide the window.
    for (int i = 0; i < 60; ++i) {
        step();
    }
    EXPECT_TRUE(shell->visible()) << "the stale closing does not put it away";
    EXPECT_FALSE(shell->emerging().playing());
}

TEST_F(PocketEmerging, ALeaningHabitatTurnsThePiecesAndStraightensThem) {
    // Set before show(), as the pictures take their lean and their start scales when the opening
    // begins.
    design::habitat::set_current(design::habitat::of("zerov"));  // melow leans 4.5 degrees
    shell->show(x(), 300);
    ASSERT_TRUE(shell->emerging().playing());
    // This reference is used only before the first step: the list of pictures is emptied once the
    // motion ends.
    const auto& picture = *shell->emerging().pictures()[0];
    const auto first = std::get<layer::Transform3D>(picture.presentation_value("transform"));
    // Both entries carry the same horizontal scale, and atan2 works on their ratio, so 0.06
    // cancels out and leaves the angle: -4.5 degrees, about -0.0785 radians.
    EXPECT_NEAR(std::atan2(first.m[0][1], first.m[0][0]), -4.5 * std::numbers::pi / 180, 1e-6)
        << "turned by the lean at the start";
    for (int i = 0; i < 240 && shell->emerging().playing(); ++i) {
        for (std::size_t p = 0; p < shell->emerging().pictures().size(); ++p) {
            EXPECT_TRUE(QRectF(shell->panel().rect())
                            .adjusted(-0.5, -0.5, 0.5, 0.5)
                            .contains(shell->emerging().shown_at(p)))
                << "the lean stays inside the window";
        }
        step();
    }
    EXPECT_FALSE(shell->emerging().playing());
    // Melow's gap is 8 points.
    EXPECT_NEAR(origin().y(), content().bottom() + 8, 1);
}

TEST_F(PocketEmerging, ReducedMotionFadesTheWindowWithoutPictures) {
    // Must be set before show(), which chooses between the pictures and the fade.
    design::motion::forced() = true;
    shell->show(x(), 300);
    EXPECT_FALSE(shell->emerging().playing());
    // Read straight after show(), before events have run, so the fade has barely begun. The waits
    // below spin the event loop for up to a second; their results are dropped because the
    // expectation after each one tells the same.
    EXPECT_LT(shell->panel().windowOpacity(), 0.5);
    (void)QTest::qWaitFor([&] { return shell->panel().windowOpacity() >= 1.0; }, 1000);
    EXPECT_DOUBLE_EQ(shell->panel().windowOpacity(), 1.0);
    shell->hide();
    EXPECT_FALSE(shell->emerging().playing());
    (void)QTest::qWaitFor([&] { return !shell->visible(); }, 1000);
    EXPECT_FALSE(shell->visible());
}

TEST_F(PocketEmerging, OpenedForEditingTheEditorsViewsGrowWithTheCards) {
    // Editing begins before the window is shown, so the editor's views are already among the items
    // when the opening gathers its pieces.
    shell->begin_edit({}, {});
    shell->show(x(), 300);
    ASSERT_TRUE(shell->emerging().playing());
    // The list runs from the bottom of the stack to the top: the under view, six cards, the over
    // view. See all is hidden while editing and is not counted.
    const std::vector<QWidget*> pieces = shell->items();
    QWidget* under = shell->editor()->under();
    QWidget* over = shell->editor()->over();
    ASSERT_EQ(pieces.size(), 8u) << "the editor's two views around the six cards";
    EXPECT_EQ(pieces.front(), under) << "beneath the cards";
    EXPECT_EQ(pieces.back(), over) << "over them, with the editor's bar and marks";
    EXPECT_TRUE(shell->see_all().isHidden());
    // They too start at the habitat's start scales about the point and
    // stand whole at the end, drawn live again.
    const QRectF start = shell->emerging().shown_at(pieces.size() - 1);
    EXPECT_LT(start.width(), live(pieces.size() - 1).width() * 0.2);
    run_out();
    EXPECT_FALSE(shell->emerging().playing());
    EXPECT_EQ(shell->card_layer()->graphicsEffect(), nullptr);
    // Asks whether the view is hidden anywhere between itself and the panel, so the answer does
    // not hang on the window being on screen.
    EXPECT_TRUE(over->isVisibleTo(&shell->panel()));
}

TEST_F(PocketEmerging, OpeningAPanelOrTheKeyHelpEndsTheOpeningAtOnce) {
    shell->show(x(), 300);
    ASSERT_TRUE(shell->emerging().playing());
    // No step is taken between this call and the checks, so the opening has to be ended inside
    // show_help() itself and not by a later tick.
    shell->show_help(true);
    EXPECT_FALSE(shell->emerging().playing());
    EXPECT_EQ(shell->card_layer()->graphicsEffect(), nullptr);
}

}  // namespace
}  // namespace quenlo::ui::pocket
