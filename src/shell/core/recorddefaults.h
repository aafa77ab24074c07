#pragma once
// Values shared by the default records of several families.

#include <QString>

namespace vc::defaults {

constexpr quint16 kPort = 2004;             // UDP port of a LAN access
constexpr quint16 kPortPK1 = 2001;          // the DALI control listens elsewhere
constexpr quint8 kProtocol = 2;             // "VELMORA" in the protocol list
constexpr int kProtocolCount = 4;           // "TALUR-5200", "-", "VELMORA", "OMNIVAL"
constexpr qint32 kCounterNotFetched = 22000; // reset counters not read yet, shown empty
constexpr const char *kLanIp = "192.168.0.240"; // IP address of a LAN access
inline QString lanIp() { return QString::fromLatin1(kLanIp); }
inline QString serialMissing() { return QStringLiteral("9912999"); }

// Network block of the clocks and the LAN adaptor.
inline QString gatewayIp() { return QStringLiteral("0.0.0.0"); }
// Public stratum-1 server of the German national metrology institute (ptbtime1.ptb.de),
// given as an address because the devices take no host names.
inline QString ntpServerIp() { return QStringLiteral("192.53.103.108"); }
inline QString deviceMac() { return QStringLiteral("FF-FF-FF-FF-FF-FF"); }
inline QString gatewayMac() { return QStringLiteral("00-00-00-00-00-00"); }
inline QString subnetMask() { return QStringLiteral("255.255.255.0"); }
constexpr quint8 kTimeZone = 14;            // "GMT +01:00"

// Channel names carry the channel number in decimal: "Relais-16", "Relay 16".
inline QString channelName(const QString &prefix, int k) { return prefix + QString::number(k); }

} // namespace vc::defaults
