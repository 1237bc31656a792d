// The menu plumbing: closure targets, the status item's rows, the main
// menu's key equivalents and the key panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "platform/appearance.hpp"
#include "ui/surroundings/main_menu/shortcuts.hpp"
#include "ui/surroundings/status_item/tray.hpp"
#include "ui/surroundings/target/closure_target.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui {
namespace {

// Covers a target's whole life: hooked to an entry, run once for each trigger, kept after the
// maker's pointer is gone, and destroyed along with the entry.
TEST(ClosureTarget, EachChoiceRunsTheCallbackOnce) {
    int runs = 0;
    auto* entry = new QAction("Copy");
    auto* target = new target::ClosureTarget([&] { ++runs; }, entry);
    // Hooks the target to the entry without running the callback: the count below is 2, from the
    // two triggers alone.
    target->target(*entry);
    entry->trigger();
    entry->trigger();
    EXPECT_EQ(runs, 2);
    // The entry keeps its target: it works on after its maker let go.
    QPointer<target::ClosureTarget> alive(target);
    // Clears just the local pointer, not the object. The QPointer above watches the object itself
    // and turns null when it is destroyed.
    target = nullptr;
    entry->trigger();
    EXPECT_EQ(runs, 3);
    delete entry;
    EXPECT_TRUE(alive.isNull()) << "it goes with its entry";
}

TEST(StatusItem, RowsBecomeTheMenu) {
    status_item::Tray tray;
    tray.set_rows({});
    ASSERT_NE(tray.menu(), nullptr);
    EXPECT_TRUE(tray.menu()->actions().isEmpty()) << "no rows, an empty menu";

    std::vector<std::string> ran;
    std::vector<status_item::Row> rows;
    rows.push_back({"Hide", [&] { ran.push_back("hide"); }});
    // A row without a title becomes a separator, and its empty callback is never called.
    rows.push_back({std::nullopt, {}});
    rows.push_back({std::nullopt, {}});
    rows.push_back({"Quit", [&] { ran.push_back("quit"); }});
    tray.set_rows(std::move(rows));
    const QList<QAction*> actions = tray.menu()->actions();
    ASSERT_EQ(actions.size(), 4) << "two separators in a row are both kept";
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), "Quit");
    // Four rows give two targets, since the separators have nothing to run.
    EXPECT_EQ(tray.targets(), 2u);
    actions[3]->trigger();
    EXPECT_EQ(ran, std::vector<std::string>{"quit"});

    // New rows: the old menu and its targets go once the new menu stands.
    QPointer<QMenu> old(tray.menu());
    // A target has no meta object of its own (findChild would take any child
    // for one): look for it by its C++ type.
    QPointer<QObject> old_target;
    // The targets are direct children of the menu, which is why they go when it goes. Whichever
    // one the loop finds last will do.
    for (QObject* child : old->children()) {
        if (dynamic_cast<target::ClosureTarget*>(child) != nullptr) {
            old_target = child;
        }
    }
    ASSERT_FALSE(old_target.isNull());
    tray.set_rows({{"Show", [] {}}});
    // The tray may have no fallback icon. Where it has one, the icon must point at the new menu
    // before the old one is destroyed below.
    if (tray.fallback() != nullptr) {
        EXPECT_EQ(tray.fallback()->contextMenu(), tray.menu());
    }
    // Deferred deletes wait for an event loop, and none runs here, so they are delivered by hand
    // before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(old_target.isNull());

    tray.set_label("Jelly");
    EXPECT_EQ(tray.label(), "Jelly");
}

TEST(StatusItem, TheIconsInkStandsOutFromThePanel) {
    struct Case {
        bool desktop_dark;
        const char* desktops;
        bool dark_panel;
    };
    // The desktop variable is a colon-separated list, so "ubuntu:GNOME" counts as GNOME by its
    // second entry. KDE and XFCE follow the colour scheme, while GNOME and Unity are dark even
    // with a light one.
    for (const Case& c : std::vector<Case>{
             {false, "KDE", false},
             {true, "KDE", true},
             {false, "XFCE", false},
             {false, "GNOME", true},  // its top bar is dark in either scheme
             {false, "ubuntu:GNOME", true},
             {false, "Unity", true},
             {false, "GNOME-Flashback:GNOME", true},
             {true, "", true},
             {false, "", false},
         }) {
        SCOPED_TRACE(c.desktops);
        EXPECT_EQ(status_item::panel_dark(c.desktop_dark, c.desktops), c.dark_panel);
    }

    // The drawn icon: light ink for a dark panel, dark ink for a light one.
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP");
    // With the variable of a GNOME session left in place, the panel would count as dark in both
    // halves and the light case below would fail.
    qunsetenv("XDG_CURRENT_DESKTOP");
    auto& desktop = platform::appearance::Desktop::instance();
    // The Desktop object is shared by the whole process, so its override is kept here and put back
    // at the end for later tests.
    const auto before = desktop.override_of(platform::appearance::Setting::dark);
    // The ink of the icon's most opaque pixels.
    const auto ink = [](const QImage& image) {
        // Starting below zero lets the first pixel count even when it is fully transparent. Among
        // equally opaque pixels the first one found wins.
        int best = -1;
        QColor found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > best) {
                    best = c.alpha();
                    found = c;
                }
            }
        }
        return found;
    };
    status_item::Tray tray;
    desktop.set_override(platform::appearance::Setting::dark, true);
    tray.set_icon(40);
    ASSERT_FALSE(tray.image().isNull());
    EXPECT_GT(ink(tray.image()).lightness(), 200) << "a dark panel: light ink";
    // There is no second set_icon: changing the setting alone must be enough for image() to show
    // the other ink.
    desktop.set_override(platform::appearance::Setting::dark, false);
    EXPECT_LT(ink(tray.image()).lightness(), 60) << "redrawn for the light panel";
    desktop.set_override(platform::appearance::Setting::dark, before);
    // qgetenv gives a null array for an unset variable, so one that was never set stays unset
    // instead of coming back empty.
    if (!desktops.isNull()) {
        qputenv("XDG_CURRENT_DESKTOP", desktops);
    }
}

// Shows a window with a text field and installs a main menu whose actions each append a name to
// ran_, so a test can read which ran and in what order.
class MainMenuTest : public testing::Test {
  protected:
    void SetUp() override {
        window_.setGeometry(100, 100, 300, 200);
        field_ = new QLineEdit(&window_);
        window_.show();
        QApplication::setActiveWindow(&window_);
        install();
    }
    void install() {
        // The actions go by position: settings, new talk, quit, close, cancel. On a second call
        // the new menu is made before the assignment drops the old one, so dropping the old must
        // not silence the new.
        menu_ = main_menu::install(
            tr_, {[this] { ran_.push_back("settings"); }, [this] { ran_.push_back("new talk"); },
                  [this] { ran_.push_back("quit"); }, [this] { ran_.push_back("close"); },
                  [this] { ran_.push_back("cancel"); }});
    }
    i18n::Tr tr_{i18n::Lang::En, {i18n::core::STRINGS}};
    QWidget window_;
    QLineEdit* field_ = nullptr;
    std::vector<std::string> ran_;
    std::unique_ptr<main_menu::Menu> menu_;  // dropped before ran_ and the window
};

TEST_F(MainMenuTest, KeyEquivalentsRunTheirActions) {
    EXPECT_EQ(main_menu::titles().front(), "Settings…");
    QTest::keyClick(field_, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(field_, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(field_, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(field_, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(field_, Qt::Key_Escape);
    // Close stands before quit because the keys were pressed in that order, Ctrl+W before Ctrl+Q,
    // unlike the order in which the actions are installed.
    EXPECT_EQ(ran_, (std::vector<std::string>{"settings", "new talk", "close", "quit", "cancel"}));
    ran_.clear();
    QTest::keyClick(field_, Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(field_, Qt::Key_Comma);
    EXPECT_TRUE(ran_.empty()) << "Escape needs no modifier, the others Ctrl";

    // Installing again replaces the menu: one press, one action.
    install();
    QTest::keyClick(field_, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(ran_, std::vector<std::string>{"settings"});
}

TEST_F(MainMenuTest, ADroppedMenuHearsNoMoreKeys) {
    // Its actions call into whoever held it: once dropped it must not run them.
    menu_.reset();
    // The titles belong to the installed menu, so none are left once it is dropped.
    EXPECT_TRUE(main_menu::titles().empty());
    QTest::keyClick(field_, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(field_, Qt::Key_Escape);
    EXPECT_TRUE(ran_.empty());

    // An earlier menu dropped after a newer one came leaves the newer hearing.
    auto earlier = main_menu::install(tr_, {[this] { ran_.push_back("earlier"); }, {}, {}, {}, {}});
    install();
    earlier.reset();
    // Carries out whatever the dropped menu left for deferred deletion, so the key press below
    // meets the state after its full removal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(field_, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(ran_, std::vector<std::string>{"settings"});
}

TEST_F(MainMenuTest, EditingKeysStayWithTheTextField) {
    field_->setFocus();
    QTest::keyClicks(field_, "ab");
    // QLineEdit joins letters typed in a row into one undo step, so a single Ctrl+Z removes both
    // and a single redo brings both back.
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field_->text(), "");
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field_->text(), "ab");
    EXPECT_TRUE(ran_.empty());
}

TEST_F(MainMenuTest, KeyPanelsTakeEscapeAndUndo) {
    int escapes = 0;
    int undos = 0;
    bool can = false;
    key_panel::KeyPanel panel([&] { ++escapes; });
    panel.setGeometry(100, 400, 200, 100);
    panel.set_on_key([](QKeyEvent&) { return true; });  // takes every other key
    panel.show();
    QApplication::setActiveWindow(&panel);

    QTest::keyClick(&panel, Qt::Key_Escape);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(escapes, 2) << "Escape reaches the panel whatever its key handler";
    EXPECT_TRUE(ran_.empty()) << "a window that takes Escape gets no cancel";

    QTest::keyClick(&panel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(panel.can_undo()) << "no undo yet";
    // Removes the handler that takes every key, so that it cannot claim the Ctrl+Z meant for undo.
    panel.set_on_key({});
    // The first function says whether there is anything to undo, the second does it. The first
    // reads the flag by reference, so setting it later takes effect without another set_on_undo.
    panel.set_on_undo(key_panel::KeyPanel::Undo{[&] { return can; }, [&] { ++undos; }});
    QTest::keyClick(&panel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undos, 0) << "undo waits for something to undo";
    can = true;
    EXPECT_TRUE(panel.can_undo());
    QTest::keyClick(&panel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undos, 1);
    // The flag is still true here, so the unchanged count shows that removing the undo is what
    // stops it.
    panel.set_on_undo(std::nullopt);
    QTest::keyClick(&panel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undos, 1);
}

}  // namespace
}  // namespace quenlo::ui
