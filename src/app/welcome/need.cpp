/*
 * Translates permission needs to module ids, and welcome steps to and from their stored names.
 * Both step lookups scan one table, so the two directions can't disagree.
 */
#include "app/welcome/need.hpp"

namespace quenlo::app::welcome::plan {

namespace {

// A new Step needs a row here, or name_of returns an empty view for it and step_named never finds
// it.
constexpr std::array<std::pair<Step, std::string_view>, 12> names{{
    {Step::Calendars, "calendars"},
    {Step::Reminders, "reminders"},
    {Step::Clipboard, "clipboard"},
    {Step::Hello, "hello"},
    {Step::Kind, "kind"},
    {Step::Name, "name"},
    {Step::Address, "address"},
    {Step::Colour, "colour"},
    {Step::Pocket, "pocket"},
    {Step::Brain, "brain"},
    {Step::Login, "login"},
    {Step::Tips, "tips"},
}};

}  // namespace

std::string_view module_of(Need need) {
    switch (need) {
        case Need::Calendars:
            return "agenda";
        case Need::Reminders:
            return "reminders";
        case Need::Clipboard:
            return "clipboard";
    }
    // Reached only by a value outside the enum, such as a cast number.
    return {};
}

std::string_view name_of(Step step) {
    for (const auto& [s, name] : names) {
        if (s == step) {
            return name;
        }
    }
    return {};
}

std::optional<Step> step_named(std::string_view name) {
    for (const auto& [s, n] : names) {
        if (n == name) {
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace quenlo::app::welcome::plan
