#pragma once
// The tick key of a reminder: the item of the control key ("done", item)
// that its Done button and checklist line press. Input finds the reminder
// again by computing the same item for each listed reminder.

#include <cstdint>
#include <span>
#include <string_view>

namespace quenlo::modules::reminders {

// SipHash with `c` compression and `d` finalisation rounds and the key
// (k0, k1) over `bytes`.
std::uint64_t sip_hash(std::span<const std::uint8_t> bytes, int c, int d, std::uint64_t k0,
                       std::uint64_t k1);

// SipHash-1-3 with both keys 0 over the id's UTF-8 bytes and one byte 0xFF,
// cut to its low 32 bits.
std::uint32_t done_key(std::string_view id);

}  // namespace quenlo::modules::reminders
