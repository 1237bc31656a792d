#pragma once
// The placeholder figure's bodies drawn lately. A still creature's body comes
// back to the same few looks (a breath passes the same heights every three
// seconds), and drawing its antialiased shapes afresh cost a paint over a
// millisecond where copying its picture costs a few microseconds: a body seen
// again is copied, pixel for pixel what drawing it gives, and the face (the
// eyes looking about, the blinks) is drawn over it.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/creature/panels/logic.hpp"
#include "ui/creature/stage/placeholder.hpp"

class QPainter;

namespace quenlo::ui::creature_window {

class FigureCache {
  public:
    // The most pictures kept (each under 0.1 MB at the default size).
    static constexpr std::size_t capacity = 12;

    // Everything a picture depends on.
    struct Key {
        creature_view::Figure figure;
        Origin at;
        QSize size;          // the widget's, logical pixels
        double scale = 1.0;  // device pixels per logical pixel
        friend bool operator==(const Key&, const Key&) = default;
    };
    using Draw = std::function<void(QPainter&)>;

    // Paints the body of `key` with `painter` (a widget's, at its origin,
    // source-over onto a transparent widget): its kept picture when there is
    // one, else what `draw` draws into a transparent picture, kept in place
    // of the one used least lately.
    void paint(QPainter& painter, const Key& key, const Draw& draw);
    // Drops every picture (the live view shows the creature, a new size).
    void clear();

    [[nodiscard]] std::size_t kept() const { return entries_.size(); }
    [[nodiscard]] std::uint64_t draws() const { return draws_; }

  private:
    struct Entry {
        Key key;
        QImage picture;  // the drawn part only
        QPoint offset;   // where it sits, device pixels
        std::uint64_t used = 0;
    };
    Entry& make(const Key& key, const Draw& draw);

    std::vector<Entry> entries_;
    QImage scratch_;  // reused for each drawing
    std::uint64_t clock_ = 0;
    std::uint64_t draws_ = 0;
};

}  // namespace quenlo::ui::creature_window
