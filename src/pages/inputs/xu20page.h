#pragma once
// The page of the XU20 LCD module (TFXU201): its settings kept in the project, the
// shared services, and runs that end at once: the module answers only the framing of
// a run, so Receive, Compare and Send say so after its first reply instead of asking
// again forever.

#include "pages/inputs/xu20description.h"
#include "pages/inputs/keyfieldpanel.h"

#include <memory>

class QCheckBox;
class QLabel;
class QTabWidget;

namespace vc {


class TFXU201 : public RecordPage<TXU20>
{
    Q_OBJECT
public:
    explicit TFXU201(QWidget *parent = nullptr);

    void aktualisieren() override;

    // The module gives nothing of its memory: the runs are withdrawn (see its description).
    void receive() override {}
    void compare() override {}
    void send() override {}

protected:
    // The module's replies are not known: none of them is taken into the record.
    void storeIdentityReply(const Type_RXData &, const IdentityLayout &) override {}
    bool storeCountersReply(const Type_RXData &) override { return false; }

private:
    QWidget *buildSettingsTab();
    QWidget *buildFunctionsTab();

    QTabWidget *PC1 = nullptr;
    std::unique_ptr<KeyFieldTypeRows> m_type;
    QLabel *LCode3_XU20 = nullptr;
    QLabel *T1 = nullptr;
    QLabel *P1 = nullptr;
    QLabel *PS1 = nullptr;
    QCheckBox *CBSperre1 = nullptr;
};

} // namespace vc
