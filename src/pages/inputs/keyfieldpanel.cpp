#include "pages/inputs/keyfieldpanel.h"

#include "pages/common/captions.h"
#include "pages/common/core/deviceservices.h"
#include "pages/common/devicepage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace vc {

KeyFieldTypePanel::KeyFieldTypePanel(const QString &suffix, QWidget *parent) : QGroupBox(QStringLiteral("Gerätetyp "), parent)
{
    const QString s = QLatin1Char('_') + suffix;
    setObjectName(QStringLiteral("GBTyp") + s);
    auto *form = new QFormLayout(this);
    m_protocol = named(new QComboBox(this), QStringLiteral("CBProtokoll") + s);
    m_protocol->addItems({QStringLiteral("TALUR-5200"), QStringLiteral("-"), QStringLiteral("VELMORA"),
                          QStringLiteral("OMNIVAL")});
    m_protocol->setEnabled(false); // shown, not editable
    m_board = valueLabel(QStringLiteral("LPCB1") + s, this);
    m_deviceId = valueLabel(QStringLiteral("LKennungtext") + s, this);
    m_firmware = valueLabel(QStringLiteral("LFirmware2") + s, this);
    m_serial = valueLabel(QStringLiteral("LSN1") + s, this);
    m_temperature = valueLabel(QStringLiteral("LThermo2") + s, this);
    // The captions of these pages are German only.
    const struct {
        const char *name;
        const char *caption;
        QWidget *field;
    } rows[] = {
        {"LProtokoll", "Protokoll", m_protocol},   {"LPCB", "Board-Version:", m_board},
        {"LKennung", "Kennung", m_deviceId},       {"LFirmware", "Firmware", m_firmware},
        {"LSN", "Ger.-Nr.", m_serial},             {"LThermo", "Raumtemperatur", m_temperature},
    };
    for (const auto &row : rows) {
        auto *l = named(new QLabel(QString::fromUtf8(row.caption), this), QString::fromLatin1(row.name) + s);
        form->addRow(l, row.field);
    }
}

void KeyFieldTypePanel::showValues(int protocol, const QString &temperature)
{
    {
        const QSignalBlocker block(m_protocol);
        m_protocol->setCurrentIndex(protocol < m_protocol->count() ? protocol : -1);
    }
    m_temperature->setText(temperature);
}

DevicePage::IdentityLabels KeyFieldTypePanel::identityLabels() const
{
    using Item = DevicePage::IdentityItem;
    return {{Item::BoardVersion, m_board}, {Item::DeviceId, m_deviceId}, {Item::Firmware, m_firmware},
            {Item::Serial, m_serial}};
}

void showSwitchState(QLabel *lamp, bool on, bool german)
{
    const QString text = on ? (german ? QStringLiteral("Ein") : QStringLiteral("On"))
                            : (german ? QStringLiteral("Aus") : QStringLiteral("Off"));
    if (lamp->text() != text)
        lamp->setText(text);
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
