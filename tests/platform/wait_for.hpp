#pragma once
// Runs the event loop until `done` holds, 5 s at most: D-Bus signals reach
// the code under test only through the loop.

#include <QCoreApplication>
#include <QElapsedTimer>

namespace quenlo::platform::testing {

template <typename F>
bool wait_for(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

}  // namespace quenlo::platform::testing
