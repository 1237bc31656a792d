/*
 * Turns one translation object into a plain struct of strings, so that the bubble reads members
 * and does no lookups of its own. Nearly all texts go through `with`; the settings title goes
 * through `get` and stays a template until it is shown. The arrays are read by position, so the
 * order of their entries matters as much as the keys.
 */
#include "ui/pocket/edit/bubble/words.hpp"

namespace quenlo::ui::pocket::edit::bubble {

BubbleWords bubble_words_of(const i18n::Tr& tr) {
    const auto whole = [&tr](std::string_view key) { return tr.with(key); };
    BubbleWords w;
    w.back = whole("core.pocket.edit.back");
    w.close = whole("core.pocket.edit.close");
    w.field = whole("core.pocket.edit.field");
    w.size = whole("core.pocket.edit.size");
    w.lead = whole("core.pocket.edit.lead");
    w.tint = whole("core.pocket.edit.tint");
    w.icon = whole("core.pocket.edit.icon");
    w.gauge = whole("core.pocket.edit.gauge");
    w.opens = whole("core.pocket.edit.opens");
    w.urgent = whole("core.pocket.edit.urgent");
    w.urgency = whole("core.pocket.edit.urgency");
    w.only_urgent = whole("core.pocket.edit.only_urgent");
    // Filled at use in one pass with the name: a module name holding a
    // place is never filled again.
    w.settings_of = std::string(tr.get("core.pocket.edit.settings_of"));
    w.chat_one = whole("core.pocket.edit.chat_one");
    w.chat_brain = whole("core.pocket.edit.chat_brain");
    w.field_at = whole("core.pocket.edit.field_at");
    w.field_brain = whole("core.pocket.edit.field_brain");
    w.field_line = whole("core.pocket.edit.field_line");
    w.field_settings = whole("core.pocket.edit.field_settings");
    w.remove = whole("core.pocket.edit.remove");
    // The position is the code: the figure text must stay at index 0 and the words text at index
    // 1.
    w.lead_names = {whole("core.pocket.lead.figure"), whole("core.pocket.lead.words")};
    // A new tint needs its text at the index of its code and a larger array in the header; code 2
    // reads the loop text.
    w.tint_names = {whole("core.pocket.tint.plain"), whole("core.pocket.tint.accent"),
                    whole("core.pocket.tint.loop"), whole("core.pocket.tint.moss"),
                    whole("core.pocket.tint.soil")};
    // Levels start at 1 and indices at 0, so a level is read at level - 1: level 3 is index 2.
    w.urgency_names = {whole("core.pocket.edit.urgency.1"), whole("core.pocket.edit.urgency.2"),
                       whole("core.pocket.edit.urgency.3")};
    w.ask_at_names = {whole("core.pocket.ask_at.bottom"), whole("core.pocket.ask_at.top")};
    // Built from the same `tr`, so the editor's texts and the bubble's are in one language.
    w.texts = edit_texts_of(tr);
    return w;
}

}  // namespace quenlo::ui::pocket::edit::bubble
