#pragma once
// The sticky note's sheet: paper with a small title, a large text box the
// user writes the note in, a ring and a counter of how much of the length
// limit is used, a link that clears the note, and a folded corner. The
// counter follows every keystroke; clearing runs the ring back to empty.
// While a change cannot be saved, the reason stands under the text. A panel
// holding the note alone is filled by the sheet.

#include <memory>
#include <string>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}
namespace quenlo::ui::design::views::text_box {
class TextBox;
}
namespace quenlo::ui::design::views::painted {
class TextLink;
}

namespace quenlo::ui::pocket::note_sheet {

class NoteView final : public blocks::KindView<module::ui::block::Note> {
  public:
    NoteView(QWidget* container, const module::ui::block::Note& note);
    ~NoteView() override;

    // Fills (0, 0, width, height) of the container; gives the height.
    double place_sheet(double width, double height);
    // At the container's origin, for the width at the sheet's current height.
    double place(double x, double y, double width) override;
    // The counter and the ring from the box's current text; typing never
    // animates, clearing does (unless motion is reduced).
    void show_count(bool animated);

    [[nodiscard]] design::views::text_box::TextBox& text_box() const { return *box_; }
    [[nodiscard]] const design::views::label::Label& title() const { return title_; }
    [[nodiscard]] const design::views::label::Label& count() const { return count_; }
    // Why the last change was not saved, or that a paste was cut to the
    // room left; empty while nothing is wrong.
    [[nodiscard]] const design::views::label::Label& problem() const { return problem_; }
    [[nodiscard]] design::views::painted::TextLink& clear() const { return *clear_; }
    [[nodiscard]] layer::ShapeLayer& ring() const { return *ring_; }
    [[nodiscard]] layer::ShapeLayer& corner() const { return *corner_; }
    [[nodiscard]] std::uint64_t limit() const { return limit_; }

  protected:
    void show(const module::ui::block::Note& note) override;
    // A save of the box sends its text to the note's key.
    void wire(const module::ui::block::Note& note, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    void wipe();
    void place_count();
    // The problem line: a failed save first, else a paste's cut.
    void show_problem();

    std::uint64_t limit_ = 1;
    std::string unsaved_;
    std::string cut_words_;
    // The last change was a paste cut to the room left.
    bool cut_ = false;
    design::views::label::Label title_;
    design::views::text_box::TextBox* box_;
    std::shared_ptr<layer::ShapeLayer> ring_;
    std::shared_ptr<layer::ShapeLayer> track_;
    std::shared_ptr<layer::ShapeLayer> corner_;
    design::views::label::Label count_;
    design::views::label::Label problem_;
    std::unique_ptr<design::views::painted::TextLink> clear_;
};

}  // namespace quenlo::ui::pocket::note_sheet
