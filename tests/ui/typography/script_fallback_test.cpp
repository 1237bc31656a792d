// Text in any script: characters the embedded faces lack come from the
// system's faces (the packages deps/debian.txt lists: DejaVu, Noto CJK,
// Noto Color Emoji), are shaped in their own runs and drawn with the rest.
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QTextLayout>

#include "ui/design/habitat.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/glyph_cache.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/typography/embedded_fonts.hpp"
#include "ui/typography/fallback.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::typography {
namespace {

namespace habitat = design::habitat;
namespace views = design::views;

// Shared by the shaping, lookup, wrapping and editor tests. It puts Cyrillic, Greek, Han, kana,
// Vietnamese, emoji, marks and arrows in one line, so a single shape call has to change faces
// several times. The spaces between the words matter too: a run of nothing but spaces is excused
// from the ink check.
const QString MIXED = QStringLiteral(u"Привет Γειά 你好 こんにちは Tiếng Việt 😀🎉 ✓ ★ → ←");

// A run: neighbouring glyphs of one face (the face's own files or one
// system face), as the shaper made them.
struct FaceRun {
    std::uint8_t subset = 0;
    bool system = false;
    bool colour = false;
    // Edges in points from the start of the line, before the 4-point margin that draw() adds.
    // ink_between() puts that margin back.
    double left = 0;
    double right = 0;
    std::vector<std::uint32_t> ids;
    // The first unit of each glyph's characters.
    QString chars;
};

// Splits a shaped line wherever the glyph's subset changes. That number alone marks the border, so
// a run's system and colour flags are those of its first glyph. With subsets 0, 0, 5 at x 0, 9, 18
// and a shaped width of 27, the runs are 0 to 18 and 18 to 27. Empty text gives no runs, so
// callers check before they use front() or back().
std::vector<FaceRun> runs_of(const Font& font, const QString& text) {
    const GlyphRun shaped = font.shape(text);
    std::vector<FaceRun> runs;
    for (std::size_t i = 0; i < shaped.glyphs.size(); ++i) {
        const Glyph& g = shaped.glyphs[i];
        // A glyph ends where the next begins, and the last one ends at the shaped width, so
        // tracking or kerning in the positions is included. The bound is written as i + 1 because
        // the index is unsigned.
        const double next = i + 1 < shaped.glyphs.size() ? shaped.glyphs[i + 1].x : shaped.width;
        if (runs.empty() || runs.back().subset != g.subset) {
            runs.push_back({g.subset, font.from_system(g), g.colour, g.x, next, {}, {}});
        }
        runs.back().right = next;
        runs.back().ids.push_back(g.id);
        // The cluster is used as a UTF-16 index into the text. For a character above U+FFFF this
        // takes just the high surrogate, so chars is not readable text, but it is enough to tell
        // spaces from drawn characters.
        runs.back().chars += text.at(g.cluster);
    }
    return runs;
}

// Registers the faces afresh for each test and puts a manual clock behind the layers. The habitat
// and the clock are global state, so TearDown has to put both back.
class ScriptFallback : public testing::Test {
  protected:
    void SetUp() override {
        // The returned optional carries an error message, so an empty one means success. The
        // assertion ends the test here, before anything is measured in the wrong faces.
        ASSERT_FALSE(register_fonts().has_value());
        layer::set_clock(clock_);
    }
    void TearDown() override {
        // Tests that choose no habitat draw in the current one. Leaving the last habitat of a loop
        // in place would change the faces they measure.
        habitat::set_current(habitat::of("jelly"));
        layer::set_clock(nullptr);
    }

    // The text drawn by a text layer at `scale` pixels per point, in black
    // on transparent, a line high and as wide as the text.
    QImage draw(const QString& text, const TextStyle& style, double scale = 1,
                std::optional<double> turn = std::nullopt) {
        auto root = layer::Layer::make();
        root->set_anchor({0, 0});
        auto line = layer::TextLayer::make();
        line->set_style(style);
        line->set_text(text);
        line->set_color(Qt::black);
        const QSizeF size = line->measure();
        // The 8 extra pixels are a margin of 4 on each side, matching the frame's origin at (4,
        // 4). Rounding up keeps the last fraction of a glyph: a text 100.3 wide gets 101 + 8 =
        // 109. ink_between() relies on the same 4, so the two change together.
        const QSize pixels(static_cast<int>(std::ceil(size.width())) + 8,
                           static_cast<int>(std::ceil(size.height())) + 8);
        root->set_bounds({0, 0, double(pixels.width()), double(pixels.height())});
        line->set_frame({4, 4, size.width(), size.height()});
        // The transform is set just when a turn is asked for, so upright text is drawn by a layer
        // whose transform was never touched.
        if (turn) {
            line->set_transform(layer::Transform3D::rotation_z(*turn));
        }
        root->add(line);
        return layer::render_image(*root, pixels, scale);
    }

    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
};

// Ink (alpha over half) between two x positions of a drawn line, and how
// much of it is coloured rather than grey.
struct Ink {
    int pixels = 0;
    int coloured = 0;
};
// Turns run edges in points into pixel columns by adding the 4-point margin, then scaling. A run
// from 10 to 20 at scale 2 covers columns 28 up to, but not including, 48. The edges round
// outwards and are clamped to the image, so a caller may pass a right edge beyond the picture.
Ink ink_between(const QImage& image, double left, double right, double scale) {
    Ink ink;
    const int from = std::max(0, static_cast<int>(std::floor((4 + left) * scale)));
    const int to = std::min(image.width(), static_cast<int>(std::ceil((4 + right) * scale)));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < to; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128) {
                ++ink.pixels;
                // Saturation alone is not enough, because an almost black pixel can be fully
                // saturated: (3, 0, 0) has saturation 255 but value 3. The floor on value keeps
                // such dark edge pixels out of the coloured count.
                if (c.hsvSaturation() > 80 && c.value() > 60) {
                    ++ink.coloured;
                }
            }
        }
    }
    return ink;
}

TEST_F(ScriptFallback, AMixedLineShapesAndDrawsInEveryHabitatsFaces) {
    for (const habitat::Habitat* h : habitat::all()) {
        habitat::set_current(*h);
        for (std::uint8_t face = 0; face < 3; ++face) {
            // The face is cast to int because a uint8_t would be streamed as a character rather
            // than a number.
            SCOPED_TRACE(testing::Message() << h->key << " face " << int(face));
            TextStyle style;
            style.face = face;
            style.size = 18;
            style.line_height = 26;
            const auto font = style.font();
            // Without this check the rest could pass while measuring a substitute for an embedded
            // face that had failed to load.
            ASSERT_FALSE(font->is_fallback());
            const auto runs = runs_of(*font, MIXED);
            const QImage image = draw(MIXED, style);
            bool emoji = false;
            for (const FaceRun& run : runs) {
                for (const std::uint32_t id : run.ids) {
                    // Glyph id 0 is the font's "not defined" box, so a nonzero id proves that the
                    // chosen face really has the character.
                    EXPECT_NE(id, 0u) << "a missing glyph in run of subset " << int(run.subset);
                }
                // Runs of only spaces draw nothing; every other run inks.
                if (!run.chars.trimmed().isEmpty()) {
                    EXPECT_GT(ink_between(image, run.left, run.right, 1).pixels, 10)
                        << "run at " << run.left;
                }
                if (run.colour) {
                    emoji = true;
                    const Ink ink = ink_between(image, run.left, run.right, 1);
                    // More than a quarter of the emoji's ink must be coloured, not all of it,
                    // since a picture may have dark or grey parts. Its ink was already found to be
                    // above 10 pixels, so the comparison is not between zeros.
                    EXPECT_GT(ink.coloured, ink.pixels / 4) << "emoji drawn grey";
                }
            }
            // Guards the colour check inside the loop, which would pass silently if no run had
            // been marked as colour.
            EXPECT_TRUE(emoji);
            EXPECT_TRUE(
                std::any_of(runs.begin(), runs.end(), [](const FaceRun& r) { return r.system; }));
        }
    }
}

TEST_F(ScriptFallback, LatinTextTakesOnlyTheEmbeddedFace) {
    TextStyle style;
    style.size = 15;
    const auto font = style.font();
    // The counters are not reset between tests, so the test compares their values before and after
    // shaping. Equal values show that plain and accented Latin never went to the system search.
    const auto before = fallback::counts();
    for (const QString& text : {QStringLiteral("The quick brown fox, 84 % charged."),
                                QStringLiteral(u"Łódź, Ærøskøbing, Çağlayan, café, naïve"),
                                QStringLiteral(u"cafe\u0301 and re\u0301sume\u0301")}) {
        SCOPED_TRACE(text.toStdString());
        const GlyphRun shaped = font->shape(text);
        for (const Glyph& g : shaped.glyphs) {
            EXPECT_FALSE(font->from_system(g));
            EXPECT_FALSE(g.colour);
            EXPECT_NE(g.id, 0u);
        }
    }
    const auto after = fallback::counts();
    EXPECT_EQ(after.sorts, before.sorts);
    EXPECT_EQ(after.lookups, before.lookups);
}

TEST_F(ScriptFallback, VietnameseDrawsWithTheEmbeddedFacesThatHaveIt) {
    const QString text =
        QStringLiteral(u"Tiếng Việt: Đường phố Hà Nội rất đẹp, ở đây có nhiều người.");
    // Asks the embedded data itself whether a family ships a "vietnamese" subset. The expectation
    // below then follows the bundled files and needs no list of habitats.
    const auto embeds = [](std::string_view family) {
        const auto blobs = embedded_fonts::variable();
        return std::any_of(blobs.begin(), blobs.end(), [&](const embedded_fonts::Blob& b) {
            return b.family == family && b.subset == "vietnamese";
        });
    };
    int covered = 0;
    int stood_in = 0;
    for (const habitat::Habitat* h : habitat::all()) {
        habitat::set_current(*h);
        for (std::uint8_t face = 0; face < 3; ++face) {
            const std::string_view family = h->fonts.faces[face].data;
            SCOPED_TRACE(testing::Message() << h->key << " face " << int(face) << " " << family);
            TextStyle style;
            style.face = face;
            style.size = 16;
            const auto font = style.font();
            const bool own = embeds(family);
            // Counts pairs of habitat and face, not habitats: one habitat whose three faces have
            // the subset adds 3.
            covered += own ? 1 : 0;
            for (const Glyph& g : font->shape(text).glyphs) {
                EXPECT_NE(g.id, 0u) << "a missing glyph at " << g.cluster;
                const int c = text.at(g.cluster).unicode();
                if (own) {
                    EXPECT_FALSE(font->from_system(g)) << "a stand-in for U+" << std::hex << c;
                } else if (font->from_system(g)) {
                    // Another bundled family of the kind, never the desktop's.
                    EXPECT_TRUE(font->stand_in(g).starts_with("embedded "))
                        << font->stand_in(g) << " for U+" << std::hex << c;
                    ++stood_in;
                }
            }
        }
    }
    // Most habitats' faces carry Vietnamese (fetched by scripts/setup.d/fonts);
    // the others take it from a bundled family of their kind.
    EXPECT_GE(covered, 8);
    EXPECT_GT(stood_in, 0);

    // The editable fields' instances carry it too.
    ASSERT_FALSE(register_editable().has_value());
    for (const habitat::Habitat* h : habitat::all()) {
        habitat::set_current(*h);
        if (!embeds(h->fonts.faces[1].data)) {
            continue;
        }
        SCOPED_TRACE(h->key);
        TextStyle style;
        style.face = 1;
        style.size = 16;
        // A QTextLayout has no glyph runs until a line is laid out between beginLayout() and
        // endLayout(). No width is set on the line, so it takes the whole text.
        QTextLayout layout(text, editing_font(style));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            EXPECT_TRUE(run.rawFont().familyName().startsWith(QStringLiteral("Quenlo Edit")))
                << run.rawFont().familyName().toStdString();
        }
    }
}

TEST_F(ScriptFallback, LookupsAreMadeOncePerCharacter) {
    TextStyle style;
    style.size = 14;
    style.weight = 500;
    const auto font = style.font();
    const GlyphRun first = font->shape(MIXED);
    // Taken after the first shaping, so the searches that one needs are left out. The three
    // repeats must then add no sort, lookup or face, and must give the same glyph count and width
    // as the first.
    const auto made = fallback::counts();
    for (int i = 0; i < 3; ++i) {
        const GlyphRun again = font->shape(MIXED);
        ASSERT_EQ(again.glyphs.size(), first.glyphs.size());
        EXPECT_DOUBLE_EQ(again.width, first.width);
    }
    const auto after = fallback::counts();
    EXPECT_EQ(after.sorts, made.sorts);
    EXPECT_EQ(after.lookups, made.lookups);
    EXPECT_EQ(after.faces, made.faces);
}

// The reading passed in decides the language just for Han: the same 你 asks for zh-cn, ja or zh-tw.
// Kana, Hangul, Cyrillic, Greek and Hebrew name their own language though simplified is passed. A
// Vietnamese letter and a check mark give an empty string, meaning no language is asked for.
TEST_F(ScriptFallback, ScriptsAskForTheirLanguages) {
    using fallback::Han;
    struct Case {
        char32_t c;
        Han han;
        const char* language;
    };
    const Case cases[] = {
        {U'П', Han::simplified, "ru"},      {U'Γ', Han::simplified, "el"},
        {U'你', Han::simplified, "zh-cn"},  {U'你', Han::japanese, "ja"},
        {U'你', Han::traditional, "zh-tw"}, {U'こ', Han::simplified, "ja"},
        {U'한', Han::simplified, "ko"},     {U'ש', Han::simplified, "he"},
        {U'ế', Han::simplified, ""},        {U'✓', Han::simplified, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fallback::language_of(c.c, c.han), c.language) << std::uint32_t(c.c);
    }
    // The reading comes from the neighbours of the Han characters: kana beside them makes it
    // Japanese, Hangul makes it Korean.
    EXPECT_EQ(fallback::han_reading(QStringLiteral(u"漢字とかな")), Han::japanese);
    EXPECT_EQ(fallback::han_reading(QStringLiteral(u"漢字 한글")), Han::korean);
}

// The choice is made for a whole cluster, not for its first character. ❤ alone is text and becomes
// emoji with U+FE0F, while 😀 becomes text with U+FE0E. The digit 1 counts as emoji once the
// selector and the keycap mark follow it.
TEST_F(ScriptFallback, EmojiPresentationFollowsTheSelectors) {
    struct Case {
        // UTF-32, so the size handed to is_emoji() counts code points: 3 for the keycap and 2 for
        // the flag, which is a pair of regional indicators.
        std::u32string cluster;
        bool emoji;
    };
    const Case cases[] = {
        {U"😀", true},
        {U"✓", false},
        {U"❤", false},
        {U"❤\uFE0F", true},
        {U"1\uFE0F\u20E3", true},
        {U"😀\uFE0E", false},
        {U"👍🏽", true},
        {U"★", false},
        {U"🇫🇷", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fallback::is_emoji(c.cluster.data(), c.cluster.size()), c.emoji)
            << std::uint32_t(c.cluster[0]);
    }
}

TEST_F(ScriptFallback, HanReadsAsJapaneseBesideKana) {
    // The same character takes a different face beside kana: Noto CJK's
    // Japanese and Chinese faces draw 直 differently.
    TextStyle style;
    style.size = 40;
    const auto font = style.font();
    // Returns the face and glyph of the first character, the one both texts share. If no glyph
    // starts at cluster 0 it returns {0, 0}, which the id checks below turn into a failure.
    const auto id_of = [&](const QString& text) {
        const GlyphRun shaped = font->shape(text);
        for (const Glyph& g : shaped.glyphs) {
            if (g.cluster == 0) {
                return std::pair{g.subset, g.id};
            }
        }
        return std::pair<std::uint8_t, std::uint32_t>{0, 0};
    };
    const auto chinese = id_of(QStringLiteral(u"直"));
    const auto japanese = id_of(QStringLiteral(u"直す"));
    EXPECT_NE(chinese.second, 0u);
    EXPECT_NE(japanese.second, 0u);
    // Compares the subsets and not the glyph ids, because an id has meaning only inside its own
    // face: two faces may use one number for different shapes.
    EXPECT_NE(chinese.first, japanese.first);
}

TEST_F(ScriptFallback, PunctuationStaysWithTheFaceBeforeIt) {
    TextStyle style;
    style.size = 20;
    const auto font = style.font();
    for (const QString& text :
         {QStringLiteral(u"你好。"), QStringLiteral(u"直す。"), QStringLiteral(u"好的、谢谢。")}) {
        SCOPED_TRACE(text.toStdString());
        const auto runs = runs_of(*font, text);
        // The ideographic comma and full stop belong to no single script, so they could be looked
        // up on their own. A single run shows that they joined the face of the characters before
        // them.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs.front().system);
    }
    // After an emoji, a symbol takes its text form, not the emoji face.
    const auto runs = runs_of(*font, QStringLiteral(u"😀↔"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs.front().colour);
    EXPECT_FALSE(runs.back().colour);
}

TEST_F(ScriptFallback, SystemFacesFollowTheWeight) {
    const auto ink = [&](double weight) {
        TextStyle style;
        style.size = 30;
        style.weight = weight;
        const QImage image = draw(QStringLiteral(u"你好世界"), style);
        // The image's full width serves as the right edge. With the margin added it lies past the
        // picture, and ink_between() clamps it.
        return ink_between(image, 0, image.width(), 1).pixels;
    };
    // The heavy text needs over a fifth more ink, so a small difference in edges is not enough:
    // 500 pixels at weight 300 call for more than 600 at 800.
    EXPECT_GT(ink(800), ink(300) * 1.2);
}

// The ink of an outline as a share of the em, against the areas of the
// installed faces' own outlines (measured once with fontTools).
TEST_F(ScriptFallback, InkIsTheOutlinesShareOfTheEm) {
    const struct {
        char32_t c;
        fallback::Generic generic;
        const char* file;
        double ink;
    } cases[] = {
        {U'x', fallback::Generic::sans, "DejaVuSans.ttf", 0.1089},
        {U'o', fallback::Generic::sans, "DejaVuSans.ttf", 0.1283},
        {U'→', fallback::Generic::sans, "DejaVuSans.ttf", 0.0939},
        {U'x', fallback::Generic::mono, "NotoSansMono-Regular.ttf", 0.0999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto face = fallback::face_for(c.c, {.generic = c.generic});
        ASSERT_NE(face, nullptr);
        // The expected share belongs to one particular font file, so the file is checked before
        // the number is compared.
        ASSERT_TRUE(face->file().ends_with(c.file)) << face->file();
        // The tolerance is 3 % of the expected value, not a fixed amount: 0.1089 may be off by
        // about 0.0033.
        EXPECT_NEAR(face->ink(c.c), c.ink, c.ink * 0.03);
    }
}

// Noto Sans Mono, fontconfig's first monospaced face where it is installed,
// draws its arrows at a third of its letters' ink: beside monospaced text
// they read as gaps, so an arrow takes the next face that draws it fuller.
TEST_F(ScriptFallback, ASymbolPassesOverAFaceThatDrawsItFaint) {
    const fallback::Request mono{.generic = fallback::Generic::mono};
    const auto first = fallback::face_for(U'x', mono);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->file().ends_with("NotoSansMono-Regular.ttf")) << first->file();
    // Shows that this face does have the arrow, so choosing another one below is due to how it
    // draws the arrow and not to a missing glyph.
    ASSERT_TRUE(first->has(U'→'));
    for (const char32_t arrow : {U'→', U'←'}) {
        const auto face = fallback::face_for(arrow, mono);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->file().ends_with("NotoSansMono-Regular.ttf")) << face->file();
        EXPECT_GT(face->ink(arrow), 0.45 * face->ink(U'x'));
    }
    // Letters are never judged by their ink: the first face keeps them.
    EXPECT_EQ(fallback::face_for(U'ж', mono), first);
}

TEST_F(ScriptFallback, EmojiPicturesAreScaledToTheSize) {
    TextStyle style;
    // Changes the style captured from the test, so each call gives a font of the new size and
    // leaves that size in the style.
    const auto font = [&](double size) {
        style.size = size;
        return style.font();
    };
    for (const double size : {12.0, 24.0, 64.0}) {
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << size << " at " << scale);
            const auto f = font(size);
            const GlyphRun shaped = f->shape(QStringLiteral(u"😀"));
            ASSERT_EQ(shaped.glyphs.size(), 1u);
            ASSERT_TRUE(shaped.glyphs[0].colour);
            const auto picture = f->picture(shaped.glyphs[0], scale);
            ASSERT_FALSE(picture.image.isNull());
            // Picture sizes and offsets are in pixels, with y growing downwards from the baseline.
            // At size 24 and scale 2 the em is 48: the height must lie between 38.4 and 67.2, the
            // top above -28.8 and the bottom no higher than -4.8.
            const double em = size * scale;
            EXPECT_GT(picture.image.height(), em * 0.8);
            EXPECT_LT(picture.image.height(), em * 1.4);
            // It stands on the baseline: its top above, its bottom near.
            EXPECT_LT(picture.offset.y(), -em * 0.6);
            EXPECT_GT(picture.offset.y() + picture.image.height(), -em * 0.1);
            // The advance matches the picture's width.
            EXPECT_NEAR(shaped.width * scale, picture.image.width(), em * 0.35);
            // Its ink counts in the text's bounds.
            EXPECT_GT(f->ink_bounds(shaped).height(), size * 0.7);
        }
    }
}

TEST_F(ScriptFallback, TurnedTextDrawsItsEmojiToo) {
    TextStyle style;
    style.size = 24;
    style.line_height = 30;
    const QString text = QStringLiteral(u"Go 🎉");
    const auto font = style.font();
    const auto runs = runs_of(*font, text);
    // Comes before back(), which must not be called on an empty vector.
    ASSERT_FALSE(runs.empty());
    ASSERT_TRUE(runs.back().colour);
    for (const std::optional<double> turn : {std::optional<double>(), std::optional(0.02)}) {
        const QImage image = draw(text, style, 2, turn);
        // The search area is 2 points wider on each side, since a turned emoji no longer fits its
        // upright edges exactly. The scale of 2 must match the one given to draw().
        const Ink ink = ink_between(image, runs.back().left - 2, runs.back().right + 2, 2);
        EXPECT_GT(ink.coloured, 100) << (turn ? "turned" : "upright");
    }
}

TEST_F(ScriptFallback, WrappingAMixedLineKeepsEveryCharacterOnce) {
    TextStyle style;
    style.size = 14;
    const auto font = style.font();
    const QString text =
        MIXED + QStringLiteral(u" 日本語の文章は空白なしで続きます。🙂🙂🙂");
    // Spaces are removed here and from the joined lines, so a wrap may drop one at a break. Any
    // other character lost, doubled or moved still shows as a difference.
    QString expected = text;
    expected.remove(QLatin1Char(' '));
    const double full = font->width(text);
    // The widths run from one that holds few characters to one wider than the whole text, which
    // covers many breaks as well as none.
    for (const double width : {40.0, 90.0, 160.0, full / 2, full + 10}) {
        SCOPED_TRACE(width);
        const auto paragraph = views::paragraph::wrap(text, *font, 0, width);
        const auto pocket = design::views::text_lines::wrap(text, style, width);
        for (const auto& lines : {paragraph, pocket}) {
            QString joined;
            for (const QString& line : lines) {
                joined += line;
                // A line wider than the width is one grapheme too wide to break.
                if (font->width(line) > width + 0.5) {
                    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
                    // The finder starts at 0, so this step reaches the end of the first grapheme.
                    // The next call returns -1 just when no text follows, which proves that the
                    // line is a single grapheme.
                    graphemes.toNextBoundary();
                    EXPECT_EQ(graphemes.toNextBoundary(), -1) << line.toStdString();
                }
            }
            joined.remove(QLatin1Char(' '));
            EXPECT_EQ(joined, expected);
        }
    }
}

TEST_F(ScriptFallback, AnEllipsisCutsBetweenWholeCharacters) {
    TextStyle style;
    style.size = 14;
    const auto font = style.font();
    const auto width_of = [&](const QString& s) { return font->width(s); };
    const QString text = QStringLiteral(u"你好世界 👨‍👩‍👧 Привет мир");
    // Steps of 7 make the cut fall at many places, with a family emoji of several joined code
    // points in the way. The loop stops short of the full width, so the text never fits uncut.
    for (double width = 20; width < font->width(text); width += 7) {
        const QString cut = views::skin::cut_to(text, width, width_of);
        ASSERT_TRUE(cut.isEmpty() || cut.endsWith(QChar(0x2026)));
        EXPECT_LE(std::ceil(font->width(cut)), std::floor(width));
        // Takes off the ellipsis, which is one UTF-16 unit. An empty result, allowed when nothing
        // fits, is left as it is.
        const QString kept = cut.chopped(cut.isEmpty() ? 0 : 1);
        ASSERT_TRUE(text.startsWith(kept));
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        // The boundary is looked for in the full text, since the end of a cut string would always
        // count as one.
        graphemes.setPosition(kept.size());
        EXPECT_TRUE(graphemes.isAtBoundary()) << kept.size();
        for (const Glyph& g : font->shape(cut).glyphs) {
            EXPECT_NE(g.id, 0u) << cut.toStdString();
        }
    }
}

// Columns of the drawn line holding ink, in runs apart: the marks drawn
// side by side.
int marks_in(const QImage& image) {
    int marks = 0;
    bool inked = false;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = 0; y < image.height() && !any; ++y) {
            any = image.pixelColor(x, y).alpha() > 128;
        }
        marks += any && !inked ? 1 : 0;
        inked = any;
    }
    return marks;
}

// An ellipsis draws three dots in every habitat's faces, at the weights
// the views use: a face whose own crowds two together gives it up to a
// face that draws it, as it gives up a symbol it lacks.
TEST_F(ScriptFallback, AnEllipsisDrawsThreeDotsInEveryFace) {
    for (const habitat::Habitat* h : habitat::all()) {
        habitat::set_current(*h);
        for (std::uint8_t face = 0; face < 3; ++face) {
            for (const double weight : {360.0, 400.0, 600.0}) {
                SCOPED_TRACE(testing::Message()
                             << h->key << " face " << int(face) << " weight " << weight);
                TextStyle style;
                style.face = face;
                // A large size leaves room for whole empty columns between the dots, which
                // marks_in() needs in order to count them apart.
                style.size = 40;
                style.line_height = 48;
                style.weight = weight;
                EXPECT_EQ(marks_in(draw(QStringLiteral(u"…"), style)), 3);
            }
        }
    }
}

}  // namespace
}  // namespace quenlo::ui::typography

namespace quenlo::ui::typography {
namespace {

// The editable fields draw through Qt, whose own fontconfig fallback takes
// over where the static instances lack a character.
TEST_F(ScriptFallback, EditableFieldsFallBackThroughQt) {
    ASSERT_FALSE(register_editable().has_value());
    TextStyle style;
    style.size = 16;
    const QFont font = editing_font(style);
    QTextLayout layout(MIXED, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool emoji = false;
    bool han = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        for (const quint32 id : run.glyphIndexes()) {
            EXPECT_NE(id, 0u) << family.toStdString();
        }
        emoji = emoji || family.contains(QStringLiteral("Emoji"));
        han = han || family.contains(QStringLiteral("CJK"));
    }
    EXPECT_TRUE(emoji);
    EXPECT_TRUE(han);
    // Emoji DejaVu Sans also has (in black and white) come in colour too,
    // while the static instance keeps its letters and digits.
    QTextLayout smile(QStringLiteral(u"a😀1"), font);
    smile.beginLayout();
    smile.createLine();
    smile.endLayout();
    QStringList families;
    for (const QGlyphRun& run : smile.glyphRuns()) {
        families.push_back(run.rawFont().familyName());
    }
    // Exactly one emoji run is expected. The embedded instance may have one run or two, because
    // the letter and the digit stand on either side of the emoji.
    EXPECT_TRUE(families.filter(QStringLiteral("Emoji")).size() == 1)
        << families.join(", ").toStdString();
    EXPECT_TRUE(families.filter(QStringLiteral("Quenlo Edit")).size() >= 1);

    QTextEdit edit;
    edit.setFont(font);
    edit.setPlainText(QStringLiteral(u"好的 😀🎉"));
    edit.resize(240, 60);
    // grab() renders the widget without showing it, so this checks real painting and not just the
    // choice of faces. The loop below tests no alpha, because the field's plain background and
    // dark text are too grey to count.
    const QImage image = edit.grab().toImage();
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            coloured += c.hsvSaturation() > 80 && c.value() > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 40);
}

}  // namespace
}  // namespace quenlo::ui::typography
