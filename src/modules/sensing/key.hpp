#pragma once
// The item number of a control that stands for a text (a copied text, an
// app's id), so that a button keeps naming what it was made for however the
// lists around it change. The same text always gives the same number within a
// run and across runs; nothing stores it.

#include <cstdint>
#include <string_view>

namespace quenlo::modules::sensing {

// The low 32 bits of SipHash-1-3 with both keys zero over the text's UTF-8
// bytes followed by the single byte 0xff: the number the reminders' Done
// buttons carry too (`reminders::done_key`).
[[nodiscard]] std::uint32_t item_of(std::string_view text);

}  // namespace quenlo::modules::sensing
