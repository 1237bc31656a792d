/*
 * Decides, once per `frame`, what the speech bubble shows and which effects the caller must carry
 * out. An alert that may speak goes first, then a question, an owed reply or typing sign, a held
 * remark, a glance and last a musing. `mode` says what the bubble is showing, and the steps hand
 * over by reading and setting it, so their order is their priority. Remarks wait in `held`, in
 * `said` while another module rewords them, and in `queued` once they may be shown. `last_told`
 * and `last_muse` space out what is said unasked.
 */
#include "app/expression.hpp"

#include <algorithm>
#include <cmath>

#include "module/talk.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::app::expression {

namespace {

using creature::reaction::Id;

// Ordinary remarks wait this long for the bubble; lasting ones longer.
constexpr double ordinary_wait = 30.0;
constexpr double lasting_wait = 1200.0;
// A remark handed to the taker is shown itself when not reworded in time.
constexpr double reword_wait = 12.0;
// The creature says nothing of its own on the first day.
constexpr double first_day = 86400.0;
// A glance shown this long in the bubble counts as told.
constexpr double counts_after = 2.0;
// The user counts as away after this long without input.
constexpr double away_after = 20.0;

// Every setting but Often gets the hour, Never included, so callers test for Never themselves.
double spacing(Talk talk) {
    return talk == Talk::Often ? 900.0 : 3600.0;
}

double muse_spacing(Talk talk) {
    return talk == Talk::Often ? 1800.0 : 7200.0;
}

// An empty stamp is never within the span: what was not said yet holds nothing back.
bool within(const std::optional<double>& stamp, double now, double span) {
    return stamp && now - *stamp < span;
}

}  // namespace

// Six seconds up to 40 characters, then 0.08 s for each further one, capped at 12 s: 60 characters
// give 7.6 s, and the cap is reached at 115.
double duration_of(std::string_view text) {
    const double n = static_cast<double>(module::talk::chars::count(text));
    return std::min(12.0, 6.0 + 0.08 * std::max(0.0, n - 40.0));
}

std::string musing(const i18n::Tr& tr, std::string_view sentence) {
    std::string reading(sentence);
    // Strips one trailing full stop, space or no-break space per call. The no-break space takes
    // two bytes in UTF-8, so it is matched whole and cut by two; popping one byte would leave a
    // broken character.
    const auto trailing = [&reading] {
        if (reading.ends_with("\u00a0")) {
            reading.resize(reading.size() - 2);
            return true;
        }
        if (!reading.empty() && (reading.back() == '.' || reading.back() == ' ')) {
            reading.pop_back();
            return true;
        }
        return false;
    };
    while (trailing()) {
    }
    return tr.with("creature.muse", {{"reading", reading}});
}

Expression::Expression(std::unique_ptr<ui::speech::SpeechBubble> given, std::function<void()> hush,
                       std::function<void()> read_all)
    : bubble(std::move(given)), hush_(std::move(hush)), read_all_(std::move(read_all)) {}

void Expression::say_own(const std::string& text, const ui::displays::Rect& anchor, double now) {
    if (bubble->set(text, anchor)) {
        bubble->announce();
    }
    bubble->set_ignores_mouse(false);
    if (!bubble->is_out()) {
        bubble->come_out();
    }
    mode = Mode::Remark;
    // `frame` ends the remark at this time; a changed `until` also tells it that a new remark
    // began.
    until = now + duration_of(text);
    pill_shown.reset();
}

void Expression::say_alert(const std::string& text, const ui::displays::Rect& anchor,
                           const i18n::Tr& tr) {
    std::vector<ui::speech::Button> buttons;
    buttons.push_back({std::string(tr.get("core.alert.seen")), hush_});
    if (bubble->set_asking(text, anchor, std::move(buttons))) {
        bubble->announce();
    }
    bubble->set_ignores_mouse(false);
    bubble->come_out();
    // An alert sets no end time: it stays until `step_alert` finds that it may no longer show.
    mode = Mode::Alert;
    alert_text = text;
    pill_shown.reset();
}

// A long text that is not to be kept is dropped here, and whatever was owed before stays.
// Otherwise the new reply replaces it and `owed_fresh` makes `step_reply` show and announce it
// even when a reply is already out.
void Expression::owe(const std::string& text, bool keep, const i18n::Tr&) {
    const bool long_one = bubble->too_long(text);
    if (long_one && !keep) {
        return;
    }
    Said said_now;
    if (long_one) {
        said_now.text = module::talk::preview(module::talk::aired(text), 240);
        said_now.read_all = true;
    } else {
        said_now.text = text;
    }
    // The time the user must be present for: 13 s for a text of up to 40 characters, 22 s at most.
    owed_limit = 1.5 * duration_of(said_now.text) + 4.0;
    owed = std::move(said_now);
    owed_fresh = true;
    owed_seen = 0.0;
}

void Expression::fade() {
    mode = Mode::Silent;
    bubble->hide();
}

void Expression::end() {
    // An alert keeps its mode and `alert_shown`, so `step_alert` does not take it for one that
    // still has to be shown.
    if (mode != Mode::Alert) {
        mode = Mode::Silent;
    }
    bubble->hide();
}

// True means an alert is showing and nothing was changed here, so dealing with it is left to the
// caller. A remark or reply is ended on the spot, and an owed reply is dropped with it, or the
// next frame would show it again.
bool Expression::hush(glance::Offers given) {
    if (mode == Mode::Alert && alert_shown) {
        return true;
    }
    if (mode == Mode::Remark || mode == Mode::Reply) {
        if (std::holds_alternative<Said>(owed)) {
            owed = std::monostate{};
        }
        teller.hushed(given);
        fade();
    }
    return false;
}

void Expression::show_remark(const std::string& text, const Frame& in) {
    say_own(text, in.anchor, in.now);
}

// Undoes the stamp of a glance that was cut short, so it does not hold back the next one. Only one
// step back is kept, hence `told_before` is set each time just before `last_told`.
void Expression::roll_back_told() {
    last_told = told_before;
}

namespace {

// An unseen alert that asks for it nudges again this often, for this long.
constexpr double renudge_every = 150.0;
// Counted from the alert's first showing: with nudges at least 150 s apart and none at 1800 s or
// later, there are eleven at most.
constexpr double renudge_for = 1800.0;
constexpr double follow_after = 0.9;

// The sign when an alert comes, and the one that follows a moment later.
Id arrival_of(Tone tone) {
    switch (tone) {
        case Tone::Warning:
            return Id::Surprise;
        case Tone::TimeCame:
            return Id::Glance;
        case Tone::GoodNews:
            return Id::Proud;
        case Tone::Note:
            break;
    }
    return Id::Think;
}
Id follow_of(Tone tone) {
    switch (tone) {
        case Tone::Warning:
            return Id::Nudge;
        case Tone::TimeCame:
            return Id::LookAround;
        case Tone::GoodNews:
            return Id::Delight;
        case Tone::Note:
            break;
    }
    // A note has no second sign; `push` drops this value when its time comes.
    return creature::reaction::none;
}

}  // namespace

// Walks an alert through three cases: already showing, back after an interruption, or new.
// Anything owed, even a typing sign, or a question keeps it off the bubble. `alerting` remembers
// which alert it was for as long as one is offered, so an interruption does not make it new again.
void Expression::step_alert(const Frame& in, Effects& out) {
    const bool owed_any = !std::holds_alternative<std::monostate>(owed);
    const bool may = in.alert && in.free_to_speak && !owed_any && !in.question;
    // Pushed only on stage, unless a control.
    const auto push = [&](Id id) {
        if (id != creature::reaction::none && (in.on_stage || creature::reaction::is_control(id))) {
            out.reactions.push_back(id);
        }
    };
    if (may) {
        const Alerting& a = *in.alert;
        const Told told{a.module, a.number};
        if (alerting == told && alert_shown) {
            // The follow-up sign goes first; nudges are considered only once it has been given.
            if (follow_at) {
                if (in.now >= *follow_at) {
                    follow_at.reset();
                    push(follow);
                }
            } else if (a.nudge && in.now - nudged_at >= renudge_every &&
                       in.now - alert_since < renudge_for) {
                nudged_at = in.now;
                push(Id::Nudge);
            }
        } else if (alerting == told) {
            // Back after an interruption: the text returns without the arrival sign, and
            // `alert_since` stays, so the interruption does not lengthen the nudging.
            alert_shown = true;
            nudged_at = in.now;
            say_alert(a.text, in.anchor, *in.tr);
        } else {
            alerting = told;
            alert_shown = true;
            alert_since = in.now;
            nudged_at = in.now;
            follow = follow_of(a.tone);
            follow_at = in.now + follow_after;
            say_alert(a.text, in.anchor, *in.tr);
            push(arrival_of(a.tone));
        }
        return;
    }
    follow_at.reset();
    alert_shown = false;
    if (mode == Mode::Alert) {
        fade();
    }
    // Forgotten only when no alert is left; the same module and number offered after that count as
    // new.
    if (!in.alert) {
        alerting.reset();
    }
}

bool Expression::step_question(const Frame& in) {
    if (!in.question || !in.free_to_speak) {
        return false;
    }
    std::string text = in.question->text;
    // A reply still owed is put above the question, as in "Done.", a blank line, "Save it?". It
    // stays owed and its time does not run meanwhile, so `step_reply` can show it once the
    // question is gone.
    if (const auto* reply = std::get_if<Said>(&owed)) {
        const std::string_view trimmed = module::talk::chars::trim(reply->text);
        if (!trimmed.empty()) {
            text = std::string(trimmed) + "\n\n" + in.question->text;
        }
    }
    if (mode == Mode::Question && bubble->is_out() && text == question_text) {
        bubble->follow(in.anchor);
        return true;
    }
    if (bubble->set_asking(text, in.anchor, in.question->buttons)) {
        bubble->announce();
    }
    bubble->set_ignores_mouse(false);
    bubble->come_out();
    question_text = text;
    mode = Mode::Question;
    return true;
}

void Expression::step_reply(const Frame& in) {
    const auto* reply = std::get_if<Said>(&owed);
    if (reply != nullptr && in.free_to_speak) {
        // The bubble is set up only for a fresh reply or when it is not out as a reply; on other
        // frames only the time runs.
        if (!(mode == Mode::Reply && bubble->is_out() && !owed_fresh)) {
            bool changed = false;
            if (reply->read_all) {
                std::vector<ui::speech::Button> buttons;
                buttons.push_back({std::string(in.tr->get("core.talk.read_all")), read_all_});
                changed = bubble->set_asking(reply->text, in.anchor, std::move(buttons));
            } else {
                changed = bubble->set(reply->text, in.anchor);
            }
            (void)changed;
            bubble->set_ignores_mouse(false);
            bubble->come_out();
            if (owed_fresh) {
                bubble->announce();
            }
            owed_fresh = false;
            mode = Mode::Reply;
            pill_shown.reset();
        }
        const std::optional<double> idle = in.idle ? in.idle() : std::nullopt;
        // An unknown or non-finite idle time counts as present, so a reply cannot stay up forever
        // for want of a reading.
        const bool active = !(idle && std::isfinite(*idle) && *idle >= away_after);
        if (active) {
            // One frame adds half a second at most: after a 3 s stall the reply loses 0.5 s of its
            // time, not 3.
            owed_seen += std::min(0.5, std::max(0.0, in.now - last_frame));
        }
        if (owed_seen >= owed_limit) {
            owed = std::monostate{};
            fade();
        }
    }
    // Typing may take over from a remark but not from an alert or a question. It is set anew each
    // frame so that its label and seconds stay current.
    if (const auto* typing = std::get_if<Typing>(&owed);
        typing != nullptr && in.free_to_speak &&
        (mode == Mode::Silent || mode == Mode::Typing || mode == Mode::Remark)) {
        bubble->set_typing(typing->label, typing->second, in.anchor);
        bubble->set_ignores_mouse(true);
        bubble->come_out();
        mode = Mode::Typing;
        pill_shown.reset();
    }
}

void Expression::step_held(const Frame& in, Effects& out) {
    // A remark ready to show goes before the held one, as it has passed the spacing already. When
    // the bubble is taken it is put back until it is 30 s old, then dropped.
    if (queued) {
        Timed q = std::move(*queued);
        queued.reset();
        if (mode == Mode::Silent && !in.alert && in.free_for_remarks) {
            show_remark(q.text, in);
        } else if (in.now - q.at < ordinary_wait) {
            queued = std::move(q);
        }
    }
    if (!held) {
        return;
    }
    // Taken out first, so every return below that does not put it back drops the remark.
    Held h = std::move(*held);
    held.reset();
    if (in.tell != Tell::Bubble) {
        return;
    }
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < in.ids.size(); ++i) {
        if (in.ids[i] == h.module) {
            index = i;
            break;
        }
    }
    // Plain remarks alone obey the talk setting, the first day and the spacing, and are dropped
    // rather than delayed by them. With Often, one that comes 600 s after the last is lost, since
    // 900 s must pass.
    const bool plain = !h.own && !h.lasting;
    if (plain && index && teller.holds(offered, *index)) {
        return;
    }
    if (plain) {
        const double space = spacing(in.talk);
        const bool first = in.met_at != 0 && in.wall < static_cast<double>(in.met_at) + first_day;
        if (in.talk == Talk::Never || first || within(last_told, in.now, space) ||
            within(last_muse, in.now, space)) {
            return;
        }
    }
    const bool busy = in.alert || !in.free_for_remarks || mode != Mode::Silent || said;
    // A lasting remark may speak during the timing stance; quiet and doze hold back every kind.
    const bool stanced = h.lasting ? (in.stances.quiet || in.stances.doze)
                                   : (in.stances.quiet || in.stances.timing || in.stances.doze);
    if (busy || stanced) {
        const double age = in.now - h.at;
        // The creature's own remark waits without limit, a lasting one for 1200 s and others for
        // 30 s.
        if (h.own || (h.lasting && age < lasting_wait) || (!h.lasting && age < ordinary_wait)) {
            held = std::move(h);
        }
        return;
    }
    told_before = last_told;
    last_told = in.now;
    if (index) {
        teller.told(offered, *index);
    }
    // The stamps are already set, so the spacing runs from the handing over. `said` keeps the
    // original wording in case no answer comes, and `step_glances` stays silent while it is set.
    if (taker && !h.own && h.module != taker->module) {
        out.to_taker =
            host::Act{taker->module, module::Input{taker->control, module::Text{h.text}}};
        said = Timed{h.text, in.now};
        return;
    }
    show_remark(h.text, in);
}

void Expression::step_glances(const Frame& in) {
    if (mode != Mode::Silent || said || queued || in.tell != Tell::Bubble) {
        return;
    }
    const stances::Flags& st = in.stances;
    if (const auto due = teller.due(offered)) {
        const auto [index, urgent] = *due;
        // An urgent glance passes over the talk setting, the spacing and the timing stance, but
        // not quiet or doze. A glance that is due but held back also returns, so no musing takes
        // its place.
        if (!urgent) {
            if (in.talk == Talk::Never || within(last_told, in.now, spacing(in.talk))) {
                return;
            }
            if (st.quiet || st.timing || st.doze) {
                return;
            }
        } else if (st.quiet || st.doze) {
            return;
        }
        const module::ui::Glance& g = offered[index]->glance;
        if (in.alert || !in.free_for_remarks || g.sentence.empty()) {
            return;
        }
        told_before = last_told;
        last_told = in.now;
        // Only pending for now: `frame` counts it as told once it has stayed up long enough, or
        // rolls the stamp back.
        teller.pending = glance::Pending{std::string(g.key), g.item, index, in.now};
        show_remark(g.sentence, in);
        return;
    }
    if (in.talk == Talk::Never || in.alert || !in.free_for_remarks || st.quiet || st.timing ||
        st.doze) {
        return;
    }
    if (in.met_at != 0 && in.wall < static_cast<double>(in.met_at) + first_day) {
        return;
    }
    // With neither stamp set, the clock's zero stands in: on Often no musing comes before `now`
    // reaches 1800.
    const double latest = std::max(last_told.value_or(0.0), last_muse.value_or(0.0));
    if (in.now - latest < muse_spacing(in.talk)) {
        return;
    }
    const auto index = teller.muse(offered);
    if (!index) {
        return;
    }
    // `last_told` is left alone, so a musing holds back plain remarks but not a glance that is
    // due.
    last_muse = in.now;
    show_remark(musing(*in.tr, offered[*index]->glance.sentence), in);
}

std::string Expression::voice_value(const Frame& in) const {
    // An alert is voiced even when telling is set to Never.
    if (mode == Mode::Alert) {
        return alert_text + " " + std::string(in.tr->get("core.alert.hint"));
    }
    if (in.tell == Tell::Never) {
        return {};
    }
    const module::ui::Glance* best = nullptr;
    for (const auto& entry : offered) {
        if (!entry) {
            continue;
        }
        const module::ui::Glance& g = entry->glance;
        // The higher priority wins, a tie goes to the fresh one, and otherwise the earlier entry
        // stays: priorities 2, 5 and a fresh 5 give the third.
        if (best == nullptr || g.priority > best->priority ||
            (g.priority == best->priority && g.fresh && !best->fresh)) {
            best = &g;
        }
    }
    return best != nullptr ? best->sentence : std::string();
}

void Expression::frame(const Frame& in, Effects& out) {
    const Mode was = mode;
    const double until_was = until;
    teller.heed(offered, in.now);

    // An alert calls a hidden creature back.
    if (in.alert && in.hidden && !in.stances.quiet && !in.stances.doze && !in.kind_changing) {
        out.call_back = true;
    }

    // The remarks that came, oldest first.
    for (host::Remarked& r : remarks) {
        // A remark from the taker while `said` waits is taken as its rewording and goes straight
        // to `queued`, past the spacing. Otherwise the newest remark replaces the held one, unless
        // that is the creature's own.
        if (taker && r.module == taker->module && said) {
            said.reset();
            queued = Timed{std::move(r.remark.text), in.now};
        } else if (!(held && held->own)) {
            held = Held{std::move(r.remark.text), r.remark.own, r.remark.lasting, r.module, in.now};
        }
    }
    remarks.clear();
    if (said && in.now - said->at >= reword_wait) {
        // The original keeps its first stamp: after 12 s of waiting, 18 s are left of the 30 it
        // may spend in `queued`.
        queued = std::move(said);
        said.reset();
    }

    // A mode whose reason is gone ends.
    const bool owes_said = std::holds_alternative<Said>(owed);
    const bool owes_any = !std::holds_alternative<std::monostate>(owed);
    if ((mode == Mode::Typing && (!owes_any || !in.free_to_speak)) ||
        (mode == Mode::Reply && (!owes_said || !in.free_to_speak)) ||
        (mode == Mode::Question && !in.question) ||
        (mode == Mode::Remark && (in.now >= until || !in.free_for_remarks))) {
        // Ended before the steps run, so that something else can take the bubble in this same
        // frame.
        fade();
    }

    step_alert(in, out);
    if (mode == Mode::Alert) {
        if (in.alert && in.alert->text != alert_text && alert_shown) {
            say_alert(in.alert->text, in.anchor, *in.tr);
        }
        if (teller.pending) {
            teller.pending.reset();
            roll_back_told();
        }
    }

    // While a question shows, everything below waits, including settling a pending glance and
    // reporting what was told.
    if (!step_question(in)) {
        step_reply(in);
        step_held(in, out);

        // A glance said for long enough counts as told; one cut short does not.
        if (teller.pending) {
            if (mode == Mode::Remark) {
                const glance::Pending& p = *teller.pending;
                if (in.now - p.since >= counts_after) {
                    // Copied, because the reset ends the object `p` refers to.
                    const glance::Pending taken = *teller.pending;
                    teller.pending.reset();
                    const auto* g = taken.index < offered.size() && offered[taken.index]
                                        ? &offered[taken.index]->glance
                                        : nullptr;
                    // The offers may have changed since the glance was shown, so its index alone
                    // could mark another one as told.
                    if (g != nullptr && g->key == taken.key && g->item == taken.item) {
                        teller.told(offered, taken.index);
                    }
                }
            } else {
                teller.pending.reset();
                roll_back_told();
            }
        }
        step_glances(in);

        if (mode != Mode::Silent && bubble->is_out()) {
            bubble->follow(in.anchor);
        }
        // Comparing `until` too catches a new remark that follows an old one within a single
        // frame, when the mode reads Remark before and after.
        if (mode == Mode::Remark && (was != Mode::Remark || until != until_was) && in.on_stage) {
            out.reactions.push_back(Id::Remark);
        }
        out.write_told = teller.take_dirty();
    }

    std::string value = voice_value(in);
    if (value != voiced) {
        voiced = value;
        out.voiced = std::move(value);
    }
    // Set last, as `step_reply` needs the previous frame's time to measure how long the reply was
    // up.
    last_frame = in.now;
}

}  // namespace quenlo::app::expression
