#pragma once
// Kind portraits: each kind's creature posed for a moment, in one of its
// colour themes, and drawn off screen on the thread "quenlo-portraits",
// collected on the main thread and kept for the life of the program. Each
// kind is drawn once per theme asked for; the thread ends with its last
// picture.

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
#include "render/portrait_key.hpp"

namespace quenlo::render::portraits {

// A finished picture: straight RGBA, rows top first.
using Still = Pixels;

// The pixel size of a portrait: twice the footprint of size 1, the panel's
// margin included.
std::pair<std::uint32_t, std::uint32_t> size_of(const creature::kind::Kind& kind);

// Centres what counts (alpha 9 or more) in a transparent square of its larger
// side plus 12 pixels; a picture with nothing that counts stays whole.
Still trim(const Still& picture);

// Draws one kind's portrait in its theme (its first past the last); none
// (without an error) when it has no model file.
[[nodiscard]] std::expected<std::optional<Still>, std::string> draw(
    const creature::kind::Kind& kind, std::size_t theme = 0);

// A portrait to draw: a kind in one of its themes.
struct Wanted {
    const creature::kind::Kind* kind = nullptr;
    std::size_t theme = 0;
};

class Portraits {
  public:
    Portraits() = default;
    Portraits(const Portraits&) = delete;
    Portraits& operator=(const Portraits&) = delete;
    ~Portraits();

    // Asks for the portraits neither drawn nor failed; nothing while a
    // request is in flight or when none is left.
    void request(std::span<const Wanted> wanted);
    // The kinds in their first themes.
    void request(std::span<const creature::kind::Kind* const> kinds);
    // Takes every finished picture; true while a request is still in flight.
    // `stored` tells whether a picture was kept (the views then restyle).
    bool collect(bool* stored = nullptr);
    // By `key_of`; a kind's bare key names its first theme. None once taken.
    const Still* get(std::string_view key) const;
    // Hands a finished picture over, keeping only that it was drawn (it is
    // not drawn again): the views keep their own copy. None when there is
    // none to take.
    std::optional<Still> take(std::string_view key);
    bool failed(std::string_view key) const;
    bool in_flight() const { return pending_.has_value(); }

  private:
    [[nodiscard]] static std::string full_key(std::string_view key);
    using Message = std::pair<std::string, std::optional<Still>>;
    struct Pending {
        base::Receiver<Message> receiver;
        std::jthread thread;
    };
    std::map<std::string, Still, std::less<>> portraits_;
    std::vector<std::string> taken_;
    std::optional<Pending> pending_;
    std::vector<std::string> failed_;
};

}  // namespace quenlo::render::portraits
