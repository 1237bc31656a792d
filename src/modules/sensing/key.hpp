#pragma once
// The item number of a control that stands for a text (a copied text, an
// app's id, a reminder's id), so that a button keeps naming what it was made
// for however the lists around it change. The same text always gives the
// same number within a run and across runs; nothing stores it.

#include <cstdint>
#include <span>
#include <string_view>

namespace quenlo::modules::sensing {

// SipHash with `c` compression and `d` finalisation rounds and the key
// (k0, k1) over `bytes`.
[[nodiscard]] std::uint64_t sip_hash(std::span<const std::uint8_t> bytes, int c, int d,
                                     std::uint64_t k0, std::uint64_t k1);

// The low 32 bits of SipHash-1-3 with both keys zero over the text's UTF-8
// bytes followed by the single byte 0xff.
[[nodiscard]] std::uint32_t item_of(std::string_view text);

}  // namespace quenlo::modules::sensing
