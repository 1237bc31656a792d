// Where everything of the welcome page goes: the button row, the
// illustration and the column, the column's content for the page shown, the
// name tag, the more-below button and the key help card. Layout makes no
// views; it sets frames (and the swatch circles of the colour page).

#include <QScrollBar>

#include "ui/design/color.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/click.hpp"
#include "ui/design/views/icon_view.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/detail/welcome/inner.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::welcome {

namespace {

using design::palette::Token;
using design::views::skin::quietly;
using layout::Which;

// Pairs the width the button asks for with the height it already has, so the button row and the
// flows change widths and leave heights alone.
QSizeF fitting(const PebbleButton* b) {
    return {b->fitting_width(), b->size().height()};
}

void put(views::View* view, double x, double y, double w, double h) {
    view->set_frame({x, y, w, h});
}

// A paragraph fitted to a width at a point; gives its height.
double put_text(Paragraph* p, double x, double y, double width) {
    // The point is set first with an empty size, then `fit` measures. The second frame takes its
    // width from the paragraph, not from the `width` given.
    p->set_frame({x, y, 0, 0});
    const double h = p->fit(width);
    p->set_frame({x, y, p->size().width(), h});
    return h;
}

// The column's visible width. A scroll area placed while hidden lays its
// viewport out only once shown: until then the column's own width counts.
double viewport_width(const views::page_scroll::PageScroll& scroll) {
    const QScrollArea& area = *scroll.scroller();
    // Either pending resize means the viewport still has its old size, and an area narrower or
    // wider than the column has not followed it yet. In a 400 wide column whose area is still 100
    // wide, the answer is 400.
    if (scroll.testAttribute(Qt::WA_PendingResizeEvent) ||
        area.testAttribute(Qt::WA_PendingResizeEvent) || area.width() != scroll.width()) {
        return scroll.width();
    }
    return area.viewport()->width();
}

// The canvas height of the creature's anchor in each scene kind.
double anchor_height(art::Scene::Kind kind) {
    return kind == art::Scene::Kind::Pocket || kind == art::Scene::Kind::Badge ? 8 : 22;
}

}  // namespace

// Works from top to bottom because later steps read frames set by earlier ones: the tag needs the
// art's geometry, the content width needs the column's, and the more-below button needs the button
// row and the finished document height.
void Inner::layout() {
    if (!shown) {
        return;
    }
    const double w = root->width();
    const double h = root->height();
    const Which which = layout::which(shown->page);

    // The button row.
    const layout::ButtonFrames row =
        layout::buttons({fitting(back_button), fitting(keys_button), fitting(skip_button),
                         fitting(next_button), back_button->isHidden()},
                        {w, h});
    put(back_button, row.back.x(), row.back.y(), row.back.width(), row.back.height());
    put(next_button, row.next.x(), row.next.y(), row.next.width(), row.next.height());
    put(skip_button, row.skip.x(), row.skip.y(), row.skip.width(), row.skip.height());
    put(keys_button, row.keys.x(), row.keys.y(), row.keys.width(), row.keys.height());

    // The illustration.
    const layout::Frames frames = layout::frames(which, {w, h});
    // The tag needs art with both a width and a height, while the art's own view is hidden by its
    // height alone.
    const bool art_shown = frames.art.width() > 0 && frames.art.height() > 0;
    tag->setVisible(which == Which::Name && art_shown);
    art.view()->setVisible(frames.art.height() > 0);
    art.set_frame(frames.art);
    // Rounds outwards to whole pixels, so the click area covers the whole illustration even when
    // its frame has fractions.
    art_click->setGeometry(frames.art.toAlignedRect());
    place_tag();

    // The column and its head.
    scroll->setGeometry(frames.column.toAlignedRect());
    // The geometry just set is the column's rest position and drops any slide offset. The slide
    // must take it as its new base at once, or its next step would move the column back to the old
    // place.
    rebase_slide(scroll);
    const double m = layout::content_width(frames.column.width(), viewport_width(*scroll));
    const double n = static_cast<double>(dot_layers.size());
    // Each dot but one counts 12 and the remaining one 20: seven dots give 6 * 12 + 20 = 92. With
    // no dots the width is 0, not the 8 the formula would give.
    put(dots, 0, 2, n > 0 ? (n - 1) * 12 + 20 : 0, 6);
    double y = 24 + put_text(title, 0, 24, m) + 10;
    // Without a body the gap under the title is still 20: the 10 already added and 10 more here.
    if (body->text().empty()) {
        body->hide();
        y += 10;
    } else {
        body->show();
        y += put_text(body, 0, y, m) + 20;
    }

    // The page's own content, then the document's height.
    y = place_content(which, y, m);
    // Called for every page, since leaving the colour page must also take its circles away. It
    // follows the content because the circles are placed from the fitted row sizes.
    swatches(which == Which::Colour);
    scroll->finish(y + 8);
    place_more();

    // The key help, centred.
    if (help) {
        const QSizeF size = help->fit(layout::help_width(w), 0);
        help->card()->set_frame(
            {(w - size.width()) / 2, (h - size.height()) / 2, size.width(), size.height()});
        backdrop->setGeometry(root->rect());
    }
}

// Takes the top of the free space as `y` and returns where the content ends. Each case moves `y`
// past what it places, so a new case must do so too or the document comes out too short.
double Inner::place_content(Which which, double y, double m) {
    // Captures `y` by reference, so placing the list also moves the caller's `y` below it. The
    // height of 1 is provisional, there to give the list its width before `fit` finds the real
    // height.
    const auto list_at = [&](double width) {
        options->view()->set_frame({0, y, width, 1});
        const double height = options->fit(width);
        options->view()->set_frame({0, y, width, height});
        y += height;
    };
    switch (which) {
        case Which::Hello:
            put(skip_all_button, 0, y, skip_all_button->fitting_width(),
                skip_all_button->size().height());
            y += skip_all_button->size().height();
            break;
        case Which::Kind:
        case Which::Address:
            list_at(m);
            break;
        case Which::Colour:
            list_at(std::min(m, 340.0));
            break;
        case Which::Brain:
        case Which::Login: {
            list_at(m);
            // The note is placed at `y + 12` while `y` still marks the list's end; the gap is
            // added to `y` afterwards, together with the note's height.
            const double nh = put_text(note, 0, y + 12, m);
            y += 12 + nh;
            break;
        }
        case Which::Name: {
            put(name_box, 0, y, std::min(m, 320.0), 36);
            y += 36 + 12;
            // A cut paste is said under the box, before the ideas.
            if (!note->isHidden()) {
                y += put_text(note, 0, y, std::min(m, 320.0)) + 12;
            }
            std::vector<QSizeF> sizes;
            for (const auto& idea : idea_buttons) {
                // A missing button still takes an entry, which keeps `f.frames[i]` matched to
                // `idea_buttons[i]`.
                sizes.push_back(idea ? fitting(idea) : QSizeF());
            }
            const layout::Flow f = layout::flow(sizes, m, y);
            for (std::size_t i = 0; i < idea_buttons.size(); ++i) {
                if (idea_buttons[i]) {
                    idea_buttons[i]->set_frame(f.frames[i]);
                }
            }
            // One button height, taken from the first entry, is added to the flow's bottom;
            // without ideas there is none to add.
            y = f.bottom + (sizes.empty() ? 0 : sizes.front().height());
            break;
        }
        case Which::Pocket: {
            y += put_text(chips_label, 0, y, m) + 8;
            std::vector<QSizeF> sizes;
            for (const auto& chip : chip_buttons) {
                sizes.push_back(chip ? fitting(chip) : QSizeF());
            }
            const layout::Flow f = layout::flow(sizes, m, y);
            for (std::size_t i = 0; i < chip_buttons.size(); ++i) {
                if (chip_buttons[i]) {
                    chip_buttons[i]->set_frame(f.frames[i]);
                }
            }
            y = f.bottom + (sizes.empty() ? 0 : sizes.front().height());
            // The label's own position is worked out from the old `y`. With `y` at 200 and a label
            // 14 high, the label goes to 216 and the rows start at 234.
            y += 16 + put_text(cards_label, 0, y + 16, m) + 4;
            // The 27 on the left holds the 15 wide icon and a gap of 12. A column 400 wide leaves
            // 373 for the row, and a very narrow one still gives it 80.
            const double row_width = std::max(m - 27, 80.0);
            for (const CardRowViews& r : card_rows) {
                if (!r.row || !r.toggle) {
                    continue;
                }
                r.row->set_frame({27, y, row_width, 1});
                const double rh = r.row->fit(row_width);
                r.row->set_frame({27, y, row_width, rh});
                const double switch_width = r.toggle->width() > 0 ? views::toggle::WIDTH : 0;
                // The click area starts at 0, so it takes in the icon, and ends 8 before the space
                // kept for the switch, which gets its own clicks. The width is held at 0 or more.
                r.click->setGeometry(
                    QRectF(0, y, std::max(m - (switch_width + 8), 0.0), rh).toAlignedRect());
                // Raised above its siblings, or the row's own views would lie over it and take the
                // mouse.
                r.click->raise();
                put(r.icon, 0, y + 11, 15, 15);
                y += rh;
            }
            if (!note->isHidden()) {
                y += 12;
                y += put_text(note, 0, y, m);
            }
            break;
        }
        case Which::Need: {
            layout::StateSizes sizes;
            const double t = layout::state_text_width(m);
            state_text->set_frame({0, 0, 0, 0});
            sizes.text_height = state_text->fit(t);
            // A hidden button leaves its size at the default, so the row is worked out without it.
            if (!allow_button->isHidden()) {
                sizes.allow_width = allow_button->fitting_width();
            }
            if (!open_button->isHidden()) {
                sizes.open = fitting(open_button);
            }
            const layout::StateRow s = layout::state_row(sizes, m, y);
            state_row->set_frame(s.row);
            views::place(state_text, s.text, state_text->size());
            design::pebble::Radii radii;
            // A radius of 4.5 on a 9 by 9 square makes the dot round.
            radii.radii.fill(4.5);
            // The row's content is y up.
            const QRectF dot(s.dot.x(), s.row.height() - s.dot.bottom(), 9, 9);
            // The flip counts from the row's lower edge: a dot whose bottom is at 20 in a row 30
            // high gets a `y` of 10.
            quietly([&] { state_dot->set_path(design::pebble::path(dot, radii)); });
            if (s.allow) {
                allow_button->set_frame(*s.allow);
            }
            if (s.open) {
                open_button->set_frame(*s.open);
            }
            y = s.bottom;
            break;
        }
        case Which::Tips: {
            // The 30 on the left holds the 18 wide icon and a gap of 12; the text keeps at least
            // 60.
            const double t = std::max(m - 30, 60.0);
            for (const TipRow& row : tip_rows) {
                if (!row.icon || !row.title || !row.does) {
                    continue;
                }
                put(row.icon, 0, y + 1.5, 18, 18);
                const double h1 = put_text(row.title, 30, y, t);
                const double h2 = put_text(row.does, 30, y + h1, t);
                // Title and explanation touch, and 16 follows each tip, the last included: heights
                // of 21 and 42 move `y` by 79.
                y += h1 + h2 + 16;
            }
            break;
        }
    }
    return y;
}

// Reads the art's present geometry, origin and scale, so it must run after the art's frame is set.
// Before the first screen it does nothing.
void Inner::place_tag() {
    if (!shown) {
        return;
    }
    // A short name gets its natural width. One wider than 220 is fitted to 220, and the height
    // that results goes into the tag's frame.
    const double w = std::min(tag_text->natural_width(), 220.0);
    const double ht = tag_text->fit(w);
    const QRectF a = art.view()->geometry();
    const QRectF f = layout::tag_frame(tag_text->size().width(), ht, a, art.origin(), art.scale(),
                                       anchor_height(art.scene.kind));
    tag->set_frame(f);
    views::place(tag_text, {12, (f.height() - ht) / 2}, tag_text->size());
}

void Inner::place_more() {
    if (!shown) {
        return;
    }
    const double side = std::max(more_button->size().width(), more_button->size().height());
    const QRectF more = layout::more_frame(side, scroll->geometry(), next_button->frame());
    more_button->set_frame(more);
    // The room for the button ends at the skip button, or at the next button when skip is hidden.
    const double right =
        skip_button->isHidden() ? next_button->frame().x() : skip_button->frame().x();
    const bool shown_now =
        !help && scroll->more_below() && layout::more_fits(more, keys_button->frame(), right);
    more_button->setVisible(shown_now);
}

// Run at each layout, so it must be repeatable: a row keeps the circle it has, gets one if it has
// none, and loses it when `on` is false.
void Inner::swatches(bool on) {
    const design::palette::Palette p = design::palette::for_view(root);
    const auto& rows = options->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        design::views::option_list::OptionRow* row = rows[i];
        const double reserve = on ? 24 : 0;
        // The row is laid out again just when its reserve changes, not at each pass.
        if (row->right_reserve != reserve) {
            row->right_reserve = reserve;
            row->layout_row();
        }
        auto found = std::find_if(swatch_layers.begin(), swatch_layers.end(),
                                  [&](const auto& s) { return s.first == row; });
        if (!on) {
            if (found != swatch_layers.end()) {
                found->second->remove_from_parent();
                swatch_layers.erase(found);
            }
            continue;
        }
        if (found == swatch_layers.end()) {
            auto circle = layer::ShapeLayer::make();
            row->content().add(circle);
            swatch_layers.emplace_back(row, circle);
            // Adding an entry can move the others, so the iterator is taken again from the end.
            found = std::prev(swatch_layers.end());
        }
        // The row's index doubles as the colour's index, so the list must keep the order of the
        // themes.
        const design::Rgb colour = design::Rgb::from_packed(art::dot(i, p.dark()));
        const QSizeF size = row->size();
        design::pebble::Radii radii;
        radii.radii.fill(8);
        // A colour too close to the paper would be hard to see: a contrast of 1.2 gets the ring,
        // one of 3 does not.
        const bool ring = design::Rgb::contrast(colour, p.rgb(Token::Paper)) < 1.8;
        quietly([&] {
            auto& circle = *found->second;
            // In a row of 300 by 40 the circle's box starts at 272, 12 and ends 12 before the
            // right edge; the radius of 8 makes it round.
            circle.set_path(design::pebble::path(
                {size.width() - 12 - 16, (size.height() - 16) / 2, 16, 16}, radii));
            circle.set_fill(colour.qcolor());
            circle.set_stroke(ring ? p.color(Token::InkSoft) : QColor(Qt::transparent));
            circle.set_line_width(ring ? 1.5 : 0);
        });
    }
    // Rows gone with a rebuilt list lose their circles.
    std::erase_if(swatch_layers, [](const auto& s) { return !s.first; });
}

}  // namespace quenlo::ui::welcome
