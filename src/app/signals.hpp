#pragma once
// What windows, menus, buttons, shortcuts and the creature's panel post to
// the app core. None of them changes application state itself: each holds a
// sender of the one channel and posts a signal, which the next tick handles
// in posting order. A send to a closed channel drops the signal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "app/hide_for.hpp"
#include "base/channel.hpp"
#include "module/input.hpp"
#include "ui/detail/place.hpp"
#include "ui/detail/welcome/screen.hpp"
#include "ui/drag.hpp"
#include "ui/touch.hpp"

namespace quenlo::app::signals {

namespace signal {
struct Touch {
    ui::touch::Touch touch;
};
struct Drag {
    ui::drag::DragEvent event;
};
struct Play {
    enum class Item : std::uint8_t { Dish, Ball, Hiccup };
    Item item = Item::Dish;
    std::uint8_t toy = 0;  // the plaything's look, 0 to 10, from the kind's playthings
};
struct Input {
    // Owned: a signal is handled a tick later, when the text a view named
    // its module with may be gone.
    std::string module;
    module::Input input;
};
struct OpenDetail {
    ui::detail::Place place = ui::detail::Place::Settings;
};
struct OpenModule {
    std::string_view module;
};
struct CloseWindows {};
struct Cancel {};
struct KeyChanged {};
struct Hush {};
struct Ask {
    std::string text;
};
struct OpenPocket {
    // Asked from outside the program (`quenlo --pocket`, the desktop's
    // action) or by the pocket's shortcut: asked while the creature is still
    // coming in, the pocket opens once it is in instead of not at all.
    bool once_in = false;
};
struct OpenTalk {};
struct NewTalk {};
struct TalkPress {
    module::ControlKey key;
};
// An act of the welcome page.
struct Welcome {
    ui::welcome::screen::Act act;
};
struct Hide {
    HideFor length = HideFor::Setting;
};
struct ComeBack {};
struct Quit {};
}  // namespace signal

// In this order; the order is the variant index.
using Signal =
    std::variant<signal::Touch, signal::Drag, signal::Play, signal::Input, signal::OpenDetail,
                 signal::OpenModule, signal::CloseWindows, signal::Cancel, signal::KeyChanged,
                 signal::Hush, signal::Ask, signal::OpenPocket, signal::OpenTalk, signal::NewTalk,
                 signal::TalkPress, signal::Welcome, signal::Hide, signal::ComeBack, signal::Quit>;

using Sender = base::Sender<Signal>;
using Receiver = base::Receiver<Signal>;

// A callback of no argument that posts a fixed signal made by `make`.
template <class F>
auto poster(Sender sender, F make) {
    return [sender = std::move(sender), make = std::move(make)] { sender.send(Signal(make())); };
}

}  // namespace quenlo::app::signals
