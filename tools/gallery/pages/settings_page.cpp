// The settings page over every module's settings as at a first start: a
// page of each of the groups in the gallery's habitat and in a second
// one (vuvev's: its type, colours and pebble shapes), the Looks group's
// others (the kinds' stage, the reaction bubbles, the scene preview), the
// pocket pages with their pane, a service's own pane, the Looks page with
// its controls focused, and a choice sheet open; a pasted name cut to fit
// and names in other scripts, an API key no keyring could keep, and the
// Licences page after its Open failed; a memory being written anew.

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
#include "paste.hpp"
#include "settings_sample.hpp"
#include "ui/design/views/text_box.hpp"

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

using ui::design::views::text_box::TextBox;

// The text box of the first row with that label on the page.
TextBox* box_of(SettingsPage& page, std::string_view label) {
    for (auto& card : page.inner()->cards)
        for (auto& row : card.rows)
            if (row.row.label == label)
                if (auto* box = dynamic_cast<TextBox*>(row.control.data()))
                    return box;
    return nullptr;
}

// Pastes into the row's box as the user would: it takes the keyboard first.
void paste_at(SettingsPage& page, std::string_view label, const QString& text) {
    QCoreApplication::processEvents();
    if (TextBox* box = box_of(page, label)) {
        box->focus();
        paste_into(*box->text_view(), text);
        QCoreApplication::processEvents();
    }
}

// The brain's API key row after a key was pasted and Return pressed with no
// keyring running: its own sentence says why the key is not kept.
void no_keyring(std::vector<ui::settings_page::Given>& givens, const i18n::Tr& tr) {
    for (auto& given : givens) {
        if (given.id != "brain")
            continue;
        module::ui::control::Field key{std::string(tr.get("brain.key")),
                                       {},
                                       std::string(tr.get("brain.key_hint")),
                                       std::string(tr.get("brain.key_no_keyring")),
                                       {"key", 0},
                                       0,
                                       1};
        key.secret = true;
        module::ui::Section section;
        section.title = std::string(tr.get("brain.title"));
        section.page = Page::Mind;
        section.controls.push_back(std::move(key));
        given.sections.push_back(std::move(section));
    }
}

// The Licences page once Open found no program to open the notices with.
void unopened(std::vector<ui::settings_page::Given>& givens, const i18n::Tr& tr) {
    for (auto& given : givens) {
        if (given.id != "licences" || given.sections.empty())
            continue;
        auto& head = given.sections.front().controls;
        const std::string said(tr.get("licences.unopened"));
        bool found = false;
        for (auto& control : head)
            if (auto* press = std::get_if<module::ui::control::Press>(&control)) {
                press->about = said;
                found = true;
            }
        if (!found)
            head.push_back(module::ui::control::Press{std::string(tr.get("licences.open_label")),
                                                      std::string(tr.get("licences.open")),
                                                      said,
                                                      {"open", 0}});
    }
}

// The brain's list of memories with one of them being written anew, as
// its Edit leaves it: the rewrite box holds the keyboard, and no button of
// the card is drawn as the one Return would press.
void rewriting(std::vector<ui::settings_page::Given>& givens, const i18n::Tr& tr) {
    using module::ControlKey;
    namespace control = module::ui::control;
    for (auto& given : givens) {
        if (given.id != "brain")
            continue;
        std::erase_if(given.sections,
                      [](const module::ui::Section& s) { return s.page == Page::Memories; });
        module::ui::Section section;
        section.title = tr.with("brain.memories_title", {});
        section.page = Page::Memories;
        auto& list = section.controls;
        list.push_back(control::Field{tr.with("brain.item_editing", {}), "Works on a garden app 🌱",
                                      tr.with("brain.item_hint", {}),
                                      tr.with("brain.item_editing_about", {}),
                                      ControlKey{"mem_item", 2}, 0, 2});
        list.push_back(
            control::Say{tr.with("brain.item", {{"thing", "Ada likes tea"},
                                                {"source", tr.with("brain.source_written", {})},
                                                {"when", "today"}})});
        for (const auto& [label, key] : {std::pair{"brain.item_edit", "mem_edit"},
                                         std::pair{"brain.item_forget", "mem_edit_forget"}})
            list.push_back(
                control::Button{{}, tr.with(label, {}), std::nullopt, ControlKey{key, 1}});
        list.push_back(control::Field{tr.with("brain.memory_add", {}),
                                      {},
                                      tr.with("brain.memory_hint", {}),
                                      tr.with("brain.memory_add_about", {}),
                                      ControlKey{"mem_add", 0},
                                      0,
                                      1});
        list.push_back(control::Say{tr.with("brain.forget_about", {})});
        list.push_back(control::Button{
            {}, tr.with("brain.forget", {}), std::nullopt, ControlKey{"forget", 0}});
        given.sections.push_back(std::move(section));
    }
}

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
    out.push_back({"looks-name-cut", {560, 720}, [](QWidget* stage) {
                       SettingsPage& page = draw(stage, EntryId::of(Page::Looks));
                       paste_at(page, "Name", repeated(QStringLiteral("Olive "), 20));
                   }});
    for (const auto& [name, typed] : {std::pair{"looks-name-arabic", "مرحبا"},
                                      std::pair{"looks-name-japanese", "こんにちは世界"},
                                      std::pair{"looks-name-emoji", "👩\u200d💻 🇫🇷 ❤\ufe0f"}}) {
        out.push_back({name, {560, 720}, [typed](QWidget* stage) {
                           SettingsPage& page = draw(stage, EntryId::of(Page::Looks));
                           if (TextBox* box = box_of(page, "Name"))
                               box->text_view()->selectAll();
                           paste_at(page, "Name", QString::fromUtf8(typed));
                       }});
    }
    out.push_back({"mind-no-keyring", {560, 720}, [](QWidget* stage) {
                       SettingsPage& page =
                           draw(stage, EntryId::of(Page::Mind), {}, {}, no_keyring);
                       paste_at(page, "API key", QStringLiteral("sk-test-123456"));
                   }});
    out.push_back({"memories-rewrite", {560, 720}, [](QWidget* stage) {
                       SettingsPage& page =
                           draw(stage, EntryId::of(Page::Memories), {}, {}, rewriting);
                       QCoreApplication::processEvents();
                       if (TextBox* box = box_of(page, "Write it anew"))
                           box->focus();
                   }});
    out.push_back({"licences-unopened", {560, 720}, [](QWidget* stage) {
                       (void)draw(stage, EntryId::of(Page::Licences), {}, {}, unopened);
                   }});
    return out;
}

const Registration settings_page{"settings-page", states()};

}  // namespace
}  // namespace quenlo::gallery
