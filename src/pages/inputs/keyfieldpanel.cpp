/*
 * Builds the pieces the key-field pages share. The first is the five labelled rows of the type
 * box: the page fills the identity value labels through identityLabels and the room temperature
 * through showValues. The second is a framed lamp that shows a key's switch state as German or
 * English text and a colour. Every object name gets an underscore and the family suffix, so each
 * page can find its own labels.
 */
#include "pages/inputs/keyfieldpanel.h"

#include "pages/common/captions.h"
#include "pages/common/core/deviceservices.h"
#include "pages/common/devicepage.h"

#include <QFormLayout>
#include <QLabel>

namespace vc {

KeyFieldTypeRows::KeyFieldTypeRows(const QString &suffix, QFormLayout *rows)
{
    // With suffix "TY4" the value label is named "LPCB1_TY4" and its caption "LPCB_TY4".
    const QString s = QLatin1Char('_') + suffix;
    QWidget *box = rows->parentWidget();
    m_board = valueLabel(QStringLiteral("LPCB1") + s, box);
    m_deviceId = valueLabel(QStringLiteral("LKennungtext") + s, box);
    m_firmware = valueLabel(QStringLiteral("LFirmware2") + s, box);
    m_serial = valueLabel(QStringLiteral("LSN1") + s, box);
    m_temperature = valueLabel(QStringLiteral("LThermo2") + s, box);
    // The captions of these pages are German only.
    const struct {
        const char *name;
        const char *caption;
        QWidget *field;
    } fields[] = {
        {"LPCB", "Board-Version:", m_board},       {"LKennung", "Kennung", m_deviceId},
        {"LFirmware", "Firmware", m_firmware},     {"LSN", "Ger.-Nr.", m_serial},
        {"LThermo", "Raumtemperatur", m_temperature},
    };
    for (const auto &row : fields) {
        auto *l = named(new QLabel(QString::fromUtf8(row.caption), box), QString::fromLatin1(row.name) + s);
        rows->addRow(l, row.field);
    }
}

void KeyFieldTypeRows::showValues(const QString &temperature)
{
    m_temperature->setText(temperature);
}

// The temperature label is left out. It is not part of the identity and changes only through
// showValues.
DevicePage::IdentityLabels KeyFieldTypeRows::identityLabels() const
{
    using Item = DevicePage::IdentityItem;
    return {{Item::BoardVersion, m_board}, {Item::DeviceId, m_deviceId}, {Item::Firmware, m_firmware},
            {Item::Serial, m_serial}};
}

void showSwitchState(QLabel *lamp, bool on, bool german)
{
    const QString text = on ? (german ? QStringLiteral("Ein") : QStringLiteral("On"))
                            : (german ? QStringLiteral("Aus") : QStringLiteral("Off"));
    // Text and style are set only when they differ, so refreshing with an unchanged state never
    // restyles the label.
    if (lamp->text() != text)
        lamp->setText(text);
    // An empty style sheet gives the lamp the default look again.
    const QString style = on ? QStringLiteral("background-color: #00ff00;") : QString();
    if (lamp->styleSheet() != style)
        lamp->setStyleSheet(style);
}

QLabel *stateLamp(const QString &name, QWidget *parent)
{
    auto *l = named(new QLabel(parent), name);
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(50);
    return l;
}

} // namespace vc
