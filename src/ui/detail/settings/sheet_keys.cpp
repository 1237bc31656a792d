#include "ui/detail/settings/sheet_keys.hpp"

namespace quenlo::ui::settings_page::sheet {

std::optional<std::size_t> first_focus(const std::vector<bool>& enabled,
                                       std::optional<std::size_t> chosen) {
    if (chosen && *chosen < enabled.size() && enabled[*chosen])
        return chosen;
    for (std::size_t i = 0; i < enabled.size(); ++i)
        if (enabled[i])
            return i;
    return std::nullopt;
}

std::optional<std::size_t> step(const std::vector<bool>& enabled,
                                std::optional<std::size_t> focused, int by) {
    const std::size_t n = enabled.size();
    if (n == 0)
        return std::nullopt;
    const bool forward = by >= 0;
    // From no row: just before the first (forward) or just after the last
    // (back), which the wrap-around makes the last and the first.
    std::size_t at = focused && *focused < n ? *focused : (forward ? n - 1 : 0);
    for (std::size_t tried = 0; tried < n; ++tried) {
        at = forward ? (at + 1) % n : (at + n - 1) % n;
        if (enabled[at])
            return at;
    }
    return std::nullopt;
}

}  // namespace quenlo::ui::settings_page::sheet
