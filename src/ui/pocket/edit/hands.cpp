/*
 * Turns pointer events into previews and, on release, into at most one edit. A press stores a Drag
 * or a Grip in gesture_, which becomes a real gesture only once the pointer has moved
 * START_DISTANCE; a shorter press is left to count as a click. While dragging, a new landing must
 * stay nearest for a short dwell before it becomes the target, settled either by a later move or
 * by dwell_due. Previews are worked out from the profile in the scene, not from the preview
 * before, so cards pushed aside return when the target changes.
 */
#include "ui/pocket/edit/hands.hpp"

#include <algorithm>
#include <cmath>

#include "module/pocket/place.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/drag.hpp"
#include "ui/pocket/edit/gesture.hpp"
#include "ui/pocket/edit/model.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

using E = mp::edit::PocketEdit;

std::optional<layout::Rect> frame_of(const Scene& scene, std::size_t slot) {
    for (const auto& [s, rect] : scene.card_frames) {
        if (s == slot) {
            return rect;
        }
    }
    return std::nullopt;
}

const mp::Slot* slot_of(const Scene& scene, std::size_t slot) {
    const auto& slots = profile_of(scene.data).slots;
    return slot < slots.size() ? &slots[slot] : nullptr;
}

Preview shown_preview(const Scene& scene) {
    const mp::Profile& p = profile_of(scene.data);
    return {p.slots, p.grid};
}

std::string card_said(const Scene& scene, std::string_view text, std::size_t slot,
                      std::optional<mp::At> place = std::nullopt) {
    const Said s = said(scene.data, slot, scene.texts);
    // On release the data still holds the card's old place, so the caller passes the new one.
    const std::string where = place ? place_of(scene.texts, place->column, place->row) : s.place;
    return fill(scene.texts, text, {{"card", s.title}, {"place", where}});
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::vector<std::pair<mp::At, Point>> centred(std::span<const mp::At> landings, mp::Size span,
                                              const cells::Cells& cells) {
    std::vector<std::pair<mp::At, Point>> out;
    for (const mp::At& at : landings) {
        // A span of 0 counts as 1, which keeps the subtraction from naming the cell before the
        // landing. A span of 2 at column 1 ends at column 1 + 2 - 1 = 2, and the centre lies
        // midway between the outer edges of both cells.
        const std::size_t last_column = at.column + std::max<std::size_t>(span.columns, 1) - 1;
        const std::size_t last_row = at.row + std::max<std::size_t>(span.rows, 1) - 1;
        const layout::Rect* first = cells.at(at.column, at.row);
        const layout::Rect* last = cells.at(last_column, last_row);
        if (first == nullptr || last == nullptr) {
            continue;
        }
        const double x0 = std::min(first->x, last->x);
        const double y0 = std::min(first->y, last->y);
        const double x1 = std::max(first->right(), last->right());
        const double y1 = std::max(first->top(), last->top());
        out.emplace_back(at, Point{(x0 + x1) / 2, (y0 + y1) / 2});
    }
    return out;
}

const Drag* Hands::drag() const {
    return gesture_ ? std::get_if<Drag>(&*gesture_) : nullptr;
}

const Grip* Hands::grip() const {
    return gesture_ ? std::get_if<Grip>(&*gesture_) : nullptr;
}

bool Hands::under_way() const {
    return (drag() != nullptr && drag()->lifted) || (grip() != nullptr && grip()->started);
}

std::optional<std::size_t> Hands::moving_slot() const {
    if (!under_way()) {
        return std::nullopt;
    }
    return drag() != nullptr ? drag()->slot : grip()->slot;
}

Outcome Hands::drag_press(const Scene& scene, std::size_t slot, Press press, Point at,
                          double time) {
    Outcome out;
    // A refused press is followed to its release: taken stays false until it has moved
    // START_DISTANCE and true from then on. A new Down drops it and is judged afresh.
    if (refused_) {
        if (press == Press::Moved && distance(at, *refused_) >= START_DISTANCE) {
            refused_moved_ = true;
        }
        out.taken = refused_moved_;
        if (press == Press::Up) {
            refused_.reset();
        }
        if (press != Press::Down) {
            return out;
        }
        refused_.reset();
        out.taken = false;
    }
    refused_moved_ = false;
    if (press == Press::Down) {
        const auto frame = frame_of(scene, slot);
        const mp::Slot* s = slot_of(scene, slot);
        if (scene.too_soon && !scene.holding) {
            refused_ = at;
        }
        if (scene.holding || scene.too_soon || !frame || s == nullptr) {
            return out;
        }
        Drag d;
        d.card = s->card;
        d.span = s->size;
        d.target = s->at.value_or(mp::At{});
        d.slot = slot;
        d.start = d.last = at;
        d.last_time = time;
        d.origin = {frame->x, frame->y};
        d.size = {frame->width, frame->height};
        d.grab = {at.x - frame->x, at.y - frame->y};
        // The outcome is not marked as taken yet, since this press may still turn out to be a
        // click.
        gesture_ = std::move(d);
        return out;
    }
    Drag* d = gesture_ ? std::get_if<Drag>(&*gesture_) : nullptr;
    if (press == Press::Moved) {
        if (d == nullptr) {
            return out;
        }
        if (!d->lifted) {
            // From a press at (10, 10), a move to (12, 12) is 2.83 points and does not lift the
            // card; (12, 13) is 3.6 and does.
            if (distance(at, d->start) < START_DISTANCE) {
                return out;
            }
            const mp::Profile& shown = profile_of(scene.data);
            d->lifted = true;
            // The landings are worked out once, at the lift, and serve the whole drag.
            d->landings = centred(gesture::landings(shown, d->slot, d->span, shown.grid), d->span,
                                  scene.cells);
            out.close_popover = true;
            out.preview = shown_preview(scene);
            out.raise_card = true;
            out.relayout = true;
            out.say = card_said(scene, scene.texts.lifted, d->slot);
        }
        // The event that lifts the card also moves it, so both outcomes are joined. A preview from
        // the move is the newer one and wins over the plain one set at the lift.
        Outcome moved = move_drag(scene, *d, at, time);
        moved.close_popover = moved.close_popover || out.close_popover;
        moved.raise_card = out.raise_card;
        moved.relayout = moved.relayout || out.relayout;
        if (!moved.preview) {
            moved.preview = out.preview;
        }
        if (out.say) {
            moved.say = out.say;
        }
        moved.taken = true;
        return moved;
    }
    // Up.
    if (d == nullptr) {
        return out;
    }
    if (!d->lifted) {
        // A press that never moved far enough is the mark's click.
        gesture_.reset();
        return out;
    }
    // d points into gesture_, so the drag is moved out before the reset destroys it.
    const Drag done = std::move(*d);
    gesture_.reset();
    out.taken = true;
    out.stop_dwell = true;
    out.settling = done.card;
    const mp::Slot* s = slot_of(scene, done.slot);
    if (done.outside || (s != nullptr && s->at && *s->at == done.target)) {
        // The outer optional says that the preview changes, the empty inner one that none is shown
        // any more. Assigning std::nullopt would clear the outer one and report no change.
        out.preview = std::optional<Preview>();
        out.relayout = true;
        out.say = card_said(scene, scene.texts.put_back, done.slot);
        return out;
    }
    // Only a settled target is sent; a landing still waiting for its dwell is dropped with the
    // gesture.
    out.send = E::Place{current_of(scene.data), done.slot, done.target, done.span};
    out.say = card_said(scene, scene.texts.put_down, done.slot, done.target);
    return out;
}

Outcome Hands::move_drag(const Scene& scene, Drag& d, Point at, double time) {
    Outcome out;
    double dt = time - d.last_time;
    // Written as a negation so that NaN is caught along with zero, negative and tiny steps, which
    // would spoil the division below.
    if (!(dt > 0.001)) {
        dt = 0.001;
    }
    // At a velocity of 100, moving 4 points in 0.02 s (200 per second) gives 100 * 0.6 + 200 * 0.4
    // = 140.
    d.velocity = d.velocity * 0.6 + (at.x - d.last.x) / dt * 0.4;
    d.last = at;
    d.last_time = time;
    d.outside = at.x < -OUTSIDE_MARGIN || at.y < -OUTSIDE_MARGIN ||
                at.x > scene.width + OUTSIDE_MARGIN || at.y > scene.height + OUTSIDE_MARGIN;
    std::optional<mp::At> wanted;
    const mp::Profile& shown = profile_of(scene.data);
    // Outside the editor and its margin the card's own place becomes the target at once, without a
    // dwell.
    if (d.outside) {
        d.dwell.reset();
        const mp::Slot* s = slot_of(scene, d.slot);
        wanted = s != nullptr ? s->at.value_or(mp::At{}) : mp::At{};
    } else {
        // The card's centre is compared, not the pointer: a card 100 wide held 90 from its left
        // edge, with the pointer at 300, starts at 210 and has its centre at 260.
        const Point centre{at.x - d.grab.x + d.size.x / 2, at.y - d.grab.y + d.size.y / 2};
        std::vector<drag::Numbered> numbered;
        std::optional<std::size_t> current;
        for (std::size_t i = 0; i < d.landings.size(); ++i) {
            numbered.push_back({i, d.landings[i].second.x, d.landings[i].second.y});
            if (d.landings[i].first == d.target) {
                current = i;
            }
        }
        // std::min would hand on a NaN width, so the height is used then.
        const double side = std::isnan(d.size.x) ? d.size.y : std::min(d.size.x, d.size.y);
        const auto n = drag::nearest_landing(numbered, current, centre.x, centre.y, side * 0.25);
        // Being nearest to the present target ends any wait. Another landing starts one, and a
        // different one starts it anew; when no landing is found, the wait stays as it is. A
        // landing first nearest at 5.0 s is taken by a move at 5.1 s: the difference comes out
        // just under 0.1 in doubles, but still above DWELL_SECONDS.
        if (n && n == current) {
            d.dwell.reset();
        } else if (n && d.dwell && d.dwell->landing == *n &&
                   time - d.dwell->since >= DWELL_SECONDS) {
            d.dwell.reset();
            wanted = d.landings[*n].first;
        } else if (n && !(d.dwell && d.dwell->landing == *n)) {
            d.dwell = Drag::Dwell{*n, time};
        }
    }
    if (wanted && *wanted != d.target) {
        d.target = *wanted;
        auto pushed = mp::place::push_place(shown.slots, d.slot, d.target, d.span, shown.grid);
        // When the push finds no arrangement, the profile's own slots are shown unchanged.
        out.preview = Preview{std::move(pushed).value_or(shown.slots), shown.grid};
        out.relayout = true;
    } else {
        out.follow = true;
    }
    // A pointer held still sends no moves, so the frame's timer has to call dwell_due to settle
    // the landing.
    out.wait_dwell = d.dwell.has_value();
    out.taken = true;
    return out;
}

Outcome Hands::dwell_due(const Scene& scene, double now) {
    Outcome out;
    Drag* d = gesture_ ? std::get_if<Drag>(&*gesture_) : nullptr;
    // A timer call that comes after the wait has ended or begun anew does nothing, as the time is
    // measured from the present wait.
    if (d == nullptr || !d->dwell || now - d->dwell->since < DWELL_SECONDS) {
        return out;
    }
    const std::size_t n = d->dwell->landing;
    d->dwell.reset();
    if (n < d->landings.size() && d->landings[n].first != d->target) {
        const mp::Profile& shown = profile_of(scene.data);
        d->target = d->landings[n].first;
        auto pushed = mp::place::push_place(shown.slots, d->slot, d->target, d->span, shown.grid);
        out.preview = Preview{std::move(pushed).value_or(shown.slots), shown.grid};
        out.relayout = true;
    }
    return out;
}

Outcome Hands::grip_press(const Scene& scene, std::size_t slot, Press press, Point at) {
    Outcome out;
    if (press == Press::Down) {
        const auto frame = frame_of(scene, slot);
        const mp::Slot* s = slot_of(scene, slot);
        if (scene.holding || scene.too_soon || !frame || s == nullptr) {
            return out;
        }
        Grip g;
        g.card = s->card;
        // The cells of the press are kept because a preview may lay out other ones; the wanted
        // span is measured against these throughout.
        g.cells = scene.cells;
        g.slot = slot;
        g.start = at;
        g.rect = *frame;
        g.at = s->at.value_or(mp::At{});
        g.from_span = g.span = s->size;
        gesture_ = std::move(g);
        return out;
    }
    Grip* g = gesture_ ? std::get_if<Grip>(&*gesture_) : nullptr;
    if (press == Press::Up) {
        if (g == nullptr || !g->started) {
            gesture_.reset();
            return out;
        }
        const Grip done = std::move(*g);
        gesture_.reset();
        out.taken = true;
        if (done.span == done.from_span) {
            out.preview = std::optional<Preview>();
            out.relayout = true;
        } else {
            out.send = E::Size{current_of(scene.data), done.slot, done.span, room_of(scene.data)};
        }
        return out;
    }
    if (g == nullptr) {
        return out;
    }
    if (!g->started) {
        if (distance(at, g->start) < START_DISTANCE) {
            return out;
        }
        g->started = true;
        out.close_popover = true;
        out.preview = shown_preview(scene);
    }
    out.taken = true;
    const mp::Profile& shown = profile_of(scene.data);
    const mp::Grid room = room_of(scene.data);
    const mp::Size wanted = gesture::wanted_span(
        g->cells, g->at.column, g->at.row, shown.mode == mp::GridMode::Free, room, at.x, at.y);
    const auto most = [](unsigned a, unsigned b) {
        return static_cast<std::uint8_t>(std::min(std::max(a, b), 255U));
    };
    // The limits take in the grid the wanted span would need: in a grid of 3 columns, a card at
    // column 2 wanting 2 gives max(3, 4) = 4.
    const mp::Size snapped = mp::place::snap(
        gesture::kind_of(g->card), most(shown.grid.columns, g->at.column + wanted.columns),
        most(shown.grid.rows, g->at.row + wanted.rows), wanted);
    if (snapped == g->span) {
        return out;
    }
    // When there is no room, span keeps the last size that fitted, and a release sends that one
    // or, if it equals the first, nothing.
    if (auto resized = mp::place::resize(shown, g->slot, snapped, room)) {
        g->span = snapped;
        g->blocked = false;
        out.say = size_name(scene.texts, snapped.columns, snapped.rows, resized->grid.columns);
        out.preview = Preview{std::move(resized->slots), resized->grid};
        out.relayout = true;
    } else if (!g->blocked) {
        // The shake and the message come once; further sizes without room stay quiet until another
        // size is accepted.
        g->blocked = true;
        out.shake = true;
        out.say = scene.texts.no_room;
        // A preview is set here only if this very event started the gesture, and it still has to
        // be laid out.
        if (out.preview) {
            out.relayout = true;
        }
    } else if (out.preview) {
        out.relayout = true;
    }
    return out;
}

Outcome Hands::cancel() {
    Outcome out;
    out.stop_dwell = true;
    if (!gesture_) {
        return out;
    }
    const bool moved = under_way();
    // The card is read before the reset, which destroys the gesture holding it.
    out.settling = drag() != nullptr ? drag()->card : grip()->card;
    gesture_.reset();
    out.preview = std::optional<Preview>();
    out.relayout = moved;
    return out;
}

}  // namespace quenlo::ui::pocket::edit
