#pragma once
// The system's faces for characters the embedded faces lack. Fontconfig
// sorts the installed faces once for each kind of request (the character's
// language, colour emoji or plain, weight, proportional or monospaced); a
// character then takes the first face in that order whose character set has
// it. Lookups and the opened faces are cached for the run of the program.
// Main-thread only, like the rest of the typography.

#include <QImage>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

// FreeType's and HarfBuzz's types, named without their headers.
struct FT_FaceRec_;
struct hb_face_t;

namespace quenlo::ui::typography::fallback {

// One installed face, opened with FreeType and read by HarfBuzz.
class SystemFace {
  public:
    // Takes over both faces of the one file.
    SystemFace(FT_FaceRec_* ft, hb_face_t* hb, std::string file);
    ~SystemFace();
    SystemFace(const SystemFace&) = delete;
    SystemFace& operator=(const SystemFace&) = delete;

    [[nodiscard]] hb_face_t* hb() const { return hb_; }
    [[nodiscard]] unsigned upem() const { return upem_; }
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] bool has(char32_t c) const;
    // How much ink the character's outline holds, as a share of the em
    // square; 0 when the face has no outline for it.
    [[nodiscard]] double ink(char32_t c) const;
    // True when the glyph is drawn in its own colours (colour bitmaps or
    // colour layers) rather than filled with the text's colour.
    [[nodiscard]] bool colour(std::uint32_t glyph) const;
    // True for a face of colour glyphs (emoji).
    [[nodiscard]] bool pictures() const { return bitmaps_ || layers_; }
    // A colour glyph at `pixels` device pixels per em: the image and where
    // its top-left corner sits from the pen position (device pixels, y
    // down). A null image when the face cannot draw it.
    struct Picture {
        QImage image;
        QPointF offset;
    };
    [[nodiscard]] Picture picture(std::uint32_t glyph, double pixels) const;

  private:
    FT_FaceRec_* ft_;
    hb_face_t* hb_;
    unsigned upem_;
    std::string file_;
    bool bitmaps_;
    bool layers_;
};

enum class Generic : std::uint8_t { sans, mono };

// What a run of text asks of a fallback face.
struct Request {
    // Fontconfig's language tag ("ru", "ja", "zh-cn"); empty for none.
    std::string language;
    bool emoji = false;
    // On the OpenType 100 to 1000 scale.
    double weight = 400;
    Generic generic = Generic::sans;
};

// The first installed face, in fontconfig's order for the request, that has
// the character; null when none has it. A symbol (an arrow, a check, a star)
// skips faces that draw it faint beside their own letters, while a later
// face draws it fuller.
[[nodiscard]] std::shared_ptr<const SystemFace> face_for(char32_t c, const Request& request);

// How Han characters of a text read: as Japanese beside kana, as Korean
// beside Hangul, otherwise as the desktop's language when that is one of
// the three, else Chinese (simplified unless the locale says otherwise).
enum class Han : std::uint8_t { simplified, traditional, hong_kong, japanese, korean };
[[nodiscard]] Han han_reading(const QString& text);

// The language fontconfig should prefer for a character: its script's usual
// language (Han as `han` says). Empty for Latin letters and for characters
// common to every script.
[[nodiscard]] std::string language_of(char32_t c, Han han);

// True when the cluster (a base character and what follows it) asks to be
// drawn as an emoji picture.
[[nodiscard]] bool is_emoji(const char32_t* points, std::size_t count);

// Characters that draw nothing by themselves (joiners, variation
// selectors, tags): they never decide which face a cluster takes.
[[nodiscard]] bool is_ignorable(char32_t c);

// The family fontconfig gives for colour emoji ("Noto Color Emoji"); empty
// when no colour face is installed.
[[nodiscard]] QString emoji_family();

// How many lookups and faces are cached (tests).
struct Counts {
    std::size_t sorts = 0;
    std::size_t lookups = 0;
    std::size_t faces = 0;
};
[[nodiscard]] Counts counts();

}  // namespace quenlo::ui::typography::fallback
