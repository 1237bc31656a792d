// Everything the user does to the brain: the settings rows, the creature
// menu's entries, the conversation (a question, the yes or no to a
// proposal, a new conversation, reopening or forgetting a past one), and the
// remarks other modules make, handed over to be reworded.

#include <algorithm>
#include <array>

#include "base/log.hpp"
#include "base/outside_text.hpp"
#include "modules/brain/brain.hpp"
#include "modules/brain/letters.hpp"
#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain {

using module::Part;

namespace {

template <class T>
const T* value_as(const module::Input& input) {
    return std::get_if<T>(&input.value);
}

// The choice's index, when the value is a choice below `count`.
std::optional<std::size_t> chosen(const module::Input& input, std::size_t count) {
    const auto* choose = value_as<module::Choose>(input);
    if (choose == nullptr || choose->index >= count)
        return std::nullopt;
    return choose->index;
}

bool pressed(const module::Input& input) {
    return value_as<module::Press>(input) != nullptr;
}

std::optional<bool> toggled(const module::Input& input) {
    const auto* toggle = value_as<module::Toggle>(input);
    return toggle ? std::optional(toggle->on) : std::nullopt;
}

const std::string* typed(const module::Input& input) {
    const auto* text = value_as<module::Text>(input);
    return text ? &text->text : nullptr;
}

constexpr std::array<EngineKind, 3> ENGINE_CHOICES = {EngineKind::Local, EngineKind::Api,
                                                      EngineKind::Claude};

// Sets `field` to `value`; true when it changed.
template <class T>
bool assign(T& field, T value) {
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

}  // namespace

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

void Brain::input(module::Input input, module::Host& host) {
    // What the user does to the talks needs them read.
    take_talks(true);
    const std::string_view word = input.key.id;
    const std::uint32_t item = input.key.item;
    const i18n::Tr& tr = host.tr();
    if (erase_armed_ && !(word == "forget" && item == 0 && pressed(input))) {
        erase_armed_ = false;
        host.changed(Part::Settings);
    }
    if (heavy_model_ &&
        !(item == 0 && (word == "claude_model_yes_not" || word == "claude_model_yes" ||
                        word == "claude_model" || word == "reword"))) {
        heavy_model_.reset();
        host.changed(Part::Settings);
    }
    // Acts on an item: a memory, a proposal, a past conversation.
    if (word == "mem_edit" && pressed(input)) {
        const bool known = std::any_of(store_.items.begin(), store_.items.end(),
                                       [&](const auto& it) { return it.id == item; });
        editing_ = known ? std::optional(item) : std::nullopt;
        host.changed(Part::Settings);
        return;
    }
    if (word == "mem_item") {
        const std::string* text = typed(input);
        if (text == nullptr)
            return;
        const auto found = std::find_if(store_.items.begin(), store_.items.end(),
                                        [&](const auto& it) { return it.id == item; });
        if (found != store_.items.end() && found->text == letters::trim(*text))
            return;
        editing_.reset();
        memory_note_ = store_.edit(item, *text)
                           ? std::nullopt
                           : std::optional<std::string_view>("brain.memory_secret");
        save_store(host);
        host.changed(Part::Settings);
        return;
    }
    if (word == "mem_edit_forget" && pressed(input)) {
        if (store_.remove(item)) {
            check_job_.reset();
            save_store(host);
        }
        host.changed(Part::Settings);
        return;
    }
    if ((word == "mem_keep" || word == "mem_keep_not") && pressed(input)) {
        auto proposal = store_.take_proposal(item);
        if (!proposal)
            return;
        if (word == "mem_keep") {
            const auto added =
                store_.add(proposal->text, proposal->kind, memory::Source::Talk, clock());
            if (added.what == memory::Added::What::New && proposal->replaces)
                store_.supersede(*proposal->replaces, added.id);
        }
        if (pending_) {
            const auto* remember = std::get_if<Pending::Remember>(&pending_->what);
            if (remember && remember->text == proposal->text) {
                pending_.reset();
                host.changed(Part::Talk);
            }
        }
        save_store(host);
        host.changed(Part::Settings);
        return;
    }
    if (word == "reopen" && pressed(input)) {
        question_job_.reset();
        asked_.reset();
        pending_.reset();
        live_.clear();
        if (!said_.empty() && check_state_ == CheckState::Pause)
            check_state_ = CheckState::Ready;
        if (book_.reopen(item))
            save_book();
        host.changed(Part::Talk);
        return;
    }
    if (word == "forget_talk" && pressed(input)) {
        if (book_.forget(item))
            save_book();
        host.changed(Part::Talk);
        host.changed(Part::Settings);
        return;
    }
    if (item != 0)
        return;

    if (word == "on") {
        if (const auto on = toggled(input))
            turn(*on, host);
    } else if (word == "engine") {
        if (const auto index = chosen(input, ENGINE_CHOICES.size()))
            choose_engine(*index, host);
    } else if (word == "api_preset") {
        if (const auto index = chosen(input, 3)) {
            if (assign(prefs_.api_preset, static_cast<ApiPreset>(*index))) {
                prefs_.api_model.clear();
                saved_setting(word, host);
            }
        }
    } else if (word == "local_preset") {
        if (const auto index = chosen(input, 3)) {
            if (assign(prefs_.local_preset, static_cast<LocalPreset>(*index))) {
                prefs_.local_model.clear();
                drop_download();
                scout_mark_ = prefs_.local_preset == LocalPreset::Ollama;
                saved_setting(word, host);
            }
        }
    } else if (word == "url") {
        if (const std::string* text = typed(input)) {
            std::string& field =
                prefs_.engine == EngineKind::Local ? prefs_.local_url : prefs_.api_url;
            if (assign(field, std::string(letters::trim(*text))))
                saved_setting(word, host);
        }
    } else if (word == "model") {
        if (const std::string* text = typed(input)) {
            const std::string trimmed(letters::trim(*text));
            if (prefs_.engine == EngineKind::Local) {
                if (assign(prefs_.local_model, trimmed)) {
                    drop_download();
                    scout_mark_ = true;
                    saved_setting(word, host);
                }
            } else if (assign(prefs_.api_model, trimmed)) {
                saved_setting(word, host);
            }
        }
    } else if (word == "key") {
        if (const std::string* text = typed(input)) {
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
    } else if (word == "forget_key") {
        if (pressed(input)) {
            start_key_work(std::string(account_of(prefs_.api_preset)), std::nullopt);
            host.changed(Part::Settings);
        }
    } else if (word == "claude_model") {
        if (const auto index = chosen(input, 5)) {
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
                if (choice == model::ModelChoice::Auto &&
                    (!plan_seen_ || instant() - plan_seen_->second >= std::chrono::seconds(120)))
                    plan_mark_ = true;
                saved_setting(word, host);
            }
        }
    } else if (word == "claude_model_yes") {
        if (pressed(input) && heavy_model_) {
            prefs_.claude_model = heavy_model_->first;
            heavy_model_.reset();
            saved_setting(word, host);
        }
    } else if (word == "claude_model_yes_not") {
        if (pressed(input) && heavy_model_) {
            heavy_model_.reset();
            host.changed(Part::Settings);
        }
    } else if (word == "claude_account") {
        if (const auto* choose = value_as<module::Choose>(input))
            choose_account(choose->index, host);
    } else if (word == "claude_config") {
        if (const std::string* text = typed(input)) {
            const std::string trimmed(letters::trim(*text));
            if (trimmed != prefs_.claude_config) {
                switch_account(trimmed);
                accounts_mark_ = true;
                const auto offered = offered_accounts();
                if (std::find(offered.begin(), offered.end(), config()) != offered.end())
                    other_folder_ = false;
                saved_setting(word, host);
            }
        }
    } else if (word == "remarks") {
        if (const auto index = chosen(input, 3)) {
            const auto choice = static_cast<Intensity>(*index);
            if (choice == prefs_.remarks_used() && prefs_.remarks_chosen)
                return;
            prefs_.remarks = choice;
            prefs_.remarks_chosen = true;
            saved_setting(word, host);
        }
    } else if (word == "remember") {
        if (const auto index = chosen(input, 3)) {
            if (assign(prefs_.remember, static_cast<Remember>(*index))) {
                if (prefs_.remember == Remember::Never) {
                    said_.clear();
                    check_state_ = CheckState::Pause;
                    check_job_.reset();
                    if (pending_ && std::holds_alternative<Pending::Remember>(pending_->what))
                        pending_.reset();
                }
                saved_setting(word, host);
            }
        }
    } else if (word == "long") {
        if (const auto index = chosen(input, 2))
            if (assign(prefs_.long_answers, static_cast<LongAnswers>(*index)))
                saved_setting(word, host);
    } else if (word == "flair") {
        if (const auto index = chosen(input, 2))
            if (assign(prefs_.flair, static_cast<Flair>(*index)))
                saved_setting(word, host);
    } else if (word == "fresh") {
        if (const auto index = chosen(input, 3))
            if (assign(prefs_.fresh, static_cast<Fresh>(*index)))
                saved_setting(word, host);
    } else if (word == "keep") {
        if (const auto index = chosen(input, 4)) {
            if (assign(prefs_.keep, static_cast<Keep>(*index))) {
                if (prefs_.keep == Keep::Never) {
                    book_.past.clear();
                    erase_talks(host);
                } else {
                    if (const auto age = seconds_of(prefs_.keep))
                        book_.prune(clock(), *age);
                    save_book();
                }
                saved_setting(word, host);
            }
        }
    } else if (word == "search") {
        if (const auto on = toggled(input))
            if (assign(prefs_.search, *on))
                saved_setting(word, host);
    } else if (word == "shortcut") {
        if (const auto on = toggled(input))
            if (assign(prefs_.shortcut, *on))
                saved_setting(word, host);
    } else if (word == "voice_own") {
        if (const auto on = toggled(input)) {
            OwnVoice& own = prefs_.voices[tr.kind];
            if (assign(own.on, *on))
                saved_setting(word, host);
        }
    } else if (word == "voice_text") {
        if (const std::string* text = typed(input)) {
            std::string tidy = tidy_voice(*text);
            prompt::Persona builtin = persona(tr);
            builtin.own.reset();
            if (tidy == tidy_voice(prompt::voice_shown(builtin)) ||
                tidy == tidy_voice(prompt::voice_text(builtin)))
                tidy.clear();
            OwnVoice& own = prefs_.voices[tr.kind];
            if (assign(own.text, std::move(tidy)))
                saved_setting(word, host);
        }
    } else if (word == "voice_text_back") {
        if (pressed(input)) {
            auto found = prefs_.voices.find(tr.kind);
            if (found != prefs_.voices.end() && !found->second.text.empty()) {
                found->second.text.clear();
                saved_setting(word, host);
            }
        }
    } else if (word == "ask") {
        if (const std::string* text = typed(input))
            ask(*text, host);
    } else if (word == "reword") {
        if (const std::string* text = typed(input))
            reword(*text, host);
    } else if (word == "yes" || word == "no") {
        if (pressed(input))
            answer_pending(word == "yes", host);
    } else if (word == "talk") {
        if (pressed(input))
            host.open_talk();
    } else if (word == "fresh_talk") {
        if (pressed(input)) {
            question_job_.reset();
            asked_.reset();
            pending_.reset();
            live_.clear();
            end_conversation();
            host.changed(Part::Talk);
            host.changed(Part::Settings);
        }
    } else if (word == "forget_talks") {
        if (pressed(input)) {
            question_job_.reset();
            asked_.reset();
            pending_.reset();
            live_.clear();
            book_ = history::Book{};
            said_.clear();
            talks_unreadable_ = false;
            erase_talks(host);
            host.changed(Part::Talk);
            host.changed(Part::Settings);
        }
    } else if (word == "forget") {
        if (pressed(input))
            erase_memory(host);
    } else if (word == "forget_not") {
        // Only clears the erase confirmation, as every other act does.
    } else if (word == "mem_add") {
        if (const std::string* text = typed(input)) {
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
    } else if (word == "look") {
        if (pressed(input))
            look_again(host);
    } else if (word == "engine_check" || word == "ollama_check" || word == "ollama_get_check" ||
               word == "ollama_open_check" || word == "ollama_pull_check") {
        if (pressed(input)) {
            pull_report_.reset();
            looks_.second.reset();
            if (prefs_.on && !download_) {
                scout(instant());
                look_asked_at_ = instant();
            }
            host.changed(Part::Settings);
        }
    } else if (word == "ollama_get") {
        if (pressed(input)) {
            (void)open(Open::OllamaDownload);
            host.changed(Part::Settings);
        }
    } else if (word == "ollama_open") {
        if (pressed(input)) {
            // Nothing opened: no server to wait for.
            if (open(Open::OllamaApp))
                looks_ = {10, instant() + std::chrono::seconds(2)};
            host.changed(Part::Settings);
        }
    } else if (word == "ollama_pull") {
        if (pressed(input) && prefs_.on && findings_ &&
            findings_->first.ollama == ollama::OllamaState::NoModel) {
            start_download();
            host.changed(Part::Settings);
        }
    } else if (word == "ollama_stop") {
        if (pressed(input) && download_) {
            download_.reset();
            host.changed(Part::Settings);
        }
    } else if (word == "menu_mind") {
        if (const auto* choose = value_as<module::Choose>(input))
            menu_choice(choose->index, host);
    }
}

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
    const bool opened = parts_.scout.open && parts_.scout.open(what).has_value();
    unopened_ = opened ? std::nullopt : std::optional(what);
    return opened;
}

void Brain::turn(bool on, module::Host& host) {
    if (on == prefs_.on)
        return;
    prefs_.on = on;
    plan_mark_ = on;
    accounts_mark_ = on;
    scout_mark_ = on;
    picked_ = false;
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

void Brain::choose_engine(std::size_t index, module::Host& host) {
    const EngineKind kind = ENGINE_CHOICES[index];
    const bool was_picked = std::exchange(picked_, false);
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
    const std::string question(letters::trim(clean));
    if (question.empty() || !prefs_.on)
        return;
    // The field takes no more; should a longer one come, it is told, and
    // neither stored nor sent.
    if (module::talk::question_too_long(question)) {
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
    if (!book_.current.turns.empty() && fresh && now > 0 && now > book_.current.updated &&
        now - book_.current.updated > *fresh)
        end_conversation();
    if (prefs_.remember != Remember::Never)
        said_.push_back(question);
    push_turn(history::Who::User, question, {}, false);
    asked_ = std::pair{question, 0U};
    host.want_survey();
    host.changed(Part::Talk);
}

void Brain::answer_pending(bool yes, module::Host& host) {
    if (!pending_)
        return;
    Pending taken = std::move(*pending_);
    pending_.reset();
    const i18n::Tr& tr = host.tr();
    std::optional<std::string> said;
    if (auto* remember = std::get_if<Pending::Remember>(&taken.what)) {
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
    if (!erase_armed_) {
        erase_armed_ = true;
        host.changed(Part::Settings);
        return;
    }
    erase_armed_ = false;
    store_.clear();
    memory_note_.reset();
    pending_.reset();
    check_job_.reset();
    said_.clear();
    asked_later_.clear();
    check_state_ = CheckState::Pause;
    const memory::Memory file(parts_.support);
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
    const auto before = std::exchange(offered_before_, std::nullopt);
    if (before && instant() - before->second < std::chrono::seconds(1)) {
        const auto& then = before->first;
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
    if (index == offered.size() && !other_folder_) {
        other_folder_ = true;
        host.changed(Part::Settings);
    }
}

void Brain::menu_choice(std::size_t index, module::Host& host) {
    if (index == 0) {
        turn(false, host);
    } else if (index == 1 || index == 2) {
        turn(true, host);
        choose_engine(index - 1, host);
    } else if (index >= 10) {
        const auto accounts = menu_accounts();
        if (index - 10 >= accounts.size())
            return;
        std::optional<std::filesystem::path> home;
        if (parts_.home)
            home = std::filesystem::path(*parts_.home);
        const std::string folder = accounts::saved_as(accounts[index - 10], home);
        turn(true, host);
        choose_engine(2, host);
        input(module::Input{{"claude_config", 0}, module::Text{folder}}, host);
    } else {
        return;
    }
    host.changed(Part::Menu);
}

}  // namespace quenlo::modules::brain
