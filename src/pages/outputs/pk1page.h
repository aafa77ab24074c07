#pragma once
// The page of the PK1 DALI light control (TFPK11): the record's identity and LAN access
// shown read-only, and the described tabs and controls. No transfer, bus test, address
// or factory function of the PK1 is known to this program: their controls are there,
// disabled, and say so.

#include "pages/outputs/pk1description.h"

class QComboBox;
class QTabWidget;

namespace vc {

class TFPK11 : public RecordPage<TPK1>
{
    Q_OBJECT
public:
    explicit TFPK11(QWidget *parent = nullptr);

    void aktualisieren() override;
    void retranslate() override;

    void receive() override {}
    void compare() override {}
    void send() override {}

private:
    QWidget *buildSettingsTab();
    QWidget *buildOptionsTab();
    QWidget *buildServiceTab();
    QWidget *buildFactoryTab();
    QWidget *unavailable(QWidget *control);

    QTabWidget *PC1 = nullptr;
    QComboBox *CBProtokoll_PK1 = nullptr;
};

} // namespace vc
