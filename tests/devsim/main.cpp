// velmora-devsim: the device simulator as a standalone UDP peer on a loopback address.
//   velmora-devsim [--address 127.0.0.2] [--port 2004] [--settings FILE] [--device CODE:ADDRESS]...
// Without --device it simulates one device of every family it has a device class for,
// each at its own bus address. The access codes are the program's shipped defaults unless
// a settings file gives others. Runs until killed.
#include "devsim.h"
#include "simcatalog.h"

#include "shell/core/programhome.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString description()
{
    QString text = QStringLiteral(
        "Velmora bus device simulator: answers the program's bus frames on a loopback address.\n\n"
        "Families it simulates (type code, bus address in the default set):\n");
    for (const vc::devsim::SimulatedFamily &f : vc::devsim::simulatedFamilies()) {
        text += QStringLiteral("  %1  %2  %3").arg(f.caption, -26).arg(f.typeCode, 3).arg(f.address, 3);
        if (f.address != f.defaultAddress)
            text += QStringLiteral("  (the program's default is %1: set \"Adresse aktuell\" to %2)")
                        .arg(f.defaultAddress)
                        .arg(f.address);
        text += QLatin1Char('\n');
    }
    text += QStringLiteral(
        "\nWithout --device it simulates one device of each, at the addresses above. To choose the\n"
        "devices, give --device CODE:ADDRESS once per device, e.g. --device 160:64 --device 160:65\n"
        "for two KV16. In the program, give the device the simulator's --address as IP address,\n"
        "its --port as port and ADDRESS as bus address.\n\n"
        "The access codes are the program's shipped defaults (VelmoraConfig.defaults.ini); a\n"
        "settings file given with --settings takes precedence where it has its own [Codes].");
    return text;
}

// The shipped defaults file: beside the simulator (the build copies it there), else the
// one of the source tree the simulator was built from.
QString shippedDefaults()
{
    const QString beside = vc::defaultsFilePath(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(VC_SHIPPED_DEFAULTS_FILE);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication a(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-devsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    parser.addHelpOption();
    QCommandLineOption addressOpt(QStringLiteral("address"), QStringLiteral("Loopback address to bind."),
                                  QStringLiteral("ip"), QStringLiteral("127.0.0.2"));
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("UDP port."),
                               QStringLiteral("port"), QStringLiteral("2004"));
    QCommandLineOption settingsOpt(QStringLiteral("settings"),
                                   QStringLiteral("Settings file whose [Codes] replace the shipped defaults."),
                                   QStringLiteral("file"));
    QCommandLineOption deviceOpt(QStringLiteral("device"),
                                 QStringLiteral("Simulate a device: type code and bus address, e.g. 160:64."),
                                 QStringLiteral("code:address"));
    parser.addOptions({addressOpt, portOpt, settingsOpt, deviceOpt});
    parser.process(a);

    QTextStream err(stderr);
    QTextStream out(stdout);
    vc::devsim::DeviceSimulator sim;
    const QString defaults = shippedDefaults();
    if (!QFileInfo::exists(defaults)) {
        err << "velmora-devsim: the shipped defaults file " << defaults
            << " is missing: no access codes, every write would be refused\n";
        return 1;
    }
    if (!sim.loadSettings(parser.value(settingsOpt), defaults)) {
        err << "velmora-devsim: cannot read " << parser.value(settingsOpt) << "\n";
        return 1;
    }

    const QStringList devices = parser.values(deviceOpt);
    if (devices.isEmpty()) {
        for (const vc::devsim::SimulatedFamily &f : vc::devsim::simulatedFamilies())
            sim.addDevice(f.typeCode, f.address);
    }
    for (const QString &entry : devices) {
        QString why;
        const std::optional<vc::devsim::DeviceRequest> request = vc::devsim::parseDeviceRequest(entry, &why);
        if (!request) {
            err << "velmora-devsim: " << why << "\n";
            return 2;
        }
        if (sim.device(request->address)) {
            err << "velmora-devsim: bus address " << request->address << " is taken by "
                << vc::devsim::deviceLabel(*sim.device(request->address)) << "\n";
            return 2;
        }
        sim.addDevice(request->typeCode, request->address);
    }

    bool okPort = false;
    const uint port = parser.value(portOpt).toUInt(&okPort);
    if (!okPort || port == 0 || port > 65535) {
        err << "velmora-devsim: bad --port " << parser.value(portOpt) << "\n";
        return 2;
    }
    QString why;
    if (!sim.start(parser.value(addressOpt), quint16(port), &why)) {
        err << "velmora-devsim: cannot start: " << why << "\n";
        return 1;
    }
    out << "velmora-devsim on " << sim.address().toString() << ":" << sim.port() << " with";
    for (vc::devsim::SimDevice *d : sim.devices())
        out << " " << vc::devsim::deviceLabel(*d);
    out << "\naccess codes from " << QFileInfo(defaults).absoluteFilePath();
    if (parser.isSet(settingsOpt))
        out << " and " << parser.value(settingsOpt);
    out << "\n";
    out.flush();
    return a.exec();
}
