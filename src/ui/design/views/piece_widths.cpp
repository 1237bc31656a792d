#include "ui/design/views/piece_widths.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::design::views::piece_widths {

PieceWidths::PieceWidths(const QString& text, const typography::Font& font, double tracking,
                         Measure exact)
    : text_(text), exact_(std::move(exact)), tracking_(tracking) {
    if (!exact_) {
        exact_ = [&font, tracking](const QString& piece) { return font.width(piece, tracking); };
    }
    // A piece's ends shape otherwise alone than inside the text (kerning,
    // joining forms, ligatures): a character's width or so, plus a point
    // for a measure that rounds up.
    margin_ = std::max(font.size(), 1.0) + 1;
    const auto n = static_cast<std::size_t>(text.size());
    before_.assign(n + 1, 0.0);
    if (n == 0) {
        return;
    }
    // Each glyph's advance goes to the character it starts from; the
    // running sum then gives the pen before every index, in reading order
    // whatever the direction the glyphs run in.
    std::vector<double> own(n, 0.0);
    for (const typography::Glyph& g : font.shape(text, tracking).glyphs) {
        own[std::min<std::size_t>(g.cluster, n - 1)] += g.advance + tracking;
    }
    for (std::size_t i = 0; i < n; ++i) {
        before_[i + 1] = before_[i] + own[i];
    }
}

PieceWidths::PieceWidths(const QString& text, Measure exact)
    : text_(text), exact_(std::move(exact)) {}

double PieceWidths::exact(qsizetype from, qsizetype to) const {
    return to > from ? exact_(text_.mid(from, to - from)) : exact_(QString());
}

double PieceWidths::about(qsizetype from, qsizetype to) const {
    if (before_.empty()) {
        return exact(from, to);
    }
    if (to <= from) {
        return 0;
    }
    // Tracking goes between characters, not after the last one.
    return before_[static_cast<std::size_t>(to)] - before_[static_cast<std::size_t>(from)] -
           tracking_;
}

bool PieceWidths::fits(qsizetype from, qsizetype to, double width) const {
    if (before_.empty()) {
        return exact(from, to) <= width;
    }
    const double guess = about(from, to);
    if (std::abs(guess - width) > margin_) {
        return guess <= width;
    }
    return exact(from, to) <= width;
}

double PieceWidths::widest(const std::vector<std::pair<qsizetype, qsizetype>>& pieces) const {
    if (before_.empty()) {
        double most = 0;
        for (const auto& [from, to] : pieces) {
            most = std::max(most, exact(from, to));
        }
        return most;
    }
    // Only pieces that may be the widest are measured alone.
    double guessed = 0;
    for (const auto& [from, to] : pieces) {
        guessed = std::max(guessed, about(from, to));
    }
    double most = 0;
    for (const auto& [from, to] : pieces) {
        if (about(from, to) >= guessed - 2 * margin_) {
            most = std::max(most, exact(from, to));
        }
    }
    return most;
}

}  // namespace quenlo::ui::design::views::piece_widths
