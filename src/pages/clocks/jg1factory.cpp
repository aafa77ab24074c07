// The JG1 page's service-mode tab: factory writes over the service command (63/8 with
// the function byte in Data[10]), the identity read, the factory reset and the counter
// reset over the protected-memory write (the shared factory writes, the family's frames).
#include "pages/clocks/clockpanels.h"
#include "pages/clocks/jg1page.h"
#include "shell/core/pagehelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vc {

namespace {
// Function bytes of the factory writes and of their acknowledgement.
constexpr int kWriteByte = 51;
// The byte a write of function 51 addresses (Data[12]); its value follows in Data[13].
constexpr int kTypeIdByte = 244;
constexpr int kBoardByte = 243;
} // namespace

QWidget *TFJG11::buildFactoryTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    QList<QRadioButton *> counterChoice;
    QFormLayout *counterRows = nullptr;
    QGroupBox *counters = clockCounterPanel(captions(), page,
                                            {{"LPowerOn2", "Power-On-Resets", "Power-on resets"},
                                             {"LBrownout2", "Brown-Out-Resets", "Brown-out resets"},
                                             {"LWatchdog2", "Watchdog-Resets", "Watchdog resets"},
                                             {"LProz_ID2", "Prozessor-ID", "Processor id"}},
                                            &m_counters, &counterChoice, &counterRows);
    useCounterChoice(counterChoice);
    auto *reset = named(new QPushButton(counters), QStringLiteral("Bloeschen"));
    captions().add(reset, "Zähler zurücksetzen", "Reset counter");
    connect(reset, &QPushButton::clicked, this, &DevicePage::resetCounter);
    addSendingControl(reset);
    counterRows->addRow(reset);
    grid->addWidget(counters, 0, 0, 2, 1);

    QGroupBox *factory = buildClockFactoryBox(page);
    QGridLayout *factoryRows = m_factory.rows;
    auto *identity = named(new QPushButton(factory), QStringLiteral("BEmpfangen"));
    captions().add(identity, "Kennung lesen", "Read identity");
    connect(identity, &QPushButton::clicked, this, &DevicePage::requestIdentity);
    addTransferControl(identity);
    factoryRows->addWidget(identity, 3, 0, 1, 3, Qt::AlignLeft);
    // "Daten holen": the bus-test frame whose echo carries the gateway data and counters.
    auto *fetch = named(new QPushButton(factory), QStringLiteral("BDatenholen"));
    captions().add(fetch, "Daten holen", "Take data");
    connect(fetch, &QPushButton::clicked, this, &TFJG11::readOperatingHours);
    addTransferControl(fetch);
    factoryRows->addWidget(fetch, 5, 0, 1, 3, Qt::AlignLeft);
    auto *werk = named(new QPushButton(factory), QStringLiteral("BWerk"));
    captions().add(werk, "Werksreset auf Default-IP-Adresse 192.168.0.240",
                   "Factory reset to default IP address 192.168.0.240");
    connect(werk, &QPushButton::clicked, this, &TFJG11::factoryReset);
    addTransferControl(werk);
    factoryRows->addWidget(werk, 4, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(factory, 0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TFJG11::showFactoryValues(const TJG1 &r)
{
    m_counters[0]->setText(counterText(r.PowerOn_JG1));
    m_counters[1]->setText(counterText(r.BrownOut_JG1));
    m_counters[2]->setText(counterText(r.Watchdog_JG1));
    m_counters[3]->setText(r.Proz_ID_JG1);
}

// The record keeps a factory value only when the device acknowledged it, so record and
// device never disagree.
void TFJG11::factoryAcknowledged(const Type_RXData &rx)
{
    TJG1 *r = targetRecord();
    if (!r)
        return;
    const auto &d = rx.Data;
    if (answerSetupRequest(d))
        return;
    switch (d[10]) {
    case kWriteByte:
        // The acknowledgement names the byte it wrote: the type id and the board version
        // share the function.
        if (d[12] == kTypeIdByte)
            r->Kennung_FW_JG1 = d[13];
        else if (d[12] == kBoardByte)
            r->Kennung_HW_JG1 = d[13];
        else
            return;
        break;
    default:
        if (!keepAcknowledgedIdentity(d))
            return;
    }
    if (PageHost *host = pageHost())
        host->Aenderung();
    aktualisieren();
}

} // namespace vc
