#pragma once
// A retained layer: its model state (what was set), its animations by key,
// its sublayers and mask. What is on screen is the presentation: the model
// with the running animations applied at the clock's time. Main thread only.
//
// Its space grows y upwards unless the host is flipped or an ancestor is
// geometry_flipped (its sublayers then take the other orientation); text and
// images are drawn upright either way.
//
// A cached layer (set_cached) is shown from a picture of itself and its
// sublayers, drawn again only when something in the subtree changes (a
// property, an animation step, a sublayer added or removed) or the layer
// turns or scales; a layer that only slides is shown from the same picture
// shifted by whole pixels while the picture still covers it. It suits still
// scenery behind moving parts, and large curved shapes that only slide (the
// raster painter fills a whole path however little of it a repaint shows):
// a plain layer carries the slide and the shape inside it is cached.

#include <QImage>
#include <QTransform>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layer/animation.hpp"
#include "ui/layer/state.hpp"

class QPainter;

namespace quenlo::ui::layer {

class Layer;
struct DrawContext;

// What shows a tree of layers; told when something in the tree changed.
class Host {
  public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host() = default;
    virtual void layer_changed(Layer& layer) = 0;
    // The host's coordinates grow downwards (a flipped view).
    [[nodiscard]] virtual bool flipped() const { return false; }
};

class Layer : public std::enable_shared_from_this<Layer> {
  public:
    static std::shared_ptr<Layer> make();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    virtual ~Layer();

    // The tree. A layer added elsewhere first leaves its old parent; adding
    // a layer to itself or to one of its own sublayers does nothing.
    void add(const std::shared_ptr<Layer>& child);
    void insert(const std::shared_ptr<Layer>& child, std::size_t index);
    void remove_from_parent();
    void remove_all_sublayers();
    [[nodiscard]] const std::vector<std::shared_ptr<Layer>>& sublayers() const {
        return sublayers_;
    }
    [[nodiscard]] Layer* parent() const { return parent_; }
    [[nodiscard]] Layer& root();
    [[nodiscard]] const Layer& root() const;
    // Whether this layer's parent space has y growing upwards.
    [[nodiscard]] bool parent_y_up() const;
    // A layer whose alpha masks this one, in this layer's coordinates.
    void set_mask(std::shared_ptr<Layer> mask);
    [[nodiscard]] const std::shared_ptr<Layer>& mask() const { return mask_; }

    // The model. Setting a property inside a transaction that allows actions
    // animates it from what is shown (the implicit action).
    [[nodiscard]] const State& model() const { return model_; }
    [[nodiscard]] Value value(std::string_view key_path) const { return get(model_, key_path); }
    bool set_value(std::string_view key_path, const Value& value);

    void set_bounds(QRectF bounds) { set_value("bounds", bounds); }
    void set_position(QPointF position) { set_value("position", position); }
    void set_anchor(QPointF anchor) { set_value("anchorPoint", anchor); }
    // Sets bounds size and position so that the frame (before the transform)
    // is the rectangle; the bounds origin stays.
    void set_frame(QRectF frame);
    [[nodiscard]] QRectF frame() const { return model_.frame(); }
    void set_transform(const Transform3D& t) { set_value("transform", t); }
    void set_opacity(double opacity) { set_value("opacity", opacity); }
    void set_hidden(bool hidden) { set_value("hidden", hidden ? 1.0 : 0.0); }
    void set_z_position(double z) { set_value("zPosition", z); }
    void set_corner_radius(double r) { set_value("cornerRadius", r); }
    void set_background(QColor c) { set_value("backgroundColor", c); }
    void set_border(QColor c, double width);
    void set_masks_to_bounds(bool on);
    void set_geometry_flipped(bool on);
    struct Shadow {
        QColor color = Qt::black;
        double opacity = 0;
        QPointF offset{0, -3};
        double radius = 3;
        std::optional<QPainterPath> path;
    };
    void set_shadow(const Shadow& shadow);

    // Animations. The layer keeps its own copy of what is added. Adding under
    // a key replaces (and completes, unfinished) the animation there; an empty
    // key adds one that only removal by all stops. A begin time of 0 becomes
    // now.
    void add_animation(std::shared_ptr<Animation> animation, const std::string& key);
    void remove_animation(const std::string& key);
    void remove_all_animations();
    [[nodiscard]] std::shared_ptr<const Animation> animation(const std::string& key) const;
    [[nodiscard]] std::vector<std::string> animation_keys() const;
    // Some animation or transition is still running (not one kept after its
    // end by a forwards fill).
    [[nodiscard]] bool animating() const;

    // The most frames a second its running animations need: 0 when one of
    // them (or a transition) wants the display's rate, or none runs.
    [[nodiscard]] double frame_rate() const;
    // The time a repaint at `time` shows the layer at: a layer whose
    // animations ask for fewer frames than the display keeps the look of its
    // last frame until its next, so that another layer's repaint over part of
    // it between its frames draws that part where the rest of it still stands.
    [[nodiscard]] double shown_time(double time) const;

    // A cached layer is drawn once into a picture of itself and its
    // sublayers, and that picture is shown until something in the subtree
    // changes or the layer turns or scales on the host: for still scenery
    // behind moving parts.
    void set_cached(bool on);
    [[nodiscard]] bool cached() const { return cached_; }
    // A cached layer whose picture also follows its own placement: moved,
    // turned or scaled a little (a card tilting in the hand) it is shown
    // from the same picture drawn through the change, and drawn again only
    // when its content changes or it comes back level. Turning it on caches
    // the layer; turning it off leaves it a plain cached layer.
    void set_cached_through_turns(bool on);
    [[nodiscard]] bool cached_through_turns() const { return turns_; }
    struct Picture {
        QImage image;
        // The parent's transform it was drawn at (the layer's own world
        // transform for a picture kept through turns).
        QTransform parent;
        QRectF device;
        bool valid = false;
    };
    mutable Picture picture;
    // Drops the pictures kept for this layer, its sublayers and its mask
    // (cached pictures, blurred shadows): a hidden window gives their memory
    // back, and they are drawn again at its next showing. What is shown does
    // not change.
    void forget_pictures() const;

    // A fade from what the layer shows now (captured at once) to whatever it
    // shows next; a newer one under the same key replaces it.
    void add_transition(Transition transition, const std::string& key);
    [[nodiscard]] bool has_transition(const std::string& key) const;

    // The presentation at a clock time (now when not given).
    [[nodiscard]] State presentation() const;
    [[nodiscard]] State presentation_at(double time) const;
    // The same, kept for the last two clock times asked until the model or
    // the animations change: a step compares the place at the last showing
    // with the place now, and the flush after it and each part of a repaint
    // read the latter again and again. A layer that runs no animation shows
    // its model as it is. The reference holds until the layer changes or is
    // asked at two other times.
    [[nodiscard]] const State& presented_at(double time) const;
    [[nodiscard]] Value presentation_value(std::string_view key_path) const;

    // The rectangle this layer and its sublayers cover, shadows included, in
    // the parent's coordinates, at the presentation.
    [[nodiscard]] QRectF visual_rect(double time) const;

    // Draws this layer's own content (not background, border or sublayers) in
    // its own coordinates. Plain layers draw nothing.
    virtual void draw(QPainter& painter, const State& state, const DrawContext& context) const;

    // Sets the tree's host; only a root has one.
    void set_host(Host* host) { host_ = host; }
    [[nodiscard]] Host* host() const { return host_; }

    // Called by the ticker: fires completions, drops finished animations and
    // tells the host. Returns whether the layer still animates.
    bool step(double time);

    // The renderer's rectangles of this layer and its sublayers at one clock
    // time (in its own space and in its parent's), kept until something in
    // the subtree changes: a repaint walks each layer's subtree once, not
    // once for every ancestor.
    struct VisualMemo {
        double time = 0;
        std::optional<QRectF> local;
        std::optional<QRectF> in_parent;
        bool valid = false;
    };
    mutable VisualMemo visual_memo;

    // Told by the renderer where this layer was last drawn in the host's
    // coordinates, so a change repaints the old place too.
    mutable QRectF painted_rect;

    // The renderer's blurred shadow of the shadow path, kept while nothing
    // that shapes it changes.
    struct ShadowCache {
        QPainterPath path;
        QTransform linear;
        double radius = 0;
        double dpr = 1;
        QColor colour;
        QImage image;
        QPointF origin;
    };
    mutable std::shared_ptr<ShadowCache> shadow_cache;

    // The pixels a masked layer is drawn into as a group, kept between its
    // repaints: a case repainted many times a second would otherwise take
    // fresh pages from the system for every one of them. Dropped once the
    // layer no longer draws as a group or is hidden.
    struct GroupBuffers {
        QImage image;
        QImage alpha;
    };
    mutable GroupBuffers group_buffers;

    struct TransitionRun {
        Transition transition;
        std::string key;
        QImage before;
        QRectF before_rect;
    };
    [[nodiscard]] const std::vector<TransitionRun>& transitions() const { return transitions_; }

  protected:
    Layer() = default;
    // Tells the host that this layer needs painting.
    void changed();
    // The same for a change of only the layer's own placement (position,
    // anchor, transform): a picture kept through turns still holds.
    void placed();
    // For properties that never animate (styles, modes): change, then changed().
    State& edit_model() { return model_; }

  private:
    struct Running {
        std::string key;
        std::shared_ptr<Animation> animation;
        // Its key path looked up once (null when unknown), and the animation
        // as keyframes when it is (its path may turn the layer).
        const Access* access = nullptr;
        const KeyframeAnimation* keyframes = nullptr;
    };
    void finish(Running& running, bool finished);
    void finish(TransitionRun& run, bool finished);
    // The model with the animations applied at a time, into `state`.
    void compose(State& state, double time) const;
    // A step shows the animations at a new time: pictures drawn at an
    // earlier one are out of date, what is kept by time still holds.
    void stepped(bool only_placed);

    // The presentations kept by time (presented_at), the one asked last at
    // `latest_`.
    struct Presented {
        double time = 0;
        State state;
        bool valid = false;
    };
    // Made at a layer's first animated presentation and let go once it
    // runs no animation: most layers never animate, and two states each
    // would cost an open window megabytes.
    mutable std::unique_ptr<std::array<Presented, 2>> presented_;
    mutable std::size_t latest_ = 0;
    void forget_presentation() const {
        if (presented_) {
            (*presented_)[0].valid = false;
            (*presented_)[1].valid = false;
        }
    }
    State model_;
    std::vector<Running> animations_;
    std::vector<TransitionRun> transitions_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::shared_ptr<Layer> mask_;
    Layer* parent_ = nullptr;
    Host* host_ = nullptr;
    bool cached_ = false;
    bool turns_ = false;
    // When the ticker last showed this layer's animations.
    double shown_at_ = -1;
};

// A generic maker for subclasses: make<ShapeLayer>().
template <typename T>
std::shared_ptr<T> make() {
    struct Made : T {};
    return std::make_shared<Made>();
}

}  // namespace quenlo::ui::layer
