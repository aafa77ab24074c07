// VelmoraConfig: configuration program for the devices of the Velmora building bus.
#include "pages/clocks/clockpages.h"
#include "pages/inputs/inputpages.h"
#include "pages/outputs/outputpages.h"
#include "shell/ui/application.h"
#include "shell/ui/y16page.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication a(argc, argv);
    vc::registerOutputPages();
    vc::registerInputPages();
    vc::registerClockPages();
    vc::registerY16Page();
    return vc::runApplication(a);
}
