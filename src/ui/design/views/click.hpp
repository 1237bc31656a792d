#pragma once
// The smallest clickable surface: a plain view with no look of its own that
// runs one action when a press is released over it, or when an assistive
// technology presses it. Given a spoken label it is a button for assistive
// technologies and shows the pointing hand; without one it only catches
// clicks, and assistive technologies meet nothing there.

#include <QRectF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quenlo::ui::design::views::click {

class ClickView : public QWidget {
  public:
    // Callers usually pass an empty frame and lay it out later.
    static ClickView* make(QWidget* parent, const QRectF& frame);

    // Replaces the action; a label arms the view (the pointing hand) and makes
    // it a button with that name. Without a label the accessibility stays as
    // it was.
    void set_action(std::function<void()> action, std::optional<std::string> label);
    // Runs the action through a second reference: it may replace itself or
    // drop the view while it runs.
    void fire();
    [[nodiscard]] bool armed() const { return armed_; }
    // Whether it was ever given a label: a button for assistive technologies
    // from then on, whatever later actions come with.
    [[nodiscard]] bool labelled() const { return labelled_; }
    [[nodiscard]] bool has_action() const { return action_ != nullptr; }

  protected:
    explicit ClickView(QWidget* parent);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::shared_ptr<const std::function<void()>> action_;
    bool armed_ = false;
    bool labelled_ = false;
};

}  // namespace quenlo::ui::design::views::click
