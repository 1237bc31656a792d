#include "ui/window/alert.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quenlo::ui::alert {

int answer_of(int response, int button_count) {
    return response >= 0 && response < button_count ? response : -1;
}

int ask(const std::string& message, const std::string& details,
        const std::vector<std::string>& buttons) {
    QMessageBox box;
    box.setText(QString::fromStdString(message));
    box.setInformativeText(QString::fromStdString(details));
    std::vector<QPushButton*> pushed;
    for (const std::string& title : buttons) {
        pushed.push_back(box.addButton(QString::fromStdString(title), QMessageBox::ActionRole));
    }
    if (!pushed.empty()) {
        box.setDefaultButton(pushed.front());
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.activateWindow();
    box.exec();
    int response = -1;
    for (std::size_t i = 0; i < pushed.size(); ++i) {
        if (box.clickedButton() == pushed[i]) {
            response = static_cast<int>(i);
        }
    }
    return answer_of(response, static_cast<int>(pushed.size()));
}

}  // namespace quenlo::ui::alert
