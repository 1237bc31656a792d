// The pocket pane on the settings page: the Pockets page with five pockets,
// Rename focused, a pocket being renamed (a pasted name cut to fit, names in other scripts)
// and the sheet that asks before one is deleted; the
// Layout page, and with its controls focused; the Shortcut page, its recorder listening after a
// refused combination, and with the keys taken by another program.

#include <functional>

#include "gallery.hpp"
#include "paste.hpp"
#include "settings_sample.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/detail/settings/inner.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Page;
using ui::pocket_editor::EditorData;
using ui::pocket_editor::Inner;
using ui::settings_page::EntryId;

// The settings page on `page`, its pocket pane given five pockets; gives the pane.
Inner& draw(QWidget* stage, Page page, const std::function<void(EditorData&)>& change = {}) {
    auto& shown = settings_sample::draw(stage, EntryId::of(page), {}, change);
    return *shown.inner()->pocket_pane->inner();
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
        // Rename's ring whole along the pane's left edge. Given the keyboard
        // as Tab gives it: a ring only shown would go with the focus Qt hands
        // the first control as the picture's window becomes active.
        {"rename-focused",
         {560, 520},
         [](QWidget* stage) { draw(stage, Page::Pockets).pockets.rename->take_keyboard(); }},
        {"renaming",
         {560, 520},
         [](QWidget* stage) { draw(stage, Page::Pockets).start_renaming(); }},
        {"renaming-cut",
         {560, 520},
         [](QWidget* stage) {
             Inner& pane = draw(stage, Page::Pockets);
             pane.start_renaming();
             paste_into(*pane.pockets.name_box->text_view(),
                        repeated(QStringLiteral("Pocket "), 20));
         }},
        // The fifth pocket's name in other scripts, renamed to Arabic.
        {"renaming-scripts",
         {560, 520},
         [](QWidget* stage) {
             Inner& pane = draw(stage, Page::Pockets, [](EditorData& data) {
                 data.names[2] = "Привет, мир";
                 data.names[3] = "こんにちは世界";
                 data.names[4] = "👩\u200d💻 🇫🇷 ❤\ufe0f";
             });
             pane.start_renaming();
             pane.pockets.name_box->text_view()->selectAll();
             paste_into(*pane.pockets.name_box->text_view(), QStringLiteral("مرحبا"));
         }},
        {"delete-asks",
         {560, 520},
         [](QWidget* stage) { draw(stage, Page::Pockets).ask_delete(); }},
        {"layout", {560, 520}, [](QWidget* stage) { (void)draw(stage, Page::Layout); }},
        {"layout-focused",
         {560, 520},
         [](QWidget* stage) {
             settings_sample::focus_controls(draw(stage, Page::Layout).layout_block->content());
         }},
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
