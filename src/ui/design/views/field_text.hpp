#pragma once
// The text view inside the design system's editable fields (the text box,
// the chat field): plain text on the well's own ground, Tab moving on, and
// hooks its field installs: told after every change of the text and when
// the view takes or gives up the keyboard (a context menu does neither).

#include <QTextEdit>
#include <functional>

#include "ui/design/palette.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::design::views::field_text {

class FieldText : public QTextEdit {
  public:
    explicit FieldText(QWidget* parent);

    std::function<void()> on_change;
    std::function<void(bool)> on_focus;

    // The style's editing face, the ink, the selection colour and the fixed
    // line height over the whole text and for what is typed next; the text
    // stays what it is and no one is told.
    void apply_style(const typography::TextStyle& style, const palette::Palette& palette,
                     palette::Token ink);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Gives the emoji in the text the size the layers draw them at.
    class EmojiSizes;
    EmojiSizes* emoji_;
    bool restyling_ = false;
    // Whether every block and piece of the text has the look already.
    [[nodiscard]] bool dressed(const QFont& font, const QColor& ink, double line_height) const;
};

}  // namespace quenlo::ui::design::views::field_text
