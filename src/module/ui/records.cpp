/*
 * Turns the UI records a module hands out into other forms: spoken sentences, shapes that leave
 * out button contents, flat control lists, and the panel or extra blocks for a card. The functions
 * keep no state of their own and mostly return fresh values. The exception is the control list,
 * which refers back into the section it came from. Lookups by control key scan in order, so the
 * first entry with a key wins.
 */
#include "base/i18n.hpp"
#include "module/ui.hpp"

namespace quenlo::module::ui {

// Gives, say, "Disk: 40 GB, free". The 4 reserved bytes are the two separators, which are written
// even when a part is empty.
std::string Meter::spoken() const {
    std::string out;
    out.reserve(title.size() + value.size() + caption.size() + 4);
    out += title;
    out += ": ";
    out += value;
    out += ", ";
    out += caption;
    return out;
}

// Keeps the top of the scale positive: 0 or a negative top gives 0.1, while 5 stays 5.
float Graph::shown_top() const {
    // `!(top > 0.1f)` also catches NaN.
    return top > 0.1f ? top : 0.1f;
}

std::string Day::spoken() const {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (part.empty())
            return;
        // Testing what is already written, not the position of the part, avoids a leading
        // separator when the title is empty. Title "Monday", no caption and lines "Rain" and
        // "Wind" give "Monday. Rain. Wind".
        if (!out.empty())
            out += ". ";
        out += part;
    };
    add(title);
    add(caption);
    for (const auto& line : lines)
        add(line);
    return out;
}

SentenceShape shape_of(const Sentence& sentence) {
    SentenceShape shape{sentence.key, sentence.slot, sentence.muted, {}};
    shape.pieces.reserve(sentence.pieces.size());
    for (const auto& piece : sentence.pieces) {
        SentenceShape::PieceShape one;
        if (const auto* words = std::get_if<piece::Words>(&piece)) {
            one.words = words->text;
        } else {
            // `std::get` throws if the piece is neither words nor a field, so a new kind of piece
            // needs its own branch here.
            const auto& field = std::get<piece::Field>(piece);
            // Records only whether each button is there. The shape's buttons are indexed without
            // being grown, so they need at least as many places as the field has.
            for (std::size_t i = 0; i < field.buttons.size(); ++i)
                one.buttons[i] = field.buttons[i].has_value();
        }
        shape.pieces.push_back(std::move(one));
    }
    return shape;
}

std::string_view title_key(Band band) {
    return band == Band::Quiet ? "core.band.quiet" : "core.band.reacts";
}

Control Control::card_link(const i18n::Tr& tr) {
    return control::Link{std::string(tr.get("core.link.card")),
                         std::string(tr.get("core.link.card_about")), link::Page{Page::Layout},
                         std::nullopt};
}

// Gives none when no entry has the key.
std::optional<Bubble> Section::bubble(const ControlKey& key) const {
    for (const auto& [at, bubble] : bubbles)
        if (at == key)
            return bubble;
    return std::nullopt;
}

namespace {
void list_controls(const std::vector<Control>& controls,
                   std::vector<std::reference_wrapper<const Control>>& out) {
    for (const auto& control : controls) {
        // The group itself goes in before its children, which gives the depth-first order
        // `all_controls` promises.
        out.emplace_back(control);
        if (const auto* group = std::get_if<control::Group>(&control))
            list_controls(group->controls, out);
    }
}
}  // namespace

// The references point into this section's own vectors. They dangle once the section is destroyed
// or its controls are changed, so don't call this on a temporary and keep the result.
std::vector<std::reference_wrapper<const Control>> Section::all_controls() const {
    std::vector<std::reference_wrapper<const Control>> out;
    list_controls(controls, out);
    return out;
}

// Returns a copy of the card's own panel, or of this whole panel when no card has the key.
Panel Panel::for_card(const ControlKey& key) const {
    for (const auto& [at, sub] : cards)
        if (at == key) {
            Panel out = sub;
            out.saves = saves;  // the module's one section
            return out;
        }
    return *this;
}

// Compares field by field, so a field added to `Panel` has to be added here too, or a change to it
// goes unnoticed.
bool operator==(const Panel& a, const Panel& b) {
    return a.title == b.title && a.blocks == b.blocks && a.width == b.width &&
           a.height == b.height && a.cards == b.cards && a.saves == b.saves;
}

}  // namespace quenlo::module::ui

namespace quenlo::module {

std::vector<ui::Block> more_from_panel(std::optional<ui::Panel> panel,
                                       std::span<const ui::Card> cards) {
    if (!panel)
        return {};
    // The panel was passed by value, so its blocks can be taken without a copy.
    std::vector<ui::Block> blocks = std::move(panel->blocks);
    auto shown_on_a_card = [cards](const ui::Row& row) {
        // Every string starts with the empty string, so without this test a row with no text would
        // vanish as soon as there is one card.
        if (row.text.empty())
            return false;
        // A row counts as shown when its text begins a card's value: "82%" is dropped beside a
        // card reading "82% charged".
        for (const auto& card : cards)
            if (std::string_view(card.value).starts_with(row.text))
                return true;
        return false;
    };
    // Compacts in place: `kept` is the next free slot and never passes the block being read. With
    // three blocks and the middle one emptied, the third moves to slot 1 and the last slot is
    // erased.
    std::size_t kept = 0;
    for (auto& block : blocks) {
        if (auto* rows = std::get_if<ui::block::Rows>(&block)) {
            std::erase_if(rows->rows, shown_on_a_card);
            if (rows->rows.empty())
                continue;
        }
        // Skips moving a block onto itself, which could leave it emptied.
        if (&blocks[kept] != &block)
            blocks[kept] = std::move(block);
        ++kept;
    }
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(kept), blocks.end());
    return blocks;
}

}  // namespace quenlo::module
