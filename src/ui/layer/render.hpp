#pragma once
// Paints a tree of layers with QPainter at their presentation: antialiased,
// into premultiplied targets, y-up unless the host is flipped.

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <vector>

class QPainter;

namespace quenlo::ui::layer {

class Layer;

struct DrawContext {
    // Clock seconds the presentation is taken at.
    double time = 0;
    // The current layer's space has y growing upwards (text and images are
    // then drawn upright by flipping locally).
    bool y_up = true;
    // The part of the device this repaint shows, in the device's points
    // (empty: all of it): what lies outside it need not be drawn.
    QRectF clip;
};

struct RenderOptions {
    // The host's coordinates grow downwards from the top left (a flipped view).
    bool flipped = false;
    double time = 0;
    // Height of the host in points, for the y-up flip.
    double height = 0;
    // Record where each layer is drawn (hosts use it for dirty regions).
    bool record = false;
    // When not empty, only what reaches into this rectangle of the host is
    // drawn (the painter is expected to clip to it): layers wholly outside
    // it are skipped.
    QRectF clip;
};

// The few rectangles a repaint of a region draws one by one: neighbouring
// parts merge while that adds little area, so far-apart small changes cost
// their own area and a skipped layer costs nothing.
[[nodiscard]] std::vector<QRect> clusters(const QRegion& region);

// Paints root and its tree. The painter is in the host's device coordinates
// (top-left origin, points); its device pixel ratio is respected.
void render(QPainter& painter, const Layer& root, const RenderOptions& options);

// A premultiplied image of the tree (size in points, scale pixels per point).
[[nodiscard]] QImage render_image(const Layer& root, QSize size, double scale = 1,
                                  bool flipped = false, double time = -1);

// An image of one layer as drawn in its parent's coordinates, covering rect
// (in those coordinates, y up), at scale 2 for sharpness (lower for a layer
// of more than 16 million pixels).
[[nodiscard]] QImage snapshot(const Layer& layer, double time, QRectF rect);

// Where a layer and its sublayers land in its host's coordinates (top-left
// origin, points), at the presentation.
[[nodiscard]] QRectF host_rect(const Layer& layer, double time, bool flipped, double height);

// How far the farthest corner of what the layer covers (its sublayers
// included) moved in its parent's space between two clock times, by its
// placement only.
[[nodiscard]] double corner_travel(const Layer& layer, double from, double to);

// The rectangle the layer and its sublayers cover in its parent's space.
[[nodiscard]] QRectF visual_rect(const Layer& layer, double time);

}  // namespace quenlo::ui::layer
