// The settings page over every module's settings as at a first start: a
// page of each of the seven groups (and the Looks group's others: the kinds'
// stage, the reaction bubbles, the scene preview), a service's own pane,
// and a choice sheet open. Run the gallery with another --theme for the
// pages in another habitat.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "modules/all.hpp"
#include "ui/settings_page/page.hpp"
#include "ui/settings_page/inner.hpp"
#include "ui/settings_page/bubble/bubble.hpp"
// clang-format on

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "base/env.hpp"
#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "kind_portraits.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Page;
using ui::settings_page::EntryId;
using ui::settings_page::SettingsPage;

// Keeps the page and the modules alive as long as the stage.
class PageHolder : public QWidget {
  public:
    using QWidget::QWidget;
    std::vector<std::unique_ptr<module::Module>> modules;
    std::unique_ptr<SettingsPage> page;
};

SettingsPage& draw(QWidget* stage, const EntryId& id) {
    draw_kind_portraits();
    auto* holder = new PageHolder(stage);
    holder->setGeometry(stage->rect());
    holder->modules = modules::all(env::fixed({}));
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& held : holder->modules)
        tables.push_back(held->strings());
    i18n::Tr tr(i18n::Lang::En, tables);
    tr.name = "Olive";
    std::vector<ui::settings_page::Given> givens;
    for (const auto& held : holder->modules)
        givens.push_back({std::string(held->id()), held->settings(tr), std::nullopt});
    holder->page = std::make_unique<SettingsPage>(holder);
    holder->page->set_frame(QRectF(stage->rect()));
    holder->page->restring(tr);
    holder->page->render(std::move(givens), [](std::string_view, module::Input) {});
    holder->page->inner()->select(id);
    holder->show();
    return *holder->page;
}

State page_state(std::string name, Page page) {
    return {std::move(name), {560, 720}, [page](QWidget* stage) {
                (void)draw(stage, EntryId::of(page));
            }};
}

const Registration settings_page{
    "settings-page",
    {
        page_state("talk", Page::Talk),
        page_state("looks", Page::Looks),
        page_state("character", Page::Character),
        page_state("reactions", Page::Reactions),
        page_state("hiding", Page::Hiding),
        page_state("layout", Page::Layout),
        page_state("services", Page::Services),
        {"service-pane",
         {560, 720},
         [](QWidget* stage) { (void)draw(stage, EntryId::of(Page::Services, "battery")); }},
        page_state("mind", Page::Mind),
        page_state("captures", Page::Captures),
        page_state("startup", Page::Startup),
        {"reactions-bubble",
         {560, 720},
         [](QWidget* stage) {
             SettingsPage& page = draw(stage, EntryId::of(Page::Reactions));
             QCoreApplication::processEvents();
             // The first reaction's bubble as it stands half-way through a play.
             for (auto& card : page.inner()->cards)
                 for (auto& row : card.rows)
                     if (row.bubble) {
                         row.bubble->hold(0.5);
                         return;
                     }
         }},
        {"choice-sheet",
         {560, 720},
         [](QWidget* stage) {
             SettingsPage& page = draw(stage, EntryId::of(Page::Looks));
             // Laid out for its shown size first, as on screen.
             QCoreApplication::processEvents();
             for (auto& card : page.inner()->cards)
                 for (auto& row : card.rows)
                     if (row.live == ui::settings_page::layout::Live::Choice && row.control) {
                         if (auto* host = dynamic_cast<ui::layer::LayerHost*>(row.control.data()))
                             host->fire();
                         return;
                     }
         }},
    }};

}  // namespace
}  // namespace quenlo::gallery
