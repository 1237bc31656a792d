#pragma once
// The pointers of every value in a JSON document, containers included,
// found without recursion: the damaged-file tests pick the value to change
// from these.

#include <nlohmann/json.hpp>
#include <vector>

namespace quenlo::test {

inline std::vector<nlohmann::json::json_pointer> all_values(const nlohmann::json& document) {
    using Pointer = nlohmann::json::json_pointer;
    std::vector<Pointer> out;
    std::vector<Pointer> stack{Pointer()};
    while (!stack.empty()) {
        const Pointer at = stack.back();
        stack.pop_back();
        out.push_back(at);
        const nlohmann::json& value = document[at];
        if (value.is_object()) {
            for (const auto& [key, item] : value.items())
                stack.push_back(at / key);
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                stack.push_back(at / i);
        }
    }
    return out;
}

}  // namespace quenlo::test
