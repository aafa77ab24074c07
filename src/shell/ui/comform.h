#pragma once
// The port list (TFCom1): one check box per serial port 1..64, each stored in the
// settings as soon as it changes, by mouse or by keyboard. No OK or Cancel; closes
// itself when it loses the focus.

#include <QDialog>

namespace vc {

class TFCom1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFCom1(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};

} // namespace vc
