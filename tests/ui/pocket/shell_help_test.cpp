// What the key help and an open panel lie over: the key help fades in over
// the cards, the chat card, the small buttons and the ask bar while they fade
// out, in a straight line over 0.12 s sampled 60 times a second, and they
// fade back when it goes, from wherever they stood; views made or hidden
// under it never stay faded. The veil of an open panel dims the chat card
// and the ask bar with the cards.

#include <gtest/gtest.h>

#include <QGraphicsEffect>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "base/i18n/core.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/hosting.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/pocket/shell_fixture.hpp"

namespace quenlo::ui::pocket {
namespace {

using testing::card;
using testing::talk;

constexpr double FRAME = 1.0 / 60;

i18n::Tr english() {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    return tr;
}

// Two cards side by side, the timer's with a panel, and the chat card's spot
// under them when asked for.
Shown two(bool chat_spot) {
    Shown shown;
    shown.cards = {{"timer", card("Timer", "5:00")}, {"disk", card("Disk", "120 GB free")}};
    shown.spots = std::vector<module::pocket::place::Span>{{0, 0, 1, 1}, {1, 0, 1, 1}};
    shown.grid.columns = 2;
    if (chat_spot) {
        shown.grid.chat = module::pocket::place::Span{0, 1, 2, 2};
    }
    module::ui::Panel panel;
    panel.title = "Timer";
    panel.blocks = {module::ui::block::Figure{"5:00", "", "", {}}};
    shown.panels = {{"timer", panel}};
    return shown;
}

Look asking(std::uint8_t mode) {
    Look look;
    look.talk = mode;
    return look;
}

class KeyHelpCover : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        shell = std::make_unique<Shell>(english(), Handlers{});
    }
    void TearDown() override {
        shell.reset();
        ControlsTest::TearDown();
    }
    // A pocket with the ask mode, a conversation and the chat card's spot.
    void open(std::uint8_t mode, bool chat_spot) {
        shell->set_look(asking(mode));
        shell->render(two(chat_spot), [](std::string_view, module::Input) {});
        shell->set_conversation(talk());
        shell->show(960, 300);
    }
    void frame() {
        advance(FRAME);
        shell->fades().step();
    }
    [[nodiscard]] double card_alpha() const { return fade::alpha(shell->cards()[0]->pebble()); }

    std::unique_ptr<Shell> shell;
};

TEST(PocketFade, GoesInAStraightLineOverItsTime) {
    struct Case {
        double from;
        double to;
        double elapsed;
        double shows;
    };
    const Case cases[] = {
        {0, 1, 0, 0},   {0, 1, 0.03, 0.25}, {0, 1, 0.06, 0.5},    {0, 1, 0.12, 1},
        {0, 1, 0.5, 1}, {1, 0, 0.09, 0.25}, {0.5, 1, 0.06, 0.75}, {1, 0, -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fade::at(c.from, c.to, c.elapsed), c.shows, 1e-12)
            << c.from << " to " << c.to << " at " << c.elapsed;
    }
}

TEST_F(KeyHelpCover, TheHelpFadesInAsWhatItCoversFadesOut) {
    open(1, false);  // the ask bar under the cards
    ASSERT_FALSE(shell->ask_bar().isHidden());
    const std::vector<QWidget*> covered = shell->covered();
    shell->show_help(true);
    ASSERT_NE(shell->help(), nullptr);
    QWidget* help = shell->help()->card();
    EXPECT_EQ(fade::alpha(help), 0) << "the help starts clear";
    for (int i = 1; i <= 9; ++i) {
        frame();
        const double in = std::min(i * FRAME / fade::DURATION, 1.0);
        EXPECT_NEAR(fade::alpha(help), in, 1e-9) << "frame " << i;
        for (QWidget* view : covered) {
            EXPECT_NEAR(fade::alpha(view), 1 - in, 1e-9) << "frame " << i;
        }
        EXPECT_NEAR(fade::alpha(&shell->ask_bar()), 1 - in, 1e-9) << "frame " << i;
    }
    EXPECT_FALSE(shell->fades().running()) << "the fades end after 0.12 s";
    EXPECT_EQ(help->graphicsEffect(), nullptr) << "a whole view carries no effect";

    // Hidden, the help goes at once and the rest comes back.
    shell->show_help(false);
    EXPECT_EQ(shell->help(), nullptr);
    for (int i = 1; i <= 9; ++i) {
        frame();
        const double back = std::min(i * FRAME / fade::DURATION, 1.0);
        for (QWidget* view : covered) {
            EXPECT_NEAR(fade::alpha(view), back, 1e-9) << "frame " << i;
        }
        EXPECT_NEAR(fade::alpha(&shell->ask_bar()), back, 1e-9) << "frame " << i;
    }
    for (QWidget* view : covered) {
        EXPECT_EQ(view->graphicsEffect(), nullptr);
    }
}

TEST_F(KeyHelpCover, AFadeTurnedBackStartsFromWhereItStands) {
    open(0, false);
    shell->show_help(true);
    for (int i = 0; i < 4; ++i) {
        frame();
    }
    const double halfway = card_alpha();
    EXPECT_NEAR(halfway, 1 - 4 * FRAME / fade::DURATION, 1e-9);
    shell->show_help(false);
    frame();
    EXPECT_NEAR(card_alpha(), halfway + (1 - halfway) * FRAME / fade::DURATION, 1e-9)
        << "no jump to 0 or 1";
}

TEST_F(KeyHelpCover, FinishingShowsWhereEveryFadeEnds) {
    open(1, false);
    shell->show_help(true);
    shell->fades().finish();
    EXPECT_FALSE(shell->fades().running());
    EXPECT_EQ(fade::alpha(shell->help()->card()), 1);
    EXPECT_EQ(card_alpha(), 0);
    EXPECT_EQ(fade::alpha(&shell->ask_bar()), 0);
}

TEST_F(KeyHelpCover, CoveredHoldsTheChatCardWhileItShows) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        bool chat_spot;
        bool chat;
    };
    const Case cases[] = {
        {"the chat card on its spot", 2, true, true},
        {"the ask bar instead", 2, false, false},
        {"no asking", 0, true, false},
    };
    for (const Case& c : cases) {
        open(c.mode, c.chat_spot);
        const std::vector<QWidget*> covered = shell->covered();
        const bool held =
            std::find(covered.begin(), covered.end(), shell->chat().card()) != covered.end();
        EXPECT_EQ(held, c.chat) << c.name;
        EXPECT_EQ(covered.size(), 2u + 3u + (c.chat ? 1u : 0u))
            << c.name << ": the two cards, the three buttons and the chat card";
    }
}

TEST_F(KeyHelpCover, WhatChangesUnderTheHelpNeverStaysFaded) {
    open(2, true);
    shell->show_help(true);
    settle();
    shell->fades().step();
    EXPECT_EQ(fade::alpha(shell->chat().card()), 0);
    // New cards made under the help stay out of sight under it.
    Shown three = two(true);
    three.cards.push_back({"network", card("Network", "Online")});
    three.spots->push_back({0, 3, 1, 1});
    shell->render(three, {});
    ASSERT_EQ(shell->cards().size(), 3u);
    EXPECT_EQ(card_alpha(), 0);
    // The chat card goes while the help shows; once the help goes and the
    // chat card comes back, it is whole.
    shell->set_conversation(std::nullopt);
    shell->show_help(false);
    settle();
    shell->fades().step();
    shell->set_conversation(talk());
    ASSERT_FALSE(shell->chat().card()->isHidden());
    EXPECT_EQ(fade::alpha(shell->chat().card()), 1);
    EXPECT_EQ(card_alpha(), 1);
}

// Whether the veil's shape lies over the middle of the view.
bool veiled(const Shell& shell, const QWidget& view) {
    const Opened* o = shell.opened();
    const layer::Value shape = o->veil_layer->value("path");
    const auto* path = std::get_if<QPainterPath>(&shape);
    if (path == nullptr) {
        return false;
    }
    const auto* v = dynamic_cast<const design::views::View*>(&view);
    const QRectF frame = v != nullptr ? v->frame() : QRectF(view.geometry());
    const double height = o->veil->frame().height();
    // The veil is y up.
    return path->contains(QPointF(frame.center().x(), height - frame.center().y()));
}

TEST_F(KeyHelpCover, AnOpenPanelHidesTheHelpAndItsVeilDimsTheChat) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        bool chat_spot;
        bool chat;  // the chat card shows, and so is veiled
        bool bar;   // the ask bar shows, and so is veiled
    };
    const Case cases[] = {
        {"the chat card", 2, true, true, false},
        {"the ask bar", 1, false, false, true},
        {"neither", 0, false, false, false},
    };
    for (const Case& c : cases) {
        open(c.mode, c.chat_spot);
        shell->show_help(true);
        shell->open_panel("timer", {"card", 0}, false);
        EXPECT_EQ(shell->help(), nullptr) << c.name << ": the panel hides the help first";
        ASSERT_NE(shell->opened(), nullptr) << c.name;
        EXPECT_TRUE(veiled(*shell, *shell->cards()[1]->pebble())) << c.name;
        EXPECT_EQ(!shell->chat().card()->isHidden(), c.chat) << c.name;
        EXPECT_EQ(!shell->ask_bar().isHidden(), c.bar) << c.name;
        if (c.chat) {
            EXPECT_TRUE(veiled(*shell, *shell->chat().card())) << c.name;
        }
        if (c.bar) {
            EXPECT_TRUE(veiled(*shell, shell->ask_bar())) << c.name;
        }
        EXPECT_EQ(card_alpha(), 1) << c.name << ": the cards show whole under the veil";
        shell->close_now();
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket
