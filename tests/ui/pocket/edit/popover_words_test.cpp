// The bubble's and the picker's words exist in both languages: a key the
// tables lack would show as the key itself.

#include <gtest/gtest.h>

#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/pocket/edit/bubble/words.hpp"
#include "ui/pocket/edit/picker/words.hpp"

namespace quenlo::ui::pocket::edit {
namespace {

std::vector<const std::string*> all_of(const bubble::BubbleWords& w) {
    std::vector<const std::string*> out{
        &w.back,     &w.close,       &w.field,       &w.size,           &w.lead,
        &w.tint,     &w.icon,        &w.gauge,       &w.opens,          &w.urgent,
        &w.urgency,  &w.only_urgent, &w.settings_of, &w.chat_one,       &w.chat_brain,
        &w.field_at, &w.field_brain, &w.field_line,  &w.field_settings, &w.remove};
    for (const auto* list : {w.lead_names.data(), w.ask_at_names.data()}) {
        out.push_back(&list[0]);
        out.push_back(&list[1]);
    }
    for (const std::string& s : w.tint_names) {
        out.push_back(&s);
    }
    for (const std::string& s : w.urgency_names) {
        out.push_back(&s);
    }
    return out;
}

std::vector<const std::string*> all_of(const picker::PickerWords& w) {
    std::vector<const std::string*> out{
        &w.add_here,    &w.close,      &w.search,       &w.nothing_found, &w.places,     &w.chat,
        &w.chat_note,   &w.chat_brain, &w.no_room_chat, &w.field,         &w.field_note, &w.choice,
        &w.choice_note, &w.comes_here, &w.off_here,     &w.turns_on,      &w.access,     &w.held};
    for (const std::string& s : w.shelf_names) {
        out.push_back(&s);
    }
    return out;
}

TEST(PopoverWords, EveryTextIsFoundInBothLanguages) {
    for (const i18n::Lang lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        i18n::Tr tr(lang, {i18n::core::STRINGS});
        tr.name = "Ana";
        // Kept in names: all_of points into them, and a temporary would be
        // gone before the loop reads through its pointers.
        const bubble::BubbleWords b = bubble::bubble_words_of(tr);
        const picker::PickerWords p = picker::picker_words_of(tr);
        for (const std::string* s : all_of(b)) {
            EXPECT_FALSE(s->empty());
            EXPECT_FALSE(s->starts_with("core.")) << *s;
        }
        for (const std::string* s : all_of(p)) {
            EXPECT_FALSE(s->empty());
            EXPECT_FALSE(s->starts_with("core.")) << *s;
        }
        // Complete texts carry the name; texts with places keep them for later.
        EXPECT_NE(p.choice.find("Ana"), std::string::npos) << p.choice;
        EXPECT_NE(p.access.find("{what}"), std::string::npos) << p.access;
        EXPECT_NE(b.settings_of.find("{helper}"), std::string::npos);
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit
