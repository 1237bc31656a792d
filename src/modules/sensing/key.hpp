#pragma once
// The item number of a control that stands for a text (a copied text, an
// app's id), so that a button keeps naming what it was made for however the
// lists around it change. The same text always gives the same number within a
// run and across runs; nothing stores it.

#include <cstdint>
#include <string_view>

namespace quenlo::modules::sensing {

// SipHash-1-3 with both keys zero over the bytes of `bytes`.
[[nodiscard]] std::uint64_t siphash13(std::string_view bytes);

// The low 32 bits of `siphash13` over the text's UTF-8 bytes followed by the
// single byte 0xff.
[[nodiscard]] std::uint32_t item_of(std::string_view text);

}  // namespace quenlo::modules::sensing
