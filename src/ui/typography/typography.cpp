/*
 * Turns text into positioned glyphs and outlines, choosing for each stretch of text a font file
 * that has its characters. TextStyle::font() looks in a per-thread cache, registers the embedded
 * families on first need, and builds a VariableFont on a loaded Face, or a SystemFont when that
 * family did not load. VariableFont::shape() cuts text into pieces by slot, orders them for
 * direction and shapes them with HarfBuzz; a Glyph then carries its slot, so outline(), picture()
 * and glyph_box() must be asked of the font that shaped it. Glyph coordinates run y up. Editable
 * fields take a separate path, through instances registered with Qt.
 */
#include "ui/typography/typography.hpp"

#include <ft2build.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBoundaryFinder>

#include "ui/typography/bidi_runs.hpp"
#include "ui/typography/bundled.hpp"
#include "ui/typography/embedded_fonts.hpp"
#include "ui/typography/faces.hpp"
#include "ui/typography/fallback.hpp"
#include "ui/typography/freetype_library.hpp"
#include FT_FREETYPE_H
#include <fmt/format.h>
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

namespace quenlo::ui::typography {

// One family's loaded data: FreeType opens each subset file (it reads
// woff2), HarfBuzz reads the tables through it.
class Face {
  public:
    // One font file of the family. Both handles are owned by the Face: the HarfBuzz face holds its
    // own reference to the FreeType face, because it reads its tables through it.
    struct Subset {
        FT_Face ft = nullptr;
        hb_face_t* hb = nullptr;
        unsigned upem = 1000;
    };
    std::string key;
    std::string family;
    // The first entry is the family's first file, from which VariableFont takes its metrics. Later
    // entries may skip files that did not open, so an index here is not an index into
    // FamilyData::subsets.
    std::vector<Subset> subsets;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Two references to the FreeType face are dropped per subset: destroying the HarfBuzz face
    // gives back the one it took, and FT_Done_Face gives back the one from opening. A copy would
    // release them twice, hence the deleted copy operations.
    ~Face() {
        for (auto& s : subsets) {
            hb_face_destroy(s.hb);
            FT_Done_Face(s.ft);
        }
    }
};

namespace {

// What one thread has loaded and built. The keys of `made` hold a view of the family key and not a
// copy, so the text behind that view has to outlive the cache.
struct Caches {
    // LOADED: family key -> face.
    std::vector<std::pair<std::string, std::shared_ptr<const Face>>> loaded;
    // MADE: style key -> font.
    std::map<std::tuple<std::string_view, double, double, std::optional<double>, bool>,
             std::shared_ptr<const Font>>
        made;
    // Registration ran (even when every face failed, so that lookups do not
    // start it over and drop what was made).
    bool registered = false;
};

// Thread-local because the FreeType library behind the faces is per thread too. A second thread
// starts with an empty cache and registers its own faces.
Caches& caches() {
    thread_local Caches c;
    return c;
}

// Opens the family's files in order. A first file that fails makes the whole family fail, since
// metrics and the default slot come from it; a later one that fails is left out, and its
// characters are then looked for elsewhere. The result is null or has at least one subset, which
// VariableFont relies on. FreeType reads memory faces in place, so the bytes must outlive the
// Face.
std::shared_ptr<Face> open_face(const FamilyData& data) {
    auto face = std::make_shared<Face>();
    face->key = std::string(data.key);
    face->family = std::string(data.family);
    for (const auto bytes : data.subsets) {
        Face::Subset subset;
        if (bytes.empty() ||
            FT_New_Memory_Face(freetype_library(), bytes.data(), static_cast<FT_Long>(bytes.size()),
                               0, &subset.ft) != 0) {
            if (face->subsets.empty()) {
                return nullptr;
            }
            continue;
        }
        // The referenced variant keeps the FreeType face alive for as long as HarfBuzz may ask it
        // for tables.
        subset.hb = hb_ft_face_create_referenced(subset.ft);
        subset.upem = hb_face_get_upem(subset.hb);
        // FreeType can accept a file in which HarfBuzz then finds no glyphs. Such a file could
        // shape nothing, so it is released here by hand, not having reached the Face that would do
        // it.
        if (hb_face_get_glyph_count(subset.hb) == 0) {
            hb_face_destroy(subset.hb);
            FT_Done_Face(subset.ft);
            if (face->subsets.empty()) {
                return nullptr;
            }
            continue;
        }
        face->subsets.push_back(subset);
    }
    return face->subsets.empty() ? nullptr : face;
}

constexpr hb_tag_t WGHT = HB_TAG('w', 'g', 'h', 't');
constexpr hb_tag_t OPSZ = HB_TAG('o', 'p', 's', 'z');

// Callbacks that let HarfBuzz draw a glyph into the QPainterPath passed as draw data. They are
// built once, then made immutable and shared by every font. Coordinates arrive in the font's
// scale, which is set to its upem here, so the paths come out in font units with y up.
hb_draw_funcs_t* draw_funcs() {
    static hb_draw_funcs_t* funcs = [] {
        hb_draw_funcs_t* f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            f,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float x, float y, void*) {
                static_cast<QPainterPath*>(path)->moveTo(x, y);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            f,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float x, float y, void*) {
                static_cast<QPainterPath*>(path)->lineTo(x, y);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            f,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float cx, float cy, float x, float y,
               void*) { static_cast<QPainterPath*>(path)->quadTo(cx, cy, x, y); },
            nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            f,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float c1x, float c1y, float c2x,
               float c2y, float x, float y,
               void*) { static_cast<QPainterPath*>(path)->cubicTo(c1x, c1y, c2x, c2y, x, y); },
            nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            f,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, void*) {
                static_cast<QPainterPath*>(path)->closeSubpath();
            },
            nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

constexpr char32_t ELLIPSIS = 0x2026;

// How many marks a glyph's outline draws side by side: its contours'
// spans across, those that overlap counted as one.
std::size_t marks_across(hb_font_t* font, hb_codepoint_t glyph) {
    QPainterPath outline;
    hb_font_get_glyph_shape(font, glyph, draw_funcs(), &outline);
    std::vector<std::pair<double, double>> spans;
    for (const QPolygonF& contour : outline.toSubpathPolygons()) {
        const QRectF box = contour.boundingRect();
        spans.emplace_back(box.left(), box.right());
    }
    std::sort(spans.begin(), spans.end());
    std::size_t marks = 0;
    // Minus infinity makes the first span count wherever it starts, including left of the origin.
    double reach = -std::numeric_limits<double>::infinity();
    for (const auto& [left, right] : spans) {
        if (left > reach) {
            ++marks;
        }
        // The furthest right edge is kept, not the latest one: a small contour inside a wide one
        // must not pull the reach back and let the next overlap count as a new mark.
        reach = std::max(reach, right);
    }
    return marks;
}

// Code points of a UTF-16 text with their indices.
template <typename F>
void each_code_point(const QString& text, F&& f) {
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        char32_t c = units[i];
        int width = 1;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // Each half carries ten bits above 0x10000. For D83D DE00 that is 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            width = 2;
        }
        f(c, i, width);
        i += width;
    }
}

// An embedded family at one size, weight and optical size. Characters are drawn from numbered
// slots: first the family's own files, then other faces added as texts need them. The caches are
// mutable and unlocked although the methods are const, so one object belongs to one thread.
class VariableFont final : public Font {
  public:
    VariableFont(std::shared_ptr<const Face> face, double size, double weight,
                 std::optional<double> opsz, bool tabular, bool monospaced)
        : face_(std::move(face)),
          size_(size),
          weight_(weight),
          opsz_(opsz),
          tabular_(tabular),
          monospaced_(monospaced) {
        for (const auto& subset : face_->subsets) {
            hb_font_t* font = hb_font_create(subset.hb);
            const int upem = static_cast<int>(subset.upem);
            // With the scale equal to the upem, HarfBuzz answers in font units, and one factor,
            // scale(slot), takes positions, extents and outlines to the font's size.
            hb_font_set_scale(font, upem, upem);
            std::vector<hb_variation_t> axes{{WGHT, static_cast<float>(weight)}};
            if (opsz) {
                axes.push_back({OPSZ, static_cast<float>(*opsz)});
            }
            hb_font_set_variations(font, axes.data(), static_cast<unsigned>(axes.size()));
            // Pushed in the order of the face's subsets, so one slot number indexes both lists;
            // scale() depends on that.
            fonts_.push_back(font);
        }
        hb_font_t* primary = fonts_.front();
        const double k = scale(0);
        hb_font_extents_t extents{};
        hb_font_get_h_extents(primary, &extents);
        metrics_.ascent = extents.ascender * k;
        metrics_.descent = extents.descender * k;
        metrics_.line_gap = extents.line_gap * k;
        hb_position_t cap = 0;
        if (hb_ot_metrics_get_position(primary, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap) && cap > 0) {
            metrics_.cap_height = cap * k;
        } else {
            // Without a usable cap height, 0.7 of the ascent stands in: an ascent of 15.2 gives
            // 10.64. The x-height below falls back in the same way from this value, so the cap
            // height has to be settled first.
            metrics_.cap_height = metrics_.ascent * 0.7;
        }
        hb_position_t xh = 0;
        if (hb_ot_metrics_get_position(primary, HB_OT_METRICS_TAG_X_HEIGHT, &xh) && xh > 0) {
            metrics_.x_height = xh * k;
        } else {
            metrics_.x_height = metrics_.cap_height * 0.7;
        }
    }

    ~VariableFont() override {
        for (hb_font_t* f : fonts_) {
            hb_font_destroy(f);
        }
        for (const Stand& s : stands_) {
            hb_font_destroy(s.font);
        }
    }
    VariableFont(const VariableFont&) = delete;
    VariableFont& operator=(const VariableFont&) = delete;

    const Metrics& metrics() const override { return metrics_; }
    double size() const override { return size_; }
    double weight() const override { return weight_; }
    std::optional<double> optical_size() const override { return opsz_; }
    bool is_fallback() const override { return false; }

    // Tries the cheap way first, giving each character to a file of the family, and starts over
    // with itemise() as soon as one character has no file. The result's clusters are UTF-16
    // indices into `text`.
    GlyphRun shape(const QString& text, double tracking) const override {
        if (text.isEmpty()) {
            return {};
        }
        // Split the text into runs of the subset file that has each character.
        std::vector<Piece> pieces;
        bool missing = false;
        each_code_point(text, [&](char32_t c, int index, int width) {
            // Staying with the previous character's file while it can draw the next one keeps
            // pieces long, so that kerning and ligatures, which work inside a piece, are not cut
            // without need.
            std::uint8_t chosen = pieces.empty() ? 0 : pieces.back().slot;
            if (!draws(chosen, c)) {
                bool found = false;
                for (std::size_t i = 0; i < fonts_.size() && !found; ++i) {
                    if (draws(i, c)) {
                        chosen = static_cast<std::uint8_t>(i);
                        found = true;
                    }
                }
                // The character keeps the previous slot for now. That does no harm, because one
                // miss makes the pieces built here be thrown away.
                missing = missing || !found;
            }
            if (!pieces.empty() && pieces.back().slot == chosen) {
                pieces.back().length += width;
            } else {
                pieces.push_back({index, width, chosen});
            }
        });
        // Text the face covers (nearly all of it) stops here; the rest is
        // itemised by grapheme cluster over the system's faces too.
        if (missing) {
            pieces = itemise(text);
        }
        return shape_pieces(text, pieces, tracking);
    }

    // Built on first request and kept at the font's size, y up. The reference stays good while
    // more outlines are added, because an unordered_map does not move its elements when it grows.
    const QPainterPath& outline(const Glyph& glyph) const override {
        // Glyph ids are numbered per file, so the slot goes into the upper 32 bits: glyph 5 of
        // slot 0 and glyph 5 of slot 1 are different keys.
        const std::uint64_t key = (static_cast<std::uint64_t>(glyph.subset) << 32) | glyph.id;
        auto it = outlines_.find(key);
        if (it != outlines_.end()) {
            return it->second;
        }
        QPainterPath units;
        // A slot number past the end is read as the last slot, which keeps the index in range;
        // there is at least one slot.
        const std::size_t slot = std::min<std::size_t>(glyph.subset, slot_count() - 1);
        hb_font_get_glyph_shape(font_of(slot), glyph.id, draw_funcs(), &units);
        const double k = scale(slot);
        QPainterPath path = QTransform::fromScale(k, k).map(units);
        // Outlines of variable fonts overlap: only a non-zero fill draws them whole.
        path.setFillRule(Qt::WindingFill);
        return outlines_.emplace(key, std::move(path)).first->second;
    }

    Picture picture(const Glyph& glyph, double pixels) const override {
        if (!glyph.colour || glyph.subset < fonts_.size() || glyph.subset >= slot_count()) {
            return {};
        }
        auto drawn = stands_[glyph.subset - fonts_.size()].face->picture(glyph.id, size_ * pixels);
        return {std::move(drawn.image), drawn.offset};
    }

    // True for any slot beyond the family's own files. That includes faces that slot_for() took
    // from bundled::face_for, since they share stands_ with the installed ones.
    bool from_system(const Glyph& glyph) const override { return glyph.subset >= fonts_.size(); }
    std::string stand_in(const Glyph& glyph) const override {
        return from_system(glyph) && glyph.subset < slot_count()
                   ? stands_[glyph.subset - fonts_.size()].face->file()
                   : std::string();
    }

    QRectF glyph_box(const Glyph& glyph) const override {
        if (!glyph.colour || glyph.subset >= slot_count()) {
            return Font::glyph_box(glyph);
        }
        // A picture has no outline: its extents come from the face's tables.
        hb_glyph_extents_t e{};
        if (!hb_font_get_glyph_extents(font_of(glyph.subset), glyph.id, &e)) {
            return {};
        }
        const double k = scale(glyph.subset);
        // HarfBuzz gives the top edge and a height that is negative downwards, while the rectangle
        // wants its lowest y and a positive height. A bearing of 800 with a height of -1000 gives
        // y -200 and height 1000, before scaling.
        return QRectF(e.x_bearing * k, (e.y_bearing + e.height) * k, e.width * k, -e.height * k)
            .normalized();
    }

  private:
    // A run of the text in one face: slots below the face's own files'
    // count are those files, the rest the system faces standing in.
    struct Piece {
        int start;
        int length;
        std::uint8_t slot;
    };
    // A system face at this font's size and weight.
    struct Stand {
        std::shared_ptr<const fallback::SystemFace> face;
        hb_font_t* font = nullptr;
    };

    std::size_t slot_count() const { return fonts_.size() + stands_.size(); }
    hb_font_t* font_of(std::size_t slot) const {
        return slot < fonts_.size() ? fonts_[slot] : stands_[slot - fonts_.size()].font;
    }
    double scale(std::size_t slot) const {
        const unsigned upem = slot < fonts_.size() ? face_->subsets[slot].upem
                                                   : stands_[slot - fonts_.size()].face->upem();
        return size_ / upem;
    }

    // The slot of a system face, added on first use; nullopt when the
    // glyph's slot number would not fit.
    std::optional<std::uint8_t> slot_of(
        const std::shared_ptr<const fallback::SystemFace>& face) const {
        for (std::size_t i = 0; i < stands_.size(); ++i) {
            if (stands_[i].face == face) {
                return static_cast<std::uint8_t>(fonts_.size() + i);
            }
        }
        // Slot numbers are 8 bits wide. Stopping at 255 slots makes 254 the highest number given;
        // the caller then tries its next choice.
        if (slot_count() >= 255) {
            return std::nullopt;
        }
        hb_font_t* font = hb_font_create(face->hb());
        const int upem = static_cast<int>(face->upem());
        hb_font_set_scale(font, upem, upem);
        // A variable system face follows the weight; others ignore the axis.
        const hb_variation_t wght{WGHT, static_cast<float>(weight_)};
        hb_font_set_variations(font, &wght, 1);
        stands_.push_back({face, font});
        return static_cast<std::uint8_t>(slot_count() - 1);
    }

    // Whether one of the face's own files draws a character: it has a
    // glyph for it, and for an ellipsis one of three dots apart (a variable
    // face may crowd two of them together at some weights, so the symbol
    // is taken from a face that draws it, as one the face lacks).
    bool draws(std::size_t slot, char32_t c) const {
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(fonts_[slot], c, &glyph)) {
            return false;
        }
        if (c != ELLIPSIS) {
            return true;
        }
        // Sized on the first ellipsis, so that fonts which meet none draw no outline for the test.
        if (ellipsis_whole_.size() != fonts_.size()) {
            ellipsis_whole_.assign(fonts_.size(), std::nullopt);
        }
        std::optional<bool>& whole = ellipsis_whole_[slot];
        if (!whole) {
            whole = marks_across(fonts_[slot], glyph) >= 3;
        }
        return *whole;
    }

    // Whether a file has every character of a cluster that draws something.
    bool covers(std::size_t slot, const std::vector<char32_t>& points) const {
        return std::all_of(points.begin(), points.end(),
                           [&](char32_t c) { return fallback::is_ignorable(c) || draws(slot, c); });
    }

    // The face's own file for a cluster: the previous one when it has it,
    // else the first that does (also as the composed form, which HarfBuzz
    // will find: "e" with a combining acute drawn as "é").
    std::optional<std::uint8_t> own_slot(const std::vector<char32_t>& points,
                                         std::uint8_t previous) const {
        if (previous < fonts_.size() && covers(previous, points)) {
            return previous;
        }
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            if (covers(i, points)) {
                return static_cast<std::uint8_t>(i);
            }
        }
        if (points.size() > 1) {
            const QString composed =
                QString::fromUcs4(points.data(), static_cast<qsizetype>(points.size()))
                    .normalized(QString::NormalizationForm_C);
            const QList<uint> ucs = composed.toUcs4();
            const std::vector<char32_t> fewer(ucs.begin(), ucs.end());
            // Composing must have shortened the cluster for another try, which is what ends the
            // recursion. U+0065 U+0301 becomes U+00E9, two points to one. The shorter form serves
            // the coverage test alone; the text that gets shaped is unchanged.
            if (fewer.size() < points.size()) {
                return own_slot(fewer, previous);
            }
        }
        return std::nullopt;
    }

    // Picks a slot for one grapheme cluster by a fixed order of preference: an emoji picture, the
    // family's own files, a bundled face, the system face in use just before, then a lookup among
    // the installed faces. Each step is reached when the earlier ones gave no slot, and the last
    // resort is `previous`, so the caller gets a valid slot in any case.
    std::uint8_t slot_for(const std::vector<char32_t>& points, std::uint8_t previous,
                          fallback::Han han) const {
        const auto base = std::find_if_not(points.begin(), points.end(), fallback::is_ignorable);
        if (base == points.end()) {
            // Joiners and selectors alone stay with what they follow.
            return previous;
        }
        fallback::Request request{fallback::language_of(*base, han), false, weight_,
                                  monospaced_ ? fallback::Generic::mono : fallback::Generic::sans};
        // Asked before the family's own files, since one of them may hold a plain glyph for the
        // same character and would otherwise win over the picture.
        if (fallback::is_emoji(points.data(), points.size())) {
            request.emoji = true;
            if (auto face = fallback::face_for(*base, request)) {
                if (auto slot = slot_of(face)) {
                    return *slot;
                }
            }
            // With no colour face to be had, the cluster goes on as ordinary text, and the later
            // lookup must not ask for emoji again.
            request.emoji = false;
        }
        if (auto own = own_slot(points, previous)) {
            return *own;
        }
        // Letters another embedded family has (Vietnamese) before the system's.
        if (request.language.empty()) {
            if (auto face = bundled::face_for(*base, monospaced_);
                face && std::all_of(points.begin(), points.end(), [&](char32_t c) {
                    return fallback::is_ignorable(c) || face->has(c);
                })) {
                if (auto slot = slot_of(face)) {
                    return *slot;
                }
            }
        }
        // Punctuation and symbols of no one script stay in the system face
        // of the text before them ("。" after Chinese keeps its Chinese
        // form), unless that face draws pictures.
        if (request.language.empty() && previous >= fonts_.size() && previous < slot_count()) {
            const fallback::SystemFace& before = *stands_[previous - fonts_.size()].face;
            if (!before.pictures() && std::all_of(points.begin(), points.end(), [&](char32_t c) {
                    return fallback::is_ignorable(c) || before.has(c);
                })) {
                return previous;
            }
        }
        // The lookup is by the base character alone. Marks after it are shaped in the same face
        // whether or not it has them, which keeps the cluster together.
        if (auto face = fallback::face_for(*base, request)) {
            if (auto slot = slot_of(face)) {
                return *slot;
            }
        }
        // No installed face has it: it stays where it is (drawn missing).
        return previous;
    }

    // Splits the text by grapheme clusters and merges neighbours that got the same slot. How Han
    // characters read is settled once from the whole text, so that one string does not mix
    // regional forms.
    std::vector<Piece> itemise(const QString& text) const {
        const fallback::Han han = fallback::han_reading(text);
        std::vector<Piece> pieces;
        std::vector<char32_t> points;
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        int start = 0;
        // The finder returns -1 after the last boundary, which ends the loop. Every cluster starts
        // where the previous one ended, so the pieces cover the text without gaps.
        for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
            const int end = static_cast<int>(at);
            points.clear();
            for (int i = start; i < end; ++i) {
                const QChar unit = text.at(i);
                if (unit.isHighSurrogate() && i + 1 < end && text.at(i + 1).isLowSurrogate()) {
                    points.push_back(QChar::surrogateToUcs4(unit, text.at(i + 1)));
                    ++i;
                } else {
                    points.push_back(unit.unicode());
                }
            }
            const std::uint8_t slot =
                slot_for(points, pieces.empty() ? 0 : pieces.back().slot, han);
            if (!pieces.empty() && pieces.back().slot == slot) {
                pieces.back().length += end - start;
            } else {
                pieces.push_back({start, end - start, slot});
            }
            start = end;
        }
        return pieces;
    }

    // A piece as it is laid: where it stands left to right, and which way
    // it reads (none: as HarfBuzz guesses from its script).
    struct Laid {
        Piece piece;
        std::optional<bool> rtl;
    };

    // The pieces in the order they stand. A text with right-to-left letters
    // is cut into its direction runs, each run's pieces laid in its own
    // direction; any other keeps its pieces as they are.
    static std::vector<Laid> laid_out(const QString& text, const std::vector<Piece>& pieces) {
        std::vector<Laid> laid;
        laid.reserve(pieces.size());
        if (!bidi::has_rtl(text)) {
            for (const Piece& piece : pieces) {
                laid.push_back({piece, std::nullopt});
            }
            return laid;
        }
        for (const bidi::Run& run : bidi::visual_runs(text)) {
            const std::size_t first = laid.size();
            for (const Piece& piece : pieces) {
                const int from = std::max(piece.start, run.start);
                const int to = std::min(piece.start + piece.length, run.start + run.length);
                if (from < to) {
                    laid.push_back({Piece{from, to - from, piece.slot}, run.rtl});
                }
            }
            if (run.rtl) {
                // Just this run's entries are turned round. The runs themselves already come in
                // visual order, and the text inside a piece is left for HarfBuzz to reverse.
                std::reverse(laid.begin() + static_cast<std::ptrdiff_t>(first), laid.end());
            }
        }
        return laid;
    }

    // Shapes the pieces from left to right with one running pen position. The buffer is reused,
    // and clearing its contents also drops the direction and script of the previous piece.
    GlyphRun shape_pieces(const QString& text, const std::vector<Piece>& pieces,
                          double tracking) const {
        GlyphRun run;
        hb_buffer_t* buffer = hb_buffer_create();
        const hb_feature_t tnum{HB_TAG('t', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START,
                                HB_FEATURE_GLOBAL_END};
        double x = 0;
        for (const auto& [piece, rtl] : laid_out(text, pieces)) {
            hb_buffer_clear_contents(buffer);
            // HarfBuzz gets the whole text with the piece as a range in it. It can then see the
            // neighbouring characters, which matters for joining scripts, and the clusters it
            // reports are indices into the full text.
            hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()),
                                static_cast<int>(text.size()), static_cast<unsigned>(piece.start),
                                piece.length);
            if (rtl) {
                hb_buffer_set_direction(buffer, *rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            }
            // Fills in only what is unset, so a direction given above stays and the script is
            // still found from the characters.
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(font_of(piece.slot), buffer, tabular_ ? &tnum : nullptr, tabular_ ? 1 : 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            const double k = scale(piece.slot);
            const fallback::SystemFace* stand =
                piece.slot < fonts_.size() ? nullptr
                                           : stands_[piece.slot - fonts_.size()].face.get();
            for (unsigned i = 0; i < count; ++i) {
                Glyph g;
                g.id = info[i].codepoint;
                g.subset = piece.slot;
                g.colour = stand != nullptr && stand->colour(g.id);
                g.cluster = info[i].cluster;
                // The offset moves this glyph alone, as for a mark set over its letter. The pen
                // goes on by the advance without it.
                g.x = x + pos[i].x_offset * k;
                g.advance = pos[i].x_advance * k;
                g.y = pos[i].y_offset * k;
                run.glyphs.push_back(g);
                x += pos[i].x_advance * k;
                if (tracking != 0) {
                    x += tracking;
                }
            }
        }
        hb_buffer_destroy(buffer);
        if (tracking != 0 && !run.glyphs.empty()) {
            // Kern goes between characters, not after the last one.
            x -= tracking;
        }
        run.width = x;
        return run;
    }

    std::shared_ptr<const Face> face_;
    double size_;
    double weight_;
    std::optional<double> opsz_;
    bool tabular_;
    bool monospaced_;
    std::vector<hb_font_t*> fonts_;
    // System faces taken for characters the face lacks, in the order met.
    mutable std::vector<Stand> stands_;
    // For each file, once asked: whether its ellipsis draws three dots.
    mutable std::vector<std::optional<bool>> ellipsis_whole_;
    Metrics metrics_;
    mutable std::unordered_map<std::uint64_t, QPainterPath> outlines_;
};

// The system font standing in for a face that could not be loaded.
class SystemFont final : public Font {
  public:
    SystemFont(double size, double weight, bool monospaced) : size_(size) {
        font_ = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
        // Qt accepts whole pixel sizes above zero, so the size is rounded and kept at 1 or more. A
        // size of 13.5 is drawn at 14, while size() still answers 13.5.
        font_.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
        // Weights are sorted into four steps: 449 is normal, 450 medium, 550 demi-bold, and 650 or
        // more stays bold.
        QFont::Weight w = QFont::Bold;
        if (weight < 450) {
            w = QFont::Normal;
        } else if (weight < 550) {
            w = QFont::Medium;
        } else if (weight < 650) {
            w = QFont::DemiBold;
        }
        font_.setWeight(w);
        const QFontMetricsF fm(font_);
        metrics_.ascent = fm.ascent();
        // Qt gives the descent as a positive distance. It is negated to match HarfBuzz's
        // descender, so that ascent minus descent is the line's height for both kinds of font.
        metrics_.descent = -fm.descent();
        metrics_.line_gap = fm.leading();
        metrics_.cap_height = fm.capHeight();
        metrics_.x_height = fm.xHeight();
    }

    const Metrics& metrics() const override { return metrics_; }
    double size() const override { return size_; }
    double weight() const override { return 0; }
    std::optional<double> optical_size() const override { return std::nullopt; }
    bool is_fallback() const override { return true; }

    GlyphRun shape(const QString& text, double tracking) const override {
        GlyphRun run;
        const QFontMetricsF fm(font_);
        double x = 0;
        each_code_point(text, [&](char32_t c, int index, int width) {
            Glyph g;
            g.id = c;
            g.subset = 0;
            g.cluster = static_cast<std::uint32_t>(index);
            g.x = x;
            // Measured from the text's own UTF-16 units, so a surrogate pair is measured as one
            // character.
            g.advance = fm.horizontalAdvance(text.mid(index, width));
            run.glyphs.push_back(g);
            x += g.advance + tracking;
        });
        if (tracking != 0 && !run.glyphs.empty()) {
            x -= tracking;
        }
        run.width = x;
        return run;
    }

    const QPainterPath& outline(const Glyph& glyph) const override {
        auto it = outlines_.find(glyph.id);
        if (it != outlines_.end()) {
            return it->second;
        }
        QPainterPath path;
        path.addText(0, 0, font_,
                     QString::fromUcs4(reinterpret_cast<const char32_t*>(&glyph.id), 1));
        // Qt draws text with y down. Flipping it gives the y-up outlines that VariableFont
        // returns, so callers need not know which font they hold.
        QPainterPath flipped = QTransform::fromScale(1, -1).map(path);
        flipped.setFillRule(Qt::WindingFill);
        return outlines_.emplace(glyph.id, std::move(flipped)).first->second;
    }

  private:
    QFont font_;
    double size_;
    Metrics metrics_;
    mutable std::unordered_map<std::uint32_t, QPainterPath> outlines_;
};

// NaN needs its own case: comparisons with it are false, so min and max would pass it through.
// With a range of 300 to 700, a value of 900 becomes 700 and NaN becomes 300.
double clamp_to(double value, const faces::Range& range) {
    if (std::isnan(value)) {
        return range.first;
    }
    return std::min(std::max(value, range.first), range.second);
}

// Gathers the files of each family in the order of the embedded table, which decides the file that
// open_face() treats as the first. A key with no files still gets an entry, with no subsets, and
// is then reported as failed.
std::vector<FamilyData> embedded_families() {
    std::vector<FamilyData> families;
    const auto add = [&](std::string_view key, std::string_view family) {
        FamilyData data{key, family, {}};
        for (const auto& blob : embedded_fonts::variable()) {
            if (blob.family == key) {
                data.subsets.push_back(blob.bytes);
            }
        }
        families.push_back(std::move(data));
    };
    // Habitats in the fixed order jelly, verazuv, zerov, zuvur, vuvev, and in
    // each the faces display, text, monospaced; shared data once.
    for (const faces::Fonts* fonts : faces::all()) {
        for (const faces::Face& face : fonts->faces) {
            const bool seen = std::any_of(families.begin(), families.end(),
                                          [&](const FamilyData& f) { return f.key == face.data; });
            if (!seen) {
                add(face.data, face.family);
            }
        }
    }
    return families;
}

}  // namespace

// Ids start at 1 and grow with each font made. The counter is per thread, so an id tells fonts
// apart within one thread only.
Font::Font() {
    thread_local std::uint64_t next = 0;
    id_ = ++next;
}

// Joins the outlines into one path, y up, with the pen's start at the origin. Colour glyphs are
// left out and have to be drawn through picture().
QPainterPath Font::path(const GlyphRun& run) const {
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    // Neighbouring glyphs may overlap, and the winding fill set above keeps such places filled.
    for (const Glyph& g : run.glyphs) {
        if (g.colour) {
            continue;
        }
        const QPainterPath& glyph = outline(g);
        if (!glyph.isEmpty()) {
            out.addPath(glyph.translated(g.x, g.y));
        }
    }
    return out;
}

Font::Picture Font::picture(const Glyph& /*glyph*/, double /*pixels*/) const {
    return {};
}

QRectF Font::glyph_box(const Glyph& glyph) const {
    return outline(glyph).boundingRect();
}

// Unites the glyphs' boxes at their places in the run, through the virtual glyph_box(), so that
// colour glyphs count too. Boxes without area, such as a space's, are skipped; a run without ink
// gives a null rectangle.
QRectF Font::ink_bounds(const GlyphRun& run) const {
    QRectF ink;
    for (const Glyph& g : run.glyphs) {
        const QRectF box = glyph_box(g);
        if (!box.isEmpty()) {
            ink = ink.united(box.translated(g.x, g.y));
        }
    }
    return ink;
}

// Replaces this thread's loaded families. Of entries with the same key the first that opens is
// kept. Returns a message naming the families that failed, or nullopt; those that opened are
// usable either way.
std::optional<std::string> register_fonts_from(std::span<const FamilyData> families) {
    auto& c = caches();
    c.loaded.clear();
    c.registered = true;
    std::vector<std::string> failed;
    for (const FamilyData& data : families) {
        const bool seen = std::any_of(c.loaded.begin(), c.loaded.end(),
                                      [&](const auto& l) { return l.first == data.key; });
        if (seen) {
            continue;
        }
        if (auto face = open_face(data)) {
            c.loaded.emplace_back(std::string(data.key), std::move(face));
        } else {
            failed.emplace_back(data.family);
        }
    }
    c.made.clear();
    if (failed.empty()) {
        return std::nullopt;
    }
    return fmt::format("Could not load the fonts ({}).", fmt::join(failed, ", "));
}

std::optional<std::string> register_fonts() {
    const auto families = embedded_families();
    return register_fonts_from(families);
}

// Registers the embedded families on the thread's first lookup. The flag is tested, not the list,
// so a registration in which everything failed is not repeated at each call. Null means the family
// did not load.
std::shared_ptr<const Face> loaded(std::string_view family_key) {
    auto& c = caches();
    if (!c.registered) {
        (void)register_fonts();
    }
    for (const auto& [key, face] : c.loaded) {
        if (key == family_key) {
            return face;
        }
    }
    return nullptr;
}

// Does not start registration, so it is 0 on a thread that has not looked up or registered a
// family yet.
std::size_t loaded_count() {
    return caches().loaded.size();
}

// Returns the shared font for this style under the current set of faces. Equal styles get the same
// object, and with it the same outline cache. The face number is limited to 2, the last of the
// three.
std::shared_ptr<const Font> TextStyle::font() const {
    const faces::Face& face = faces::current().faces[std::min<std::size_t>(this->face, 2)];
    auto& c = caches();
    // The key holds the values as asked for, before clamping, so two weights beyond the family's
    // range make two separate fonts that look the same.
    const auto key = std::make_tuple(face.data, size, weight, optical_size, tabular);
    if (const auto it = c.made.find(key); it != c.made.end()) {
        return it->second;
    }
    std::shared_ptr<const Font> made;
    // This may run the registration, which empties `made`. The new font is therefore entered after
    // it, and no iterator from the search above is used again.
    if (auto data = loaded(face.data)) {
        std::optional<double> opsz;
        if (face.optical_size) {
            // The optical size follows the text size unless the style sets one, within the face's
            // range: size 12 on a range starting at 14 gives 14. For a face without that axis, a
            // value in the style is ignored.
            opsz = clamp_to(optical_size.value_or(size), *face.optical_size);
        }
        made = std::make_shared<VariableFont>(std::move(data), size, clamp_to(weight, face.weight),
                                              opsz, tabular, face.monospaced);
    } else {
        made = std::make_shared<SystemFont>(size, weight, face.monospaced);
    }
    c.made.emplace(key, made);
    return made;
}

Attributes TextStyle::dictionary(QColor colour, bool with_lines, bool centred) const {
    Attributes a;
    a.font = font();
    a.colour = colour;
    // A tracking of zero leaves kern unset, which AttributedString::run() reads as 0.
    if (tracking != 0) {
        a.kern = tracking;
    }
    if (with_lines) {
        a.lines = Attributes::Lines{line_height, centred};
    }
    return a;
}

AttributedString TextStyle::string(bool capitals, std::string_view text,
                                   const Attributes& attributes) {
    // Capitals are made in the text itself, before shaping, so clusters refer to the text in
    // capitals, which can be longer than what was passed in.
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (capitals) {
        shown = upper(shown);
    }
    return {shown, attributes};
}

// Shapes anew at each call; ink() and size() both come through here. Callers that need several of
// these should keep the run.
GlyphRun AttributedString::run() const {
    if (!attributes.font) {
        return {};
    }
    return attributes.font->shape(text, attributes.kern.value_or(0));
}

QRectF AttributedString::ink() const {
    if (!attributes.font) {
        return {};
    }
    return attributes.font->ink_bounds(run());
}

QSizeF AttributedString::size() const {
    if (!attributes.font) {
        return {};
    }
    const auto& m = attributes.font->metrics();
    // A fixed line height wins over the font's own. The descent is negative, so an ascent of 15.2
    // and a descent of -4 make 19.2.
    const double height = attributes.lines ? attributes.lines->height : m.ascent - m.descent;
    return {run().width, height};
}

// Uses Unicode's full case mapping in the root locale, so the result does not change with the
// user's language: "i" becomes "I" under a Turkish locale too. The length may change, as "ß"
// becomes "SS".
QString upper(const QString& text) {
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()),
                         static_cast<int32_t>(text.size()));
    u.toUpper(icu::Locale::getRoot());
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

namespace {
// One weight of one family as known to Qt. Its subsets are separate Qt families, and the names
// here are what editing_font() strings together.
struct Registered {
    std::string_view family;
    double weight;
    QString name;
    QString ext;
    QString vietnamese;  // none when the family has no such subset
};
// One list for the whole process, unlike the per-thread caches above, because Qt's font database
// is shared as well.
std::vector<Registered>& registered() {
    static std::vector<Registered> list;
    return list;
}
}  // namespace

// Hands the embedded instances to Qt and groups them by family and weight. A filled list makes
// later calls return at once without a message; if nothing could be registered the list stays
// empty and the next call tries again.
std::optional<std::string> register_editable() {
    if (!registered().empty()) {
        return std::nullopt;
    }
    std::vector<std::string> failed;
    for (const auto& e : embedded_fonts::editable()) {
        // fromRawData does not copy, so the embedded bytes have to stay in place for as long as Qt
        // uses the font.
        const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(e.bytes.data()), static_cast<qsizetype>(e.bytes.size())));
        const QString name =
            QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()));
        if (id < 0) {
            failed.emplace_back(e.name);
            continue;
        }
        auto& list = registered();
        auto it = std::find_if(list.begin(), list.end(), [&](const Registered& r) {
            // Comparing the weights exactly works because both sides are values copied from the
            // same table.
            return r.family == e.family && r.weight == e.weight;
        });
        if (it == list.end()) {
            list.push_back({e.family, e.weight, {}, {}, {}});
            it = list.end() - 1;
        }
        (e.subset == "latin"        ? it->name
         : e.subset == "vietnamese" ? it->vietnamese
                                    : it->ext) = name;
    }
    if (failed.empty()) {
        return std::nullopt;
    }
    return fmt::format("Could not load the fonts ({}).", fmt::join(failed, ", "));
}

// Builds the QFont for an editable field so that it matches what TextStyle::font() draws: the
// nearest registered instance, then its other subsets, then the colour emoji face. When the family
// has no registered instance, the family's name is used with the style's weight.
QFont editing_font(const TextStyle& style) {
    // The first editable field registers the instances (a failure leaves
    // the system's faces, and the program logs it when it registers).
    if (registered().empty() &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        (void)register_editable();
    }
    const faces::Face& face = faces::current().faces[std::min<std::size_t>(style.face, 2)];
    QFont font;
    const Registered* best = nullptr;
    for (const auto& r : registered()) {
        if (r.family == face.data &&
            (best == nullptr ||
             std::abs(r.weight - style.weight) < std::abs(best->weight - style.weight))) {
            // The comparison is strict, so the earlier entry wins a tie: with instances at 400 and
            // 600, a style of 500 takes whichever was registered first.
            best = &r;
        }
    }
    if (best != nullptr) {
        // Qt tries the names in order for each character, so the instance's main subset leads and
        // the others fill in what it lacks.
        QStringList families{best->name};
        for (const QString& more : {best->ext, best->vietnamese}) {
            if (!more.isEmpty()) {
                families.push_back(more);
            }
        }
        // Qt's own fallback takes the first system face with a character,
        // and DejaVu Sans draws many emoji in black and white: the colour
        // face comes before it.
        if (const QString emoji = fallback::emoji_family(); !emoji.isEmpty()) {
            families.push_back(emoji);
        }
        font.setFamilies(families);
        // The instance's own weight: it matches the instance, and a script
        // the face lacks then comes from a system face of that weight, as
        // the layers draw it (a regular one stood beside semi-bold Latin).
        font.setWeight(static_cast<QFont::Weight>(
            std::clamp(static_cast<int>(std::lround(best->weight)), 100, 900)));
    } else {
        font.setFamily(
            QString::fromUtf8(face.family.data(), static_cast<qsizetype>(face.family.size())));
        font.setWeight(
            static_cast<QFont::Weight>(std::clamp(static_cast<int>(style.weight), 100, 900)));
    }
    // Points here are the layers' points, one logical pixel each.
    double dpi = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
        QGuiApplication::primaryScreen()) {
        dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    }
    // Undoes Qt's conversion from points to pixels: size 16 at 96 dpi is set as 12 points, which
    // Qt draws at 16 pixels. Without a screen, 96 is assumed.
    font.setPointSizeF(style.size * 72.0 / dpi);
    if (style.tracking != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.tracking);
    }
    if (style.capitals) {
        // Qt changes the case as it draws, so the field's text keeps what the user typed, unlike
        // TextStyle::string(), which changes the string.
        font.setCapitalization(QFont::AllUppercase);
    }
    return font;
}

}  // namespace quenlo::ui::typography
