// The floor program: what a command cannot do without, as a process of its own (Floors.h).
#include "Floors.h"

int main(int argc, char* argv[]) {
    return zelk::bench::runFloor(argc, argv);
}
