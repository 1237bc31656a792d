// The quenlo program.
#include "app/run.hpp"
#include "base/thread.hpp"

// Ends the process with whatever `run` returns, through `end_process`.
int main(int argc, char** argv) {
    quenlo::base::end_process(quenlo::app::run(argc, argv));
}
