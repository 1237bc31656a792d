#pragma once
// Runs the Qt event loop of the test's own application until a condition
// holds: for what another thread or process does while this one serves it.

#include <QCoreApplication>
#include <QElapsedTimer>

namespace quenlo::test_support {

// Whether `done` held within 5 s of running the event loop.
template <typename F>
bool pumped_until(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace quenlo::test_support
