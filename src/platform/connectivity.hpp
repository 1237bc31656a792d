#pragma once
// NetworkManager's own verdict on the connection (its "Connectivity"
// property on the system bus): it checks a known address now and then, so
// it tells a captive portal or a network without a way out from a working
// one, which a default route cannot. The bus side is in connectivity_bus.hpp.

#include <cstdint>
#include <optional>

namespace quenlo::platform::connectivity {

// NetworkManager's codes.
enum class Connectivity : std::uint8_t { Unknown = 0, None = 1, Portal = 2, Limited = 3, Full = 4 };

// A code NetworkManager may send; none for any other number.
[[nodiscard]] std::optional<Connectivity> from_code(std::uint32_t code);

}  // namespace quenlo::platform::connectivity
