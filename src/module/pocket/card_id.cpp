/*
 * Makes card ids, checks typed ones and cuts them into views for comparison.
 */
#include "module/pocket/card_id.hpp"

#include "module/pocket/words.hpp"

namespace quenlo::module::pocket {

CardId CardId::chat() {
    return CardId("pocket/chat");
}
CardId CardId::choice() {
    return CardId("pocket/choice");
}

std::optional<CardId> CardId::parse(std::string_view text) {
    const std::string_view t = words::trim(text);
    const std::size_t slash = t.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == t.size())
        return std::nullopt;
    return CardId(std::string(t));
}

// Without a "#", `find` gives `npos` and `substr` keeps the whole text. The view points into
// `text`, so it must not outlive or survive a change of this id.
std::string_view CardId::base() const {
    const std::string_view t(text);
    return t.substr(0, t.find('#'));
}

std::string_view CardId::module() const {
    const std::string_view t(text);
    return t.substr(0, t.find('/'));
}

Tile CardId::tile() const {
    // Comparing the base gives numbered copies their kind: "pocket/choice#2" is still a choice.
    const std::string_view b = base();
    if (b == "pocket/chat")
        return Tile::Chat;
    if (b == "pocket/choice")
        return Tile::Choice;
    return Tile::Card;
}

}  // namespace quenlo::module::pocket
