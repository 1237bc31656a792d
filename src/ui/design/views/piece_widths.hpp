#pragma once
// The widths of a text's pieces, read off one shaping of the whole text. A
// wrap asks about every candidate line; shaping each alone made a word
// without a break point cost its length times the line's. Far from the
// width asked about, the advances of the one shaping answer; near it the
// piece is measured alone, as it is drawn, so that a wrap breaks exactly
// where measuring every candidate broke.
//
//   const PieceWidths widths(paragraph, *style.font(), style.tracking);
//   if (widths.fits(line_start, candidate_end, 280)) { ... }

#include <QString>
#include <functional>
#include <vector>

#include "ui/typography/typography.hpp"

namespace quenlo::ui::design::views::piece_widths {

// A piece's width measured alone.
using Measure = std::function<double(const QString&)>;

class PieceWidths {
  public:
    // Pieces measured alone by `exact`, the font's width when none is given.
    PieceWidths(const QString& text, const typography::Font& font, double tracking,
                Measure exact = {});
    // Without a font every question is measured alone.
    PieceWidths(const QString& text, Measure exact);

    // Whether text[from, to) measured alone is at most `width` wide.
    [[nodiscard]] bool fits(qsizetype from, qsizetype to, double width) const;
    // The piece's width from the whole text's advances (measured alone
    // without a font).
    [[nodiscard]] double about(qsizetype from, qsizetype to) const;
    // The piece measured alone.
    [[nodiscard]] double exact(qsizetype from, qsizetype to) const;
    // How far `about` may be from `exact` and still decide alone.
    [[nodiscard]] double margin() const { return margin_; }
    // The widest of the pieces measured alone; each is [from, to).
    [[nodiscard]] double widest(const std::vector<std::pair<qsizetype, qsizetype>>& pieces) const;
    [[nodiscard]] const QString& text() const { return text_; }

  private:
    QString text_;
    Measure exact_;
    // The pen's advance before each UTF-16 index, the text's end included;
    // empty without a font.
    std::vector<double> before_;
    double tracking_ = 0;
    double margin_ = 0;
};

}  // namespace quenlo::ui::design::views::piece_widths
