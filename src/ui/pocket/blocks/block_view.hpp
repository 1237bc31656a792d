#pragma once
// The block view protocol: every kind of block inside a card's panel (and
// the read-only more part of a big card) is drawn by one view that follows
// it. A view is made from its block, placed in a column of its container
// (`place`, top-down coordinates), updated in place from a new block of the
// same kind and shape (`update`, which changes texts, values, states and
// actions but adds or removes no view), and tells where its lines end (the
// panel and the more view cut their height there). Each view is one widget,
// the container's child, that draws through layers; dropping it is deleting
// that widget (LayerHost::retire from inside its own handlers).
//
// An update with a block equal to the one shown changes nothing on screen.

#include <QRectF>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/pocket/panel/actions.hpp"

namespace quenlo::ui::pocket::blocks {

class BlockView : public design::views::painted::Painted {
  public:
    // Lays the view out in its container's top-down coordinates, in the column
    // from x to x + width starting at y; gives the height it takes.
    virtual double place(double x, double y, double width) = 0;
    // Shows a block of the view's own kind whose shape equals the shown one's
    // (the caller sees to both; another kind is ignored).
    virtual void update(const module::ui::Block& block, const panel::Context& context) = 0;
    // Where each line ends, top to bottom, in the container's coordinates; one
    // line ending at the bottom unless the kind has lines of its own.
    [[nodiscard]] virtual std::vector<double> line_ends() const;

  protected:
    explicit BlockView(QWidget* container) : Painted(container) {}
    // Frames the view (the container's coordinates) and gives its height.
    double frame_at(double x, double y, double width, double height);
};

// A view of one kind of block: an update of that kind shows the payload when
// it differs from the one shown, and wires the view's actions to the context
// every time (the context may be new even when the block is not).
template <typename Payload>
class KindView : public BlockView {
  public:
    void update(const module::ui::Block& block, const panel::Context& context) final {
        const auto* payload = std::get_if<Payload>(&block);
        if (payload == nullptr) {
            return;
        }
        if (!shown_ || !(*shown_ == *payload)) {
            show(*payload);
            shown_ = *payload;
        }
        wire(*payload, context);
    }

  protected:
    explicit KindView(QWidget* container) : BlockView(container) {}
    // Texts, values and states of a new payload.
    virtual void show(const Payload& payload) = 0;
    // The actions of the payload, sending through the context.
    virtual void wire(const Payload& /*payload*/, const panel::Context& /*context*/) {}

  private:
    std::optional<Payload> shown_;
};

// The view for a block of one of the kinds drawn here (graph, meters,
// shares, cup, sentences, prompt, pulse, bars, busiest, charge, chips, flows,
// capacity, checks, day, dial, pace, clips, stall), updated once with the
// context so that its actions are wired; null for the panel's own kinds.
[[nodiscard]] BlockView* make(QWidget* container, const module::ui::Block& block,
                              const panel::Context& context);

}  // namespace quenlo::ui::pocket::blocks
