#pragma once
// The stances modules hold: at most one per module, in the order of their
// last change. Written by `Host::stance`; the tick settles them into cues for
// the creature's reaction queue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "creature/reaction.hpp"
#include "module/stance.hpp"

namespace quenlo::app::stances {

// A reaction or a control to push, with its argument (the tempo for a
// dance, else 0).
struct Cue {
    creature::reaction::Id reaction = creature::reaction::Id::Think;
    std::uint16_t argument = 0;

    friend bool operator==(const Cue&, const Cue&) = default;
};

// What a settle found.
struct Settled {
    std::vector<Cue> cues;
    std::optional<bool> doze;  // the new doze flag, present only when it changed
};

// The flags over every held stance, as of the last settle.
struct Flags {
    std::optional<std::uint16_t> dance;  // the tempo of the last dance held
    bool quiet = false;                  // some quiet, edge or hidden stance
    bool hide = false;                   // some edge or hidden stance
    bool vanish = false;                 // some hidden stance
    bool timing = false;
    bool doze = false;

    friend bool operator==(const Flags&, const Flags&) = default;
};

class Stances {
  public:
    // None removes the module's entry; a stance equal to the held one changes
    // nothing; a different one moves the module's entry to the end; a module
    // without an entry is appended.
    void hold(std::string_view id, std::optional<module::Stance> stance);

    // The stance a module holds, if any.
    std::optional<module::Stance> held(std::string_view id) const;

    const std::vector<std::pair<std::string, module::Stance>>& entries() const { return entries_; }

    // Works out the flags again and gives the cues for what changed since the
    // last settle: quiet 8 on / 12 off, timing 9 / 13, dance 7 with the tempo
    // when it starts or changes tempo / 11 when it ends, doze 5 / 6.
    Settled settle();

    // The flags as of the last settle.
    const Flags& flags() const { return flags_; }

  private:
    std::vector<std::pair<std::string, module::Stance>> entries_;
    Flags flags_;
};

}  // namespace quenlo::app::stances
