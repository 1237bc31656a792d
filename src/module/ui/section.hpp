#pragma once
// Settings sections and their controls (`Module::settings`).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "module/input.hpp"
#include "module/ui/tidy.hpp"

namespace quenlo::i18n {
class Tr;
}

namespace quenlo::module::ui {

// The settings pages, in the order of the side navigation.
enum class Page : std::uint8_t {
    Talk,
    Looks,
    Character,
    Reactions,
    Hiding,
    Layout,
    Pockets,
    Shortcut,
    Services,
    Mind,
    Memory,
    Memories,
    Conversations,
    Captures,
    Outgoing,
    Permissions,
    Language,
    Startup,
    Energy,
    Updates,
    About,
    Licences,
};
inline constexpr std::size_t page_count = 22;

// A reaction preview shown beside a control.
enum class Bubble : std::uint8_t { Hush, Look, Doze, Yawn, Dance };

// The bands of reaction settings.
enum class Band : std::uint8_t { Quiet, Reacts };
// The title key of a band: "core.band.quiet", "core.band.reacts".
std::string_view title_key(Band band);

// Where a section sits on its page.
enum class Shelf : std::uint8_t { Apps, Computer, Tools, Advanced };

// The state of the service or permission a section depends on.
enum class Status : std::uint8_t { On, Off, Waiting };

// One option of an `Options` control.
struct Choice {
    std::string label;
    std::optional<std::string> description;
    std::optional<std::string> detail;  // a second line
    friend bool operator==(const Choice&, const Choice&) = default;
};

// A creature kind offered for choice (made by the creature module).
struct KindOption {
    std::string_view id;  // the kind's key
    std::string name;
    std::string about;
    friend bool operator==(const KindOption&, const KindOption&) = default;
};

namespace link {
// A service named by a static text.
struct Service {
    std::string_view name;
    friend bool operator==(const Service&, const Service&) = default;
};
// A settings page.
struct Page {
    ui::Page page = ui::Page::Talk;
    friend bool operator==(const Page&, const Page&) = default;
};
}  // namespace link
using Link = std::variant<link::Service, link::Page>;

struct Control;

namespace control {
struct Toggle {
    std::string label;
    std::optional<std::string> about;
    ControlKey key;
    bool on = false;
    friend bool operator==(const Toggle&, const Toggle&) = default;
};
// Styles 2 and 3 select two other presentations.
struct Pick {
    std::optional<std::size_t> chosen;
    std::string label;
    std::vector<std::string> options;
    std::optional<std::string> about;
    ControlKey key;
    std::uint8_t style = 0;
    friend bool operator==(const Pick&, const Pick&) = default;
};
struct Field {
    std::string label;
    std::string text;
    std::string hint;
    std::optional<std::string> about;
    ControlKey key;
    std::uint64_t limit = 0;  // the most characters accepted; 0 no limit
    std::uint8_t lines = 1;   // at least 1
    // What is typed is never shown nor kept in the field (an API key).
    bool secret = false;
    // A secret's stores so far: the field shows nothing to compare, so the
    // settings page says "Saved." when this count grows.
    std::uint32_t saves = 0;
    // How the module tidies what is typed before it keeps it.
    Tidy tidy = Tidy::Verbatim;
    friend bool operator==(const Field&, const Field&) = default;
};
struct Button {
    std::string label;
    std::string text;
    std::optional<std::string> about;
    ControlKey key;
    friend bool operator==(const Button&, const Button&) = default;
};
// A read-only line; consecutive lines with the same label join one row.
struct Line {
    std::string label;
    std::string value;
    std::uint32_t tone = 0;
    friend bool operator==(const Line&, const Line&) = default;
};
struct Press {
    std::string label;
    std::string text;
    std::optional<std::string> about;
    ControlKey key;
    friend bool operator==(const Press&, const Press&) = default;
};
struct Options {
    std::optional<std::size_t> chosen;
    std::string label;
    std::vector<ui::Choice> choices;
    std::optional<std::string> about;
    ControlKey key;
    friend bool operator==(const Options&, const Options&) = default;
};
struct Kinds {
    std::optional<std::size_t> chosen;
    std::string label;
    std::vector<KindOption> kinds;
    ControlKey key;
    friend bool operator==(const Kinds&, const Kinds&) = default;
};
// A paragraph.
struct Say {
    std::string text;
    friend bool operator==(const Say&, const Say&) = default;
};
struct Pair {
    std::string label;
    std::string value;
    friend bool operator==(const Pair&, const Pair&) = default;
};
struct Plain {
    std::string text;
    friend bool operator==(const Plain&, const Plain&) = default;
};
struct Mark {
    std::string_view text;
    std::uint8_t code = 0;
    friend bool operator==(const Mark&, const Mark&) = default;
};
struct Code {
    std::uint8_t code = 0;
    friend bool operator==(const Code&, const Code&) = default;
};
struct Group {
    std::vector<Control> controls;
    std::optional<std::string> title;
    friend bool operator==(const Group&, const Group&);
};
struct Link {
    std::string label;
    std::optional<std::string> about;
    ui::Link link;
    std::optional<std::uint8_t> style;
    friend bool operator==(const Link&, const Link&) = default;
};
}  // namespace control

using ControlVariant =
    std::variant<control::Toggle, control::Pick, control::Field, control::Button, control::Line,
                 control::Press, control::Options, control::Kinds, control::Say, control::Pair,
                 control::Plain, control::Mark, control::Code, control::Group, control::Link>;

// One settings control. A class of its own (rather than an alias) so that a
// `Group` can hold controls.
struct Control : ControlVariant {
    using ControlVariant::ControlVariant;
    using ControlVariant::operator=;

    // The link from a module's settings to its pocket card.
    static Control card_link(const i18n::Tr& tr);

    friend bool operator==(const Control& a, const Control& b) {
        return static_cast<const ControlVariant&>(a) == static_cast<const ControlVariant&>(b);
    }
};

namespace control {
// Defined here, where `Control` is complete.
inline bool operator==(const Group& a, const Group& b) {
    return a.controls == b.controls && a.title == b.title;
}
}  // namespace control

// The service or permission a section depends on.
struct SectionNote {
    std::optional<std::string> text;
    Status status = Status::On;
    Shelf shelf = Shelf::Apps;
    std::uint8_t extra = 0;
    friend bool operator==(const SectionNote&, const SectionNote&) = default;
};

// One group of controls on a module's settings page.
struct Section {
    std::string title;
    std::vector<Control> controls;
    std::vector<std::pair<ControlKey, Bubble>> bubbles;
    std::optional<SectionNote> note;
    // The key of the section's main switch: a `Toggle` of the section that
    // turns the module on or off.
    std::optional<ControlKey> anchor;
    std::optional<std::uint8_t> order;  // read by the settings page; none unset
    Page page = Page::Services;         // the settings page the section appears on
    // The band of the Reactions page the section is listed in; none outside them.
    std::optional<Band> band;

    // The bubble set for the control with `key`, if any.
    std::optional<Bubble> bubble(const ControlKey& key) const;

    // Every control in order, each `Group` followed at once by its controls,
    // recursively.
    std::vector<std::reference_wrapper<const Control>> all_controls() const;

    friend bool operator==(const Section&, const Section&) = default;
};

}  // namespace quenlo::module::ui
