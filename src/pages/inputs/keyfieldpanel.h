#pragma once
// What the key-field pages show alike: the "Gerätetyp" box (protocol,
// board version, device id, firmware, serial number, room temperature), the record
// rules their refresh applies, and a key's switch-state lamp.

#include "pages/common/core/recordtraits.h"

#include <QGroupBox>

class QComboBox;
class QLabel;

namespace vc {

class KeyFieldTypePanel : public QGroupBox
{
    Q_OBJECT
public:
    // Child names carry the family suffix ("LPCB1_TY4", "CBProtokoll_XU20", ...).
    KeyFieldTypePanel(const QString &suffix, QWidget *parent);

    // factoryBoard: the factory tab's copy of the board version, when there is one.
    void showValues(int protocol, int boardVersion, int deviceId, const QString &firmware,
                    const QString &serial, const QString &temperature, QLabel *factoryBoard);

private:
    QComboBox *m_protocol;
    QLabel *m_board;
    QLabel *m_deviceId;
    QLabel *m_firmware;
    QLabel *m_serial;
    QLabel *m_temperature;
};

// The refresh rules of the key-field records: port 0 is 2004, an empty IP address
// the LAN default, board version 255 is 11.
template <typename R>
void normaliseKeyField(R &r)
{
    using T = RecordTraits<R>;
    if (r.*T::port == 0)
        r.*T::port = 2004;
    if ((r.*T::ip).isEmpty())
        r.*T::ip = QStringLiteral("192.168.0.240");
    if (r.*T::boardVersion == 255)
        r.*T::boardVersion = 11;
}

// A key's switch state: on is green with "Ein" / "On", off the button colour with
// "Aus" / "Off".
void showSwitchState(QLabel *lamp, bool on, bool german);
// A framed state lamp with the described name.
QLabel *stateLamp(const QString &name, QWidget *parent);

} // namespace vc
