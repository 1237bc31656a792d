// The thinking pebble the conversation page and the chat card share: its
// size from its paddings, its three dots hopping one after the other (still
// under reduced motion), and the words said beside them widening it.

#include <gtest/gtest.h>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/thinking_dots.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"

namespace quenlo::ui::design::views::thinking_dots {
namespace {

using design::views::pebble_view::Pebble;

class TalkDots : public test_support::ControlsTest {};

// The dots stand above the pebble's own skin.
std::vector<std::shared_ptr<layer::Layer>> dots_of(Pebble& p) {
    const auto& all = p.content().sublayers();
    return {all.end() - std::min<std::ptrdiff_t>(3, std::ssize(all)), all.end()};
}

TEST_F(TalkDots, SizedByItsPaddingsWithThreeHoppingDots) {
    Pebble* p = dots_pebble(window(), "Olive: Thinking…", 1, 14, 10, 21);
    EXPECT_EQ(p->size(), QSizeF(48, 41));
    const auto dots = dots_of(*p);
    ASSERT_EQ(dots.size(), 3u);
    const double now = layer::now();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dots[i]->model().frame().x(), 14 + 7.5 * static_cast<double>(i));
        EXPECT_EQ(dots[i]->model().frame().width(), 4.5);
        const auto hop = dots[i]->animation("hop");
        ASSERT_NE(hop, nullptr);
        EXPECT_EQ(hop->key_path, "transform.translation.y");
        EXPECT_TRUE(hop->autoreverses);
        EXPECT_NEAR(hop->begin_time - now, 0.14 * static_cast<double>(i), 1e-9);
    }
    delete p;
}

TEST_F(TalkDots, StillUnderReducedMotion) {
    design::motion::forced() = true;
    Pebble* p = dots_pebble(window(), "Olive: Thinking…", 1, 14, 10, 21);
    for (const auto& dot : dots_of(*p)) {
        EXPECT_EQ(dot->animation("hop"), nullptr);
    }
    delete p;
}

TEST_F(TalkDots, WordsBesideTheDotsWidenThePebbleWithinTheLimit) {
    Pebble* p = dots_pebble(window(), "Olive: Thinking…", 1, 14, 10, 21);
    say_beside_dots(*p, "Searching the web", design::views::styles::caption(), 14, 440);
    EXPECT_GT(p->size().width(), 48 + 60);
    EXPECT_LE(p->size().width(), 440);
    EXPECT_EQ(p->size().height(), 41);
    say_beside_dots(*p, std::string(400, 'w'), design::views::styles::caption(), 14, 200);
    EXPECT_LE(p->size().width(), 200);
    delete p;
}

}  // namespace
}  // namespace quenlo::ui::design::views::thinking_dots
