#include "modules/login/login.hpp"

#include <utility>

#include "base/log.hpp"
#include "modules/login/strings.hpp"

namespace quenlo::modules::login {

namespace {

namespace ui = module::ui;

constexpr module::ControlKey OPEN_KEY{"open", 0};
constexpr module::ControlKey ITEMS_KEY{"items", 0};

bool is_on(std::uint8_t status) {
    return status == service::ENABLED || status == service::AWAITING_APPROVAL;
}

}  // namespace

Login::Login(install::Running running, bool quiet, std::unique_ptr<service::Service> service)
    : running_(std::move(running)), quiet_(quiet), service_(std::move(service)) {}

i18n::Strings Login::strings() const {
    return strings::STRINGS;
}

std::string Login::name(const i18n::Tr& tr) const {
    return std::string(tr.get("login.title"));
}

bool Login::can_change() const {
    return running_.seat == install::Seat::InApplications && !quiet_ && service_ != nullptr;
}

void Login::start(module::Host&) {
    if (can_change())
        status_ = std::min(service_->status(), service::NOT_FOUND);
}

void Login::poll(module::Host& host, module::Instant) {
    if (host.page_shown() != ui::Page::Startup) {
        page_seen_ = false;
        return;
    }
    if (page_seen_)
        return;
    page_seen_ = true;
    if (!can_change())
        return;
    // Read again each time the page opens: the user may have changed the
    // autostart entry by hand meanwhile.
    const std::uint8_t now = std::min(service_->status(), service::NOT_FOUND);
    if (now != status_) {
        status_ = now;
        host.changed(module::Part::Settings);
    }
}

void Login::input(module::Input input, module::Host& host) {
    if (input.key == ITEMS_KEY && std::holds_alternative<module::Press>(input.value)) {
        if (service_)
            service_->open_settings();
        return;
    }
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (input.key != OPEN_KEY || toggle == nullptr || !can_change())
        return;
    status_ = std::min(service_->status(), service::NOT_FOUND);
    if (is_on(status_) != toggle->on) {
        const auto done = toggle->on ? service_->enroll() : service_->withdraw();
        if (done) {
            refusal_.reset();
        } else {
            log::warn("login: the desktop refused: {}", done.error());
            refusal_ = done.error();
        }
        status_ = std::min(service_->status(), service::NOT_FOUND);
    }
    host.changed(module::Part::Settings);
}

std::vector<ui::Section> Login::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = tr.with("login.title");
    section.page = ui::Page::Startup;
    if (running_.seat != install::Seat::InApplications || quiet_) {
        const char* why = quiet_ && running_.seat == install::Seat::InApplications ? "login.quiet"
                          : running_.seat == install::Seat::NoBundle  ? "login.seat_loose"
                          : running_.seat == install::Seat::Elsewhere ? "login.seat_elsewhere"
                                                                      : "login.seat_temporary";
        section.controls.push_back(ui::control::Say{tr.with(why)});
    } else {
        section.controls.push_back(
            ui::control::Toggle{tr.with("login.open"), std::nullopt, OPEN_KEY, is_on(status_)});
        if (status_ == service::AWAITING_APPROVAL) {
            section.controls.push_back(
                ui::control::Button{tr.with("login.approval"), tr.with("login.items"),
                                    tr.with("login.approval_about"), ITEMS_KEY});
        }
    }
    if (refusal_) {
        section.controls.push_back(
            ui::control::Say{tr.with("login.refused", {{"why", *refusal_}})});
        if (status_ == service::NOT_FOUND)
            section.controls.push_back(ui::control::Say{tr.with("login.not_found")});
    }
    return {std::move(section)};
}

}  // namespace quenlo::modules::login
