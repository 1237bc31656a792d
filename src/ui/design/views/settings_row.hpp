#pragma once
// A settings row: a title and an optional explanation on the left, a control
// (a toggle, a choice, a button, a text box) on the right, centred on each
// other. The row is a group named by its title; the control takes the title
// as its name and the explanation as its description.
//
//   auto* row = SettingsRow::make(pane, "Sounds", "Small sounds as it plays.",
//                                 Toggle::make(nullptr, "Sounds", on));
//   row->set_frame({0, y, 0, 0});
//   y += row->fit(width);

#include <QPointer>
#include <string>

#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/view.hpp"

namespace quenlo::ui::design::views::settings_row {

// Points between the text column and the control.
inline constexpr double GAP = 16;

class SettingsRow : public View {
  public:
    static SettingsRow* make(QWidget* parent, std::string title, std::string explanation,
                             QWidget* control);

    // Takes the control (owned by the row from then on), retiring the one
    // held before.
    void set_control(QWidget* control);
    // Lets go of the control without retiring it, for its owner to place it
    // elsewhere; gives it (none when there was none).
    QWidget* take_control();
    // Nothing when the title is the same; otherwise restyles and fits again.
    void set_title(std::string title);
    void set_explanation(std::string explanation);
    // Lays the row out for the width (the control keeps its own size) and
    // gives the height.
    double fit(double width);
    void restyle();

    [[nodiscard]] QWidget* control() const { return control_; }
    [[nodiscard]] const paragraph::Paragraph& title_label() const { return *title_label_; }
    [[nodiscard]] const paragraph::Paragraph& explanation_label() const {
        return *explanation_label_;
    }

  protected:
    explicit SettingsRow(QWidget* parent);

  private:
    void name_control();

    paragraph::Paragraph* title_label_ = nullptr;
    paragraph::Paragraph* explanation_label_ = nullptr;
    std::string title_;
    std::string explanation_;
    QPointer<QWidget> control_;
};

}  // namespace quenlo::ui::design::views::settings_row
