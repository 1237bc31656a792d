#pragma once
// The one Qt application the ui benchmarks draw in: offscreen, with the
// program's fonts registered. main (main.cpp) makes it before the first
// benchmark and destroys it after the last, while Qt's own thread storage
// still stands (a function-local static outlived it and crashed at exit).

#include <memory>

class QApplication;

namespace quenlo::bench {

[[nodiscard]] std::unique_ptr<QApplication> make_offscreen_app(int& argc, char** argv);

// The application main made.
QApplication& offscreen_app();

}  // namespace quenlo::bench
