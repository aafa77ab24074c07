// velmora-devsim: the device simulator as a standalone UDP peer on a loopback address.
//   velmora-devsim [--address 127.0.0.2] [--port 2004] [--settings FILE] [--device CODE:ADDRESS]...
//                  [--memory erased|zero|random[:SEED]]
// Without --device it simulates one device of every family it has a device class for,
// each at its family's default bus address; a family whose address another already holds
// answers at the next loopback address. The access codes are the program's shipped
// defaults unless a settings file gives others. Runs until killed.
#include "devsim.h"
#include "simcatalog.h"

#include "shell/core/programhome.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

// Builds the help text. It has a fixed heading, then one row per simulated family, then the usage
// notes. Each row pads the caption on the right to 26 columns and right-aligns the type code and
// bus address in 3 columns each.
QString description()
{
    QString text = QStringLiteral(
        "Velmora bus device simulator: answers the program's bus frames on a loopback address.\n\n"
        "Families it simulates (type code, bus address in the default set, the program's\n"
        "default for the family):\n");
    for (const vc::devsim::SimulatedFamily &f : vc::devsim::simulatedFamilies()) {
        // The negative field width of -26 left-aligns the caption, so the type codes and addresses
        // line up in columns after it.
        text += QStringLiteral("  %1  %2  %3").arg(f.caption, -26).arg(f.typeCode, 3).arg(f.address, 3);
        if (f.host > 0)
            text += QStringLiteral("  at the next loopback address (127.0.0.%1 with the default --address)").arg(2 + f.host);
        text += QLatin1Char('\n');
    }
    text += QStringLiteral(
        "\nWithout --device it simulates one device of each, at the addresses above: in the program,\n"
        "give the device the simulator's --address (127.0.0.2) as IP address and its --port (2004)\n"
        "as port; its bus address is the family's default. To choose the devices, give\n"
        "--device CODE:ADDRESS once per device, e.g. --device 160:64 --device 160:65 for two KV16,\n"
        "all at --address; give the device ADDRESS as bus address.\n\n"
        "The access codes are the program's shipped defaults (VelmoraConfig.defaults.ini); a\n"
        "settings file given with --settings takes precedence where it has its own [Codes].\n\n"
        "--memory erased gives every device the memory of a new or cleared device (every\n"
        "configuration byte 0xFF), --memory zero one of zeros, --memory random:SEED a random one\n"
        "(the same for the same seed); each keeps its factory identity.");
    return text;
}

// "erased", "zero" or "random[:SEED]" applied to a device; false for anything else.
bool applyMemoryPreset(const QString &preset, vc::devsim::SimDevice &device)
{
    // Each preset is a whole-word match. Anything not matched here or by the random form below
    // returns false, and main turns that into exit code 2.
    if (preset == QLatin1String("erased")) {
        device.eraseMemory();
        return true;
    }
    if (preset == QLatin1String("zero")) {
        device.zeroMemory();
        return true;
    }
    // Splitting on ':' gives the following results: "random" has one part and takes seed 1,
    // "random:7" takes seed 7, "random:x" fails toUInt, and "random:1:2" or "erasedx" are rejected
    // by this test.
    const QStringList parts = preset.split(QLatin1Char(':'));
    if (parts.first() != QLatin1String("random") || parts.size() > 2)
        return false;
    bool ok = true;
    // Without a seed the value is 1, so plain "random" fills memory exactly as "random:1" does.
    const quint32 seed = parts.size() == 2 ? parts.at(1).toUInt(&ok) : 1u;
    if (!ok)
        return false;
    device.randomMemory(seed);
    return true;
}

// The shipped defaults file: beside the simulator (the build copies it there), else the
// one of the source tree the simulator was built from.
QString shippedDefaults()
{
    // The file beside the executable wins over the one named in VC_SHIPPED_DEFAULTS_FILE, a path
    // fixed when the simulator was compiled.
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
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("UDP port (0: one the system picks)."),
                               QStringLiteral("port"), QStringLiteral("2004"));
    QCommandLineOption settingsOpt(QStringLiteral("settings"),
                                   QStringLiteral("Settings file whose [Codes] replace the shipped defaults."),
                                   QStringLiteral("file"));
    QCommandLineOption deviceOpt(QStringLiteral("device"),
                                 QStringLiteral("Simulate a device: type code and bus address, e.g. 160:64."),
                                 QStringLiteral("code:address"));
    QCommandLineOption memoryOpt(QStringLiteral("memory"),
                                 QStringLiteral("Every device's memory: erased, zero or random[:SEED]."),
                                 QStringLiteral("state"));
    parser.addOptions({addressOpt, portOpt, settingsOpt, deviceOpt, memoryOpt});
    // process() handles --help and unknown options itself and ends the program there, so the code
    // below only sees options that parsed.
    parser.process(a);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QString defaults = shippedDefaults();
    // Without the defaults file nothing else is set up. It exits with code 1, the code used for
    // file and start failures; usage errors return 2.
    if (!QFileInfo::exists(defaults)) {
        err << "velmora-devsim: the shipped defaults file " << defaults
            << " is missing: no access codes, every write would be refused\n";
        return 1;
    }
    // One simulator per loopback address in use, the first at --address.
    std::vector<std::unique_ptr<vc::devsim::DeviceSimulator>> sims;
    // Grows sims lazily up to index host. Every new simulator loads the same settings and defaults
    // pair. If one fails to load, it returns nullptr and the vector stays at its length before
    // that simulator.
    const auto simAt = [&](int host) -> vc::devsim::DeviceSimulator * {
        while (int(sims.size()) <= host) {
            auto next = std::make_unique<vc::devsim::DeviceSimulator>();
            if (!next->loadSettings(parser.value(settingsOpt), defaults))
                return nullptr;
            sims.push_back(std::move(next));
        }
        return sims[size_t(host)].get();
    };
    // Creating index 0 is the only place a settings load failure is reported. The path printed is
    // the --settings value, which is empty when the option was not given.
    if (!simAt(0)) {
        err << "velmora-devsim: cannot read " << parser.value(settingsOpt) << "\n";
        return 1;
    }
    // Every explicit --device entry goes to this first simulator, at --address. Only the default
    // family set spreads over further hosts.
    vc::devsim::DeviceSimulator &sim = *sims.front();

    const QStringList devices = parser.values(deviceOpt);
    // Default set: each family lands on the simulator at its host index. That index creates any
    // simulators in between, so sims ends with the highest index plus one.
    if (devices.isEmpty()) {
        for (const vc::devsim::SimulatedFamily &f : vc::devsim::simulatedFamilies())
            simAt(f.host)->addDevice(f.typeCode, f.address);
    }
    for (const QString &entry : devices) {
        QString why;
        const std::optional<vc::devsim::DeviceRequest> request = vc::devsim::parseDeviceRequest(entry, &why);
        if (!request) {
            err << "velmora-devsim: " << why << "\n";
            return 2;
        }
        // Two --device entries with the same bus address stop the program with exit code 2. The
        // check is against the first simulator, the only one explicit devices use.
        if (sim.device(request->address)) {
            err << "velmora-devsim: bus address " << request->address << " is taken by "
                << vc::devsim::deviceLabel(*sim.device(request->address)) << "\n";
            return 2;
        }
        sim.addDevice(request->typeCode, request->address);
    }

    // The preset is applied after all devices exist, to every device of every simulator. A bad
    // preset is therefore caught at the first device, before anything is bound.
    if (parser.isSet(memoryOpt)) {
        for (const auto &s : sims) {
            for (vc::devsim::SimDevice *d : s->devices()) {
                if (!applyMemoryPreset(parser.value(memoryOpt), *d)) {
                    err << "velmora-devsim: bad --memory " << parser.value(memoryOpt)
                        << " (erased, zero or random[:SEED])\n";
                    return 2;
                }
            }
        }
    }

    // The port is parsed before any simulator starts. 0 passes and lets the system choose; text,
    // negative values and anything above 65535 are refused.
    bool okPort = false;
    const uint port = parser.value(portOpt).toUInt(&okPort);
    if (!okPort || port > 65535) {
        err << "velmora-devsim: bad --port " << parser.value(portOpt) << "\n";
        return 2;
    }
    const QHostAddress first(parser.value(addressOpt));
    for (size_t host = 0; host < sims.size(); ++host) {
        const QString address = host == 0 ? parser.value(addressOpt)
                                          : QHostAddress(first.toIPv4Address() + quint32(host)).toString();
        QString why;
        // All simulators share one port and differ only in address. A failure to bind any of them
        // ends the program with code 1.
        if (!sims[host]->start(address, quint16(port), &why)) {
            err << "velmora-devsim: cannot start on " << address << ": " << why << "\n";
            return 1;
        }
        // The printed address and port come from the running simulator, so with --port 0 the line
        // shows the port the system chose.
        out << "velmora-devsim on " << sims[host]->address().toString() << ":" << sims[host]->port() << " with";
        for (vc::devsim::SimDevice *d : sims[host]->devices())
            out << " " << vc::devsim::deviceLabel(*d);
        out << "\n";
    }
    out << "access codes from " << QFileInfo(defaults).absoluteFilePath();
    if (parser.isSet(settingsOpt))
        out << " and " << parser.value(settingsOpt);
    out << "\n";
    out.flush();
    // The event loop runs with no exit path of its own, so the simulators keep answering until the
    // process is killed.
    return a.exec();
}
