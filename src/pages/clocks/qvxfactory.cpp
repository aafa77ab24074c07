// The QVx page's service-mode tab: factory writes over the service command (63/8 with
// the function byte in Data[10]), the counter reset, the identity and status requests and
// the test time stamp.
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
// Function bytes of the factory writes.
constexpr int kWriteTypeId = 1;
constexpr int kWriteSerial = 2;
constexpr int kWriteBoard = 4;
constexpr int kFactoryReset = 99;

// Counters reset by command 17: the byte each radio button chooses.
constexpr int kCounterCodes[] = {5, 7, 9};
} // namespace

QWidget *TFNTP1::buildFactoryTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    QList<QLabel *> counterValues;
    QFormLayout *counterRows = nullptr;
    QGroupBox *counters = clockCounterPanel(captions(), page,
                                            {{"LPowerOn_QVx", "Power-On-Resets", "Power-on resets"},
                                             {"LBrownOut_QVx", "Brown-Out-Resets", "Brown-out resets"},
                                             {"LWatchdog_QVx", "Watchdog-Resets", "Watchdog resets"},
                                             {"LNTP_Error_QVx", "NTP-Fehler", "NTP errors"},
                                             {"LProz_ID_QVx", "Prozessor-ID", "Processor id"},
                                             {"LProz_Rev_QVx", "Prozessor-Revision", "Processor revision"}},
                                            &counterValues, &m_counterChoice, &counterRows);
    for (QLabel *value : std::as_const(counterValues))
        m_counters.insert(value->objectName(), value);
    auto *reset = named(new QPushButton(counters), QStringLiteral("Bloeschen"));
    captions().add(reset, "Zähler löschen", "Clear counter");
    connect(reset, &QPushButton::clicked, this, &TFNTP1::BloeschenClick);
    addSendingControl(reset);
    counterRows->addRow(reset);
    grid->addWidget(counters, 0, 0, 2, 1);

    QGroupBox *factory = buildClockFactoryBox(page);
    QGridLayout *factoryRows = m_factory.rows;
    int r = 3;
    struct Button {
        const char *name;
        const char *german;
        const char *english;
        void (TFNTP1::*handler)();
    };
    for (const Button &b : {Button{"BEmpfangen", "Kennung lesen", "Read identity", &TFNTP1::readServiceIdentity},
                            Button{"B_Setup", "Setup", "Setup", &TFNTP1::B_SetupClick},
                            Button{"BDatenholen", "Status holen", "Take status", &TFNTP1::BaktuellClick},
                            Button{"BSommerzeitdaten", "Sommerzeit-Daten holen", "Take summertime data",
                                   &TFNTP1::BSommerzeitdatenClick},
                            Button{"BWerk", "Werkseinstellung", "Factory reset", &TFNTP1::BWerkClick}}) {
        auto *button = named(new QPushButton(factory), QString::fromLatin1(b.name));
        captions().add(button, b.german, b.english);
        connect(button, &QPushButton::clicked, this, b.handler);
        addTransferControl(button);
        factoryRows->addWidget(button, r++, 0, 1, 3, Qt::AlignLeft);
    }
    grid->addWidget(factory, 0, 1);

    m_stamp = new ClockTimeStampPanel(QStringLiteral("QVx"), captions(),
                                      [this](const QDateTime &t) {
                                          if (const TPQVx *r = selectedRecord())
                                              sendClockTimeStamp(t, r->Zeitzone_QVx);
                                      }, page);
    addTransferControl(m_stamp->sendButton());
    grid->addWidget(m_stamp, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TFNTP1::showFactoryValues(const TPQVx &r)
{
    m_counters.value(QStringLiteral("LPowerOn_QVx"))->setText(counterText(r.PowerOn_QVx));
    m_counters.value(QStringLiteral("LBrownOut_QVx"))->setText(counterText(r.BrownOut_QVx));
    m_counters.value(QStringLiteral("LWatchdog_QVx"))->setText(counterText(r.Watchdog_QVx));
    m_counters.value(QStringLiteral("LNTP_Error_QVx"))->setText(counterText(r.NTP_Error_QVx));
    m_counters.value(QStringLiteral("LProz_ID_QVx"))->setText(r.Proz_ID_QVx);
    m_counters.value(QStringLiteral("LProz_Rev_QVx"))->setText(r.Proz_Rev_QVx);
}

void TFNTP1::BChangeKClick()
{
    // Only the device ids of the family are sent; anything else is refused, not kept.
    const std::optional<int> id = checkedNumber(m_factory.deviceId->text(), 150, 154);
    if (!id) {
        dialogs().ask(DialogKind::Error, QString(),
                      tr2("Die Gerätekennung muss im Bereich 150 bis 154 liegen!",
                          "The device id must be from 150 to 154!"),
                      btnOk);
        return;
    }
    if (sendFactory(kWriteTypeId, {quint8(*id)})) {
        selectedRecord()->Kennung_FW_QVx = quint8(*id);
        fieldCommitted();
    }
}

void TFNTP1::BChangeSClick()
{
    const std::optional<QVector<quint8>> serial = typedSerial();
    if (serial && sendFactory(kWriteSerial, *serial)) {
        const QVector<quint8> &b = *serial;
        selectedRecord()->Seriennummer_QVx = GetSeriennummer(b[0], b[1], b[3], b[2]);
        fieldCommitted();
    }
}

void TFNTP1::BChangePClick()
{
    // Board versions 210 and 215 exist; what is sent is what the record keeps.
    const std::optional<int> value = checkedNumber(m_factory.board->text(), 0, 65535);
    if (!value || (*value != 210 && *value != 215)) {
        dialogs().ask(DialogKind::Error, QString(),
                      tr2("Die Board-Version muss 210 oder 215 sein!", "The board version must be 210 or 215!"),
                      btnOk);
        return;
    }
    if (sendFactory(kWriteBoard, {quint8(*value >> 8), quint8(*value & 0xFF)})) {
        selectedRecord()->Kennung_HW_QVx = quint8(*value);
        fieldCommitted();
    }
}

void TFNTP1::BWerkClick()
{
    sendFactory(kFactoryReset, {});
}

void TFNTP1::BloeschenClick()
{
    const std::optional<int> chosen = chosenCounter();
    if (!chosen || runActive() || !selectedRecord())
        return;
    FrameBytes &d = tx();
    d[1] = 17;
    d[2] = 62;
    d[3] = 0;
    d[4] = quint8(kCounterCodes[*chosen]);
    fillData(d, 5, 32, 0);
    sendSingle();
}

void TFNTP1::factoryAcknowledged(const Type_RXData &rx)
{
    TPQVx *r = targetRecord();
    if (!r)
        return;
    switch (rx.Data[10]) {
    case kWriteBoard:
        if (const int v = rx.Data[11] * 256 + rx.Data[12]; v == 210 || v == 215)
            r->Kennung_HW_QVx = quint8(v);
        break;
    case kFactoryReset:
        break;
    default:
        if (!keepAcknowledgedIdentity(rx.Data))
            return;
    }
    aktualisieren();
}

} // namespace vc
