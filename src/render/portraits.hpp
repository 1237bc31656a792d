#pragma once
// Kind portraits: each kind's creature posed for a moment and drawn off
// screen on the thread "quenlo-portraits", collected on the main thread and
// kept for the life of the program.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/channel.hpp"
#include "creature/kind.hpp"
#include "render/offscreen.hpp"

namespace quenlo::render::portraits {

// A finished picture: straight RGBA, rows top first.
using Still = Pixels;

// The pixel size of a portrait: twice the footprint of size 1, the panel's
// margin included.
std::pair<std::uint32_t, std::uint32_t> size_of(const creature::kind::Kind& kind);

// Centres what counts (alpha 9 or more) in a transparent square of its larger
// side plus 12 pixels; a picture with nothing that counts stays whole.
Still trim(const Still& picture);

// Draws one kind's portrait; none (without an error) when it has no model file.
[[nodiscard]] std::expected<std::optional<Still>, std::string> draw(
    const creature::kind::Kind& kind);

class Portraits {
  public:
    Portraits() = default;
    Portraits(const Portraits&) = delete;
    Portraits& operator=(const Portraits&) = delete;
    ~Portraits();

    // Asks for the kinds neither drawn nor failed; nothing while a request
    // is in flight or when none is left.
    void request(std::span<const creature::kind::Kind* const> kinds);
    // Takes every finished picture; true while a request is still in flight.
    // `stored` tells whether a picture was kept (the views then restyle).
    bool collect(bool* stored = nullptr);
    const Still* get(std::string_view key) const;
    bool failed(std::string_view key) const;
    bool in_flight() const { return pending_.has_value(); }

  private:
    using Message = std::pair<std::string, std::optional<Still>>;
    struct Pending {
        base::Receiver<Message> receiver;
        std::jthread thread;
    };
    std::map<std::string, Still, std::less<>> portraits_;
    std::optional<Pending> pending_;
    std::vector<std::string> failed_;
};

}  // namespace quenlo::render::portraits
