// The pocket window: cards on the grid with See all under them, the hide
// and edit buttons only when wired and when they fit, the empty state, the
// side of the creature it takes, and Escape going to the app core.

#include "ui/pocket/shell/shell.hpp"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/i18n/core.hpp"
#include "test_support/wait_until.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/emerging.hpp"
#include "ui/pocket/shell_fixture.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {
namespace {

namespace ks = test_support;

i18n::Tr english() {
    return i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS});
}

using testing::card;

Shown three() {
    Shown shown;
    shown.cards = {{"battery", card("Battery", "82 %")},
                   {"disk", card("Disk", "120 GB free")},
                   {"network", card("Network", "Online")}};
    shown.cards[0].second.actions.push_back({"Saver", module::ui::menu::Press{}, {"saver", 0}});
    return shown;
}

TEST(PocketPlacing, TheSideFollowsThePositionAndTheRoom) {
    struct Case {
        const char* name;
        std::uint8_t position;
        double above, left, right;
        Side side;
    };
    const layout::Size content{400, 300};
    const Case cases[] = {
        {"above stays above", 0, 0, 1000, 1000, Side::above},
        {"left when it fits", 1, 1000, 500, 500, Side::left},
        {"left, else right", 1, 1000, 100, 500, Side::right},
        {"left with no room on either side: above", 1, 0, 100, 100, Side::above},
        {"right, else left", 2, 1000, 500, 100, Side::left},
        {"automatic: above when it fits there", 3, 300, 1000, 1000, Side::above},
        {"automatic: the wider side", 3, 100, 100, 500, Side::right},
        {"automatic: the wider side too narrow", 3, 100, 350, 300, Side::above},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(side_for(c.position, content, c.above, c.left, c.right), c.side) << c.name;
    }
    // Above the creature's point at the habitat's gap (jelly's 6), kept 8
    // points inside the screen; beside the body at least 12 away. It grows
    // out of the point above, out of the body's near edge beside.
    const displays::Rect visible{0, 0, 1920, 1080};
    const displays::Rect body{900, 0, 120, 120};
    EXPECT_EQ(place_content(visible, body, 960, 120, content, 0),
              (Placed{{760, 126, 400, 300}, 960, 120}));
    EXPECT_EQ(content_frame(visible, body, 10, 120, content, 0), (layout::Rect{8, 126, 400, 300}));
    EXPECT_EQ(place_content(visible, body, 960, 120, content, 2),
              (Placed{{1032, 8, 400, 300}, 1020, 120}));
    EXPECT_EQ(place_content(visible, body, 960, 120, content, 1).from_x, 900);
}

TEST(PocketShell, CardsStandOnTheGridWithSeeAllUnderThem) {
    int cancels = 0;
    int settings = 0;
    Handlers handlers;
    handlers.cancel = [&] { ++cancels; };
    handlers.settings = [&] { ++settings; };
    Shell shell(english(), handlers);
    std::vector<std::pair<std::string, module::Input>> posted;
    shell.render(three(), [&](std::string_view m, module::Input in) {
        posted.emplace_back(std::string(m), in);
    });
    ASSERT_EQ(shell.cards().size(), 3u);
    // The two-column flow: the odd last card spans both columns.
    // Frames from the content's top left, which stands inside the card layer.
    const QPointF o = shell.content_origin();
    const QRectF first = shell.cards()[0]->pebble()->frame().translated(-o);
    const QRectF second = shell.cards()[1]->pebble()->frame().translated(-o);
    const QRectF third = shell.cards()[2]->pebble()->frame().translated(-o);
    EXPECT_EQ(first.width(), 196);
    EXPECT_EQ(second.x(), 206);
    EXPECT_EQ(first.y(), second.y());
    EXPECT_EQ(third.width(), 402);
    EXPECT_GE(third.y(), first.bottom() + 10);
    EXPECT_GE(first.height(), 70);
    const QRectF see = shell.see_all().frame().translated(-o);
    EXPECT_EQ(see.right(), 402) << "See all stands right-aligned";
    ASSERT_NE(shell.see_all().trailing_layer(), nullptr);
    EXPECT_EQ(shell.see_all().icon_layer(), nullptr) << "its chevron follows the title";
    EXPECT_GT(shell.see_all().trailing_layer()->model().frame().left(),
              shell.see_all().fitting_width() / 2);
    EXPECT_DOUBLE_EQ(see.y(), third.bottom() + 10);
    EXPECT_EQ(shell.content_size().width, 402);
    EXPECT_DOUBLE_EQ(shell.content_size().height, see.bottom());

    // What the views draw beyond their frames (the keyboard's ring, the
    // hover lift, the casts) stays inside the card layer, which would cut it
    // flat at its edges: the top row's rings and corners most of all.
    const auto whole = [&] {
        std::vector<const QWidget*> views{&shell.see_all()};
        for (const auto& view : shell.cards()) {
            views.push_back(view->pebble());
        }
        for (const QWidget* view : views) {
            EXPECT_TRUE(shell.card_layer()->rect().contains(view->geometry()))
                << view->geometry().x() << "," << view->geometry().y() << " in "
                << shell.card_layer()->width() << "x" << shell.card_layer()->height();
        }
    };
    whole();

    // A card measures as it would without a view, so the room test and the
    // window agree.
    for (const auto& view : shell.cards()) {
        const double w = view->pebble()->frame().width();
        EXPECT_EQ(view->fit(w), std::ceil(card::height_of(view->card(), {}, false, w)))
            << view->module();
    }

    // The card's button sends its press to its module; See all opens the settings.
    ASSERT_EQ(shell.cards()[0]->buttons().size(), 1u);
    shell.cards()[0]->buttons()[0]->press_for_assistive();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, "battery");
    EXPECT_EQ(posted[0].second, (module::Input{{"saver", 0}, module::Press{}}));
    shell.see_all().press_for_assistive();
    EXPECT_EQ(settings, 1);

    shell.show(960, 300);
    EXPECT_TRUE(shell.visible());
    whole();
    QTest::keyClick(&shell.panel(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1) << "Escape goes to the app core";
    EXPECT_FALSE(shell.escape()) << "nothing inside was open";
    // The closing fades the window out, once however often it is asked.
    shell.hide();
    EXPECT_TRUE(shell.closing());
    shell.hide();
    EXPECT_TRUE(
        ks::wait_until([&] { return !shell.visible() && !shell.closing(); }, "the closing to end"));
    // A show during the closing reopens: the closing's end keeps the window.
    shell.show(960, 300);
    EXPECT_TRUE(ks::wait_until([&] { return !shell.emerging().playing(); }, "the opening to end"));
    shell.hide();
    shell.show(960, 300);
    EXPECT_FALSE(shell.closing());
    EXPECT_TRUE(
        ks::wait_until([&] { return !shell.emerging().playing(); }, "the opening again to end"));
    EXPECT_TRUE(shell.visible());
    EXPECT_DOUBLE_EQ(shell.panel().windowOpacity(), 1.0);
}

TEST(PocketShell, ButtonsShowWhenWiredAndTheCardsKeepTheirViews) {
    Shell shell(english(), {});
    shell.render(three(), {});
    const card::CardView* kept = shell.cards()[1].get();
    const auto visible = [](const design::views::button::PebbleButton* b) {
        return !b->isHidden();
    };
    const auto buttons = shell.panel().findChildren<design::views::button::PebbleButton*>();
    int shown_before = 0;
    for (const auto* b : buttons) {
        shown_before += visible(b) ? 1 : 0;
    }
    shell.set_hide([] {});
    shell.set_edit([] {});
    int shown_after = 0;
    for (const auto* b : shell.panel().findChildren<design::views::button::PebbleButton*>()) {
        shown_after += visible(b) ? 1 : 0;
    }
    EXPECT_EQ(shown_after, shown_before + 2) << "the hide and edit buttons fit beside See all";

    // A new reading updates the card in place.
    Shown next = three();
    next.cards[1].second.value = "119 GB free";
    shell.render(next, {});
    EXPECT_EQ(shell.cards()[1].get(), kept);
    EXPECT_EQ(shell.cards()[1]->card().value, "119 GB free");

    // Compact cells are narrower.
    Look compact;
    compact.compact = 1;
    shell.set_look(compact);
    shell.render(next, {});
    EXPECT_EQ(shell.cards()[0]->pebble()->frame().width(), 164);
}

// Tab goes along the bottom row as it reads, left to right: Hide, the
// pencil, See all.
TEST(PocketShell, TabVisitsTheBottomRowInItsReadingOrder) {
    Shell shell(english(), {});
    shell.render(three(), {});
    shell.set_hide([] {});
    shell.set_edit([] {});
    const double row = shell.see_all().frame().center().y();
    std::vector<const QWidget*> tabbed;
    const QWidget* at = &shell.panel();
    do {
        at = at->nextInFocusChain();
        const auto* b = dynamic_cast<const design::views::button::PebbleButton*>(at);
        if (b != nullptr && !b->isHidden() && (b->focusPolicy() & Qt::TabFocus) != 0 &&
            std::abs(b->frame().center().y() - row) < 1) {
            tabbed.push_back(b);
        }
    } while (at != &shell.panel());
    ASSERT_EQ(tabbed.size(), 3U) << "Hide, the pencil and See all show";
    std::vector<const QWidget*> read = tabbed;
    std::ranges::sort(read, {}, [](const QWidget* w) { return w->x(); });
    EXPECT_EQ(tabbed, read);
}

TEST(PocketShell, AnEmptyPocketShowsItsWord) {
    Shell shell(english(), {});
    shell.render({}, {});
    EXPECT_EQ(shell.content_size().width, EMPTY_WIDTH);
    EXPECT_TRUE(shell.see_all().isHidden());
}

}  // namespace
}  // namespace quenlo::ui::pocket
