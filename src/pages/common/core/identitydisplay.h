#pragma once
// How a device's identity is shown: board version, firmware, serial number and MAC
// address as the labels show them. Every family shows them by the same rules; what
// differs is data of the family (its board-version shape, the firmware text a record has
// before any device was read, the value a board version that was never set is kept as).

#include <QByteArray>
#include <QString>
#include <QVector>

namespace vc {

struct BoardVersionRule {
    enum class Shape {
        Empty,           // nothing
        Unchanged,       // the label keeps what it showed
        FirstTwoDigits,  // first digit, ".", second digit (123: "1.2")
        PointBeforeLast, // a point before the last digit (11: "1.1", 215: "21.5")
    };
    // A value with a text of its own (a marker for "not read" or "not set").
    struct Fixed {
        int value;
        const char *text;
    };

    Shape oneDigit = Shape::Empty;             // 0..9
    Shape moreDigits = Shape::PointBeforeLast; // 10..255
    int shownFrom = 0;                         // below it: empty
    QVector<Fixed> fixed;
    // A stored 255 (never set) becomes this value when the record is shown (-1: stays).
    int notSetKeptAs = -1;

    // d.d from the first two digits, from 11 up (the first output modules).
    static BoardVersionRule firstTwoDigitsFrom11();
    // A point before the last of two or three digits, one digit empty; a stored 255
    // becomes 11 (the later bus modules, key fields, sampler, cable checker).
    static BoardVersionRule pointBeforeLastStoring11();
    // As above, but 255 stays and shows empty (the master controls).
    static BoardVersionRule pointBeforeLastNot255();
};

struct IdentityDisplay {
    BoardVersionRule board;
    // The firmware text of a record no device has filled: shown empty (empty: none).
    QString defaultFirmware;
    // A device id that means "not set": shown empty (-1: none).
    int deviceIdNotSet = -1;
};

// A read-only identity text (the firmware) as kept from the bytes the device sent: a
// firmware field may be padded with NUL instead of blanks, so it is put right as every
// device text the project file holds (control characters dropped, blanks trimmed, ';'
// replaced). The technician cannot change the text, so nothing about it is reported; the
// model rules see it as kept.
QString identityText(const QByteArray &bytes);

// The board version as shown under the rule; `shown` is what the label shows now.
QString boardVersionText(int id, const BoardVersionRule &rule, const QString &shown = {});
// The value a stored board version is kept as when the record is shown.
int keptBoardVersion(int id, const BoardVersionRule &rule);
// The device id as shown: the family's "not set" value shows empty.
QString deviceIdText(int id, const IdentityDisplay &display);
// The firmware as shown: the family's default text shows empty.
QString firmwareText(const QString &firmware, const IdentityDisplay &display);
// A serial number as shown: the all-fallback "9912999" shows empty.
QString serialText(const QString &serial);
// A MAC address as shown: the erased "FF-FF-FF-FF-FF-FF" shows empty.
QString macText(const QString &mac);
// A counter as shown: 22000 means "not fetched" and shows empty.
QString counterText(qint32 value);

} // namespace vc
