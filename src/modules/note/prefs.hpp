#pragma once
// The note's settings record, the section "note" of the settings file: the
// note itself lives there, so it is written as durably as every setting.

#include <cstdint>
#include <expected>
#include <string>

#include "base/json.hpp"

namespace quenlo::modules::note {

// The most characters (Unicode scalar values) a note keeps.
inline constexpr std::uint64_t limit = 280;

struct NotePrefs {
    bool on = true;
    std::string text;

    json::Value serialize() const;
    // Fields by name or in this order; a missing field keeps its default.
    [[nodiscard]] static std::expected<NotePrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const NotePrefs&, const NotePrefs&) = default;
};

}  // namespace quenlo::modules::note
