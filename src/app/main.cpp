// The quenlo program. Until the app core lands it only tells its version.
#include <cstdio>

int main() {
    std::printf("quenlo %s\n", QUENLO_VERSION);
    return 0;
}
