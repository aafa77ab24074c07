#pragma once
// The page of a Y16 node (type code 48): a placeholder in the page area with the
// family's caption, an edit field and the number of Y16 devices in the project. It
// sends nothing on the bus.

#include "pages/common/devicepagebase.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace vc {

class TFY161 : public DevicePageBase
{
    Q_OBJECT
public:
    static constexpr int kTypeCode = 48;

    explicit TFY161(QWidget *parent = nullptr);

    int typeCode() const override { return kTypeCode; }
    // Sized like the page area; Label2 shows the number of Y16 devices.
    void aktualisieren() override;
    void retranslate() override;

private:
    QLabel *m_Label1 = nullptr;
    QLabel *m_Label2 = nullptr;
    QLineEdit *m_Edit1 = nullptr;
    QGroupBox *m_GroupBox1 = nullptr;
};

// Makes the main window open TFY161 for Y16 nodes.
void registerY16Page();

} // namespace vc
