// The settings page over every module's settings as at a first start: a
// page of each of the groups in the gallery's habitat and in a second
// one (vuvev's: its type, colours and pebble shapes), the Looks group's
// others (the kinds' stage, the reaction bubbles, the scene preview), the
// pocket pages with their pane, a service's own pane, the Looks page with
// its controls focused, and a choice sheet open.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "modules/all.hpp"
#include "ui/detail/settings/inner.hpp"
#include "ui/detail/settings/bubble/bubble.hpp"
// clang-format on

#include <QCoreApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "gallery.hpp"
#include "settings_sample.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Page;
using settings_sample::draw;
using ui::settings_page::EntryId;
using ui::settings_page::SettingsPage;

// A page of each group that the modules fill (no module places a section on
// the Talk page, so its group is never listed), first in the gallery's
// habitat.
constexpr std::pair<const char*, Page> GROUP_PAGES[] = {
    {"looks", Page::Looks}, {"layout", Page::Layout},     {"services", Page::Services},
    {"mind", Page::Mind},   {"captures", Page::Captures}, {"startup", Page::Startup},
};
constexpr const char* SECOND_HABITAT = "vuvev";

std::vector<State> states() {
    std::vector<State> out;
    for (const auto& [name, page] : GROUP_PAGES)
        out.push_back(
            {name, {560, 720}, [page](QWidget* stage) { (void)draw(stage, EntryId::of(page)); }});
    for (const auto& [name, page] : GROUP_PAGES)
        out.push_back(
            {std::string(SECOND_HABITAT) + "-" + name, {560, 720}, [page](QWidget* stage) {
                 (void)draw(stage, EntryId::of(page), SECOND_HABITAT);
             }});
    for (const auto& [name, page] :
         {std::pair{"character", Page::Character}, std::pair{"reactions", Page::Reactions},
          std::pair{"hiding", Page::Hiding}, std::pair{"pockets", Page::Pockets},
          std::pair{"shortcut", Page::Shortcut}})
        out.push_back(
            {name, {560, 720}, [page](QWidget* stage) { (void)draw(stage, EntryId::of(page)); }});
    const State more[] = {
        {"service-pane",
         {560, 720},
         [](QWidget* stage) { (void)draw(stage, EntryId::of(Page::Services, "battery")); }},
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
        {"looks-focused",
         {560, 720},
         [](QWidget* stage) {
             SettingsPage& page = draw(stage, EntryId::of(Page::Looks));
             for (auto& card : page.inner()->cards)
                 settings_sample::focus_controls(card.content);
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
        // Every row of the open sheet shows its focus ring, the edge ones too.
        {"choice-sheet-focused",
         {560, 720},
         [](QWidget* stage) {
             SettingsPage& page = draw(stage, EntryId::of(Page::Looks));
             QCoreApplication::processEvents();
             for (auto& card : page.inner()->cards)
                 for (auto& row : card.rows)
                     if (row.live == ui::settings_page::layout::Live::Choice && row.control) {
                         if (auto* host = dynamic_cast<ui::layer::LayerHost*>(row.control.data()))
                             host->fire();
                         if (page.inner()->sheet)
                             settings_sample::focus_controls(page.inner()->sheet->body());
                         return;
                     }
         }},
    };
    out.insert(out.end(), std::begin(more), std::end(more));
    return out;
}

const Registration settings_page{"settings-page", states()};

}  // namespace
}  // namespace quenlo::gallery
