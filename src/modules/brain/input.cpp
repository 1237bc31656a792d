// Everything the user does to the brain: the settings rows, the creature
// menu's entries, the conversation (a question, the yes or no to a
// proposal, a new conversation, reopening or forgetting a past one), and the
// remarks other modules make, handed over to be reworded.

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>

#include "base/log.hpp"
#include "base/outside_text.hpp"
#include "modules/brain/brain.hpp"
#include "modules/brain/letters.hpp"
#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain {

using module::Part;

namespace {

// Points into the input's own value, so the pointer lasts no longer than the input; null when the
// value is of another kind.
template <class T>
const T* value_as(const module::Input& input) {
    return std::get_if<T>(&input.value);
}

// The choice's index, when the value is a choice below `count`.
std::optional<std::size_t> chosen(const module::Input& input, std::size_t count) {
    // An index at or past `count` counts as no choice at all, so the callers can cast the result
    // to an enum or index an array with it without a further test.
    const auto* choose = value_as<module::Choose>(input);
    if (choose == nullptr || choose->index >= count)
        return std::nullopt;
    return choose->index;
}

// Handlers of buttons return at once when this is false, so a text or a choice sent under a
// button's key does nothing.
bool pressed(const module::Input& input) {
    return value_as<module::Press>(input) != nullptr;
}

// Three outcomes: on, off, or empty when the value is no toggle. Callers must test the optional
// first and then read it; an "off" is a present value holding false.
std::optional<bool> toggled(const module::Input& input) {
    const auto* toggle = value_as<module::Toggle>(input);
    return toggle ? std::optional(toggle->on) : std::nullopt;
}

// An emptied field gives a pointer to an empty string, not null: handlers can tell "cleared by the
// user" from "not a text".
const std::string* typed(const module::Input& input) {
    const auto* text = value_as<module::Text>(input);
    return text ? &text->text : nullptr;
}

// The order is a contract: choose_engine takes positions in this array, and menu_choice passes
// them as plain numbers (0 Local, 1 Api, 2 Claude). Moving an entry makes the menu pick another
// engine.
constexpr std::array<EngineKind, 3> ENGINE_CHOICES = {EngineKind::Local, EngineKind::Api,
                                                      EngineKind::Claude};

// Sets `field` to `value`; true when it changed.
template <class T>
bool assign(T& field, T value) {
    // Equal values return before anything is written, and the callers save and redraw only on
    // true. T is deduced from both arguments, so both must have the very same type; hence the
    // explicit std::string around trimmed texts.
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

}  // namespace

// The common end of a changed setting, called after the fields of prefs_ have their new values.
// `word` only decides whether the menu is redrawn too. turn, choose_engine and choose_account pass
// a fixed word instead of the input's key, because the menu reaches them as well, under
// "menu_mind".
void Brain::saved_setting(std::string_view word, module::Host& host) {
    save(host);
    look_for_cli(false);
    host.changed(Part::Settings);
    host.changed(Part::Talk);
    static constexpr std::array<std::string_view, 7> shown_in_menu = {
        "on", "key", "engine", "forget_key", "api_preset", "claude_config", "claude_account"};
    if (std::find(shown_in_menu.begin(), shown_in_menu.end(), word) != shown_in_menu.end())
        host.changed(Part::Menu);
}

// Which handler each key goes to. Keys of the settings rows, the menu and
// the conversation act on item 0 only; an item names a memory, a proposal
// or a past conversation for the keys that act on one.
const Brain::KeyAct* Brain::act_of(std::string_view key) {
    // The table is static because act_of hands out a pointer into it. An entry without the third
    // value answers for item 0 only. Keys that share a handler, such as "mem_keep" and
    // "mem_keep_not" or "yes" and "no", are told apart inside it by the key's id. The numbers
    // given to picked_plain are the counts of choices it accepts.
    static constexpr KeyAct acts[] = {
        {"mem_edit", &Brain::edit_memory, true},
        {"mem_item", &Brain::rewrite_memory, true},
        {"mem_edit_forget", &Brain::forget_memory, true},
        {"mem_keep", &Brain::keep_proposed, true},
        {"mem_keep_not", &Brain::keep_proposed, true},
        {"reopen", &Brain::reopen_talk, true},
        {"forget_talk", &Brain::forget_talk, true},
        {"on", &Brain::switched_on},
        {"engine", &Brain::picked_engine},
        {"api_preset", &Brain::picked_api},
        {"local_preset", &Brain::picked_local},
        {"url", &Brain::typed_url},
        {"model", &Brain::typed_model},
        {"key", &Brain::typed_key},
        {"forget_key", &Brain::forget_key},
        {"claude_model", &Brain::picked_claude_model},
        {"claude_model_yes", &Brain::heavy_model_yes},
        {"claude_model_yes_not", &Brain::heavy_model_no},
        {"claude_account", &Brain::picked_account},
        {"claude_config", &Brain::typed_config},
        {"remarks", &Brain::picked_remarks},
        {"remember", &Brain::picked_remember},
        {"long", &Brain::picked_plain<&BrainPrefs::long_answers, 2>},
        {"flair", &Brain::picked_plain<&BrainPrefs::flair, 2>},
        {"fresh", &Brain::picked_plain<&BrainPrefs::fresh, 3>},
        {"keep", &Brain::picked_keep},
        {"search", &Brain::switched_plain<&BrainPrefs::search>},
        {"shortcut", &Brain::switched_plain<&BrainPrefs::shortcut>},
        {"voice_own", &Brain::switched_voice},
        {"voice_text", &Brain::typed_voice},
        {"voice_text_back", &Brain::voice_back},
        {"ask", &Brain::asked},
        {"reword", &Brain::to_reword},
        {"yes", &Brain::answered},
        {"no", &Brain::answered},
        {"talk", &Brain::open_talk_page},
        {"fresh_talk", &Brain::new_talk},
        {"forget_talks", &Brain::forget_all_talks},
        {"forget", &Brain::press_erase},
        // "forget_not" only lets go of the erase, as every other act does.
        {"mem_add", &Brain::add_memory},
        {"look", &Brain::pressed_look},
        {"engine_check", &Brain::check_server},
        {"ollama_check", &Brain::check_server},
        {"ollama_get_check", &Brain::check_server},
        {"ollama_open_check", &Brain::check_server},
        {"ollama_pull_check", &Brain::check_server},
        {"ollama_get", &Brain::get_ollama},
        {"ollama_open", &Brain::open_ollama},
        {"ollama_pull", &Brain::pull_model},
        {"ollama_stop", &Brain::stop_pull},
        {"menu_mind", &Brain::picked_menu},
    };
    // A plain search from the top: with a key listed twice, the first entry would win.
    const auto found = std::find_if(std::begin(acts), std::end(acts),
                                    [&](const KeyAct& act) { return act.key == key; });
    // Null for a key without an entry; input then does nothing more than let_go has already done.
    return found == std::end(acts) ? nullptr : found;
}

void Brain::input(module::Input input, module::Host& host) {
    // What the user does to the talks needs them read.
    take_talks(true);
    // Runs before the key is looked up, so even a key without a handler, or one with a wrong item,
    // takes back an armed erase. "forget_not" relies on this.
    let_go(input, host);
    const KeyAct* act = act_of(input.key.id);
    if (act == nullptr || (!act->any_item && input.key.item != 0))
        return;
    (this->*act->act)(input, host);
}

// Takes back the two questions that wait for a second press, the erase and the heavy model, when
// the user does something else. It must leave them alone for the keys that answer them, as their
// handlers run right after it and need the state.
void Brain::let_go(const module::Input& input, module::Host& host) {
    const std::string_view word = input.key.id;
    const std::uint32_t item = input.key.item;
    // Only a real press of "forget" on item 0 keeps the erase armed. The first press arms it in
    // erase_memory, the second passes here untouched and erases; with any other input in between,
    // the next "forget" only arms it again.
    if (erase_armed_ && !(word == "forget" && item == 0 && pressed(input))) {
        erase_armed_ = false;
        host.changed(Part::Settings);
    }
    // "reword" is spared because it carries a remark of another module: it may come at any moment
    // and says nothing about the user's answer. "claude_model" is spared because its own handler
    // replaces or withdraws the question.
    if (heavy_model_ &&
        !(item == 0 && (word == "claude_model_yes_not" || word == "claude_model_yes" ||
                        word == "claude_model" || word == "reword"))) {
        heavy_model_.reset();
        host.changed(Part::Settings);
    }
}

// ---------------------------------------------------------------------------
// Memories

void Brain::edit_memory(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    const std::uint32_t item = input.key.item;
    const bool known = std::any_of(store_.items.begin(), store_.items.end(),
                                   [&](const auto& it) { return it.id == item; });
    // An id that no memory has closes the open edit instead of opening one.
    editing_ = known ? std::optional(item) : std::nullopt;
    host.changed(Part::Settings);
}

// Takes the new text of a memory. The comparison is with the trimmed text, so adding only blanks
// around it changes nothing: the store is not saved and the edit stays as it was.
void Brain::rewrite_memory(const module::Input& input, module::Host& host) {
    const std::string* text = typed(input);
    if (text == nullptr)
        return;
    const std::uint32_t item = input.key.item;
    const auto found = std::find_if(store_.items.begin(), store_.items.end(),
                                    [&](const auto& it) { return it.id == item; });
    if (found != store_.items.end() && found->text == letters::trim(*text))
        return;
    editing_.reset();
    // A refused edit leaves a note for the settings, an accepted one clears the note of an earlier
    // attempt.
    memory_note_ = store_.edit(item, *text)
                       ? std::nullopt
                       : std::optional<std::string_view>("brain.memory_secret");
    save_store(host);
    host.changed(Part::Settings);
}

void Brain::forget_memory(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    // An id that is already gone removes nothing, so neither the check under way is dropped nor
    // the store saved; the settings are redrawn all the same.
    if (store_.remove(input.key.item)) {
        check_job_.reset();
        save_store(host);
    }
    host.changed(Part::Settings);
}

void Brain::keep_proposed(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    // The proposal leaves the store's list whichever button was pressed, so "mem_keep_not" needs
    // no more than the save below. A second press on the same row finds nothing and returns.
    auto proposal = store_.take_proposal(input.key.item);
    if (!proposal)
        return;
    if (input.key.id == "mem_keep") {
        const auto added =
            store_.add(proposal->text, proposal->kind, memory::Source::Talk, clock());
        // Only a memory that was really added may replace an older one. When the text was already
        // known or was refused, the older memory stays in force.
        if (added.what == memory::Added::What::New && proposal->replaces)
            store_.supersede(*proposal->replaces, added.id);
    }
    // The same proposal may also stand as a question in the conversation. It is settled now, so
    // that question is withdrawn; a pending question with another text, or of another kind, stays.
    if (pending_) {
        const auto* remember = std::get_if<Pending::Remember>(&pending_->what);
        if (remember && remember->text == proposal->text) {
            pending_.reset();
            host.changed(Part::Talk);
        }
    }
    save_store(host);
    host.changed(Part::Settings);
}

// The kind is guessed from the text, as the user only types words. Known and secret texts leave a
// note in the settings; an empty one returns before the save and keeps the note that was there.
void Brain::add_memory(const module::Input& input, module::Host& host) {
    const std::string* text = typed(input);
    if (text == nullptr)
        return;
    const auto text_kind = memory::guess(*text);
    const auto added = store_.add(*text, text_kind, memory::Source::Written, clock());
    switch (added.what) {
        case memory::Added::What::New:
            memory_note_.reset();
            break;
        case memory::Added::What::Known:
            memory_note_ = "brain.memory_known";
            break;
        case memory::Added::What::Secret:
            memory_note_ = "brain.memory_secret";
            break;
        case memory::Added::What::Empty:
            return;
    }
    save_store(host);
    host.changed(Part::Settings);
}

void Brain::press_erase(const module::Input& input, module::Host& host) {
    if (pressed(input))
        erase_memory(host);
}

// ---------------------------------------------------------------------------
// Conversations

void Brain::leave_question() {
    // Drops all that hangs on the question being answered, but leaves the book as it is. Callers
    // run it before they change the current talk, so that nothing of the old talk carries over
    // into the one that takes its place.
    question_job_.reset();
    asked_.reset();
    pending_.reset();
    live_.clear();
}

void Brain::reopen_talk(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    leave_question();
    // The user's sentences gathered in said_ make a paused check ready when their talk is left.
    // With none gathered, or with the check in another state, nothing moves.
    if (!said_.empty() && check_state_ == CheckState::Pause)
        check_state_ = CheckState::Ready;
    // Reopening also archives the talk that was current, so one save covers both changes. With an
    // unknown id the book stays as it was and is not written.
    if (book_.reopen(input.key.item))
        save_book();
    host.changed(Part::Talk);
}

void Brain::forget_talk(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    if (book_.forget(input.key.item))
        save_book();
    host.changed(Part::Talk);
    host.changed(Part::Settings);
}

void Brain::new_talk(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    leave_question();
    end_conversation();
    host.changed(Part::Talk);
    host.changed(Part::Settings);
}

void Brain::forget_all_talks(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    leave_question();
    // Replaces the book whole, the current talk included. The gathered sentences go with it, and
    // the unreadable mark is lifted because erase_talks removes the very file it was about.
    book_ = history::Book{};
    said_.clear();
    talks_unreadable_ = false;
    erase_talks(host);
    host.changed(Part::Talk);
    host.changed(Part::Settings);
}

void Brain::asked(const module::Input& input, module::Host& host) {
    if (const std::string* text = typed(input))
        ask(*text, host);
}

void Brain::to_reword(const module::Input& input, module::Host& host) {
    if (const std::string* text = typed(input))
        reword(*text, host);
}

void Brain::answered(const module::Input& input, module::Host& host) {
    if (pressed(input))
        answer_pending(input.key.id == "yes", host);
}

void Brain::open_talk_page(const module::Input& input, module::Host& host) {
    if (pressed(input))
        host.open_talk();
}

// ---------------------------------------------------------------------------
// Who answers, and where

void Brain::switched_on(const module::Input& input, module::Host& host) {
    if (const auto on = toggled(input))
        turn(*on, host);
}

// The bound is the array's own size, because choose_engine indexes the array without a test of its
// own.
void Brain::picked_engine(const module::Input& input, module::Host& host) {
    if (const auto index = chosen(input, ENGINE_CHOICES.size()))
        choose_engine(*index, host);
}

void Brain::picked_api(const module::Input& input, module::Host& host) {
    const auto index = chosen(input, 3);
    // The index is read only after `!index` has been ruled out, so the order of the two tests
    // matters. Picking the preset already in use ends here and keeps its model.
    if (!index || !assign(prefs_.api_preset, static_cast<ApiPreset>(*index)))
        return;
    // The model's name was chosen for the preset before, so it is emptied ahead of the save.
    prefs_.api_model.clear();
    saved_setting(input.key.id, host);
}

void Brain::picked_local(const module::Input& input, module::Host& host) {
    const auto index = chosen(input, 3);
    if (!index || !assign(prefs_.local_preset, static_cast<LocalPreset>(*index)))
        return;
    // A change of local server drops the chosen model and any download under way. A new look at
    // the server is marked only for Ollama; another preset clears a mark still waiting.
    prefs_.local_model.clear();
    drop_download();
    scout_mark_ = prefs_.local_preset == LocalPreset::Ollama;
    saved_setting(input.key.id, host);
}

void Brain::typed_url(const module::Input& input, module::Host& host) {
    const std::string* text = typed(input);
    if (text == nullptr)
        return;
    // One row serves two settings: the local engine has its own address, and every other engine
    // kind writes to api_url.
    std::string& field = prefs_.engine == EngineKind::Local ? prefs_.local_url : prefs_.api_url;
    if (assign(field, std::string(letters::trim(*text))))
        saved_setting(input.key.id, host);
}

void Brain::typed_model(const module::Input& input, module::Host& host) {
    const std::string* text = typed(input);
    if (text == nullptr)
        return;
    const std::string trimmed(letters::trim(*text));
    // For the local engine a new name also ends the download under way and asks for a new look at
    // the server, both before the save. For the others only the name changes.
    if (prefs_.engine == EngineKind::Local) {
        if (assign(prefs_.local_model, trimmed)) {
            drop_download();
            scout_mark_ = true;
            saved_setting(input.key.id, host);
        }
    } else if (assign(prefs_.api_model, trimmed)) {
        saved_setting(input.key.id, host);
    }
}

// Blank text is ignored, so emptying the field does not remove a stored key; that is forget_key's
// part. A key that bad_key objects to is reported with its reason and goes no further.
void Brain::typed_key(const module::Input& input, module::Host& host) {
    const std::string* text = typed(input);
    if (text == nullptr)
        return;
    const std::string key(letters::trim(*text));
    if (key.empty())
        return;
    if (const auto bad = openai::bad_key(key)) {
        tell_problem(host, "brain.key_unsaved", *bad);
        host.changed(Part::Settings);
        return;
    }
    start_key_work(std::string(account_of(prefs_.api_preset)), key);
    host.changed(Part::Settings);
}

void Brain::forget_key(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    // The same work as storing a key, with no key in its place, for the account of the API preset
    // in use.
    start_key_work(std::string(account_of(prefs_.api_preset)), std::nullopt);
    host.changed(Part::Settings);
}

// The index goes on unchecked: menu entries are not numbered in one run, so menu_choice sorts out
// the ones it knows.
void Brain::picked_menu(const module::Input& input, module::Host& host) {
    if (const auto* choose = value_as<module::Choose>(input))
        menu_choice(choose->index, host);
}

// ---------------------------------------------------------------------------
// Claude Code

void Brain::picked_claude_model(const module::Input& input, module::Host& host) {
    const auto index = chosen(input, 5);
    if (!index)
        return;
    const auto choice = static_cast<model::ModelChoice>(*index);
    if (choice == prefs_.claude_model) {
        if (heavy_model_) {
            heavy_model_.reset();
            host.changed(Part::Settings);
        }
    } else if (choice == model::ModelChoice::Opus || choice == model::ModelChoice::Fable) {
        heavy_model_ = std::pair{choice, instant()};
        host.changed(Part::Settings);
    } else {
        heavy_model_.reset();
        prefs_.claude_model = choice;
        // Auto wants a recent view of the plan. One seen 119 seconds ago is still used; at 120
        // seconds, or with none seen, a new look is marked.
        if (choice == model::ModelChoice::Auto &&
            (!plan_seen_ || instant() - plan_seen_->second >= std::chrono::seconds(120)))
            plan_mark_ = true;
        saved_setting(input.key.id, host);
    }
}

// Works only while the question still stands; let_go spares this key for that reason. The model is
// copied out before the question is reset.
void Brain::heavy_model_yes(const module::Input& input, module::Host& host) {
    if (!pressed(input) || !heavy_model_)
        return;
    prefs_.claude_model = heavy_model_->first;
    heavy_model_.reset();
    saved_setting(input.key.id, host);
}

void Brain::heavy_model_no(const module::Input& input, module::Host& host) {
    if (!pressed(input) || !heavy_model_)
        return;
    heavy_model_.reset();
    host.changed(Part::Settings);
}

void Brain::picked_account(const module::Input& input, module::Host& host) {
    // No bound here, as the number of entries varies: choose_account compares the index with the
    // accounts offered, and the one just past them means another folder.
    if (const auto* choose = value_as<module::Choose>(input))
        choose_account(choose->index, host);
}

void Brain::typed_config(const module::Input& input, module::Host& host) {
    const std::string* text = typed(input);
    if (text == nullptr)
        return;
    const std::string trimmed(letters::trim(*text));
    if (trimmed == prefs_.claude_config)
        return;
    // The switch comes first, since config() below must already give the new folder. When that
    // folder turns out to be one of those offered, the field for another folder closes.
    switch_account(trimmed);
    accounts_mark_ = true;
    const auto offered = offered_accounts();
    if (std::find(offered.begin(), offered.end(), config()) != offered.end())
        other_folder_ = false;
    saved_setting(input.key.id, host);
}

void Brain::pressed_look(const module::Input& input, module::Host& host) {
    if (pressed(input))
        look_again(host);
}

// ---------------------------------------------------------------------------
// Settings of a choice or a switch

void Brain::picked_remarks(const module::Input& input, module::Host& host) {
    const auto index = chosen(input, 3);
    if (!index)
        return;
    const auto choice = static_cast<Intensity>(*index);
    // Picking the level already in use still counts when it was not the user's own choice:
    // remarks_chosen is then set and saved. Only a repeat of an explicit choice is ignored.
    if (choice == prefs_.remarks_used() && prefs_.remarks_chosen)
        return;
    prefs_.remarks = choice;
    prefs_.remarks_chosen = true;
    saved_setting(input.key.id, host);
}

void Brain::picked_remember(const module::Input& input, module::Host& host) {
    const auto index = chosen(input, 3);
    if (!index || !assign(prefs_.remember, static_cast<Remember>(*index)))
        return;
    // Never ends the learning under way: gathered sentences, the running check and a pending offer
    // to remember all go. Memories already stored stay, and so does a pending question of another
    // kind.
    if (prefs_.remember == Remember::Never) {
        said_.clear();
        check_state_ = CheckState::Pause;
        check_job_.reset();
        if (pending_ && std::holds_alternative<Pending::Remember>(pending_->what))
            pending_.reset();
    }
    saved_setting(input.key.id, host);
}

void Brain::picked_keep(const module::Input& input, module::Host& host) {
    const auto index = chosen(input, 4);
    if (!index || !assign(prefs_.keep, static_cast<Keep>(*index)))
        return;
    // Never empties the past talks and removes their file, while the current talk stays in memory.
    // Any other choice first prunes by its age, if it has one, and then writes the book, which
    // also brings the file back after Never.
    if (prefs_.keep == Keep::Never) {
        book_.past.clear();
        erase_talks(host);
    } else {
        if (const auto age = seconds_of(prefs_.keep))
            book_.prune(clock(), *age);
        save_book();
    }
    saved_setting(input.key.id, host);
}

// Serves settings that need nothing beyond the save. `Field` is a pointer to a member of prefs_,
// and the reference is stripped from its type so that the index can be cast to the plain type. The
// definition must stay in this file, where act_of's table instantiates it.
template <auto Field, std::size_t Count>
void Brain::picked_plain(const module::Input& input, module::Host& host) {
    using Choice = std::remove_reference_t<decltype(prefs_.*Field)>;
    if (const auto index = chosen(input, Count))
        if (assign(prefs_.*Field, static_cast<Choice>(*index)))
            saved_setting(input.key.id, host);
}

template <auto Field>
void Brain::switched_plain(const module::Input& input, module::Host& host) {
    // Tests that there is a toggle, not that it is on; the value itself is read in the next step.
    if (const auto on = toggled(input))
        if (assign(prefs_.*Field, *on))
            saved_setting(input.key.id, host);
}

// ---------------------------------------------------------------------------
// The creature's voice

void Brain::switched_voice(const module::Input& input, module::Host& host) {
    const auto on = toggled(input);
    if (!on)
        return;
    // Each kind of creature has its own entry. The brackets create one with default values when
    // there is none, so this comes after the test for a real toggle.
    OwnVoice& own = prefs_.voices[host.tr().kind];
    if (assign(own.on, *on))
        saved_setting(input.key.id, host);
}

void Brain::typed_voice(const module::Input& input, module::Host& host) {
    const std::string* text = typed(input);
    if (text == nullptr)
        return;
    const i18n::Tr& tr = host.tr();
    std::string tidy = tidy_voice(*text);
    // The built-in persona is compared without the user's own voice in it, otherwise an unchanged
    // own text would match itself and be wiped. Typing the built-in words, in either of their two
    // forms, is stored as an empty text. Both sides are tidied first, so differences that
    // tidy_voice removes do not count.
    prompt::Persona builtin = persona(tr);
    builtin.own.reset();
    if (tidy == tidy_voice(prompt::voice_shown(builtin)) ||
        tidy == tidy_voice(prompt::voice_text(builtin)))
        tidy.clear();
    OwnVoice& own = prefs_.voices[tr.kind];
    if (assign(own.text, std::move(tidy)))
        saved_setting(input.key.id, host);
}

void Brain::voice_back(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    // Looked up with find so that no entry is created for a creature without one. Only the text is
    // cleared; the switch keeps its position.
    auto found = prefs_.voices.find(host.tr().kind);
    if (found != prefs_.voices.end() && !found->second.text.empty()) {
        found->second.text.clear();
        saved_setting(input.key.id, host);
    }
}

// ---------------------------------------------------------------------------
// The local server

void Brain::check_server(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    // The button takes the place of any look still scheduled and clears the last download's
    // report. A look starts at once, unless the brain is off or a download is running.
    pull_report_.reset();
    looks_.second.reset();
    if (prefs_.on && !download_) {
        scout(instant());
        look_asked_at_ = instant();
    }
    host.changed(Part::Settings);
}

void Brain::get_ollama(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    (void)open(Open::OllamaDownload);
    host.changed(Part::Settings);
}

// When the app opens, the next look is set two seconds ahead to give the server time to start. A
// failure is kept by open in unopened_, and the redraw follows in both cases.
void Brain::open_ollama(const module::Input& input, module::Host& host) {
    if (!pressed(input))
        return;
    // Nothing opened: no server to wait for.
    if (open(Open::OllamaApp))
        looks_ = {10, instant() + std::chrono::seconds(2)};
    host.changed(Part::Settings);
}

void Brain::pull_model(const module::Input& input, module::Host& host) {
    // The state is tested again at the press, because the row may have been drawn from older
    // findings: a download starts only while the last look says that the model is missing.
    if (pressed(input) && prefs_.on && findings_ &&
        findings_->first.ollama == ollama::OllamaState::NoModel) {
        start_download();
        host.changed(Part::Settings);
    }
}

void Brain::stop_pull(const module::Input& input, module::Host& host) {
    if (pressed(input) && download_) {
        download_.reset();
        host.changed(Part::Settings);
    }
}

// Removes only the file; the callers empty the book themselves. A success also takes back the
// notice of an earlier failure.
void Brain::erase_talks(module::Host& host) {
    if (auto removed = shelf_.remove(); !removed) {
        log::warn("the conversations could not be erased: {}", removed.error());
        // Said, so that they do not come back unseen at the next start.
        tell_problem(host, "brain.talks_unerased", removed.error());
    } else {
        clear_problem(host, "brain.talks_unerased");
    }
}

bool Brain::open(Open what) {
    // An absent opener counts as a failure. unopened_ holds what the last attempt could not open,
    // and the next success clears it.
    const bool opened = parts_.scout.open && parts_.scout.open(what).has_value();
    unopened_ = opened ? std::nullopt : std::optional(what);
    return opened;
}

void Brain::turn(bool on, module::Host& host) {
    // Makes a repeated "on" harmless: menu_choice calls this before every pick of an engine,
    // whether or not the brain was off.
    if (on == prefs_.on)
        return;
    prefs_.on = on;
    // One value serves both ways: switching on asks for a look at the plan, the accounts and the
    // server, and switching off withdraws looks not yet begun.
    plan_mark_ = on;
    accounts_mark_ = on;
    scout_mark_ = on;
    picked_ = false;
    // Everything under way or waiting for an answer ends here, so that nothing arrives after the
    // switch. The book, the memories and the gathered sentences stay.
    if (!on) {
        scout_rx_.reset();
        looks_.second.reset();
        look_asked_at_.reset();
        drop_download();
        plan_rx_.reset();
        drop_look();
        other_folder_ = false;
        heavy_model_.reset();
        question_job_.reset();
        remark_job_.reset();
        check_job_.reset();
        asked_.reset();
        pending_.reset();
        checking_.reset();
        live_.clear();
        check_state_ = CheckState::Pause;
    }
    saved_setting("on", host);
}

// `index` must lie within ENGINE_CHOICES; the callers see to that.
void Brain::choose_engine(std::size_t index, module::Host& host) {
    const EngineKind kind = ENGINE_CHOICES[index];
    const bool was_picked = std::exchange(picked_, false);
    // The engine in force may be a default the user never picked. Choosing it then still goes
    // through, which sets engine_set and saves; only a repeat of a real choice ends here.
    if (kind == prefs_.engine && prefs_.engine_set) {
        if (was_picked)
            host.changed(Part::Settings);
        return;
    }
    prefs_.engine = kind;
    prefs_.engine_set = true;
    drop_download();
    scout_mark_ = kind == EngineKind::Local;
    plan_mark_ = kind == EngineKind::Claude;
    accounts_mark_ = kind == EngineKind::Claude;
    if (kind != EngineKind::Claude) {
        plan_rx_.reset();
        drop_look();
    }
    saved_setting("engine", host);
}

// A plan seen and a failure to see one are both forgotten, so the old result is not shown as the
// answer to the new look.
void Brain::look_again(module::Host& host) {
    look_for_cli(true);
    plan_seen_.reset();
    plan_failed_.reset();
    plan_mark_ = true;
    accounts_mark_ = true;
    host.changed(Part::Settings);
}

void Brain::ask(std::string_view text, module::Host& host) {
    take_talks(true);
    // A paste may carry a terminal's escapes or stray bytes.
    const std::string clean = base::without_controls(text);
    // Trimmed after the control characters are gone, so blanks that stood behind an escape at
    // either end are removed too, and a text of nothing else counts as empty.
    const std::string question(letters::trim(clean));
    if (question.empty() || !prefs_.on)
        return;
    // The field takes no more; should a longer one come, it is told, and
    // neither stored nor sent.
    if (module::talk::question_too_long(question)) {
        // Comes before anything is reset: a refused question does not disturb the answer under way
        // or a pending proposal.
        const std::string refused = module::talk::question_too_long_words(host.tr());
        host.answer(refused);
        host.changed(Part::Talk);
        return;
    }
    question_job_.reset();
    pending_.reset();
    live_.clear();
    const auto fresh = seconds_of(prefs_.fresh);
    const std::uint64_t now = clock();
    // A talk left idle longer than the chosen time ends before the question joins it. With 3600
    // seconds and a last turn at 1000, a question at 4600 still continues it and one at 4601
    // starts anew. `now > updated` must come before the subtraction: the numbers are unsigned, and
    // a clock set back to 990 would give a huge age.
    if (!book_.current.turns.empty() && fresh && now > 0 && now > book_.current.updated &&
        now - book_.current.updated > *fresh)
        end_conversation();
    // After the end of the old talk, so the question is gathered with the new one.
    if (prefs_.remember != Remember::Never)
        said_.push_back(question);
    push_turn(history::Who::User, question, {}, false);
    // Nothing is sent from here. The question waits in asked_ while a survey is requested.
    asked_ = std::pair{question, 0U};
    host.want_survey();
    host.changed(Part::Talk);
}

void Brain::answer_pending(bool yes, module::Host& host) {
    if (!pending_)
        return;
    // Taken out before it is acted on, so a second yes or no finds nothing pending. `remember`,
    // `act` and `rule` below point into this local copy.
    Pending taken = std::move(*pending_);
    pending_.reset();
    const i18n::Tr& tr = host.tr();
    std::optional<std::string> said;
    if (auto* remember = std::get_if<Pending::Remember>(&taken.what)) {
        // Yes or no, the matter is settled: similar proposals leave the settings' list too, so the
        // user is not asked the same thing there again.
        std::erase_if(store_.proposed,
                      [&](const auto& p) { return memory::similar(p.text, remember->text); });
        if (yes) {
            (void)store_.add(remember->text, remember->kind, memory::Source::Talk, clock());
            host.gesture(module::Gesture::Glad);
            said = tr.with("brain.remembered");
        } else {
            said = tr.with("brain.not_remembered");
        }
        save_store(host);
        // An agreed act or watch is not carried out here. It moves to checking_ and a new survey
        // is requested, and nothing is said yet; a no is answered at once.
        host.changed(Part::Settings);
    } else if (yes) {
        if (auto* act = std::get_if<Pending::Act>(&taken.what))
            checking_ = Checking{Checking::Act{std::move(act->offer)}};
        else if (auto* rule = std::get_if<Pending::Watch>(&taken.what))
            checking_ = Checking{Checking::Watch{std::move(rule->rule), rule->delay}};
        host.want_survey();
        host.changed(Part::Talk);
    } else {
        said = tr.with("brain.declined");
    }
    if (said)
        say(*said, host);
}

void Brain::erase_memory(module::Host& host) {
    // The first press only arms the erase and redraws the settings; let_go takes that back on any
    // other input.
    if (!erase_armed_) {
        erase_armed_ = true;
        host.changed(Part::Settings);
        return;
    }
    erase_armed_ = false;
    // More than the store must go: gathered sentences, questions kept for later, a running check
    // and a pending proposal could each bring erased words back. The conversations in book_ are
    // not touched.
    store_.clear();
    memory_note_.reset();
    pending_.reset();
    check_job_.reset();
    said_.clear();
    asked_later_.clear();
    check_state_ = CheckState::Pause;
    const memory::Memory file(parts_.support);
    // An unreadable file is deleted and its mark lifted before save_store runs below.
    if (memory_unreadable_) {
        memory_unreadable_ = false;
        if (const auto path = file.path()) {
            std::error_code ignored;
            std::filesystem::remove(*path, ignored);
        }
    }
    file.forget_earlier();
    save_store(host);
    host.changed(Part::Settings);
    host.changed(Part::Talk);
}

void Brain::choose_account(std::size_t index, module::Host& host) {
    const auto offered = offered_accounts();
    // The list may have changed just as the user clicked, so the index may mean an entry of the
    // old one. Taken with exchange, the old list is compared with one choice only.
    const auto before = std::exchange(offered_before_, std::nullopt);
    if (before && instant() - before->second < std::chrono::seconds(1)) {
        const auto& then = before->first;
        // Within a second of the change, the position must mean the same in both lists. With two
        // accounts before and three now, index 2 was "another folder" and is now the third
        // account: the click is dropped and the settings redrawn.
        const bool same_entry =
            index < offered.size() && index < then.size() && offered[index] == then[index];
        const bool both_other = index == offered.size() && index == then.size();
        if (!same_entry && !both_other) {
            host.changed(Part::Settings);
            return;
        }
    }
    if (index < offered.size()) {
        const bool was_other = std::exchange(other_folder_, false);
        // The account in use needs no switch and no save; a redraw is due only if the field for
        // another folder was open.
        if (offered[index] == config()) {
            if (was_other)
                host.changed(Part::Settings);
            return;
        }
        std::optional<std::filesystem::path> home;
        if (parts_.home)
            home = std::filesystem::path(*parts_.home);
        switch_account(accounts::saved_as(offered[index], home));
        saved_setting("claude_account", host);
        return;
    }
    // One past the last account opens the field for another folder. The account itself stays until
    // typed_config brings a path.
    if (index == offered.size() && !other_folder_) {
        other_folder_ = true;
        host.changed(Part::Settings);
    }
}

void Brain::menu_choice(std::size_t index, module::Host& host) {
    // Entry 0 switches off, 1 and 2 become engines 0 and 1, and from 10 on come the accounts: 12
    // is the third. The numbers 3 to 9 mean nothing and end without a redraw.
    if (index == 0) {
        turn(false, host);
    } else if (index == 1 || index == 2) {
        turn(true, host);
        choose_engine(index - 1, host);
    } else if (index >= 10) {
        // Read and bounded before anything is switched on, so an entry that no longer exists
        // changes nothing.
        const auto accounts = menu_accounts();
        if (index - 10 >= accounts.size())
            return;
        std::optional<std::filesystem::path> home;
        if (parts_.home)
            home = std::filesystem::path(*parts_.home);
        // Copied out before turn and choose_engine run, so what they change cannot alter which
        // folder was picked.
        const std::string folder = accounts::saved_as(accounts[index - 10], home);
        turn(true, host);
        choose_engine(2, host);
        // Goes through input as if the folder had been typed, so typed_config does the switch and
        // the save, and does nothing when the folder is already set.
        input(module::Input{{"claude_config", 0}, module::Text{folder}}, host);
    } else {
        return;
    }
    host.changed(Part::Menu);
}

}  // namespace quenlo::modules::brain
