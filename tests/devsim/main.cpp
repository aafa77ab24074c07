// velmora-devsim: the device simulator as a standalone UDP peer on a loopback address.
//   velmora-devsim --address 127.0.0.2 --port 2004 [--settings FILE] [--device CODE:ADDRESS]...
// Without --device it simulates one device of every family at the family's default bus
// address. Runs until killed.
#include "devsim.h"

#include "shell/core/appstate.h"
#include "shell/core/families.h"
#include "shell/core/programhome.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication a(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-devsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmora bus device simulator (loopback only)"));
    parser.addHelpOption();
    QCommandLineOption addressOpt(QStringLiteral("address"), QStringLiteral("Loopback address to bind."),
                                  QStringLiteral("ip"), QStringLiteral("127.0.0.2"));
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("UDP port."),
                               QStringLiteral("port"), QStringLiteral("2004"));
    QCommandLineOption settingsOpt(QStringLiteral("settings"),
                                   QStringLiteral("Settings file with the [Codes] section."),
                                   QStringLiteral("file"));
    QCommandLineOption deviceOpt(QStringLiteral("device"),
                                 QStringLiteral("Simulate a device: type code and bus address, e.g. 160:64."),
                                 QStringLiteral("code:address"));
    parser.addOptions({addressOpt, portOpt, settingsOpt, deviceOpt});
    parser.process(a);

    QTextStream err(stderr);
    vc::devsim::DeviceSimulator sim;
    // Codes as the program gets them: the settings file over the defaults beside the program.
    const QString defaults = vc::defaultsFilePath(QCoreApplication::applicationDirPath());
    if (!sim.loadSettings(parser.value(settingsOpt), defaults)) {
        err << "cannot read " << parser.value(settingsOpt) << "\n";
        return 1;
    }

    const QStringList devices = parser.values(deviceOpt);
    if (devices.isEmpty()) {
        for (const vc::FamilyInfo &f : vc::families()) {
            if (f.defaultAddress > 0 && !sim.device(f.defaultAddress))
                sim.addDevice(f.typeCode, f.defaultAddress);
        }
    }
    for (const QString &entry : devices) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        bool okCode = false, okAddress = false;
        const int code = parts.value(0).toInt(&okCode);
        const int address = parts.value(1).toInt(&okAddress);
        if (parts.size() != 2 || !okCode || !okAddress || address < 1 || address > 252) {
            err << "bad --device " << entry << " (want CODE:ADDRESS, address 1..252)\n";
            return 2;
        }
        sim.addDevice(code, address);
    }

    bool okPort = false;
    const uint port = parser.value(portOpt).toUInt(&okPort);
    if (!okPort || port == 0 || port > 65535) {
        err << "bad --port " << parser.value(portOpt) << "\n";
        return 2;
    }
    QString why;
    if (!sim.start(parser.value(addressOpt), quint16(port), &why)) {
        err << "cannot start: " << why << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "velmora-devsim on " << sim.address().toString() << ":" << sim.port() << " with";
    for (vc::devsim::SimDevice *d : sim.devices())
        out << " " << d->familyCode() << "@" << d->busAddress();
    out << "\n";
    out.flush();
    return a.exec();
}
