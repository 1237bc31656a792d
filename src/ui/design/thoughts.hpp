#pragma once
// The small paper drawings above the creature: the thinking bubble with its
// three dots, the alert bubble with an exclamation mark, and the badge of an
// icon and a short figure. Drawn straight into a painter whose y axis points
// up (the caller flips it); every change is undone before returning.

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/design/palette.hpp"
#include "ui/design/pebble_outline.hpp"

class QPainter;

namespace quenlo::ui::design::thought {

// Palette token numbers these drawings use.
inline constexpr int PAPER = 0;
inline constexpr int PAPER_EDGE = 1;
inline constexpr int INK = 2;
inline constexpr int ALERT_PAPER = 11;
inline constexpr int ALERT_INK = 12;
inline constexpr int CAST = 20;

// The palette the drawings paint with and whether it is the dark one.
struct Colours {
    palette::Palette palette;
    bool dark = false;

    // The colour of token n (0 to 27; others give black).
    [[nodiscard]] QColor token(int n, double alpha = 1.0) const;
    // The current palette (habitat, chosen theme, sky phase), light or dark.
    [[nodiscard]] static Colours current(bool dark = false);
};

// A badge above the creature: an icon and a short figure ("3", "80 %").
struct Badge {
    std::string figure;
    bool alert = false;
    std::uint8_t icon = 255;  // 255: none
    friend bool operator==(const Badge&, const Badge&) = default;
};

// The paper's outline with a tail toward the tip as its own sub-path.
[[nodiscard]] QPainterPath outline(const QRectF& rect, const pebble::Radii& radii, double tip_x,
                                   double tip_y);
// The paper alone: cast, the dark half's rim, the fill.
void draw_paper(QPainter& painter, const QRectF& rect, const Colours& colours, int fill_token,
                double tip_x, double tip_y);
// Thinking dots (step 0 to 3 enlarges one) or the alert bubble.
void draw(QPainter& painter, bool alert, int step, const Colours& colours, double tip_x,
          double tip_y);
void draw_badge(QPainter& painter, const Badge& badge, const Colours& colours, double tip_x,
                double tip_y);

// A figure in the habitat's monospaced face at 11.5 points: its path with
// the baseline at y 0 (y up), its advance width and the face's cap height.
struct Line {
    QPainterPath path;
    double width = 0.0;
    double cap_height = 0.0;
};
[[nodiscard]] std::optional<Line> figure_line(const std::string& text);

// The paper rectangle of a badge whose tip is at (tip_x, tip_y).
[[nodiscard]] QRectF badge_rect(const Badge& badge, double tip_x, double tip_y);

}  // namespace quenlo::ui::design::thought
