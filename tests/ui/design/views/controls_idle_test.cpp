// Every control, settled, paints nothing more over a second of an idle
// window, however it was left (hovered, focused, chosen, slid).
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/choice.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/list_row.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/side_entry.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::design::views {
namespace {

class ControlsIdleTest : public test_support::ControlsTest {};

// Adds up the paint counts of all layer hosts in the window before and after one simulated second,
// and expects the same sum. Anything that keeps asking for repaints once it has settled makes the
// sum grow.
TEST_F(ControlsIdleTest, ASettledWindowPaintsNothing) {
    QWidget* w = window();
    auto* b = button::PebbleButton::make(w, button::ButtonKind::Primary, {"Go"});
    b->set_frame({20, 20, b->size().width(), b->size().height()});
    auto* t = toggle::Toggle::make(w, "Sounds", false);
    t->set_frame({120, 20, 38, 28});
    auto* c = choice::Choice::make(w, false, "Size", {{"S"}, {"M"}, {"L"}}, 0);
    c->set_frame({200, 20, c->fitting_width(), 28});
    auto* r = list_row::ListRow::make(w, {.title = "Row", .detail = "Detail"}, 200);
    r->set_frame({20, 80, 200, r->size().height()});
    auto* e = side_entry::SideEntry::make(w, "Battery", std::nullopt, 200);
    e->set_frame({20, 150, 200, e->size().height()});
    auto* p =
        paragraph::Paragraph::make(w, "Some words", styles::body(), palette::Token::Ink, true);
    // Only the corner is given here; the width goes to fit(), as it does for the settings row and
    // the empty state below.
    p->set_frame({20, 200, 0, 0});
    p->fit(200);
    auto* row = settings_row::SettingsRow::make(w, "Title", "Explanation", nullptr);
    row->set_frame({260, 80, 0, 0});
    row->fit(300);
    auto* empty = empty_state::EmptyState::make(w, icons::Icon::Pocket, "Nothing yet");
    empty->set_frame({260, 160, 0, 0});
    empty->fit(300);
    // The list is an object on the stack, not a widget made in the window like the others, and it
    // must live until the counting is over because its view is among the widgets counted.
    design::views::option_list::OptionList list(w, "Layout", palette::Token::Paper);
    list.set_options({{.title = "One"}, {.title = "Two"}});
    list.set_chosen(0);
    list.view()->set_frame({20, 260, 200, list.fit(200)});
    auto* box = design::views::text_box::TextBox::make(w, "Name", "Its name", "", 1, 200);
    box->set_frame({260, 260, 200, 36});
    auto* chat = chat_field::ChatField::make(w, "Ask", "Send", 200);
    chat->set_frame({260, 320, 200, 36});
    // findChildren() searches the whole tree, so the buttons inside the choice and the rows inside
    // the list are shown too.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        child->show();
    }
    // Leave them in states that animated: hovered, focused, slid, chosen.
    hover(b, {10, 10});
    t->set_on(true);
    c->pick(2);
    tab();
    // The animations started above must end before the first count, or their last frames would be
    // taken for idle painting.
    settle();

    std::vector<layer::LayerHost*> hosts;
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (auto* h = dynamic_cast<layer::LayerHost*>(child)) {
            hosts.push_back(h);
        }
    }
    // With no hosts found, both sums would be 0 and the comparison below would pass without
    // testing anything. The check that the first sum is above 0 guards against counters that never
    // count.
    ASSERT_GT(hosts.size(), 10u);
    const auto paints = [&] {
        int n = 0;
        for (const auto* h : hosts) {
            n += h->paint_count();
        }
        return n;
    };
    const int before = paints();
    EXPECT_GT(before, 0);
    // Sixty steps of 1/60 make one second. Events are processed after each step so that a repaint
    // that was only queued still reaches the counters.
    for (int i = 0; i < 60; ++i) {
        advance(1.0 / 60);
        QApplication::processEvents();
    }
    EXPECT_EQ(paints(), before);
    // A ticker left running would keep waking the program even if no widget painted.
    EXPECT_FALSE(layer::ticker::timer_active());
}

}  // namespace
}  // namespace quenlo::ui::design::views
