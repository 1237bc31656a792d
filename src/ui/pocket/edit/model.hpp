#pragma once
// The editor's state without its views: the local copy of the pocket that
// runs ahead of the app core, the undo history, the echo window, the card
// held with the keyboard, the rename under way and the modules editing
// switched on. Every act gives back what to hand the app core; the caller
// runs the hooks after the act has returned, since they may call back in.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/input.hpp"
#include "module/pocket/edit.hpp"
#include "module/pocket/session.hpp"
#include "ui/pocket/edit/echo.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit {

using module::pocket::edit::PocketEdit;

// What one act hands the app core, in order: the edits for the send hook,
// then the switch inputs for the input hook.
struct Outgoing {
    std::vector<PocketEdit> edits;
    std::vector<std::pair<std::string, module::Input>> inputs;
    [[nodiscard]] bool empty() const { return edits.empty() && inputs.empty(); }
};

// Why an act did nothing.
enum class Refused {
    TooSoon,    // the last change is still inside the echo window
    Busy,       // a pointer gesture is under way
    NoChange,   // the edit would change nothing
    Gone,       // what it was aimed at no longer exists
    NotHolding  // no card is held
};

struct Act {
    Outgoing out;
    std::optional<Refused> refused;
    [[nodiscard]] bool done() const { return !refused; }
};

// The bubble index that stands for the ask field.
inline constexpr std::size_t ASK_FIELD = static_cast<std::size_t>(-1);

// Whether a card bubble for `index` may stay open over this profile: while
// its card exists, or for the ask field while the profile shows it without a chat card.
[[nodiscard]] bool bubble_stays(std::size_t index, const module::pocket::Profile& profile);

// How the editor speaks of a slot: its card's title and its place ("" off the grid).
struct Said {
    std::string title;
    std::string place;
    friend bool operator==(const Said&, const Said&) = default;
};
[[nodiscard]] Said said(const EditData& data, std::size_t slot, const EditTexts& texts);

// What Escape does: one step back, the first that applies.
enum class EscapeStep { EndRename, CancelGesture, ClosePopover, PutBack, Finish };
struct Escaping {
    bool renaming = false;
    bool gesture = false;
    bool popover = false;
    bool holding = false;
};
[[nodiscard]] EscapeStep escape_step(Escaping now);

// The room the editor plans for: this screen's, or 5 by 4 before there is one.
[[nodiscard]] module::pocket::Grid room_of(const EditData& data);

class EditModel {
  public:
    EditModel(EditData data, std::shared_ptr<const EditTexts> texts);

    [[nodiscard]] const EditData& data() const { return data_; }
    [[nodiscard]] const module::pocket::session::Session& session() const { return session_; }
    [[nodiscard]] std::optional<std::size_t> held() const { return held_; }
    [[nodiscard]] std::optional<double> sent_at() const { return echo_.sent_at; }
    [[nodiscard]] const std::vector<std::string>& switched_on() const { return switched_on_; }
    [[nodiscard]] std::size_t undo_steps() const { return session_.steps.size(); }
    // Presses on marks wait while the last change is on its way.
    [[nodiscard]] bool too_soon(double now) const { return in_echo(echo_.sent_at, now); }

    // Data from the app core. Taken data clears a held card that no longer exists.
    Echo update(const EditData& incoming, double now);
    // Takes data held back by the echo window once the window is over; true
    // when something was taken (the caller then lays out again).
    bool settle(double now);

    // Applies the edit to the local copy, records the state before it when
    // asked, and gives what to send; refused with NoChange when it changes nothing.
    Act send_with(const PocketEdit& edit, bool record, double now);

    // The one edit ending may send: a free grid's empty edge lines taken back.
    [[nodiscard]] std::optional<PocketEdit> on_end() const;

    // Undo: the newest step goes back. Refused while a gesture runs.
    Act undo(bool gesture, double now);
    // Everything back as it was when editing began.
    Act reset(double now);

    // The keyboard's hold on a card.
    void lift(std::size_t slot);
    // Puts the held card down; the lift's step goes when nothing moved.
    bool put_down();
    // Escape with a card held: the card goes back where it was lifted from.
    Act put_back(double now);
    // Forgets the held card without touching history (an undo or a removal does).
    void drop_hold() { held_.reset(); }

    // Delete on a card.
    Act take_out(std::size_t slot, double now);

    // "+ New": a new pocket, made the current one; gives the index to rename.
    Act new_pocket(double now, std::optional<std::size_t>& rename);

    // Renaming: bound to the pocket, not to its place in the list.
    void start_rename(std::size_t profile);
    [[nodiscard]] std::optional<std::size_t> renaming() const;
    void end_rename() { rename_id_.reset(); }
    // Ends the rename, sending the name to the pocket it was started on when
    // that pocket still exists.
    Act commit_rename(std::string_view text, double now);

    // The user set a module's switch themselves: the editor no longer owns it.
    void switched_by_user(std::string_view module);

  private:
    [[nodiscard]] module::pocket::session::Snapshot snapshot() const;
    void note_switches(const PocketEdit& edit, const module::pocket::Pocket& work, Outgoing& out);
    void grow(const PocketEdit& edit, const std::optional<module::pocket::Profile>& was,
              module::pocket::Pocket& work, Outgoing& out);

    EditData data_;
    std::shared_ptr<const EditTexts> texts_;
    module::pocket::session::Session session_;
    EchoState echo_;
    std::optional<std::size_t> held_;
    // The state a keyboard lift started from, and whether the lift added the undo step.
    std::optional<module::pocket::session::Snapshot> lifted_from_;
    bool lift_pushed_ = false;
    std::optional<std::string> rename_id_;
    std::vector<std::string> switched_on_;
};

}  // namespace quenlo::ui::pocket::edit
