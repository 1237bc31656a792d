#pragma once
// What assistive technologies meet under a widget, walked through Qt's
// accessibility tree as a screen reader walks it.

#include <cxxabi.h>

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace quenlo::test_support {

// Every button or check box shown under the root that says nothing: a
// screen reader would read it out as "button" and nothing more. Each is
// named by its class and its place on the screen.
inline std::vector<std::string> nameless_controls(QWidget* root) {
    std::vector<std::string> found;
    const auto walk = [&](const auto& self, QAccessibleInterface* a, int depth) -> void {
        if (a == nullptr || depth > 64)
            return;
        const QAccessible::Role role = a->role();
        const bool control = role == QAccessible::Button || role == QAccessible::CheckBox ||
                             role == QAccessible::RadioButton;
        if (control && !a->state().invisible && a->text(QAccessible::Name).trimmed().isEmpty()) {
            const QObject* object = a->object();
            std::string kind = "?";
            if (object != nullptr) {
                int status = 0;
                const std::unique_ptr<char, decltype(&std::free)> name(
                    abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status),
                    &std::free);
                kind = status == 0 && name ? name.get() : typeid(*object).name();
            }
            const QRect at = a->rect();
            found.push_back(kind + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                            " " + std::to_string(at.width()) + "x" + std::to_string(at.height()));
        }
        for (int i = 0; i < a->childCount(); ++i)
            self(self, a->child(i), depth + 1);
    };
    walk(walk, QAccessible::queryAccessibleInterface(root), 0);
    return found;
}

}  // namespace quenlo::test_support
