#pragma once
// The general pebble-shaped view: a pebble outline with the habitat's radii
// (or its own), a fill token, a cast of one of four kinds, an optional cast
// tint and an optional morph from an earlier look. Cards, chips, panels and
// sheets stand on it. It restyles on every size and palette change; owners
// that set the fields below call restyle.

#include <optional>

#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"

namespace quenlo::ui::design::views::pebble_view {

using skin::Cast;
using skin::CastStyle;
using skin::Rim;
using skin::Skin;

class Pebble : public View {
  public:
    // A pebble of the habitat's radii at size and shape (0 to 2 each).
    static Pebble* make(QWidget* parent, const QRectF& frame, int size, int shape,
                        palette::Token fill, int cast_kind);

    // Its outline's radii: the explicit ones, else the habitat's at (size,
    // shape); blended from the morph's radii when there is a morph.
    [[nodiscard]] pebble::Radii radii() const;
    void restyle();
    // The cast shows the token's colour until the fraction `hold` of the
    // duration, then turns into its own colour by max(hold, start).
    void ease_cast(palette::Token token, double hold, double start, double duration);
    // Makes the pebble an accessibility element with this label.
    void set_label(const QString& text);

    [[nodiscard]] const Skin& skin() const { return skin_; }
    // For owners that show hover and press on the pebble (a pressable tile).
    [[nodiscard]] Skin& skin() { return skin_; }

    // What owners set directly before calling restyle.
    std::optional<pebble::Radii> explicit_radii;
    int size_index = 0;
    int shape_index = 0;
    palette::Token fill_token = palette::Token::Surface;
    // 0 none; 1 to 4 the habitat's cast depths 1 to 4 (4 with a rim in the
    // dark appearance).
    int cast_kind = 0;
    std::optional<palette::Token> cast_token;
    struct Tint {
        palette::Token token;
        double amount = 0;
    };
    std::optional<Tint> cast_tint;
    // An earlier look the pebble is turning from: 0 all the earlier look, 1
    // all its own.
    struct Morph {
        pebble::Radii radii;
        palette::Token token;
        double amount = 0;
    };
    std::optional<Morph> morph;
    // The widget takes only the part of its spill the pebble draws on (its
    // frame and the cast below it): a repaint of what lies beside it, a mote
    // rising in the margin by a large plate, then leaves it out. Only for a
    // pebble that never shows hover, focus or a rim outside its frame.
    bool spill_below_only = false;

  protected:
    explicit Pebble(QWidget* parent);
    void frame_changed() override { restyle(); }

  private:
    // The cast and rim of the cast kind in this appearance.
    [[nodiscard]] std::pair<Cast, Rim> cast_of(bool dark) const;

    Skin skin_;
    bool restyling_ = false;
};

}  // namespace quenlo::ui::design::views::pebble_view
