// The quenlo program.
#include "app/run.hpp"

int main(int argc, char** argv) {
    return quenlo::app::run(argc, argv);
}
