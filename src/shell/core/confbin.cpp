/*
 * Builds bin/conf.bin from the Linux routing table. defaultGateways parses /proc/net/route text
 * into dotted gateways ordered by metric. confBinListing formats them with the host name as CRLF
 * lines encoded in Windows-1252. writeConfBin connects the two through a file read and an atomic
 * write.
 */
#include "shell/core/confbin.h"

#include "shell/core/cp1252.h"
#include "shell/core/safefile.h"

#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <vector>

namespace vc {

namespace {

// The Up and Gateway bits of the table's Flags column; a default route needs both of them.
constexpr unsigned kRouteUp = 0x1;
constexpr unsigned kRouteGateway = 0x2;

// One "label . . . : value" line with the value 36 characters after the label start.
QString listingLine(const QString &label, const QString &value)
{
    // Alternates '.' and ' ' after the label until it is 34 characters long; longer labels are
    // cut. For "Hostname", the value lands at index 3 + 34 + 2 = 39, which is 36 after the label's
    // start at index 3.
    QString l = label + QLatin1Char(' ');
    while (l.size() < 34)
        l += l.endsWith(QLatin1Char(' ')) ? QStringLiteral(".") : QStringLiteral(" ");
    return QStringLiteral("   ") + l.left(34) + QStringLiteral(": ") + value;
}

} // namespace

QStringList defaultGateways(const QByteArray &routeTable)
{
    struct Route { int metric; QString gateway; };
    std::vector<Route> routes;
    const QList<QByteArray> lines = routeTable.split('\n');
    for (int i = 1; i < lines.size(); ++i) { // the first line holds the column names
        const QList<QByteArray> f = lines.at(i).simplified().split(' ');
        // This also skips the empty piece after the final newline and short or garbled lines.
        if (f.size() < 8)
            continue;
        bool okDest = false, okGw = false, okFlags = false, okMask = false;
        // The columns are Iface, Destination, Gateway, Flags, RefCnt, Use, Metric, Mask, all hex
        // except Metric. A metric that does not parse becomes 0, which puts that route first.
        const uint dest = f.at(1).toUInt(&okDest, 16);
        const uint gw = f.at(2).toUInt(&okGw, 16);
        const uint flags = f.at(3).toUInt(&okFlags, 16);
        const int metric = f.at(6).toInt();
        const uint mask = f.at(7).toUInt(&okMask, 16);
        if (!okDest || !okGw || !okFlags || !okMask)
            continue;
        // Only a default route counts: destination and mask are zero, the gateway is nonzero, and
        // both flags are set.
        if (dest != 0 || mask != 0 || gw == 0 || (flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway))
            continue;
        // The kernel prints the address in host order of a little-endian machine's
        // network word: the first octet is the lowest byte.
        const QString text = QStringLiteral("%1.%2.%3.%4")
                                 .arg(gw & 0xFF).arg((gw >> 8) & 0xFF)
                                 .arg((gw >> 16) & 0xFF).arg((gw >> 24) & 0xFF);
        routes.push_back({metric, text});
    }
    // A stable sort keeps the table's order among equal metrics.
    std::stable_sort(routes.begin(), routes.end(),
                     [](const Route &a, const Route &b) { return a.metric < b.metric; });
    QStringList out;
    // Duplicates keep their first, lowest-metric place. For example, A at metric 600, B at 0 and A
    // at 100 give B, A.
    for (const Route &r : routes)
        if (!out.contains(r.gateway))
            out << r.gateway;
    return out;
}

QByteArray confBinListing(const QString &hostName, const QStringList &gateways)
{
    QStringList lines;
    lines << QString()
          << QStringLiteral("Windows-IP-Konfiguration")
          << QString()
          << listingLine(QStringLiteral("Hostname"), hostName)
          << QString();
    for (const QString &gw : gateways)
        lines << listingLine(QStringLiteral("Standardgateway"), gw);
    lines << QString();
    // Every line ends in CRLF, the last one included.
    return toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString confBinPath(const QString &home)
{
    return home + QStringLiteral("bin/conf.bin");
}

bool writeConfBin(const QString &path, const QString &routeFile)
{
    QByteArray table;
    QFile route(routeFile);
    // If the route file cannot be opened, the table stays empty; defaultGateways then finds no
    // rows and the listing has no gateway line.
    if (route.open(QIODevice::ReadOnly))
        table = route.readAll();
    const QString host = QSysInfo::machineHostName();
    // Replaced as a whole; a link in its place is replaced, never written through.
    return bool(writeFileAtomically(path, confBinListing(host, defaultGateways(table))));
}

void deleteConfBin(const QString &path)
{
    QFile::remove(path);
}

} // namespace vc
