#include "ui/window/first_frame.hpp"

#include <fmt/format.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <ctime>

#include "base/log.hpp"

namespace quenlo::ui::first_frame {

namespace {

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Seconds of processor time the main thread (the caller) has used.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double system_seconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

FirstFrame::FirstFrame(QWidget* window, std::string what)
    : window_(window), what_(std::move(what)) {}

FirstFrame::~FirstFrame() {
    if (armed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void FirstFrame::arm() {
    asked_ = steady_seconds();
    busy_from_ = thread_seconds();
    if (!armed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
        armed_ = true;
    }
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !queued_ && window_) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() == window_) {
            // The frame is on its way to the screen once this round of
            // painting and its flush are over.
            queued_ = true;
            QTimer::singleShot(0, this, [this] { told(); });
        }
    }
    return false;
}

void FirstFrame::told() {
    queued_ = false;
    if (!armed_) {
        return;
    }
    armed_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    log::note(fmt::format(
        "{}: the first frame showed {:.1f} ms after it was asked for, {:.1f} ms of it busy on "
        "the main thread (at {:.3f} s of the system clock)",
        what_, (steady_seconds() - asked_) * 1000, (thread_seconds() - busy_from_) * 1000,
        system_seconds()));
}

}  // namespace quenlo::ui::first_frame
