/*
 * Paces frames by the blocking buffer swaps of an invisible one-pixel window. A single-shot timer
 * runs swap(), which times the swap, feeds the time to the judge, offers the frame to the gate and
 * arms the timer again. No frame reaches the callback until the judge has found the swaps held to
 * the refresh, and a negative verdict ends the loop for good.
 */
#include "ui/frame_link/swap_link.hpp"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <memory>

namespace quenlo::ui::frame_link {
namespace {

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class SwapLink final : public FrameLink {
  public:
    SwapLink(QScreen* screen, double rate, Callback callback) : callback_(std::move(callback)) {
        gate_.rate = rate;
        // Replaces an implausible reported rate, so the judge has a usual refresh to measure
        // against.
        judge_.refresh = screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
        surface_ = std::make_unique<QWindow>(screen);
        surface_->setSurfaceType(QSurface::OpenGLSurface);
        surface_->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint);
        QSurfaceFormat format;
        format.setSwapInterval(1);
        format.setAlphaBufferSize(8);
        surface_->setFormat(format);
        surface_->setGeometry(screen->geometry().x(), screen->geometry().y(), 1, 1);
        surface_->setOpacity(0.0);
        context_.setFormat(format);
        context_.setScreen(screen);
        ok_ = context_.create();
        if (ok_) {
            surface_->show();
            timer_.setSingleShot(true);
            // The zero interval returns to the event loop between swaps; the waiting itself
            // happens inside the swap.
            timer_.setInterval(0);
            QObject::connect(&timer_, &QTimer::timeout, [this] { swap(); });
            timer_.start();
        }
    }
    ~SwapLink() override {
        *alive_ = false;
        timer_.stop();
    }

    bool ok() const { return ok_; }

    void set_rate(double rate) override { gate_.rate = rate; }
    void pause() override {
        paused_ = true;
        timer_.stop();
        // Forgetting the last time stamp lets the first frame after a pause through, whatever the
        // spacing.
        gate_.last.reset();
    }
    void resume() override {
        if (!paused_ || !ok_) {
            return;
        }
        paused_ = false;
        gate_.last.reset();
        timer_.start();
    }
    bool paused() const override { return paused_; }

  private:
    void swap() {
        // No verdict yet counts as held, so that the judging swaps can run.
        if (paused_ || !judge_.held.value_or(true)) {
            return;
        }
        const double start = seconds_now();
        if (!context_.makeCurrent(surface_.get())) {
            judge_.held = false;
            return;
        }
        context_.functions()->glClearColor(0, 0, 0, 0);
        context_.functions()->glClear(GL_COLOR_BUFFER_BIT);
        context_.swapBuffers(surface_.get());
        const double now = seconds_now();
        context_.doneCurrent();
        // The first swap also sets the surface up: it says nothing of vsync.
        if (!first_) {
            judge_.add(now - start);
        }
        first_ = false;
        if (!judge_.held.value_or(true)) {
            surface_->hide();
            return;  // no frames from here on: the timer drives
        }
        // The first swap is not counted and the next eight form the first window, so the ninth
        // swap is the earliest that can pass a frame on.
        if (judge_.held && gate_.pass(now)) {
            // The frame driver may drop this link from inside the tick it
            // fires (a new rate, the quit): nothing of it may be touched after.
            const auto callback = callback_;
            // This copy of the pointer outlives the link, and the destructor clears the flag it
            // shares. The copied callback likewise stays valid while it runs.
            const std::shared_ptr<bool> alive = alive_;
            callback(now);
            if (!*alive) {
                return;
            }
        }
        // The callback may have called pause(); arming the timer regardless would undo its stop.
        if (!paused_) {
            timer_.start();
        }
    }

    Callback callback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Gate gate_;
    SwapJudge judge_;
    bool first_ = true;
    std::unique_ptr<QWindow> surface_;
    QOpenGLContext context_;
    QTimer timer_;
    bool ok_ = false;
    bool paused_ = false;
};

}  // namespace

bool Gate::pass(double time) {
    // The margin below a full period absorbs jitter. At rate 60 the limit is 12.5 ms: on a 120 Hz
    // display a swap 8.3 ms after the last passed one is dropped and the next, at 16.7 ms, passes.
    if (last && time >= *last && rate > 0.0 && time - *last < 0.75 / rate) {
        return false;
    }
    last = time;
    return true;
}

bool held_to_refresh(int frames, double seconds, double refresh) {
    if (frames <= 0 || !(refresh > 0.0)) {
        return false;
    }
    // At 60 Hz the limit is 8.33 ms a swap: eight swaps taking 0.12 s average 15 ms and are held,
    // while 0.004 s in all is not.
    return seconds / frames >= 0.5 / refresh;
}

void SwapJudge::add(double seconds) {
    ++count_;
    inside_ += seconds;
    // `held` tests here whether a verdict exists, not which one it is. Count and time restart
    // after each window, so old swaps do not weigh on a later verdict.
    if (count_ < (held ? LATER_WINDOW : FIRST_WINDOW)) {
        return;
    }
    held = held_to_refresh(count_, inside_, refresh);
    count_ = 0;
    inside_ = 0.0;
}

std::unique_ptr<FrameLink> swap_link(const displays::Display& display, double rate,
                                     Callback callback) {
    QScreen* screen = displays::screen_of(display);
    if (screen == nullptr || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return nullptr;
    }
    auto link = std::make_unique<SwapLink>(screen, rate, std::move(callback));
    if (!link->ok()) {
        return nullptr;
    }
    return link;
}

}  // namespace quenlo::ui::frame_link
