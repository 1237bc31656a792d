#pragma once
// The conversation page's fourteen texts, looked up afresh on every render in
// the creature's voice and the form of address.

#include <string>

#include "base/i18n.hpp"

namespace quenlo::ui::talk_page {

struct Words {
    std::string you;
    std::string name;  // the creature's
    std::string thinking;
    std::string empty;  // a conversation with nothing said yet
    std::string send;
    std::string fresh;  // the new-conversation button
    std::string past;   // the past-conversations button
    std::string back;   // the same button while the list shows
    std::string forget;
    std::string no_past;
    std::string copy;
    std::string sources;
    std::string too_long;  // under a question too long to send
    std::string cut;       // under a paste cut to the field's room
    friend bool operator==(const Words&, const Words&) = default;
};

[[nodiscard]] Words words_of(const i18n::Tr& tr);

// Whether the lookup gives these words, without building them: the page
// asks on every tick, and a steady tick allocates nothing.
[[nodiscard]] bool same_words(const Words& words, const i18n::Tr& tr);

}  // namespace quenlo::ui::talk_page
