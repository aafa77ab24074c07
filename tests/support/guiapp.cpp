#include "support/guiapp.h"

#include <QApplication>

namespace vc::test {

void ensureGuiApp()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "velmora-test";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace vc::test
