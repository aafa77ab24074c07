#pragma once
// IP addresses as the link compares them: parsed once from the text a project holds
// (leading zeros in an octet are decimal, "192.168.000.010" is 192.168.0.10) and compared
// as addresses with IPv4-mapped IPv6 folded to IPv4, never as text.

#include <QHostAddress>
#include <QString>

namespace vc {

// Parses a device's IP text; a null address when it is not an IP address.
QHostAddress parseLinkAddress(const QString &text);
// IPv4-mapped IPv6 (::ffff:a.b.c.d) becomes the IPv4 address; other addresses unchanged.
QHostAddress normalizedAddress(const QHostAddress &address);
// True when both name the same host address (and neither is null).
bool sameLinkAddress(const QHostAddress &a, const QHostAddress &b);

} // namespace vc
