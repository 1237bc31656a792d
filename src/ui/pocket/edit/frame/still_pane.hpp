#pragma once
// A picture of the still scenery under the cards while one is dragged: the
// window's panel, the card layer and the editor's lower container with its
// backdrop and places. It paints every pixel of its rectangle, so Qt paints
// nothing beneath it: a move of the card repaints the pane's copy of the
// card's old and new places and the views above it there, not the
// full-size containers those places cross. It says when what it pictures
// moved, showed, hid or changed its layers, and then hides until taken again.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace quenlo::ui::pocket::edit {

class StillPane final : public QWidget {
  public:
    // Covers the whole of `parent`, hidden until a picture is taken.
    StillPane(QWidget* parent, std::function<void()> changed);
    ~StillPane() override;
    StillPane(const StillPane&) = delete;
    StillPane& operator=(const StillPane&) = delete;
    // Draws what `parent` shows up to `lowest` (a child of it) and
    // everything inside it (its ancestors' own painting, then its children
    // from the bottom up), then shows the picture just above `lowest`.
    void take(QWidget* lowest);
    // Hides and lets the picture go: the views beneath show themselves (and
    // are still watched).
    void let_go();
    [[nodiscard]] bool showing() const { return isVisible() && !picture_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QWidget* widget);
    void unwatch();

    QImage picture_;
    std::function<void()> changed_;
    std::vector<QPointer<QWidget>> watched_;
};

}  // namespace quenlo::ui::pocket::edit
