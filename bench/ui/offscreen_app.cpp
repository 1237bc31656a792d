/*
 * Builds the QApplication its caller owns; later lookups go through qApp.
 */
#include "offscreen_app.hpp"

#include <QApplication>

#include "ui/typography/typography.hpp"

namespace quenlo::bench {

// QApplication reads the platform variable while being constructed, so it is set first.
std::unique_ptr<QApplication> make_offscreen_app(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    (void)ui::typography::register_fonts();
    return app;
}

// Call only while that application lives; otherwise qApp is null.
QApplication& offscreen_app() {
    return *qApp;
}

}  // namespace quenlo::bench
