/*
 * Keeps, for each module, a record of the glance last told and decides from it which glance is due
 * next, whether one shows as a pill, and which ordinary one (priority 0) to muse about. heed
 * matches the records against what is offered now, so it should run before due, pill or holds are
 * asked; told writes a record, and recall puts back a saved one for heed to adopt. Records are
 * held by module index, while the JSON section is keyed by module id.
 */
#include "app/glance.hpp"

#include <algorithm>

namespace quenlo::app::glance {

namespace {

using module::ui::Glance;

const Glance* glance_at(Offers offered, std::size_t i) {
    if (i >= offered.size() || !offered[i]) {
        return nullptr;
    }
    return &offered[i]->glance;
}

template <class R>
bool matches(const Glance& g, const R& record) {
    return g.key == record.key && g.item == record.item;
}

// Priority decides and stage only breaks a tie: priority 2 at stage 0 is ahead of priority 1 at
// stage 5.
template <class R>
bool ahead(const Glance& g, const R& record) {
    return g.priority > record.priority ||
           (g.priority == record.priority && g.stage > record.stage);
}

}  // namespace

ui::design::thought::Badge badge_of(const Glance& glance) {
    return ui::design::thought::Badge{glance.figure, glance.priority >= 2, glance.icon};
}

void Teller::grow(std::size_t count) {
    if (told_.size() < count) {
        told_.resize(count);
    }
    if (kept_.size() < count) {
        kept_.resize(count);
    }
}

void Teller::recall(std::size_t count, std::size_t index, Kept kept) {
    grow(count);
    if (index < kept_.size()) {
        kept_[index] = std::move(kept);
    }
}

void Teller::heed(Offers offered, double now) {
    grow(offered.size());
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const Glance* g = glance_at(offered, i);
        std::optional<Told>& told = told_[i];
        std::optional<Kept>& kept = kept_[i];
        if (!told && kept) {
            // A saved record waits until forget_after on the clock for its glance to be offered
            // again, then is dropped.
            if (now >= forget_after) {
                kept.reset();
                dirty_ = true;
            } else if (g != nullptr && g->priority > 0 && matches(*g, *kept)) {
                // The level is capped at 2: a stored 200 would otherwise outrank a later priority
                // of 2, however far its stage had risen.
                told = Told{kept->key,   kept->item,  std::min<std::uint8_t>(kept->priority, 2),
                            kept->stage, kept->fresh, std::nullopt};
                kept.reset();
            }
        }
        if (!told) {
            continue;
        }
        if (g == nullptr || g->priority == 0 || !matches(*g, *told)) {
            // Noted once, at the first miss, so the spell counts from when the glance left.
            // Clearing fresh below makes a return marked fresh due again.
            if (!told->gone_since) {
                told->gone_since = now;
            }
            told->fresh = false;
            continue;
        }
        if (told->gone_since) {
            // Gone for the whole spell: forgetting it lets due offer the glance as new. The age is
            // tested only once the glance is back, so a record can outlast the spell while its
            // glance is away.
            if (now - *told->gone_since >= forget_after) {
                told.reset();
                dirty_ = true;
                continue;
            }
            // Back within the spell: not told again for its return.
            told->gone_since.reset();
            told->priority = g->priority;
            told->stage = g->stage;
        }
        if (!g->fresh) {
            told->fresh = false;
        }
    }
}

std::optional<std::pair<std::size_t, bool>> Teller::due(Offers offered) const {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const Glance* g = glance_at(offered, i);
        if (g == nullptr || g->priority == 0) {
            continue;
        }
        const Told* told = i < told_.size() && told_[i] ? &*told_[i] : nullptr;
        const bool is_due = told == nullptr || !matches(*g, *told) || ahead(*g, *told) ||
                            (g->fresh && !told->fresh);
        if (!is_due) {
            continue;
        }
        if (!best) {
            best = i;
            continue;
        }
        const Glance& b = *glance_at(offered, *best);
        // Higher priority wins, then a fresh glance over one that isn't; on a full tie the lower
        // index stays, as it was found first.
        if (g->priority > b.priority || (g->priority == b.priority && g->fresh && !b.fresh)) {
            best = i;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return std::pair{*best, glance_at(offered, *best)->priority == 2};
}

void Teller::told(Offers offered, std::size_t index) {
    const Glance* g = glance_at(offered, index);
    if (g == nullptr || g->priority == 0) {
        return;
    }
    grow(offered.size());
    std::optional<Told>& record = told_[index];
    Told next{std::string(g->key), g->item, g->priority, g->stage, g->fresh, std::nullopt};
    // Keeps a glance that dips and climbs back from counting as news: told at priority 2, then at
    // 1, the record stays at 2, and a return to 2 at the same stage is not ahead.
    if (record && matches(*g, *record) && !record->gone_since &&
        (record->priority > g->priority ||
         (record->priority == g->priority && record->stage > g->stage))) {
        // Told higher before: the record keeps its level.
        next.priority = record->priority;
        next.stage = record->stage;
    }
    record = std::move(next);
    kept_[index].reset();
    dirty_ = true;
}

// The reverse of due for one module: true when the glance offered was told already and has neither
// risen nor turned fresh since. An ordinary glance is neither due nor held.
bool Teller::holds(Offers offered, std::size_t index) const {
    const Glance* g = glance_at(offered, index);
    if (g == nullptr || g->priority == 0 || index >= told_.size() || !told_[index]) {
        return false;
    }
    const Told& told = *told_[index];
    return matches(*g, told) && !ahead(*g, told) && !(g->fresh && !told.fresh);
}

void Teller::hushed(Offers offered) {
    // Cleared whatever follows, so a pending glance is counted once at most. The module may offer
    // another glance by now, hence the match on key and item.
    const std::optional<Pending> was = std::exchange(pending, std::nullopt);
    if (!was) {
        return;
    }
    const Glance* g = glance_at(offered, was->index);
    if (g != nullptr && g->item == was->item && g->key == was->key) {
        told(offered, was->index);
    }
}

// Takes the current pill out and puts it back only while it goes on showing; otherwise it ends,
// and the next due glance may take its place. A pill up at 10 s is recorded as told at 12 s and
// ends at 16 s, or at 18 s for priority 2. One cut short before 12 s is not recorded, so it can
// come again.
std::pair<bool, std::size_t> Teller::pill(Offers offered, bool may_show, double now) {
    std::optional<Pill> current = std::exchange(pill_, std::nullopt);
    if (current) {
        const Glance* g = glance_at(offered, current->index);
        if (g != nullptr && g->priority > 0 && g->item == current->item && g->key == current->key) {
            if (!current->counted && now - current->appeared >= 2.0) {
                told(offered, current->index);
                current->counted = true;
            }
            if (!may_show) {
                return {false, 0};
            }
            if (now < current->ends) {
                const std::size_t index = current->index;
                pill_ = std::move(current);
                return {true, index};
            }
        } else if (!may_show) {
            return {false, 0};
        }
    } else if (!may_show) {
        return {false, 0};
    }
    const auto next = due(offered);
    if (!next) {
        return {false, 0};
    }
    const Glance* g = glance_at(offered, next->first);
    if (g == nullptr) {
        return {false, 0};
    }
    pill_ = Pill{
        std::string(g->key), g->item, next->first, now, now + (next->second ? 8.0 : 6.0), false};
    return {true, next->first};
}

std::optional<std::size_t> Teller::muse(Offers offered) {
    const std::size_t n = offered.size();
    if (n == 0) {
        return std::nullopt;
    }
    // With nothing mused yet this is the last index, so the search begins at 0: for three modules
    // it tries 0, 1, then 2. The module mused last is tried last, and repeats only if no other has
    // an ordinary glance.
    const std::size_t start = mused_.value_or(n - 1) % n;
    const auto ordinary = [&](std::size_t i) {
        const Glance* g = glance_at(offered, i);
        return g != nullptr && g->priority == 0;
    };
    for (std::size_t step = 1; step < n; ++step) {
        const std::size_t i = (start + step) % n;
        if (ordinary(i)) {
            mused_ = i;
            return i;
        }
    }
    if (ordinary(start)) {
        mused_ = start;
        return start;
    }
    return std::nullopt;
}

std::vector<std::optional<Kept>> Teller::records() const {
    std::vector<std::optional<Kept>> out(std::max(told_.size(), kept_.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i < told_.size() && told_[i]) {
            const Told& t = *told_[i];
            out[i] = Kept{t.key, t.item, t.priority, t.stage, t.fresh};
        } else if (i < kept_.size() && kept_[i]) {
            out[i] = kept_[i];
        }
    }
    return out;
}

json::Value section_of(std::span<const std::optional<Kept>> records,
                       std::span<const std::string_view> ids) {
    json::Value section = json::Value::object();
    for (std::size_t i = 0; i < records.size() && i < ids.size(); ++i) {
        if (!records[i]) {
            continue;
        }
        const Kept& k = *records[i];
        section[std::string(ids[i])] = json::Value{{"key", k.key},
                                                   {"item", k.item},
                                                   {"priority", k.priority},
                                                   {"stage", k.stage},
                                                   {"fresh", k.fresh}};
    }
    return section;
}

namespace {

template <class T>
std::optional<T> small(const json::Value& v) {
    if (!v.is_number_integer() && !v.is_number_unsigned()) {
        return std::nullopt;
    }
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        // A number that doesn't fit is refused rather than cut: 300 would turn into 44 in eight
        // bits.
        if (n > std::numeric_limits<T>::max()) {
            return std::nullopt;
        }
        return static_cast<T>(n);
    }
    const auto n = v.get<std::int64_t>();
    if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return static_cast<T>(n);
}

// Takes an object with the five named fields, ignoring others, or an array of five in the order of
// `names`. That order matters, as the checks below go by position.
std::optional<Kept> kept_of(const json::Value& v) {
    const json::Value* fields[5] = {};
    static constexpr const char* names[5] = {"key", "item", "priority", "stage", "fresh"};
    if (v.is_object()) {
        for (std::size_t f = 0; f < 5; ++f) {
            const auto at = v.find(names[f]);
            if (at == v.end()) {
                return std::nullopt;
            }
            fields[f] = &*at;
        }
    } else if (v.is_array() && v.size() == 5) {
        for (std::size_t f = 0; f < 5; ++f) {
            fields[f] = &v[f];
        }
    } else {
        return std::nullopt;
    }
    if (!fields[0]->is_string() || !fields[4]->is_boolean()) {
        return std::nullopt;
    }
    const auto item = small<std::uint32_t>(*fields[1]);
    const auto priority = small<std::uint8_t>(*fields[2]);
    const auto stage = small<std::uint8_t>(*fields[3]);
    if (!item || !priority || !stage) {
        return std::nullopt;
    }
    return Kept{fields[0]->get<std::string>(), *item, *priority, *stage, fields[4]->get<bool>()};
}

}  // namespace

std::optional<std::vector<std::pair<std::string, Kept>>> read_section(const json::Value& section) {
    if (!section.is_object()) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, Kept>> out;
    for (const auto& [id, value] : section.items()) {
        auto kept = kept_of(value);
        // One bad record refuses the whole section, so the caller never gets part of it; an empty
        // object gives an empty list instead.
        if (!kept) {
            return std::nullopt;
        }
        out.emplace_back(id, std::move(*kept));
    }
    return out;
}

}  // namespace quenlo::app::glance
