#pragma once
// A panel's live view: made from the stage's renderer by the first frame
// that can have one, dropped when the model changes or drawing fails; the
// panel then draws its placeholder until the next model.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/creature/panels/logic.hpp"
#include "ui/creature/stage/live.hpp"
#include "ui/creature/stage/shown.hpp"
#include "ui/creature/stage/stage_view.hpp"

class QWidget;

namespace quenlo::ui::creature_window {

class LivePresenter {
  public:
    // Drops the live view when it belongs to another model generation.
    void release(std::uint64_t generation, QWidget& host);
    // Presents `shown` through the live view in `host`, drawn from `shift`
    // at the panel's `alpha`: false when the placeholder must show. A
    // panel not on screen draws nothing but forgets what its pacer knows,
    // so its first visible frame is drawn.
    bool present(const creature_view::Shown& shown, const StageView& stage, QWidget& host,
                 Origin shift, double alpha);
    // Presents the next frame even when the panel is not on screen.
    void force() { force_ = true; }
    // Draws the next frame whatever the pacer remembers.
    void forget();
    // Releases the live view (its drawing thread, context and pictures) of a
    // window put away; the next frame makes another.
    void put_away(QWidget& host) { drop(host); }

    [[nodiscard]] bool has_live() const { return live_ != nullptr; }
    [[nodiscard]] std::optional<Counters> counters() const;
    // The last picture drawn; null without a live view.
    [[nodiscard]] const QImage* picture() const;
    // The widget painted the last picture.
    void painted();

  private:
    void drop(QWidget& host);
    // Logs a drawing failure and goes back to the placeholder for this model.
    bool fail(const std::string& why, QWidget& host);

    std::unique_ptr<creature_view::Live> live_;
    std::uint64_t generation_ = 0;  // the model the live view belongs to
    bool failed_ = false;           // making or drawing failed for this model
    bool force_ = false;
    // Hashes of the newest picture collected and of the one last painted: a
    // picture the same as the one on screen is not painted again.
    std::optional<std::size_t> collected_hash_;
    std::optional<std::size_t> painted_hash_;
};

}  // namespace quenlo::ui::creature_window
