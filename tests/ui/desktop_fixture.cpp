/*
 * Installs a desktop whose source reads a value held by the fixture, so set() can change that
 * value and then announce it.
 */
#include "desktop_fixture.hpp"

#include <memory>

namespace quenlo::test_support {

namespace appearance = platform::appearance;

class FixedDesktop::Source final : public appearance::Source {
  public:
    explicit Source(const appearance::Reading* reading) : reading_(reading) {}
    appearance::Reading read() const override { return *reading_; }

  private:
    const appearance::Reading* reading_;
};

FixedDesktop::FixedDesktop() {
    auto source = std::make_unique<Source>(&reading_);
    // Kept before the move below empties the unique_ptr, so set() can still reach the source.
    source_ = source.get();
    appearance::Desktop::install(std::make_unique<appearance::Desktop>(std::move(source), nullptr));
}

FixedDesktop::~FixedDesktop() {
    appearance::Desktop::install(nullptr);
}

void FixedDesktop::set(appearance::Reading reading) {
    // Stored first, so anything that reads during on_change() gets the new settings.
    reading_ = reading;
    source_->on_change();
}

}  // namespace quenlo::test_support
