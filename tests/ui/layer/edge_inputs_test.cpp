// Layers, animations, hosts and text under the inputs that break naive code:
// a view removed from inside its own completion or handler, animation times
// and springs at their limits, texts in many scripts, fonts that all fail,
// layers far larger than a screen, and a window that has come to rest.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <limits>
#include <tuple>

#include "ui/design/habitat.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/live_field.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
namespace {

// Base of the edge tests: a clock moved by hand with a tick at either end of the test, so
// leftovers are dealt with while a manual clock is in place.
class EdgeInputs : public testing::Test {
  protected:
    void SetUp() override {
        set_clock(clock_);
        ticker::tick();
    }
    void TearDown() override {
        // The last tick must come before the clock is taken away, so that it still runs on this
        // test's time.
        ticker::tick();
        set_clock(nullptr);
    }
    void advance(double seconds) {
        clock_->advance(seconds);
        ticker::tick();
    }
    // Handling one event can post another, such as a repaint, so one pass may leave work behind.
    // The clock does not move here, though timers may fire.
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
};

TEST_F(EdgeInputs, AReplacedAnimationsCompletionMayRemoveItsLayer) {
    // The layer's only owner is its parent; the completion of what is
    // replaced takes it out of the tree while the replacing call runs.
    struct Case {
        const char* name;
        // Both functions of a case must use the same key, or the second call would replace nothing
        // and the completion would not run.
        std::function<void(Layer&, std::function<void(bool)>)> start;
        std::function<void(Layer&)> replace;
    };
    const std::vector<Case> cases{
        {"animation",
         [](Layer& l, std::function<void(bool)> done) {
             auto a = BasicAnimation::make("opacity", 0.0, 1.0, 1);
             a->completion = std::move(done);
             l.add_animation(a, "fade");
         },
         [](Layer& l) { l.add_animation(BasicAnimation::make("opacity", 1.0, 0.0, 1), "fade"); }},
        {"transition",
         [](Layer& l, std::function<void(bool)> done) {
             Transition t;
             t.completion = std::move(done);
             l.add_transition(std::move(t), "look");
         },
         [](Layer& l) { l.add_transition(Transition{}, "look"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Layer::make();
        auto child = Layer::make();
        child->set_frame({0, 0, 10, 10});
        child->set_background(Qt::red);
        parent->add(child);
        bool interrupted = false;
        // The parent is captured as a plain pointer. A shared one would close a ring from parent
        // to child to completion and back, and the child could not expire.
        c.start(*child, [&, p = parent.get()](bool finished) {
            interrupted = !finished;
            p->remove_all_sublayers();
        });
        const std::weak_ptr<Layer> watch = child;
        // Taken before the reset, while the pointer is still set. After the reset the parent's
        // list is the only owner, and held keeps nothing alive.
        Layer& held = *child;
        child.reset();
        // The completion empties the parent inside this call, so the layer has to last until its
        // own method returns. Afterwards held dangles, and only watch and the parent may be asked.
        c.replace(held);
        EXPECT_TRUE(interrupted);
        EXPECT_TRUE(parent->sublayers().empty());
        EXPECT_TRUE(watch.expired());
        // A later tick must not reach for the layer that is gone.
        advance(2);
    }
}

TEST_F(EdgeInputs, TheLatestAnimationUnderAKeyWinsEvenFromAReplacedCompletion) {
    auto layer = Layer::make();
    auto first = BasicAnimation::make("position.x", 0.0, 10.0, 1);
    first->completion = [&](bool finished) {
        // Only an interruption adds another; an end reached in the normal way would not.
        if (!finished) {
            layer->add_animation(BasicAnimation::make("position.x", 0.0, 30.0, 1), "slide");
        }
    };
    layer->add_animation(first, "slide");
    // While this call replaces the first animation, that one's completion adds a third under the
    // same key. The third was asked for last, so it stays.
    layer->add_animation(BasicAnimation::make("position.x", 0.0, 20.0, 1), "slide");
    EXPECT_EQ(layer->animation_keys(), std::vector<std::string>{"slide"});
    advance(0.5);
    // Half way to 30 is 15; had the animation to 20 won, this would be 10.
    EXPECT_NEAR(*number(layer->presentation_value("position.x")), 15, 1e-9);
    layer->remove_animation("slide");
    // One removal is enough, so the animation that lost was not left running out of sight.
    EXPECT_FALSE(layer->animating());
}

TEST_F(EdgeInputs, ACopyOfAFinishedKeptAnimationRunsAgain) {
    auto source = Layer::make();
    auto kept = BasicAnimation::make("opacity", 0.0, 1.0, 0.5);
    kept->fill_mode = FillMode::forwards;
    // With forwards fill the ended animation stays under its key and keeps its last value, yet the
    // layer no longer counts as animating.
    kept->removed_on_completion = false;
    source->add_animation(kept, "pulse");
    advance(1);
    ASSERT_FALSE(source->animating());

    auto other = Layer::make();
    int completions = 0;
    bool committed = false;
    {
        Transaction transaction;
        Transaction::set_completion([&] { committed = true; });
        auto again = source->animation("pulse")->copy();
        // Cleared so that the copy starts when it is added, not at a time carried over from the
        // first run.
        again->begin_time = 0;
        again->completion = [&](bool) { ++completions; };
        other->add_animation(again, "pulse");
    }
    EXPECT_TRUE(other->animating());
    // The transaction has closed but has to wait for the copy. Had the copy taken over the
    // finished state, the completion would have run already.
    EXPECT_FALSE(committed);
    advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(committed);
}

TEST_F(EdgeInputs, RestylesMayDeleteViewsAndNotifyAgain) {
    namespace palette = design::palette;
    namespace motion = design::motion;
    // Listeners are shared by the whole process, and the counts below are exact, so the test
    // starts from an empty list.
    palette::reset();
    motion::reset_listeners();
    motion::forced() = false;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    auto third = std::make_unique<QObject>();
    std::vector<std::string> order;
    int depth = 0;
    palette::watch(first.get(), [&] {
        order.emplace_back("first");
        // Deletes the second listener's object before its turn has come, so that listener must be
        // skipped, not called.
        second.reset();
        // Notifies again only the first time; without the counter a listener that were entered
        // again would recurse without end.
        if (depth++ == 0) {
            palette::notify();
        }
    });
    palette::watch(second.get(), [&] { order.emplace_back("second"); });
    palette::watch(third.get(), [&] { order.emplace_back("third"); });
    palette::notify();
    // Two notifies, one inside the other, still tell each living listener once: the running one is
    // not entered again, and the third is not told twice.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(palette::listener_count(), 2u);
    order.clear();
    palette::notify();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));

    auto owner = std::make_shared<int>(0);
    auto other = std::make_shared<int>(0);
    int told = 0;
    motion::on_change<int>(owner, [&](int&, bool) {
        ++told;
        // Drops the other owner while the round is under way. Its listener is still registered,
        // but must find its owner gone and stay silent.
        other.reset();
        motion::add([&](bool) {
            ++told;
            return false;
        });
        // A stop for the recursion, should the nested notify ever reach this listener again.
        if (told < 3) {
            motion::notify();
        }
    });
    motion::on_change<int>(other, [&](int&, bool) { ADD_FAILURE() << "owner gone"; });
    motion::notify();
    // The owner's listener, told once; the one-shot it added, told by the
    // nested notify and dropped; the listener whose owner went, dropped.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(motion::listener_count(), 1u);
    // The listeners refer to locals of this test, so they have to be gone before it returns.
    palette::reset();
    motion::reset_listeners();
    motion::forced().reset();
}

TEST_F(EdgeInputs, ALayerCannotHoldItsOwnAncestor) {
    auto top = Layer::make();
    auto middle = Layer::make();
    auto leaf = Layer::make();
    top->add(middle);
    middle->add(leaf);
    // The child offered is the parent itself or stands above it, so accepting it would close a
    // loop in the tree.
    for (const auto& [name, parent, child] :
         std::vector<std::tuple<const char*, Layer*, std::shared_ptr<Layer>>>{
             {"itself", top.get(), top},
             {"its parent", middle.get(), top},
             {"its grandparent", leaf.get(), top},
             {"its parent, lower", leaf.get(), middle}}) {
        SCOPED_TRACE(name);
        // Both ways of adding must refuse and leave the tree as it was, with leaf still the only
        // sublayer of middle.
        parent->add(child);
        parent->insert(child, 0);
        EXPECT_EQ(top->parent(), nullptr);
        EXPECT_EQ(&leaf->root(), top.get());
        EXPECT_EQ(middle->sublayers().size(), 1u);
    }
    // Painting walks down the tree, so a loop would keep it from ending.
    EXPECT_FALSE(render_image(*top, {10, 10}).isNull());
}

// A layer moved by handing over the very entry of a list that holds it:
// its own parent's, to another place, or another parent's.
TEST_F(EdgeInputs, ALayerMovedByItsOwnEntryInAListIsTheOneMoved) {
    auto top = Layer::make();
    auto other = Layer::make();
    std::vector<std::shared_ptr<Layer>> three{Layer::make(), Layer::make(), Layer::make()};
    for (const auto& layer : three) {
        top->add(layer);
    }
    // The argument can be the list's own element, and taking the layer out moves three[1] into
    // that slot. Index 3 is the end of the list before the move, so the layer must land last.
    top->insert(top->sublayers()[0], 3);
    EXPECT_EQ(top->sublayers(),
              (std::vector<std::shared_ptr<Layer>>{three[1], three[2], three[0]}));
    // The first entry is three[1] by now, and it has to leave the old parent's list as it joins
    // the new one.
    other->add(top->sublayers()[0]);
    EXPECT_EQ(other->sublayers(), std::vector<std::shared_ptr<Layer>>{three[1]});
    EXPECT_EQ(top->sublayers(), (std::vector<std::shared_ptr<Layer>>{three[2], three[0]}));
    EXPECT_EQ(three[1]->parent(), other.get());
}

TEST_F(EdgeInputs, SpringsAndTimesAtTheirLimitsStayFiniteAndEnd) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::shared_ptr<Animation> animation;
    };
    // Speed is set apart from the duration: at 1e12 a run of 0.5 s is over in 5e-13 s.
    const auto basic = [](double duration, double speed) {
        auto a = BasicAnimation::make("position.x", 0.0, 100.0, duration);
        a->speed = speed;
        return a;
    };
    // The undamped spring would swing for ever by its formula, and other entries give a response
    // or ratio that cannot be used as it is. Each still has to yield finite positions and an end.
    const std::vector<Case> cases{
        {"zero duration", basic(0, 1)},
        {"negative duration", basic(-3, 1)},
        {"duration not a number", basic(NaN, 1)},
        {"very fast", basic(0.5, 1e12)},
        {"undamped spring", SpringAnimation::make("position.x", 0.0, 100.0, 0.4, 0)},
        {"spring without response", SpringAnimation::make("position.x", 0.0, 100.0, 0, 1)},
        {"negative response", SpringAnimation::make("position.x", 0.0, 100.0, -1, 0.8)},
        {"negative damping", SpringAnimation::make("position.x", 0.0, 100.0, 0.4, -0.5)},
        {"ratio not a number", SpringAnimation::make("position.x", 0.0, 100.0, 0.4, NaN)},
        {"endless response", SpringAnimation::make("position.x", 0.0, 100.0, INF, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = Layer::make();
        // The model already holds the target, so 100 is what must remain once the animation is
        // gone.
        layer->set_position({100, 0});
        bool finished = false;
        c.animation->completion = [&](bool f) { finished = f; };
        layer->add_animation(c.animation, "x");
        for (double t : {0.0, 0.001, 0.1, 1.0, 59.0}) {
            // Looks ahead without moving the clock or ticking, so nothing ends between the samples
            // and each is taken from the same start.
            const double x = layer->presentation_at(now() + t).position.x();
            EXPECT_TRUE(std::isfinite(x)) << "at " << t << ": " << x;
        }
        // The limit that the endless cases must keep: 61 s after being added, each has ended as
        // finished.
        advance(61);
        EXPECT_TRUE(finished);
        EXPECT_FALSE(layer->animating());
        EXPECT_DOUBLE_EQ(*number(layer->presentation_value("position.x")), 100);
    }
}

TEST_F(EdgeInputs, SamplingAnEndlessDurationGivesTheStartTwice) {
    for (double d :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(d);
        // The sampled function returns its own time, so the samples are the times asked for. With
        // no finite duration to divide into steps, both are 0.
        const auto samples = design::keyframes::sample_with(d, [](double t) { return t; });
        EXPECT_EQ(samples, (std::vector<double>{0, 0}));
    }
}

TEST_F(EdgeInputs, LayersOfNoSizeOrFarBeyondTheScreenPaint) {
    struct Case {
        const char* name;
        QRectF frame;
        // Whether the card is expected to cover the middle of the picture.
        bool covers;
    };
    const std::vector<Case> cases{
        {"empty", {20, 20, 0, 0}, false},
        {"a line", {20, 20, 0, 30}, false},
        {"huge", {-5e6, -5e6, 1e7, 1e7}, true},
        {"far off", {1e9, 1e9, 50, 50}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = Layer::make();
        // With the anchor in the corner, the root's bounds start at the picture's origin.
        root->set_anchor({0, 0});
        root->set_bounds({0, 0, 64, 64});
        auto card = Layer::make();
        card->set_frame(c.frame);
        card->set_background(Qt::red);
        card->set_corner_radius(12);
        card->set_border(Qt::blue, 2);
        Layer::Shadow shadow;
        shadow.opacity = 0.5;
        card->set_shadow(shadow);
        // Rounded corners, a border, a shadow and an opacity below 1 ask for more than one flat
        // fill. A buffer for the whole huge card, 1e7 points a side, could not be allocated.
        card->set_opacity(0.99);
        auto inner = Layer::make();
        inner->set_frame(c.frame);
        inner->set_background(Qt::red);
        card->add(inner);
        root->add(card);
        const QImage image = render_image(*root, {64, 64}, 2);
        ASSERT_FALSE(image.isNull());
        // At a scale of 2 the picture is 128 pixels wide, so pixel 64 is its middle.
        const QColor middle = image.pixelColor(64, 64);
        EXPECT_EQ(middle.red() > 200, c.covers);
    }
}

TEST_F(EdgeInputs, AFadeOfAVeryLargeLayerKeepsItsSnapshotSmall) {
    auto root = Layer::make();
    auto big = Layer::make();
    big->set_frame({0, 0, 3000, 3000});
    big->set_background(Qt::red);
    root->add(big);
    big->add_transition(Transition{}, "look");
    ASSERT_EQ(big->transitions().size(), 1u);
    const QImage& before = big->transitions().front().before;
    ASSERT_FALSE(before.isNull());
    // 3000 by 3000 points are 9 million pixels at a scale of 1 and 36 million at 2, which the
    // snapshot must be shrunk to avoid. The product is taken in double, as it could overflow an
    // int.
    EXPECT_LE(static_cast<double>(before.width()) * before.height(), 16.1e6);
    // The snapshot has to be a smaller picture of the layer, not a blank one.
    EXPECT_GT(qRed(before.pixel(before.width() / 2, before.height() / 2)), 200);
    advance(1);
}

// Text tests need the real fonts and a known habitat on top of the clock.
class EdgeText : public EdgeInputs {
  protected:
    void SetUp() override {
        EdgeInputs::SetUp();
        // register_fonts returns a message when it fails. A fatal failure in SetUp keeps the test
        // body from running without fonts.
        ASSERT_FALSE(typography::register_fonts().has_value());
        // Fixed here, so the results do not depend on a habitat chosen by an earlier test.
        design::habitat::set_current(design::habitat::of("jelly"));
    }
    // Registers the real fonts again, since a test may have put unusable ones in their place.
    void TearDown() override {
        (void)typography::register_fonts();
        EdgeInputs::TearDown();
    }
};

// Texts that are awkward to shape, each with a name for the trace. The list is built on first use
// and handed out by reference. The lone surrogates are put together from single QChars, because
// UTF-8 has no valid form for them.
const std::vector<std::pair<const char*, QString>>& hard_texts() {
    static const std::vector<std::pair<const char*, QString>> texts{
        {"empty", QString()},
        {"only a line break", QStringLiteral("\n")},
        {"combining marks", QString::fromUtf8("e\u0301\u0323 a\u0308\u0308\u0308 \u0301")},
        {"emoji", QString::fromUtf8("\U0001F600 \U0001F469\u200D\U0001F4BB \U0001F44D\U0001F3FD "
                                    "\u2764\uFE0F")},
        {"mixed scripts",
         QString::fromUtf8("Hello \u0645\u0631\u062D\u0628\u0627 \u0928\u092E\u0938\u094D\u0924"
                           "\u0947 \u4F60\u597D \u05E9\u05DC\u05D5\u05DD \u03A3\u03BF\u03C6")},
        {"lone surrogates", QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00)},
        {"controls", QString::fromUtf8("a\tb\u200Bc\u00AD\u202Ed")},
    };
    return texts;
}

TEST_F(EdgeText, HardTextsShapeMeasureAndDraw) {
    for (const std::uint8_t face : {0, 1, 2}) {
        typography::TextStyle style;
        style.face = face;
        // Only face 0 is set in capitals, so both kinds of style go through the same texts.
        style.capitals = face == 0;
        for (const auto& [name, text] : hard_texts()) {
            SCOPED_TRACE(testing::Message() << name << " in face " << int(face));
            const auto run = style.font()->shape(text, 0.5);
            EXPECT_TRUE(std::isfinite(run.width));
            // Only the empty text may come out without glyphs; a bare line break or control
            // characters still have to give some.
            EXPECT_EQ(run.glyphs.empty(), text.isEmpty());
            for (const auto& g : run.glyphs) {
                // A cluster points back into the text, so it must stay below size(), which counts
                // UTF-16 units: the text with lone surrogates has 3.
                EXPECT_LT(g.cluster, static_cast<std::uint32_t>(text.size()));
            }
            (void)style.font()->ink_bounds(run);
            // The same text goes through a text layer as well, which has to measure and paint it.
            auto root = Layer::make();
            root->set_anchor({0, 0});
            root->set_bounds({0, 0, 120, 40});
            auto label = TextLayer::make();
            label->set_style(style);
            label->set_text(text);
            label->set_frame({0, 0, 120, 40});
            root->add(label);
            EXPECT_TRUE(std::isfinite(label->measure().width()));
            EXPECT_FALSE(render_image(*root, {120, 40}, 2).isNull());
        }
    }
}

TEST_F(EdgeText, UpperCasingFollowsFullUnicodeRules) {
    // The result can be longer than the input, so mapping one character to one is not enough: six
    // letters become the seven of STRASSE, and one ligature becomes two letters. The fifth case is
    // a surrogate pair in UTF-16 and must change as a whole.
    const std::vector<std::pair<QString, QString>> cases{
        {QString::fromUtf8("stra\u00DFe"), QStringLiteral("STRASSE")},
        {QString::fromUtf8("\uFB01ne"), QStringLiteral("FINE")},
        {QString::fromUtf8("\u0149"), QString::fromUtf8("\u02BCN")},
        {QString::fromUtf8("\u1F80"), QString::fromUtf8("\u1F08\u0399")},
        {QString::fromUtf8("\U00010428"), QString::fromUtf8("\U00010400")},
        {QString::fromUtf8("e\u0301"), QString::fromUtf8("E\u0301")},
        {QString(), QString()},
    };
    for (const auto& [in, want] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(typography::upper(in), want);
    }
}

TEST_F(EdgeText, AnOpticalSizeOfZeroIsNotTheSizeItself) {
    typography::TextStyle derived;
    derived.face = 0;
    derived.size = 20;
    typography::TextStyle smallest = derived;
    // Zero is a value that was given, unlike the unset size in derived. Unset follows the size,
    // 20, while zero is raised to 12.
    smallest.optical_size = 0;
    EXPECT_EQ(derived.font()->optical_size(), 20);
    EXPECT_EQ(smallest.font()->optical_size(), 12);
    // The styles differ in nothing else, so a font kept for one must not be handed out for the
    // other.
    EXPECT_NE(derived.font().get(), smallest.font().get());
}

TEST_F(EdgeText, WhenEveryFaceFailsTextStaysOnTheSystemFont) {
    // The families below refer to these bytes through spans, so the array has to outlive them.
    const std::uint8_t junk[] = {'w', 'O', 'F', '2', 9, 9, 9, 9};
    std::vector<typography::FamilyData> families;
    // Every face of every habitat gets the same unusable data, so no real font is left to stand in
    // for another.
    for (const design::habitat::Habitat* h : design::habitat::all()) {
        for (const auto& face : h->fonts.faces) {
            families.push_back({face.data, face.family, {std::span<const std::uint8_t>(junk)}});
        }
    }
    const auto message = typography::register_fonts_from(families);
    ASSERT_TRUE(message.has_value());
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(message->rfind("Could not load the fonts (", 0), 0u);
    typography::TextStyle body;
    typography::TextStyle title;
    title.face = 0;
    title.size = 22;
    // Held on to, so that the check further down can tell whether the body style still gets the
    // very same object.
    const auto first = body.font();
    EXPECT_TRUE(first->is_fallback());
    // Other styles neither start the loading over nor drop what was made.
    EXPECT_TRUE(title.font()->is_fallback());
    EXPECT_EQ(typography::loaded_count(), 0u);
    EXPECT_EQ(body.font().get(), first.get());
    // The fallback has to take the difficult texts too, and give outlines for them.
    for (const auto& [name, text] : hard_texts()) {
        SCOPED_TRACE(name);
        const auto run = first->shape(text);
        EXPECT_TRUE(std::isfinite(run.width));
        (void)first->path(run);
    }
}

// Adds a shown window to the clock, so that real paints and timer activity can be counted.
class Resting : public EdgeInputs {
  protected:
    void SetUp() override {
        EdgeInputs::SetUp();
        host_ = std::make_unique<LayerHost>();
        host_->resize(240, 120);
        host_->show();
        // Lets the paints caused by showing the window happen before a test starts to count.
        settle();
    }
    void TearDown() override {
        // The host goes before the base's last tick and while the manual clock is still set.
        host_.reset();
        EdgeInputs::TearDown();
    }
    std::unique_ptr<LayerHost> host_;
};

TEST_F(Resting, AWindowAtRestNeitherRepaintsNorTicks) {
    // Everything a view leaves behind once its motion is over: a kept
    // animation, an ended spring and fade, a completion that changed the
    // model, text and a live field.
    auto card = Layer::make();
    card->set_frame({10, 10, 200, 90});
    card->set_background(Qt::white);
    host_->root().add(card);
    auto label = TextLayer::make();
    label->set_text(QStringLiteral("Rest"));
    label->set_frame({8, 60, 120, 24});
    card->add(label);
    // The host owns the widget as its Qt parent. The LiveField is a local, so it goes before
    // TearDown destroys both.
    auto* edit = new QTextEdit(host_.get());
    LiveField live(*host_, edit);
    card->add(live.layer());
    live.layer()->set_frame({8, 8, 150, 28});

    auto kept = BasicAnimation::make("opacity", 0.2, 1.0, 0.3);
    kept->fill_mode = FillMode::forwards;
    kept->removed_on_completion = false;
    card->add_animation(kept, "appear");
    // 110 is the middle of the card's frame, 10 + 200 / 2, so the spring ends where the card
    // belongs.
    auto spring = SpringAnimation::make("position.x", 0.0, 110.0, 0.3, 0.7);
    // Changes the model at the very moment the motion ends. That change still has to be painted,
    // but may not keep the ticker going.
    spring->completion = [&](bool) { quietly([&] { label->set_text(QStringLiteral("Done")); }); };
    card->add_animation(spring, "slide");
    card->add_transition(Transition{0.2}, "look");
    settle();
    EXPECT_TRUE(ticker::timer_active());
    // While the card moves, the field is shown as a picture; once all is at rest the widget itself
    // must be back.
    EXPECT_TRUE(live.showing_snapshot());

    // Longer than the 0.3 s fade, the 0.2 s transition and the spring, so one tick takes all of
    // them past their end.
    advance(2);
    settle();
    EXPECT_FALSE(ticker::timer_active());
    // The kept animation is still on the card, but being finished it must not count as running.
    EXPECT_FALSE(ticker::running());
    EXPECT_FALSE(live.showing_snapshot());
    const int painted = host_->paint_count();
    for (int i = 0; i < 3; ++i) {
        // Moves the clock without ticking, unlike advance, so a tick or repaint in this loop could
        // only come from something left active.
        clock_->advance(1);
        settle();
    }
    EXPECT_EQ(host_->paint_count(), painted);
    EXPECT_FALSE(ticker::timer_active());
}

TEST_F(Resting, ADelayedAnimationPaintsNothingUntilItBegins) {
    auto dot = Layer::make();
    dot->set_frame({10, 10, 20, 20});
    dot->set_background(Qt::red);
    host_->root().add(dot);
    settle();
    auto later = BasicAnimation::make("opacity", 0.0, 1.0, 0.5);
    // Begin times are absolute, so the delay is added to the current clock.
    later->begin_time = now() + 5;
    dot->add_animation(later, "appear");
    settle();
    // Read after settling, so a paint caused by adding the animation is not held against the wait.
    const int painted = host_->paint_count();
    // Ten steps of 0.25 s cover 2.5 s, half of the delay.
    for (int i = 0; i < 10; ++i) {
        advance(0.25);
        settle();
    }
    EXPECT_EQ(host_->paint_count(), painted);
    // The timer has to keep going although nothing is painted, or the animation would not be
    // noticed when its time comes.
    EXPECT_TRUE(ticker::timer_active());
    // 2.5 + 3 is 5.5 s, past the begin at 5 s, so the host must have painted by now.
    advance(3);
    settle();
    EXPECT_GT(host_->paint_count(), painted);
    advance(1);
    EXPECT_FALSE(ticker::timer_active());
}

TEST_F(Resting, ALiveFieldInAnUnseenCardLeavesTheKeyboard) {
    auto card = Layer::make();
    card->set_frame({10, 10, 200, 60});
    host_->root().add(card);
    auto* edit = new QTextEdit(host_.get());
    LiveField live(*host_, edit);
    card->add(live.layer());
    live.layer()->set_frame({8, 8, 150, 28});
    settle();
    // Checked first, since a field that was not visible to begin with would make the hidden checks
    // pass for nothing.
    ASSERT_TRUE(edit->isVisible());
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    // The field can vanish through its card, by hiding or by opacity, or through its own layer.
    // Each case undoes its change, so the next starts from a visible field.
    const std::vector<Case> cases{
        {"hidden", [&] { card->set_hidden(true); }, [&] { card->set_hidden(false); }},
        {"transparent", [&] { card->set_opacity(0); }, [&] { card->set_opacity(1); }},
        {"stand-in hidden", [&] { live.layer()->set_hidden(true); },
         [&] { live.layer()->set_hidden(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        settle();
        // Hiding the layer is not enough: a widget still visible could hold the focus and take
        // keys for a field that is not seen.
        EXPECT_FALSE(edit->isVisible());
        c.show();
        settle();
        EXPECT_TRUE(edit->isVisible());
    }
}

TEST_F(Resting, HandlersMayReplaceThemselvesWhileTheyRun) {
    std::string seen;
    // Long enough to be stored outside the string object, so the handler's copy lies in memory
    // that goes with the handler.
    const std::string words(64, 'w');
    host_->on_press = [this, &seen, words](bool) {
        host_->on_press = nullptr;
        // Reads a capture after the handler has cleared itself. This works only if the host keeps
        // the running function alive until it returns.
        seen = words;
    };
    QTest::mousePress(host_.get(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(seen, words);
    // The host must not put the old handler back once the call is over.
    EXPECT_FALSE(static_cast<bool>(host_->on_press));
    // The release arrives with no press handler set, which the host has to bear.
    QTest::mouseRelease(host_.get(), Qt::LeftButton, {}, QPoint(20, 20));

    seen.clear();
    host_->on_move = [this, &seen, words](QPointF) {
        host_->on_move = [](QPointF) {};
        seen = words;
    };
    host_->on_hover = [this, &seen, words](bool) {
        host_->on_hover = nullptr;
        // Appends, so the words are found whether the move or the hover handler ran first.
        seen += words;
    };
    host_->activateWindow();
    QApplication::setActiveWindow(host_.get());
    QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), QPointF(30, 30));
    QApplication::sendEvent(host_.get(), &enter);
    QTest::mouseMove(host_.get(), QPoint(40, 40));
    settle();
    // Whether the window counts as hovered depends on the platform the tests run on, so the
    // handlers' result is only asked for when it does.
    if (host_->hovered()) {
        EXPECT_NE(seen.find(words), std::string::npos);
    }
}

}  // namespace
}  // namespace quenlo::ui::layer
