/*
 * Finds a system face for a character through fontconfig, and answers the questions of language,
 * emoji and colour that go with it. A request becomes a key of language, emoji, weight class and
 * generic; fontconfig sorts the faces once per key, the candidates are walked in that order, and
 * the outcome is remembered per list and character. Lists, outcomes and opened faces stay in
 * per-thread state that only grows, so a key already sorted does not see fonts installed later.
 * The faces found can also measure a glyph's ink and draw its colour picture.
 */
#include "ui/typography/fallback.hpp"

#include <ft2build.h>

#include "ui/typography/freetype_library.hpp"
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace quenlo::ui::typography::fallback {

namespace {

// One face of fontconfig's sorted list: where it lives and what it covers.
struct Candidate {
    std::string file;
    int index = 0;
    // Owned: `sort` stores a set made for this candidate, and ~Sorted destroys it.
    FcCharSet* charset = nullptr;
};

// Not copyable, since two copies would destroy the same character sets twice.
struct Sorted {
    // Its identity in the lookup key.
    std::uint32_t id = 0;
    std::vector<Candidate> candidates;
    Sorted() = default;
    Sorted(const Sorted&) = delete;
    Sorted& operator=(const Sorted&) = delete;
    ~Sorted() {
        for (auto& c : candidates) {
            FcCharSetDestroy(c.charset);
        }
    }
};

using SortKey = std::tuple<std::string, bool, int, Generic>;

// The caches of one thread, used without locks. An FT_Face may not be used by two threads at once,
// so the faces must stay on the thread that opened them.
struct State {
    std::map<SortKey, std::unique_ptr<Sorted>> sorted;
    // (sorted list, character) -> face; null when no face has it.
    std::unordered_map<std::uint64_t, std::shared_ptr<const SystemFace>> chosen;
    // Opened faces by file and index, shared by every font that uses them.
    std::map<std::pair<std::string, int>, std::shared_ptr<const SystemFace>> faces;
};

State& state() {
    thread_local State s;
    return s;
}

// The weights asked of system faces: light only for thin display text,
// regular for the light body weights too (an extra-light system face reads
// far fainter than a face at 300 to 350), then semibold, bold and heavier.
int weight_class(double weight) {
    // The bounds are half-open: 249 gives 300, 250 and 549 give 400, 550 gives 600, 650 gives 700
    // and 750 gives 800. Folding weights into classes also keeps the number of sorted lists per
    // language small.
    if (weight < 250) {
        return 300;
    }
    if (weight < 550) {
        return 400;
    }
    if (weight < 650) {
        return 600;
    }
    return weight < 750 ? 700 : 800;
}

// Builds the candidate list of one key, keeping fontconfig's order from the closest face to the
// farthest. When fontconfig gives no set the list is empty, and `face_for` caches it like any
// other.
std::unique_ptr<Sorted> sort(const SortKey& key) {
    const auto& [language, emoji, weight, generic] = key;
    auto out = std::make_unique<Sorted>();
    FcPattern* pattern = FcPatternCreate();
    const char* family = emoji ? "emoji" : (generic == Generic::mono ? "monospace" : "sans-serif");
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (emoji) {
        // Colour and the emoji tag are preferences, not filters: they move colour emoji faces to
        // the front, and others can still follow.
        FcPatternAddBool(pattern, FC_COLOR, FcTrue);
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("und-zsye"));
    } else if (!language.empty()) {
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    }
    // Fontconfig has a weight scale of its own: OpenType 400 becomes 80 and 700 becomes 200.
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The FcTrue asks for trimming: a face that adds no character to those sorted before it is
    // dropped, which keeps the walk in `face_for` short.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (set == nullptr) {
        return out;
    }
    FcCharSet* empty = FcCharSetCreate();
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        FcBool outline = FcFalse;
        FcBool colour = FcFalse;
        // A property the pattern lacks leaves its variable false, so a face that states neither
        // outline nor colour is skipped. Colour bitmap faces pass on colour alone.
        FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
        FcPatternGetBool(font, FC_COLOR, 0, &colour);
        // Bitmap faces of the X server's kind cannot be shaped or scaled.
        if (!outline && !colour) {
            continue;
        }
        // Both results point into the pattern, so the candidate must take its copies before the
        // set is destroyed below.
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // A copy of our own: the sorted set's character sets live in
        // fontconfig's caches, which Qt's font database may close first.
        out->candidates.push_back(
            {reinterpret_cast<const char*>(file), index, FcCharSetUnion(charset, empty)});
    }
    FcCharSetDestroy(empty);
    FcFontSetDestroy(set);
    return out;
}

// Opens a file and index at most once per thread. A failure is stored as null, so a file that
// cannot be read is not tried again for each new character.
std::shared_ptr<const SystemFace> open(const Candidate& candidate) {
    auto& s = state();
    const auto key = std::make_pair(candidate.file, candidate.index);
    if (const auto it = s.faces.find(key); it != s.faces.end()) {
        return it->second;
    }
    // HarfBuzz reads the tables from the mapped file: a CJK face's outlines
    // run to megabytes, which copies would keep on the heap.
    std::shared_ptr<const SystemFace> face;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(candidate.file.c_str());
    // The low 16 bits are the face's place in a collection, the bits above a variable font's named
    // instance: 0x20001 is instance 2 of face 1. HarfBuzz gets the place alone, FreeType below the
    // whole index.
    hb_face_t* hb = blob != nullptr ? hb_face_create(blob, candidate.index & 0xFFFF) : nullptr;
    // The HarfBuzz face holds its own reference to the blob, so ours can go now. HarfBuzz's
    // destroy calls accept null, which lets the failed paths run through here unchecked.
    hb_blob_destroy(blob);
    FT_Face ft = nullptr;
    // For data it cannot read HarfBuzz gives an empty face, not null, so the glyph count is what
    // tells success.
    if (hb != nullptr && hb_face_get_glyph_count(hb) > 0 &&
        FT_New_Face(typography::freetype_library(), candidate.file.c_str(), candidate.index, &ft) ==
            0) {
        // The new SystemFace owns both handles from here; the other branch has only the HarfBuzz
        // one to release.
        face = std::make_shared<SystemFace>(ft, hb, candidate.file);
    } else {
        hb_face_destroy(hb);
    }
    s.faces.emplace(key, face);
    return face;
}

// Arrows, checks, stars and the like: the characters faces draw at sizes
// and weights of their own choosing, unlike letters.
bool is_symbol(char32_t c) {
    // Arrows and the plus sign are math symbols, checks and stars other symbols; currency signs
    // and punctuation belong to neither and are treated as letters.
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_MATH_SYMBOL || type == U_OTHER_SYMBOL;
}

// Beside the text around it a symbol should hold at least this share of the
// ink of the face's own "x": some faces draw arrows at a third of it (small
// and thin), which reads as a gap in the line; full faces hold over half.
constexpr double LEAST_INK_OF_X = 0.45;

// With an "x" covering 0.10 of the em square the bound is 0.045: an arrow at 0.03 is faint, one at
// 0.05 is not. A face whose "x" cannot be measured gives nothing to compare with, so none of its
// symbols counts as faint.
bool faint(const SystemFace& face, char32_t c) {
    const double x = face.ink(U'x');
    return x > 0 && face.ink(c) < LEAST_INK_OF_X * x;
}

}  // namespace

// Takes ownership of both handles. The units per em are held to at least 1 because `ink` divides
// by them.
SystemFace::SystemFace(FT_Face ft, hb_face_t* hb, std::string file)
    : ft_(ft),
      hb_(hb),
      upem_(std::max(1u, hb_face_get_upem(hb_))),
      file_(std::move(file)),
      bitmaps_(FT_HAS_COLOR(ft) && hb_ot_color_has_png(hb_)),
      layers_(FT_HAS_COLOR(ft) && hb_ot_color_has_layers(hb_)) {}

SystemFace::~SystemFace() {
    hb_face_destroy(hb_);
    FT_Done_Face(ft_);
}

bool SystemFace::has(char32_t c) const {
    // Glyph 0 is the missing-glyph box, so it means the face lacks the character.
    return FT_Get_Char_Index(ft_, c) != 0;
}

// The glyph's area as a share of the em square, which makes faces of different units comparable.
// Gives 0 when the character is absent, fails to load or is not an outline. Although const, it
// overwrites the face's one glyph slot, so a glyph loaded earlier must be used up first.
double SystemFace::ink(char32_t c) const {
    const FT_UInt glyph = FT_Get_Char_Index(ft_, c);
    // FT_LOAD_NO_SCALE leaves the points in font units, the unit the division by the em at the end
    // counts on.
    if (glyph == 0 ||
        FT_Load_Glyph(ft_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        ft_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return 0;
    }
    // The outline's signed area by the shoelace formula, its curves cut into
    // short lines: outer contours and their counters run opposite ways.
    struct Walk {
        FT_Vector at{};
        double twice_area = 0;
        void line(double x, double y) {
            // Each edge adds its cross product. A square of side 100 walked from the origin adds
            // 0, 10000, 10000 and 0; half of 20000 is its area, which in an em of 1000 is a share
            // of 0.01.
            twice_area += static_cast<double>(at.x) * y - x * static_cast<double>(at.y);
            at.x = static_cast<FT_Pos>(x);
            at.y = static_cast<FT_Pos>(y);
        }
    } walk;
    constexpr int STEPS = 8;
    FT_Outline_Funcs funcs{};
    // A jump to a new contour adds no area. FreeType closes each contour back to its start itself,
    // so no closing edge is needed here. Returning 0 lets the decomposition go on.
    funcs.move_to = [](const FT_Vector* to, void* user) {
        static_cast<Walk*>(user)->at = *to;
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user) {
        static_cast<Walk*>(user)->line(to->x, to->y);
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
        auto& w = *static_cast<Walk*>(user);
        // Copied first, because `line` moves `at` on every step while the formula needs the
        // curve's own start. The loop begins at 1 since the start is already counted, and t = 1
        // lands on the end point.
        const FT_Vector from = w.at;
        for (int i = 1; i <= STEPS; ++i) {
            const double t = static_cast<double>(i) / STEPS;
            const double u = 1 - t;
            w.line(u * u * from.x + 2 * u * t * control->x + t * t * to->x,
                   u * u * from.y + 2 * u * t * control->y + t * t * to->y);
        }
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* user) {
        auto& w = *static_cast<Walk*>(user);
        // As in the quadratic case, the start has to be kept apart from the moving point.
        const FT_Vector from = w.at;
        for (int i = 1; i <= STEPS; ++i) {
            const double t = static_cast<double>(i) / STEPS;
            const double u = 1 - t;
            w.line(u * u * u * from.x + 3 * u * u * t * a->x + 3 * u * t * t * b->x +
                       t * t * t * to->x,
                   u * u * u * from.y + 3 * u * u * t * a->y + 3 * u * t * t * b->y +
                       t * t * t * to->y);
        }
        return 0;
    };
    if (FT_Outline_Decompose(&ft_->glyph->outline, &funcs, &walk) != 0) {
        return 0;
    }
    const double em = static_cast<double>(upem_);
    // TrueType and PostScript outlines wind in opposite directions, so the sign says nothing about
    // the amount of ink.
    return std::abs(walk.twice_area) / 2 / (em * em);
}

bool SystemFace::colour(std::uint32_t glyph) const {
    // A face with bitmaps answers yes for any glyph, so `picture` may still come back empty for
    // one; layers are counted glyph by glyph.
    return bitmaps_ ||
           (layers_ && hb_ot_color_glyph_get_layers(hb_, glyph, 0, nullptr, nullptr) > 0);
}

// Draws the glyph at `pixels` per em and gives the image with its offset from the pen position on
// the baseline. Each failure, and a glyph without colour pixels, gives an empty Picture. Like
// `ink`, it changes the face's size or glyph slot despite being const.
SystemFace::Picture SystemFace::picture(std::uint32_t glyph, double pixels) const {
    if (pixels <= 0) {
        return {};
    }
    // The size FreeType really renders at: the asked one for a scalable face, where 72 dpi makes a
    // point one pixel, or the chosen strike's own.
    double drawn = pixels;
    if (!FT_IS_SCALABLE(ft_) && ft_->num_fixed_sizes > 0) {
        // Bitmap strikes: the smallest at least as large as asked (scaled
        // down), else the largest (scaled up).
        int best = 0;
        // Works for strikes in any order. With 32, 64 and 128, asking for 50 moves from 32 to 64
        // and stays there; asking for 200 climbs to 128. The sizes are 26.6 fixed point, hence the
        // 64.
        for (int i = 1; i < ft_->num_fixed_sizes; ++i) {
            const double have = ft_->available_sizes[i].y_ppem / 64.0;
            const double chosen = ft_->available_sizes[best].y_ppem / 64.0;
            if ((chosen < pixels && have > chosen) || (have >= pixels && have < chosen)) {
                best = i;
            }
        }
        if (FT_Select_Size(ft_, best) != 0) {
            return {};
        }
        drawn = ft_->available_sizes[best].y_ppem / 64.0;
    } else if (FT_Set_Char_Size(ft_, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72,
                                72) != 0) {
        return {};
    }
    if (FT_Load_Glyph(ft_, glyph, FT_LOAD_COLOR) != 0) {
        return {};
    }
    FT_GlyphSlot slot = ft_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return {};
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    // A plain outline renders as grey coverage, not BGRA, and drops out here, as does a glyph with
    // no pixels, such as a space.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
        return {};
    }
    // FreeType's BGRA is premultiplied, byte for byte Qt's ARGB32 here.
    const QImage strike(bitmap.buffer, static_cast<int>(bitmap.width),
                        static_cast<int>(bitmap.rows), bitmap.pitch,
                        QImage::Format_ARGB32_Premultiplied);
    const double k = pixels / drawn;
    Picture out;
    // FreeType counts the top upwards from the baseline while Qt's y runs down, hence the minus. A
    // 128 strike asked for at 64 has k = 0.5, so a top of 100 becomes -50.
    out.offset = QPointF(slot->bitmap_left * k, -slot->bitmap_top * k);
    if (std::abs(k - 1) < 1e-3) {
        // `strike` only wraps the slot's buffer, which the next glyph load reuses, so the picture
        // needs a deep copy.
        out.image = strike.copy();
    } else {
        // At least one pixel each way: a thin glyph scaled far down would round to 0 and leave a
        // null image.
        const int w = std::max(1, static_cast<int>(std::lround(bitmap.width * k)));
        const int h = std::max(1, static_cast<int>(std::lround(bitmap.rows * k)));
        out.image = strike.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return out;
}

// Two cached steps: the request's key finds or builds a sorted list, then the list and character
// find or make the choice. Null means that no candidate could be opened and has the character.
std::shared_ptr<const SystemFace> face_for(char32_t c, const Request& request) {
    auto& s = state();
    // `sort` ignores the language for emoji, so leaving it out of the key lets one list serve them
    // all.
    const SortKey key{request.emoji ? std::string() : request.language, request.emoji,
                      weight_class(request.weight), request.generic};
    auto it = s.sorted.find(key);
    if (it == s.sorted.end()) {
        auto made = sort(key);
        // The count before insertion: 0, 1, 2 and so on. Lists are not removed, so no id comes
        // twice.
        made->id = static_cast<std::uint32_t>(s.sorted.size());
        it = s.sorted.emplace(key, std::move(made)).first;
    }
    const Sorted& sorted = *it->second;
    // The list's id fills the high half and the code point the low one: list 2 with U+2192 gives
    // 0x200002192.
    const std::uint64_t lookup = (static_cast<std::uint64_t>(sorted.id) << 32) | c;
    if (const auto found = s.chosen.find(lookup); found != s.chosen.end()) {
        return found->second;
    }
    std::shared_ptr<const SystemFace> chosen;
    std::shared_ptr<const SystemFace> first_faint;
    const bool symbol = !request.emoji && is_symbol(c);
    for (const Candidate& candidate : sorted.candidates) {
        // This test needs no open file, so only faces said to have the character are opened; `has`
        // then checks that against the font itself.
        if (!FcCharSetHasChar(candidate.charset, c)) {
            continue;
        }
        auto face = open(candidate);
        if (!face || !face->has(c)) {
            continue;
        }
        // A faint symbol holds its face back while later candidates are tried. Letters and emoji
        // take the first face that has them.
        if (symbol && faint(*face, c)) {
            if (!first_faint) {
                first_faint = std::move(face);
            }
            continue;
        }
        chosen = std::move(face);
        break;
    }
    if (!chosen) {
        // Every face draws it faint: the first of them still draws it.
        chosen = std::move(first_faint);
    }
    // A null outcome is stored too, so a character without a face costs one full walk per list.
    s.chosen.emplace(lookup, chosen);
    return chosen;
}

// Chooses whose forms the shared Han characters take. Kana anywhere settles it as Japanese, even
// beside hangul, and hangul alone as Korean; text without either, such as 漢字, leaves it to the
// system's locale, and any other language there gives simplified.
Han han_reading(const QString& text) {
    bool kana = false;
    bool hangul = false;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        kana = kana || (u >= 0x3040 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF);
        hangul = hangul || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0x1100 && u <= 0x11FF) ||
                 (u >= 0x3130 && u <= 0x318F);
    }
    if (kana) {
        return Han::japanese;
    }
    if (hangul) {
        return Han::korean;
    }
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
        case QLocale::Japanese:
            return Han::japanese;
        case QLocale::Korean:
            return Han::korean;
        case QLocale::Chinese:
            // Asked before the script, since a Hong Kong locale can also be in Traditional Han and
            // would then be taken for `traditional`.
            if (locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao) {
                return Han::hong_kong;
            }
            return locale.territory() == QLocale::Taiwan ||
                           locale.script() == QLocale::TraditionalHanScript
                       ? Han::traditional
                       : Han::simplified;
        default:
            return Han::simplified;
    }
}

// The language to prefer in a face search, read from the character's script. An empty string,
// which failures give too, states no preference: `sort` then adds no language to its pattern.
std::string language_of(char32_t c, Han han) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    if (U_FAILURE(status)) {
        return {};
    }
    switch (script) {
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED:
        case USCRIPT_UNKNOWN:
        case USCRIPT_LATIN:
            return {};
        case USCRIPT_HAN:
            // Han alone does not tell the language, so the reading given by the caller decides.
            switch (han) {
                case Han::japanese:
                    return "ja";
                case Han::korean:
                    return "ko";
                case Han::traditional:
                    return "zh-tw";
                case Han::hong_kong:
                    return "zh-hk";
                case Han::simplified:
                    return "zh-cn";
            }
            return "zh-cn";
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
            return "ja";
        case USCRIPT_HANGUL:
            return "ko";
        default:
            break;
    }
    // The script's most likely language ("und-Cyrl" is Russian), asked of
    // ICU once per script.
    thread_local std::unordered_map<int, std::string> likely_languages;
    if (const auto it = likely_languages.find(script); it != likely_languages.end()) {
        return it->second;
    }
    std::string language;
    if (const char* name = uscript_getShortName(script); name != nullptr) {
        icu::Locale likely = icu::Locale::forLanguageTag(std::string("und-") + name, status);
        likely.addLikelySubtags(status);
        if (U_SUCCESS(status) && std::string_view(likely.getLanguage()) != "und") {
            language = likely.getLanguage();
        }
    }
    // An empty answer is kept as well, so a script ICU cannot place is asked about once per
    // thread.
    return likely_languages.emplace(script, language).first->second;
}

// Decides for a whole cluster, its base first. U+2764 alone is text, with U+FE0F after it an
// emoji; U+1F600 is an emoji alone, but text with U+FE0E, which wins over any other mark.
bool is_emoji(const char32_t* points, std::size_t count) {
    if (count == 0) {
        return false;
    }
    const auto base = static_cast<UChar32>(points[0]);
    bool text = false;
    bool picture = false;
    for (std::size_t i = 1; i < count; ++i) {
        text = text || points[i] == 0xFE0E;
        // The emoji variation selector, the keycap, a skin tone.
        picture = picture || points[i] == 0xFE0F || points[i] == 0x20E3 ||
                  (points[i] >= 0x1F3FB && points[i] <= 0x1F3FF);
    }
    if (text) {
        return false;
    }
    // The base must be able to be an emoji, or a stray selector after a letter would make one.
    // Digits can, which is how keycaps pass.
    if (picture && u_hasBinaryProperty(base, UCHAR_EMOJI)) {
        return true;
    }
    return u_hasBinaryProperty(base, UCHAR_EMOJI_PRESENTATION) != 0;
}

bool is_ignorable(char32_t c) {
    // True of joiners, variation selectors and the soft hyphen, which need no visible glyph even
    // in a face that lacks them.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

// Fontconfig's answer for a colour "emoji" face, or null when it answers a
// face without colour. The caller destroys it.
static FcPattern* colour_emoji_match() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
    FcPatternAddBool(pattern, FC_COLOR, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcBool colour = FcFalse;
    // Fontconfig answers with the nearest face even when none has colour, so the answer has to be
    // checked.
    if (match != nullptr &&
        (FcPatternGetBool(match, FC_COLOR, 0, &colour) != FcResultMatch || !colour)) {
        FcPatternDestroy(match);
        return nullptr;
    }
    return match;
}

// Asked of fontconfig once per thread; empty when there is no colour emoji face.
QString emoji_family() {
    thread_local const QString family = [] {
        FcPattern* match = colour_emoji_match();
        QString name;
        FcChar8* found = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch) {
            // `found` points into the match, so the name is copied before the match is destroyed.
            name = QString::fromUtf8(reinterpret_cast<const char*>(found));
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
        return name;
    }();
    return family;
}

// The largest strike's row height over its size per em: 128 rows at 109 per em give about 1.17. A
// scalable face, a missing one and each failure give 1, which changes nothing as a factor.
double emoji_larger_than_qt() {
    thread_local const double larger = [] {
        FcPattern* match = colour_emoji_match();
        double out = 1;
        FcChar8* file = nullptr;
        int index = 0;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            (void)FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FT_Face ft = nullptr;
            if (FT_New_Face(typography::freetype_library(), reinterpret_cast<const char*>(file),
                            index, &ft) == 0) {
                if (!FT_IS_SCALABLE(ft) && ft->num_fixed_sizes > 0) {
                    // Both draw from the largest strike for text sizes.
                    int best = 0;
                    for (int i = 1; i < ft->num_fixed_sizes; ++i) {
                        if (ft->available_sizes[i].y_ppem > ft->available_sizes[best].y_ppem) {
                            best = i;
                        }
                    }
                    const double per_em = ft->available_sizes[best].y_ppem / 64.0;
                    // The height is in whole pixels, unlike the 26.6 size above, so it is not
                    // divided by 64.
                    const double rows = ft->available_sizes[best].height;
                    if (per_em > 0 && rows > 0) {
                        out = rows / per_em;
                    }
                }
                FT_Done_Face(ft);
            }
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
        return out;
    }();
    return larger;
}

// Sizes of this thread's caches; the last two also count entries stored as null.
Counts counts() {
    const auto& s = state();
    return {s.sorted.size(), s.chosen.size(), s.faces.size()};
}

}  // namespace quenlo::ui::typography::fallback
