// The detail window off screen: which places it offers and shows, how its
// opening and closing play (frames, or fades under reduced motion), that a
// stale closing never hides a window shown again, and Escape.

// clang-format off
#include "ui/detail/shell.hpp"
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "ui/detail/settings/every_module_fixture.hpp"
// clang-format on

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QTest>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "base/i18n/core.hpp"
#include "test_support/paint_count.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/side_entry.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/view.hpp"
#include "ui/detail/terrarium/band.hpp"
#include "ui/detail/terrarium/header.hpp"
#include "ui/detail/terrarium/nav.hpp"
#include "ui/detail/welcome/page_fixture.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::detail {
namespace {

using module::ui::Page;

// Each test gets a new Shell on a clock that moves when the test steps it, so a whole opening or
// closing plays without waiting. The clock, the forced motion setting and the sky's phase are
// shared by the process, and TearDown puts them back. The current habitat is shared too but is not
// put back here, so a test that changes it has to set "jelly" again itself.
class DetailShell : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock goes in before the Shell is made, so anything its constructor starts already
        // runs on the hand-stepped time.
        layer::set_clock(clock_);
        // A forced false means full motion, whatever the machine's own setting says; the tests of
        // the scale frames depend on it. The reduced motion test forces true instead.
        design::motion::forced() = false;
        tr_.name = "Olive";
        Handlers handlers;
        // The handler captures the fixture. That holds because TearDown destroys the Shell while
        // the counter is still alive.
        handlers.close = [this] { ++closes_; };
        shell_ = std::make_unique<Shell>(tr_, handlers);
    }
    void TearDown() override {
        // The window goes first, while the clock and the motion setting it was animated with are
        // still in place.
        shell_.reset();
        // The sky told the palette the clock's phase: the next tests see the day's.
        design::palette::set_phase(design::sky::SkyPhase::Day);
        // Emptied rather than set to false: a left-over false would go on forcing full motion in
        // later tests.
        design::motion::forced().reset();
        layer::set_clock(nullptr);
    }
    // Steps the layers' clock until nothing animates (at most 3 s).
    void settle() {
        // The cap matters, because a shown window's scenery keeps the ticker running. There the
        // loop ends after 180 steps of 1/60 s, long past the opening's 48/60 s; on a hidden window
        // it ends as soon as the last animation does.
        for (int i = 0; i < 180 && layer::ticker::running(); ++i) {
            // Time moves before the tick, so each tick works out the animations at the new time.
            clock_->advance(1.0 / 60);
            layer::ticker::tick();
        }
    }
    void offer_talk() {
        const std::vector<Place> both{Place::Conversation, Place::Settings};
        shell_->set_places(both, tr_);
    }

    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
    // Holds the core strings alone, in English, which is why tests can compare titles such as
    // "Talk" word for word.
    i18n::Tr tr_{i18n::Lang::En, {i18n::core::STRINGS}};
    std::unique_ptr<Shell> shell_;
    int closes_ = 0;
};

// A new Shell has laid itself out and taken its name from the strings, but it holds no clock
// before its first showing.
TEST_F(DetailShell, StartsHiddenOnTheSettingsWithTheCreaturesName) {
    EXPECT_FALSE(shell_->visible());
    EXPECT_EQ(shell_->place(), Place::Settings);
    EXPECT_EQ(shell_->band().name(), "Olive");
    EXPECT_TRUE(shell_->header().view().isHidden());
    EXPECT_FALSE(shell_->has_clock());
}

// The window's scenery moves from its showing to the end of its closing
// only: laid out or given a habitat while hidden, it starts nothing.
TEST_F(DetailShell, AHiddenWindowAnimatesNothing) {
    // Its views' colours may ease in once; nothing keeps moving.
    settle();
    EXPECT_FALSE(layer::ticker::running());
    // A longer list of places makes the hidden window lay itself out again, which is one of the
    // two moments that could wrongly start the scenery. The habitat on the next line is the other.
    offer_talk();
    shell_->take_habitat(false);
    settle();
    EXPECT_FALSE(layer::ticker::running()) << "laid out again while hidden";
    shell_->show(Place::Settings, 700, 100);
    settle();
    // settle() ran through all its 180 steps here and the ticker still runs. This also gives the
    // later checks their meaning: the same scenery has to stop once the closing ends.
    EXPECT_TRUE(layer::ticker::running()) << "the scenery moves while shown";
    shell_->hide();
    settle();
    EXPECT_FALSE(shell_->visible());
    EXPECT_FALSE(layer::ticker::running()) << "closed, it holds no animation";
    // Taken once more after a full showing and closing, since a window that has been open could
    // hold on to state that a new one lacks.
    shell_->take_habitat(false);
    settle();
    EXPECT_FALSE(layer::ticker::running());
}

TEST_F(DetailShell, OfferedPlacesKeepTheCurrentOneOnlyWhileTheyHoldIt) {
    offer_talk();
    // layouts() counts how often the window was laid out. Comparing it before and after tells a
    // list that was ignored from one that was applied again with the same result.
    const std::size_t layouts = shell_->layouts();
    offer_talk();
    EXPECT_EQ(shell_->layouts(), layouts) << "an equal list changes nothing";
    // Makes the conversation current, so that the next list, which lacks it, has to move the
    // window to another place.
    shell_->show_place(Place::Conversation);
    const std::vector<Place> settings{Place::Settings};
    shell_->set_places(settings, tr_);
    EXPECT_EQ(shell_->place(), Place::Settings);
    const std::vector<Place> welcome{Place::Welcome};
    shell_->set_places(welcome, tr_);
    EXPECT_EQ(shell_->place(), Place::Welcome);
    EXPECT_TRUE(shell_->nav().scroll().isHidden()) << "no settings, no navigation";
    // An empty list leaves no place to choose from, and the window falls back to the settings, the
    // place it also starts on.
    shell_->set_places({}, tr_);
    EXPECT_EQ(shell_->place(), Place::Settings);
}

TEST_F(DetailShell, PageZeroShowsTheConversationAndOtherPagesTheSettings) {
    offer_talk();
    // Place{} has the value zero, and zero is the conversation. A caller that passes a plain page
    // number 0 therefore lands on the talk.
    shell_->show(Place{}, 700, 100);
    EXPECT_EQ(shell_->place(), Place::Conversation);
    EXPECT_FALSE(shell_->header().view().isHidden());
    EXPECT_EQ(shell_->header().title_text(), "Talk");
    EXPECT_EQ(shell_->insides().pages.y, 54) << "the page stands under the header";
    EXPECT_EQ(shell_->nav().selected, Page::Talk);
    // A Place made by place_of carries a settings page in its value. place() still answers
    // Settings for it, and current_page() tells which page it was.
    shell_->show(place_of(Page::Layout), 700, 100);
    EXPECT_EQ(shell_->place(), Place::Settings);
    EXPECT_EQ(shell_->current_page(), Page::Layout);
    EXPECT_EQ(shell_->nav().selected, Page::Layout);
    EXPECT_TRUE(shell_->header().view().isHidden());
    // Without the header the page moves back up to the top, from 54 to 0. Both directions are
    // checked because the same window switches between them.
    EXPECT_EQ(shell_->insides().pages.y, 0);
}

TEST_F(DetailShell, TheNavigationPicksPagesAndMarksANewAnswer) {
    offer_talk();
    shell_->show(Place::Settings, 700, 100);
    settle();
    // Marks the conversation while the settings show, the situation in which a new answer would go
    // unseen.
    shell_->mark_waiting(Page::Talk);
    const auto& entries = shell_->nav().entries();
    ASSERT_FALSE(entries.empty());
    // The conversation's line comes first in the sidebar and is group 0. The pick below relies on
    // that number.
    EXPECT_EQ(entries.front().first, flow::Line::group(0));
    // Picking the conversation's entry shows it and clears its mark.
    shell_->nav().pick_line(flow::Line::group(0));
    EXPECT_EQ(shell_->place(), Place::Conversation);
    EXPECT_FALSE(shell_->nav().waiting.contains(Page::Talk));
    // Group 4 leads to the Mind page, so a pick from the conversation has to change the place and
    // the page together.
    shell_->nav().pick_line(flow::Line::group(4));
    EXPECT_EQ(shell_->place(), Place::Settings);
    EXPECT_EQ(shell_->current_page(), Page::Mind);
}

TEST_F(DetailShell, OpensOnTheFramesAndGoesLiveWhenTheyEnd) {
    shell_->show(Place::Settings, 700, 100);
    EXPECT_TRUE(shell_->visible());
    EXPECT_TRUE(shell_->playing()) << "a picture plays the frames";
    // The live widgets are hidden while the picture stands in for them; otherwise the full-size
    // window would show behind its own small, growing picture.
    EXPECT_TRUE(shell_->stage().isHidden());
    // Jelly's 49 pairs over 48/60 s, each keeping the point over the creature still.
    const auto* frames = dynamic_cast<const layer::KeyframeAnimation*>(
        shell_->picture().animation("transform").get());
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->values.size(), 49u);
    // 49 values bound 48 intervals, so at 60 frames a second the animation lasts 48/60 = 0.8 s,
    // not 49/60.
    EXPECT_NEAR(frames->duration, 48.0 / 60, 1e-9);
    const QRectF bounds = std::get<QRectF>(shell_->picture().value("bounds"));
    // The transforms work from the picture's centre, while anchor() is measured from the window's
    // corner. Half the bounds converts one to the other: in a picture 900 wide, an anchor at x 400
    // becomes -50.
    const QPointF anchor(shell_->anchor().x - bounds.width() / 2,
                         shell_->anchor().y - bounds.height() / 2);
    // A frame that scales by s keeps the anchor a in place when its shift is a(1 - s). With a =
    // -50 and s = 0.06 the shift is -47, and -50 * 0.06 - 47 gives -50 again. A wrong shift would
    // make the window slide while it grows.
    for (const layer::Value& v : frames->values) {
        const QPointF kept = std::get<layer::Transform3D>(v).map(anchor);
        EXPECT_NEAR(kept.x(), anchor.x(), 1e-6);
        EXPECT_NEAR(kept.y(), anchor.y(), 1e-6);
    }
    // The first frame is 6% of the width and 14% of the height. The last is the exact identity, so
    // the change from picture to live widgets makes no jump in size or place.
    const auto first = std::get<layer::Transform3D>(frames->values.front());
    EXPECT_NEAR(first.m[0][0], 0.06, 1e-12);
    EXPECT_NEAR(first.m[1][1], 0.14, 1e-12);
    EXPECT_EQ(std::get<layer::Transform3D>(frames->values.back()), layer::Transform3D::identity());
    // The clock is on from the start of the showing, not from the end of the frames.
    EXPECT_TRUE(shell_->has_clock());
    settle();
    EXPECT_FALSE(shell_->playing());
    EXPECT_FALSE(shell_->stage().isHidden());
    // The contents are a variant, so both another kind of value and a null image count as
    // released. Looking at the value anew on each call lets the same check serve after the opening
    // and after the closing.
    const auto held = [this] {
        const layer::Value contents = shell_->picture().value("contents");
        const auto* image = std::get_if<QImage>(&contents);
        return image != nullptr && !image->isNull();
    };
    EXPECT_FALSE(held()) << "the frames' picture goes once the live content shows";
    // Counts the layers under the case that hold a valid picture. The walk needs a std::function
    // because the lambda calls itself for each sublayer.
    const auto pictures = [this] {
        int kept = 0;
        const std::function<void(const layer::Layer&)> count = [&](const layer::Layer& l) {
            kept += l.picture.valid ? 1 : 0;
            for (const auto& child : l.sublayers())
                count(*child);
        };
        count(static_cast<layer::LayerHost&>(shell_->case_view()).root());
        return kept;
    };
    // Lets the pending paints run before counting, since the pictures are made while the case is
    // painted.
    QApplication::processEvents();
    EXPECT_GT(pictures(), 0) << "shown, the scenery's still parts are pictures";
    // The case takes the pointer; elsewhere clicks go through.
    ASSERT_EQ(shell_->input_region().size(), 1u);
    // The region is in whole pixels, so the case's width is cut down to an integer before the two
    // are compared.
    EXPECT_EQ(shell_->input_region()[0].width, static_cast<int>(shell_->case_box().width));

    shell_->hide();
    EXPECT_TRUE(shell_->closing());
    // The region is already empty at the start of the closing, before any frame has played, so
    // clicks reach what lies behind the window at once.
    EXPECT_TRUE(shell_->input_region().empty()) << "nothing takes the pointer while it goes";
    shell_->hide();  // a second hide does nothing
    settle();
    EXPECT_FALSE(shell_->visible());
    EXPECT_FALSE(shell_->closing());
    EXPECT_FALSE(shell_->has_clock()) << "a hidden window holds no timer";
    EXPECT_FALSE(held());
    EXPECT_EQ(pictures(), 0) << "closed, the pictures go: they are drawn at the next showing";
}

// The tufts sway behind the plate's edge: each of their frames repaints the
// case and the plate's rim there, never the page's views above the paper.
TEST_F(DetailShell, TheSceneryBehindThePlateRepaintsNoneOfThePage) {
    // Counts paint events by the widget they reach. As a filter on the application it sees the
    // events of every widget, so nothing in the window has to be changed or subclassed to be
    // watched.
    struct Paints final : QObject {
        const QWidget* page = nullptr;
        const QWidget* scenery = nullptr;
        int on_page = 0, on_scenery = 0;
        // The scenery is matched exactly, the page together with all its descendants. Returning
        // false lets each event go on to its widget, so watching does not stop the painting.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                if (watched == scenery) {
                    ++on_scenery;
                } else if (const auto* w = qobject_cast<const QWidget*>(watched);
                           w && (w == page || page->isAncestorOf(w))) {
                    ++on_page;
                }
            }
            return false;
        }
    } paints;
    shell_->show(Place::Settings, 700, 100);
    settle();
    ASSERT_FALSE(shell_->playing());
    // Delivers the paints left over from the opening before the filter goes in; they would
    // otherwise count against the page.
    QApplication::processEvents();
    // The navigation's scroller and everything inside it stand for the page here.
    paints.page = &shell_->nav().scroll();
    paints.scenery = &shell_->case_view();
    qApp->installEventFilter(&paints);
    // Two seconds of scenery, 120 steps of 1/60 s. Events are handled after every step, so a
    // frame's repaint arrives before the next frame can be merged into it.
    for (int i = 0; i < 120; ++i) {
        clock_->advance(1.0 / 60);
        layer::ticker::tick();
        QApplication::processEvents();
    }
    qApp->removeEventFilter(&paints);
    // Zero paints on the page would prove nothing if the scenery had stood still, so its own
    // paints are checked first.
    EXPECT_GT(paints.on_scenery, 0) << "the scenery moved";
    EXPECT_EQ(paints.on_page, 0);
}

TEST_F(DetailShell, AMoverBesideThePlatePaintsOnlyTheWidgetsItIsUnder) {
    shell_->show(Place::Settings, 700, 100);
    settle();
    ASSERT_FALSE(shell_->playing());
    QApplication::processEvents();
    // The shadow has no accessor used here. It is found as the stage's direct child that hosts
    // layers and is not the case.
    QWidget* shadow = nullptr;
    for (QObject* child : shell_->stage().children()) {
        auto* host = qobject_cast<QWidget*>(child);
        if (host != nullptr && host != &shell_->case_view() &&
            dynamic_cast<layer::LayerHost*>(host) != nullptr) {
            shadow = host;
        }
    }
    ASSERT_NE(shadow, nullptr);
    const auto& plate = shell_->insides().plate;
    // Half way down the plate its side edges are straight. Near the rounded ends a mover could
    // touch pixels the plate covers only in part, and the plate would have to repaint.
    const double middle = plate.y + plate.height / 2;
    struct Case {
        const char* what;
        // Given as x, y, width and height. The first case starts at 4 and is plate.x - 8 wide, so
        // it ends 4 short of the plate; the third runs from 6 outside the plate to 6 inside it.
        QRectF where;  // in the case, top down
        bool plate_paints;
    };
    // The margin beside the plate's straight edge, against the case's
    // straight edge, and reaching under the plate's paper (whose straight
    // edges hide every pixel they cross at a whole pixel ratio); and the
    // margin below the plate, where its cast shows.
    const Case cases[] = {
        {"beside the plate", {4, middle, plate.x - 8, 12}, false},
        {"against the case's edge", {0, middle, 6, 12}, false},
        {"under the plate's edge", {plate.x - 6, middle, 12, 12}, false},
        {"below the plate", {plate.x + 100, plate.y + plate.height, 12, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mover = layer::ShapeLayer::make();
        design::views::skin::quietly([&] {
            mover->set_frame(c.where);
            dynamic_cast<layer::LayerHost&>(shell_->case_view()).root().add(mover);
        });
        mover->set_fill(Qt::white);
        // The paints caused by adding and filling the mover are delivered here, before the
        // counting starts.
        QApplication::processEvents();
        QApplication::processEvents();
        // Counting begins after the mover is in place, so the opacity below is the one change
        // measured.
        test_support::PaintCount paints(&shell_->panel());
        mover->set_opacity(0.5);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(paints.by_widget.count(&shell_->case_view()), 1u) << "the case repaints";
        EXPECT_EQ(paints.by_widget.count(shadow), 0u) << "the case hides the shadow there";
        // The plate stays out of it even for the mover that reaches 6 under its edge. Below the
        // plate its cast lies over the mover, so there it has to paint again.
        EXPECT_EQ(paints.by_widget.count(&shell_->plate()), c.plate_paints ? 1u : 0u);
        // Taken out and its last paints delivered, so the next case starts from the same still
        // window.
        mover->remove_from_parent();
        QApplication::processEvents();
        QApplication::processEvents();
    }
}

// What a closed window keeps of its pictures, in every habitat (zuvur's and
// vuvev's cases are masked groups that keep their pixels while shown): none
// of its layers' pictures, shadows or group pixels, nor Qt's drawing surface.
TEST_F(DetailShell, AClosedWindowKeepsNoPicturesInAnyHabitat) {
    struct Held {
        int pictures = 0;
        int shadows = 0;
        int groups = 0;
    };
    const auto held = [this] {
        Held h;
        // Unlike a walk over the sublayers alone, this one also enters each layer's mask, which is
        // not among its sublayers and can hold pixels of its own.
        const std::function<void(const layer::Layer&)> count = [&](const layer::Layer& l) {
            h.pictures += l.picture.valid ? 1 : 0;
            h.shadows += l.shadow_cache != nullptr ? 1 : 0;
            // The condition covers both buffers: a layer counts once if it holds either the image
            // or the alpha, and not at all when both are null.
            h.groups += l.group_buffers.image.isNull() && l.group_buffers.alpha.isNull() ? 0 : 1;
            for (const auto& child : l.sublayers())
                count(*child);
            if (const auto& m = l.mask())
                count(*m);
        };
        // Searches every widget at any depth in the panel and passes over those that host no
        // layers.
        for (QWidget* widget : shell_->panel().findChildren<QWidget*>()) {
            if (auto* host = dynamic_cast<layer::LayerHost*>(widget))
                count(host->root());
        }
        return h;
    };
    // Without a backing store this gives a default QSize, which is -1 by -1. It can't equal the
    // panel's size, so the checks while shown fail, and its product is 1, so the check after
    // closing passes.
    const auto surface = [this] {
        const QBackingStore* store = shell_->panel().backingStore();
        return store != nullptr ? store->size() : QSize();
    };
    for (const char* kind : {"jelly", "verazuv", "vuvev", "zerov", "zuvur"}) {
        SCOPED_TRACE(kind);
        // The habitat is set for the whole process first, then the window is told to take it.
        // take_habitat is not given the habitat, so the order matters.
        design::habitat::set_current(design::habitat::of(kind));
        shell_->take_habitat(false);
        shell_->show(Place::Settings, 700, 100);
        settle();
        QApplication::processEvents();
        // repaint() paints before it returns, so the caches and the drawing surface are filled
        // when they are counted on the next lines.
        shell_->panel().repaint();
        const Held shown = held();
        // Asks that the three counts together are above zero, not each one, so a habitat may keep
        // its pixels in whichever kind it uses.
        EXPECT_GT(shown.pictures + shown.shadows + shown.groups, 0) << "shown, it keeps pictures";
        EXPECT_EQ(surface(), shell_->panel().size()) << "shown, Qt draws it in pixels of its size";

        shell_->hide();
        settle();
        // Zero counts say something about closing only if the window has really gone, so the test
        // stops here if it has not.
        ASSERT_FALSE(shell_->visible());
        const Held closed = held();
        EXPECT_EQ(closed.pictures, 0);
        EXPECT_EQ(closed.shadows, 0);
        EXPECT_EQ(closed.groups, 0);
        // Compares the area, so a surface of 0 by 0, one of 1 by 1 and no surface at all count as
        // given back.
        EXPECT_LE(surface().width() * surface().height(), 1) << "closed, Qt's pixels of it go back";

        // The next opening makes them again and paints the window whole.
        shell_->show(Place::Settings, 700, 100);
        settle();
        QApplication::processEvents();
        shell_->panel().repaint();
        EXPECT_EQ(surface(), shell_->panel().size());
        // Closed again at the end of the round, so the next habitat is taken by a hidden window
        // just as the first was.
        shell_->hide();
        settle();
    }
    // The habitat outlives the fixture. Left at "zuvur", it would change the sizes and frames that
    // later tests expect.
    design::habitat::set_current(design::habitat::of("jelly"));
    shell_->take_habitat(false);
}

TEST_F(DetailShell, AShowRightAfterAHideKeepsTheWindow) {
    shell_->show(Place::Settings, 700, 100);
    settle();
    const std::uint64_t before = shell_->generation();
    shell_->hide();
    ASSERT_TRUE(shell_->stage().isHidden()) << "the closing plays on a picture";
    // No time passes between the hide and this show, so the closing has begun but not ended when
    // the opening replaces it.
    shell_->show(Place::Settings, 700, 100);
    // The hide counts one and the show another. A closing started under an older number can then
    // be told from the current state when it ends.
    EXPECT_EQ(shell_->generation(), before + 2);
    // The opening's picture shows the case, though the live content is hidden.
    const layer::Value contents = shell_->picture().value("contents");
    // Points into the local copy of the contents above, which has to live as long as the pixels
    // are read.
    const auto* picture = std::get_if<QImage>(&contents);
    ASSERT_NE(picture, nullptr);
    const QPoint middle(picture->width() / 2, picture->height() / 2);
    // An alpha of 255 in the middle means the case was really drawn. A picture taken from the
    // hidden stage as it stood would be transparent there.
    EXPECT_EQ(qAlpha(picture->pixel(middle)), 255);
    EXPECT_FALSE(shell_->closing());
    // Steps past the moment at which the abandoned closing would have ended, the point where it
    // could still hide the window.
    settle();
    EXPECT_TRUE(shell_->visible()) << "the stale closing does not order it out";
    EXPECT_TRUE(shell_->has_clock());
    EXPECT_FALSE(shell_->playing());
}

TEST_F(DetailShell, ASecondShowWhileOpenOnlyMovesTheWindow) {
    shell_->show(Place::Settings, 700, 100);
    settle();
    const std::uint64_t before = shell_->generation();
    shell_->show(place_of(Page::Energy), 300, 100);
    // The number stays the same because nothing opens or closes, so no frames play. The page still
    // changes to the one asked for.
    EXPECT_EQ(shell_->generation(), before);
    EXPECT_FALSE(shell_->playing());
    EXPECT_EQ(shell_->current_page(), Page::Energy);
}

TEST_F(DetailShell, ReducedMotionFadesWithoutScaleFrames) {
    // Set after the Shell was made, so the test also holds the window to reading the setting when
    // it shows.
    design::motion::forced() = true;
    shell_->show(Place::Settings, 700, 100);
    EXPECT_EQ(shell_->picture().animation("transform"), nullptr);
    ASSERT_NE(shell_->picture().animation("fade"), nullptr);
    // Looks at the fade 0.06 s in. The wide range from 0.2 to 0.8 asks that it is under way
    // without fixing its exact curve.
    clock_->advance(0.06);
    layer::ticker::tick();
    // Reads the value as shown at this moment, not the one the fade is heading for. Without a
    // number it becomes -1, which fails the lower bound.
    const double half = layer::number(shell_->picture().presentation_value("opacity")).value_or(-1);
    EXPECT_GT(half, 0.2);
    EXPECT_LT(half, 0.8);
    settle();
    EXPECT_FALSE(shell_->playing());
    shell_->hide();
    EXPECT_EQ(shell_->picture().animation("transform"), nullptr);
    EXPECT_NE(shell_->picture().animation("fade"), nullptr);
    settle();
    EXPECT_FALSE(shell_->visible());
}

TEST_F(DetailShell, AnotherHabitatFadesTheOldLookAwayOverTheNewOne) {
    shell_->show(Place::Settings, 700, 100);
    settle();
    design::habitat::set_current(design::habitat::of("zuvur"));
    // True asks for the crossfade. With false the new look is taken at once, as the end of this
    // test shows.
    shell_->take_habitat(true);
    EXPECT_TRUE(shell_->playing()) << "the old look's picture lies over the new";
    EXPECT_FALSE(shell_->stage().isHidden()) << "the live window stays beneath";
    // The crossfade has its own key, apart from the "transform" and "fade" of opening and closing.
    EXPECT_NE(shell_->picture().animation("habitat"), nullptr);
    settle();
    EXPECT_FALSE(shell_->playing());
    design::habitat::set_current(design::habitat::of("jelly"));
    shell_->take_habitat(false);
    EXPECT_FALSE(shell_->playing());
}

TEST_F(DetailShell, EscapeOnTheConversationIsTheCoresAndTheCloseButtonTellsIt) {
    offer_talk();
    shell_->show(Place::Conversation, 700, 100);
    // False means the window did not use the key, which leaves it to whoever passed it on.
    EXPECT_FALSE(shell_->escape());
    shell_->show(Place::Settings, 700, 100);
    EXPECT_FALSE(shell_->escape()) << "no sheet open, no step back";
    shell_->band().button().fire();
    EXPECT_EQ(closes_, 1);
}

TEST_F(DetailShell, TheCaseStandsOverThePointAtItsHabitatsRise) {
    // Places the window without showing it; the arguments are the screen's rectangle and the point
    // to stand over. A case 860 wide centred on 700 spans 270 to 1130, well inside the 1440.
    shell_->place_over({0, 0, 1440, 900}, 700, 100);
    const auto on_screen = shell_->case_on_screen();
    ASSERT_TRUE(on_screen);
    EXPECT_NEAR(on_screen->x + on_screen->width / 2, 700, 1);
    // The lift is the gap between the point and the case's top. With a lift of 20 the case would
    // start at y 120.
    EXPECT_EQ(on_screen->y, 100 + design::habitat::current().emergence.lift);
    const auto anchor = shell_->anchor();
    EXPECT_NEAR(anchor.x, on_screen->width / 2 + shell_->case_box().x, 1);
    // The same gap in the window's own coordinates: the anchor lies as far above the case as the
    // point does on the screen.
    EXPECT_EQ(anchor.y, shell_->case_box().y - design::habitat::current().emergence.lift);
    EXPECT_EQ(on_screen->width, 860);
    // The plate is 36 narrower than the case, so this number is right only if the insides were
    // laid out for the 860.
    EXPECT_EQ(shell_->insides().plate.width, 824) << "a new size lays the insides out";
}

// On the welcome's name page Tab reads as the eye does: from the name, its
// ideas under it, the row of buttons at the foot, and the window's close
// button last, before the name again.
TEST_F(DetailShell, TheWelcomesNamePageTabsInReadingOrderTheCloseButtonLast) {
    const std::vector<Place> welcome{Place::Welcome};
    shell_->set_places(welcome, tr_);
    shell_->show(Place::Welcome, 700, 100);
    shell_->welcome_page().render(
        ui::welcome::testing::screen_of(ui::welcome::layout::Which::Name));
    settle();
    QWidget* window = &shell_->panel();
    design::views::text_box::TextBox* name = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the box would show with the window, so boxes on hidden pages
        // are passed over.
        if (auto* box = dynamic_cast<design::views::text_box::TextBox*>(w);
            box != nullptr && box->isVisibleTo(window)) {
            name = box;
        }
    }
    ASSERT_NE(name, nullptr) << "the name box shows";
    // The focus chain holds the inner text view, not the box around it, so the walk has to start
    // and end there.
    QWidget* field = name->text_view();
    std::vector<QWidget*> stops;
    ASSERT_EQ(field->window(), window);
    QWidget* at = field->nextInFocusChain();
    // Qt links a window's widgets in a ring, so the walk should meet the field again. The limit
    // keeps a broken ring from looping for ever, and the check after the loop tells the two
    // endings apart.
    for (int i = 0; at != nullptr && at != field && i < 5000; ++i, at = at->nextInFocusChain()) {
        // Keeps the widgets Tab would stop at: those that accept Tab focus, are enabled and show
        // in the window.
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isEnabled() && at->isVisibleTo(window)) {
            stops.push_back(at);
        }
    }
    ASSERT_EQ(at, field) << "the focus chain comes round";
    ASSERT_GE(stops.size(), 6U) << "five ideas and Next at least";
    EXPECT_EQ(stops.back(), &shell_->band().button()) << "the close button comes last";
    // The others top down, and left to right along a row.
    const auto place = [&](const QWidget* w) {
        // Centres in the same band of 8 pixels count as one row, and x then decides. Centres at y
        // 401 and 406 both give 50, so small differences in height along the buttons do not upset
        // the order.
        const QPoint p = w->mapTo(window, w->rect().center());
        return std::pair(p.y() / 8, p.x());
    };
    // Stops one short of the end, because the close button comes last in the order although it
    // does not stand lowest.
    for (std::size_t i = 1; i + 1 < stops.size(); ++i) {
        EXPECT_LE(place(stops[i - 1]), place(stops[i])) << "stop " << i << " jumps back";
    }
}

// Every real module's settings, as the window is given them.
struct EveryModuleGiven : test_support::EveryModule {
    // Loads in the constructor, so a test can hold it as a const local and read the settings
    // straight away.
    EveryModuleGiven() { load_every_module(); }
    using EveryModule::givens_;
};

// The Tab stops of the window from its close button round to it again.
std::vector<QWidget*> tab_stops_after(QWidget& close, const QWidget& window) {
    std::vector<QWidget*> stops;
    QWidget* at = close.nextInFocusChain();
    // The walk starts after the close button and ends on meeting it, so the button itself is not
    // in the list. At the limit it returns what it has gathered so far.
    for (int i = 0; at != nullptr && at != &close && i < 20000; ++i, at = at->nextInFocusChain()) {
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isEnabled() && at->isVisibleTo(&window))
            stops.push_back(at);
    }
    return stops;
}

// On the settings Tab reads the window in one order, on a page's first
// showing as on later ones, whatever was built between: the close button,
// the page top down (a service's back button first), then the sidebar's
// entries.
TEST_F(DetailShell, TheSettingsTabInReadingOrderOnEveryShowing) {
    const EveryModuleGiven modules;
    shell_->show(place_of(Page::Looks), 700, 100);
    // The callback ignores every input, since this test moves through the controls without using
    // them.
    shell_->render_settings(modules.givens_, [](std::string_view, module::Input) {});
    settle();
    QWidget& window = shell_->panel();
    QWidget& close = shell_->band().button();
    // Compares the window's real order with the wanted one and returns the page's first stop. It
    // uses EXPECT throughout, because a failing ASSERT returns without a value and so can't stand
    // in a lambda that returns one.
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<QWidget*> stops = tab_stops_after(close, window);
        const std::vector<QWidget*> page = shell_->settings().tab_stops();
        // The wanted order is the page's stops followed by the sidebar's entries. The close button
        // is missing because the walk begins just after it.
        std::vector<QWidget*> want = page;
        for (const auto& [line, entry] : shell_->nav().entries())
            want.push_back(entry);
        EXPECT_EQ(stops, want);
        EXPECT_FALSE(page.empty()) << "the page has controls";
        // The page's first stop is its topmost.
        QWidget* root = shell_->settings().root();
        // Measures in the page root's coordinates, so stops nested in different cards can be
        // compared.
        const auto top = [root](const QWidget* w) { return w->mapTo(root, QPoint(0, 0)).y(); };
        for (std::size_t i = 1; i < page.size(); ++i)
            EXPECT_LE(top(page.front()), top(page[i])) << "stop " << i;
        return page.empty() ? nullptr : page.front();
    };
    check("Looks, first");
    shell_->select_module("battery");
    settle();
    const QWidget* first = check("the battery, first");
    // The cast of a null pointer is null, so a page without any stop fails here instead of
    // crashing.
    EXPECT_NE(dynamic_cast<const design::views::button::PebbleButton*>(first), nullptr)
        << "a service's page starts at its back button";
    // Pages of other groups: the sidebar's entries and the cards are made anew.
    for (const Page page : {Page::Mind, Page::Language, Page::Looks})
        shell_->show_place(place_of(page));
    // The three pages were shown in a row without a step of the clock between them, so the order
    // also has to survive changes that follow each other at once.
    settle();
    check("Looks, again");
    shell_->select_module("battery");
    settle();
    check("the battery, again");
}

// The settings' first Tab stops are controls that show their ring, never
// a scroller of the page or the sidebar, which has none.
TEST_F(DetailShell, EveryTabStopOfTheSettingsShowsItsRing) {
    offer_talk();
    shell_->show(place_of(Page::Looks), 700, 100);
    settle();
    shell_->panel().activateWindow();
    // Focus and its ring need an active window. Where the platform gives none, the test is skipped
    // rather than failed.
    if (!QTest::qWaitForWindowActive(&shell_->panel())) {
        GTEST_SKIP() << "the platform activates no window";
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Before the first Tab nothing may have the focus, so the key goes to the panel. After
        // that it goes to the focused widget, as a real key press would.
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from != nullptr ? from : &shell_->panel(), Qt::Key_Tab);
        // Null both when nothing has the focus and when the focused widget is not a Focusable, so
        // one check covers both.
        const auto* control =
            dynamic_cast<const design::views::focusable::Focusable*>(QApplication::focusWidget());
        ASSERT_NE(control, nullptr) << "the keyboard went to a control without a ring";
        EXPECT_EQ(control->flags().focused, 1);
    }
}

}  // namespace
}  // namespace quenlo::ui::detail
