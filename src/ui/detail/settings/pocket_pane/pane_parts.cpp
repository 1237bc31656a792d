// The pocket pane's three parts, control by control: what each shows, where
// its state comes from and which pocket edit it sends.

#include <QAccessible>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/design/schematic.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/detail/settings/pocket_pane/pane.hpp"

namespace quenlo::ui::pocket_editor {

namespace {

namespace views = design::views;
namespace button = views::button;
using views::settings_row::SettingsRow;
using views::toggle::Toggle;
using E = module::pocket::edit::PocketEdit;

// A pane action: runs on the pane while it lives.
template <class F>
auto on(const std::weak_ptr<Inner>& weak, F f) {
    // The lock lasts for the whole call, so the pane cannot go away in the middle of its own
    // action. The wrapper returns nothing, which is why the name box's key handler, which has to
    // answer, does its own locking.
    return [weak, f](auto&&... args) {
        if (const auto pane = weak.lock())
            f(*pane, std::forward<decltype(args)>(args)...);
    };
}

// Touches the row only when the text differs, as each refresh comes through here. A row that is
// already gone arrives as null and is passed over.
void explain(SettingsRow* row, const std::string& text) {
    if (row != nullptr && row->explanation_label().text() != text)
        row->set_explanation(text);
}

void enable(Toggle* toggle, bool enabled) {
    if (toggle != nullptr && toggle->isEnabled() != enabled)
        toggle->set_enabled(enabled);
}

// An option's index is also its enum value, both for the glyph here and for the pick in
// build_layout, so the names must stand in the enum's order. `most` keeps surplus names from
// becoming options without a value; fewer names just give fewer options.
std::vector<design::views::option_list::Opt> glyph_options(const std::vector<std::string>& names,
                                                           std::size_t most, bool density) {
    std::vector<design::views::option_list::Opt> out;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) {
        design::views::option_list::Opt opt{.title = names[i]};
        const auto n = static_cast<std::uint8_t>(i);
        opt.glyph = density ? design::schematic::marks(design::schematic::Density{n})
                            : design::schematic::marks(design::schematic::Position{n});
        out.push_back(std::move(opt));
    }
    return out;
}

std::shared_ptr<Choice> choice_in(Block& block, const std::weak_ptr<Inner>& weak,
                                  const std::string& title,
                                  std::function<void(Inner&, std::size_t)> picked) {
    auto choice = Choice::make(block.content(), title, [weak, picked](std::size_t index) {
        if (const auto pane = weak.lock()) {
            // A typed name is saved before the pick changes the data. `picked` then only has to
            // send its edit, as the refresh and the relayout follow here.
            pane->end_name_edit();
            picked(*pane, index);
            pane->refresh();
            pane->resize();
        }
    });
    // Held weakly, so the button's action does not keep a choice alive after the block and the
    // live controls let go of it. Both are locked for the whole press, because open_choice works
    // on a reference and may refresh the pane on its way.
    const std::weak_ptr<Choice> held = choice;
    choice->button->set_action([weak, held] {
        const auto pane = weak.lock();
        const auto c = held.lock();
        if (pane && c)
            pane->open_choice(*c);
    });
    block.add(choice);
    return choice;
}

// A row with a toggle whose flips run `flipped` on the pane, then refresh it.
std::pair<SettingsRow*, Toggle*> toggle_row(Block& block, const std::weak_ptr<Inner>& weak,
                                            const std::string& title,
                                            std::function<void(Inner&, bool)> flipped) {
    auto* toggle = Toggle::make(nullptr, title, false);
    // A flip takes the same course as a pick: save the name, change, refresh, relayout. The
    // refresh sets the toggle from the data again, so it ends up showing what the change left
    // there and not merely the flip.
    toggle->set_action([weak, flipped](bool state) {
        if (const auto pane = weak.lock()) {
            pane->end_name_edit();
            flipped(*pane, state);
            pane->refresh();
            pane->resize();
        }
    });
    auto* row = SettingsRow::make(block.content(), title, "", toggle);
    block.add(QPointer<SettingsRow>(row));
    return {row, toggle};
}

// The index of the profile of that id now, if it is still there.
std::optional<std::size_t> index_of(const EditorData& data, const std::string& id) {
    // Changes that wait for an answer or for typing hold an id and look up the place when they
    // act, since a rendering in between may have moved or removed the profile.
    for (std::size_t i = 0; i < data.pocket.profiles.size(); ++i)
        if (data.pocket.profiles[i].id == id)
            return i;
    return std::nullopt;
}

const module::pocket::Profile* active_profile(const EditorData& data) {
    const auto& profiles = data.pocket.profiles;
    // Emptiness is tested here because active_index gives 0 for an empty list too. The pointer
    // leads into the data and holds only until the profiles change.
    return profiles.empty() ? nullptr : &profiles[active_index(data.pocket)];
}

}  // namespace

// Called from refresh with the block emptied and last_words set. The actions read the pane's data
// without a test: the rows are built only once there is data, and it is replaced later but not
// taken away.
void Inner::build_layout() {
    const words::Words& w = *last_words;
    layout_block->card()->set_label(QString::fromStdString(w.layout));
    auto* edit = button::PebbleButton::make(nullptr, button::ButtonKind::Primary,
                                            {w.edit_pocket, std::nullopt, std::nullopt});
    edit->set_size({edit->fitting_width(), 36});
    edit->set_action(on(me, [](Inner& pane) {
        if (const auto editing = pane.on_edit; editing && *editing)
            (*editing)();
    }));
    layout_block->add(QPointer<SettingsRow>(
        SettingsRow::make(layout_block->content(), w.edit_pocket_title, "", edit)));
    // The pick is the enum's value, 0 or 1 here and 0 to 3 for the position below; a larger one is
    // dropped before the cast. The limits match the numbers of options update_blocks offers.
    live.density = choice_in(*layout_block, me, w.density, [](Inner& pane, std::size_t p) {
        if (p < 2)
            pane.send(E::Density{active_index(pane.data->pocket),
                                 static_cast<module::pocket::Density>(p)});
    });
    live.position = choice_in(*layout_block, me, w.position, [](Inner& pane, std::size_t p) {
        if (p <= 3)
            pane.send(E::Position{active_index(pane.data->pocket),
                                  static_cast<module::pocket::Position>(p)});
    });
    std::tie(live.ask_field_row, live.ask_field) =
        toggle_row(*layout_block, me, w.ask_field, [](Inner& pane, bool state) {
            pane.send(E::AskField{active_index(pane.data->pocket), state});
        });
}

void Inner::build_opening() {
    const words::Words& w = *last_words;
    opening_block->card()->set_label(QString::fromStdString(w.opening));
    std::tie(live.shortcut_row, live.shortcut) =
        toggle_row(*opening_block, me, w.shortcut,
                   [](Inner& pane, bool state) { pane.send(E::Shortcut{state}); });
    // Made before the keys row, which takes the recorder's button as its control. The refresh has
    // already dropped the recorder of the former build.
    recorder = recorder::Recorder::make(root);
    recorder->set_words({w.shortcut_listening, w.shortcut_change});
    recorder->set_heard(
        on(me, [](Inner& pane, const recorder::Typed& typed) { pane.keys_heard(typed); }));
    // A recorder of another size can change the height of its row, so the part is laid out again
    // before the host is told.
    recorder->set_resized(on(me, [](Inner& pane) {
        pane.fit(pane.width);
        pane.resize();
    }));
    live.keys_row =
        SettingsRow::make(opening_block->content(), w.shortcut_keys, "", recorder->button());
    // Kept because update_blocks hides this row by its index while the shortcut is off.
    live.keys_index = opening_block->add(live.keys_row);
    std::tie(live.ask_opens_row, live.ask_opens) =
        toggle_row(*opening_block, me, w.ask_opens, [](Inner& pane, bool state) {
            // Not a pocket edit: the change is told through its own callback, and the pane's copy
            // is set by hand. Without that, the refresh after the flip would turn the toggle back.
            if (const auto told = pane.on_ask_opens; told && *told)
                (*told)(state);
            pane.data->ask_opens = state;
        });
    // Option 0 sends no card, option p sends cards[p - 1]: with three cards, 3 means cards[2] and
    // 4 is dropped. The cards are listed anew at the pick, from the slots as they are then.
    live.opens_on = choice_in(*opening_block, me, w.opens_on, [](Inner& pane, std::size_t p) {
        const std::size_t active = active_index(pane.data->pocket);
        if (p == 0) {
            pane.send(E::Open{active, std::nullopt});
            return;
        }
        const auto cards = cards_of(pane.data->pocket.profiles[active].slots);
        if (p - 1 < cards.size())
            pane.send(E::Open{active, cards[p - 1]});
    });
}

// Done once, from the editor's constructor, since these controls stay through changes of words and
// habitat. The blocks' controls are wired where they are built, as they are made again each time.
void Inner::wire_pockets() {
    pockets.rename->set_action(on(me, [](Inner& pane) { pane.start_renaming(); }));
    pockets.reset->set_action(on(me, [](Inner& pane) { pane.ask_reset(); }));
    pockets.remove->set_action(on(me, [](Inner& pane) { pane.ask_delete(); }));
    pockets.name_box->set_save(
        on(me, [](Inner& pane, const std::string& text) { pane.save_name(text); }));
    // The box tells its cut after the edit that made it.
    using design::views::text_box::Capped;
    // Each edit takes the note back, and a cut reported after it puts the note up; in the other
    // order the note would vanish at once.
    pockets.name_box->set_edited(on(me, [](Inner& pane) { pane.say_name_capped(Capped::No); }));
    pockets.name_box->set_cut(on(me, [](Inner& pane) { pane.say_name_capped(Capped::Pasted); }));
    pockets.name_box->set_full(on(me, [](Inner& pane) { pane.say_name_capped(Capped::Typed); }));
    // The box tells its leaving from inside its own focus handling: it goes
    // once control is back in the event loop.
    pockets.name_box->set_left(on(me, [](Inner& pane) {
        // With root as its context the call is dropped if the views are gone by then; the weak
        // pointer covers the pane itself.
        QTimer::singleShot(0, pane.root, [weak = pane.me] {
            if (const auto p = weak.lock())
                p->stop_renaming();
        });
    }));
    // Return keeps the name and hands the keyboard back to Rename.
    pockets.name_box->set_keys([weak = me](views::text_box::Key key) {
        const auto pane = weak.lock();
        if (!pane || key != views::text_box::Key::Return)
            return false;
        // Ending the edit runs the save, whose refresh hides the box, so the keyboard is moved
        // only after it. Rename is asked for its visibility because another part may be showing.
        pane->pockets.name_box->end_edit();
        if (pane->pockets.rename->isVisible())
            pane->pockets.rename->setFocus(Qt::TabFocusReason);
        return true;
    });
}

void Inner::update_blocks() {
    const EditorData& d = *data;
    const words::Words& w = *last_words;
    const module::pocket::Profile* profile = active_profile(d);
    // Without profiles the controls keep what they last showed.
    if (profile == nullptr)
        return;
    live.density->set(glyph_options(w.densities, 2, true),
                      static_cast<std::size_t>(profile->density));
    live.position->set(glyph_options(w.positions, 4, false),
                       static_cast<std::size_t>(profile->position));
    if (live.ask_field) {
        // Shown off while the conversation is off, whatever the profile says. The profile's own
        // value is not changed, so it shows again when the conversation is back.
        live.ask_field->set_on(profile->ask_field && d.brain);
        enable(live.ask_field, d.brain);
    }
    explain(live.ask_field_row, d.brain ? "" : w.needs_brain);

    std::vector<design::views::option_list::Opt> opens{{.title = w.opens_on_cards}};
    const auto cards = cards_of(profile->slots);
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        opens.push_back({.title = title_of(d, cards[i])});
        // The test for 0 keeps the first match when a card stands in several slots: for cards A,
        // B, B opening on B, the choice is 2, not 3. A card that is no longer in a slot leaves 0,
        // the general option.
        if (profile->open && *profile->open == cards[i] && chosen == 0)
            chosen = i + 1;
    }
    live.opens_on->set(std::move(opens), chosen);

    const bool shortcut_on = d.pocket.shortcut.on;
    if (live.shortcut)
        live.shortcut->set_on(shortcut_on);
    // A failure is told only while the shortcut is on and `taken` is set; `denied` then merely
    // picks which of the two reasons is given, and means nothing without `taken`.
    explain(live.shortcut_row, !shortcut_on || !d.taken ? w.shortcut_cards
                               : d.denied               ? w.shortcut_denied
                                                        : w.shortcut_taken);
    explain(live.keys_row, refused ? w.shortcut_refused : "");
    opening_block->set_shown(live.keys_index, shortcut_on);
    if (live.ask_opens) {
        live.ask_opens->set_on(d.ask_opens && d.brain);
        enable(live.ask_opens, d.brain);
    }
    explain(live.ask_opens_row, d.brain ? w.ask_opens_about : w.needs_brain);
    if (recorder)
        recorder->show(d.pocket.shortcut.keys.label(w.space));
}

void Inner::update_pockets() {
    const EditorData& d = *data;
    const auto& profiles = d.pocket.profiles;
    // A control disabled or hidden with the keyboard hands it along the
    // window's chain, out of the pane to the window's close button, where
    // Space would close the window: it stays among the pockets' controls.
    const bool removable = profiles.size() > 1;
    if (!removable && pockets.remove->hasFocus())
        pockets.rename->setFocus(Qt::TabFocusReason);
    pockets.remove->set_enabled(removable);
    const std::size_t active = active_index(d.pocket);
    std::vector<vignette::Shows> list;
    for (std::size_t i = 0; i < profiles.size() && i < d.names.size(); ++i) {
        // Bounds the grid for the drawing alone: 0 columns show as 1 and 9 as 5, while the profile
        // keeps its numbers.
        const auto limit = [](std::uint8_t n, std::uint8_t most) {
            return static_cast<std::uint8_t>(std::clamp<int>(n, 1, most));
        };
        list.emplace_back(vignette::Pocket{d.names[i], limit(profiles[i].grid.columns, 5),
                                           limit(profiles[i].grid.rows, 4), i == active});
    }
    // The tile for a new pocket stands last, so each vignette before it has the index of its
    // profile, which choose_pocket relies on.
    list.emplace_back(vignette::New{last_words->new_pocket});
    if (list == pockets.shown)
        return;
    if (list.size() == pockets.vignettes.size()) {
        // With an equal count the vignettes stay and just get new contents. Their actions still
        // fit, being bound to the place, and the last one is the new-pocket tile before and after.
        for (std::size_t i = 0; i < list.size(); ++i)
            pockets.vignettes[i]->set_shows(list[i]);
    } else {
        const bool keyboard_here = std::ranges::any_of(
            pockets.vignettes, [](const vignette::Vignette* v) { return v->hasFocus(); });
        // Rename holds it while the vignettes are made again; the chosen
        // pocket's takes it then.
        if (keyboard_here)
            pockets.rename->setFocus(Qt::TabFocusReason);
        // The new vignettes take the old ones' place in the window's chain:
        // made now, they would come after whatever the window made since
        // (its sidebar's entries).
        QWidget* before =
            pockets.vignettes.empty() ? nullptr : pockets.vignettes.front()->previousInFocusChain();
        // Vignettes are hidden at one rebuild and deleted at the next, because a rebuild can run
        // inside the action of one of them: a press on the new-pocket tile leads here through
        // new_pocket and refresh. The pointers turn null if Qt deletes the views first.
        for (const auto& old : pockets.retired)
            if (old)
                old->deleteLater();
        pockets.retired.clear();
        for (vignette::Vignette* old : pockets.vignettes) {
            old->hide();
            pockets.retired.emplace_back(old);
        }
        pockets.vignettes.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto* v = vignette::Vignette::make(pockets.list, list[i], i);
            if (std::holds_alternative<vignette::New>(list[i])) {
                v->set_action(on(me, [](Inner& pane) { pane.new_pocket(); }));
            } else {
                v->set_action(on(me, [i](Inner& pane) { pane.choose_pocket(i); }));
            }
            v->show();
            pockets.vignettes.push_back(v);
        }
        // Without profiles the active index is 0, which is then the new-pocket tile.
        if (keyboard_here && active < pockets.vignettes.size())
            pockets.vignettes[active]->setFocus(Qt::TabFocusReason);
        // Made after the window's own controls, the vignettes would come
        // after its close button on Tab, the buttons under them before it:
        // Tab reads the page as the eye does instead, the pockets in their
        // row, then the buttons and the name box under them.
        std::vector<QWidget*> reading(pockets.vignettes.begin(), pockets.vignettes.end());
        for (QWidget* next :
             {static_cast<QWidget*>(pockets.rename), static_cast<QWidget*>(pockets.reset),
              static_cast<QWidget*>(pockets.remove),
              static_cast<QWidget*>(pockets.name_box->text_view())})
            reading.push_back(next);
        for (QWidget* next : reading) {
            // Each control is put right behind the one before it. On the first build there is no
            // former place to take, so the first vignette stays where it is in the chain and the
            // others line up after it.
            if (before != nullptr)
                QWidget::setTabOrder(before, next);
            before = next;
        }
    }
    pockets.shown = std::move(list);
}

void Inner::choose_pocket(std::size_t index) {
    // Ending the edit and clearing the flag here leaves close_stale_rename nothing to do in the
    // refresh below.
    end_name_edit();
    pockets.renaming = false;
    send(E::Profile{index});
    refresh();
    resize();
}

void Inner::new_pocket() {
    end_name_edit();
    pockets.renaming = false;
    pockets.renamed.clear();
    if (!data)
        return;
    // Counted before the adding, so that it is both the number of pockets so far and the index of
    // the one appended: with 2 pockets, the name is filled with 3 and index 2 is chosen. The edits
    // must go in this order, as that index has no profile until the first is applied.
    const std::size_t count = data->pocket.profiles.size();
    const std::string name = words::fill(last_words->new_name, {{"n", std::to_string(count + 1)}});
    send(E::AddProfile{name});
    send(E::Profile{count});
    refresh();
    resize();
}

void Inner::start_renaming() {
    if (!data)
        return;
    const std::size_t active = active_index(data->pocket);
    if (active >= data->pocket.profiles.size())
        return;
    pockets.name_box->set_value(active < data->names.size() ? data->names[active] : std::string());
    pockets.renaming = true;
    // Held by id, so the name reaches the right pocket even if a rendering moves it while the user
    // types.
    pockets.renamed = data->pocket.profiles[active].id;
    pockets.cut_note->set_text("");
    // This fit shows the box, which has to be visible before it can take the keyboard.
    fit(width);
    resize();
    pockets.name_box->focus();
    // Typing replaces the name, as in any rename field.
    pockets.name_box->text_view()->selectAll();
}

void Inner::save_name(const std::string& text) {
    // Cleared before the refresh below, whose fit then hides the box and whose check for a stale
    // rename returns at once.
    pockets.renaming = false;
    // The note speaks of the box's text: it goes with the box.
    pockets.cut_note->set_text("");
    // Taken out before the send, so nothing run from there finds the old id still set. If the
    // pocket has gone meanwhile, the name is dropped.
    const std::string id = std::exchange(pockets.renamed, {});
    if (data)
        if (const auto index = index_of(*data, id))
            send(E::Rename{*index, text});
    refresh();
    resize();
}

void Inner::say_name_capped(design::views::text_box::Capped capped) {
    // Without data or words the text is empty, which takes the note back.
    const std::string text = data && data->words ? design::views::text_box::said_of(
                                                       capped, data->words->cut, data->words->full)
                                                 : std::string();
    // The box reports each edit, so an unchanged note returns before the layout is done again.
    if (text == pockets.cut_note->text())
        return;
    pockets.cut_note->set_text(text);
    fit(width);
    resize();
}

void Inner::stop_renaming() {
    if (pockets.name_box->focused())
        return;  // opened again meanwhile
    // Still set when the edit ended without a save; after a save, save_name has already cleared it
    // and laid the pane out.
    if (pockets.renaming) {
        pockets.renaming = false;
        pockets.renamed.clear();
        pockets.cut_note->set_text("");
        fit(width);
        resize();
    }
    const QWidget* window = root->window();
    if (window != nullptr && window->focusWidget() == nullptr && pockets.rename->isVisible())
        pockets.rename->setFocus(Qt::OtherFocusReason);
}

void Inner::close_stale_rename() {
    if (!pockets.renaming || !data)
        return;
    const auto& profiles = data->pocket.profiles;
    const std::size_t active = active_index(data->pocket);
    if (active < profiles.size() && profiles[active].id == pockets.renamed)
        return;
    // Another pocket was chosen: the box goes, what it holds kept for the
    // pocket it names.
    pockets.renaming = false;
    end_name_edit();
    pockets.renamed.clear();
}

namespace {

// Asks, over the page, whether to go on with a change that cannot be taken
// back; without a page to ask in, goes on.
void ask_first(Inner& pane, const std::string& question, const std::string& yes,
               const std::string& about, std::function<void(Inner&, const std::string&)> act) {
    // A name still being typed is saved first, so the question calls the pocket by its new name.
    pane.end_name_edit();
    if (!pane.data || pane.data->pocket.profiles.empty())
        return;
    const std::size_t active = active_index(pane.data->pocket);
    // Fixed when the question is asked: another pocket may be the active one by the time of the
    // answer, and the change must still meet the one that was named.
    const std::string id = pane.data->pocket.profiles[active].id;
    const std::string name = active < pane.data->names.size() ? pane.data->names[active] : id;
    if (!pane.hooks || !pane.hooks->choose) {
        act(pane, id);
        return;
    }
    Choose ask;
    ask.title = words::fill(question, {{"pocket", name}});
    // The order counts: index 0 is the yes that acts, and any other pick leaves everything as it
    // was.
    ask.options = {{.title = yes, .note = about}, {.title = pane.last_words->keep}};
    const std::weak_ptr<Inner> weak = pane.me;
    ask.picked = std::make_shared<const std::function<void(std::size_t)>>(
        [weak, act, id](std::size_t index) {
            if (const auto p = weak.lock(); p && index == 0)
                act(*p, id);
        });
    // The question's text tells which of the two buttons the sheet opens from.
    ask.from = question == pane.last_words->delete_ask ? pane.pockets.remove : pane.pockets.reset;
    // Copied, so the page may set new hooks while this one runs.
    const auto choose = pane.hooks->choose;
    choose(std::move(ask));
}

}  // namespace

void Inner::ask_reset() {
    const words::Words& w = *last_words;
    ask_first(*this, w.reset_ask, w.reset_yes, w.reset_about,
              [](Inner& pane, const std::string& id) { pane.reset_pocket(id); });
}

void Inner::ask_delete() {
    const words::Words& w = *last_words;
    ask_first(*this, w.delete_ask, w.delete_yes, w.delete_about,
              [](Inner& pane, const std::string& id) { pane.delete_pocket(id); });
}

void Inner::reset_pocket(const std::string& id) {
    end_name_edit();
    if (!data)
        return;
    if (const auto index = index_of(*data, id))
        send(E::Reset{*index});
    refresh();
    resize();
}

void Inner::delete_pocket(const std::string& id) {
    end_name_edit();
    pockets.renaming = false;
    if (!data)
        return;
    // The count is tested again although Delete is disabled for a single pocket: a rendering while
    // the question stood open may have left just one, and the last pocket must stay.
    if (const auto index = index_of(*data, id); index && data->pocket.profiles.size() > 1)
        send(E::RemoveProfile{*index});
    refresh();
    resize();
}

void Inner::keys_heard(const recorder::Typed& typed) {
    if (const auto* keys = std::get_if<module::pocket::keys::Keys>(&typed)) {
        refused = false;
        send(E::ShortcutKeys{*keys});
    } else {
        // Anything but keys sends no edit, so the present shortcut stays. Only a refusal raises
        // the explanation on the keys row, and it remains through later refreshes until the
        // recorder reports something else.
        refused = std::holds_alternative<recorder::Refused>(typed);
    }
    refresh();
    resize();
}

}  // namespace quenlo::ui::pocket_editor
