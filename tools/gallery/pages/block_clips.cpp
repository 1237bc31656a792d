// The clipboard's list: the last copy, earlier ones, the foot.

#include "block_page.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/pocket/blocks/clips.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::CardAction;
using module::ui::Clip;

// An enabled button whose item is always 0, since the id alone names what it does.
CardAction act(std::string label, std::string_view id) {
    return {std::move(label), module::ui::menu::Press{}, {id, 0}, true, {}};
}

// The preview fills two fields, so it is copied into both and not moved. The foot, "4 of 20 kept",
// is fixed and does not follow the length of the list. Without `hidden` the block gets no reason
// for hiding.
block::Clips clips(std::string preview, std::vector<Clip> list,
                   std::optional<std::string> hidden = {}, std::string when = "2 min ago") {
    return {"Last copied",
            preview,
            preview,
            {"copied", 0},
            false,
            act("Copy again", "again"),
            std::move(when),
            std::move(list),
            "Copy",
            "4 of 20 kept",
            act("Clear", "clear"),
            std::move(hidden)};
}

// The number in each clip's id is its place in the list. In the kept-cut states of the last copy,
// the first empty braces are the list and the second mean that nothing is hidden; they are there
// to reach the `when` text. The French note uses no-break spaces, so that a number does not part
// from its unit or split between its groups.
const Registration registration{
    "block-clips",
    block_states({
        {"empty", clips("", {}), 320, 170},
        {"typical",
         clips("The meeting moved to Thursday at ten, room 4.",
               {Clip{"https://example.org/notes", "a link", {"clip", 0}, true},
                Clip{"Shopping: bread, eggs, coffee", "a text", {"clip", 1}, false},
                Clip{"42", "a number", {"clip", 2}, false}}),
         320, 290},
        {"hovered",
         clips("The meeting moved to Thursday at ten, room 4.",
               {Clip{"https://example.org/notes", "a link", {"clip", 0}, true},
                Clip{"Shopping: bread, eggs, coffee", "a text", {"clip", 1}, false}}),
         320,
         250,
         {},
         [](ui::pocket::blocks::BlockView& view) {
             // The hover is set by hand because the gallery keeps the pointer away from the stage.
             // Index 1 needs a second line, so this state must keep at least two clips in its
             // list; the cast throws if the view is of another type.
             dynamic_cast<ui::pocket::blocks::ClipsView&>(view).lines()[1]->surface->show_as(
                 {.hovered = 1});
         }},
        // An earlier copy too long to keep whole, beside one kept whole.
        {"kept-cut",
         clips("The meeting moved to Thursday at ten, room 4.",
               {Clip{"Cut from 1,234,567 chars: 2026-12-28 09:14:02 build started",
                     "Kept cut from 1,234,567 characters: 2026-12-28 09:14:02 build started",
                     {"clip", 0},
                     false},
                Clip{"Shopping: bread, eggs, coffee", "a text", {"clip", 1}, false}}),
         320, 250},
        // The last copy itself kept cut: its note goes under the button, whole.
        {"newest-kept-cut",
         clips("2026-12-28 09:14:02 build started, 2026-12-28 09:14:03 fetching sources", {}, {},
               "2 min ago · kept cut from 1,234,567 characters"),
         320, 190},
        {"newest-kept-cut-fr",
         clips("2026-12-28 09:14:02 compilation lancée, 2026-12-28 09:14:03 sources", {}, {},
               "il y a 2\u00a0min · coupée, sur 1\u202f234\u202f567\u00a0caractères"),
         320, 190},
        {"hidden", clips("••••••••", {}, "Hidden during a call"), 320, 190},
        {"long-en",
         clips(std::string(LONG_EN) + " " + LONG_EN + " " + LONG_EN,
               {Clip{LONG_EN, LONG_EN, {"clip", 0}, false}}),
         320, 230},
        {"long-fr",
         clips(std::string(LONG_FR) + " " + LONG_FR + " " + LONG_FR,
               {Clip{LONG_FR, LONG_FR, {"clip", 0}, false}}),
         320, 230},
    })};

}  // namespace
}  // namespace quenlo::gallery
