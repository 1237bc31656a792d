/*
 * Lays a title and an optional explanation beside a control and keeps the control's accessible
 * name in step with them. The texts live in the row, and restyle hands them to the labels, which
 * must happen before fit measures them. A new title or explanation goes through naming, restyle
 * and fit in that order, at the row's present width, so the row's height may change under its
 * owner.
 */
#include "ui/design/views/settings_row.hpp"

#include <cmath>

#include "ui/design/views/styles.hpp"

namespace quenlo::ui::design::views::settings_row {

namespace {

using palette::Token;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

SettingsRow::SettingsRow(QWidget* parent) : View(parent) {}

SettingsRow* SettingsRow::make(QWidget* parent, std::string title, std::string explanation,
                               QWidget* control) {
    auto* row = new SettingsRow(parent);
    row->title_ = std::move(title);
    row->explanation_ = std::move(explanation);
    row->title_label_ =
        paragraph::Paragraph::make(row, std::string(), styles::title(), Token::Ink, true);
    row->explanation_label_ =
        paragraph::Paragraph::make(row, std::string(), styles::caption(), Token::InkSoft, true);
    // The group's name and the control's description carry these texts, so speaking labels would
    // repeat them.
    row->title_label_->silent = true;
    row->explanation_label_->silent = true;
    row->set_frame({0, 0, 1, 1});
    row->set_control(control);
    palette::watch(row, [row] { row->restyle(); });
    row->restyle();
    return row;
}

void SettingsRow::name_control() {
    if (control_) {
        control_->setAccessibleName(qt(title_));
        control_->setAccessibleDescription(qt(explanation_));
    }
    set_accessible(QAccessible::Grouping, qt(title_));
}

void SettingsRow::set_control(QWidget* control) {
    // Handing over the control already held must not retire it, as the row goes on using it.
    if (control_ && control_ != control) {
        layer::LayerHost::retire(control_);
    }
    control_ = control;
    if (control != nullptr) {
        control->setParent(this);
        // Qt hides a widget when its parent changes, so it is shown again.
        control->show();
    }
    name_control();
}

// The control keeps its name, description and Qt parent: until its new owner reparents it, it is
// still deleted with the row. Clearing the pointer keeps a later set_control from retiring it.
QWidget* SettingsRow::take_control() {
    QWidget* control = control_;
    control_ = nullptr;
    name_control();
    return control;
}

void SettingsRow::set_title(std::string title) {
    if (title == title_) {
        return;
    }
    title_ = std::move(title);
    name_control();
    restyle();
    fit(size().width());
}

void SettingsRow::set_explanation(std::string explanation) {
    explanation_ = std::move(explanation);
    name_control();
    restyle();
    fit(size().width());
}

void SettingsRow::restyle() {
    // The labels restyle themselves with the palette; the row hands them
    // its texts (free when unchanged).
    title_label_->set_text(title_);
    explanation_label_->set_text(explanation_);
}

// For a width of 400 and a control of 40 by 24, the column is 400 - 40 - 16 = 344. Heights of 18
// and 30 make the text 50 and the row 70, with the text at y 10 and the control at x 360, y 23.
double SettingsRow::fit(double width) {
    const QSizeF control = frame_size(control_);
    const double gap = control.width() > 0 ? GAP : 0;
    // A control wider than the row leaves a column of 0, not a negative width.
    const double column = std::max(width - control.width() - gap, 0.0);
    const double title_height = title_label_->fit(column);
    double explanation_height = 0;
    explanation_label_->setVisible(!explanation_.empty());
    if (!explanation_.empty()) {
        explanation_height = explanation_label_->fit(column);
    }
    const double text = title_height + (explanation_height > 0 ? explanation_height + 2 : 0);
    const double height = std::ceil(std::max(control.height(), text) + 20);
    const double top = std::round((height - text) / 2);
    place(title_label_, {0, top}, title_label_->size());
    place(explanation_label_, {0, top + title_height + 2}, {column, explanation_height});
    if (control_) {
        place(control_, {width - control.width(), std::round((height - control.height()) / 2)},
              control);
    }
    set_size({width, height});
    return height;
}

}  // namespace quenlo::ui::design::views::settings_row
