#pragma once
// What the key-field pages show alike: their rows of the type box (board version,
// device id, firmware, serial number, room temperature) and a key's switch-state lamp.

#include "pages/common/core/recordtraits.h"
#include "pages/common/devicepage.h"

#include <QString>

class QFormLayout;
class QWidget;
class QLabel;

namespace vc {

class KeyFieldTypeRows
{
public:
    // Added to the type box's rows; names carry the family suffix ("LPCB1_TY4", ...).
    KeyFieldTypeRows(const QString &suffix, QFormLayout *rows);

    void showValues(const QString &temperature);
    // The identity's labels, for the page to show the record's identity in.
    DevicePage::IdentityLabels identityLabels() const;

private:
    QLabel *m_board;
    QLabel *m_deviceId;
    QLabel *m_firmware;
    QLabel *m_serial;
    QLabel *m_temperature;
};

// A key's switch state: on is green with "Ein" / "On", off the button colour with
// "Aus" / "Off".
void showSwitchState(QLabel *lamp, bool on, bool german);
// A framed state lamp with the described name.
QLabel *stateLamp(const QString &name, QWidget *parent);

} // namespace vc
