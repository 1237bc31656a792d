/*
 * Turns the catalogue, the shown profile and a search text into headed groups of entries, and
 * works out how the tiles read, where they lie and how the arrow keys move over them. The
 * functions keep no state between calls; what ties them together is the flat index, an entry's
 * position counted through the groups in order. groups() builds the entries, counts() reduces them
 * to group sizes, and rows() and arrange() number tiles from those sizes in that same order.
 * Reordering entries in one place therefore means reordering them everywhere.
 */
#include "ui/pocket/edit/picker/list.hpp"

#include <QString>
#include <algorithm>
#include <cmath>

#include "module/pocket/place.hpp"
#include "ui/pocket/edit/data.hpp"

namespace quenlo::ui::pocket::edit::picker {

namespace {

namespace pk = module::pocket;
using design::icons::Icon;

constexpr std::string_view CHAT = "pocket/chat";
constexpr std::string_view CHOICE = "pocket/choice";

// Expects a lower-case UTF-16 unit, so capitals are absent from the cases; folded() lowers the
// text first. Each unit maps to exactly one unit, which lets folded() rewrite its string in place.
char16_t base_letter(char16_t c) {
    switch (c) {
        case u'à':
        case u'á':
        case u'â':
        case u'ã':
        case u'ä':
            return u'a';
        case u'ç':
            return u'c';
        case u'è':
        case u'é':
        case u'ê':
        case u'ë':
            return u'e';
        case u'ì':
        case u'í':
        case u'î':
        case u'ï':
            return u'i';
        case u'ñ':
            return u'n';
        case u'ò':
        case u'ó':
        case u'ô':
        case u'õ':
        case u'ö':
            return u'o';
        case u'ù':
        case u'ú':
        case u'û':
        case u'ü':
            return u'u';
        case u'ÿ':
            return u'y';
        case u'\u2019':
            return u'\'';
        default:
            return c;
    }
}

std::string fill_one(std::string_view text, std::string_view name, std::string_view place,
                     std::string_view value) {
    const std::array<i18n::Place, 1> places{i18n::Place{place, value}};
    return i18n::fill_places(text, name, places);
}

// An empty needle matches whatever the texts are, so an empty search lists everything. The needle
// must already be folded, since only the texts are folded on the way.
bool any_match(std::string_view needle, std::initializer_list<std::string_view> texts) {
    return needle.empty() ||
           std::ranges::any_of(texts, [&](std::string_view t) { return matches(t, needle); });
}

// The first pair with the module's id decides. A number outside the icon table gives no icon
// instead of being cast to an enum value that does not exist.
std::optional<Icon> icon_of(const Catalogue& catalogue, std::string_view module) {
    for (const auto& [id, number] : catalogue.icons) {
        if (id == module) {
            if (number < design::icons::ICON_COUNT) {
                return static_cast<Icon>(number);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A module without a shelf of its own lands on Tools, so its cards still get a heading.
module::ui::Shelf shelf_of(const Catalogue& catalogue, std::string_view module) {
    for (const auto& [id, shelf] : catalogue.shelves) {
        if (id == module) {
            return shelf;
        }
    }
    return module::ui::Shelf::Tools;
}

// The pointer leads into the catalogue itself and holds only as long as that catalogue is neither
// changed nor destroyed; null means the module has no note.
const std::string* note_of(const Catalogue& catalogue, std::string_view module) {
    for (const auto& [id, note] : catalogue.services) {
        if (id == module) {
            return &note;
        }
    }
    return nullptr;
}

// Returns nothing when the search misses both the chat's and the ask field's words. Otherwise one
// entry covers both, since picking it yields the same PickChat either way.
std::optional<Entry> chat_entry(const EditData& data, const PickerWords& words,
                                std::string_view needle, const Target& target) {
    if (!any_match(needle, {words.chat, words.chat_note, words.field, words.field_note})) {
        return std::nullopt;
    }
    const pk::Profile& profile = profile_of(data);
    const bool held =
        std::ranges::any_of(profile.slots, [](const pk::Slot& s) { return s.card.base() == CHAT; });
    // Room matters only when the profile already has the chat card or the ask field and the target
    // names a place. The placement is tried and its result dropped: the profile is read, not
    // changed. With neither present, the pick needs no grid space and stays possible on a full
    // grid.
    bool fits = true;
    if ((held || profile.ask_field) && target.kind != Target::Kind::None) {
        const PutAt at = put_at(target, profile.grid.columns);
        const pk::Grid room{data.room.columns, data.room.rows};
        fits = pk::place::put(profile, pk::CardId::chat(), at.at, at.grow, room).has_value();
    }
    // The order of these cases sets which reason wins. For example, with the chat held, talk
    // available and no room at the target, the note is no_room_chat and the entry is disabled;
    // without talk, chat_brain is shown whatever the room.
    std::string note;
    if (!data.talk) {
        note = words.chat_brain;
    } else if (!held && !profile.ask_field) {
        note = words.field_note;
    } else if (!fits) {
        note = words.no_room_chat;
    } else if (held) {
        note = words.comes_here;
    } else {
        note = words.chat_note;
    }
    return Entry{.title = words.chat,
                 .note = std::move(note),
                 .pick = PickChat{},
                 .held = held,
                 .enabled = data.talk && fits,
                 .icon = Icon::Chat};
}

std::optional<Entry> choice_entry(const PickerWords& words, std::string_view needle) {
    if (!any_match(needle, {words.choice, words.choice_note})) {
        return std::nullopt;
    }
    return Entry{.title = words.choice,
                 .note = words.choice_note,
                 .pick = PickChoice{},
                 .icon = Icon::YourDay};
}

Entry card_entry(const EditData& data, const PickerWords& words, const pk::Available& card) {
    const pk::Profile& profile = profile_of(data);
    // Compares the full card id, not its base, so another card with the same base does not count
    // as held.
    const auto slot = std::ranges::find_if(
        profile.slots, [&](const pk::Slot& s) { return s.card.text == card.id.text; });
    const bool held = slot != profile.slots.end();
    Entry entry{.title = card.title, .pick = PickCard{card.id}, .held = held};
    // A slot without a position is a card the profile has but does not place on this grid; it
    // still counts as held and gets a note of its own.
    if (held && !slot->at) {
        entry.note = words.off_here;
    } else if (held) {
        entry.note = words.comes_here;
    } else if (card.on) {
        entry.note = card.about;
    } else {
        // Reached only when the card is not held and its module is off. The note then says that
        // picking turns the module on and, if the catalogue has a service note, adds what it gets
        // access to.
        entry.off = true;
        entry.note = words.turns_on;
        if (const std::string* what = note_of(data.catalogue, card.module)) {
            entry.note += " \u00b7 " + fill_one(words.access, words.name, "what", *what);
        }
    }
    // The first offer for the card settles it. An empty value is left unset, so that tile() falls
    // back to the note instead of showing a blank line.
    for (const Offer& offer : data.catalogue.offers) {
        if (offer.card.text == card.id.text) {
            if (!offer.value.empty()) {
                entry.value = offer.value;
            }
            break;
        }
    }
    entry.icon = icon_of(data.catalogue, card.module);
    return entry;
}

}  // namespace

// Lowering comes before the letter mapping, so "É" becomes "é" and then "e". QString does the
// lowering because it works on Unicode letters, not on single bytes of UTF-8.
std::string folded(std::string_view text) {
    QString lower = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
    for (QChar& c : lower) {
        c = QChar(base_letter(c.unicode()));
    }
    return lower.toStdString();
}

// A plain substring test: "Café" is found by "cafe" or "af". A needle still holding "É" would find
// nothing, because the folded text no longer contains that letter.
bool matches(std::string_view text, std::string_view needle) {
    return folded(text).find(needle) != std::string::npos;
}

std::vector<Group> groups(const EditData& data, const PickerWords& words, std::string_view search,
                          const Target& target) {
    // Trimming before folding makes a search of blanks equal to an empty one, so it lists
    // everything.
    const QString trimmed =
        QString::fromUtf8(search.data(), static_cast<qsizetype>(search.size())).trimmed();
    const std::string needle = folded(trimmed.toStdString());
    std::vector<Group> out;
    Group places{.heading = words.places, .entries = {}};
    if (auto chat = chat_entry(data, words, needle, target)) {
        places.entries.push_back(std::move(*chat));
    }
    if (auto choice = choice_entry(words, needle)) {
        places.entries.push_back(std::move(*choice));
    }
    if (!places.entries.empty()) {
        out.push_back(std::move(places));
    }
    // The shelf's enum value is used as an index into shelf_names, so the names must stand in enum
    // order, and a card whose shelf lies past the end is not listed. Within a shelf, cards keep
    // the catalogue's order.
    for (std::size_t shelf = 0; shelf < words.shelf_names.size(); ++shelf) {
        Group group{.heading = words.shelf_names[shelf], .entries = {}};
        for (const pk::Available& card : data.catalogue.available) {
            const std::string_view base = card.id.base();
            // The chat and the choice tile already stand under Places; skipping them here keeps
            // them from appearing twice.
            if (static_cast<std::size_t>(shelf_of(data.catalogue, card.module)) != shelf ||
                base == CHAT || base == CHOICE) {
                continue;
            }
            if (!any_match(needle, {card.title, card.module_name, card.about})) {
                continue;
            }
            group.entries.push_back(card_entry(data, words, card));
        }
        if (!group.entries.empty()) {
            out.push_back(std::move(group));
        }
    }
    return out;
}

std::vector<Entry> flat(const std::vector<Group>& groups) {
    std::vector<Entry> out;
    for (const Group& g : groups) {
        out.insert(out.end(), g.entries.begin(), g.entries.end());
    }
    return out;
}

std::vector<std::size_t> counts(const std::vector<Group>& groups) {
    std::vector<std::size_t> out;
    out.reserve(groups.size());
    for (const Group& g : groups) {
        out.push_back(g.entries.size());
    }
    return out;
}

TileRow tile(const Entry& entry, const PickerWords& words) {
    const bool card = std::holds_alternative<PickCard>(entry.pick);
    TileRow row;
    row.title = entry.title;
    // The live value shows only on a card that is neither held nor off. In those two states the
    // note tells what picking would do, and that must not be hidden behind a value.
    row.note = entry.value && card && !entry.held && !entry.off ? *entry.value : entry.note;
    row.badge = entry.held ? words.held : std::string();
    row.note_accent = entry.off;
    row.ring_dashed = !card;
    row.icon = entry.icon;
    return row;
}

std::string spoken(const TileRow& row) {
    std::string out;
    for (const std::string* part : {&row.title, &row.badge, &row.note}) {
        if (part->empty()) {
            continue;
        }
        if (!out.empty()) {
            out += ", ";
        }
        out += *part;
    }
    return out;
}

NavRows rows(const std::vector<std::size_t>& counts, std::size_t per_row) {
    // At least one per row: with 0 the loop below would not advance. Counts {2, 4} at three per
    // row give {0, 1}, {2, 3, 4}, {5}; a new group starts a new row even when the last one has
    // space.
    const std::size_t n = std::max<std::size_t>(per_row, 1);
    NavRows out;
    std::size_t next = 0;
    for (const std::size_t count : counts) {
        for (std::size_t taken = 0; taken < count; taken += n) {
            std::vector<std::size_t> row;
            for (std::size_t k = taken; k < std::min(count, taken + n); ++k) {
                row.push_back(next + k);
            }
            out.push_back(std::move(row));
        }
        next += count;
    }
    return out;
}

std::size_t step(const std::vector<bool>& enabled, const NavRows& rows, std::size_t current,
                 Step direction) {
    const auto on = [&](std::size_t i) { return i < enabled.size() && enabled[i]; };
    // Next and Previous run along the flat order, across rows and groups, skip disabled entries
    // and stop at the ends without wrapping.
    if (direction == Step::Next) {
        for (std::size_t i = current + 1; i < enabled.size(); ++i) {
            if (on(i)) {
                return i;
            }
        }
        return current;
    }
    if (direction == Step::Previous) {
        for (std::size_t i = current; i-- > 0;) {
            if (on(i)) {
                return i;
            }
        }
        return current;
    }
    // Up and Down need the row and column of the current tile; at equal to rows.size() means it is
    // in no row, and the selection then stays put.
    std::size_t at = rows.size();
    std::size_t k = 0;
    for (std::size_t r = 0; r < rows.size() && at == rows.size(); ++r) {
        const auto found = std::ranges::find(rows[r], current);
        if (found != rows[r].end()) {
            at = r;
            k = static_cast<std::size_t>(found - rows[r].begin());
        }
    }
    if (at == rows.size()) {
        return current;
    }
    const auto best_in = [&](const std::vector<std::size_t>& row) -> std::optional<std::size_t> {
        if (row.empty()) {
            return std::nullopt;
        }
        // The column is clamped to a shorter row: from column 2 into a row of one tile, m is 0.
        const std::size_t m = std::min(k, row.size() - 1);
        std::vector<std::size_t> order(row.size());
        for (std::size_t p = 0; p < row.size(); ++p) {
            order[p] = p;
        }
        // Positions are tried by distance from m, and the stable sort sends ties to the left: m =
        // 1 in a row of three gives 1, 0, 2. The differences are taken larger minus smaller
        // because the indexes are unsigned.
        std::ranges::stable_sort(order, [m](std::size_t a, std::size_t b) {
            const auto da = a > m ? a - m : m - a;
            const auto db = b > m ? b - m : m - b;
            return da < db;
        });
        for (const std::size_t p : order) {
            if (on(row[p])) {
                return row[p];
            }
        }
        return std::nullopt;
    };
    if (direction == Step::Down) {
        // A row with nothing enabled is passed over, so the search goes on to the next one further
        // away.
        for (std::size_t r = at + 1; r < rows.size(); ++r) {
            if (const auto found = best_in(rows[r])) {
                return *found;
            }
        }
    } else {
        for (std::size_t r = at; r-- > 0;) {
            if (const auto found = best_in(rows[r])) {
                return *found;
            }
        }
    }
    return current;
}

double tile_width(double width) {
    // Takes off 4 points at either side and two gaps of 10: a list 328 wide gives tiles of 100.
    // The test below turns NaN and tiny widths into 1.
    const double t = std::floor((width - 8 - 20) / 3);
    return std::isnan(t) || t <= 1 ? 1 : t;
}

// The heights must have been measured at tile_width(width), in flat order; a missing one counts as
// 0. With width 328 and one group of four tiles 50 high, the heading band starts at 4, the rows at
// 32 and 92, and the height is 146.
Arranged arrange(const std::vector<std::size_t>& counts, const std::vector<double>& heights,
                 double width) {
    Arranged out;
    if (counts.empty()) {
        out.height = 8;
        return out;
    }
    const double t = tile_width(width);
    const auto height_of = [&](std::size_t i) { return i < heights.size() ? heights[i] : 0.0; };
    double y = 4;
    std::size_t next = 0;
    for (std::size_t g = 0; g < counts.size(); ++g) {
        if (g > 0) {
            y += 8;
        }
        out.headings.push_back(y);
        y += 28;
        for (std::size_t taken = 0; taken < counts[g]; taken += 3) {
            if (taken > 0) {
                y += 10;
            }
            const std::size_t end = std::min(counts[g], taken + 3);
            // Tiles in a row share the tallest one's height, so their lower edges line up.
            double h = 0;
            for (std::size_t k = taken; k < end; ++k) {
                h = std::max(h, height_of(next + k));
            }
            for (std::size_t k = taken; k < end; ++k) {
                const auto j = static_cast<double>(k - taken);
                out.tiles.emplace_back((t + 10) * j + 4, y, t, h);
            }
            y += h;
        }
        next += counts[g];
    }
    out.height = y + 4;
    return out;
}

}  // namespace quenlo::ui::pocket::edit::picker
