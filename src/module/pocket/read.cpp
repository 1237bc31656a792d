/*
 * Reads stored values into pocket types, replacing what does not fit with a default where one
 * exists. `slot_from_json` walks the record through `each_field`, which gives objects and arrays
 * the same field numbers, and hands the single values to the smaller readers. Those report
 * nothing, so a bad cell or size costs only itself, while a bad card or flag costs the whole slot.
 */
#include "module/pocket/read.hpp"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace quenlo::module::pocket {

namespace {

using nlohmann::json;

// The order is both the layout of a slot stored as an array and the case numbers in
// `slot_from_json`. Moving a key would make stored arrays read into the wrong fields.
constexpr std::array<std::string_view, 9> SLOT_KEYS{"card", "at",    "size",   "lead",       "icon",
                                                    "tint", "gauge", "urgent", "only_urgent"};

}  // namespace

std::optional<std::uint8_t> byte_of(const json& value) {
    // The library counts unsigned numbers as integers too, so this test comes first; otherwise a
    // huge value would be read as signed. 256, -1 and 7.0 all give none.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= 255)
            return static_cast<std::uint8_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= 0 && n <= 255)
            return static_cast<std::uint8_t>(n);
    }
    return std::nullopt;
}

Grid grid_of(const json& value) {
    if (!value.is_string())
        return Grid{};
    return Grid::from_code(value.get_ref<const std::string&>()).value_or(Grid{});
}

Size size_of(const json& value) {
    if (!value.is_string())
        return Size{};
    return Size::from_code(value.get_ref<const std::string&>()).value_or(Size{});
}

std::optional<At> lenient_at(const json& value) {
    if (value.is_string())
        return At::from_code(value.get_ref<const std::string&>());
    if (!value.is_object())
        return std::nullopt;
    const auto column = value.find("column");
    const auto row = value.find("row");
    // Half a cell is of no use: if either number is missing or out of range, the slot counts as
    // not placed.
    if (column == value.end() || row == value.end())
        return std::nullopt;
    const auto c = byte_of(*column);
    const auto r = byte_of(*row);
    if (!c || !r)
        return std::nullopt;
    return At{*c, *r};
}

std::expected<Slot, std::string> slot_from_json(const json& value) {
    Slot slot;
    std::string trouble;
    // Only the first trouble is kept. Reading goes on after it, but the half-read slot is not
    // returned.
    const auto flag = [&](const json& v, bool& into, std::string_view key) {
        if (v.is_boolean()) {
            into = v.get<bool>();
        } else if (trouble.empty()) {
            trouble = fmt::format("its \"{}\" is not true or false", key);
        }
    };
    const bool shaped = each_field(value, SLOT_KEYS, [&](std::size_t i, const json& v) {
        switch (i) {
            case 0:
                if (v.is_string()) {
                    slot.card = CardId(v.get<std::string>());
                } else if (trouble.empty()) {
                    trouble = "its \"card\" is not a string";
                }
                break;
            // An unreadable place means not placed and raises no trouble; size, lead and tint
            // likewise fall back to defaults.
            case 1:
                slot.at = lenient_at(v);
                break;
            case 2:
                slot.size = size_of(v);
                break;
            case 3:
                slot.lead = code_word<Lead>(v);
                break;
            case 4:
                flag(v, slot.icon, "icon");
                break;
            case 5:
                slot.tint = code_word<Tint>(v);
                break;
            case 6:
                flag(v, slot.gauge, "gauge");
                break;
            case 7:
                flag(v, slot.urgent, "urgent");
                break;
            default:
                flag(v, slot.only_urgent, "only_urgent");
                break;
        }
    });
    // Also reached for an array of more than nine values. A missing key is no trouble: that field
    // keeps the default of `Slot`.
    if (!shaped)
        return std::unexpected(std::string("it is neither an object nor a short list"));
    if (!trouble.empty())
        return std::unexpected(trouble);
    return slot;
}

}  // namespace quenlo::module::pocket
