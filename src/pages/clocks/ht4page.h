#pragma once
// The page of the HT4 master control (TFHT41): the record's identity, LAN access and
// counters shown, the installation's daylight-saving table to edit, and the described
// tabs and controls of a master-control page. No frame of the HT4 is known to this
// program: its transfer, address, time, bus-test and factory controls are there,
// disabled, and say so. Its own texts are German in both languages, like the HT2's;
// the shared panels and the participants grid follow the interface language.

#include "pages/clocks/ht4description.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace vc {

class DstTableEditor;

class TFHT41 : public RecordPage<THT4>
{
    Q_OBJECT
public:
    explicit TFHT41(QWidget *parent = nullptr);

    void aktualisieren() override;
    void retranslateTexts() override;
    void afterOpen() override;
    // The main window's PC clock.

    // The HT4 has no transfer: the header's runs send nothing.
    void receive() override {}
    void compare() override {}
    void send() override {}

    DstTableEditor *dstEditor() const { return m_dst; }

private:
    QWidget *buildSettingsTab();
    QWidget *buildNtpTab();
    QWidget *buildParticipantsTab();
    QWidget *buildServiceTab();

    QTabWidget *PC1_HT4 = nullptr;
    QCheckBox *CBSystemzeit_HT4 = nullptr;
    QTableWidget *SG1 = nullptr;
    DstTableEditor *m_dst = nullptr;
};

} // namespace vc
