/*
 * Turns the editing data into what a settings bubble shows and into the edits it sends, without
 * touching a view. `rows` picks the row kinds, `control_of` and `row_words` give each its form and
 * text, and `page_of` leads from a value row to its choice page. The option index links `choices`
 * to `chosen_edit`: each works from the data it is given and nothing is stored between calls, so
 * the order and offsets of the options must change in both together. Slots are looked up through
 * `slot_at`, and callers handle its null for an index past the end.
 */
#include "ui/pocket/edit/bubble/contents.hpp"

#include <algorithm>

#include "module/pocket/place.hpp"
#include "ui/pocket/edit/bubble/glyphs.hpp"
#include "ui/pocket/edit/data.hpp"

namespace quenlo::ui::pocket::edit::bubble {

namespace {

namespace pk = module::pocket;
namespace ed = module::pocket::edit;
using pk::Tile;

// The pointer reaches into the profile's own slot list, so it holds only as long as `data` stays
// unchanged. With three slots, index 2 gives the last one and index 3 gives null.
const pk::Slot* slot_at(const EditData& data, std::size_t index) {
    const auto& slots = profile_of(data).slots;
    return index < slots.size() ? &slots[index] : nullptr;
}

// Edits aim at the active profile's index as the data gives it.
std::size_t target(const EditData& data) {
    return data.active;
}

pk::Grid room(const EditData& data) {
    return room_of(data);
}

// The largest size a tile of the kind may take in the shown profile: the
// solved grid when it is fixed; else the room (at most 5 x 4) for the chat,
// and for other tiles the grid itself once it is two cells wide or high.
pk::Size bound(const EditData& data, Tile kind) {
    const pk::Profile& profile = profile_of(data);
    const unsigned gc = data.solved.columns;
    const unsigned gr = data.solved.rows;
    // A fixed grid cannot grow, so its solved size is the limit for the chat as well as for the
    // other tiles.
    if (profile.mode == pk::GridMode::Fixed) {
        return {static_cast<std::uint8_t>(gc), static_cast<std::uint8_t>(gr)};
    }
    // The room is cut to the model's maximum first, so a large screen cannot offer sizes beyond
    // it.
    const pk::Grid r = room(data);
    const unsigned rc = std::min<unsigned>(r.columns, pk::MAX_COLUMNS);
    const unsigned rr = std::min<unsigned>(r.rows, pk::MAX_ROWS);
    if (kind == Tile::Chat) {
        return {static_cast<std::uint8_t>(rc), static_cast<std::uint8_t>(rr)};
    }
    // A tile other than the chat may widen a one-cell grid to two but not further, and a room
    // smaller than the grid does not shrink the limit. With a room of 5 columns, a grid of 1 gives
    // min(5, 2) = 2 and a grid of 3 gives min(5, 3) = 3; with a room of 2 and a grid of 3 it stays
    // 3.
    const unsigned c = std::min(std::max(rc, gc), std::max(gc, 2U));
    const unsigned rw = std::min(std::max(rr, gr), std::max(gr, 2U));
    return {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(rw)};
}

// Folds a tile into the two kinds sized by the general rule. A chat would come out as a card here,
// so callers test for the chat first.
Tile sizing_kind(const pk::Slot& slot) {
    return slot.tile() == Tile::Choice ? Tile::Choice : Tile::Card;
}

// None means the current size is not among the allowed ones, for example when the limit is now
// smaller than the card; the size page then marks no option as chosen.
std::optional<std::size_t> position_of(const std::vector<pk::Size>& sizes, pk::Size size) {
    const auto at = std::ranges::find(sizes, size);
    if (at == sizes.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - sizes.begin());
}

Opt titled(std::string title) {
    return Opt{.title = std::move(title)};
}

template <std::size_t N>
std::vector<Opt> titled_all(const std::array<std::string, N>& names) {
    std::vector<Opt> out;
    for (const std::string& name : names) {
        out.push_back(titled(name));
    }
    return out;
}

// Brings a stored level into 1 to 3, so that level minus one is a valid index into the three
// names: a stored 0 reads as level 1, a stored 7 as level 3.
std::uint8_t urgency_level(const pk::Profile& profile) {
    return std::clamp<std::uint8_t>(profile.urgency, 1, 3);
}

std::string module_of(const pk::Slot& slot) {
    return std::string(slot.card.module());
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new row kind
// left out here. The return after it covers values outside the enum.
Control control_of(RowKind kind) {
    switch (kind) {
        case RowKind::Icon:
        case RowKind::Gauge:
        case RowKind::Opens:
        case RowKind::Urgent:
        case RowKind::OnlyUrgent:
            return Control::Toggle;
        case RowKind::Size:
        case RowKind::Lead:
        case RowKind::Tint:
        case RowKind::Urgency:
        case RowKind::FieldAt:
            return Control::Value;
        case RowKind::Settings:
        case RowKind::Remove:
            return Control::Button;
        case RowKind::ChatNote:
        case RowKind::FieldBrain:
            return Control::Paragraph;
    }
    return Control::Button;
}

// Must stay the inverse of `row_of`: a new value row needs a case in both, and one in
// `control_of`.
std::optional<Page> page_of(RowKind kind) {
    switch (kind) {
        case RowKind::Size:
            return Page::Size;
        case RowKind::Lead:
            return Page::Lead;
        case RowKind::Tint:
            return Page::Tint;
        case RowKind::Urgency:
            return Page::Urgency;
        case RowKind::FieldAt:
            return Page::FieldAt;
        default:
            return std::nullopt;
    }
}

std::optional<RowKind> row_of(Page page) {
    switch (page) {
        case Page::Size:
            return RowKind::Size;
        case Page::Lead:
            return RowKind::Lead;
        case Page::Tint:
            return RowKind::Tint;
        case Page::Urgency:
            return RowKind::Urgency;
        case Page::FieldAt:
            return RowKind::FieldAt;
        case Page::Rows:
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<RowKind> rows(const EditData& data, std::size_t index) {
    using enum RowKind;
    // The ask field is no slot, so it is handled before the slot lookup. It has a size row only
    // while `data.talk` is set; otherwise the paragraph row takes part instead.
    if (index == ASK_FIELD) {
        if (data.talk) {
            return {Size, FieldAt, Remove};
        }
        return {FieldAt, FieldBrain, Remove};
    }
    const pk::Slot* slot = slot_at(data, index);
    if (slot == nullptr) {
        return {};
    }
    switch (slot->tile()) {
        case Tile::Choice:
            // The level and the only-urgent toggle depend on the urgent flag, so they are listed
            // only while it is on. Flipping that flag therefore changes the number of rows.
            if (slot->urgent) {
                return {Size, Urgent, Urgency, OnlyUrgent, Remove};
            }
            return {Size, Urgent, Remove};
        case Tile::Chat:
            return {Size, ChatNote, Remove};
        case Tile::Card:
            break;
    }
    return {Size, Lead, Tint, Icon, Gauge, Opens, Settings, Remove};
}

// Both the listing and the reading of a choice call this, which keeps an option's index pointing
// at the same size for the same data.
std::vector<pk::Size> sizes(const EditData& data, Tile kind) {
    const pk::Size b = bound(data, kind);
    return pk::place::allowed(kind, b.columns, b.rows);
}

// Option 0 is the line and has no entry in `sizes`, so option i stands for `sizes[i - 1]`. With
// two sizes there are three options, and option 2 is `sizes[1]`.
TalkOpts talk_opts(const EditData& data, const BubbleWords& words) {
    TalkOpts out;
    out.sizes = sizes(data, Tile::Chat);
    out.options.push_back(Opt{.title = words.field_line, .glyph = line_glyph()});
    // The largest width and height in the list, at least 2 x 2, become the common grid of all the
    // pictures. They are then drawn to one scale and can be compared with each other.
    std::uint8_t w = 2;
    std::uint8_t h = 2;
    for (const pk::Size s : out.sizes) {
        w = std::max(w, s.columns);
        h = std::max(h, s.rows);
    }
    for (const pk::Size s : out.sizes) {
        out.options.push_back(
            Opt{.title = times(s.columns, s.rows), .glyph = size_in(s.columns, s.rows, w, h)});
    }
    return out;
}

Choices choices(const EditData& data, const BubbleWords& words, std::size_t index, Page page) {
    const pk::Profile& profile = profile_of(data);
    // The field's place belongs to the profile and not to a slot, so this page needs no valid slot
    // index.
    if (page == Page::FieldAt) {
        return {titled_all(words.ask_at_names), static_cast<std::size_t>(profile.ask_at)};
    }
    // While the ask field is what the bubble shows, the chat is a line, so option 0 is the chosen
    // one.
    if (page == Page::Size && index == ASK_FIELD) {
        return {talk_opts(data, words).options, 0};
    }
    const pk::Slot* slot = slot_at(data, index);
    if (slot == nullptr) {
        return {};
    }
    switch (page) {
        case Page::Size: {
            if (slot->tile() == Tile::Chat) {
                TalkOpts talk = talk_opts(data, words);
                const auto at = position_of(talk.sizes, slot->size);
                // The added one skips the line option: a chat whose size is second in the list
                // (position 1) is option 2. A size not in the list leaves nothing chosen.
                return {std::move(talk.options), at ? std::optional(*at + 1) : std::nullopt};
            }
            const std::vector<pk::Size> all = sizes(data, sizing_kind(*slot));
            std::vector<Opt> options;
            for (const pk::Size s : all) {
                Opt opt{.title = size_name(words.texts, s.columns, s.rows, data.solved.columns),
                        .glyph = size_glyph(s.columns, s.rows)};
                std::string dims = times(s.columns, s.rows);
                // A size without a name of its own is titled by its dimensions already, so the
                // note is left out rather than saying the same twice.
                if (dims != opt.title) {
                    opt.note = std::move(dims);
                }
                options.push_back(std::move(opt));
            }
            return {std::move(options), position_of(all, slot->size)};
        }
        case Page::Lead:
            return {titled_all(words.lead_names), static_cast<std::size_t>(slot->lead)};
        case Page::Tint: {
            std::vector<Opt> options;
            for (std::size_t t = 0; t < words.tint_names.size(); ++t) {
                options.push_back(Opt{.title = words.tint_names[t],
                                      .glyph = tint_glyph(static_cast<std::uint8_t>(t))});
            }
            return {std::move(options), static_cast<std::size_t>(slot->tint)};
        }
        case Page::Urgency:
            // Options count from 0 and levels from 1, so level 3 marks option 2; `chosen_edit`
            // adds the one back.
            return {titled_all(words.urgency_names),
                    static_cast<std::size_t>(urgency_level(profile) - 1)};
        default:
            return {};
    }
}

RowWords row_words(const EditData& data, const BubbleWords& words, std::size_t index,
                   RowKind kind) {
    const pk::Slot* slot = slot_at(data, index);
    // Takes the value from the choice page itself, so the row and the marked option cannot
    // disagree. With nothing chosen, or an index past the list, the value is empty.
    const auto chosen_title = [&](Page page) {
        const Choices c = choices(data, words, index, page);
        return c.chosen && *c.chosen < c.options.size() ? c.options[*c.chosen].title
                                                        : std::string();
    };
    switch (kind) {
        case RowKind::Size: {
            // The size is worded from the slot directly and not through the options, so a size
            // that is no longer allowed still shows. The wording matches the titles of the size
            // page: dimensions for the chat, a name for other tiles.
            std::string value;
            if (index == ASK_FIELD) {
                value = words.field_line;
            } else if (slot != nullptr && slot->tile() == Tile::Chat) {
                value = times(slot->size.columns, slot->size.rows);
            } else if (slot != nullptr) {
                value = size_name(words.texts, slot->size.columns, slot->size.rows,
                                  data.solved.columns);
            }
            return {words.size, std::move(value)};
        }
        case RowKind::Lead:
            return {words.lead, chosen_title(Page::Lead)};
        case RowKind::Tint:
            return {words.tint, chosen_title(Page::Tint)};
        case RowKind::Urgency:
            return {words.urgency, chosen_title(Page::Urgency)};
        case RowKind::FieldAt:
            return {words.field_at, chosen_title(Page::FieldAt)};
        case RowKind::Icon:
            return {words.icon, {}};
        case RowKind::Gauge:
            return {words.gauge, {}};
        case RowKind::Opens:
            return {words.opens, {}};
        case RowKind::Urgent:
            return {words.urgent, {}};
        case RowKind::OnlyUrgent:
            return {words.only_urgent, {}};
        case RowKind::Settings: {
            // The card's module name fills the "helper" place in the button's text; a slot that is
            // gone leaves it empty.
            const std::string helper =
                slot != nullptr ? module_name(data, slot->card.module()) : std::string();
            return {fill(words.texts, words.settings_of, {{"helper", helper}}), {}};
        }
        case RowKind::ChatNote:
            return {data.talk ? words.chat_one : words.chat_brain, {}};
        case RowKind::FieldBrain:
            return {words.field_brain, {}};
        case RowKind::Remove:
            return {words.remove, {}};
    }
    return {};
}

bool toggle_state(const EditData& data, std::size_t index, RowKind kind) {
    const pk::Slot* slot = slot_at(data, index);
    if (slot == nullptr) {
        return false;
    }
    switch (kind) {
        case RowKind::Icon:
            return slot->icon;
        case RowKind::Gauge:
            return slot->gauge;
        // This state lives in the profile, which holds one card to open, and not in the slot. It
        // is on when the text of that card equals this slot's, so two slots with the same card
        // text both show it on.
        case RowKind::Opens: {
            const auto& open = profile_of(data).open;
            return open && open->text == slot->card.text;
        }
        case RowKind::Urgent:
            return slot->urgent;
        case RowKind::OnlyUrgent:
            return slot->only_urgent;
        default:
            return false;
    }
}

// Each branch checks the option against its range before it casts or indexes, so an index past the
// list sends nothing instead of an invalid value.
std::optional<PocketEdit> chosen_edit(const EditData& data, std::size_t index, Page page,
                                      std::size_t option) {
    const std::size_t p = target(data);
    if (page == Page::Size && index == ASK_FIELD) {
        const std::vector<pk::Size> chat = sizes(data, Tile::Chat);
        // Option 0 is the line the field already is, so it sends nothing. Option 1 turns the field
        // into a chat of the first size; the test for at least 1 comes first because `option - 1`
        // would wrap at 0.
        if (option >= 1 && option - 1 < chat.size()) {
            return ed::PocketEdit::ChatAt{p, chat[option - 1], room(data)};
        }
        return std::nullopt;
    }
    if (page == Page::FieldAt) {
        if (option <= 1) {
            return ed::PocketEdit::AskAt{p, static_cast<pk::AskAt>(option)};
        }
        return std::nullopt;
    }
    const pk::Slot* slot = slot_at(data, index);
    if (slot == nullptr) {
        return std::nullopt;
    }
    switch (page) {
        case Page::Size: {
            // For a chat, option 0 swaps it for the field. This return must stay ahead of the
            // `option - 1` below, which would wrap for 0.
            if (slot->tile() == Tile::Chat && option == 0) {
                return ed::PocketEdit::BarForChat{p};
            }
            const bool chat = slot->tile() == Tile::Chat;
            const std::vector<pk::Size> all = sizes(data, chat ? Tile::Chat : sizing_kind(*slot));
            // Undoes the shift that the line option causes: on a chat's page option 3 is `all[2]`,
            // on another tile's page it is `all[3]`.
            const std::size_t at = chat ? option - 1 : option;
            if (at < all.size()) {
                return ed::PocketEdit::Size{p, index, all[at], room(data)};
            }
            return std::nullopt;
        }
        case Page::Lead:
            if (option <= 1) {
                return ed::PocketEdit::Lead{p, index, static_cast<pk::Lead>(option)};
            }
            return std::nullopt;
        case Page::Tint:
            if (option <= 4) {
                return ed::PocketEdit::Tint{p, index, static_cast<pk::Tint>(option)};
            }
            return std::nullopt;
        case Page::Urgency:
            // Only the three levels listed: an index past the list sends nothing.
            if (option < 3) {
                return ed::PocketEdit::Urgency{p, static_cast<std::uint8_t>(option + 1)};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<PocketEdit> toggle_edit(const EditData& data, std::size_t index, RowKind kind,
                                      bool on) {
    const pk::Slot* slot = slot_at(data, index);
    if (slot == nullptr) {
        return std::nullopt;
    }
    const std::size_t p = target(data);
    switch (kind) {
        case RowKind::Icon:
            return ed::PocketEdit::Icon{p, index, on};
        case RowKind::Gauge:
            return ed::PocketEdit::Gauge{p, index, on};
        case RowKind::Opens:
            // Turning it on names this slot's card as the one the profile opens, and turning it
            // off sends no card at all.
            return ed::PocketEdit::Open{p, on ? std::optional(slot->card) : std::nullopt};
        case RowKind::Urgent:
            // The last two values are the urgent flag and the only-urgent flag. Flipping urgent
            // either way sends the second as off, so a choice that is not urgent is never sent as
            // only-urgent.
            return ed::PocketEdit::Choice{p, index, on, false};
        case RowKind::OnlyUrgent:
            // Urgent is sent as on along with this flag, since the row is listed only for a slot
            // that is urgent already.
            return ed::PocketEdit::Choice{p, index, true, on};
        default:
            return std::nullopt;
    }
}

std::optional<PocketEdit> remove_edit(const EditData& data, std::size_t index) {
    // The field is switched off by a profile edit of its own, as there is no slot to remove; hence
    // the test before the lookup.
    if (index == ASK_FIELD) {
        return ed::PocketEdit::AskField{target(data), false};
    }
    if (slot_at(data, index) == nullptr) {
        return std::nullopt;
    }
    return ed::PocketEdit::Remove{target(data), index};
}

std::optional<std::string> settings_target(const EditData& data, std::size_t index, RowKind kind) {
    // Answered before the slot lookup and without asking the catalogue, because the ask field has
    // no card to take a module from.
    if (kind == RowKind::FieldBrain) {
        return std::string("brain");
    }
    const pk::Slot* slot = slot_at(data, index);
    if (kind != RowKind::Settings || slot == nullptr) {
        return std::nullopt;
    }
    const std::string module = module_of(*slot);
    // A card can name a module that the catalogue does not list as available; there is then no
    // target to open.
    const bool listed = std::ranges::any_of(data.catalogue.available,
                                            [&](const auto& a) { return a.module == module; });
    return listed ? std::optional(module) : std::nullopt;
}

Head head_of(const EditData& data, const BubbleWords& words, std::size_t index) {
    if (index == ASK_FIELD) {
        return {words.field, {}};
    }
    const pk::Slot* slot = slot_at(data, index);
    if (slot == nullptr) {
        return {};
    }
    Head head{title_of(data, slot->card.text, words.texts), {}};
    // A slot without a place on the grid keeps the empty kicker.
    if (slot->at) {
        head.kicker = place_of(words.texts, slot->at->column, slot->at->row);
    }
    return head;
}

}  // namespace quenlo::ui::pocket::edit::bubble
