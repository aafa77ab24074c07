#pragma once
// The page of a Y16 node (type code 48): an empty page in the page area for now. It has
// no controls and sends nothing on the bus.

#include "pages/common/devicepagebase.h"

namespace vc {

class TFY161 : public DevicePageBase
{
    Q_OBJECT
public:
    static constexpr int kTypeCode = 48;

    explicit TFY161(QWidget *parent = nullptr);

    int typeCode() const override { return kTypeCode; }
    void aktualisieren() override {}
};

// Makes the main window open TFY161 for Y16 nodes.
void registerY16Page();

} // namespace vc
