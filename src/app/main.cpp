// VelmoraConfig: configuration program for the devices of the Velmora building bus.
#include "pages/outputs/outputpages.h"
#include "shell/ui/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication a(argc, argv);
    vc::registerOutputPages();
    return vc::runApplication(a);
}
