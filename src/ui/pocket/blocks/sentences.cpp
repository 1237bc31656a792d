/*
 * Lays out sentences as flowing words and buttons, each sentence in a slot of its own, the slots
 * stacked 8 apart. The structure is fixed at construction: a sentence's pieces become a list of
 * items, either single words or a pill with its optional step buttons. show and wire later walk
 * the choices among these items alongside the fields of a new sentence. place does the line
 * breaking itself, cutting pills that are too long, and works out the slot's height before it
 * positions anything.
 */
#include "ui/pocket/blocks/sentences.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/dash_view.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

using design::icons::Icon;
using design::views::button::ButtonKind;
using design::views::button::PebbleButton;
using design::views::pebble_view::Pebble;

// A word's own room on either side, so that words laid edge to edge read as
// separate words.
constexpr double WORD_INSET = 2;
constexpr double ROW = 28;
// A row's height plus a gap of 4 to the next row.
constexpr double ROW_STEP = 32;

PebbleButton* step_button(QWidget* parent, Icon icon, const std::string& spoken) {
    auto* b = PebbleButton::icon_only(parent, icon, spoken);
    b->on_surface = true;
    b->restyle();
    b->set_size({b->fitting_width(), ROW});
    return b;
}

// Splits at spaces and drops the empty parts, so runs of spaces and an empty text give no empty
// words. For "a  bc" the parts are "a" from 0 to 1, nothing at 2, then "bc" from 3 to 5; start
// becomes 6, past the size, and the loop ends.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// True for a word that opens with closing punctuation, which place draws close to the item before
// it.
bool hugs(const std::string& word) {
    return !word.empty() && std::string_view(",.:;!?").find(word.front()) != std::string_view::npos;
}

}  // namespace

PebbleButton* pill_button(QWidget* parent, const std::string& label, bool selected) {
    auto* b = PebbleButton::make(parent, ButtonKind::Small, {label, std::nullopt, std::nullopt});
    b->on_surface = true;
    b->selected = selected;
    b->restyle();
    b->set_size({b->fitting_width(), ROW});
    return b;
}

SentenceView::SentenceView(QWidget* parent, const module::ui::Sentence& sentence,
                           std::size_t index) {
    if (sentence.slot) {
        slot_ = DashView::make(parent);
    } else {
        // The index modulo 3 gives neighbouring slots in the stack different variants. The frame
        // of 1 by 1 is a placeholder until place sets the real one.
        slot_ =
            Pebble::make(parent, {0, 0, 1, 1}, 1, static_cast<int>(index % 3), Token::Surface, 0);
    }
    const auto word_style = styles::line(3);
    for (const module::ui::Piece& piece : sentence.pieces) {
        if (const auto* words = std::get_if<module::ui::piece::Words>(&piece)) {
            // Each word gets a label of its own, so a line can break between any two words.
            for (const std::string& word : words_of(words->text)) {
                auto label = std::make_unique<design::views::label::Label>(
                    word_style, Token::Ink, design::views::label::Wrap::one_line, word);
                layer::quietly([&] { slot_->content().add(label->layer()); });
                items_.emplace_back(Word{std::move(label)});
            }
            continue;
        }
        const auto& field = std::get<module::ui::piece::Field>(piece);
        Choice choice;
        // In a field's buttons, 0 is the pill's own action, 1 the one for less and 2 the one for
        // add. A step without an action gets no button, and its pointer stays null.
        if (field.buttons[1]) {
            choice.less = step_button(slot_, Icon::Less, field.buttons[1]->label);
        }
        choice.pill = pill_button(slot_, field.text, sentence.slot);
        choice.label = field.text;
        if (field.buttons[2]) {
            choice.add = step_button(slot_, Icon::Add, field.buttons[2]->label);
        }
        items_.emplace_back(choice);
    }
    if (sentence.note) {
        note_ = std::make_unique<design::views::label::Label>(
            styles::tag(), Token::InkSoft, design::views::label::Wrap::wraps, *sentence.note);
        layer::quietly([&] { slot_->content().add(note_->layer()); });
    }
    if (sentence.action) {
        close_ = step_button(slot_, Icon::Close, sentence.action->label);
    }
    slot_->setAccessibleName(QString::fromStdString(sentence.text));
}

SentenceView::~SentenceView() = default;

// Works in two passes: the first flows the items from the content's top left and records where
// they go, the second positions them once the height is known. Content is inset by 12 on every
// side.
double SentenceView::place(double x, double top, double width) {
    const double f = std::max(width - 24, 0.0);
    // Room for the close button and a gap of 8 is kept free on every row, not just the first, and
    // beside the note too.
    const double reserve = close_ ? close_->size().width() + 8 : 0;
    const double m = f - reserve;
    const double w = std::max(m, 0.0);
    // Positions inside the content, from its top left.
    struct At {
        design::views::label::Label* label = nullptr;
        PebbleButton* button = nullptr;
        double x = 0;
        double y = 0;
    };
    std::vector<At> placed;
    double pen = 0;
    double row_top = 0;
    bool first = true;
    for (Item& item : items_) {
        double item_width = 0;
        double lead = 0;
        std::vector<PebbleButton*> parts;
        design::views::label::Label* word = nullptr;
        if (auto* c = std::get_if<Choice>(&item)) {
            double steps = 0;
            for (PebbleButton* b : {c->less, c->pill, c->add}) {
                if (b != nullptr) {
                    parts.push_back(b);
                    // The step buttons and their gaps of 4 come off the row's width first, so that
                    // only the pill's title gives way.
                    steps += b == c->pill ? 0 : b->size().width() + 4;
                }
            }
            // A pill too long for a row of its own is cut.
            panel::fit_title(*c->pill, c->label, std::max(w - steps, 0.0));
            for (const PebbleButton* b : parts) {
                item_width += b->size().width();
            }
            // The pill is in every choice, so parts is never empty and the subtraction can't wrap
            // around.
            item_width += 4 * static_cast<double>(parts.size() - 1);
            lead = 4;
        } else {
            word = std::get<Word>(item).label.get();
            item_width = std::ceil(word->natural_width() + 2 * WORD_INSET);
            // Two words stand 4 apart through their insets; the lead of -3 brings punctuation to 1
            // from the word before it.
            lead = hugs(word->text()) ? -3 : 0;
        }
        if (!first) {
            pen += lead;
            // The lead is dropped when an item wraps. With a width of 100 and the pen at 80, a
            // choice 30 wide would end at 114, so it starts the next row at 0. The first item is
            // exempt, so an item that is too wide leaves no empty row above it.
            if (pen + item_width > w) {
                pen = 0;
                row_top += ROW_STEP;
            }
        }
        first = false;
        if (word != nullptr) {
            const QSizeF size = word->fit(std::max(w - 2 * WORD_INSET, 0.0));
            placed.push_back(
                {word, nullptr, pen + WORD_INSET, row_top + std::round((ROW - size.height()) / 2)});
        } else {
            double px = pen;
            for (PebbleButton* b : parts) {
                placed.push_back(
                    {nullptr, b, px, row_top + std::round((ROW - b->size().height()) / 2)});
                px += b->size().width() + 4;
            }
        }
        pen += item_width;
    }
    // The lower edge of what is laid out so far. Two rows give 60; a note 14 high brings it to 78,
    // and the slot's height to 102.
    double u = items_.empty() ? 0 : row_top + ROW;
    if (close_) {
        placed.push_back({nullptr, close_, f - close_->size().width(), 0});
        u = std::max(u, close_->size().height());
    }
    if (note_) {
        const QSizeF size = note_->fit(m);
        placed.push_back({note_.get(), nullptr, 0, u + 4});
        u += size.height() + 4;
    }
    const double h = std::ceil(u + 24);
    place_child(slot_, {x, top, width, h});
    // from_top needs the slot's final height, hence the delay until now.
    for (const At& at : placed) {
        if (at.label != nullptr) {
            at.label->set_origin(from_top(12 + at.x, 12 + at.y, at.label->size().height(), h));
        } else {
            place_child(at.button, {12 + at.x, 12 + at.y, at.button->size().width(),
                                    at.button->size().height()});
        }
    }
    return h;
}

void SentenceView::each_choice(
    const module::ui::Sentence& sentence,
    const std::function<void(Choice&, const module::ui::piece::Field&)>& act) {
    // Choices match the sentence's fields in order; words are skipped.
    std::size_t next = 0;
    for (Item& item : items_) {
        auto* c = std::get_if<Choice>(&item);
        if (c == nullptr) {
            continue;
        }
        const module::ui::piece::Field* field = nullptr;
        // The position carries over from one choice to the next. With words, field, words, field,
        // the first choice takes piece 1 and the second skips piece 2 and takes piece 3. When the
        // fields run out, the remaining choices are left as they are.
        while (next < sentence.pieces.size() && field == nullptr) {
            field = std::get_if<module::ui::piece::Field>(&sentence.pieces[next++]);
        }
        if (field == nullptr) {
            return;
        }
        act(*c, *field);
    }
}

void SentenceView::show(const module::ui::Sentence& sentence) {
    each_choice(sentence, [](Choice& c, const module::ui::piece::Field& field) {
        c.label = field.text;
        // Shows the whole title; place cuts it to the row again from the label kept in the choice.
        panel::fit_title(*c.pill, field.text, std::numeric_limits<double>::infinity());
        if (const auto& action = field.buttons[0]) {
            c.pill->set_spoken(field.text + ", " + action->label);
            c.pill->set_enabled(action->enabled);
        } else {
            c.pill->set_spoken(field.text);
        }
        // The pairs hold references to the field's optionals, so nothing is copied and they must
        // not outlive this call.
        const std::pair<PebbleButton*, const std::optional<module::ui::CardAction>&> steps[] = {
            {c.less, field.buttons[1]}, {c.add, field.buttons[2]}};
        for (const auto& [button, action] : steps) {
            if (button != nullptr && action) {
                button->set_enabled(action->enabled);
            }
        }
    });
    if (note_ && sentence.note) {
        note_->set_text(*sentence.note);
    }
    slot_->setAccessibleName(QString::fromStdString(sentence.text));
}

void SentenceView::wire(const module::ui::Sentence& sentence, const panel::Context& context) {
    each_choice(sentence, [&context](Choice& c, const module::ui::piece::Field& field) {
        const std::pair<PebbleButton*, const std::optional<module::ui::CardAction>&> parts[] = {
            {c.pill, field.buttons[0]}, {c.less, field.buttons[1]}, {c.add, field.buttons[2]}};
        for (const auto& [button, action] : parts) {
            if (button != nullptr && action) {
                panel::wire(*button, *action, context);
            }
        }
    });
    if (close_ && sentence.action) {
        panel::wire(*close_, *sentence.action, context);
    }
}

// Colours the words and the note only; the buttons are not restyled here.
void SentenceView::restyle(const design::palette::Palette& palette) {
    for (Item& item : items_) {
        if (auto* w = std::get_if<Word>(&item)) {
            w->label->restyle(palette);
        }
    }
    if (note_) {
        note_->restyle(palette);
    }
}

SentencesBlock::SentencesBlock(QWidget* container,
                               const std::vector<module::ui::Sentence>& sentences)
    : KindView(container) {
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        sentences_.push_back(std::make_unique<SentenceView>(this, sentences[i], i));
    }
    restyle();
}

void SentencesBlock::show(const module::ui::block::Sentences& block) {
    for (std::size_t i = 0; i < std::min(sentences_.size(), block.sentences.size()); ++i) {
        sentences_[i]->show(block.sentences[i]);
    }
}

void SentencesBlock::wire(const module::ui::block::Sentences& block,
                          const panel::Context& context) {
    for (std::size_t i = 0; i < std::min(sentences_.size(), block.sentences.size()); ++i) {
        sentences_[i]->wire(block.sentences[i], context);
    }
}

double SentencesBlock::place(double x, double y, double width) {
    double top = 0;
    ends_.clear();
    for (std::size_t i = 0; i < sentences_.size(); ++i) {
        if (i > 0) {
            top += 8;
        }
        top += sentences_[i]->place(0, top, width);
        // The slots are placed relative to the block, but the ends are kept with y added. With y
        // at 10 and two slots of 52, they are 62 and 122.
        ends_.push_back(y + top);
    }
    return frame_at(x, y, width, top);
}

std::vector<double> SentencesBlock::line_ends() const {
    // Until place has run, or without sentences, there are no ends and the base class answers.
    return ends_.empty() ? BlockView::line_ends() : ends_;
}

void SentencesBlock::paint(const design::palette::Palette& palette) {
    for (const auto& s : sentences_) {
        s->restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::blocks
