#pragma once
// The updates module's settings record, the section "updates". Updates come
// from the package manager here, so there is nothing to choose yet: the
// record holds no field, and any section that is an object or an array reads.

#include <expected>
#include <string>

#include "base/json.hpp"

namespace quenlo::modules::updates {

struct UpdatesPrefs {
    json::Value serialize() const { return json::Value::object(); }
    [[nodiscard]] static std::expected<UpdatesPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const UpdatesPrefs&, const UpdatesPrefs&) = default;
};

}  // namespace quenlo::modules::updates
