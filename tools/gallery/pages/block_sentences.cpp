// The sentences block: watch rules with pills, step buttons, notes and close.

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
namespace piece = module::ui::piece;
using module::ui::CardAction;
using module::ui::Sentence;

// The item completes the key after "rule", so buttons of one sentence need different items:
// Change, Less and More use 1 to 3, and Remove uses 9.
CardAction act(std::string label, std::uint32_t item, std::optional<std::uint8_t> icon = {}) {
    return {std::move(label), module::ui::menu::Press{}, {"rule", item}, true, icon};
}

// Builds a sentence from what the cases vary: its pieces, note, slot and close button. The text
// and key are the same for each one.
Sentence rule(bool slot, std::vector<module::ui::Piece> pieces, std::optional<std::string> note,
              bool close) {
    Sentence s;
    s.pieces = std::move(pieces);
    s.text = "a rule";
    s.note = std::move(note);
    // Without close the action keeps its default, so the sentence carries no Remove button. In the
    // call, the first 9 is the item and the second the icon.
    if (close) {
        s.action = act("Remove", 9, 9);
    }
    s.key = {"rule", 0};
    s.slot = slot;
    return s;
}

// Typical sets a full rule, with buttons in its field, a note and a close, beside a slot whose
// field has no buttons. Bare has no pieces, no note and no close, the least a sentence can hold.
// The long cases repeat one text in the words, the field and the note, so all three must wrap or
// shorten together.
const Registration registration{
    "block-sentences",
    block_states({
        {"empty", block::Sentences{}, 320, 20},
        {"typical",
         block::Sentences{
             {rule(
                  false,
                  {piece::Words{"When the battery falls below"},
                   piece::Field{"20 %", {act("Change", 1), act("Less", 2, 24), act("More", 3, 11)}},
                   piece::Words{", tell me."}},
                  "told twice today", true),
              rule(true,
                   {piece::Words{"When"}, piece::Field{"a call starts", {}}, piece::Words{"hush."}},
                   std::nullopt, false)}},
         320, 200},
        {"bare", block::Sentences{{rule(false, {}, std::nullopt, false)}}, 320, 40},
        {"long-en",
         block::Sentences{
             {rule(false, {piece::Words{LONG_EN}, piece::Field{LONG_EN, {}}}, LONG_EN, true)}},
         320, 220},
        {"long-fr",
         block::Sentences{
             {rule(false, {piece::Words{LONG_FR}, piece::Field{LONG_FR, {}}}, LONG_FR, true)}},
         320, 220},
    })};

}  // namespace
}  // namespace quenlo::gallery
