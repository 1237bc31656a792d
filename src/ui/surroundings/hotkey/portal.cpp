/*
 * Turns each registration into a portal binding and hands it back as a Hotkey, so the binding
 * lives exactly as long as the handle the caller keeps.
 */
#include "ui/surroundings/hotkey/portal.hpp"

#include "platform/global_shortcuts.hpp"

namespace quenlo::ui::hotkey::portal {

namespace {

class Bound final : public Hotkey {
  public:
    explicit Bound(std::unique_ptr<platform::global_shortcuts::Binding> binding)
        : binding_(std::move(binding)) {}
    [[nodiscard]] bool refused() const override { return binding_->refused(); }

  private:
    std::unique_ptr<platform::global_shortcuts::Binding> binding_;
};

}  // namespace

PortalHotkeys::PortalHotkeys(QDBusConnection bus, std::string description)
    : bus_(std::move(bus)), description_(std::move(description)) {}

std::unique_ptr<Hotkey> PortalHotkeys::register_as(const module::pocket::keys::Keys& keys,
                                                   int number, std::function<void()> action) {
    // The serial grows with every registration, so asking twice for number 1 gives quenlo_1_1 and
    // then quenlo_1_2: one object never repeats an id, even for the same keys.
    platform::global_shortcuts::Wish wish{
        QStringLiteral("quenlo_%1_%2").arg(number).arg(++serial_), QStringLiteral("pocket"),
        QString::fromStdString(description_), platform::global_shortcuts::trigger_of(keys)};
    return std::make_unique<Bound>(std::make_unique<platform::global_shortcuts::Binding>(
        bus_, std::move(wish), std::move(action)));
}

}  // namespace quenlo::ui::hotkey::portal
