#pragma once
// The shelf's settings record, the section "shelf" of the settings file.

#include <expected>
#include <string>

#include "base/json.hpp"

namespace quenlo::modules::shelf {

struct ShelfPrefs {
    bool on = true;     // things dropped on the creature are kept
    bool texts = true;  // links and plain text are taken too, not only files

    json::Value serialize() const;
    // Fields by name or in this order; a missing field keeps its default.
    [[nodiscard]] static std::expected<ShelfPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const ShelfPrefs&, const ShelfPrefs&) = default;
};

}  // namespace quenlo::modules::shelf
