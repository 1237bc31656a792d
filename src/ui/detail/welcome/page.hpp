#pragma once
// The welcome page of the detail window, as the app core drives it.

#include <functional>
#include <memory>
#include <optional>

#include "ui/detail/welcome/screen.hpp"

namespace quenlo::ui::welcome {

// The stage the tips step draws for the live creature, in screen points.
struct Stage {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double centre_x = 0.0;
    double ground = 0.0;
    friend bool operator==(const Stage&, const Stage&) = default;
};

// What the page's controls call; the core replaces it when a welcome begins.
using ActHandler = std::shared_ptr<std::function<void(screen::Act)>>;

class WelcomePage {
  public:
    WelcomePage() = default;
    WelcomePage(const WelcomePage&) = delete;
    WelcomePage& operator=(const WelcomePage&) = delete;
    virtual ~WelcomePage() = default;

    // Shows a screen: in place for the same step, sliding to another.
    virtual void render(const screen::Screen& screen) = 0;
    // Forgets the screen shown and resets the page's art.
    virtual void rewind() = 0;
    virtual void set_handler(ActHandler handler) = 0;
    // The stage on screen, while the tips step shows it.
    virtual std::optional<Stage> stage_on_screen() const = 0;
    // The live creature stands on the stage: the art's own figure fades out.
    virtual void set_live(bool live) = 0;
};

}  // namespace quenlo::ui::welcome
