#pragma once
// A desktop whose appearance settings the test sets by hand, installed for
// the palette and the design watcher to read.

#include "platform/appearance.hpp"

namespace quenlo::test_support {

class FixedDesktop {
  public:
    // Installs a desktop that reads the reading below (all unset at first).
    FixedDesktop();
    // Goes back to the live desktop.
    ~FixedDesktop();
    FixedDesktop(const FixedDesktop&) = delete;
    FixedDesktop& operator=(const FixedDesktop&) = delete;

    // The desktop's settings change and it says so.
    void set(platform::appearance::Reading reading);

  private:
    class Source;
    platform::appearance::Reading reading_;
    Source* source_ = nullptr;
};

}  // namespace quenlo::test_support
