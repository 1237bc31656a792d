/*
 * Fills the page's words from one translation table; the initialiser is positional, so its order
 * must match the fields of Words, and two swapped strings would still compile.
 */
#include "ui/talk_page/words.hpp"

namespace quenlo::ui::talk_page {

Words words_of(const i18n::Tr& tr) {
    const auto get = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    return {get("core.talk.you"),      tr.name,
            get("core.talk.thinking"), tr.with("core.talk.empty"),
            get("core.talk.send"),     get("core.talk.new"),
            get("core.talk.past"),     get("core.talk.back"),
            get("core.talk.forget"),   tr.with("core.talk.no_past"),
            get("core.talk.copy"),     get("core.talk.sources")};
}

}  // namespace quenlo::ui::talk_page
