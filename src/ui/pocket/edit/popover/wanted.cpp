/*
 * Compares popover wishes by value, to tell whether a new wish changes anything, whether a tool
 * opens or closes its popover, and whether an open view survives a layout pass. These decisions
 * share one comparison, which reads only the fields that the wish's kind uses.
 */
#include "ui/pocket/edit/popover/wanted.hpp"

namespace quenlo::ui::pocket::edit::popover {

bool Target::same(const Target& other) const {
    if (kind != other.kind || first != other.first) {
        return false;
    }
    return kind != Kind::Cell || second == other.second;
}

module::pocket::At Target::cell(std::uint8_t grid_columns) const {
    switch (kind) {
        case Kind::Cell:
            return {first, second};
        case Kind::Top:
            return {first, 0};
        case Kind::Right:
            break;
    }
    // Columns count from 0, so the grid's column count names the column just past the last: row 2
    // beside 4 columns gives {4, 2}.
    return {grid_columns, first};
}

bool same(const Wanted& a, const Wanted& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case PopKind::Picker:
            return a.target.same(b.target);
        case PopKind::Bubble:
            return a.slot == b.slot;
        case PopKind::Grid:
        case PopKind::Keys:
            break;
    }
    return true;
}

bool changes_nothing(const std::optional<Wanted>& now, const std::optional<Wanted>& next) {
    if (!now || !next) {
        return !now && !next;
    }
    return same(*now, *next);
}

std::optional<Wanted> toggled(const std::optional<Wanted>& now, Wanted kind) {
    if (now && same(*now, kind)) {
        return std::nullopt;
    }
    return kind;
}

Keep keep_or_rebuild(const std::optional<BuiltFor>& built, const Wanted& wanted, std::uint8_t page,
                     const module::pocket::Pocket& pocket) {
    // The empty case must come first, since the tests after it read through `built`.
    if (!built || !same(built->wanted, wanted) || built->page != page) {
        return Keep::Rebuild;
    }
    if (wanted.kind == PopKind::Picker) {
        return Keep::Update;
    }
    return built->pocket == pocket ? Keep::Stay : Keep::Rebuild;
}

}  // namespace quenlo::ui::pocket::edit::popover
