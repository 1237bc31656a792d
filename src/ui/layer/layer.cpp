#include "ui/layer/layer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/layer/clock.hpp"
#include "ui/layer/completion_group.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::layer {

namespace {

// Key paths that only place the layer in its parent.
bool placement(std::string_view key_path) {
    return key_path.starts_with("position") || key_path.starts_with("transform") ||
           key_path == "anchorPoint";
}

// Points a sway or slide moves before it is shown again.
constexpr double SWAY_WAIT = 2;

// Key paths that sway or slide the layer (a breath's scale is drawn at its
// own rate, however small).
bool sways(std::string_view key_path) {
    return key_path.starts_with("position") || key_path.starts_with("transform.rotation") ||
           key_path.starts_with("transform.translation");
}

}  // namespace

std::shared_ptr<Layer> Layer::make() {
    return layer::make<Layer>();
}

Layer::~Layer() {
    for (auto& child : sublayers_) {
        child->parent_ = nullptr;
    }
}

void Layer::add(const std::shared_ptr<Layer>& child) {
    insert(child, sublayers_.size());
}

void Layer::insert(const std::shared_ptr<Layer>& child, std::size_t index) {
    if (!child) {
        return;
    }
    // A layer cannot hold itself or one of its ancestors: the tree would
    // become a loop.
    for (const Layer* l = this; l != nullptr; l = l->parent_) {
        if (l == child.get()) {
            return;
        }
    }
    // The caller's pointer may be an entry of a parent's list, erased below:
    // only the copy is used from here on.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::shared_ptr<Layer> layer = child;
    if (layer->parent_ == this) {
        auto& list = sublayers_;
        const auto it = std::find(list.begin(), list.end(), layer);
        const auto at = static_cast<std::size_t>(it - list.begin());
        list.erase(it);
        if (index > at) {
            --index;
        }
    } else {
        layer->remove_from_parent();
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->parent_ = this;
    layer->changed();
}

void Layer::remove_from_parent() {
    if (parent_ == nullptr) {
        return;
    }
    Layer* parent = parent_;
    // The parent repaints where this layer was.
    parent->changed();
    auto& list = parent->sublayers_;
    // The parent's entry may be the last owner of this layer.
    const auto keep = shared_from_this();
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const auto& l) { return l.get() == this; }),
        list.end());
    parent_ = nullptr;
}

void Layer::remove_all_sublayers() {
    while (!sublayers_.empty()) {
        sublayers_.back()->remove_from_parent();
    }
}

Layer& Layer::root() {
    Layer* layer = this;
    while (layer->parent_ != nullptr) {
        layer = layer->parent_;
    }
    return *layer;
}

const Layer& Layer::root() const {
    const Layer* layer = this;
    while (layer->parent_ != nullptr) {
        layer = layer->parent_;
    }
    return *layer;
}

bool Layer::parent_y_up() const {
    bool y_up = !(root().host_ != nullptr && root().host_->flipped());
    for (const Layer* l = parent_; l != nullptr; l = l->parent_) {
        if (l->model_.geometry_flipped) {
            y_up = !y_up;
        }
    }
    return y_up;
}

void Layer::set_mask(std::shared_ptr<Layer> mask) {
    mask_ = std::move(mask);
    changed();
}

bool Layer::set_value(std::string_view key_path, const Value& value) {
    if (!known_key_path(key_path)) {
        return false;
    }
    const Value before = get(model_, key_path);
    if (same(before, value)) {
        return true;
    }
    if (!Transaction::disable_actions()) {
        // The implicit action: from what is shown now to whatever the model
        // holds (so a later quiet change redirects it).
        auto action = std::make_shared<BasicAnimation>();
        action->key_path = std::string(key_path);
        action->from = presentation_value(key_path);
        action->duration = Transaction::animation_duration();
        action->timing = Transaction::timing_function();
        if (!put(model_, key_path, value)) {
            return false;
        }
        add_animation(std::move(action), std::string(key_path));
        return true;
    }
    if (!put(model_, key_path, value)) {
        return false;
    }
    if (placement(key_path)) {
        placed();
    } else {
        changed();
    }
    return true;
}

void Layer::set_frame(QRectF frame) {
    QRectF bounds = model_.bounds;
    bounds.setSize(frame.size());
    set_value("bounds", bounds);
    set_value("position", QPointF(frame.x() + model_.anchor.x() * frame.width(),
                                  frame.y() + model_.anchor.y() * frame.height()));
}

void Layer::set_border(QColor c, double width) {
    set_value("borderColor", c);
    set_value("borderWidth", width);
}

void Layer::set_masks_to_bounds(bool on) {
    if (model_.masks_to_bounds != on) {
        model_.masks_to_bounds = on;
        changed();
    }
}

void Layer::set_geometry_flipped(bool on) {
    if (model_.geometry_flipped != on) {
        model_.geometry_flipped = on;
        changed();
    }
}

void Layer::set_shadow(const Shadow& shadow) {
    set_value("shadowColor", shadow.color);
    set_value("shadowOpacity", shadow.opacity);
    set_value("shadowOffset", shadow.offset);
    set_value("shadowRadius", shadow.radius);
    set_value("shadowPath", shadow.path ? Value(*shadow.path) : Value{});
}

void Layer::add_animation(std::shared_ptr<Animation> animation, const std::string& key) {
    if (!animation) {
        return;
    }
    // The layer keeps its own copy, so one animation object can be added to
    // several layers, as with the platform's layers.
    auto own = animation->copy();
    if (own->begin_time == 0) {
        own->begin_time = now();
    }
    // A copy of an animation that already ended starts afresh.
    own->done_ = false;
    own->groups_ = detail::open_groups();
    for (const auto& group : own->groups_) {
        group->pending += 1;
    }
    // The replaced animation completes last: its completion may add under
    // the same key (and so replace this one) or drop this layer's last owner.
    const auto keep = shared_from_this();
    std::optional<Running> replaced;
    if (!key.empty()) {
        const auto it = std::find_if(animations_.begin(), animations_.end(),
                                     [&](const Running& r) { return r.key == key; });
        if (it != animations_.end()) {
            replaced = std::move(*it);
            animations_.erase(it);
        }
    }
    const bool places =
        placement(own->key_path) && (!replaced || placement(replaced->animation->key_path));
    const Access* access = access_of(own->key_path);
    const auto* keyframes = dynamic_cast<const KeyframeAnimation*>(own.get());
    animations_.push_back({key, std::move(own), access, keyframes});
    // Its last frame was of other animations: shown at the repaint's time
    // until the ticker shows the new ones.
    shown_at_ = -1;
    ticker::watch(keep);
    if (places) {
        placed();
    } else {
        changed();
    }
    if (replaced) {
        finish(*replaced, false);
    }
}

void Layer::finish(Running& running, bool finished) {
    auto& a = *running.animation;
    if (a.done_) {
        return;
    }
    a.done_ = true;
    auto groups = std::move(a.groups_);
    if (a.completion) {
        auto completion = a.completion;
        completion(finished);
    }
    for (const auto& group : groups) {
        detail::release(group);
    }
}

void Layer::finish(TransitionRun& run, bool finished) {
    if (run.transition.completion) {
        auto completion = std::move(run.transition.completion);
        run.transition.completion = nullptr;
        completion(finished);
    }
}

void Layer::remove_animation(const std::string& key) {
    const auto it = std::find_if(animations_.begin(), animations_.end(),
                                 [&](const Running& r) { return r.key == key; });
    if (it == animations_.end()) {
        return;
    }
    Running removed = std::move(*it);
    animations_.erase(it);
    if (placement(removed.animation->key_path)) {
        placed();
    } else {
        changed();
    }
    finish(removed, false);
}

void Layer::remove_all_animations() {
    auto removed = std::move(animations_);
    animations_.clear();
    auto runs = std::move(transitions_);
    transitions_.clear();
    changed();
    for (auto& r : removed) {
        finish(r, false);
    }
    for (auto& r : runs) {
        finish(r, false);
    }
}

std::shared_ptr<const Animation> Layer::animation(const std::string& key) const {
    for (const auto& r : animations_) {
        if (r.key == key) {
            return r.animation;
        }
    }
    return nullptr;
}

std::vector<std::string> Layer::animation_keys() const {
    std::vector<std::string> keys;
    for (const auto& r : animations_) {
        if (!r.key.empty()) {
            keys.push_back(r.key);
        }
    }
    return keys;
}

bool Layer::animating() const {
    return !transitions_.empty() ||
           std::any_of(animations_.begin(), animations_.end(),
                       [](const Running& r) { return !r.animation->done_; });
}

void Layer::add_transition(Transition transition, const std::string& key) {
    if (transition.begin_time == 0) {
        transition.begin_time = now();
    }
    TransitionRun run;
    run.key = key;
    run.transition = std::move(transition);
    // What is shown now, drawn in the parent's coordinates.
    const double time = now();
    run.before_rect = visual_rect(time);
    run.before = snapshot(*this, time, run.before_rect);
    const auto keep = shared_from_this();
    std::optional<TransitionRun> replaced;
    const auto it = std::find_if(transitions_.begin(), transitions_.end(),
                                 [&](const TransitionRun& r) { return r.key == key; });
    if (it != transitions_.end()) {
        replaced = std::move(*it);
        transitions_.erase(it);
    }
    transitions_.push_back(std::move(run));
    ticker::watch(keep);
    changed();
    if (replaced) {
        finish(*replaced, false);
    }
}

bool Layer::has_transition(const std::string& key) const {
    return std::any_of(transitions_.begin(), transitions_.end(),
                       [&](const auto& r) { return r.key == key; });
}

State Layer::presentation() const {
    return presentation_at(now());
}

State Layer::presentation_at(double time) const {
    State state = model_;
    compose(state, time);
    return state;
}

const State& Layer::presented_at(double time) const {
    if (animations_.empty()) {
        presented_.reset();
        return model_;
    }
    if (!presented_) {
        presented_ = std::make_unique<std::array<Presented, 2>>();
    }
    auto& slots = *presented_;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].valid && slots[i].time == time) {
            latest_ = i;
            return slots[i].state;
        }
    }
    // The one asked longer ago makes room, assigned over: its lists keep
    // their room.
    latest_ = 1 - latest_;
    auto& kept = slots[latest_];
    kept.state = model_;
    compose(kept.state, time);
    kept.time = time;
    kept.valid = true;
    return kept.state;
}

void Layer::compose(State& state, double time) const {
    for (const auto& r : animations_) {
        const Animation& a = *r.animation;
        const auto sample = a.sample(time);
        if (!sample) {
            continue;
        }
        if (r.access != nullptr) {
            put(state, *r.access, a.value(*sample, get(state, *r.access)));
        }
        if (r.keyframes != nullptr) {
            if (const auto angle = r.keyframes->angle_at(*sample)) {
                auto parts = state.transform.parts();
                parts.rotation_z += *angle;
                state.transform = Transform3D::from_parts(parts, state.transform);
            }
        }
    }
}

Value Layer::presentation_value(std::string_view key_path) const {
    return get(presentation(), key_path);
}

QRectF Layer::visual_rect(double time) const {
    return layer::visual_rect(*this, time);
}

void Layer::draw(QPainter&, const State&, const DrawContext&) const {}

void Layer::set_cached(bool on) {
    if (cached_ != on || (!on && turns_)) {
        cached_ = on;
        turns_ = turns_ && on;
        picture = {};
        changed();
    }
}

void Layer::set_cached_through_turns(bool on) {
    if (turns_ != on) {
        turns_ = on;
        cached_ = cached_ || on;
        picture = {};
        changed();
    }
}

void Layer::forget_pictures() const {
    picture = {};
    shadow_cache.reset();
    group_buffers = {};
    for (const auto& child : sublayers()) {
        child->forget_pictures();
    }
    if (const auto& m = mask()) {
        m->forget_pictures();
    }
}

double Layer::frame_rate() const {
    if (!transitions_.empty()) {
        return 0;
    }
    double most = -1;
    for (const auto& r : animations_) {
        if (r.animation->frame_rate <= 0) {
            return 0;
        }
        most = std::max(most, r.animation->frame_rate);
    }
    return most > 0 ? most : 0;
}

double Layer::shown_time(double time) const {
    if (shown_at_ < 0 || time < shown_at_ || frame_rate() <= 0) {
        return time;
    }
    return shown_at_;
}

void Layer::placed() {
    if (!turns_) {
        changed();
        return;
    }
    // Its own picture holds; every picture that holds it is out of date.
    forget_presentation();
    visual_memo.valid = false;
    for (Layer* l = parent_; l != nullptr; l = l->parent_) {
        l->picture.valid = false;
        l->visual_memo.valid = false;
    }
    Layer& top = root();
    if (top.host_ != nullptr) {
        top.host_->layer_changed(*this);
    }
}

void Layer::changed() {
    forget_presentation();
    // Every cached picture that holds this layer is out of date.
    for (Layer* l = this; l != nullptr; l = l->parent_) {
        l->picture.valid = false;
        l->visual_memo.valid = false;
    }
    Layer& top = root();
    if (top.host_ != nullptr) {
        top.host_->layer_changed(*this);
    }
}

void Layer::stepped(bool only_placed) {
    if (!(only_placed && turns_)) {
        picture.valid = false;
    }
    for (Layer* l = parent_; l != nullptr; l = l->parent_) {
        l->picture.valid = false;
    }
    Layer& top = root();
    if (top.host_ != nullptr) {
        top.host_->layer_changed(*this);
    }
}

bool Layer::step(double time) {
    // Collect first: completions may add or remove animations on this layer.
    std::vector<Running> ended;
    bool ended_removed = false;
    for (auto it = animations_.begin(); it != animations_.end();) {
        if (it->animation->finished(time) && !it->animation->done_) {
            if (it->animation->removed_on_completion) {
                ended.push_back(std::move(*it));
                it = animations_.erase(it);
                forget_presentation();
                ended_removed = true;
                continue;
            }
            ended.push_back({it->key, it->animation});
        }
        ++it;
    }
    std::vector<TransitionRun> faded;
    for (auto it = transitions_.begin(); it != transitions_.end();) {
        if ((time - it->transition.begin_time) >= it->transition.duration) {
            faded.push_back(std::move(*it));
            it = transitions_.erase(it);
        } else {
            ++it;
        }
    }
    // Something moved (or stopped moving): repaint. An animation waiting for
    // its begin time shows nothing yet, so a delay costs no painting.
    const bool shown = !ended.empty() || !faded.empty() || !transitions_.empty() ||
                       std::any_of(animations_.begin(), animations_.end(), [&](const Running& r) {
                           return r.animation->sample(time).has_value();
                       });
    // Slow motion is shown no more often than its animations ask, on frames
    // of the clock shared by every layer of that rate, so that neighbours
    // moving at one pace repaint together.
    const double rate = frame_rate();
    bool due = rate <= 0 || !ended.empty() || !faded.empty() || shown_at_ < 0 || time < shown_at_ ||
               std::floor(time * rate) != std::floor(shown_at_ * rate);
    const auto places = [](const Running& r) { return placement(r.animation->key_path); };
    const bool only_placed = faded.empty() && transitions_.empty() &&
                             std::ranges::all_of(ended, places) &&
                             std::ranges::all_of(animations_, places);
    // A slow sway or slide that has moved the layer less than two points
    // since it was last shown waits for a later frame: near the turn of an
    // eased swing most frames would repaint for a fraction of a pixel, and
    // each repaint of a tuft or of the sunbeams reaches every view over it.
    const bool swaying = std::ranges::all_of(
        animations_, [](const Running& r) { return sways(r.animation->key_path); });
    if (shown && due && rate > 0 && only_placed && swaying && ended.empty() && shown_at_ >= 0 &&
        time > shown_at_ && corner_travel(*this, shown_at_, time) < SWAY_WAIT) {
        due = false;
    }
    if (shown && due) {
        shown_at_ = time;
        // Only placing animations ran (a tilt, a slide): a picture kept
        // through turns still holds. An animation gone changes what the
        // layer shows at any time; one still running only moves on.
        if (ended_removed && only_placed) {
            placed();
        } else if (ended_removed) {
            changed();
        } else {
            stepped(only_placed);
        }
    }
    for (auto& r : ended) {
        finish(r, true);
    }
    for (auto& r : faded) {
        finish(r, true);
    }
    // Animations that were kept after finishing (not removed on completion)
    // no longer need the ticker.
    return animating();
}

}  // namespace quenlo::ui::layer
