#pragma once
// The built-in clip table: for each of the 183 clip ids the name under which
// a model carries the clip, the body layers it drives, its length in frames,
// whether it loops and its events. Rows 0 to 166 are grouped by the kind that
// carries them (0-50 jelly, 51-76 verazuv, 77-109 vuvev, 110-138 zerov,
// 139-166 zuvur); 167 to 182 are the slots of a model's own clips.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quenlo::motion::meta {

using ClipId = std::uint8_t;

inline constexpr std::size_t clip_count = 183;
inline constexpr std::size_t first_own_clip = 167;
inline constexpr std::size_t own_clip_slots = 16;

struct ClipEvent {
    std::string_view name;  // may carry a "_2" style suffix for a repeated event
    float frame;
};

struct ClipRow {
    std::string_view name;
    std::string_view layers;  // layer letters separated by blanks; "(slow)" is a remark
    std::uint32_t frames;
    bool loops;
    std::span<const ClipEvent> events;
};

extern const std::array<ClipRow, clip_count> BUILTIN_CLIPS;

// The id of the built-in row 0 to 166 with exactly this name; own slots are
// never found by name.
std::optional<ClipId> builtin_id(std::string_view name);

}  // namespace quenlo::motion::meta
