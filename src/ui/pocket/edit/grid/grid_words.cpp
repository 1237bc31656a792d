/*
 * Gathers the grid popover's texts from the translator in one go, so that later code such as the
 * notes in offers.cpp needs only plain strings. Sentences with places are kept unfilled until the
 * numbers or card names are known.
 */
#include "ui/pocket/edit/grid/grid_words.hpp"

#include "module/pocket/template.hpp"

namespace quenlo::ui::pocket::edit::grid {

GridWords grid_words_of(const i18n::Tr& tr) {
    const auto whole = [&tr](std::string_view key) { return tr.with(key); };
    // Texts with places keep them for the one fill at use.
    const auto raw = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    GridWords w;
    w.title = whole("core.pocket.edit.grid_title");
    w.close = whole("core.pocket.edit.close");
    w.grows = whole("core.pocket.edit.grows");
    w.mode_free = whole("core.pocket.mode.free");
    w.mode_fixed = whole("core.pocket.mode.fixed");
    w.free_about = whole("core.pocket.edit.free_about");
    w.fixed_about = whole("core.pocket.edit.fixed_about");
    w.templates = whole("core.pocket.edit.templates");
    // Only templates with a chat get a name here, stored with a copy of their code. template_name
    // finds it by that code and names a template without an entry by its size, such as 3 × 2.
    for (const auto& t : module::pocket::templates::ALL) {
        if (t.chat) {
            w.chat_templates.emplace_back(std::string(t.code), t.name(tr));
        }
    }
    w.too_big = whole("core.pocket.edit.too_big");
    w.chat_brain = whole("core.pocket.edit.chat_brain");
    w.removes = raw("core.pocket.edit.removes");
    w.template_cards = raw("core.pocket.edit.template_cards");
    w.template_chat = raw("core.pocket.edit.template_chat");
    w.custom = whole("core.pocket.edit.custom");
    w.columns = whole("core.pocket.edit.columns");
    w.rows = whole("core.pocket.edit.rows");
    w.fewer_columns = whole("core.pocket.edit.fewer_columns");
    w.more_columns = whole("core.pocket.edit.more_columns");
    w.fewer_rows = whole("core.pocket.edit.fewer_rows");
    w.more_rows = whole("core.pocket.edit.more_rows");
    w.room = raw("core.pocket.edit.room");
    return w;
}

}  // namespace quenlo::ui::pocket::edit::grid
