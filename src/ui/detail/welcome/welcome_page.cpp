/*
 * Forwards the page's calls to the shared `Inner`, which holds the state and does the work. The
 * page itself keeps nothing else, so what one call sets, such as the handler, is there for the
 * next.
 */
#include "ui/detail/welcome/welcome_page.hpp"

#include "ui/detail/welcome/inner.hpp"

namespace quenlo::ui::welcome {

// Starts with an empty second argument; `set_handler` supplies the handler later.
Page::Page(QWidget* parent) : inner_(Inner::make(parent, {})) {}

Page::~Page() = default;

QWidget* Page::root() const {
    return inner_->root;
}

void Page::set_frame(const QRectF& frame) {
    inner_->set_frame(frame);
}

bool Page::key(QKeyEvent& event) {
    return inner_->key(event);
}

bool Page::hide_help() {
    return inner_->hide_help();
}

void Page::focus() {
    inner_->focus();
}

void Page::render(const screen::Screen& screen) {
    inner_->render(screen);
}

void Page::rewind() {
    inner_->rewind();
}

// The handler is replaced in place: closures already made reach the new one.
void Page::set_handler(ActHandler handler) {
    inner_->on_act = std::move(handler);
}

std::optional<Stage> Page::stage_on_screen() const {
    return inner_->stage_on_screen();
}

void Page::set_live(bool live) {
    inner_->set_live(live);
}

// The caller owns the page, through its interface type.
std::unique_ptr<detail::pages::Welcome> welcome_page(QWidget* parent) {
    return std::make_unique<Page>(parent);
}

}  // namespace quenlo::ui::welcome
