#pragma once
// The program's environment switches: variables named "QUENLO_" and a word.
//
// Lookups go through an `Environment`, so that tests and pure helpers can be
// handed made-up variables; `process()` is the real environment.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::env {

// Looks one variable up by its full name; none when unset. Values are raw bytes.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment (getenv; the environment does not change while
// the program runs).
const Environment& process();

// A made-up environment holding exactly these variables.
Environment fixed(std::map<std::string, std::string, std::less<>> variables);

// The value of "QUENLO_" + `word`: none when unset or not valid UTF-8. Not trimmed.
std::optional<std::string> var(std::string_view word, const Environment& environment = process());

// The same without the UTF-8 check, for paths (file names are bytes).
std::optional<std::string> raw(std::string_view word, const Environment& environment = process());

}  // namespace quenlo::env
