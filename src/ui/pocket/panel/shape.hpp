#pragma once
// What must stay the same for a block's view to show a newer block in place:
// its kind, and per kind the parts that views are made for (keys, which
// optional buttons exist, how many items there are). Texts and values never
// count, so a block whose words change keeps its view; a block whose shape
// changes gets a new one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "module/input.hpp"
#include "module/ui/block.hpp"

namespace quenlo::ui::pocket::panel {

// The kinds of block view, in their own order (which differs from the
// block's in places 2 to 5).
enum class Kind : std::uint8_t {
    TextBox,
    Rows,
    Figure,
    Actions,
    Facts,
    Heading,
    Text,
    Hint,
    Graph,
    Meters,
    Shares,
    Cup,
    Choice,
    Toggle,
    Sentences,
    Prompt,
    Pulse,
    Bars,
    Busiest,
    Charge,
    Chips,
    Flows,
    Capacity,
    Checks,
    Day,
    Dial,
    Pace,
    Note,
    Clips,
    Stall,
};
inline constexpr std::size_t KIND_COUNT = 30;

[[nodiscard]] Kind kind_of(const module::ui::Block& block);

namespace shapes {
struct Row {
    module::ControlKey key;
    bool detail = false;
    std::uint8_t actions = 0;  // counted up to 2
    friend bool operator==(const Row&, const Row&) = default;
};
// Which of three optional buttons are there.
using Buttons = std::array<bool, 3>;
using Count = std::size_t;
struct None {
    friend bool operator==(const None&, const None&) = default;
};
struct Pair {
    std::size_t first = 0;
    std::size_t second = 0;
    friend bool operator==(const Pair&, const Pair&) = default;
};
struct Stall {
    std::vector<module::ControlKey> tiles;
    std::size_t actions = 0;
    friend bool operator==(const Stall&, const Stall&) = default;
};
}  // namespace shapes

// One alternative per kind, in the order of `Kind`; equal shapes are the
// same alternative with equal contents.
using BlockShape = std::variant<module::ControlKey,                      // TextBox: its key
                                std::vector<shapes::Row>,                // Rows
                                shapes::Buttons,                         // Figure
                                shapes::Count,                           // Actions
                                shapes::Count,                           // Facts
                                shapes::None,                            // Heading
                                shapes::None,                            // Text
                                shapes::None,                            // Hint
                                bool,                                    // Graph: an icon
                                std::vector<bool>,                       // Meters: icons
                                shapes::Count,                           // Shares
                                shapes::None,                            // Cup
                                std::vector<std::string>,                // Choice: options
                                bool,                                    // Toggle: a detail
                                std::vector<module::ui::SentenceShape>,  // Sentences
                                shapes::Count,                           // Prompt: buttons
                                shapes::None,                            // Pulse
                                shapes::Count,                           // Bars
                                shapes::Count,                           // Busiest
                                shapes::None,                            // Charge
                                shapes::Count,                           // Chips
                                shapes::None,                            // Flows
                                shapes::None,                            // Capacity
                                std::vector<module::ControlKey>,         // Checks: tick keys
                                shapes::Pair,                            // Day: lines, events
                                shapes::Buttons,                         // Dial
                                shapes::Pair,                            // Pace: windows, note
                                module::ControlKey,                      // Note: its key
                                shapes::Pair,                            // Clips: clips, status
                                shapes::Stall>;                          // Stall
static_assert(std::variant_size_v<BlockShape> == KIND_COUNT);

[[nodiscard]] BlockShape shape(const module::ui::Block& block);

}  // namespace quenlo::ui::pocket::panel
