/*
 * Collects the pocket pane's texts from the translation lookup into one plain value that can be
 * compared with an earlier one. Placeholders whose value is known only later, such as the number
 * in a new pocket's name, stay in the texts, and `fill` puts the values in when the pane has them.
 * Both the maker and `fill` rest on the same left-to-right replacement.
 */
#include "ui/detail/settings/pocket_pane/words.hpp"

#include <string>

#include "module/pocket/profile.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::ui::pocket_editor::words {

namespace {

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty())
        return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Goes on behind the inserted value, so a value that itself holds `from` is not replaced
        // again; otherwise "{name}" replaced by "{name}" would loop forever.
        at += to.size();
    }
    return text;
}

}  // namespace

Words Words::make(const i18n::Tr& tr, bool wayland) {
    const auto t = [&tr](std::string_view key) { return tr.with_as(tr.address, key); };
    Words w;
    w.name = t("core.editor.name");
    w.name_hint = t("core.editor.name_hint");
    // The number comes from NAME_LIMIT, so this text and the next follow a change of that
    // constant.
    w.cut = tr.with("core.settings.cut", {{"limit", std::to_string(module::pocket::NAME_LIMIT)}});
    w.full = tr.with("core.talk.too_long_field",
                     {{"limit", std::to_string(module::pocket::NAME_LIMIT)}});
    // Only "{name}" is filled here; "{n}" stays in the text.
    w.new_name =
        replace_all(std::string(tr.get_as(tr.address, "core.editor.new_name")), "{name}", tr.name);
    w.reset = t("core.editor.reset");
    w.delete_ = t("core.editor.delete");
    w.layout = t("core.editor.layout");
    w.edit_pocket = t("core.editor.edit_pocket");
    w.edit_pocket_title = t("core.editor.edit_pocket_title");
    w.needs_brain = t("core.editor.needs_brain");
    w.density = t("core.editor.density");
    w.position = t("core.editor.position");
    w.ask_field = t("core.editor.ask_field");
    w.opening = t("core.editor.opening");
    w.opens_on = t("core.editor.opens_on");
    w.opens_on_cards = t("core.editor.opens_on_cards");
    w.shortcut = t("core.editor.shortcut");
    w.shortcut_cards = t(wayland ? "core.editor.shortcut_wayland" : "core.editor.shortcut_cards");
    w.shortcut_taken = t("core.editor.shortcut_taken");
    w.shortcut_denied = t("core.editor.shortcut_denied");
    w.shortcut_keys = t("core.editor.shortcut_keys");
    w.shortcut_listening = t("core.editor.shortcut_listening");
    w.shortcut_refused = t("core.editor.shortcut_refused");
    w.shortcut_change = t("core.editor.shortcut_change");
    w.space = t("core.pocket.space");
    // The order of this list decides each text's index, so it must follow the enum for a lookup by
    // density to find its text.
    for (const auto density :
         {module::pocket::Density::Compact, module::pocket::Density::Comfortable})
        w.densities.push_back(
            t("core.pocket.density." + std::string(module::pocket::code(density))));
    // As with the densities, the listed order is the index by position.
    for (const auto position : {module::pocket::Position::Above, module::pocket::Position::Left,
                                module::pocket::Position::Right, module::pocket::Position::Auto})
        w.positions.push_back(
            t("core.pocket.position." + std::string(module::pocket::code(position))));
    w.rename = t("core.editor.rename");
    w.new_pocket = t("core.editor.new_pocket");
    w.ask_opens = t("core.editor.ask_opens");
    w.ask_opens_about = t("core.editor.ask_opens_about");
    w.delete_ask = t("core.editor.delete_ask");
    w.delete_yes = t("core.editor.delete_yes");
    w.delete_about = t("core.editor.delete_about");
    w.reset_ask = t("core.editor.reset_ask");
    w.reset_yes = t("core.editor.reset_yes");
    w.reset_about = t("core.editor.reset_about");
    w.keep = t("core.editor.keep");
    return w;
}

std::string fill(std::string_view text,
                 const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out(text);
    // Order matters: with the pairs a = "{b}" and b = "x", "{a}" becomes "{b}" and then "x"; with
    // the pairs swapped it ends as "{b}".
    for (const auto& [name, value] : pairs)
        out = replace_all(std::move(out), "{" + name + "}", value);
    return out;
}

}  // namespace quenlo::ui::pocket_editor::words
