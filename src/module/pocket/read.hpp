#pragma once
// Lenient readers of the pocket's stored values: code words, grid and size
// texts, cells and whole slots. None of them fails except the slot reader,
// which can say that a slot cannot be read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "module/pocket/slot.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::module::pocket {

// Reads a record given as an object (by key) or as an array (by position in
// `keys`); `field(index, value)` sees each present value. False when the
// value is neither or the array is longer than the keys.
template <std::size_t N, class Field>
bool each_field(const nlohmann::json& value, const std::array<std::string_view, N>& keys,
                Field&& field) {
    if (value.is_object()) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto it = value.find(keys[i]);
            if (it != value.end())
                field(i, *it);
        }
        return true;
    }
    if (value.is_array()) {
        if (value.size() > N)
            return false;
        for (std::size_t i = 0; i < value.size(); ++i)
            field(i, value[i]);
        return true;
    }
    return false;
}

// A code word of the enumeration `E`; anything else, or a value that is not a
// string, gives `fallback` (the type's default).
template <class E>
E code_word(const nlohmann::json& value, E fallback = E{}) {
    if (!value.is_string())
        return fallback;
    return from_code<E>(value.get_ref<const std::string&>()).value_or(fallback);
}

// A stored "grid": a grid text, else 2 x 2.
Grid grid_of(const nlohmann::json& value);
// A stored "size": a size text with neither number 0, else 1 x 1.
Size size_of(const nlohmann::json& value);
// A stored "at": a cell text, or an object with whole "column" and "row"
// 0..255; anything else gives not placed.
std::optional<At> lenient_at(const nlohmann::json& value);

// A JSON number written as a whole number from 0 to 255 (no fraction or exponent).
std::optional<std::uint8_t> byte_of(const nlohmann::json& value);

// One stored slot: an object, or an array of its values by position in the
// order card, at, size, lead, icon, tint, gauge, urgent, only_urgent. The
// error names what could not be read.
[[nodiscard]] std::expected<Slot, std::string> slot_from_json(const nlohmann::json& value);

}  // namespace quenlo::module::pocket
