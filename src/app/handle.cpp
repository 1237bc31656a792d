// Signals and their handling: what each posted signal does to the core.

#include <algorithm>
#include <cmath>

#include "app/core.hpp"
#include "app/frame_rules.hpp"
#include "app/standing.hpp"
#include "base/text.hpp"
#include "module/pocket/edit.hpp"
#include "ui/design/motion.hpp"

namespace quenlo::app::core {

namespace {

namespace sig = signals::signal;
using module::pocket::edit::PocketEdit;

using namespace standing;

bool holds_chat(const module::Setup& setup) {
    const module::pocket::Profile* profile = setup.pocket.active_profile();
    if (profile == nullptr) {
        return false;
    }
    return std::any_of(profile->slots.begin(), profile->slots.end(), [](const auto& slot) {
        const std::string_view text = slot.card.text;
        return text.substr(0, text.find('#')) == "pocket/chat";
    });
}

}  // namespace

void Core::handle(signals::Signal signal, const tick::Room* room) {
    std::visit(
        [&](auto&& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, sig::Touch>) {
                handle_touch(std::move(s.touch), room);
            } else if constexpr (std::is_same_v<S, sig::Drag>) {
                handle_drag(std::move(s.event));
            } else if constexpr (std::is_same_v<S, sig::Play>) {
                if (room != nullptr && on_stage(*figure.creature)) {
                    switch (s.item) {
                        case sig::Play::Item::Dish:
                            figure.creature->serve_dish(room->left, room->right);
                            break;
                        case sig::Play::Item::Ball:
                            figure.creature->roll_ball(room->left, room->right, s.toy);
                            break;
                        case sig::Play::Item::Hiccup:
                            figure.creature->hiccup();
                            break;
                    }
                }
            } else if constexpr (std::is_same_v<S, sig::Input>) {
                handle_input(s.module, std::move(s.input));
            } else if constexpr (std::is_same_v<S, sig::OpenDetail>) {
                open_detail(s.place);
            } else if constexpr (std::is_same_v<S, sig::OpenModule>) {
                open_detail(ui::detail::Place::Settings);
                windows.detail->select_module(s.module);
            } else if constexpr (std::is_same_v<S, sig::CloseWindows>) {
                pause_welcome();
                windows.pocket->hide();
                windows.detail->hide();
            } else if constexpr (std::is_same_v<S, sig::Cancel>) {
                if (pocket_shown()) {
                    if (!windows.pocket->escape()) {
                        windows.pocket->hide();
                    }
                } else if (!windows.detail->escape()) {
                    pause_welcome();
                    windows.detail->hide();
                }
            } else if constexpr (std::is_same_v<S, sig::KeyChanged>) {
                const bool menu_open = windows.menu->is_open();
                if (!windows.pocket->is_key() && !menu_open) {
                    if (windows.pocket->in_edit()) {
                        windows.pocket->nudge(true);
                    } else {
                        windows.pocket->hide();
                    }
                }
                if (!windows.detail->is_key() && !menu_open && !welcome_keeps_window()) {
                    windows.detail->hide();
                }
            } else if constexpr (std::is_same_v<S, sig::Hush>) {
                if (expression.hush(expression.offered)) {
                    alert_seen();
                }
            } else if constexpr (std::is_same_v<S, sig::Ask>) {
                const std::string_view text = base::trim(s.text);
                if (!talking.conversation || text.empty()) {
                    return;
                }
                if (talk_page_shown()) {
                    talking.origin = talk::Origin::ConversationPage;
                } else if (pocket_shown() && holds_chat(settings.setup)) {
                    talking.origin = talk::Origin::PocketChat;
                } else {
                    talking.origin = talk::Origin::Bubble;
                }
                await_answer();
                if (!holds_chat(settings.setup)) {
                    windows.pocket->hide();
                }
                const module::ControlKey ask = talking.conversation->ask;
                input(talking.module, module::Input{ask, module::Text{std::string(text)}});
            } else if constexpr (std::is_same_v<S, sig::OpenPocket>) {
                if (welcome) {
                    bring_welcome_forward();
                    return;
                }
                if (hidden_staying(*figure.creature)) {
                    call_out();
                    return;
                }
                if (entering(*figure.creature) || entrance_pending(*figure.creature)) {
                    pocket_owed = pocket_owed || s.once_in;
                    return;
                }
                if (detail_shown() && windows.detail->is_listening()) {
                    windows.detail->stop_listening();
                    return;
                }
                if (detail_shown()) {
                    windows.detail->hide();
                }
                if (!pocket_shown()) {
                    open_pocket(false);
                }
                const module::pocket::Profile* profile = settings.setup.pocket.active_profile();
                const bool ask_there =
                    holds_chat(settings.setup) || (profile != nullptr && profile->ask_field);
                if (talking.conversation && talking.conversation->shortcut_on != 0 && ask_there) {
                    windows.pocket->focus_ask();
                } else {
                    windows.pocket->focus_card(0);
                }
            } else if constexpr (std::is_same_v<S, sig::OpenTalk>) {
                if (detail_shown() && windows.detail->is_listening()) {
                    windows.detail->stop_listening();
                } else {
                    open_detail(ui::detail::Place::Conversation);
                }
            } else if constexpr (std::is_same_v<S, sig::NewTalk>) {
                const bool chat_there = pocket_shown() && holds_chat(settings.setup);
                if (pocket_shown()) {
                    windows.pocket->start_afresh();
                } else if (talk_page_shown()) {
                    windows.detail->start_afresh();
                }
                // Where no conversation shows (the pocket without its chat
                // card, another page, a panel), an answer still awaited would
                // go on thinking in the bubble and land there later.
                const auto& talk = talking.conversation;
                if (!chat_there && !talk_page_shown() && talk && talk->fresh &&
                    (talk->waiting_a != 0 || talk->waiting_b != 0)) {
                    input(talking.module, module::Input{*talk->fresh, module::Press{}});
                }
            } else if constexpr (std::is_same_v<S, sig::TalkPress>) {
                await_answer();
                if (talking.conversation) {
                    input(talking.module, module::Input{s.key, module::Press{}});
                }
            } else if constexpr (std::is_same_v<S, sig::Welcome>) {
                welcome_act(std::move(s.act));
            } else if constexpr (std::is_same_v<S, sig::Hide>) {
                if (room == nullptr) {
                    return;
                }
                const bool was_hidden = hidden_staying(*figure.creature);
                hide(s.length, *room);
                if (!was_hidden && hidden_staying(*figure.creature)) {
                    hiding.whole = settings.setup.hide_whole;
                }
            } else if constexpr (std::is_same_v<S, sig::ComeBack>) {
                if (hidden_staying(*figure.creature)) {
                    call_out();
                }
            } else if constexpr (std::is_same_v<S, sig::Quit>) {
                quit();
            }
        },
        std::move(signal));
}

void Core::handle_touch(ui::touch::Touch touch, const tick::Room*) {
    namespace t = ui::touch;
    behavior::Creature& c = *figure.creature;
    const double size = c.unit();

    // The chain a tap walks when nothing hides and no welcome runs; false
    // when it reached its end without acting.
    const auto tap_chain = [this]() {
        if (hidden_staying(*figure.creature)) {
            call_out();
            return true;
        }
        if (expression.alert_shown) {
            alert_seen();
            return true;
        }
        if (windows.pocket->in_edit()) {
            windows.pocket->nudge(false);
            return true;
        }
        if (pocket_shown()) {
            windows.pocket->hide();
            return true;
        }
        if (detail_shown()) {
            windows.detail->hide();
            return true;
        }
        return false;
    };

    if (std::holds_alternative<t::Tap>(touch)) {
        if (welcome && !hidden_staying(c)) {
            // Out beside the welcome window the tap is the pocket's.
            if (!out_beside_welcome()) {
                bring_welcome_forward();
            } else if (pocket_shown()) {
                windows.pocket->hide();
            } else {
                open_pocket(false);
            }
        } else if (!tap_chain()) {
            open_pocket(false);
        }
    } else if (std::holds_alternative<t::TapHeld>(touch)) {
        if (welcome && !hidden_staying(c)) {
            bring_welcome_forward();
            return;
        }
        if (tap_chain()) {
            return;
        }
        const bool caught =
            to_catcher([](module::Module& m, module::Host& h) { m.carry_tapped(h); });
        const auto catcher = host::catching(modules.slots);
        if (caught && catcher) {
            windows.detail->hide();
            expression.end();
            set_ask();
            const pocket::Picked picked = render_pocket();
            const auto [x, y] = point_over_creature();
            windows.pocket->show(x, y);
            // The catching module's first card opens.
            const auto card =
                std::find_if(picked.cards.begin(), picked.cards.end(),
                             [&](const auto& shown) { return shown.first == *catcher; });
            if (card != picked.cards.end()) {
                windows.pocket->open_card(static_cast<std::size_t>(card - picked.cards.begin()));
            }
        }
    } else if (std::holds_alternative<t::Lift>(touch)) {
        if (windows.pocket->in_edit()) {
            windows.pocket->nudge(false);
            return;
        }
        windows.pocket->hide();
        if (!carried(c)) {
            c.start_carry();
        }
    } else if (const auto* to = std::get_if<t::CarryTo>(&touch)) {
        frame::carry_to(c, to->x, to->y - figure.ground);
    } else if (std::holds_alternative<t::LetGo>(touch)) {
        c.let_go();
    } else if (const auto* stroke = std::get_if<t::Stroke>(&touch)) {
        if (c.wiggle || carried(c) || c.is<behavior::hide::Hidden>()) {
            return;
        }
        c.stroke(std::abs(stroke->distance));
    } else if (std::holds_alternative<t::Scrub>(touch) || std::holds_alternative<t::Pat>(touch)) {
        if (!c.foam.lying()) {
            return;
        }
        if (const auto* scrub = std::get_if<t::Scrub>(&touch)) {
            if (scrub->distance != 0.0) {
                c.foam.waited = 0.0;
            }
            c.foam.dryness += size > 0.0 ? std::abs(scrub->distance) / size : 0.0;
        } else {
            c.foam.waited = 0.0;
            c.foam.dryness += 0.45;
        }
        if (c.foam.dryness >= 1.8) {
            c.foam.state = behavior::foam::State::Popping;
            c.foam.pop_time = 0.0;
            if (on_stage(c)) {
                c.reactions.push(creature::reaction::Id::Proud, 0);
            }
        }
    }
}

bool Core::to_catcher(const std::function<void(module::Module&, module::Host&)>& call) {
    const auto catcher = host::catching(modules.slots);
    if (!catcher) {
        return false;
    }
    const host::Facts f = facts();
    for (host::Slot& slot : modules.slots) {
        if (slot.module->id() == *catcher) {
            host::ModuleHost h(slot, shared(), f);
            call(*slot.module, h);
            break;
        }
    }
    return true;
}

void Core::handle_drag(ui::drag::DragEvent event) {
    namespace d = ui::drag;
    if (std::holds_alternative<d::Hover>(event)) {
        if (on_stage(*figure.creature)) {
            figure.creature->reactions.push(ui::design::motion::reduced()
                                                ? creature::reaction::Id::LookAround
                                                : creature::reaction::Id::Curious,
                                            0);
        }
    } else if (std::holds_alternative<d::Left>(event)) {
        figure.creature->reactions.end(creature::reaction::Id::Curious);
    } else if (auto* dropped = std::get_if<d::Dropped>(&event)) {
        to_catcher(
            [&](module::Module& m, module::Host& h) { m.caught(std::move(dropped->things), h); });
        figure.creature->reactions.end(creature::reaction::Id::Curious);
    } else if (auto* ended = std::get_if<d::PullEnded>(&event)) {
        to_catcher([&](module::Module& m, module::Host& h) { m.gave(std::move(ended->given), h); });
    }
}

void Core::handle_input(std::string_view module, module::Input given) {
    const std::string_view key = given.key.id;
    if (module == "creature" && key == "pocket_edit_mode") {
        edit_mode(given.value);
        return;
    }
    if (key == "pocket_fix_settings") {
        open_detail(ui::detail::Place::Settings);
        windows.detail->select_module(module);
        return;
    }
    if (key == "pocket_fix_remove") {
        const auto& profiles = settings.setup.pocket.profiles;
        std::size_t index = 0;
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            if (profiles[i].id == settings.setup.pocket.active) {
                index = i;
                break;
            }
        }
        input("creature", PocketEdit(PocketEdit::Remove{index, given.key.item}).input());
        return;
    }
    if (key == "pocket_fix_on") {
        set_module(module, true);
        return;
    }
    const bool again = module == "creature" && key == "welcome_again" && given.key.item == 0;
    input(module, std::move(given));
    if (again) {
        run_welcome();
    }
}

void Core::bring_welcome_forward() {
    // Nothing to do while the page is already in front and has the keyboard.
    if (detail_shown() && !windows.detail->lowered() && windows.detail->is_key()) {
        return;
    }
    open_welcome();
}

void Core::hide(HideFor length, const tick::Room& room) {
    behavior::Creature& c = *figure.creature;
    if (hidden_staying(c) || motion.kind_swap != KindSwap::None || !on_stage(c)) {
        return;
    }
    pause_welcome();
    windows.pocket->hide();
    windows.detail->hide();
    expression.end();
    const creature::scene::HideEdge side =
        tick::hide_side(c.x, c.unit(), room.left, room.right, room.openings);
    const bool reduced = ui::design::motion::reduced();
    if (carried(c) || hidden_staying(c)) {
        return;
    }
    c.pointer.reset();
    c.pointer_velocity = {};
    c.velocity = {};
    const double u = c.rng.draw();
    behavior::hide::Hidden hidden;
    hidden.phase = creature::scene::PeekPhase::GoingIn;
    hidden.clock = 0.0;
    hidden.from = behavior::hide::Spot{c.x, std::max(c.height, 0.0)};
    hidden.countdown = 16.0 + 24.0 * u;
    hidden.edge = side;  // none hides at the bottom, where it stands
    hidden.fade = reduced;
    c.doing = hidden;
    if (length != HideFor::Setting) {
        hiding.length = length;
    }
    hiding.whole = false;
    after_hiding_changed();
}

void Core::after_hiding_changed() {
    hiding.hidden = hidden_staying(*figure.creature);
    if (!hiding.hidden) {
        hiding.whole = false;
    } else {
        pause_welcome();
        windows.pocket->hide();
        windows.detail->hide();
        expression.end();
    }
    refresh_menu();
}

void Core::call_out() {
    auto* hidden = std::get_if<behavior::hide::Hidden>(&figure.creature->doing);
    if (hidden == nullptr || hidden->phase == creature::scene::PeekPhase::ComingOut ||
        motion.kind_swap != KindSwap::None) {
        return;
    }
    hidden->phase = creature::scene::PeekPhase::ComingOut;
    hidden->clock = 0.0;
    hidden->from = behavior::hide::Spot{figure.creature->x, figure.creature->height};
    hidden->rose = figure.creature->height > 0.0;
    after_hiding_changed();
}

void Core::edit_mode(const module::Value& value) {
    if (std::holds_alternative<module::Press>(value)) {
        call_out();
        open_pocket(true);
    } else if (const auto* toggle = std::get_if<module::Toggle>(&value); toggle && !toggle->on) {
        if (pocket_shown()) {
            render_pocket();
        }
    }
}

void Core::alert_seen() {
    expression.alert_shown = false;
    if (expression.mode == expression::Mode::Alert) {
        expression.mode = expression::Mode::Silent;
        expression.bubble->hide();
    }
    for (host::Slot& slot : modules.slots) {
        if (slot.alert) {
            const module::ControlKey key = slot.alert->key;
            slot.alert.reset();
            modules.requests.acts.push_back(
                {std::string(slot.module->id()), {key, module::Press{}}});
            return;
        }
    }
}

}  // namespace quenlo::app::core
