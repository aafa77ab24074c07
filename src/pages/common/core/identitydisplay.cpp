/*
 * Turns stored identity values into the texts the labels show, giving an empty text for the values
 * that mark a field as not set, not fetched or erased. It also builds the three board-version
 * rules the families use. boardVersionText first looks for a fixed text for the value. It then
 * drops values below the rule's start or beyond three digits, and otherwise shapes the digits by
 * their count. keptBoardVersion is separate and maps a stored 255 only when the rule names a value
 * for it.
 */
#include "pages/common/core/identitydisplay.h"

#include "shell/core/cp1252.h"
#include "shell/core/projectfields.h"
#include "shell/core/recorddefaults.h"

namespace vc {

BoardVersionRule BoardVersionRule::firstTwoDigitsFrom11()
{
    BoardVersionRule r;
    r.moreDigits = Shape::FirstTwoDigits;
    r.shownFrom = 11;
    return r;
}

BoardVersionRule BoardVersionRule::pointBeforeLastStoring11()
{
    BoardVersionRule r;
    r.notSetKeptAs = 11;
    return r;
}

BoardVersionRule BoardVersionRule::pointBeforeLastNot255()
{
    BoardVersionRule r;
    r.fixed = {{255, ""}};
    return r;
}

QString identityText(const QByteArray &bytes)
{
    return projectfields::holdableText(fromCp1252(bytes));
}

QString boardVersionText(int id, const BoardVersionRule &rule, const QString &shown)
{
    // Fixed texts win over every other rule: under pointBeforeLastNot255 a 255 gives its fixed
    // text, which is empty.
    for (const BoardVersionRule::Fixed &f : rule.fixed) {
        if (f.value == id)
            return QString::fromLatin1(f.text);
    }
    // More than three digits is no byte a device holds.
    if (id < rule.shownFrom || id < 0 || id > 999)
        return QString();
    const QString digits = QString::number(id);
    // The shape depends on the digit count: 123 under firstTwoDigitsFrom11 gives "1.2", and 215
    // under PointBeforeLast gives "21.5". Under firstTwoDigitsFrom11, 9 never gets here, because
    // it is below 11.
    switch (digits.size() == 1 ? rule.oneDigit : rule.moreDigits) {
    case BoardVersionRule::Shape::Empty: return QString();
    case BoardVersionRule::Shape::Unchanged: return shown;
    case BoardVersionRule::Shape::FirstTwoDigits:
        return digits.size() < 2 ? QString() : digits.left(1) + QLatin1Char('.') + digits.mid(1, 1);
    case BoardVersionRule::Shape::PointBeforeLast:
        return digits.size() < 2 ? QString() : digits.chopped(1) + QLatin1Char('.') + digits.right(1);
    }
    return QString();
}

int keptBoardVersion(int id, const BoardVersionRule &rule)
{
    // With pointBeforeLastStoring11, a stored 255 becomes 11, which then shows as "1.1".
    return id == 255 && rule.notSetKeptAs >= 0 ? rule.notSetKeptAs : id;
}

QString deviceIdText(int id, const IdentityDisplay &display)
{
    return id == display.deviceIdNotSet ? QString() : QString::number(id);
}

QString firmwareText(const QString &firmware, const IdentityDisplay &display)
{
    // An empty defaultFirmware blanks nothing, even an empty firmware text.
    return !display.defaultFirmware.isEmpty() && firmware == display.defaultFirmware ? QString() : firmware;
}

QString serialText(const QString &serial)
{
    return serial == defaults::serialMissing() ? QString() : serial;
}

QString macText(const QString &mac)
{
    // The comparison ignores case, so "ff-ff-ff-ff-ff-ff" also shows empty.
    return mac.compare(QLatin1String("FF-FF-FF-FF-FF-FF"), Qt::CaseInsensitive) == 0 ? QString() : mac;
}

QString counterText(qint32 value)
{
    return value == defaults::kCounterNotFetched ? QString() : QString::number(value);
}

} // namespace vc
