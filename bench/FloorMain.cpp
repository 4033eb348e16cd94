// The floor program: what a command cannot do without, as a process of its own (Floors.h).
#include "Floors.h"

#ifdef ZELK_FLOOR_WITH_QT_CORE
#include <QCoreApplication>
#endif

int main(int argc, char* argv[]) {
#ifdef ZELK_FLOOR_WITH_QT_CORE
    const QCoreApplication application(argc, argv);
#endif
    return zelk::bench::runFloor(argc, argv);
}
