/*
 * Judges possible changes of the grid against the profile and the screen's room, and turns an
 * allowed one into an edit. templates() and steps() do the judging, and the note functions put
 * their results into words. No state is kept between calls: step_edit and template_edit work the
 * limits out again from the data they are given, not from what was shown before.
 */
#include "ui/pocket/edit/grid/offers.hpp"

#include <algorithm>
#include <string>

#include "module/pocket/place.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/model.hpp"

namespace quenlo::ui::pocket::edit::grid {

namespace mp = module::pocket;

namespace {

// The profile's chat card where it stands on the grid, if it does.
std::optional<mp::templates::Chat> chat_place(const mp::Profile& profile) {
    const auto chat = profile.chat();
    // A chat card that stands off the grid counts like no chat card, so such a profile can match a
    // template without a chat.
    if (!chat || !profile.slots[*chat].at) {
        return std::nullopt;
    }
    const mp::Slot& slot = profile.slots[*chat];
    return mp::templates::Chat{*slot.at, slot.size};
}

std::string takes_out(const EditData& data, const EditTexts& texts, const GridWords& words,
                      const std::vector<mp::Slot>& slots) {
    const std::string cards = names_of(data, slots, texts);
    return fill(texts, words.removes, {{"cards", cards}});
}

}  // namespace

std::vector<Offered> templates(const EditData& data) {
    const mp::Profile& profile = profile_of(data);
    const mp::Grid room = room_of(data);
    const auto chat = chat_place(profile);
    std::vector<Offered> out;
    out.reserve(mp::templates::ALL.size());
    for (const auto& t : mp::templates::ALL) {
        Offered o;
        o.tmpl = t;
        o.fits = t.columns <= room.columns && t.rows <= room.rows;
        o.needs_brain = t.chat.has_value() && !data.talk;
        // Only a template that can be chosen is planned. For the others an empty left_out does not
        // mean that nothing would be lost, so template_note tests fits and needs_brain first.
        if (o.fits && !o.needs_brain) {
            o.left_out = mp::templates::plan(profile, t).second;
        }
        const bool same_grid = t.columns == profile.grid.columns && t.rows == profile.grid.rows;
        // An equal grid is not enough: with a chat on the grid, the template's chat must have the
        // same cell and span; with none there, the template must have no chat either.
        o.matches = same_grid && (chat ? t.chat == chat : !t.chat);
        out.push_back(std::move(o));
    }
    return out;
}

Steps steps(const EditData& data) {
    const mp::Profile& profile = profile_of(data);
    const mp::Grid room = room_of(data);
    const std::uint8_t c = profile.grid.columns;
    const std::uint8_t r = profile.grid.rows;
    Steps s;
    s.columns = c;
    s.rows = r;
    // With one column, c - 1 would ask for a grid of none, so nothing is tried and the list stays
    // empty.
    if (c >= 2) {
        s.fewer_columns_out = mp::place::fit_into(profile.slots, c - 1, r).second;
    }
    if (r >= 2) {
        s.fewer_rows_out = mp::place::fit_into(profile.slots, c, r - 1).second;
    }
    s.can_fewer_columns = c > 1;
    // The smaller of room and model limit decides: with room for 7 columns and a limit of 5, a
    // grid of 4 may grow and one of 5 may not. A profile already wider than the room can only
    // shrink.
    s.can_more_columns = c < std::min(room.columns, mp::MAX_COLUMNS);
    s.can_fewer_rows = r > 1;
    s.can_more_rows = r < std::min(room.rows, mp::MAX_ROWS);
    return s;
}

std::string template_name(const GridWords& words, const mp::templates::Template& tmpl) {
    for (const auto& [code, name] : words.chat_templates) {
        if (code == tmpl.code) {
            return name;
        }
    }
    return times(tmpl.columns, tmpl.rows);
}

std::string template_note(const EditData& data, const EditTexts& texts, const GridWords& words,
                          const Offered& offered) {
    // The first reason that applies wins, so a template that is too big and also needs the brain
    // is called too big.
    if (!offered.fits) {
        return words.too_big;
    }
    if (offered.needs_brain) {
        return words.chat_brain;
    }
    if (!offered.left_out.empty()) {
        return takes_out(data, texts, words, offered.left_out);
    }
    const auto& t = offered.tmpl;
    if (!t.chat) {
        return fill(texts, words.template_cards,
                    {{"columns", std::to_string(t.columns)}, {"rows", std::to_string(t.rows)}});
    }
    return fill(texts, words.template_chat, {{"grid", times(t.columns, t.rows)}});
}

std::vector<std::string> removal_notes(const EditData& data, const EditTexts& texts,
                                       const GridWords& words) {
    const Steps s = steps(data);
    std::vector<std::string> out;
    const auto note = [&](const std::string& label, const std::vector<mp::Slot>& slots) {
        out.push_back(label + " \u00b7 " + takes_out(data, texts, words, slots));
    };
    if (s.can_fewer_columns && !s.fewer_columns_out.empty()) {
        note(words.fewer_columns, s.fewer_columns_out);
    }
    if (s.can_fewer_rows && !s.fewer_rows_out.empty()) {
        note(words.fewer_rows, s.fewer_rows_out);
    }
    return out;
}

std::string room_note(const EditData& data, const EditTexts& texts, const GridWords& words) {
    const mp::Grid room = room_of(data);
    return fill(texts, words.room, {{"grid", times(room.columns, room.rows)}});
}

std::optional<PocketEdit> step_edit(const EditData& data, Dimension dimension, int step) {
    const Steps s = steps(data);
    const bool columns = dimension == Dimension::Columns;
    const bool allowed = step > 0 ? (columns ? s.can_more_columns : s.can_more_rows)
                                  : (columns ? s.can_fewer_columns : s.can_fewer_rows);
    // The sum is an int, so a value below 0 or above 255 is caught here, before the cast to eight
    // bits could wrap it round.
    const int value = (columns ? s.columns : s.rows) + step;
    if (!allowed || value < 0 || value > 255) {
        return std::nullopt;
    }
    mp::Grid grid{s.columns, s.rows};
    (columns ? grid.columns : grid.rows) = static_cast<std::uint8_t>(value);
    return PocketEdit(PocketEdit::Grid{current_of(data), grid});
}

std::optional<PocketEdit> mode_edit(const EditData& data, std::size_t choice) {
    if (choice > 1) {
        return std::nullopt;
    }
    const auto mode = choice == 0 ? mp::GridMode::Free : mp::GridMode::Fixed;
    return PocketEdit(PocketEdit::GridMode{current_of(data), mode});
}

std::optional<PocketEdit> template_edit(const EditData& data, std::size_t choice) {
    // choice counts in the order templates() gives, and its bound is tested before the entry is
    // read.
    const std::vector<Offered> offered = templates(data);
    if (choice >= offered.size() || !offered[choice].fits || offered[choice].needs_brain) {
        return std::nullopt;
    }
    return PocketEdit(PocketEdit::Template{current_of(data), offered[choice].tmpl});
}

// A template as a small picture: its cells in a 30 x 20 box, the chat's
// cells as one block.
std::vector<design::schematic::Mark> template_marks(const mp::templates::Template& t) {
    using design::schematic::Mark;
    std::vector<Mark> marks;
    const double columns = std::max<double>(t.columns, 1);
    const double rows = std::max<double>(t.rows, 1);
    constexpr double gap = 1.5;
    // Gaps lie only between cells: three columns share 30 - 2 * 1.5 = 27, so each is 9 wide and
    // they start at 0, 10.5 and 21, the last ending at 30.
    const double cw = (30 - gap * (columns - 1)) / columns;
    const double ch = (20 - gap * (rows - 1)) / rows;
    const auto in_chat = [&](int c, int r) {
        return t.chat && c >= t.chat->at.column && c < t.chat->at.column + t.chat->size.columns &&
               r >= t.chat->at.row && r < t.chat->at.row + t.chat->size.rows;
    };
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            if (!in_chat(c, r)) {
                marks.push_back({2, 0, c * (cw + gap), r * (ch + gap), cw, ch});
            }
        }
    }
    if (t.chat) {
        const double x = t.chat->at.column * (cw + gap);
        const double y = t.chat->at.row * (ch + gap);
        // The block covers the gaps between its cells but not the one after the last: two columns
        // of 9 give 2 * 10.5 - 1.5 = 19.5.
        marks.push_back({0, 0, x, y, t.chat->size.columns * (cw + gap) - gap,
                         t.chat->size.rows * (ch + gap) - gap});
    }
    return marks;
}

}  // namespace quenlo::ui::pocket::edit::grid
