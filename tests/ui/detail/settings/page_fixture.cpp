/*
 * Drives a SettingsPage in the controls' test window over the loaded modules' settings. SetUp
 * builds and renders it, and what the page sends through poster() lands in posted_. Tests change a
 * given, render again, then find a row with show_row and click it.
 */
#include "ui/detail/settings/page_fixture.hpp"

#include <QApplication>

#include "ui/design/views/button.hpp"

namespace quenlo::test_support {

using namespace ui::settings_page;

void SettingsPageTest::SetUp() {
    ControlsTest::SetUp();
    load_every_module();
    page_ = std::make_unique<SettingsPage>(window());
    page_->set_frame({0, 0, 640, 480});
    page_->root()->show();
    page_->restring(*tr_);
    render();
    settle();
}

void SettingsPageTest::TearDown() {
    // The page goes first, while the window it was built on is still there.
    page_.reset();
    ControlsTest::TearDown();
}

Send SettingsPageTest::poster() {
    return [this](std::string_view module, module::Input input) {
        posted_.push_back({std::string(module), std::move(input)});
    };
}

std::optional<Found> SettingsPageTest::show_row(const std::function<bool(const Row&)>& take) {
    for (const EntryGroup& group : inner().entries)
        for (const Entry& entry : group.entries) {
            inner().select(id_of(entry));
            settle();
            for (std::size_t c = 0; c < inner().cards.size(); ++c)
                for (std::size_t r = 0; r < inner().cards[c].rows.size(); ++r) {
                    const auto& views = inner().cards[c].rows[r];
                    const bool visible =
                        (views.control && views.control->isVisible()) ||
                        (!views.buttons.empty() && views.buttons.front()->isVisible());
                    // Returning at once leaves this entry selected, so the row can be clicked.
                    // Rows in a closed fold are passed over as not visible.
                    if (take(views.row) && visible)
                        return Found{id_of(entry), c, r};
                }
        }
    return std::nullopt;
}

void SettingsPageTest::click(QWidget* view) {
    auto* v = dynamic_cast<ui::design::views::View*>(view);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(v, nullptr);
    const QPointF middle(v->size().width() / 2, v->size().height() / 2);
    press(v, middle);
    release(v, middle);
    QApplication::processEvents();
}

Given& SettingsPageTest::given(std::string_view id) {
    for (Given& one : givens_)
        if (one.id == id)
            return one;
    throw std::out_of_range(std::string(id));
}

}  // namespace quenlo::test_support
