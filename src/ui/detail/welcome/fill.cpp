// Turning a screen into the page's views: texts, what shows on which page,
// the progress dots, the option rows, the name ideas, the pocket's chips and
// card rows, the tips, the permission's state and the illustration's scene.
// Lists of views are made again only when their content's shape changed.

#include <QAccessible>

#include "ui/design/motion.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/click.hpp"
#include "ui/design/views/icon_view.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/detail/welcome/inner.hpp"
#include "ui/detail/welcome/styles.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::welcome {

namespace {

using design::palette::Token;
using design::views::skin::quietly;
using layout::Which;
using screen::Act;
using views::button::ButtonKind;
namespace page = screen::page;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A byte past the last icon gives nothing instead of an enum value that names no icon; the callers
// here then put in an icon of their own with value_or.
std::optional<design::icons::Icon> icon_of(std::uint8_t byte) {
    if (byte >= design::icons::ICON_COUNT) {
        return std::nullopt;
    }
    return static_cast<design::icons::Icon>(byte);
}

// The corner radius is half the height of 6, so a 6 wide dot comes out round and a 20 wide one as
// a pill.
QPainterPath dot_path(double x, double w) {
    design::pebble::Radii radii;
    radii.radii.fill(3);
    return design::pebble::path({x, 0, w, 6}, radii);
}

// The scene each page gives the illustration, and whether a change of scene
// may animate on a new page.
std::pair<art::Scene, bool> scene_of(const screen::Page& p) {
    switch (layout::which(p)) {
        case Which::Hello:
        case Which::Kind:
            return {art::Scene::egg(), false};
        case Which::Pocket:
            return {art::Scene::pocket(std::get<page::Pocket>(p).samples.size()), true};
        case Which::Brain:
            return {art::Scene::badge(8, 0), true};
        case Which::Need: {
            const auto& need = std::get<page::Need>(p);
            return {art::Scene::badge(need.badge, need.tone), true};
        }
        case Which::Tips:
            return {art::Scene::tips(), true};
        case Which::Name:
        case Which::Address:
        case Which::Colour:
        case Which::Login:
            break;
    }
    return {art::Scene::figure(), true};
}

// A small button of a flowing row: its size variant and its lean by index.
PebbleButton* row_button(QWidget* parent, const std::string& text, std::size_t i) {
    PebbleButton* b = PebbleButton::small(parent, text, std::nullopt, text);
    // The shape runs 0, 1, 2, 0 and the tilt 1, -1, 1, so two neighbours never look the same.
    b->shape = static_cast<int>(i % 3);
    b->tilt = i % 2 == 0 ? 1 : -1;
    b->layout_skin();
    // Qt does not show a child added to a parent that is already visible, so the button has to be
    // shown by hand.
    b->show();
    return b;
}

// Tells whether a row of buttons can be kept. row_button gives its text as the spoken label too,
// so the label stands for the text here. A button destroyed in the meantime counts as a difference
// and makes the caller build the row again.
bool labels_match(const std::vector<QPointer<PebbleButton>>& buttons,
                  const std::vector<std::string>& texts) {
    if (buttons.size() != texts.size()) {
        return false;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!buttons[i] || buttons[i]->spoken().label != qt(texts[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Brings the views in line with a screen. It may run many times for one page, so what the user is
// in the middle of, the typed name and its cap note, is reset only when new_page is set.
// paint_dots, paint_state and name_typed read the member shown and not this argument, so shown
// must already hold the same screen when fill is called.
void Inner::fill(const screen::Screen& screen, bool new_page) {
    ++fills;
    const Which which = layout::which(screen.page);
    const screen::Words& w = screen.words;
    // The bottom row.
    set_button(*back_button, w.back);
    set_button(*skip_button, w.skip);
    set_button(*next_button, w.next);
    // The button has an icon and no text, so its words go to the screen reader and the tooltip.
    more_button->set_spoken(w.more);
    more_button->setToolTip(qt(w.more));
    keys_button->set_spoken(w.keys_hint);
    keys_button->setToolTip(qt(w.keys_hint));
    back_button->setVisible(screen.at != 0);
    // Skip is hidden on the last screen, where at + 1 equals of: with eight screens that is at =
    // 7.
    skip_button->setVisible(screen.at + 1 != screen.of && which != Which::Hello);

    // The progress dots.
    dots->set_accessible(QAccessible::StaticText, qt(w.progress));
    // Layers are added or dropped at the end only, so the dots that stay keep their path and can
    // morph from it.
    while (dot_layers.size() > screen.of) {
        dot_layers.back()->remove_from_parent();
        dot_layers.pop_back();
    }
    while (dot_layers.size() < screen.of) {
        auto dot = layer::ShapeLayer::make();
        dots->content().add(dot);
        dot_layers.push_back(std::move(dot));
    }
    double x = 0;
    const bool reduced = design::motion::reduced();
    for (std::size_t i = 0; i < dot_layers.size(); ++i) {
        // The current dot is 20 wide and the others 6, with gaps of 6. With at = 1 the first three
        // dots start at 0, 12 and 38.
        const double dw = i == screen.at ? 20 : 6;
        const QPainterPath path = dot_path(x, dw);
        layer::ShapeLayer& dot = *dot_layers[i];
        // The old path has to be read before set_path replaces it. A dot made just above has an
        // empty one and appears without a morph.
        const QPainterPath before = dot.model().path;
        if (!reduced && !before.isEmpty() && before != path) {
            dot.add_animation(layer::BasicAnimation::make("path", before, path, 0.26), "morph");
        }
        // The final path is set whether or not a morph was added, so it is what the next fill
        // finds as its starting shape.
        quietly([&] { dot.set_path(path); });
        x += dw + 6;
    }
    paint_dots();

    // Title and body.
    std::visit(
        [&](const auto& p) {
            // This compiles only while each page type has a title and a body, so a new page type
            // needs both.
            title->set_text(p.title);
            title->set_accessible(QAccessible::StaticText, qt(p.title));
            body->set_text(p.body);
        },
        screen.page);

    // What shows on which page.
    skip_all_button->setVisible(which == Which::Hello);
    name_box->setVisible(which == Which::Name);
    tag->setVisible(which == Which::Name);
    const bool listed = which == Which::Kind || which == Which::Address || which == Which::Colour ||
                        which == Which::Brain || which == Which::Login;
    options->view()->setVisible(listed);
    // One note view serves four kinds of page. Its visibility is settled here, while its text is
    // set in the page's own part further down.
    bool note_shown = false;
    if (const auto* brain = std::get_if<page::Brain>(&screen.page)) {
        note_shown = !brain->detail.empty();
    } else if (const auto* login = std::get_if<page::Login>(&screen.page)) {
        note_shown = !login->detail.empty();
    } else if (const auto* pocket = std::get_if<page::Pocket>(&screen.page)) {
        note_shown = !pocket->note.empty();
    } else if (std::holds_alternative<page::Name>(screen.page)) {
        // The reset must come before note_shown is worked out, or a cap note from an earlier visit
        // would show again on a fresh name page.
        if (new_page) {
            name_capped = design::views::text_box::Capped::No;
        }
        note_shown = name_capped != design::views::text_box::Capped::No;
    }
    note->setVisible(note_shown);
    chips_label->setVisible(which == Which::Pocket);
    cards_label->setVisible(which == Which::Pocket);
    state_row->setVisible(which == Which::Need);
    // The pointer is set exactly when which is Need, and the Need case below relies on that when
    // it dereferences it.
    const auto* need = std::get_if<page::Need>(&screen.page);
    open_button->setVisible(need != nullptr && need->open.has_value());
    allow_button->setVisible(need != nullptr && need->allow.has_value());

    // The page's own part.
    switch (which) {
        case Which::Hello:
            set_button(*skip_all_button, std::get<page::Hello>(screen.page).skip_all);
            break;
        case Which::Kind:
        case Which::Address:
        case Which::Colour:
        case Which::Brain:
        case Which::Login:
            fill_options(screen.page);
            break;
        case Which::Name: {
            const auto& name = std::get<page::Name>(screen.page);
            name_box->set_placeholder(name.fallback);
            name_box->set_accessible(QAccessible::EditableText, qt(name.label));
            // A later fill of the same page leaves the box alone; setting the value then would
            // overwrite what is being typed.
            if (new_page) {
                name_box->set_value(name.value);
            }
            fill_ideas(name);
            if (name_capped != design::views::text_box::Capped::No) {
                note->set_text(capped_line(name, name_capped));
            }
            // Refreshes the tag beside the creature, but also sends a Typing act. A handler that
            // answered Typing by filling the same page at once would come back here without end.
            name_typed();
            break;
        }
        case Which::Pocket: {
            const auto& pocket = std::get<page::Pocket>(screen.page);
            chips_label->set_text(pocket.chips_label);
            cards_label->set_text(pocket.cards_label);
            fill_chips(pocket);
            fill_cards(pocket);
            note->set_text(pocket.note);
            // Pocket scenes compare equal when their card counts match, so stage_scene may return
            // early. Samples that changed without changing in number reach the illustration
            // through this call.
            art.set_samples(pocket.samples, pocket.columns);
            break;
        }
        case Which::Need:
            fill_state(*need);
            break;
        case Which::Tips:
            fill_tips(std::get<page::Tips>(screen.page));
            break;
    }

    // The main button.
    next_button->set_kind(need != nullptr && need->allow ? ButtonKind::Secondary
                                                         : ButtonKind::Primary);
    // The button was sized above under its former kind, so it is measured again now that the kind
    // is settled.
    set_button(*next_button, w.next);

    // The lists show on their page only.
    for (const TipRow& row : tip_rows) {
        // The rows outlive their page so that they can be used again when it returns with the same
        // content. That is why they are hidden here instead of destroyed, and why views that are
        // gone are passed over.
        for (QWidget* v : std::initializer_list<QWidget*>{row.icon, row.title, row.does}) {
            if (v != nullptr) {
                v->setVisible(which == Which::Tips);
            }
        }
    }
    for (const auto& idea : idea_buttons) {
        if (idea) {
            idea->setVisible(which == Which::Name);
        }
    }
    for (const auto& chip : chip_buttons) {
        if (chip) {
            chip->setVisible(which == Which::Pocket);
        }
    }
    for (const CardRowViews& row : card_rows) {
        for (QWidget* v : std::initializer_list<QWidget*>{row.row, row.icon, row.click}) {
            if (v != nullptr) {
                v->setVisible(which == Which::Pocket);
            }
        }
    }
    art_click->setVisible(which == Which::Hello || which == Which::Kind);

    // The illustration's scene.
    stage_scene(screen.page, new_page);
    // Must come last: it closes the round of views retired during this fill and hands the round
    // before it to Qt for deletion.
    end_rebuild();
}

// Moves the illustration to the page's scene. Pages that share a scene, such as Name and Address
// with the figure, change nothing. The kind of the old scene is noted before art.scene is
// overwritten, since both the hatching and the choice to animate depend on it.
void Inner::stage_scene(const screen::Page& p, bool new_page) {
    const auto [scene, moving] = scene_of(p);
    if (scene == art.scene) {
        return;
    }
    const bool from_egg = art.scene.kind == art::Scene::Kind::Egg;
    art.scene = scene;
    // A hatching still playing when the page leaves the egg would go on
    // drawing the shell over the next scene: it ends where it would have.
    if (from_egg && art.hatching().playing()) {
        art.finish_hatch();
    }
    // Without a positive scale there is no size to make the glyphs for, so they are left out.
    if (art.scale() > 0) {
        art.badge_glyphs(art.scale());
    }
    // Leaving the egg is a jump, and so is returning to it on a new page. From the figure to the
    // tips the change is animated, as it is for a scene that changes within a page.
    art.place(scene, !from_egg && (moving || !new_page));
}

// Fills the one option list that five pages share. The visit picks the source by the page's
// members: Colour has plain names, the others have choices with notes, and Brain alone adds a
// trailing badge.
void Inner::fill_options(const screen::Page& p) {
    std::vector<design::views::option_list::Opt> opts;
    std::size_t chosen = 0;
    std::string label;
    std::visit(
        [&](const auto& page) {
            using P = std::decay_t<decltype(page)>;
            label = page.title;
            if constexpr (std::is_same_v<P, page::Colour>) {
                for (const std::string& name : page.names) {
                    opts.push_back({.title = name});
                }
                chosen = page.chosen;
            } else if constexpr (requires { page.choices; }) {
                for (const screen::Choice& c : page.choices) {
                    design::views::option_list::Opt o{.title = c.label, .note = c.note};
                    if constexpr (std::is_same_v<P, page::Brain>) {
                        o.trailing = c.badge;
                    }
                    opts.push_back(std::move(o));
                }
                chosen = page.chosen;
            }
        },
        p);
    options->set_options(std::move(opts));
    options->view()->set_accessible(QAccessible::Grouping, qt(label));
    // The index refers to the new rows, so it is set after them. It also lets the screen have the
    // last word over the row that pick_option marked ahead of it.
    options->set_chosen(chosen);
    if (const auto* brain = std::get_if<page::Brain>(&p)) {
        note->set_text(brain->detail);
    } else if (const auto* login = std::get_if<page::Login>(&p)) {
        note->set_text(login->detail);
    }
    if (std::holds_alternative<page::Colour>(p)) {
        swatches(true);
    }
}

// Matching ideas are left as they are, which keeps the keyboard focus and the tab order when the
// page is filled again while the user types.
void Inner::fill_ideas(const page::Name& name) {
    if (labels_match(idea_buttons, name.ideas)) {
        return;
    }
    for (const auto& old : idea_buttons) {
        retire(old);
    }
    idea_buttons.clear();
    // The buttons belong to the page, so an action holding a shared pointer to Inner would keep it
    // alive through its own views. A weak one lets it go.
    const std::weak_ptr<Inner> weak = me;
    for (std::size_t i = 0; i < name.ideas.size(); ++i) {
        PebbleButton* b = row_button(scroll->document(), name.ideas[i], i);
        // The idea is copied into the action, as the page it came from may be gone by the time of
        // the click. Clearing the cap note and then calling name_typed are the same steps the
        // box's edited callback takes in wire.
        b->set_action([weak, idea = name.ideas[i]] {
            if (const auto inner = weak.lock()) {
                inner->name_box->set_text(idea);
                inner->name_was_capped(design::views::text_box::Capped::No);
                inner->name_typed();
                inner->name_box->focus();
            }
        });
        idea_buttons.emplace_back(b);
    }
    // Made after the window's own controls, the ideas would come last on
    // Tab: Tab reads the page as the eye does instead, the name, the ideas
    // under it, then the row of buttons at the foot.
    QWidget* before = name_box->text_view();
    // setTabOrder links two widgets at a time, so before carries the end of the chain: name box to
    // first idea, first to second, last idea to the back button.
    for (const auto& idea : idea_buttons) {
        QWidget::setTabOrder(before, idea);
        before = idea;
    }
    for (QWidget* button :
         {static_cast<QWidget*>(back_button), static_cast<QWidget*>(keys_button),
          static_cast<QWidget*>(skip_button), static_cast<QWidget*>(next_button)}) {
        QWidget::setTabOrder(before, button);
        before = button;
    }
}

// Works in two steps: the buttons are made again only when their labels changed, while the
// highlight is brought up to date on each call. A pick that changes nothing but the chosen chip
// therefore keeps the buttons.
void Inner::fill_chips(const page::Pocket& pocket) {
    if (!labels_match(chip_buttons, pocket.chips)) {
        for (const auto& old : chip_buttons) {
            retire(old);
        }
        chip_buttons.clear();
        const std::weak_ptr<Inner> weak = me;
        for (std::size_t i = 0; i < pocket.chips.size(); ++i) {
            PebbleButton* b = row_button(scroll->document(), pocket.chips[i], i);
            // The act carries the chip's position. A change in the order of the labels fails
            // labels_match and rebuilds the row, so the position stays true to the label shown.
            b->set_action([weak, i] {
                if (const auto inner = weak.lock()) {
                    inner->send({Act::Kind::Chip, i});
                }
            });
            chip_buttons.emplace_back(b);
        }
    }
    for (std::size_t i = 0; i < chip_buttons.size(); ++i) {
        PebbleButton* b = chip_buttons[i];
        const ButtonKind kind = pocket.chip == i ? ButtonKind::Primary : ButtonKind::Secondary;
        // Skips chips whose state is unchanged. A chip that does change is measured again after
        // set_kind, at a fixed height of 36.
        if (b->kind() != kind) {
            b->set_kind(kind);
            b->set_size({b->fitting_width(), 36});
        }
    }
}

// Rows are built again only when their number changes. Names, notes and picks are written into the
// existing rows by the second loop, so a toggle being used is not replaced under the user. The
// actions hold a row's index, which stays within range as long as the count does.
void Inner::fill_cards(const page::Pocket& pocket) {
    if (card_rows.size() != pocket.rows.size()) {
        for (const CardRowViews& old : card_rows) {
            retire(old.row);
            retire(old.icon);
            retire(old.click);
        }
        card_rows.clear();
        const std::weak_ptr<Inner> weak = me;
        QWidget* doc = scroll->document();
        for (std::size_t i = 0; i < pocket.rows.size(); ++i) {
            const screen::CardRow& r = pocket.rows[i];
            auto* toggle = views::toggle::Toggle::make(nullptr, r.name, r.picked);
            toggle->set_action([weak, i](bool) {
                if (const auto inner = weak.lock()) {
                    inner->send({Act::Kind::Card, i});
                }
            });
            auto* row =
                views::settings_row::SettingsRow::make(doc, r.name, r.note.value_or(""), toggle);
            // An icon byte that icon_of refuses shows the pocket icon, so a row has an icon in
            // either case.
            auto* icon = views::icon_view::IconView::make(
                doc, icon_of(r.icon).value_or(design::icons::Icon::Pocket), Token::InkSoft, 15);
            auto* click = design::views::click::ClickView::make(doc, {});
            click->setAccessibleName(QString());
            click->set_action(
                [toggle = QPointer(toggle)] {
                    // The click view and the toggle are separate widgets with lifetimes of their
                    // own, so the guarded pointer is tested first. A disabled toggle ignores the
                    // click.
                    if (toggle && toggle->isEnabled()) {
                        toggle->flip();
                    }
                },
                std::nullopt);
            for (QWidget* v : std::initializer_list<QWidget*>{row, icon, click}) {
                v->show();
            }
            card_rows.push_back({row, icon, toggle, click});
        }
    }
    // The block above made both lists equally long, so one index serves both.
    for (std::size_t i = 0; i < card_rows.size(); ++i) {
        const screen::CardRow& r = pocket.rows[i];
        CardRowViews& v = card_rows[i];
        if (!v.row || !v.toggle) {
            continue;
        }
        v.row->set_title(r.name);
        v.row->set_explanation(r.note.value_or(""));
        // The screen decides: a toggle the user flipped goes back here if the new screen does not
        // have the card as picked.
        if (v.toggle->on() != r.picked) {
            v.toggle->set_on(r.picked);
        }
        v.toggle->set_enabled(r.enabled);
    }
}

// Keeps the rows when titles and texts match in number and content. A view that was destroyed
// counts as a change, and the loop stops at the first difference.
void Inner::fill_tips(const page::Tips& tips) {
    bool same = tip_rows.size() == tips.tips.size();
    for (std::size_t i = 0; same && i < tips.tips.size(); ++i) {
        same = tip_rows[i].title && tip_rows[i].does &&
               tip_rows[i].title->text() == tips.tips[i].title &&
               tip_rows[i].does->text() == tips.tips[i].does;
    }
    if (same) {
        return;
    }
    for (const TipRow& old : tip_rows) {
        retire(old.icon);
        retire(old.title);
        retire(old.does);
    }
    tip_rows.clear();
    QWidget* doc = scroll->document();
    for (const screen::Tip& tip : tips.tips) {
        TipRow row{
            views::icon_view::IconView::make(
                doc, icon_of(tip.icon).value_or(design::icons::Icon::More), Token::Accent, 18),
            Paragraph::make(doc, tip.title, styles::tip_title(), Token::Ink, true),
            Paragraph::make(doc, tip.does, styles::tip_does(), Token::InkSoft, true)};
        for (QWidget* v : std::initializer_list<QWidget*>{row.icon, row.title, row.does}) {
            v->show();
        }
        tip_rows.push_back(row);
    }
}

// Shows the state of a permission. While the question is open the allow button is disabled, so it
// cannot be asked twice, and the dot pulses unless motion is reduced.
void Inner::fill_state(const page::Need& need) {
    allow_button->set_enabled(!need.asking);
    const bool pulse = need.asking && !design::motion::reduced();
    if (pulse) {
        // A fill during the wait finds the pulse running and leaves it; adding it again would
        // start it over.
        if (!state_dot->animation("asking")) {
            auto a = layer::BasicAnimation::make("opacity", 1.0, 0.35, 0.8);
            a->autoreverses = true;
            a->repeat_count = layer::FOREVER;
            state_dot->add_animation(a, "asking");
        }
    } else {
        state_dot->remove_animation("asking");
    }
    state_text->set_text(need.status);
    state_row->set_label(qt(need.status));
    if (need.allow) {
        set_button(*allow_button, *need.allow);
    }
    if (need.open) {
        // set_button would clear the icon, so content, spoken text and width are set one by one
        // here.
        open_button->set_content({*need.open, std::nullopt, design::icons::Icon::OpensElsewhere});
        open_button->set_spoken(need.open);
        open_button->set_size({open_button->fitting_width(), open_button->size().height()});
    }
    // Reads the tone from shown, not from need, so both have to belong to the same screen.
    paint_state();
}

// Colours the dots up to and including the current one with the accent: with at = 2 of five, three
// are lit. Being apart from fill, it lets repaint pick up a changed palette without building
// anything.
void Inner::paint_dots() {
    if (!shown) {
        return;
    }
    const design::palette::Palette p = design::palette::for_view(root);
    quietly([&] {
        for (std::size_t i = 0; i < dot_layers.size(); ++i) {
            dot_layers[i]->set_fill(p.color(i <= shown->at ? Token::Accent : Token::InkFaint));
        }
    });
}

void Inner::paint_state() {
    const auto* need = shown ? std::get_if<page::Need>(&shown->page) : nullptr;
    if (need == nullptr) {
        return;
    }
    const design::palette::Palette p = design::palette::for_view(root);
    static constexpr std::array<Token, 4> TONES{Token::InkFaint, Token::Accent, Token::Alert,
                                                Token::Paper};
    quietly([&] {
        // A tone above 3 takes the last colour instead of reading past the table.
        state_dot->set_fill(p.color(TONES[std::min<std::size_t>(need->tone, 3)]));
        // Tone 0 has a faint fill, so it alone gets an outline, one unit wide, to stay visible.
        state_dot->set_stroke(need->tone == 0 ? p.color(Token::InkSoft) : QColor(Qt::transparent));
        state_dot->set_line_width(need->tone == 0 ? 1 : 0);
    });
}

// Takes the colours from the current palette again and lays the page out. wire connects it to the
// scroll view's change callback, and before a screen is shown the two paint steps for dots and
// state do nothing.
void Inner::repaint() {
    art.paint(art.colour());
    paint_dots();
    paint_state();
    layout();
}

}  // namespace quenlo::ui::welcome
