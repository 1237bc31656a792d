#pragma once
// The welcome's plan: its steps in order, the current one, the pocket pick
// and whether it runs over an existing pocket; the progress it stores in
// the settings section "welcome", and how a start decides to begin or
// resume one.

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/welcome/need.hpp"
#include "app/welcome/offer.hpp"
#include "app/welcome/pick.hpp"
#include "base/json.hpp"

namespace quenlo::app::welcome::plan {

// The stored progress. Every key may be missing; a key of another type
// makes the whole section unreadable.
struct Saved {
    bool running = false;
    bool done = false;
    std::string step;  // the current step's name
    std::string mode;  // the chip the pick equals, or empty
    bool again = false;
    std::optional<SavedPick> pick;

    // What the end of a welcome stores.
    [[nodiscard]] static Saved finished();

    [[nodiscard]] static std::expected<Saved, std::string> deserialize(const json::Value& value);
    [[nodiscard]] json::Value serialize() const;
    friend bool operator==(const Saved&, const Saved&) = default;
};

// The steps of an offer: hello, kind, name, address, colour, pocket, brain,
// the needs in their order, login, tips; the optional ones as offered.
[[nodiscard]] std::vector<Step> steps(std::span<const Need> needs, const Offer& offer);

struct Plan {
    Pick pick;
    std::vector<Need> needs;  // still needed when the plan was made
    std::vector<Step> steps;
    std::size_t at = 0;  // the current step, always within `steps`
    bool again = false;  // over an existing pocket
    Offer offer;

    // A plan at its first step. A first welcome (`again` off) takes the
    // sidekick pick instead of `kept`.
    [[nodiscard]] static Plan make(bool again, Pick kept, std::vector<Need> needs, Offer offer);
    // The plan a stored progress resumes: its pick or chip, at its step or
    // the nearest one this plan holds.
    [[nodiscard]] static Plan resumed(const Saved& saved, Pick kept, std::vector<Need> needs,
                                      Offer offer);

    [[nodiscard]] Step current() const { return steps[at]; }
    [[nodiscard]] bool battery() const { return !offer.no_battery; }
    // A new pick: the steps are rebuilt, the current one kept when it stays
    // (else the first).
    void choose(Pick chosen);
    // The progress to store while this plan runs.
    [[nodiscard]] Saved saved() const;

  private:
    void rebuild();
};

// What a start does about the welcome.
enum class Launch : std::uint8_t { None, Fresh, Resume };
[[nodiscard]] Launch at_launch(bool first_run, const Saved& saved);

}  // namespace quenlo::app::welcome::plan
