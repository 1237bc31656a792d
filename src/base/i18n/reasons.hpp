#pragma once
// The reasons the program gives for what failed ("settings.json cannot be
// saved: no space left on device") are English, as the log keeps them; a
// text that shows one to the user says it in the user's language. The
// system's own reasons (the C library's error texts) and the program's
// short ones are known by their English words; a reason it does not know
// stays as it is.

#include <cstdint>
#include <string>
#include <string_view>

namespace quenlo::i18n {

enum class Lang : std::uint8_t;

namespace reasons {

// `reason` said in `lang`.
[[nodiscard]] std::string said(Lang lang, std::string_view reason);

}  // namespace reasons
}  // namespace quenlo::i18n
