// What the app core hands the pocket on each rendering becomes card views,
// updated in place while every card keeps its shape and made afresh
// otherwise; the translator becomes the pocket's words.

#include <QString>
#include <algorithm>

#include "ui/design/views/button.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {

namespace {

// Positions count only when there is exactly one per card. Otherwise the list stays empty and
// lay_grid(), finding fewer spots than cards, lets the cards flow: three cards with two spots give
// no spots at all.
std::vector<layout::Spot> spots_of(const Shown& shown) {
    std::vector<layout::Spot> spots;
    if (shown.spots && shown.spots->size() == shown.cards.size()) {
        for (const auto& s : *shown.spots) {
            spots.push_back({s.column, s.row, s.width, s.height});
        }
    }
    return spots;
}

}  // namespace

// Compares what is shown with what stands, then either updates the card views in place or calls
// rebuild(). Members are overwritten along the way, so a comparison with an old value has to come
// before its assignment.
void Shell::render(const Shown& shown, const InputPoster& poster) {
    const bool compact = (look_.compact & 1) != 0;
    // One entry per card, padded with empty lists or cut to fit, so that mores[i] and later
    // mores_[i] are valid for every card index.
    std::vector<std::vector<module::ui::Block>> mores(shown.cards.size());
    for (std::size_t i = 0; i < mores.size() && i < shown.blocks.size(); ++i) {
        mores[i] = shown.blocks[i];
    }
    std::vector<layout::Spot> spots = spots_of(shown);
    const bool moved = shown.grid != grid_ || spots != spots_ || mores != mores_;
    grid_ = shown.grid;
    spots_ = std::move(spots);
    show_talk();
    panels_ = shown.panels;
    poster_ = poster;
    const bool panel_changed = keep_panels(shown, poster);

    std::vector<CardLook> looks;
    for (std::size_t i = 0; i < shown.cards.size(); ++i) {
        looks.push_back(i < shown.looks.size() ? shown.looks[i] : CardLook{});
    }
    bool same = cards_.size() == shown.cards.size();
    for (std::size_t i = 0; same && i < cards_.size(); ++i) {
        // The opener is handed over when a card view is made, so a module that starts or stops
        // opening here needs a new view even if its card keeps its shape.
        same =
            cards_[i]->same_shape(shown.cards[i].first, shown.cards[i].second, looks[i], compact) &&
            static_cast<bool>(cards_[i]->inner().open) == opens_here(shown.cards[i].first);
    }
    // With no cards on either side the counts match trivially; has_empty_ tells whether the empty
    // state already stands. The first rendering without cards thus goes on to rebuild(), which
    // sets it.
    if (same && (!cards_.empty() || has_empty_)) {
        bool resized = false;
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            // update() stands left of the || so that it runs for every card; the other way round,
            // the first resized card would end the updating of those after it.
            resized = cards_[i]->update(shown.cards[i].second, poster) || resized;
            if (mores[i] != mores_[i]) {
                cards_[i]->set_more(mores[i]);
            }
        }
        if (edit_) {
            mark_editing(true);  // an update enables the cards' buttons again
        }
        mores_ = std::move(mores);
        if (moved || resized || panel_changed) {
            layout();
        }
        after_render();
        return;
    }
    // rebuild() reads mores_ and poster_, so both are stored before the call.
    mores_ = std::move(mores);
    rebuild(shown, looks);
    after_render();
}

void Shell::rebuild(const Shown& shown, const std::vector<CardLook>& looks) {
    const bool compact = (look_.compact & 1) != 0;
    cards_.clear();
    has_empty_ = shown.cards.empty();
    for (std::size_t i = 0; i < shown.cards.size(); ++i) {
        const auto& [module, card] = shown.cards[i];
        cards_.push_back(std::make_unique<card::CardView>(
            card_layer_, module, card, looks[i], compact, i, poster_,
            opens_here(module) ? opener() : card::Opener{}, QString::fromStdString(words_.opens)));
        cards_.back()->set_more(mores_[i]);
    }
    // New child widgets stack above their older siblings, so the editor's root is raised again
    // over the fresh cards.
    if (edit_) {
        mark_editing(true);
        edit_->root()->raise();
    }
    if (has_empty_) {
        dress_empty();
    }
    layout();
    // The key help stays over the new cards, which stay out of sight under it.
    if (help_) {
        help_->card()->raise();
        for (const auto& card : cards_) {
            fades_->set(card->pebble(), 0);
        }
        if (has_empty_) {
            fades_->set(empty_, 0);
        }
    }
}

void Shell::dress_empty() {
    empty_state_->set_text(words_.no_cards);
    empty_state_->set_action(words_.see_all_title, [open = handlers_.settings] {
        if (open) {
            open();
        }
    });
    if (auto* button = empty_state_->button()) {
        button->on_surface = false;
        button->restyle();
    }
}

// lay_grid() dereferences grid_.chat on the strength of this test, so the check for a chat cell
// has to stay part of it.
bool Shell::chat_shows() const {
    return conversation_.has_value() && look_.talk == 2 && grid_.chat.has_value();
}

bool Shell::asking() const {
    return conversation_.has_value() && look_.talk != 0;
}

void Shell::restring(const i18n::Tr& tr) {
    Words words = words_of(tr);
    const bool helped = help_ != nullptr;
    help_.reset();
    see_all_->set_content({words.see_all_title, {}, {}});
    see_all_->set_spoken(words.see_all_title);
    hide_button_->set_content({words.hide_title, {}, {}});
    hide_button_->set_spoken(words.hide_spoken);
    edit_button_->set_spoken(words.edit_pocket);
    edit_button_->setToolTip(QString::fromStdString(words.edit_pocket));
    const QString label = QString::fromStdString(words.label);
    card_layer_->setAccessibleName(label);
    panel_->setWindowTitle(label);
    for (const auto& card : cards_) {
        card->set_hint(QString::fromStdString(words.opens));
    }
    // Compared before words_ is overwritten below; afterwards the old wording is gone.
    const bool chat_reworded = words.chat != words_.chat;
    words_ = std::move(words);
    restring_panel();
    edit_words_ = std::make_shared<edit::EditWords>(edit::edit_words_of(tr));
    if (chat_reworded) {
        reword_talk();
    }
    if (has_empty_) {
        dress_empty();
    }
    if (helped) {
        show_help(true);
    } else {
        // Titles decide the buttons' widths, and with them whether the pencil and Hide still fit
        // the bottom row.
        layout();
    }
}

}  // namespace quenlo::ui::pocket
