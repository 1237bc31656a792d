#pragma once
// The rules of applying the global setup the creature module hands over
// (`Core::apply_setup`): the size, the language, whether the pocket
// changed, and what the texts are built for.

#include <optional>
#include <string>
#include <string_view>

#include "base/env.hpp"
#include "base/i18n.hpp"
#include "module/setup.hpp"

namespace quenlo::app::setup {

// What decides the texts.
struct Identity {
    i18n::Lang lang = i18n::Lang::En;
    i18n::Address address = i18n::Address::Tu;
    std::string name;
    std::string kind;
    friend bool operator==(const Identity&, const Identity&) = default;
};

// The size to use: QUENLO_SIZE when it reads as a finite number, else the
// setup's scale; held to 0.5 to 3.0.
double size_of(std::optional<std::string_view> forced, double scale);

// The language to use: QUENLO_LANG when it names a language, else the
// setup's; none follows the system's.
i18n::Lang lang_of(std::optional<std::string_view> forced, std::optional<i18n::Lang> chosen,
                   i18n::Lang system);

// Whether two setups hold the same pocket, as far as the cards go.
bool same_pocket(const module::Setup& a, const module::Setup& b);

// The identity the core's texts were built with.
Identity identity_of(const i18n::Tr& tr);

// A module's word that its settings could not be saved ("<id>.unsaved"
// with the save's failure), said in the texts of its time, said again in
// `now`'s; none when its problem is another or there is none.
std::optional<std::string> unsaved_retold(const i18n::Tr& was, const i18n::Tr& now,
                                          std::string_view module,
                                          const std::optional<std::string>& problem,
                                          const std::optional<std::string>& failure);

}  // namespace quenlo::app::setup
