#pragma once
// The settings page of the detail window: one scrolling page showing one
// pane at a time (a page of a settings group, or one service's pane reached
// from its tile), rebuilt from every module's settings at each render and
// updated in place, so that a switch flips, an option is chosen or a status
// changes without the views being rebuilt, the focus moving or a text box
// losing what the user typed. The page never changes a setting itself:
// every control ends in one call of the poster with the module id and its
// input.
//
//   SettingsPage page(pages_view);
//   page.set_frame({0, 0, 560, 480});
//   page.restring(tr);
//   page.render(givens, poster);          // free when nothing changed
//
// Main thread only. Every closure of its views holds the page weakly.

#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/input.hpp"
#include "module/ui/section.hpp"
#include "ui/detail/settings/arrange.hpp"
#include "ui/detail/settings/given.hpp"
#include "ui/detail/settings/sending.hpp"

class QWidget;

namespace quenlo::ui::settings_page {

class Inner;

class SettingsPage {
  public:
    explicit SettingsPage(QWidget* parent);
    ~SettingsPage();
    SettingsPage(const SettingsPage&) = delete;
    SettingsPage& operator=(const SettingsPage&) = delete;

    [[nodiscard]] QWidget* root() const;
    // An open sheet closes first.
    void set_frame(const QRectF& frame);
    [[nodiscard]] std::optional<module::ui::Page> selected() const;
    void select(module::ui::Page page);
    void select_module(std::string_view id);
    [[nodiscard]] std::vector<NavItem> nav_items() const;
    void set_on_refresh(std::function<void()> refresh);
    [[nodiscard]] bool sheet_open() const;
    bool close_sheet();
    bool go_back();
    // A text box of the pane is being typed in.
    [[nodiscard]] bool is_editing() const;
    // Commits what a text box holds, as a press of another control would.
    void end_edit();
    // Where Tab stops on the page, in reading order: the back button, then
    // the header's, the tiles', the pocket pane's and the cards' controls
    // top down.
    [[nodiscard]] std::vector<QWidget*> tab_stops() const;
    void render(std::vector<Given> givens, Send poster);
    void restring(const i18n::Tr& tr);

    [[nodiscard]] const std::shared_ptr<Inner>& inner() const { return inner_; }

  private:
    std::shared_ptr<Inner> inner_;
};

}  // namespace quenlo::ui::settings_page
