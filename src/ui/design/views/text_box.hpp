#pragma once
// The one editable text field: module text settings (API keys among them),
// the creature's name, a pocket's name, the card picker's search, a pocket
// text block and the sticky note. A pebble-shaped well holding a placeholder
// line and a Qt text view. Typing changes only the shown text; the box
// commits (hands its owner the new text) when the edit ends, or once typing
// pauses where its owner asks, and Escape puts the committed value back. Input methods (compose
// keys, IBus preedit) type into it as into any Qt text view. A limit on the
// characters holds for typing, pasting, dropping and input-method commits
// alike.
//
// Modes, each set once: secret (the text shows as one bullet per
// character), note keys (Return types a line break, Ctrl+Return commits) and
// a bare look (no well; the owner's style and colours).
//
//   auto* name = TextBox::make(page, "Name", "Its name", prefs.name, 1, 260);
//   name->text_view()->limit = 24;
//   name->set_save([sender](const std::string& text) { sender.send(...); });
//   name->set_value(prefs.name);        // on every refresh; ignored while typing

#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/design/palette.hpp"
#include "ui/design/views/field_text.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::design::views::text_box {

namespace design = ui::design;

enum class Key : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3, Return = 4 };

// A text's length in characters (Unicode scalar values).
[[nodiscard]] std::size_t characters(const QString& text);
// Drops control characters: below U+0020 and U+007F to U+009F (line breaks
// and tabs among them).
[[nodiscard]] QString printable(const QString& text);
// The longest start of `text` of at most `most` characters that ends
// between two graphemes: a letter keeps its accents and an emoji joined by
// ZWJ stays whole (or goes whole). Looks at no more of `text` than it keeps.
[[nodiscard]] QString graphemes_within(const QString& text, std::size_t most);

// What a paste or an input method's commit that would pass the limit does.
enum class Overflow : std::uint8_t {
    Refused,  // nothing of it goes in
    Cut,      // its start goes in, to the limit, between whole graphemes
};

// What a box said last of its limit: nothing, a paste cut to fit, or typing
// stopped at it.
enum class Capped : std::uint8_t { No, Pasted, Typed };
// The line a box's owner shows for `capped`: `cut` for a paste cut to fit,
// `full` for typing stopped at the limit, nothing else.
inline std::string said_of(Capped capped, const std::string& cut, const std::string& full) {
    switch (capped) {
        case Capped::Pasted:
            return cut;
        case Capped::Typed:
            return full;
        case Capped::No:
            break;
    }
    return {};
}

struct TypedOver {
    // What the shown text gets in place of the range: one bullet per character.
    QString shown;
    // The caret after them, in characters.
    std::size_t caret = 0;
};
// Types over a secret's real text: the replacement's printable characters
// take the place of the characters from `location` to `location + length`
// (both limited to the text). Whole characters only, so a character outside
// the Basic Multilingual Plane is never split.
[[nodiscard]] TypedOver type_over(QString& real, std::size_t location, std::size_t length,
                                  const QString& replacement);

// The look of a bare box: its own style, text colour and placeholder colour.
struct BareLook {
    typography::TextStyle style;
    design::palette::Token text = design::palette::Token::Ink;
    design::palette::Token hint = design::palette::Token::InkFaint;
};

// The box's text view; the box installs its hooks.
class BoxText : public design::views::field_text::FieldText {
  public:
    explicit BoxText(QWidget* parent);

    // The most characters the text may hold; 0 for no limit.
    std::size_t limit = 0;
    Overflow overflow = Overflow::Refused;
    // Offered arrow keys and Return first; true takes the key.
    std::function<bool(Key)> keys;
    bool single_line = true;
    bool note_keys = false;
    bool secret = false;
    // The real text of a secret box (the view shows bullets).
    QString real;

    std::function<void()> on_cancel;
    std::function<void()> on_commit;
    // A paste or a drop longer than the room left was cut to it.
    std::function<void()> on_cut;
    // Typing met the limit: what was typed past it did not go in.
    std::function<void()> on_full;
    // Return ends a one-line edit: the box commits, also when the keys
    // reached it without the keyboard focus.
    std::function<void()> on_end;

    // Shows a secret's real text as bullets, the caret at `caret` characters.
    void show_secret(std::size_t caret);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

  private:
    // Types text where the selection is (a secret's bullets, or the text
    // itself); past the limit, refused whole or cut, as `overflow` says. A
    // paste is cut whatever `overflow` says, and the cut is told.
    enum class From : std::uint8_t { Typing, Paste };
    bool insert(const QString& text, From from = From::Typing);
    void removed(int position, int count);
    bool offer(Key key);
    // Our own changes of the document, not the user's.
    bool rewriting_ = false;
};

class TextBox : public design::views::View {
  public:
    // Height 36 for one line, else lines x 21 + 20.
    static TextBox* make(QWidget* parent, std::string label, std::string placeholder,
                         std::string value, unsigned lines, double width);

    // The model's value: ignored while the box is being edited (it has the
    // keyboard, or holds typed text not yet committed); otherwise the
    // committed value, shown when the shown text differs.
    void set_value(std::string text);
    // Shows a text without committing it (tells no one).
    void set_text(std::string text);
    // The current text (a secret's real text).
    [[nodiscard]] std::string text() const;
    // Commits: a text other than the committed one is saved and told.
    void done();
    void focus();
    void set_placeholder(std::string text);
    void show_placeholder();
    void set_secret();
    void set_note_keys();
    // Return commits and the box keeps the keyboard (Tab then goes on to
    // the next control), where Return would otherwise end the edit.
    void set_return_commits();
    void set_bare(BareLook look);
    // The well kept, its text in its own style, `inset` in from the ends (a
    // pocket's name standing in its pill's place, in the pill's words).
    void set_style(typography::TextStyle style, double inset);
    // Run after every change of the shown text by the user: typing, and the
    // committed value put back by Escape.
    void set_edited(std::function<void()> edited);
    void set_keys(std::function<bool(Key)> keys);
    void set_left(std::function<void()> left);
    // Told when a paste or a drop had to be cut to the limit, so the owner
    // says so at the box.
    void set_cut(std::function<void()> cut);
    // Told when typed characters were refused at the limit, so the owner
    // says so at the box as it does for a paste.
    void set_full(std::function<void()> full);
    void set_save(std::function<void(const std::string&)> save);
    // Commits also once typing pauses for `pause`, not only when the edit
    // ends: what the user wrote is kept though the program stops first (a
    // logout), and a save that failed is tried again. With `steady`, typing
    // that never pauses commits at least that often too: a steady typist
    // loses no more than that to a crash or a power cut.
    void commit_after_pause(std::chrono::milliseconds pause,
                            std::optional<std::chrono::milliseconds> steady = std::nullopt);

    void restyle();
    void layout_parts();
    // The rim: the accent while typing, a soft ring at rest.
    void apply(bool animated);

    [[nodiscard]] bool focused() const { return focused_; }
    // Being edited: it has the keyboard, or it holds text the user typed
    // and no commit has taken yet (keys may reach the text view of a window
    // Qt does not count as active, so without the focus ever coming).
    [[nodiscard]] bool editing() const { return focused_ || typed_; }
    // Holds text the user typed that no commit has taken yet: what a
    // render must not wipe. A box that kept the keyboard after its commit
    // (Return) holds none.
    [[nodiscard]] bool uncommitted() const { return typed_; }
    // Ends the edit: the box lets the keyboard go and commits.
    void end_edit();
    [[nodiscard]] BoxText* text_view() const { return text_; }
    [[nodiscard]] const design::views::skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const design::views::skin::Line& hint_line() const { return *hint_; }
    [[nodiscard]] const std::string& saved() const { return saved_; }

    // Set, then restyle: the box stands on a Surface ground (and is filled
    // with Paper); a firmer resting rim (and a Paper fill).
    bool on_surface = true;
    bool firm_rim = false;

  protected:
    TextBox(QWidget* parent, unsigned lines);
    void mousePressEvent(QMouseEvent* event) override;
    void frame_changed() override { layout_parts(); }

  private:
    [[nodiscard]] typography::TextStyle style() const;
    [[nodiscard]] double height_for_lines() const;
    // Shows a plain text with the caret after it.
    void show_plain(const QString& text);
    void show_start();
    void focus_changed(bool focused);

    design::views::skin::Skin skin_;
    std::optional<BareLook> bare_;
    struct OwnStyle {
        typography::TextStyle style;
        double inset = 0;
    };
    std::optional<OwnStyle> own_;
    std::string saved_;
    std::string placeholder_;
    BoxText* text_ = nullptr;
    unsigned lines_;
    std::unique_ptr<design::views::skin::Line> hint_;
    std::shared_ptr<const std::function<void(const std::string&)>> save_;
    std::shared_ptr<const std::function<void()>> edited_;
    std::shared_ptr<const std::function<void()>> left_;
    bool focused_ = false;
    // The user changed the text since the last commit or shown value.
    bool typed_ = false;
    // set_text at work: no edited callback.
    bool showing_ = false;
    // Restarted by every edit when commits come after a pause.
    QTimer* pause_ = nullptr;
    // Started by the first edit after a commit, when typing commits steadily.
    QTimer* steady_ = nullptr;
};

}  // namespace quenlo::ui::design::views::text_box
