#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include "ui/ink_fixture.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/live_field.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::layer {
namespace {

class Hosting : public testing::Test {
  protected:
    void SetUp() override {
        set_clock(clock_);
        // Layers of earlier tests are gone; one tick lets the timer notice.
        ticker::tick();
        host_ = std::make_unique<LayerHost>();
        host_->resize(200, 100);
        host_->show();
        settle();
    }
    void TearDown() override {
        host_.reset();
        set_clock(nullptr);
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::unique_ptr<LayerHost> host_;
};

TEST_F(Hosting, AStillWindowIsNotRepainted) {
    auto card = Layer::make();
    card->set_frame({10, 10, 50, 50});
    card->set_background(Qt::red);
    host_->root().add(card);
    settle();
    const int painted = host_->paint_count();
    EXPECT_GT(painted, 0);
    settle();
    EXPECT_EQ(host_->paint_count(), painted);
    EXPECT_FALSE(ticker::timer_active());

    card->add_animation(BasicAnimation::make("opacity", 0.0, 1.0, 0.5), "fade");
    EXPECT_TRUE(ticker::timer_active());
    clock_->advance(1);
    ticker::tick();
    EXPECT_FALSE(ticker::timer_active());
    settle();
    const int after = host_->paint_count();
    EXPECT_GT(after, painted);
    settle();
    EXPECT_EQ(host_->paint_count(), after);
}

TEST_F(Hosting, AChangeRepaintsOnlyWhereItWasAndIs) {
    auto dot = Layer::make();
    dot->set_frame({10, 10, 10, 10});
    dot->set_background(Qt::red);
    host_->root().add(dot);
    settle();
    dot->set_position({50, 15});
    settle();
    const QRect painted = host_->last_painted().boundingRect();
    // y-up: the dot's old place (10..20) and new one (45..55) near the bottom.
    EXPECT_TRUE(painted.contains(QRect(10, 80, 10, 10)));
    EXPECT_TRUE(painted.contains(QRect(45, 80, 10, 10)));
    EXPECT_LT(painted.width() * painted.height(), 200 * 100 / 4);
}

// A mote rising a few points a frame: its old and new places overlap and
// go to Qt as one rectangle (each rectangle of the region is another clear,
// clip band and piece sent to the X server), while a jump far away stays
// two small rectangles, not the span between them.
TEST_F(Hosting, AMovedLayerRepaintsItsOldAndNewPlaceInFewRectangles) {
    struct Case {
        QPointF to;
        int rects;
    };
    for (const Case c :
         {Case{{15, 18}, 1}, Case{{18, 15}, 1}, Case{{13, 13}, 1}, Case{{150, 60}, 2}}) {
        auto mote = Layer::make();
        mote->set_frame({10, 10, 8, 8});
        mote->set_background(Qt::red);
        host_->root().add(mote);
        settle();
        const QRectF was = host_->rect_of(*mote);
        mote->set_position(c.to);
        const QRectF is = host_->rect_of(*mote);
        settle();
        const QRegion dirty = host_->last_painted();
        EXPECT_EQ(dirty.rectCount(), c.rects) << c.to.x() << "," << c.to.y();
        EXPECT_TRUE(dirty.contains(was.toAlignedRect())) << c.to.x();
        EXPECT_TRUE(dirty.contains(is.toAlignedRect())) << c.to.x();
        // Never much more than the two places with their margins.
        const auto area = [](const QRegion& r) {
            qint64 a = 0;
            for (const QRect& q : r) {
                a += qint64(q.width()) * q.height();
            }
            return a;
        };
        EXPECT_LE(area(dirty), 2 * 12 * 12) << c.to.x();
        mote->remove_from_parent();
        settle();
    }
}

// A stroked mote rising two points repaints where its ink was and is, and,
// stroked with round or bevel joins, or with no join to make (a tuft's
// stem: one open curve), not much more: every pixel of the region is
// cleared and painted by each widget beneath it too. A sharp corner's
// miter reaches further, and keeps its wider repaint.
TEST_F(Hosting, AStrokedMoteRepaintsItsInkAndLittleMore) {
    // Red on clear: every pixel the stroke touches, however faintly, reads red.
    const auto inked = [this] {
        const QImage image = render_image(host_->root(), host_->size(), 1, host_->flipped());
        return test_support::ink_of(image, image.rect(), Qt::red);
    };
    QPainterPath ring;
    ring.addEllipse(QRectF(-6, -6, 12, 12));
    ring.moveTo(-3, 0);  // an open stroke too, for the caps
    ring.lineTo(3, 0);
    QPainterPath stem;
    stem.moveTo(0, -10);
    stem.cubicTo(8, -4, -8, 4, 2, 10);
    QPainterPath corner;  // one sharp join
    corner.moveTo(-3, -10);
    corner.lineTo(0, 10);
    corner.lineTo(3, -10);
    QPainterPath closed_stem;  // one curve back to its start: joined there, sharply
    closed_stem.moveTo(0, 0);
    closed_stem.cubicTo(12, -3, 12, 3, 0, 0);
    struct Case {
        const char* name;
        const QPainterPath& path;
        LineCap cap;
        LineJoin join;
        double width;
        bool tight;
    };
    for (const Case& c :
         {Case{"round", ring, LineCap::round, LineJoin::round, 1.5, true},
          Case{"bevel, wide", ring, LineCap::butt, LineJoin::bevel, 5, true},
          Case{"square caps", ring, LineCap::square, LineJoin::round, 3, true},
          Case{"miter", ring, LineCap::butt, LineJoin::miter, 1.5, false},
          Case{"stem, miter", stem, LineCap::round, LineJoin::miter, 4, true},
          Case{"corner, miter", corner, LineCap::butt, LineJoin::miter, 4, false},
          Case{"closed curve, miter", closed_stem, LineCap::butt, LineJoin::miter, 4, false}}) {
        SCOPED_TRACE(c.name);
        auto mote = ShapeLayer::make();
        mote->set_frame({60, 40, 0, 0});
        mote->set_path(c.path);
        mote->set_fill(Qt::transparent);
        mote->set_stroke(Qt::red);
        mote->set_line_width(c.width);
        mote->set_line_style(c.cap, c.join);
        host_->root().add(mote);
        settle();
        const QRect was = inked();
        mote->set_position({60, 42});
        settle();
        const QRect is = inked();
        const QRegion dirty = host_->last_painted();
        EXPECT_TRUE((QRegion(was) - dirty).isEmpty());
        EXPECT_TRUE((QRegion(is) - dirty).isEmpty());
        if (c.tight) {
            EXPECT_TRUE(was.united(is).adjusted(-3, -3, 3, 3).contains(dirty.boundingRect()));
        }
        mote->remove_from_parent();
        settle();
    }
}

// A layer that moved and then left the tree before the repaint (dropped, or
// taken into another view's tree) asks this view for nothing of its own:
// its old parent, told too, repaints where it was drawn, and where it went
// is none of this view's business.
TEST_F(Hosting, ALayerGoneBeforeTheRepaintAsksNothingOfItsOwn) {
    LayerHost other;
    other.resize(200, 100);
    auto holder = Layer::make();
    holder->set_frame({0, 0, 20, 20});
    host_->root().add(holder);
    auto moved = Layer::make();
    moved->set_frame({100, 60, 10, 10});
    moved->set_background(Qt::blue);
    holder->add(moved);
    settle();
    QRegion asked;
    host_->on_change = [&] { asked += host_->dirty(); };
    for (const bool dropped : {true, false}) {
        auto mote = Layer::make();
        mote->set_frame({150, 40, 10, 10});
        mote->set_background(Qt::red);
        holder->add(mote);
        settle();
        asked = {};
        mote->set_position({170, 40});
        if (dropped) {
            mote->remove_from_parent();
            mote.reset();
        } else {
            other.root().add(mote);
        }
        settle();
        // The holder's place as last drawn (the mote's old place with it),
        // never where the mote went after.
        EXPECT_TRUE(asked.boundingRect().contains(QRect(150, 50, 10, 10))) << dropped;
        EXPECT_TRUE(asked.intersected(QRect(163, 0, 37, 100)).isEmpty()) << dropped;
    }
    // A layer still in the tree, a level down, repaints as before.
    asked = {};
    moved->set_position({120, 65});
    settle();
    EXPECT_TRUE(asked.boundingRect().contains(QRect(115, 30, 10, 10)));
    host_->on_change = nullptr;
}

// A plate of opaque paper over moving scenery: what moves behind it cannot
// be seen and must not repaint the view (nor, through it, the plate).
TEST_F(Hosting, ChangesUnderACoveredRegionRepaintNothing) {
    auto mote = Layer::make();
    mote->set_frame({40, 40, 10, 10});
    mote->set_background(Qt::red);
    host_->root().add(mote);
    settle();
    host_->set_covered(QRegion(20, 20, 100, 60));
    const int painted = host_->paint_count();
    mote->set_position({60, 50});
    settle();
    EXPECT_TRUE(host_->dirty().isEmpty());
    EXPECT_EQ(host_->paint_count(), painted);

    // Half out from under the cover: only the uncovered half repaints.
    mote->set_position({125, 50});
    settle();
    EXPECT_EQ(host_->paint_count(), painted + 1);
    EXPECT_FALSE(host_->last_painted().isEmpty());
    EXPECT_TRUE(host_->last_painted().intersected(QRegion(20, 20, 100, 60)).isEmpty());

    // A repaint asked from above (a child's, over the cover) draws none of
    // the layers under it; beside the cover it draws them.
    auto* above = new QWidget(host_.get());
    above->setGeometry(30, 30, 40, 40);
    above->show();
    settle();
    above->update();
    settle();
    EXPECT_TRUE(host_->last_painted().isEmpty());
    above->setGeometry(0, 0, 30, 30);
    settle();
    above->update();
    settle();
    EXPECT_EQ(host_->last_painted(), QRegion(0, 0, 30, 30) - QRegion(20, 20, 100, 60));
    delete above;
    settle();

    // Uncovered again, a move anywhere repaints where it was and is.
    host_->set_covered({});
    mote->set_position({60, 50});
    settle();
    EXPECT_TRUE(host_->last_painted().boundingRect().contains(QRect(55, 45, 10, 10)));
}

TEST_F(Hosting, ActionsFireOnReleaseInsideAndMayRebuildTheView) {
    int fired = 0;
    host_->set_action([&] { ++fired; });
    QTest::mousePress(host_.get(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(host_->pressed());
    EXPECT_EQ(fired, 0);
    QTest::mouseRelease(host_.get(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host_->pressed());
    // Released outside: no action.
    QTest::mousePress(host_.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(500, 20), QPointF(500, 20), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(host_.get(), &move);
    EXPECT_FALSE(host_->pressed());
    QTest::mouseRelease(host_.get(), Qt::LeftButton, {}, QPoint(500, 20));
    EXPECT_EQ(fired, 1);

    // An action that replaces itself and retires its own view runs to its end.
    auto* child = new LayerHost(host_.get());
    QPointer<LayerHost> watch(child);
    bool finished = false;
    child->set_action([&, child] {
        child->set_action([] {});
        LayerHost::retire(child);
        finished = true;
    });
    child->fire();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(watch.isNull());
    EXPECT_TRUE(child->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(Hosting, KeyboardPressesAndTheFocusRing) {
    int fired = 0;
    host_->set_action([&] { ++fired; });
    host_->set_focusable(true);
    EXPECT_EQ(host_->focusPolicy(), Qt::TabFocus);
    QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(host_.get(), &click);
    EXPECT_FALSE(host_->focus_ring_visible());
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(host_.get(), &tab);
    EXPECT_TRUE(host_->focus_ring_visible());
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(host_.get(), &down);
        EXPECT_TRUE(host_->pressed());
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(host_.get(), &up);
        EXPECT_FALSE(host_->pressed());
    }
    EXPECT_EQ(fired, 2);
    host_->set_enabled_view(false);
    host_->fire();
    EXPECT_EQ(fired, 2);
}

TEST_F(Hosting, AccessibilityNamesValuesAndPresses) {
    int fired = 0;
    host_->set_action([&] { ++fired; });
    host_->set_accessible(QAccessible::CheckBox, QStringLiteral("Sound"), QStringLiteral("on"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(host_.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Sound"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("on"));
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fired, 1);
}

TEST_F(Hosting, LiveFieldsShowASnapshotWhileTheirContainerMoves) {
    auto card = Layer::make();
    card->set_anchor({0, 0});
    card->set_frame({0, 0, 200, 100});
    host_->root().add(card);
    auto* edit = new QTextEdit();
    edit->setPlainText(QStringLiteral("hello"));
    LiveField live(*host_, edit);
    card->add(live.layer());
    live.layer()->set_frame({10, 10, 120, 30});
    host_->update();
    settle();
    EXPECT_FALSE(live.showing_snapshot());
    EXPECT_TRUE(edit->isVisible());
    // y-up: a field 10 points above the bottom of a 100-point view.
    EXPECT_EQ(edit->geometry(), QRect(10, 60, 120, 30));

    card->add_animation(BasicAnimation::make("transform.scale", 0.5, 1.0, 0.4), "open");
    host_->repaint();
    EXPECT_TRUE(live.showing_snapshot());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(live.layer()->model().contents.isNull());

    clock_->advance(1);
    ticker::tick();
    host_->repaint();
    EXPECT_FALSE(live.showing_snapshot());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(live.layer()->model().contents.isNull());
}

}  // namespace
}  // namespace quenlo::ui::layer
