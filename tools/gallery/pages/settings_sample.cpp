// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "modules/all.hpp"
#include "ui/detail/settings/inner.hpp"
// clang-format on

#include "settings_sample.hpp"

#include <QCoreApplication>
#include <QObject>
#include <QPalette>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/env.hpp"
#include "base/i18n/core.hpp"
#include "kind_portraits.hpp"
#include "module/pocket/profile.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/focusable.hpp"

namespace quenlo::gallery::settings_sample {
namespace {

namespace habitat = ui::design::habitat;
namespace palette = ui::design::palette;
using ui::pocket_editor::EditorData;
using ui::settings_page::SettingsPage;

// Keeps the page and the modules alive as long as the stage.
class PageHolder : public QWidget {
  public:
    using QWidget::QWidget;
    // Declared before the page on purpose: members are destroyed in reverse order, so the page
    // goes first, while the modules whose settings it shows still exist.
    std::vector<std::unique_ptr<module::Module>> modules;
    // Goes before QWidget's destructor deletes the remaining children, as members are destroyed
    // ahead of the base class.
    std::unique_ptr<SettingsPage> page;
};

// Five pockets: the four built-in ones and one of the user's, the second active.
EditorData five_pockets(const i18n::Tr& tr) {
    // Relies on a fresh EditorData already holding the four built-in profiles: the indexes 1 and 3
    // below would be out of range with fewer.
    EditorData data;
    module::pocket::Profile travel = module::pocket::Profile::first("profile-2");
    travel.name = "Travel with a long name";
    travel.grid = {5, 4};
    data.pocket.profiles.push_back(travel);
    data.pocket.profiles[1].grid = {2, 2};
    data.pocket.profiles[3].grid = {4, 1};
    data.pocket.active = data.pocket.profiles[1].id;
    // Runs once the fifth profile is in, and appends in the profiles' order, so the name at an
    // index belongs to the profile at that index.
    for (const auto& profile : data.pocket.profiles)
        data.names.push_back(profile.display_name(tr));
    data.words = std::make_shared<const ui::pocket_editor::words::Words>(
        ui::pocket_editor::words::Words::make(tr));
    data.brain = true;
    return data;
}

}  // namespace

void take_habitat(QWidget* stage, std::string_view key) {
    // Both values are read before anything is switched. The theme index is looked up in the
    // habitat it belongs to, and the name is copied into a string the handler can own.
    const habitat::Habitat* before = &habitat::current();
    const std::string theme(before->themes.at(palette::theme()).name);
    habitat::set_current(habitat::of(key));
    palette::set_theme("");
    // Puts the habitat back before the theme, since the theme's name comes from that habitat. The
    // handler captures nothing of the stage, which is already being destroyed when it runs.
    QObject::connect(stage, &QObject::destroyed, [before, theme] {
        habitat::set_current(*before);
        palette::set_theme(theme);
    });
}

// Builds everything afresh for one picture. The page returned belongs to a holder that is a child
// of the stage, so the reference is good only while the stage lives.
SettingsPage& draw(QWidget* stage, const ui::settings_page::EntryId& id, std::string_view key,
                   const std::function<void(EditorData&)>& change, const Adjust& given) {
    // Has to come before any view or colour is made: the paper below is already taken from the
    // current palette. An empty key leaves the habitat alone.
    if (!key.empty())
        take_habitat(stage, key);
    draw_kind_portraits();
    auto* holder = new PageHolder(stage);
    holder->setGeometry(stage->rect());
    QPalette paper = holder->palette();
    paper.setColor(QPalette::Window, palette::current().color(palette::Token::Paper));
    holder->setPalette(paper);
    holder->setAutoFillBackground(true);
    holder->modules = modules::all(env::fixed({}));
    // The core strings come first, then those of each module, so the modules must exist before the
    // translator is built.
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& held : holder->modules)
        tables.push_back(held->strings());
    i18n::Tr tr(i18n::Lang::En, tables);
    // Set before the translator is passed on, as the modules' settings are made with it just
    // below.
    tr.name = "Olive";
    std::vector<ui::settings_page::Given> givens;
    for (const auto& held : holder->modules)
        givens.push_back({std::string(held->id()), held->settings(tr), std::nullopt});
    // The last chance to change what the modules give: the list is moved into the page further
    // down. An empty function tests false and is not called.
    if (given)
        given(givens, tr);
    holder->page = std::make_unique<SettingsPage>(holder);
    holder->page->set_frame(QRectF(stage->rect()));
    holder->page->restring(tr);
    // The handler ignores its input, so using a control in the picture reaches no module.
    holder->page->render(std::move(givens), [](std::string_view, module::Input) {});
    holder->page->inner()->select(id);
    EditorData data = five_pockets(tr);
    if (change)
        change(data);
    // The pane gets its own data, apart from the modules' settings, and its callbacks do nothing
    // either.
    holder->page->inner()->pocket_pane->render(
        std::move(data), [](const module::pocket::edit::PocketEdit&) {}, [] {}, std::nullopt);
    holder->show();
    // Handles the events queued by building and showing the page, so the caller gets it after they
    // have run.
    QCoreApplication::processEvents();
    return *holder->page;
}

// Searches the whole tree below `content`, not only its direct children, and leaves `content`
// itself out. Widgets that are not focusable give a null cast and are passed over.
void focus_controls(QWidget* content) {
    // The views carry no meta-object of their own: findChildren would take
    // every widget for one.
    for (QWidget* widget : content->findChildren<QWidget*>())
        if (auto* control = dynamic_cast<ui::design::views::focusable::Focusable*>(widget))
            control->show_as({.focused = 1});
}

}  // namespace quenlo::gallery::settings_sample
