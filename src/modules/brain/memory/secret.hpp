#pragma once
// The one test of whether a text looks like a password, a key, a token or a
// card number. The memory refuses such texts and the conversation history
// writes them hidden. Pure.

#include <string_view>

namespace quenlo::modules::brain::memory {

// True for an armoured private key, a word that names a secret ("password",
// "mot de passe", "api key", "token"...), a provider's credential form, a
// long string mixing letters and digits (not a path or an address), or a
// card number that passes the Luhn check.
[[nodiscard]] bool secret(std::string_view text);

}  // namespace quenlo::modules::brain::memory
