#pragma once
// The one Qt application the ui benchmarks draw in: offscreen, with the
// program's fonts registered, made on first use.

class QApplication;

namespace quenlo::bench {

QApplication& offscreen_app();

}  // namespace quenlo::bench
