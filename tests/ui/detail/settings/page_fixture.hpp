#pragma once
// The settings page over every real module's settings in the controls'
// window, its posted inputs recorded.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/i18n.hpp"
#include "module/module.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/detail/settings/every_module_fixture.hpp"
#include "ui/detail/settings/inner.hpp"
#include "ui/detail/settings/page.hpp"

namespace quenlo::test_support {

struct Posted {
    std::string module;
    module::Input input;
};

// Where a row of some kind stands on the page: the entry showing it, the
// card and the row.
struct Found {
    ui::settings_page::EntryId entry;
    std::size_t card = 0;
    std::size_t row = 0;
};

class SettingsPageTest : public ControlsTest, protected EveryModule {
  protected:
    void SetUp() override;
    void TearDown() override;

    void render() { page_->render(givens_, poster()); }
    [[nodiscard]] ui::settings_page::Send poster();
    [[nodiscard]] ui::settings_page::Inner& inner() const { return *page_->inner(); }
    // The first entry, walking every entry in order, whose cards hold a row
    // the predicate takes; the page shows it.
    template <typename Body>
    [[nodiscard]] std::optional<Found> show_row_with() {
        return show_row([](const ui::settings_page::Row& row) {
            return std::holds_alternative<Body>(row.body);
        });
    }
    [[nodiscard]] std::optional<Found> show_row(
        const std::function<bool(const ui::settings_page::Row&)>& take);
    [[nodiscard]] ui::settings_page::RowViews& row_at(const Found& at) const {
        return inner().cards.at(at.card).rows.at(at.row);
    }
    // A click in the middle of a view.
    void click(QWidget* view);
    // The given of a module.
    [[nodiscard]] ui::settings_page::Given& given(std::string_view id);

    std::unique_ptr<ui::settings_page::SettingsPage> page_;
    std::vector<Posted> posted_;
};

}  // namespace quenlo::test_support
