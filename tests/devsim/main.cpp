// velmora-devsim: runs the device simulator as a standalone UDP peer.
#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication a(argc, argv);
    return 0;
}
