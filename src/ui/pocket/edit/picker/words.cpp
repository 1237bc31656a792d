/*
 * Looks up the picker's texts in one pass over the translations and returns them as plain strings,
 * so drawing the picker needs no further lookups for them. All but two come through the same
 * name-filling lookup; the creature's name is copied as it is, and `access` stays a template.
 */
#include "ui/pocket/edit/picker/words.hpp"

namespace quenlo::ui::pocket::edit::picker {

PickerWords picker_words_of(const i18n::Tr& tr) {
    const auto whole = [&tr](std::string_view key) { return tr.with(key); };
    PickerWords w;
    // Kept beside the texts because `access` still has its "{name}" place to fill at use.
    w.name = tr.name;
    w.add_here = whole("core.pocket.edit.add_here");
    w.close = whole("core.pocket.edit.close");
    w.search = whole("core.pocket.edit.search");
    w.nothing_found = whole("core.pocket.edit.nothing_found");
    w.places = whole("core.pocket.edit.places");
    w.chat = whole("core.pocket.edit.chat");
    w.chat_note = whole("core.pocket.edit.chat_note");
    w.chat_brain = whole("core.pocket.edit.chat_brain");
    w.no_room_chat = whole("core.pocket.edit.no_room_chat");
    w.field = whole("core.pocket.edit.field");
    w.field_note = whole("core.pocket.edit.field_note");
    w.choice = whole("core.pocket.edit.choice");
    w.choice_note = whole("core.pocket.edit.choice_note");
    w.comes_here = whole("core.pocket.edit.comes_here");
    w.off_here = whole("core.pocket.edit.off_here");
    w.turns_on = whole("core.pocket.edit.turns_on");
    // Filled at use in one pass with the name: a name or a note holding
    // "{what}" is never filled again.
    w.access = std::string(tr.get("core.pocket.edit.access"));
    w.held = whole("core.pocket.edit.held");
    // The order is the index: a shelf's number picks its name here, so reordering these or the
    // enum alone would mislabel the groups.
    w.shelf_names = {whole("core.shelf.apps"), whole("core.shelf.mac"), whole("core.shelf.tools"),
                     whole("core.shelf.advanced")};
    return w;
}

}  // namespace quenlo::ui::pocket::edit::picker
