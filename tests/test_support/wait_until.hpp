#pragma once
// Waiting for what a test's next step needs rather than for the clock: a
// condition looked at again and again, the event loop running between the
// looks, until it holds or a generous deadline passes. A slow machine then
// makes a test slower, never wrong, and a failure says what was awaited.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <string_view>

namespace quenlo::test_support {

// How long a wait lasts at most: the program may run many times slower
// under a sanitizer or on a loaded machine.
inline constexpr int PATIENCE_MS = 60000;

// Waits until `holds` gives true, for up to `deadline_ms`; the failure says
// how long it waited for `what`.
[[nodiscard]] inline ::testing::AssertionResult wait_until(const std::function<bool()>& holds,
                                                           std::string_view what,
                                                           int deadline_ms = PATIENCE_MS) {
    QElapsedTimer waited;
    waited.start();
    if (QTest::qWaitFor(holds, deadline_ms)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "waited " << waited.elapsed() << " ms for " << what;
}

}  // namespace quenlo::test_support
