#pragma once
// What the creature says: the speech bubble, the remarks modules ask it to
// make, the alert that waits until the user saw it, the reply owed to the
// user (first the typing line, then its words), the conversation's pending
// question, the glances told in the bubble and the musings about ordinary
// ones, and the value assistive technologies read as the creature's.
//
// Once per frame the animation step runs `frame`, which settles what the
// bubble shows; between frames the tick owes replies and queues remarks,
// and the signals hush the bubble. Every time is a second count since the
// expression was made (its clock), the one the glance teller uses too.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/glance.hpp"
#include "app/host.hpp"
#include "app/owed.hpp"
#include "app/stances.hpp"
#include "base/i18n.hpp"
#include "creature/reaction.hpp"
#include "module/setup.hpp"
#include "ui/creature/bubble/bubble.hpp"
#include "ui/displays.hpp"

namespace quenlo::app::expression {

enum class Mode : std::uint8_t { Silent, Typing, Remark, Reply, Question, Alert };

// How long a remark of this text stays: 6 s up to 40 characters, 0.08 s
// more for each further one, at most 12 s.
double duration_of(std::string_view text);

using module::Talk;
using module::Tell;

// A remark waiting for the bubble.
struct Held {
    std::string text;
    bool own = false;
    bool lasting = false;
    std::string module;
    double at = 0.0;
};

// A text with the time it came.
struct Timed {
    std::string text;
    double at = 0.0;
};

// The module that rewords the other modules' remarks, and its control.
struct Taker {
    std::string module;
    module::ControlKey control;
};

// How an alert is told: the creature's sign when it comes and the one that
// follows (a warning, a time that came, good news, a plain note).
enum class Tone : std::uint8_t { Warning = 0, TimeCame = 1, GoodNews = 2, Note = 3 };

// The first module's alert, as the frame sees it.
struct Alerting {
    std::size_t module = 0;
    std::string text;
    // Raised by the module for each new telling: a new number is a new
    // alert even with the same text.
    std::uint32_t number = 0;
    Tone tone = Tone::Warning;
    bool nudge = false;  // nudges again now and then until seen
};

// The alert being told: which, and how.
struct Told {
    std::size_t module = 0;
    std::uint32_t number = 0;
    friend bool operator==(const Told&, const Told&) = default;
};

// The conversation's pending question with its answer buttons.
struct Question {
    std::string text;
    std::vector<ui::speech::Button> buttons;
};

// What one frame is given.
struct Frame {
    double now = 0.0;
    ui::displays::Rect anchor;  // above the creature's head
    bool free_to_speak = false;
    bool free_for_remarks = false;
    bool on_stage = false;
    // Hidden and not coming back; a change of kind is under way.
    bool hidden = false;
    bool kind_changing = false;
    std::optional<Alerting> alert;
    std::optional<Question> question;
    stances::Flags stances;
    Tell tell = Tell::Bubble;
    Talk talk = Talk::Rarely;
    std::uint64_t met_at = 0;  // seconds since 1970; 0 unknown
    double wall = 0.0;         // seconds since 1970
    // Seconds since the user's last input anywhere; none when unknown.
    std::function<std::optional<double>()> idle;
    std::span<const std::string_view> ids;  // the modules, in registry order
    const i18n::Tr* tr = nullptr;
};

// What a frame asks of the core.
struct Effects {
    std::vector<creature::reaction::Id> reactions;  // pushed by the on-stage rule
    bool call_back = false;                         // the hidden creature comes back
    std::optional<host::Act> to_taker;              // a remark for the taker to reword
    bool write_told = false;                        // the section "told" is due
    std::optional<std::string> voiced;              // the creature's new value
};

class Expression {
  public:
    // `hush` posts the hush signal (the alert's "Got it"); `read_all` opens
    // the whole reply in the detail window.
    Expression() = default;
    Expression(std::unique_ptr<ui::speech::SpeechBubble> bubble, std::function<void()> hush,
               std::function<void()> read_all);

    // The creature's own words, shown at once.
    void say_own(const std::string& text, const ui::displays::Rect& anchor, double now);
    // An alert with its one button.
    void say_alert(const std::string& text, const ui::displays::Rect& anchor, const i18n::Tr& tr);
    // A reply owed to the bubble; a text too long for it and not kept there
    // changes nothing (the caller shows it elsewhere), one kept there is
    // owed as a preview with a button that opens the whole.
    void owe(const std::string& text, bool keep, const i18n::Tr& tr);
    // What the bubble says ends, unless it is an alert, and the bubble hides.
    void end();
    // The user hushed the bubble; true when it showed an alert (the caller
    // then marks it seen).
    bool hush(glance::Offers offered);

    void frame(const Frame& in, Effects& out);

    std::unique_ptr<ui::speech::SpeechBubble> bubble;
    glance::Teller teller;
    std::vector<std::optional<glance::Offered>> offered;  // one per module
    std::vector<host::Remarked> remarks;                  // queued by the tick
    Mode mode = Mode::Silent;
    double until = 0.0;
    std::string voiced;
    std::string alert_text;
    std::string question_text;  // the question last shown
    std::optional<Held> held;
    std::optional<Timed> said;
    std::optional<Timed> queued;
    owed::Owed owed;
    bool owed_fresh = false;
    double owed_seen = 0.0;
    double owed_limit = 0.0;
    // The alert being told: which one, whether its bubble is up, the
    // follow-up reaction due and when, when it began and when it last
    // nudged.
    std::optional<Told> alerting;
    bool alert_shown = false;
    creature::reaction::Id follow = creature::reaction::none;
    std::optional<double> follow_at;
    double alert_since = 0.0;
    double nudged_at = 0.0;
    std::optional<Taker> taker;
    double last_frame = 0.0;
    // The glance last shown as the pill: module index, key, item.
    std::optional<std::tuple<std::size_t, std::string, std::uint32_t>> pill_shown;
    std::optional<double> last_told;
    std::optional<double> told_before;  // for a rollback
    std::optional<double> last_muse;
    // This frame's permissions, for the pill and the rest of the tick.
    bool free_to_speak = false;
    bool free_for_remarks = false;

  private:
    void show_remark(const std::string& text, const Frame& in);
    void fade();
    void step_alert(const Frame& in, Effects& out);
    bool step_question(const Frame& in);
    void step_reply(const Frame& in);
    void step_held(const Frame& in, Effects& out);
    void step_glances(const Frame& in);
    void roll_back_told();
    std::string voice_value(const Frame& in) const;

    std::function<void()> hush_;
    std::function<void()> read_all_;
};

// The musing made of a glance's sentence: its trailing stops and spaces
// dropped, in the voice's "creature.muse".
std::string musing(const i18n::Tr& tr, std::string_view sentence);

}  // namespace quenlo::app::expression
