/*
 * Lays out the chat card and keeps its turns area drawn. set_conversation stores the words and the
 * talk and calls layout, which places title, buttons and field and calls draw only when something
 * it depends on has changed and the card is showing. draw collects views from the bottom up in
 * items, newest turn first, and place_items puts them into the area until it is full. Turn bubbles
 * live on between drawings in kept_, and bubble_for decides which of them serve again; most of the
 * care here goes into who deletes which view.
 */
#include "ui/pocket/chat/chat_view.hpp"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/thinking_dots.hpp"
#include "ui/window/pasteboard.hpp"

namespace quenlo::ui::pocket::chat {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::PebbleButton;
using views::chat_field::ChatField;
using views::paragraph::Paragraph;
using views::pebble_view::Pebble;

// Points.
constexpr double EDGE = 12;
constexpr double BUTTON_HEIGHT = 28;
constexpr double BETWEEN = 8;  // between bubbles, and around the turns area
constexpr double LEAST_CUT = 16;
constexpr double RISE = 10;

QSizeF size_of(const QWidget* w) {
    return views::frame_size(w);
}

// A child of the turns area at a rectangle given from the area's top.
void put(QWidget* child, const QRectF& from_top) {
    // A view takes the rectangle with its fractions; a plain widget gets it rounded to whole
    // points.
    if (auto* view = dynamic_cast<views::View*>(child)) {
        view->set_frame(from_top);
    } else {
        child->setGeometry(from_top.toRect());
    }
}

// The view and the views inside it rise into place together.
void rise(QWidget* widget) {
    // The views have no meta-object of their own: sorted out by their type.
    QList<QWidget*> all = widget->findChildren<QWidget*>();
    all.push_back(widget);
    for (QWidget* w : all) {
        auto* v = dynamic_cast<views::View*>(w);
        if (v == nullptr) {
            continue;
        }
        // The offset is set first so that the spring has somewhere to start from. Views inside the
        // bubble get the same offset and spring, which keeps them moving as one.
        design::spring::set(v->content(), "transform.translation.y", -RISE);
        design::spring::animate(v->content(), "transform.translation.y", 0, 0.38, 0.6);
    }
}

}  // namespace

// The other widgets are made as children of card_, so card_ has to be declared before them in the
// class: members are initialised in that order, whatever this list says.
ChatView::ChatView(QWidget* parent, std::function<void(std::string)> ask,
                   std::function<void(module::ControlKey)> talk_press,
                   std::function<void()> open_talk_page)
    : card_(Pebble::make(parent, {0, 0, 320, 260}, 2, 1, Token::Paper, 4)),
      title_(Paragraph::make(card_, "", title_style(), Token::InkSoft, false)),
      whole_button_(PebbleButton::small(card_, "", std::nullopt, "")),
      new_button_(PebbleButton::icon_only(card_, design::icons::Icon::Add, "")),
      turns_(new QWidget(card_)),
      field_(ChatField::make(card_, "", "", 280)),
      talk_press_(std::move(talk_press)),
      open_talk_page_(std::move(open_talk_page)) {
    card_->hide();
    whole_button_->on_surface = false;
    whole_button_->trailing_icon = design::icons::Icon::More;
    whole_button_->rebuild();
    whole_button_->set_size({whole_button_->fitting_width(), whole_button_->size().height()});
    // Copies the member, because the parameter of nearly the same name has been moved from by now.
    whole_button_->set_action([open = open_talk_page_] {
        if (open) {
            open();
        }
    });
    new_button_->on_surface = false;
    new_button_->shape = 1;
    new_button_->tilt = -1;
    new_button_->restyle();
    new_button_->layout_skin();
    new_button_->hide();
    field_->set_submit([ask = std::move(ask)](const std::string& text) {
        if (ask) {
            ask(text);
        }
    });
}

// Qt deletes the children with their parent, so the title, buttons, turns area and field go with
// the card.
ChatView::~ChatView() {
    delete card_;
}

std::optional<module::ControlKey> ChatView::fresh_key() const {
    if (conversation_ && conversation_->fresh && active(*conversation_)) {
        return conversation_->fresh;
    }
    return std::nullopt;
}

void ChatView::set_conversation(const std::optional<module::talk::Conversation>& talk,
                                const Words& words) {
    if (talk) {
        field_->set_placeholder(talk->title);
    }
    field_->set_placeholder_shorter(words.asks);
    field_->set_send_words(words.send);
    field_->set_too_long_line(words.too_long);
    field_->set_cut_line(words.cut);
    // The labels and the button width are set again only for new words; the field's texts above
    // are passed on at every call.
    if (words != words_) {
        title_->set_text(words.label);
        whole_button_->set_content({words.whole, std::nullopt, std::nullopt});
        whole_button_->set_spoken(words.whole);
        whole_button_->set_size({whole_button_->fitting_width(), whole_button_->size().height()});
        new_button_->set_spoken(words.new_talk);
        new_button_->setToolTip(QString::fromStdString(words.new_talk));
        words_ = words;
    }
    conversation_ = talk;
    // Set again on every call because the key is copied into the action. conversation_ must
    // already hold the new talk here, since fresh_key reads it. The field is held by a QPointer,
    // which turns null if the press leads to the field being destroyed.
    new_button_->set_action(
        [press = talk_press_, field = QPointer<ChatField>(field_), key = fresh_key()] {
            if (!key) {
                return;
            }
            if (press) {
                press(*key);
            }
            if (field) {
                field->focus();
            }
        });
    layout();
}

void ChatView::layout() {
    const QSizeF size = card_->size();
    const double W = size.width();
    const double H = size.height();
    const double m = std::max(W - 2 * EDGE, 0.0);
    const QPointF origin = views::View::child_origin();

    const double t = std::min(m, whole_button_->fitting_width());
    views::place(whole_button_, {W - EDGE - t, EDGE}, {t, BUTTON_HEIGHT});
    const double D = new_button_->fitting_width();
    const double E = t + 4 + D;
    // The button for a new talk needs a key, enough width and no editing. With the other button 90
    // wide and this one 28, E is 122, and a narrower card leaves it out.
    const bool with_new = fresh_key().has_value() && m >= E && !editing;
    new_button_->setVisible(with_new);
    if (with_new) {
        views::place(new_button_, {W - EDGE - t - 4 - D, EDGE}, {D, BUTTON_HEIGHT});
    }

    const double room = std::max(m - (with_new ? E : t) - 8, 0.0);
    // The title is shown on its natural width or not at all, never cut short.
    const bool title_fits = std::ceil(title_->natural_width()) <= room;
    title_->setVisible(title_fits);
    const double th = title_->fit(room);
    // Puts the title's middle 26 points below the top, level with the middle of the buttons (12 +
    // 14). A title 16 high starts at 18.
    const double title_y = std::round(H - 26 - th / 2);  // its bottom, from the card's bottom
    views::place(title_, {EDGE, H - title_y - th}, title_->size());

    const std::size_t n = field_->lines();
    // The field grows with its text up to four lines: none or one gives 36 points, three add two
    // line heights, and four or more add three.
    const double k = n == 0 ? 0 : static_cast<double>(std::min<std::size_t>(n, 4) - 1);
    const double K = std::round(36 + field_->style().line_height * k);
    views::place(field_, {EDGE, H - EDGE - K}, {m, K});

    // What is left between the top row and the field. A card 260 high with a one-line field of 36
    // leaves 260 - 48 - 56 = 156, starting 48 from the top.
    const double u = std::max(H - 40 - BETWEEN - (K + 20), 0.0);
    turns_->setGeometry(QRectF(origin + QPointF(EDGE, H - (K + 20) - u), QSizeF(m, u)).toRect());

    // Everything a drawing depends on, with the sizes rounded so that a change of a fraction does
    // not rebuild the bubbles. A new input to draw has to be added here, or the area keeps its old
    // look when that input changes.
    const Drawn now{
        words_, conversation_, std::lround(m), std::lround(u), static_cast<std::int64_t>(K),
        compact};
    if (drawn_ && *drawn_ == now) {
        return;
    }
    // drawn_ is left as it was, so the next layout while showing still sees a difference and
    // draws.
    if (!showing()) {
        // Drawn when the card shows; a turn that came meanwhile does not
        // rise then.
        if (conversation_ && active(*conversation_)) {
            turn_count_ = conversation_->turns.size();
        }
        return;
    }
    draw(m, u);
    drawn_ = now;
}

// Only notes the state. A drawing put off while hidden happens at the next layout call, not here.
void ChatView::set_window_shown(bool shown) {
    window_shown_ = shown;
}

bool ChatView::showing() const {
    return window_shown_ && !card_->isHidden();
}

// Rebuilds the whole turns area, reusing bubbles where it can. The steps depend on each other:
// kept bubbles are freed from their holders, the other children are deleted, and only then are new
// views made.
void ChatView::draw(double m, double u) {
    ++draws_;
    const double widest = std::floor(m * 0.86);
    std::vector<Kept> kept = std::move(kept_);
    kept_.clear();
    // Old bubbles serve again only for the same words, width, density and habitat, because all
    // their text was fitted and styled for those.
    const KeptFor made_for{words_, widest, compact, &design::habitat::current()};
    const bool keeps = kept_for_ == made_for && conversation_ && active(*conversation_);
    kept_for_ = made_for;
    // The last drawing's bubbles come out of their faded holders; the rest
    // of it goes.
    for (const Kept& k : kept) {
        // Must come before the deletion below: a holder takes its children with it, and a bubble
        // still inside would leave a dangling pointer in kept.
        if (k.bubble.pebble->parentWidget() != turns_) {
            k.bubble.pebble->setParent(turns_);
        }
        k.bubble.pebble->hide();
    }
    // Direct children only, as deeper ones go with their parents; listing them too would mean
    // deleting some twice.
    for (QWidget* child : turns_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool kept_one = keeps && std::any_of(kept.begin(), kept.end(), [&](const Kept& k) {
                                  return k.bubble.pebble == child;
                              });
        if (!kept_one) {
            delete child;
        }
    }
    // Without reuse the loop above has just deleted these bubbles, so their pointers must not be
    // looked at again.
    if (!keeps) {
        kept.clear();
    }
    placed_.clear();
    empty_ = nullptr;
    unsaved_ = nullptr;
    if (!conversation_) {
        return;
    }
    if (!active(*conversation_)) {
        empty_ = Paragraph::make(turns_, words_.empty, turn_style(compact), Token::InkSoft, true);
        empty_->centred = true;
        empty_->restyle();
        const double h = empty_->fit(std::min(m, 280.0));
        const double w = empty_->size().width();
        const double y = std::round(std::max((u - h) / 2, 0.0));
        put(empty_, {std::round((m - w) / 2), u - y - h, w, h});
        empty_->show();
        return;
    }
    // Listed from the bottom of the area upwards: the unsaved line, the confirmation, the thinking
    // dots, then the turns from newest to oldest.
    std::vector<Item> items;
    // Under everything, the line that says the conversation is not kept yet.
    if (conversation_->unsaved) {
        unsaved_ =
            Paragraph::make(turns_, *conversation_->unsaved, small_style(), Token::InkSoft, true);
        unsaved_->fit(widest);
        unsaved_->hide();
        items.push_back({unsaved_, false, std::nullopt, false});
    }
    if (conversation_->confirm) {
        items.push_back(
            {confirm_pebble(turns_, *conversation_->confirm, widest, compact, talk_press_), false,
             std::nullopt, false});
    }
    if (conversation_->waiting_a != 0 || conversation_->status) {
        Pebble* dots =
            design::views::thinking_dots::dots_pebble(turns_, words_.name + ": " + words_.thinking,
                                                      0, 12, 8, turn_style(compact).line_height);
        if (conversation_->status) {
            design::views::thinking_dots::say_beside_dots(*dots, *conversation_->status,
                                                          small_style(), 12, widest);
        }
        dots->hide();
        items.push_back({dots, false, std::nullopt, false});
    }
    draw_turns(items, kept, widest, u);
    // draw_turns has moved every bubble it reused into kept_; those still in this list match no
    // turn now.
    for (const Kept& k : kept) {
        delete k.bubble.pebble;
    }
    // Compared after the drawing so that the newest turn rises only when turns were added, not
    // when the text of one grew.
    const std::size_t before = turn_count_;
    turn_count_ = conversation_->turns.size();
    place_items(items, m, u, turn_count_ > before);
}

// Tries an exact match first, then a bubble that needs only a new text, and makes a new one last.
// Whichever is returned is also recorded in kept_, which is how it survives to the next drawing.
// Position is part of both matches, so a bubble serves only the place it was made for.
Bubble ChatView::bubble_for(std::vector<Kept>& kept, const TurnShown& shown,
                            const module::talk::Turn& turn, double widest) {
    const auto keep = [&](std::vector<Kept>::iterator it) {
        // Copied before the erase, which makes the iterator invalid.
        const Bubble b = it->bubble;
        kept.erase(it);
        kept_.push_back({shown, turn, b});
        return b;
    };
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.shown == shown && k.turn == turn;
    });
    if (same != kept.end()) {
        return keep(same);
    }
    const auto grown = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return retextable(k.shown, k.turn, shown, turn);
    });
    if (grown != kept.end()) {
        retext(grown->bubble, shown, turn, widest, compact);
        // The old menu was made with the old text to copy, so its connection is dropped before a
        // new one is given.
        QObject::disconnect(grown->bubble.pebble, &QWidget::customContextMenuRequested, nullptr,
                            nullptr);
        pasteboard::give_copy_menu(*grown->bubble.pebble, words_.copy, turn.copied());
        return keep(grown);
    }
    const Bubble made = turn_pebble(turns_, shown, turn, words_, widest, compact, open_talk_page_);
    pasteboard::give_copy_menu(*made.pebble, words_.copy, turn.copied());
    kept_.push_back({shown, turn, made});
    return made;
}

void ChatView::draw_turns(std::vector<Item>& items, std::vector<Kept>& kept, double widest,
                          double u) {
    const auto& turns = conversation_->turns;
    const auto taken = [&] {
        double sum = 0;
        for (const Item& i : items) {
            sum += size_of(i.view).height() + BETWEEN;
        }
        return sum;
    };
    for (std::size_t c = 0; c < turns.size(); ++c) {
        const module::talk::Turn& turn = turns[turns.size() - 1 - c];
        const bool creature = turn.who != 0;
        // Only the newest answer can be shortened, and only if it is long and the conversation
        // asks for it.
        const bool shortened = creature && c == 0 && conversation_->keep_in_bubble != 0 &&
                               module::talk::is_long(turn.text);
        const std::string text =
            creature ? views::paragraph::start_and_end(module::talk::aired(turn.text),
                                                       views::paragraph::MOST_LAID_OUT)
                     : turn.text;
        const std::string& speaker = creature ? words_.name : words_.you;
        std::optional<Bubble> bubble;
        // Such an answer with a code fence goes straight to its preview and is never laid out
        // whole.
        if (!(shortened && text.find("```") != std::string::npos)) {
            bubble = bubble_for(kept, {speaker, text, false, c}, turn, widest);
        }
        // A whole answer too tall stays kept, hidden, for the next drawing.
        if (!bubble || (shortened && size_of(bubble->pebble).height() > u - taken())) {
            bubble = bubble_for(kept, {speaker, module::talk::preview(text, 200), true, c}, turn,
                                widest);
        }
        items.push_back({bubble->pebble, !creature, bubble->lines, c == 0});
        // Stops one turn past the full area: that turn may still show faded at the top, and older
        // ones are not built at all.
        if (taken() > u) {
            break;
        }
    }
}

void ChatView::place_items(std::vector<Item>& items, double m, double u, bool rose) {
    std::size_t shown = 0;
    double y = 0;  // from the area's bottom
    for (; shown < items.size(); ++shown) {
        const Item& item = items[shown];
        const QSizeF s = size_of(item.view);
        const double x = item.right ? std::round(m - s.width()) : 0;
        if (shown == 0) {
            // A first item taller than the area is pushed down so that its top stays in view: 200
            // high in an area of 156 gives y = -44 and a top at 0.
            y = s.height() <= u ? 0 : std::round(u - s.height());
        } else if (y + s.height() > u) {
            break;
        }
        put(item.view, {x, u - std::round(y) - s.height(), s.width(), s.height()});
        item.view->show();
        placed_.push_back({item.view, nullptr});
        if (rose && item.newest_turn && !design::motion::reduced()) {
            rise(item.view);
        }
        if (shown == 0 && (s.height() > u || items.size() == 1)) {
            ++shown;
            break;
        }
        y = std::round(y) + s.height() + BETWEEN;
    }
    // The first that does not fit whole shows its last lines, faded.
    if (shown > 0 && shown < items.size()) {
        const Item& item = items[shown];
        const QSizeF s = size_of(item.view);
        const double r = u - y;
        double visible = 0;
        if (r >= LEAST_CUT) {
            if (item.lines) {
                // Cuts between text lines, but lets the top one lose up to a quarter. With 8
                // points below the text and lines of 20, a rest of 60 shows two lines, 48 points;
                // a rest of 64 shows three, cut to 64.
                const double lines = std::floor((r - item.lines->bottom) / item.lines->line + 0.25);
                visible =
                    lines < 1 ? 0 : std::min(r, item.lines->bottom + item.lines->line * lines);
            } else {
                visible = r;
            }
        }
        if (visible > 0) {
            const double x = item.right ? std::round(m - s.width()) : 0;
            const double h = std::round(visible);
            // A child is clipped to its parent, so the holder does the cutting. The view hangs
            // from the holder's bottom: 100 high in a holder of 48 it sits at -52 and shows its
            // last 48 points.
            auto* holder = new QWidget(turns_);
            holder->setGeometry(QRectF(x, u - std::round(y) - h, s.width(), h).toRect());
            auto* faded = new QGraphicsOpacityEffect(holder);
            faded->setOpacity(0.4);
            holder->setGraphicsEffect(faded);
            item.view->setParent(holder);
            put(item.view, {0, h - s.height(), s.width(), s.height()});
            // Needed even for a view that was visible, because setParent hides a widget.
            item.view->show();
            holder->show();
            placed_.push_back({item.view, holder});
            ++shown;
        }
    }
    // What is not shown goes; a turn's bubble stays kept, hidden.
    for (std::size_t i = shown; i < items.size(); ++i) {
        QWidget* view = items[i].view;
        const bool kept = std::any_of(kept_.begin(), kept_.end(),
                                      [&](const Kept& k) { return k.bubble.pebble == view; });
        if (kept) {
            view->hide();
        } else if (view->parent() == turns_) {
            delete view;
        }
    }
}

}  // namespace quenlo::ui::pocket::chat
