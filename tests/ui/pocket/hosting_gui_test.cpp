// A card's panel on a real X display, driven as a user would through XTEST:
// a click on the card opens its panel, Escape closes the panel first and
// only then goes on to close the pocket.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>

#include "base/i18n/core.hpp"
#include "test_support/events_seen.hpp"
#include "test_support/wait_until.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/blocks/stall.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/emerging.hpp"
#include "ui/pocket/hosting.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::ui::pocket {
namespace {

namespace block = module::ui::block;
using test_support::OtherClient;

Shown note_and_timer() {
    Shown shown;
    module::ui::Card note;
    note.title = "Note";
    note.value = "Milk, eggs";
    note.key = {"card", 0};
    module::ui::Card timer;
    timer.title = "Timer";
    timer.value = "25:00";
    timer.key = {"card", 0};
    shown.cards = {{"note", note}, {"timer", timer}};
    module::ui::Panel sheet;
    sheet.title = "Note";
    sheet.blocks = {block::Note{"Note", "Write here", "Milk, eggs", "Clear", {"text", 0}, 280}};
    shown.panels = {{"note", sheet}};
    return shown;
}

// The centre of a widget on screen.
QPoint centre_of(const QWidget* w) {
    return w->mapToGlobal(w->rect().center());
}

// Waits for a condition, as long as a loaded machine may take.
bool soon(const std::function<bool()>& done) {
    return test_support::wait_until(done, "the pocket to answer");
}

TEST(CardPanelOnScreen, AClickOpensItAndEscapeClosesThePanelBeforeThePocket) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    OtherClient user;
    ASSERT_TRUE(user.ready());
    int cancels = 0;
    Handlers handlers;
    std::unique_ptr<Shell> shell;
    handlers.cancel = [&] {
        // What the app core does with Escape: the open panel first.
        ++cancels;
        if (!shell->escape()) {
            shell->hide();
        }
    };
    shell = std::make_unique<Shell>(i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS}), handlers);
    std::vector<module::Input> sent;
    shell->render(note_and_timer(),
                  [&](std::string_view, module::Input in) { sent.push_back(in); });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    shell->show(screen.width() / 2.0, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->panel()));
    // The cards stand where they end once the opening has played.
    ASSERT_TRUE(soon([&] { return !shell->emerging().playing(); }));

    // A click on the timer's card opens nothing: it has no panel (looked at
    // once the click has been handled).
    const test_support::EventsSeen releases(QEvent::MouseButtonRelease);
    user.click(centre_of(shell->cards()[1]->pebble()), 1);
    ASSERT_TRUE(soon([&] { return releases.count() > 0; }));
    EXPECT_EQ(shell->open_panel(), std::nullopt);

    user.click(centre_of(shell->cards()[0]->press_surface()), 1);
    ASSERT_TRUE(soon([&] { return shell->open_panel().has_value(); }));
    EXPECT_EQ(*shell->open_panel(), "note");
    ASSERT_TRUE(soon([&] {
        return shell->opened() != nullptr && shell->opened()->timing.phase == sheet::Phase::settled;
    }));

    user.type({test_support::XK_ESCAPE});
    ASSERT_TRUE(soon([&] { return shell->opened() == nullptr; }));
    EXPECT_TRUE(shell->visible()) << "Escape closed the panel, not the pocket";
    EXPECT_EQ(cancels, 1);

    user.type({test_support::XK_ESCAPE});
    EXPECT_TRUE(soon([&] { return !shell->visible(); })) << "then Escape puts the pocket away";
}

// An open panel keeps the keyboard both ways: Tab and Shift+Tab go round
// its own controls and never reach the dimmed cards behind it, so the
// pocket stays up with the panel open.
TEST(CardPanelOnScreen, TabAndShiftTabGoRoundThePanelsControls) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    constexpr std::uint32_t XK_TAB = 0xff09;
    OtherClient user;
    ASSERT_TRUE(user.ready());
    Shell shell(i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS}), Handlers{});
    shell.render(note_and_timer(), [](std::string_view, module::Input) {});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    shell.show(screen.width() / 2.0, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.panel()));
    ASSERT_TRUE(soon([&] { return !shell.emerging().playing(); }));
    shell.open_panel("note", {"card", 0}, true);
    ASSERT_TRUE(soon([&] {
        return shell.opened() != nullptr && shell.opened()->timing.phase == sheet::Phase::settled;
    }));
    const QWidget* sheet = shell.opened()->panel->pebble();
    ASSERT_TRUE(soon([&] {
        const QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && sheet->isAncestorOf(focused);
    })) << "the panel opened from the keys takes the keyboard";

    const struct {
        const char* name;
        std::vector<std::uint32_t> keys;
    } ways[] = {{"Shift+Tab", {test_support::XK_SHIFT_L, XK_TAB}}, {"Tab", {XK_TAB}}};
    const test_support::EventsSeen releases(QEvent::KeyRelease);
    for (const auto& way : ways) {
        for (int i = 0; i < 4; ++i) {
            // The keys' releases come after their presses have been handled.
            const auto released = releases.count() + static_cast<int>(way.keys.size());
            user.type(way.keys);
            ASSERT_TRUE(soon([&] { return releases.count() >= released; })) << way.name;
            const QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << way.name;
            EXPECT_TRUE(sheet->isAncestorOf(focused))
                << way.name << " took the keyboard out of the panel, to "
                << focused->metaObject()->className();
        }
        EXPECT_TRUE(shell.visible()) << way.name;
        EXPECT_NE(shell.opened(), nullptr) << way.name;
    }
}

// The shelf's card and its panel of tiles, each with its buttons.
Shown shelf_of(std::vector<std::string> names) {
    Shown shown;
    module::ui::Card card;
    card.title = "Shelf";
    card.value = std::to_string(names.size()) + " things";
    card.key = {"shelf", 0};
    shown.cards = {{"shelf", card}};
    block::Stall stall;
    std::uint16_t n = 0;
    for (const std::string& name : names) {
        ++n;
        const module::ui::CardAction remove{
            "Move to the Trash", module::ui::menu::Press{}, {"remove", n}, true, std::uint8_t{9}};
        stall.tiles.push_back(module::ui::StallTile{module::ui::art::Document{"TXT"},
                                                    name,
                                                    {"item", n},
                                                    n,
                                                    "TXT · 5 B",
                                                    "Press to have it held",
                                                    {remove},
                                                    0,
                                                    0});
    }
    module::ui::Panel panel;
    panel.title = "Shelf";
    panel.blocks = {stall};
    shown.panels = {{"shelf", panel}};
    return shown;
}

const blocks::StallView* stall_of(const Shell& shell) {
    if (shell.opened() == nullptr) {
        return nullptr;
    }
    for (const auto& view : shell.opened()->panel->blocks()) {
        if (const auto* stall = view.as<blocks::StallView>()) {
            return stall;
        }
    }
    return nullptr;
}

// Whose buttons show: the tiles' titles.
std::vector<std::string> with_buttons(const blocks::StallView& stall) {
    std::vector<std::string> out;
    for (const auto& tile : stall.tiles()) {
        if (!tile->buttons.empty() && tile->buttons.front()->isVisible()) {
            out.push_back(tile->title.text());
        }
    }
    return out;
}

// A panel that grows, or lays out anew, under a pointer that does not move:
// the tile under the pointer hovers and shows its buttons, and no other;
// after one is taken off, the tile that comes under the pointer does.
TEST(CardPanelOnScreen, TheTileUnderTheStillPointerShowsItsButtons) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    OtherClient user;
    ASSERT_TRUE(user.ready());
    Shell shell(i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS}), Handlers{});
    const auto send = [](std::string_view, module::Input) {};
    shell.render(shelf_of({"a.txt", "b.txt", "c.txt"}), send);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    shell.show(screen.width() / 2.0, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.panel()));
    const auto open = [&] {
        shell.open_panel("shelf", {"shelf", 0}, false);
        return soon([&] {
            return shell.opened() != nullptr &&
                   shell.opened()->timing.phase == sheet::Phase::settled;
        });
    };
    // Where the second tile stands once the panel is open.
    ASSERT_TRUE(open());
    ASSERT_NE(stall_of(shell), nullptr);
    const QPoint second = centre_of(stall_of(shell)->tiles()[1]->surface);
    ASSERT_TRUE(shell.escape());
    ASSERT_TRUE(soon([&] { return shell.opened() == nullptr; }));

    // The pointer rests there before the panel opens again.
    user.move(second);
    ASSERT_TRUE(soon([&] { return QCursor::pos() == second; }));
    ASSERT_TRUE(open());
    ASSERT_TRUE(soon([&] { return !with_buttons(*stall_of(shell)).empty(); }));
    EXPECT_EQ(with_buttons(*stall_of(shell)), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(stall_of(shell)->tiles()[1]->surface->flags().hovered, 1);

    // b.txt is taken off: c.txt comes under the pointer.
    shell.render(shelf_of({"a.txt", "c.txt"}), send);
    ASSERT_TRUE(soon([&] {
        return stall_of(shell) != nullptr && stall_of(shell)->tiles().size() == 2 &&
               with_buttons(*stall_of(shell)) == std::vector<std::string>{"c.txt"};
    })) << "the tile that came under the pointer shows its buttons";
}

}  // namespace
}  // namespace quenlo::ui::pocket
