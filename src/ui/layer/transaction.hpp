#pragma once
// Transactions group property changes. Implicit animation is off unless the
// innermost open transaction turns it on (set_disable_actions(false)); then a
// property set directly animates from what is shown for 0.25 s, easing in
// and out.
// A transaction's completion runs once every animation added while it was
// open has ended, or at its commit when there was none. Transactions nest.

#include <functional>

#include "ui/layer/timing_function.hpp"

namespace quenlo::ui::layer {

class Transaction {
  public:
    // Opens a transaction, committed when this object goes away.
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    static void begin();
    static void commit();
    static void set_disable_actions(bool disable);
    // True unless an open transaction turned actions on.
    [[nodiscard]] static bool disable_actions();
    // The implicit animation's length (seconds) and curve.
    [[nodiscard]] static double animation_duration();
    [[nodiscard]] static TimingFunction timing_function();
    static void set_completion(std::function<void()> completion);
    [[nodiscard]] static int depth();
};

// Runs the function in a transaction with implicit animation off.
void quietly(const std::function<void()>& change);

}  // namespace quenlo::ui::layer
