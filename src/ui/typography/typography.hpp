#pragma once
// Text over the habitats' embedded variable fonts, through FreeType (which
// opens the woff2 data) and HarfBuzz (shaping, variation axes, outlines).
// A TextStyle names a face of the current habitat, a size and the axes; a
// Font is that face at those axes and size, with its metrics, shaping and
// cached glyph outlines. Everything here is main-thread only.
//
// A family's latin, latin-ext and (where it has one) vietnamese subset files
// are one face: each character comes from the file that has it. An emoji
// comes from the system's colour emoji face and is drawn as a picture in its
// own colours; a Latin letter the files lack, from a bundled family of the
// same kind (bundled.hpp); any other character, from the system's faces for
// its script (fallback.hpp). Each such run is shaped in its own face on the
// same baseline. A face that could not be loaded draws in the system font.
// Qt's own editors cannot set a variable face's axes, so they get static
// instances made at build time, each habitat's text face at its body weight
// and its display face at the note's (register_editable, editing_font); after
// them come the colour emoji face and then Qt's own fallback for other scripts.

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::ui::typography {

class Font;
struct Attributes;
struct AttributedString;

struct TextStyle {
    // 0 the habitat's display face, 1 its text face, 2 its monospaced face.
    std::uint8_t face = 1;
    // Points.
    double size = 13;
    // Points; the fixed line height when a paragraph style is asked for.
    double line_height = 17;
    // On the 100 to 1000 scale of the wght axis, clamped to the face's range.
    double weight = 400;
    // Points added between characters; 0 adds none.
    double tracking = 0;
    // When absent the point size serves as optical size.
    std::optional<double> optical_size;
    // Digits of equal width.
    bool tabular = false;
    // Shown in upper case (full Unicode rules).
    bool capitals = false;

    bool operator==(const TextStyle&) const = default;

    // The font for this style in the current habitat (cached per style).
    [[nodiscard]] std::shared_ptr<const Font> font() const;
    [[nodiscard]] Attributes dictionary(QColor colour, bool with_lines = false,
                                        bool centred = false) const;
    // Callers pass the style's capitals flag.
    [[nodiscard]] static AttributedString string(bool capitals, std::string_view text,
                                                 const Attributes& attributes);
};

// One shaped glyph: which subset file of the face it comes from (or, past
// the face's own files, which system face stood in for a character the face
// lacks), its glyph id there, and its pen position in points (y up, from
// the line's origin on the baseline).
struct Glyph {
    std::uint32_t id = 0;
    std::uint8_t subset = 0;
    // Drawn as a picture in its own colours (colour emoji), not filled.
    bool colour = false;
    double x = 0;
    double y = 0;
    // How far the pen moves after the glyph, points (tracking not counted).
    double advance = 0;
    // UTF-16 index of the first character the glyph stands for.
    std::uint32_t cluster = 0;
};

struct GlyphRun {
    std::vector<Glyph> glyphs;
    // Advance of the whole run, points.
    double width = 0;
};

// A face at one set of axes and one size.
class Font {
  public:
    struct Metrics {
        // Points, measured up from the baseline (descent is negative).
        double ascent = 0;
        double descent = 0;
        double line_gap = 0;
        double cap_height = 0;
        double x_height = 0;
    };

    Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;
    // Unique for the run of the program (addresses can be reused).
    [[nodiscard]] std::uint64_t id() const { return id_; }
    [[nodiscard]] virtual const Metrics& metrics() const = 0;
    [[nodiscard]] virtual double size() const = 0;
    // The axis values applied (after clamping); 0 for a fallback font.
    [[nodiscard]] virtual double weight() const = 0;
    [[nodiscard]] virtual std::optional<double> optical_size() const = 0;
    // True when the face could not be loaded and the system font stands in.
    [[nodiscard]] virtual bool is_fallback() const = 0;
    // Characters the face lacks come from the system's faces, each such
    // run shaped in its own face.
    [[nodiscard]] virtual GlyphRun shape(const QString& text, double tracking = 0) const = 0;
    // The outline of one glyph, points, y up, origin at the pen position.
    [[nodiscard]] virtual const QPainterPath& outline(const Glyph& glyph) const = 0;
    // A colour glyph drawn at `pixels` device pixels per point: its image
    // and where the image's top-left corner sits from the pen position
    // (device pixels, y down). A null image for glyphs without colours.
    struct Picture {
        QImage image;
        QPointF offset;
    };
    [[nodiscard]] virtual Picture picture(const Glyph& glyph, double pixels) const;
    // True when a system face (or another embedded family) stood in for the
    // glyph's character; then `stand_in` names its file.
    [[nodiscard]] virtual bool from_system(const Glyph& /*glyph*/) const { return false; }
    [[nodiscard]] virtual std::string stand_in(const Glyph& /*glyph*/) const { return {}; }
    // How far one glyph's ink reaches, points, y up from its pen position.
    [[nodiscard]] virtual QRectF glyph_box(const Glyph& glyph) const;
    // All the run's glyph outlines at their positions (colour glyphs are
    // pictures and left out).
    [[nodiscard]] QPainterPath path(const GlyphRun& run) const;
    // The ink's bounds, points, y up from the baseline (how far the glyphs
    // really reach above and below it); empty for a run with no ink.
    [[nodiscard]] QRectF ink_bounds(const GlyphRun& run) const;
    [[nodiscard]] double width(const QString& text, double tracking = 0) const {
        return shape(text, tracking).width;
    }

  private:
    std::uint64_t id_;
};

// What a text is drawn with; mirrors the entries a platform attribute
// dictionary would hold (font, colour, then kern and paragraph style only
// when they apply).
struct Attributes {
    std::shared_ptr<const Font> font;
    QColor colour;
    std::optional<double> kern;
    struct Lines {
        double height = 0;
        bool centred = false;
    };
    std::optional<Lines> lines;

    // How many entries the dictionary holds.
    [[nodiscard]] std::size_t count() const { return 2 + (kern ? 1 : 0) + (lines ? 1 : 0); }
};

struct AttributedString {
    QString text;
    Attributes attributes;

    [[nodiscard]] GlyphRun run() const;
    // Width of the text and the line height (or ascent + descent without one).
    [[nodiscard]] QSizeF size() const;
    // The ink's bounds (y up from the baseline).
    [[nodiscard]] QRectF ink() const;
};

// Makes the faces of every habitat and returns a message for the log when
// some could not be made: "Could not load the fonts (A, B)." Runs again from
// scratch when called again. (The platform name "register" is a keyword here.)
[[nodiscard]] std::optional<std::string> register_fonts();

// One family's data, for registering faces from other bytes (tests).
struct FamilyData {
    std::string_view key;
    std::string_view family;
    // The subset files, the primary (latin) first.
    std::vector<std::span<const std::uint8_t>> subsets;
};
[[nodiscard]] std::optional<std::string> register_fonts_from(std::span<const FamilyData> families);

class Face;
// The loaded face for an embedded family key ("karla"), registering first
// when no registration has run yet; null when the face could not be made.
[[nodiscard]] std::shared_ptr<const Face> loaded(std::string_view family_key);
// How many distinct faces are loaded.
[[nodiscard]] std::size_t loaded_count();

// Full Unicode upper-casing (one character may become two).
[[nodiscard]] QString upper(const QString& text);

// The static instances for Qt's text editors: registers them with Qt's font
// database (once; needs the GUI application) and gives the QFont for a
// style's face in the current habitat. Faces without an instance use the
// nearest weight the database offers.
[[nodiscard]] std::optional<std::string> register_editable();
[[nodiscard]] QFont editing_font(const TextStyle& style);

}  // namespace quenlo::ui::typography
