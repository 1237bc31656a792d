#pragma once
// The agents module's settings record, the section "agents".

#include <expected>
#include <string>

#include "base/json.hpp"

namespace quenlo::modules::agents {

struct AgentsPrefs {
    bool on = true;
    bool claude = true;  // follow Claude Code
    bool codex = true;   // follow Codex

    json::Value serialize() const;
    // Fields by name or in this order; a missing field keeps its default.
    [[nodiscard]] static std::expected<AgentsPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const AgentsPrefs&, const AgentsPrefs&) = default;
};

}  // namespace quenlo::modules::agents
