// The rules every pressable control shares, one table across them: a click
// fires without taking the keyboard, Tab brings the focus and its ring,
// Space and Return fire once per press whatever the modifiers, the keypad's
// Enter does not, and assistive technologies hear a role and a name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <functional>
#include <memory>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/list_row.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/side_entry.hpp"
#include "ui/design/views/toggle.hpp"

namespace quenlo::ui::design::views {
namespace {

using focusable::Focusable;

class ControlsKeysTest : public test_support::ControlsTest {
  protected:
    // An ASSERT that stops a case halfway leaves list_ set. It is built on the fixture's window,
    // so it is released before the base fixture is torn down.
    void TearDown() override {
        list_.reset();
        ControlsTest::TearDown();
    }

  public:
    int fired_ = 0;
    // Holds the option row's list while its case runs.
    std::unique_ptr<design::views::option_list::OptionList> list_;
};

// One row of the table. The make function builds a control in the given window and ties its action
// to the counter, which it captures by reference, so the counter must outlive the control; role
// and name are what the accessible interface must report.
struct Case {
    const char* what;
    std::function<Focusable*(ControlsKeysTest&, QWidget*, int&)> make;
    QAccessible::Role role;
    QString name;
};

TEST_F(ControlsKeysTest, EveryControlTakesTheKeyboardOnlyFromTheKeyboard) {
    const Case cases[] = {
        {"pebble button",
         [](ControlsKeysTest&, QWidget* w, int& fired) -> Focusable* {
             auto* b = button::PebbleButton::make(w, button::ButtonKind::Secondary, {"Keep"});
             b->set_action([&fired] { ++fired; });
             return b;
         },
         QAccessible::Button, QStringLiteral("Keep")},
        {"toggle",
         [](ControlsKeysTest&, QWidget* w, int& fired) -> Focusable* {
             auto* t = toggle::Toggle::make(w, "Sounds", false);
             t->set_action([&fired](bool) { ++fired; });
             return t;
         },
         QAccessible::CheckBox, QStringLiteral("Sounds")},
        {"list row",
         [](ControlsKeysTest&, QWidget* w, int& fired) -> Focusable* {
             auto* r = list_row::ListRow::make(w, {.title = "Plans", .detail = "Saturday"}, 200);
             r->set_action([&fired] { ++fired; });
             return r;
         },
         QAccessible::Button, QStringLiteral("Plans, Saturday")},
        {"side entry",
         [](ControlsKeysTest&, QWidget* w, int& fired) -> Focusable* {
             auto* e = side_entry::SideEntry::make(w, "Battery", std::nullopt, 200);
             e->set_action([&fired] { ++fired; });
             return e;
         },
         QAccessible::RadioButton, QStringLiteral("Battery")},
        {"option row",
         [](ControlsKeysTest& t, QWidget* w, int& fired) -> Focusable* {
             t.list_ = std::make_unique<design::views::option_list::OptionList>(
                 w, "Layout", palette::Token::Paper);
             t.list_->set_options({{.title = "Grid", .note = "Side by side"}});
             t.list_->set_action([&fired](std::size_t) { ++fired; });
             t.list_->view()->set_frame({0, 0, 200, t.list_->fit(200)});
             t.list_->view()->show();
             // Returns the row rather than the list, as the row is what takes the click and the
             // focus. The list itself is kept in list_.
             return t.list_->rows()[0];
         },
         QAccessible::RadioButton, QStringLiteral("Grid, Side by side")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter is shared by all cases, so each starts from 0.
        fired_ = 0;
        Focusable* f = c.make(*this, window(), fired_);
        // An option row sits in its list's view, which its make function has already placed and
        // fitted. The other controls stand directly in the window and get their frame here.
        if (f->parentWidget() == window()) {
            f->set_frame({20, 20, f->size().width(), f->size().height()});
        }
        f->show();
        settle();
        const QPointF inside(f->size().width() / 2, f->size().height() / 2);

        click_routed(f, inside);
        EXPECT_EQ(fired_, 1) << "a click fires";
        EXPECT_FALSE(f->hasFocus()) << "a click never focuses";
        EXPECT_FALSE(f->flags().focused);

        // Tab can be expected to land on this control because the previous case's control was
        // deleted at the end of its pass.
        tab();
        ASSERT_TRUE(f->hasFocus());
        EXPECT_TRUE(f->flags().focused);

        for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
            for (const Qt::KeyboardModifiers mods :
                 {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
                // Counted over the press and the release together, so the check holds whichever of
                // the two fires and still catches a control that fires on both.
                const int before = fired_;
                key_down(f, key, mods);
                key_up(f, key, mods);
                EXPECT_EQ(fired_, before + 1) << "key " << key << " modifiers " << mods;
            }
        }
        const int before = fired_;
        // Qt gives the keypad's Enter a key code of its own, Key_Enter, apart from Key_Return, so
        // a control that treats the two alike would fire here.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier,
                        QStringLiteral("\x03"));
        QApplication::sendEvent(f, &enter);
        key_up(f, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(fired_, before) << "the keypad's Enter is not Return";

        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.name);
        EXPECT_TRUE(a->state().focusable);
        // The focus is still the one Tab brought; nothing since then has taken it away.
        EXPECT_TRUE(a->state().focused);
        ASSERT_NE(a->actionInterface(), nullptr);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // One click and four key presses make 5, the keypad's Enter leaves it at 5, and this press
        // makes 6.
        EXPECT_EQ(fired_, before + 1) << "an assistive press fires";

        f->clearFocus();
        // Releasing the list may destroy the option row with it. The guarded pointer then turns
        // null and the delete does nothing, while for the other controls it is still set and the
        // delete removes them.
        const QPointer<Focusable> gone(f);
        list_.reset();
        delete gone.data();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace quenlo::ui::design::views
