#pragma once
// Whole views fading: a view's opacity goes in a straight line from what it
// shows to a target over 0.12 s, read from the layers' clock, so tests step
// it by hand. The key help fades in over the cards while they fade out, and
// back. A view's opacity is an effect on it only while it is not whole, so a
// view at rest costs nothing.

#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class QWidget;

namespace quenlo::ui::pocket::fade {

inline constexpr double DURATION = 0.12;

// The opacity a fade from `from` to `to` shows `elapsed` seconds in.
[[nodiscard]] double at(double from, double to, double elapsed);

// A widget's opacity: 1 without an effect.
[[nodiscard]] double alpha(const QWidget* widget);
void set_alpha(QWidget* widget, double alpha);

class Fades {
  public:
    // Steps itself 60 times a second while a fade runs.
    Fades();
    Fades(const Fades&) = delete;
    Fades& operator=(const Fades&) = delete;
    ~Fades();

    // Fades the widget from what it shows now to `to`, in place of a fade of
    // it that is still running.
    void start(QWidget* widget, double to);
    // Shows `alpha` at once, ending a fade of the widget.
    void set(QWidget* widget, double alpha);
    // One step at the clock's time; a fade that is done is dropped, and the
    // timer stops with the last one.
    void step();
    // Shows where every fade ends, at once (a picture of the settled view).
    void finish();
    [[nodiscard]] bool running() const { return !running_.empty(); }

  private:
    struct Running {
        QPointer<QWidget> widget;
        double from = 1;
        double to = 1;
        double start = 0;
    };
    std::vector<Running> running_;
    std::unique_ptr<QTimer> timer_;
};

}  // namespace quenlo::ui::pocket::fade
