#pragma once
// The page of the PK1 DALI light control (TFPK11): the record's identity and LAN access
// shown read-only on the shared panels, and the described tabs and controls. No
// transfer, bus test, address or factory function of the PK1 is known to this program:
// their controls are there, disabled, and say so (the family's data).

#include "pages/outputs/pk1description.h"

class QTabWidget;

namespace vc {

class TFPK11 : public RecordPage<TPK1>
{
    Q_OBJECT
public:
    explicit TFPK11(QWidget *parent = nullptr);


    void receive() override {}
    void compare() override {}
    void send() override {}

private:
    QWidget *buildSettingsTab();
    QWidget *buildOptionsTab();

    QTabWidget *PC1 = nullptr;
};

} // namespace vc
