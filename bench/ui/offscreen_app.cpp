#include "offscreen_app.hpp"

#include <QApplication>
#include <memory>

#include "ui/design/typography.hpp"

namespace quenlo::bench {

QApplication& offscreen_app() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto a = std::make_unique<QApplication>(argc, argv);
        (void)ui::design::typography::register_fonts();
        return a;
    }();
    return *made;
}

}  // namespace quenlo::bench
