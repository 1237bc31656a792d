#pragma once
// The one view of running text: card titles and values, captions, help
// lines, explanations, welcome texts and the conversation's turns. One text
// in one style and one palette colour, laid out for a width its owner gives
// (`fit`), restyled with the palette. Two forms:
//
// - a label, drawn with the habitat's own faces: wrapping over as many lines
//   as it needs, or one line cut at its end with "…"; the pointer passes
//   through it to what lies beneath;
// - a selectable text (a read-only Qt text view in the habitat's editing
//   face): the user selects and copies, web links open in the browser, the
//   context menu offers only what a read-only text can do (plus an optional
//   copy entry), and printable keys can go on to the owner (typing while a
//   turn is selected continues in the chat field).
//
// Labels take the font's natural line height, not the style's, unless
// `fixed_lines` is set.
//
//   auto* note = Paragraph::make(card, "Charging, full by 14:20", styles::caption(),
//                                Token::InkSoft, true);
//   note->set_frame({16, top, 0, 0});
//   top += note->fit(width);

#include <QTextBrowser>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/design/palette.hpp"
#include "ui/design/views/links.hpp"
#include "ui/design/views/view.hpp"
#include "ui/typography/typography.hpp"

class QMenu;

namespace quenlo::ui::layer {
class TextLayer;
}

namespace quenlo::ui::design::views::paragraph {

// A paragraph lays out at most this many UTF-16 units of its text and
// ends with "…" past them (cut between whole characters): they bound what
// a long answer or a pasted question costs to lay out. A label's some 150
// lines of a chat bubble are more than any window shows of one label; a
// selectable text's some 2,500 words are as much as Qt's text layout takes
// in well under 50 ms (a turn's copy entry still copies all of it).
inline constexpr qsizetype MOST_LAID_OUT = 4096;
inline constexpr qsizetype MOST_SELECTABLE = 16384;

// The start of a UTF-8 text that holds the first `most` UTF-16 units and
// some more (whole characters), for a text a paragraph shows: what it would
// never show is not read.
[[nodiscard]] std::string_view shown_start(std::string_view text, qsizetype most);

// The text cut to at most `most` UTF-16 units, between whole characters,
// then "…"; the same when it is no longer.
[[nodiscard]] QString bounded(const QString& text, qsizetype most);

// A text too long for `most` UTF-16 units as a reply's view shows it: its
// start, a paragraph of "…", then its last MOST_END units or fewer, from a
// line's or a word's start, all within `most`; the text itself when it
// fits. A reply says at its end whether it was cut, so its end shows too.
inline constexpr qsizetype MOST_END = 1024;
[[nodiscard]] std::string start_and_end(std::string_view text, qsizetype most);

// Qt lays each line of a run without a break point out by looking for one
// up to the run's end before it breaks anywhere: a run much longer than a
// line costs its length times its lines. Runs longer than this are long:
// some thirty lines of a bubble, no word or address, and cheap to look
// through for every line.
inline constexpr qsizetype LONG_RUN = 1024;
// Whether the text holds a run of more than LONG_RUN units between two
// places where Unicode allows a line break.
[[nodiscard]] bool has_long_run(const QString& text);

// The lines of a text wrapped to a width in a font: breaks where Unicode
// allows one (line breaks in the text kept), a word wider than the width
// broken between its characters, white space at a line's end not counted.
// Each paragraph is shaped once, so the cost grows with the text's length
// only.
[[nodiscard]] std::vector<QString> wrap(const QString& text, const typography::Font& font,
                                        double tracking, double width);
// The same lines and the width of the widest, as each is drawn.
struct Wrapped {
    std::vector<QString> lines;
    double widest = 0;
};
[[nodiscard]] Wrapped wrap_measured(const QString& text, const typography::Font& font,
                                    double tracking, double width);

// Removes what a read-only text cannot do (cut, paste, delete, undo, redo
// and every submenu), leaves no separator first, last or twice in a row, and
// puts the extra copy entry right after Copy (or first, above a separator).
void prune(QMenu& menu, const std::optional<std::pair<QString, std::string>>& copy);

// The selectable form's text view. Tab passes over it; a click selects.
class SelectableText : public QTextBrowser {
  public:
    explicit SelectableText(QWidget* parent);

    // The extra context-menu entry: its title and the text it copies.
    std::optional<std::pair<QString, std::string>> copy;
    // Given printable key presses (no Control, no Meta) instead of the view.
    std::shared_ptr<const std::function<void(QKeyEvent&)>> typed;

    // Points the text needs at a width: its widest line and its height,
    // rounded up.
    [[nodiscard]] QSizeF measure(double width) const;
    // Lays the view's own document out for the width (nothing when it has
    // that width) and gives the same size.
    QSizeF lay_out(double width);
    // The zero-width break points the paragraph put into its text's long
    // runs, as places of that text: a copy leaves them out.
    void set_break_points(const std::vector<qsizetype>& added);
    // The pruned context menu for a point of the view (the caller owns it).
    [[nodiscard]] QMenu* menu_at(QPoint point);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;

  private:
    // The document's positions of the break points, in order.
    std::vector<qsizetype> break_points_;
};

class Paragraph : public View {
  public:
    static Paragraph* make(QWidget* parent, std::string text, typography::TextStyle style,
                           palette::Token token, bool wraps);
    static Paragraph* selectable(QWidget* parent, std::string text, typography::TextStyle style,
                                 palette::Token token,
                                 std::optional<std::pair<std::string, std::string>> copy);

    // Lays the text out for the width, takes the size it needs (never wider
    // than the width) and gives its height. The owner places it.
    double fit(double width);
    // The width of the text on one line, rounded up.
    [[nodiscard]] double natural_width() const;
    // Free when the text is the same; otherwise restyles (the owner fits again).
    void set_text(std::string text);
    // Keeps only web links; a label keeps them but never shows them.
    void set_links(std::vector<links::Link> links);
    // For a selectable paragraph: printable keys go to the handler.
    void set_typed(std::function<void(QKeyEvent&)> handler);
    void restyle();

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const typography::TextStyle& style() const { return style_; }
    // What a label shows, one entry per line.
    [[nodiscard]] const std::vector<QString>& lines() const { return lines_; }
    [[nodiscard]] SelectableText* selectable_text() const { return view_; }
    [[nodiscard]] int restyles() const { return restyles_; }
    [[nodiscard]] bool wraps() const { return wraps_; }

    // Set, then restyle: the colour, and how a label sets its lines.
    palette::Token token;
    bool centred = false;
    // The style's line height instead of the font's natural one.
    bool fixed_lines = false;
    // Kept from assistive technologies (a row or a group speaks for it).
    bool silent = false;

  protected:
    Paragraph(QWidget* parent, std::string text, typography::TextStyle style, palette::Token token,
              bool wraps, SelectableText* view);
    [[nodiscard]] QAccessibleInterface* make_accessible() override;

  private:
    // The text as shown: in capitals when the style says so, bounded.
    [[nodiscard]] QString shown() const;
    [[nodiscard]] qsizetype most() const;
    [[nodiscard]] double line_height() const;
    void lay_lines(double width);
    // Gives a selectable paragraph's document the text in the format.
    void fill(const QString& text, const QTextCharFormat& format);

    std::string text_;
    typography::TextStyle style_;
    std::vector<links::Link> links_;
    bool wraps_;
    SelectableText* view_ = nullptr;
    std::shared_ptr<layer::TextLayer> layer_;
    std::vector<QString> lines_;
    // A label's paragraphs as last wrapped, in the font and width of the key.
    struct Laid {
        struct Key {
            std::uint64_t font = 0;
            double tracking = 0;
            double width = 0;
            bool operator==(const Key&) const = default;
        };
        struct Piece {
            QString text;
            std::vector<QString> lines;
            double widest = 0;
        };
        Key key;
        std::vector<Piece> pieces;
    };
    Laid laid_;
    // What a selectable paragraph's document was last given.
    struct Filled {
        QString shown;
        // The same with break points in its long runs, and where they went.
        QString given;
        std::vector<qsizetype> added;
        QTextCharFormat format;
        std::vector<links::Link> links;
    };
    std::optional<Filled> filled_;
    // The width last fitted to; none before the first fit.
    std::optional<double> width_;
    int restyles_ = 0;
};

}  // namespace quenlo::ui::design::views::paragraph
