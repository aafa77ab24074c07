// The QVx page's service-mode tab: factory writes over the service command (63/8 with
// the function byte in Data[10]), the counter reset, the identity and status requests and
// the test time stamp. The writes and the reset are the shared factory writes.
#include "pages/clocks/clockpanels.h"
#include "pages/clocks/clocktime.h"
#include "pages/clocks/qvxpage.h"
#include "shell/core/pagehelpers.h"

#include <QGridLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vc {

namespace {
// Function bytes of the factory acknowledgements (the writes are the description's).
constexpr int kWriteBoard = 4;
// This is the same function byte as the description's factory reset frame (service 99).
constexpr int kFactoryReset = 99;
} // namespace

QWidget *TFNTP1::buildFactoryTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    QList<QLabel *> counterValues;
    QList<QRadioButton *> counterChoice;
    QFormLayout *counterRows = nullptr;
    // The six value labels come back in counterValues. They are then keyed by their object names,
    // and showFactoryValues finds them by those same names.
    QGroupBox *counters = clockCounterPanel(captions(), page,
                                            {{"LPowerOn_QVx", "Power-On-Resets", "Power-on resets"},
                                             {"LBrownOut_QVx", "Brown-Out-Resets", "Brown-out resets"},
                                             {"LWatchdog_QVx", "Watchdog-Resets", "Watchdog resets"},
                                             {"LNTP_Error_QVx", "NTP-Fehler", "NTP errors"},
                                             {"LProz_ID_QVx", "Prozessor-ID", "Processor id"},
                                             {"LProz_Rev_QVx", "Prozessor-Revision", "Processor revision"}},
                                            &counterValues, &counterChoice, &counterRows);
    useCounterChoice(counterChoice);
    for (QLabel *value : std::as_const(counterValues))
        m_counters.insert(value->objectName(), value);
    auto *reset = named(new QPushButton(counters), QStringLiteral("Bloeschen"));
    captions().add(reset, "Zähler löschen", "Clear counter");
    connect(reset, &QPushButton::clicked, this, &DevicePage::resetCounter);
    addSendingControl(reset);
    counterRows->addRow(reset);
    grid->addWidget(counters, 0, 0, 2, 1);

    QGroupBox *factory = buildClockFactoryBox(page);
    QGridLayout *factoryRows = m_factory.rows;
    // The service buttons three to a row below the factory fields.
    auto *buttons = new QGridLayout;
    factoryRows->addLayout(buttons, 3, 0, 1, 3);
    int n = 0;
    struct Button {
        const char *name;
        const char *german;
        const char *english;
        void (TFNTP1::*handler)();
    };
    // Five buttons are laid out three to a row through n / 3 and n % 3. The fourth one (n = 3)
    // starts row 1 at column 0, and the fifth sits at row 1, column 1.
    for (const Button &b : {Button{"BEmpfangen", "Kennung lesen", "Read identity", &DevicePage::requestIdentity},
                            Button{"B_Setup", "Setup", "Setup", &TFNTP1::B_SetupClick},
                            Button{"BDatenholen", "Status holen", "Take status", &TFNTP1::BaktuellClick},
                            Button{"BSommerzeitdaten", "Sommerzeit-Daten holen", "Take summertime data",
                                   &TFNTP1::BSommerzeitdatenClick},
                            Button{"BWerk", "Werkseinstellung", "Factory reset", &TFNTP1::factoryReset}}) {
        auto *button = named(new QPushButton(factory), QString::fromLatin1(b.name));
        captions().add(button, b.german, b.english);
        connect(button, &QPushButton::clicked, this, b.handler);
        addTransferControl(button);
        buttons->addWidget(button, n / 3, n % 3);
        ++n;
    }
    grid->addWidget(factory, 0, 1);

    m_stamp = new ClockTimeStampPanel(QStringLiteral("QVx"), captions(),
                                      [this](const QDateTime &t) {
                                          // The stamp is sent with the selected record's time
                                          // zone. Without a selection the button does nothing.
                                          if (const TPQVx *r = selectedRecord())
                                              sendClockTimeStamp(t, r->Zeitzone_QVx);
                                      }, page);
    addTransferControl(m_stamp->sendButton());
    grid->addWidget(m_stamp, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Each key must match an object name given to clockCounterPanel above.
void TFNTP1::showFactoryValues(const TPQVx &r)
{
    m_counters.value(QStringLiteral("LPowerOn_QVx"))->setText(counterText(r.PowerOn_QVx));
    m_counters.value(QStringLiteral("LBrownOut_QVx"))->setText(counterText(r.BrownOut_QVx));
    m_counters.value(QStringLiteral("LWatchdog_QVx"))->setText(counterText(r.Watchdog_QVx));
    m_counters.value(QStringLiteral("LNTP_Error_QVx"))->setText(counterText(r.NTP_Error_QVx));
    m_counters.value(QStringLiteral("LProz_ID_QVx"))->setText(r.Proz_ID_QVx);
    m_counters.value(QStringLiteral("LProz_Rev_QVx"))->setText(r.Proz_Rev_QVx);
}

void TFNTP1::factoryAcknowledged(const Type_RXData &rx)
{
    TPQVx *r = targetRecord();
    // Without a target record nothing is kept. A setup request that answerSetupRequest handles
    // ends the handling here.
    if (!r || answerSetupRequest(rx.Data))
        return;
    switch (rx.Data[10]) {
    case kWriteBoard:
        // The board value arrives high byte first: Data[11]=0 and Data[12]=210 give 210. Only 210
        // and 215 are kept, and both fit in the 8-bit member unchanged. Any other value leaves the
        // record as it is, but the page is still refreshed.
        if (const int v = rx.Data[11] * 256 + rx.Data[12]; v == 210 || v == 215)
            r->Kennung_HW_QVx = quint8(v);
        break;
    // The reset acknowledgement changes no record value; it only leads to the refresh below.
    case kFactoryReset:
        break;
    default:
        // An acknowledgement that keepAcknowledgedIdentity doesn't take ends here, without a
        // refresh.
        if (!keepAcknowledgedIdentity(rx.Data))
            return;
    }
    // The page is refreshed without marking the project as changed.
    aktualisieren();
}

} // namespace vc
