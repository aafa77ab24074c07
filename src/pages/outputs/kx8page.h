#pragma once
// The page of the KX8 output module (TFKX81): its description on the page core, its
// three tabs, the firmware check after a read, and Send withheld while the module's
// configuration layout is unknown (a write could carry anything into its block 0,
// its bus address included).

#include "pages/outputs/kx8description.h"

class QLabel;
class QTabWidget;

namespace vc {

class TFKX81 : public RecordPage<TKX8>
{
    Q_OBJECT
public:
    explicit TFKX81(QWidget *parent = nullptr);

    void send() override;

protected:
    void readCompleted() override;

private:
    QWidget *buildSettingsTab();
    QString sendWithheldText() const;

    QTabWidget *PC1 = nullptr;
};

} // namespace vc
