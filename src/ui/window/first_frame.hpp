#pragma once
// Tells the log when a window's first frame after an opening has been
// painted: how long after the opening was asked for (and how much of that
// the main thread was busy), and when by the system clock, so that a
// command sending the key from outside (scripts/cpu) can measure from the
// key to the frame. It watches paint events only until that first frame.

#include <QObject>
#include <QPointer>
#include <string>

class QWidget;

namespace quenlo::ui::first_frame {

class FirstFrame final : public QObject {
  public:
    // Watches `window` from now on; `what` names it in the log line.
    FirstFrame(QWidget* window, std::string what);
    ~FirstFrame() override;
    FirstFrame(const FirstFrame&) = delete;
    FirstFrame& operator=(const FirstFrame&) = delete;

    // Starts watching again (a new opening), forgetting an earlier one.
    void arm();
    [[nodiscard]] bool armed() const { return armed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void told();

    QPointer<QWidget> window_;
    std::string what_;
    bool armed_ = false;
    bool queued_ = false;
    double asked_ = 0;      // seconds of the steady clock
    double busy_from_ = 0;  // the main thread's processor seconds then
};

}  // namespace quenlo::ui::first_frame
