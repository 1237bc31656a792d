/*
 * Builds the pocket's whole set of texts in one pass from a translator. Each text is held as an
 * owned string, so a change of language or form of address needs a fresh call, and two sets can be
 * compared by value.
 */
#include "ui/pocket/shell/words.hpp"

#include <array>
#include <string_view>

#include "module/talk.hpp"

namespace quenlo::ui::pocket {

Words words_of(const i18n::Tr& tr) {
    const auto get = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    Words w;
    w.see_all_title = get("core.pocket.see_all");
    w.edit_pocket = get("core.editor.edit_pocket");
    w.hide_title = get("core.pocket.hide");
    w.hide_spoken = get("core.menu.hide");
    w.no_cards = tr.with("core.pocket.empty");
    w.label = tr.with("core.pocket.label");
    w.opens = get("core.pocket.opens");
    w.panel = {get("core.pocket.back"), get("core.pocket.settings"), get("core.pocket.saved")};
    // Filled by position, so the order here must follow the members' order. Most entries are plain
    // strings, and swapping two would still compile.
    w.chat = {get("core.pocket.chat.label"),
              get("core.pocket.chat.whole"),
              get("core.talk.new"),
              get("core.talk.read_all"),
              get("core.talk.you"),
              tr.name,
              get("core.talk.thinking"),
              get("core.pocket.chat.empty"),
              get("core.talk.send"),
              get("core.talk.copy"),
              get("core.talk.sources"),
              {tr.with("core.pocket.chat.ask"), get("core.pocket.chat.ask_short")},
              module::talk::question_too_long_line(tr),
              module::talk::paste_cut_line(tr)};
    w.keys_title = get("core.pocket.keys.title");
    // The order matters: TAB_LINE (2) and NEW_LINE (3) index the finished list, so "tab" and "new"
    // must stay third and fourth.
    constexpr std::array<std::string_view, 6> lines{"arrows", "return", "tab",
                                                    "new",    "escape", "help"};
    for (const std::string_view line : lines) {
        // Each name gives two keys: "tab" reads core.pocket.key.tab, then core.pocket.keys.tab.
        w.key_lines.push_back({get(std::string("core.pocket.key.") + std::string(line)),
                               get(std::string("core.pocket.keys.") + std::string(line))});
    }
    return w;
}

}  // namespace quenlo::ui::pocket
