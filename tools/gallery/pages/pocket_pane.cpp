// The pocket pane on the settings page: the Pockets page with five pockets,
// a pocket being renamed and the sheet that asks before one is deleted; the
// Layout page; the Shortcut page, its recorder listening after a refused
// combination, and with the keys taken by another program.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "modules/all.hpp"
#include "ui/settings_page/page.hpp"
#include "ui/settings_page/inner.hpp"
// clang-format on

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "base/env.hpp"
#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/pocket/profile.hpp"
#include "ui/pocket_editor/pane.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Page;
using ui::pocket_editor::EditorData;
using ui::pocket_editor::Inner;
using ui::settings_page::EntryId;
using ui::settings_page::SettingsPage;

// Keeps the page and the modules alive as long as the stage.
class PaneHolder : public QWidget {
  public:
    using QWidget::QWidget;
    std::vector<std::unique_ptr<module::Module>> modules;
    std::unique_ptr<SettingsPage> page;
};

// Five pockets: the four built-in ones and one of the user's, the second active.
EditorData five_pockets(const i18n::Tr& tr) {
    EditorData data;
    module::pocket::Profile travel = module::pocket::Profile::first("profile-2");
    travel.name = "Travel with a long name";
    travel.grid = {5, 4};
    data.pocket.profiles.push_back(travel);
    data.pocket.profiles[1].grid = {2, 2};
    data.pocket.profiles[3].grid = {4, 1};
    data.pocket.active = data.pocket.profiles[1].id;
    for (const auto& profile : data.pocket.profiles)
        data.names.push_back(profile.display_name(tr));
    data.words = std::make_shared<const ui::pocket_editor::words::Words>(
        ui::pocket_editor::words::Words::make(tr));
    data.brain = true;
    return data;
}

// The settings page on `page`, its pocket pane rendered; gives the pane.
Inner& draw(QWidget* stage, Page page, const std::function<void(EditorData&)>& change = {}) {
    auto* holder = new PaneHolder(stage);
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
    holder->page->inner()->select(EntryId::of(page));
    EditorData data = five_pockets(tr);
    if (change)
        change(data);
    holder->page->inner()->pocket_pane->render(
        std::move(data), [](const module::pocket::edit::PocketEdit&) {}, [] {}, std::nullopt);
    holder->show();
    QCoreApplication::processEvents();
    return *holder->page->inner()->pocket_pane->inner();
}

const Registration pocket_pane{
    "pocket-pane",
    {
        {"pockets", {560, 520}, [](QWidget* stage) { (void)draw(stage, Page::Pockets); }},
        {"focused-and-hovered",
         {560, 520},
         [](QWidget* stage) {
             Inner& pane = draw(stage, Page::Pockets);
             pane.pockets.vignettes[1]->show_as({.focused = 1});
             pane.pockets.vignettes[2]->show_as({.focused = 1});
             pane.pockets.vignettes[3]->show_as({.hovered = 1});
             pane.pockets.vignettes[5]->show_as({.hovered = 1});
         }},
        {"renaming",
         {560, 520},
         [](QWidget* stage) { draw(stage, Page::Pockets).start_renaming(); }},
        {"delete-asks",
         {560, 520},
         [](QWidget* stage) { draw(stage, Page::Pockets).ask_delete(); }},
        {"layout", {560, 520}, [](QWidget* stage) { (void)draw(stage, Page::Layout); }},
        {"shortcut", {560, 520}, [](QWidget* stage) { (void)draw(stage, Page::Shortcut); }},
        {"listening-refused",
         {560, 520},
         [](QWidget* stage) {
             Inner& pane = draw(stage, Page::Shortcut);
             pane.recorder->listen();
             pane.keys_heard(ui::pocket_editor::recorder::Refused{});
         }},
        {"keys-taken",
         {560, 520},
         [](QWidget* stage) {
             (void)draw(stage, Page::Shortcut, [](EditorData& data) {
                 data.taken = true;
                 data.brain = false;
             });
         }},
    }};

}  // namespace
}  // namespace quenlo::gallery
