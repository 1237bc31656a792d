// The speech in the tick: the expression's frame with what it is given of
// the core, what it asks of the core afterwards, and the pill badge.

#include <chrono>

#include "app/core.hpp"
#include "app/standing.hpp"

namespace quenlo::app::core {

namespace {
namespace sig = signals::signal;
using expression::Mode;

// Where the bubble stands: over the head, 2 points and a little more above it.
ui::displays::Rect head_anchor(const ui::creature_window::CreatureWindow& body) {
    // The head's rect is relative to the window's frame, so the two origins are added; only the
    // height grows, while x, y and width stay the head's.
    const ui::displays::Rect at = body.frame();
    const ui::creature_window::Head head = body.head();
    return {at.x + head.rect.x, at.y + head.rect.y, head.rect.width,
            head.rect.height + 2.0 + ui::creature_window::above_head * head.size};
}
}  // namespace

// Seconds since `frames.born` on the core's own clock. `speak` hands it to the expression and to
// the pill alike, so both measure from one start.
double Core::speech_clock() const {
    return std::chrono::duration<double>(parts.clock() - frames.born).count();
}

void Core::owe_in_bubble(const std::string& text, bool keep) {
    expression.owe(text, keep, *texts.tr);
}

// Gathers a frame from the core's state, runs the expression on it, then carries out the effects
// it filled in. The badge comes last because it reads what that frame left in `expression`, such
// as its mode.
void Core::speak(bool overhead, bool in_front) {
    const behavior::Creature& c = *figure.creature;
    expression::Frame in;
    in.now = speech_clock();
    in.anchor = head_anchor(*panels.creature);
    in.free_to_speak = expression.free_to_speak;
    in.free_for_remarks = expression.free_for_remarks;
    in.on_stage = !standing::backstage(c);
    in.hidden = standing::hidden_staying(c);
    in.kind_changing = motion.kind_swap != KindSwap::None;
    // The lowest slot with an alert wins; one in a later slot is passed on only once those before
    // it are clear.
    for (std::size_t i = 0; i < modules.slots.size(); ++i) {
        if (const auto& alert = modules.slots[i].alert) {
            using expression::Tone;
            // The tone arrives as a plain number: one above Note's is taken as Warning instead of
            // being cast to a Tone.
            const Tone tone = alert->tone <= static_cast<std::uint8_t>(Tone::Note)
                                  ? Tone{alert->tone}
                                  : Tone::Warning;
            in.alert = expression::Alerting{i, alert->text, alert->number, tone, alert->nudge};
            break;
        }
    }
    if (talking.conversation && talking.conversation->confirm) {
        const module::talk::Confirm& ask = *talking.conversation->confirm;
        const signals::Sender& s = channel.sender;
        // Sender and key are captured by value, so a button can still be pressed after this call
        // has returned.
        const auto press = [s](module::ControlKey key) {
            return [s, key] { s.send(signals::Signal(sig::TalkPress{key})); };
        };
        in.question = expression::Question{
            ask.question, {{ask.yes, press(ask.yes_key)}, {ask.no, press(ask.no_key)}}};
    }
    // The flags of the last settle: a stance held since then does not count yet.
    in.stances = modules.stances.flags();
    const module::Setup& setup = settings.setup;
    in.tell = setup.tell;
    in.talk = setup.talk;
    in.met_at = setup.met_at;
    in.wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    in.idle = parts.idle;
    in.ids = modules.ids;
    in.tr = texts.tr.get();

    expression::Effects out;
    expression.frame(in, out);

    for (const creature::reaction::Id reaction : out.reactions) {
        // Off stage, only controls get through; other reactions are dropped, not kept for later.
        if (in.on_stage || creature::reaction::is_control(reaction)) {
            figure.creature->reactions.push(reaction, 0);
        }
    }
    if (out.call_back) {
        call_out();
    }
    if (out.to_taker) {
        modules.requests.acts.push_back(std::move(*out.to_taker));
    }
    if (out.write_told) {
        write_told();
    }
    if (out.voiced) {
        panels.creature->set_value(*out.voiced);
    }

    // The pill badge, while glances are told that way.
    if (in.tell != expression::Tell::Pill) {
        // Forgetting `pill_shown` lets the same glance be announced again once the pill is back in
        // use.
        expression.teller.clear_pill();
        expression.pill_shown.reset();
        panels.creature->set_badge(std::nullopt);
        return;
    }
    const bool may_show =
        !in.alert && expression.free_for_remarks && !overhead && expression.mode == Mode::Silent;
    const auto [shows, index] = expression.teller.pill(expression.offered, may_show, in.now);
    // The index may point at a slot with no offer, so both are checked before it is read.
    if (!shows || !expression.offered[index]) {
        panels.creature->set_badge(std::nullopt);
        return;
    }
    const glance::Offered& offered = *expression.offered[index];
    // The key is copied into a string because this memory outlives the tick. A glance is announced
    // when slot, key or item differs from the last one announced; a new sentence alone is not. A
    // pill that merely hides keeps the memory, so its return is silent.
    auto memory = std::tuple{index, std::string(offered.glance.key), offered.glance.item};
    if (expression.pill_shown != memory) {
        expression.pill_shown = std::move(memory);
        panels.creature->announce(offered.glance.sentence);
    }
    // The announcement above does not wait for `in_front`; only the badge does.
    panels.creature->set_badge(in_front ? std::optional(offered.badge) : std::nullopt);
}

}  // namespace quenlo::app::core
