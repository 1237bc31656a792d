/*
 * Builds a closure that runs the edit-ending callback ahead of any input that is not text, then
 * forwards the input; an empty callback is skipped.
 */
#include "ui/detail/settings/sending.hpp"

#include <utility>
#include <variant>

namespace quenlo::ui::settings_page {

Send sending(std::function<void()> end_edit, Send send) {
    return [end_edit = std::move(end_edit), send = std::move(send)](std::string_view module,
                                                                    module::Input input) {
        if (!std::holds_alternative<module::Text>(input.value) && end_edit)
            end_edit();
        if (send)
            send(module, std::move(input));
    };
}

}  // namespace quenlo::ui::settings_page
