#pragma once
// The pocket's pieces growing out of the creature's point and shrinking back
// into it. Each piece (a card, the chat card, the ask bar, a small button) is
// played as a picture of itself on a layer over the window: the habitat's
// scale frames about the point, turned by its lean, each piece starting after
// its own delay and showing its first frame while it waits. The live views
// stay where they are (they keep the keyboard and the pointer) but are not
// drawn until the pictures go. All the pieces' timing is in their
// animations' begin times, so one completion ends the whole.

#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "ui/design/opening.hpp"

class QWidget;
class QGraphicsEffect;

namespace quenlo::ui::layer {
class ImageLayer;
class LayerHost;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::pocket::emerging {

struct Piece {
    QWidget* view = nullptr;
    double delay = 0;  // seconds after the start
};

class Emerging {
  public:
    // Plays over `window` (whose whole area it covers while playing) and
    // leaves `live` undrawn meanwhile.
    Emerging(QWidget& window, QWidget& live);
    Emerging(const Emerging&) = delete;
    Emerging& operator=(const Emerging&) = delete;
    ~Emerging();

    // Plays the frames on pictures of the pieces about `origin` (window
    // points, y down). `done` runs once the last piece has played its last
    // frame, unless `stop` or another `play` came first.
    void play(std::span<const Piece> pieces, const design::opening::Frames& frames, QPointF origin,
              std::function<void()> done);
    // The pictures go at once and the live views are drawn again.
    void stop();
    [[nodiscard]] bool playing() const;

    // What tests and the gallery look at: one picture per piece, in the
    // order given, and where a picture stands on the window now (window
    // points, y down): the bounding box of its presentation.
    [[nodiscard]] const std::vector<std::shared_ptr<layer::ImageLayer>>& pictures() const {
        return pictures_;
    }
    [[nodiscard]] QRectF shown_at(std::size_t piece) const;

  private:
    QPointer<QWidget> window_;
    QPointer<QWidget> live_;
    layer::LayerHost* host_ = nullptr;  // owned by the window
    std::vector<std::shared_ptr<layer::ImageLayer>> pictures_;
    std::vector<QPointer<QWidget>> undrawn_;  // pieces outside the live views
    std::uint64_t plays_ = 0;                 // raised by every play and stop
};

// A picture of a view and its children on a clear image, as it is drawn now.
[[nodiscard]] QImage picture_of(QWidget& view);

}  // namespace quenlo::ui::pocket::emerging
