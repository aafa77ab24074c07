#pragma once
// The network listing bin/conf.bin: written at start from the routing table of the OS
// (no shell involved), read by the login for the PC's default gateway, deleted at exit.
// The layout is that of a Windows network configuration listing: the gateway line holds
// the label "Standardgateway" and its value starts 36 characters after the label.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vc {

// The default gateways of a Linux routing table (/proc/net/route text), lowest metric
// first, as dotted IPv4 addresses.
QStringList defaultGateways(const QByteArray &routeTable);

// The listing text for the given gateways (at least one header line before and one line
// after the gateway lines). With no gateway the listing has no "Standardgateway" line.
QByteArray confBinListing(const QString &hostName, const QStringList &gateways);

// home + "bin/conf.bin".
QString confBinPath(const QString &home);
// Writes the listing from routeFile; false when the listing could not be written
// (a missing routing table gives a listing without gateway).
bool writeConfBin(const QString &path, const QString &routeFile = QStringLiteral("/proc/net/route"));
// Deletes the listing if it exists.
void deleteConfBin(const QString &path);

} // namespace vc
