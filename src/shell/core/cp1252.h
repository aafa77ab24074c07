#pragma once
// Windows-1252, the 8-bit code page of project files, the settings file and device texts.
// Characters outside it are written as '?'.

#include <QByteArray>
#include <QString>

namespace vc {

QString fromCp1252(const QByteArray &bytes);
QByteArray toCp1252(const QString &text);
// Cuts text so its encoding has at most maxBytes bytes (one byte per character).
QString cutCp1252(const QString &text, int maxBytes);
// True when the character is one of the code page's 256 (toCp1252 keeps it).
bool inCp1252(QChar ch);

} // namespace vc
