#pragma once
// Block views in a shown window: a column to hold them, the inputs they
// send, pictures of what they draw (in the column's top-left points) and the
// paints their widgets have made.

#include <QImage>
#include <vector>

#include "module/input.hpp"
#include "module/ui/block.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::test_support {

class BlocksTest : public ControlsTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The view for the block, updated once and placed at (20, 20) in the width.
    ui::pocket::blocks::BlockView* make(const module::ui::Block& block, double width = 320);
    template <typename T>
    T* make_as(const module::ui::Block& block, double width = 320) {
        return dynamic_cast<T*>(make(block, width));
    }
    // The same with its entrance still to run: the clock has not moved.
    template <typename T>
    T* make_entering(const module::ui::Block& block, double width = 320) {
        auto* view = ui::pocket::blocks::make(column_, block, context_);
        view->show();
        view->place(20, 20, width);
        return dynamic_cast<T*>(view);
    }
    // Updates the view with the block and places it again where it stands.
    void update(ui::pocket::blocks::BlockView* view, const module::ui::Block& block);

    // The column drawn now, one pixel a point, from the column's top left.
    [[nodiscard]] QImage shot() const;
    // Pixels of a region (column points) far from the paper colour.
    [[nodiscard]] static int inked(const QImage& image, const QRectF& region);
    // Pixels of a region close to a colour.
    [[nodiscard]] static int near(const QImage& image, const QRectF& region, QColor colour,
                                  int tolerance = 40);
    // Paint events of every layer host in the column so far.
    [[nodiscard]] int paints() const;
    // The frame of a child view in the column's coordinates.
    [[nodiscard]] QRectF in_column(const QWidget* view) const;

    QWidget* column_ = nullptr;
    std::vector<std::pair<std::string, module::Input>> sent_;
    ui::pocket::panel::Context context_;
};

}  // namespace quenlo::test_support
