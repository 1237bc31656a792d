#pragma once
// The welcome page of the detail window: one step of the first-run welcome
// at a time, from the screen the app core builds, beside its animated
// illustration. Every click, pick and typed name becomes one act handed to
// the handler the app core installs; the page never changes the plan or
// the settings itself.
//
//   auto page = welcome::welcome_page(pages_view);
//   page->set_handler(handler);          // posts each act as a signal
//   page->render(screen);                // free when nothing changed
//
// Main thread only.

#include <memory>

#include "ui/detail/pages.hpp"

namespace quenlo::ui::welcome {

class Inner;

class Page final : public detail::pages::Welcome {
  public:
    explicit Page(QWidget* parent);
    ~Page() override;

    QWidget* root() const override;
    void set_frame(const QRectF& frame) override;
    bool key(QKeyEvent& event) override;
    bool hide_help() override;
    void focus() override;
    void render(const screen::Screen& screen) override;
    void rewind() override;
    void set_handler(ActHandler handler) override;
    std::optional<Stage> stage_on_screen() const override;
    void set_live(bool live) override;

    [[nodiscard]] const std::shared_ptr<Inner>& inner() const { return inner_; }

  private:
    std::shared_ptr<Inner> inner_;
};

[[nodiscard]] std::unique_ptr<detail::pages::Welcome> welcome_page(QWidget* parent);

}  // namespace quenlo::ui::welcome
