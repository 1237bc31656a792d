/*
 * Checks the way from a text style to a font, and from there to widths, metrics, outlines and ink,
 * for the embedded faces and for the Qt fonts of editable fields. A style picks its face through
 * the current habitat, which is global, so tests set the habitat before asking for a font and the
 * fixture puts "jelly" back. Results are compared with independent measures where possible:
 * FreeType's own numbers, rendered pixels or text drawn by Qt. The editor tests must call
 * register_editable() first, since the fixture registers just the layers' faces.
 */
#include "ui/typography/typography.hpp"

#include <ft2build.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "ui/design/habitat.hpp"
#include "ui/typography/embedded_fonts.hpp"
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

namespace quenlo::ui::typography {
namespace {

namespace habitat = design::habitat;

class Typography : public testing::Test {
  protected:
    void SetUp() override {
        // Runs before each test because one of them replaces the registered faces with a mostly
        // unreadable set. Registering again brings the full set back.
        ASSERT_FALSE(register_fonts().has_value());
        habitat::set_current(habitat::of("jelly"));
    }
    void TearDown() override { habitat::set_current(habitat::of("jelly")); }
};

TEST_F(Typography, RegistersFourteenFacesSharingJellysData) {
    EXPECT_EQ(loaded_count(), 14u);
    EXPECT_NE(loaded("karla"), nullptr);
    EXPECT_EQ(loaded("no-such-family"), nullptr);
    // Registering again starts over and gives the same faces.
    EXPECT_FALSE(register_fonts().has_value());
    EXPECT_EQ(loaded_count(), 14u);
}

TEST_F(Typography, AFaceThatCannotBeReadIsNamedAndFallsBack) {
    // Begins with the WOFF2 signature but has no valid font behind it, so it gets past a look at
    // the first bytes and fails when it is decoded. The empty span below covers a face with no
    // data at all.
    const std::uint8_t junk[] = {'w', 'O', 'F', '2', 0, 1, 2, 3};
    std::span<const std::uint8_t> fraunces;
    for (const auto& blob : embedded_fonts::variable()) {
        if (blob.family == "fraunces" && blob.subset == "latin") {
            fraunces = blob.bytes;
        }
    }
    // One face loads, so the lookup does not start over from the embedded data.
    std::vector<FamilyData> families{{"fraunces", "Fraunces", {fraunces}},
                                     {"karla", "Karla", {std::span<const std::uint8_t>(junk)}},
                                     {"lexend", "Lexend", {std::span<const std::uint8_t>()}}};
    // The message names the faces that failed by their display names, in the order given, and
    // leaves out Fraunces, which loads.
    EXPECT_EQ(register_fonts_from(families),
              std::optional<std::string>("Could not load the fonts (Karla, Lexend)."));
    habitat::set_current(habitat::of("verazuv"));
    TextStyle style;
    style.face = 1;
    style.weight = 600;
    const auto font = style.font();
    EXPECT_TRUE(font->is_fallback());
    // The fallback font must still measure text, so a failed face does not collapse a layout to
    // zero width.
    EXPECT_GT(font->width(QStringLiteral("Karla")), 0);
}

// Weights 950 and 900 both draw at 800, the limit of this face, yet they are two font objects.
// Asking for 950 again returns the first, so the cache goes by the weight asked for and not the
// clamped one.
TEST_F(Typography, AxesAreClampedWhileTheCacheKeepsTheAskedWeight) {
    TextStyle style;
    style.face = 0;
    style.size = 20;
    style.weight = 950;
    const auto heavy = style.font();
    EXPECT_DOUBLE_EQ(heavy->weight(), 800);
    style.weight = 900;
    const auto other = style.font();
    EXPECT_DOUBLE_EQ(other->weight(), 800);
    EXPECT_NE(heavy.get(), other.get());
    style.weight = 950;
    EXPECT_EQ(style.font().get(), heavy.get());

    struct Case {
        double size;
        std::optional<double> optical;
        double want;
    };
    // Without an optical size the text size stands in for it, and either one is clamped to the
    // face's range. So 11.5 becomes 12 and 200 becomes 96, while an explicit 14 wins over size 20.
    const Case cases[] = {
        {11.5, std::nullopt, 12}, {200, std::nullopt, 96}, {20, 14.0, 14}, {20, 300.0, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TextStyle s;
        s.face = 0;
        s.size = c.size;
        s.optical_size = c.optical;
        EXPECT_EQ(s.font()->optical_size(), c.want);
    }
    TextStyle mono;
    mono.face = 2;
    // This face has no optical size axis, which is reported as no value rather than as a number.
    EXPECT_FALSE(mono.font()->optical_size().has_value());
}

TEST_F(Typography, DictionariesHoldOnlyWhatApplies) {
    TextStyle style;
    EXPECT_EQ(style.dictionary(Qt::black).count(), 2u);
    // The third argument asks for centring, but with the second one false there are no line
    // settings for it to act on.
    EXPECT_FALSE(style.dictionary(Qt::black, false, true).lines.has_value());
    style.tracking = 0.5;
    EXPECT_EQ(style.dictionary(Qt::black).count(), 3u);
    const auto with_lines = style.dictionary(Qt::black, true, true);
    // Two entries are there from the start, tracking adds one and the line settings add another. A
    // tracking of zero is left out, as the count of 2 above shows.
    EXPECT_EQ(with_lines.count(), 4u);
    EXPECT_TRUE(with_lines.lines->centred);
    EXPECT_DOUBLE_EQ(with_lines.lines->height, style.line_height);
}

TEST_F(Typography, CapitalsUseFullUnicodeRulesOnTheShownTextOnly) {
    const std::string caller = "straße ﬁn";
    const auto shown = TextStyle::string(true, caller, TextStyle{}.dictionary(Qt::black));
    // Full case mapping can lengthen the text: ß becomes SS and the single ligature ﬁ becomes FI,
    // so 9 characters turn into 11. Indexes into the source therefore do not fit the shown text.
    EXPECT_EQ(shown.text, QStringLiteral("STRASSE FIN"));
    EXPECT_EQ(caller, "straße ﬁn");
    EXPECT_EQ(TextStyle::string(false, caller, TextStyle{}.dictionary(Qt::black)).text,
              QString::fromUtf8(caller));
}

TEST_F(Typography, InkBoundsReachAsFarAsTheGlyphs) {
    TextStyle style;
    style.size = 20;
    const auto caps = TextStyle::string(false, "HH", style.dictionary(Qt::black));
    // The ink rectangle has y growing upwards from the baseline. QRectF's top() is the smaller y,
    // so it is the lower edge here, and descenders make it negative.
    const QRectF ink = caps.ink();
    // Capitals sit on the baseline and rise to the cap height.
    EXPECT_NEAR(ink.top(), 0, 0.3);
    EXPECT_NEAR(ink.bottom(), style.font()->metrics().cap_height, 0.3);
    const QRectF descending = TextStyle::string(false, "gy", style.dictionary(Qt::black)).ink();
    EXPECT_LT(descending.top(), -2);
    EXPECT_TRUE(TextStyle::string(false, "  ", style.dictionary(Qt::black)).ink().isEmpty());
}

TEST_F(Typography, OverlappingContoursFillWhole) {
    // Variable faces draw letters from overlapping contours (jelly's "A"): an
    // even-odd fill would punch holes where they cross.
    TextStyle style;
    style.size = 96;
    style.weight = 600;
    const auto font = style.font();
    const QPainterPath path = font->path(font->shape(QStringLiteral("AKWX")));
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    const auto drawn = [&](Qt::FillRule rule) {
        QPainterPath p = path;
        p.setFillRule(rule);
        QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Glyph paths have y growing upwards and the image has it growing downwards. The baseline
        // is moved to row 100 and the axis flipped, in that order, so that the letters stand
        // upright inside the picture.
        painter.translate(0, 100);
        painter.scale(1, -1);
        painter.fillPath(p, Qt::black);
        return image;
    };
    // The two fill rules must give different pictures, or these letters have no overlap and the
    // next check would prove nothing.
    EXPECT_NE(drawn(Qt::OddEvenFill), drawn(Qt::WindingFill)) << "no overlap to test";
    EXPECT_EQ(drawn(path.fillRule()), drawn(Qt::WindingFill));
}

TEST_F(Typography, TrackingAddsBetweenCharacters) {
    TextStyle style;
    const auto plain = TextStyle::string(false, "abcd", style.dictionary(Qt::black)).size().width();
    style.tracking = 2;
    const auto spaced =
        TextStyle::string(false, "abcd", style.dictionary(Qt::black)).size().width();
    // Four letters have three gaps, so a tracking of 2 adds 6. Nothing is added after the last
    // letter, which would have made it 8.
    EXPECT_NEAR(spaced - plain, 6, 1e-9);
}

TEST_F(Typography, TabularDigitsShareOneWidth) {
    TextStyle style;
    style.face = 1;
    style.size = 20;
    style.tabular = true;
    const auto font = style.font();
    // Compares the digit 1, often narrower than the rest in proportional figures, with 0. Numbers
    // that change in place keep their width when the two agree.
    EXPECT_NEAR(font->width(QStringLiteral("1111")), font->width(QStringLiteral("0000")), 1e-6);
}

TEST_F(Typography, LatinExtendedLettersComeFromTheirSubset) {
    TextStyle style;
    style.size = 20;
    const auto run = style.font()->shape(QStringLiteral("aŁb"));
    ASSERT_EQ(run.glyphs.size(), 3u);
    EXPECT_NE(run.glyphs[1].id, 0u);
    // A glyph id belongs to one subset, so the outline has to be fetched from the subset recorded
    // in the glyph. An empty path would mean it was looked for in the wrong one.
    EXPECT_FALSE(style.font()->outline(run.glyphs[1]).isEmpty());
}

// FreeType's own measure of a text at the face's default instance.
struct FreeTypeMeasure {
    double width = 0;
    double cap_height = 0;
    double default_weight = 0;
};

// Adds up unhinted advances one byte at a time, without kerning or shaping, so the text must be
// ASCII. It reads the family's latin data at the default instance. FreeType does not copy that
// memory, so the bytes have to outlive the face.
FreeTypeMeasure freetype_measure(std::string_view family, const char* text, double size) {
    FreeTypeMeasure out;
    FT_Library lib = nullptr;
    FT_Init_FreeType(&lib);
    std::span<const std::uint8_t> bytes;
    for (const auto& blob : embedded_fonts::variable()) {
        if (blob.family == family && blob.subset == "latin") {
            bytes = blob.bytes;
        }
    }
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Memory_Face(lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face),
              0);
    FT_MM_Var* mm = nullptr;
    if (FT_Get_MM_Var(face, &mm) == 0) {
        // Axis values are 16.16 fixed point, so dividing by 65536 gives the plain number. The
        // first axis is taken to be the weight, and the value is read before the axis data is
        // freed.
        out.default_weight = mm->axis[0].def / 65536.0;
        FT_Done_MM_Var(lib, mm);
    }
    // FreeType takes sizes in 1/64 of a point, so 20 is passed as 1280. At 72 dots per inch a
    // point is one pixel, which puts the result in the same unit as the font's own widths.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    for (const char* c = text; *c != 0; ++c) {
        FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(*c)), FT_LOAD_NO_HINTING);
        out.width += face->glyph->linearHoriAdvance / 65536.0;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The cap height is stored in font units, so it is scaled by the size over the units per em.
    out.cap_height = os2->sCapHeight * size / face->units_per_EM;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return out;
}

TEST_F(Typography, MetricsAgreeWithFreeType) {
    habitat::set_current(habitat::of("verazuv"));
    const auto expected = freetype_measure("karla", "minimum", 20);
    TextStyle style;
    style.face = 1;
    style.size = 20;
    // The FreeType numbers are for the face's default instance, so the style has to ask for that
    // same weight or the widths would differ.
    style.weight = expected.default_weight;
    const auto font = style.font();
    EXPECT_NEAR(font->width(QStringLiteral("minimum")), expected.width, 0.01);
    EXPECT_NEAR(font->metrics().cap_height, expected.cap_height, 0.01);
    EXPECT_GT(font->metrics().ascent, font->metrics().cap_height);
    EXPECT_LT(font->metrics().descent, 0);
}

// Adds up the coverage of a drawn word, in whole pixels: an edge pixel of alpha 51 counts as 0.2.
// Antialiasing is needed here, since weights that lie close together differ mostly in their partly
// covered edges.
double ink(const TextStyle& style) {
    const auto font = style.font();
    const QPainterPath path = font->path(font->shape(QStringLiteral("Hamburgefonstiv")));
    QImage image(600, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(4, 60);
    painter.scale(1, -1);
    painter.fillPath(path, Qt::black);
    painter.end();
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += qAlpha(image.pixel(x, y));
        }
    }
    return sum / 255;
}

// Strict order is what catches rounding of weights: if 540 were snapped to 500 or 600, two of the
// sums would be equal and one comparison would fail.
TEST_F(Typography, InBetweenWeightsRenderInBetween) {
    for (const char* key : {"jelly", "vuvev"}) {
        SCOPED_TRACE(key);
        habitat::set_current(habitat::of(key));
        TextStyle style;
        style.size = 40;
        style.weight = 500;
        const double w500 = ink(style);
        style.weight = 540;
        const double w540 = ink(style);
        style.weight = 600;
        const double w600 = ink(style);
        EXPECT_LT(w500, w540);
        EXPECT_LT(w540, w600);
    }
}

TEST_F(Typography, EditableFieldsGetStaticInstances) {
    EXPECT_FALSE(register_editable().has_value());
    habitat::set_current(habitat::of("vuvev"));
    TextStyle style;
    style.face = 1;
    style.size = 14.5;
    style.weight = 460;
    const QFont font = editing_font(style);
    ASSERT_FALSE(font.families().isEmpty());
    // The family name carries the weight asked for, 460, so each weight is a family of its own to
    // Qt.
    EXPECT_EQ(font.families().front(), QStringLiteral("Quenlo Edit C 460"));
    // families() repeats what was requested, while QFontInfo tells which font Qt really found.
    // Both are needed to show that the instance is registered.
    EXPECT_TRUE(QFontInfo(font).family().startsWith(QStringLiteral("Quenlo Edit")));
}

// The ink's left and right edges of a picture, in pixels.
std::pair<int, int> ink_across(const QImage& image) {
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// What is typed in the note draws in the face its placeholder and card draw
// in (each habitat's display face at the note's weight), not in a generic
// bold one: a word drawn by Qt's editor font is as wide as the same word
// drawn by the layers.
TEST_F(Typography, TheNotesTypedTextTakesTheDisplayFace) {
    EXPECT_FALSE(register_editable().has_value());
    const QString word = QStringLiteral("Remember milk");
    for (const habitat::Habitat* h : habitat::all()) {
        SCOPED_TRACE(h->key);
        habitat::set_current(*h);
        TextStyle style;
        style.face = 0;
        style.size = 40;
        style.line_height = 48;
        style.weight = 600;
        style.optical_size = 48;
        const auto font = style.font();
        const double drawn = font->ink_bounds(font->shape(word)).width();
        QFont editing = editing_font(style);
        // Sets the editor font to 40 pixels, the size of the style, so that the two widths can be
        // compared directly.
        editing.setPixelSize(40);
        QImage image(800, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block destroys the painter before the pixels are read, so the drawing is
            // finished by then.
            QPainter painter(&image);
            painter.setFont(editing);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(10, 60), word);
        }
        const auto [left, right] = ink_across(image);
        ASSERT_GT(right, left);
        // The drawn width counts whole pixels and the layers' width is exact, hence the 4 %
        // allowance. Ink from column 10 to 259 is 250 pixels, and against 245 the ratio is about
        // 1.02, which passes.
        EXPECT_NEAR((right - left + 1) / drawn, 1.0, 0.04)
            << QFontInfo(editing).family().toStdString();
    }
}

// A letter the note's face lacks (Cyrillic, Arabic, Japanese) comes from a
// system face at the note's weight in the editor too, as on its card: the
// typed "Привет" drew in a regular face beside the face's semi-bold Latin.
TEST_F(Typography, TheEditorsFallbackTakesTheNotesWeight) {
    EXPECT_FALSE(register_editable().has_value());
    for (const habitat::Habitat* h : habitat::all()) {
        SCOPED_TRACE(h->key);
        habitat::set_current(*h);
        TextStyle style;
        style.face = 0;
        style.size = 20;
        style.weight = 600;
        for (const QString& word :
             {QStringLiteral("Привет"), QStringLiteral("مرحبا"), QStringLiteral("こんにちは")}) {
            SCOPED_TRACE(word.toStdString());
            QTextLayout layout(word, editing_font(style));
            layout.beginLayout();
            (void)layout.createLine();
            layout.endLayout();
            const auto runs = layout.glyphRuns();
            ASSERT_FALSE(runs.isEmpty());
            // Each run is checked, so a word split between several faces fails if even one of them
            // is regular. The style asks for 600, and the system faces are expected to answer with
            // their Bold.
            for (const QGlyphRun& run : runs)
                EXPECT_EQ(run.rawFont().styleName(), QStringLiteral("Bold"))
                    << run.rawFont().familyName().toStdString();
        }
    }
}

}  // namespace
}  // namespace quenlo::ui::typography
