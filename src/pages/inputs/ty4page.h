#pragma once
// The page of the TY4 button field (TFTY41): its description on the page core, its
// four tabs, and what only the TY4 has: the room temperature of the identity reply,
// the key switch states, its board-version display and the firmware check after a read.

#include "pages/inputs/ty4description.h"
#include "pages/inputs/keyfieldpanel.h"

#include <memory>

#include <array>

class QLabel;
class QTabWidget;

namespace vc {


class TFTY41 : public RecordPage<TTY4>
{
    Q_OBJECT
public:
    explicit TFTY41(QWidget *parent = nullptr);

    void aktualisieren() override;
    void retranslateTexts() override;

    // Handlers of the described controls.

protected:
    void storeIdentityReply(const Type_RXData &rx, const IdentityLayout &layout) override;
    void readCompleted() override;

private:
    QWidget *buildSettingsTab();
    QWidget *buildKeysTab();
    QWidget *buildFactoryTab();

    QTabWidget *PC1 = nullptr;
    std::unique_ptr<KeyFieldTypeRows> m_type;
    std::array<QLabel *, 5> T{}; // T1..T4: key switch states
};

} // namespace vc
