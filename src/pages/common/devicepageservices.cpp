// The shared services of a device page: their panels, built from the family's data,
// their requests and the replies they take.
#include "pages/common/devicepage.h"

#include "link/core/progressmodel.h"
#include "link/core/wintimer.h"
#include "pages/common/core/pagelink.h"
#include "pages/common/core/pageservices.h"
#include "pages/common/pagehost.h"
#include "pages/common/pagewidgets.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

#include <utility>

namespace vc {

namespace {
// Shorthand for PageLink::instance(), through which this file reaches the link's test counters,
// resend state and disconnect.
PageLink &pageLink()
{
    return PageLink::instance();
}

// A label is written only when its text differs, so a refresh that changes nothing leaves the
// widget alone. A null label is skipped, so callers may pass labels a family never built.
void setTextIfChanged(QLabel *label, const QString &text)
{
    if (label && label->text() != text)
        label->setText(text);
}
} // namespace

// ---- layout helpers ----

// ---- panels ----

QWidget *DevicePage::buildHeaderPanel(QWidget *nameEditor)
{
    // Every widget of the header takes its object name from the family's PanelNames.
    const PanelNames &n = m_services->names;
    auto *box = named(new ElidedTitleBox(this), n.header);
    auto *row = new QHBoxLayout(box);
    nameEditor->setMinimumWidth(220);
    row->addWidget(nameEditor);
    auto *caption = named(new QLabel(box), n.addressCaption);
    // Each caption is registered with m_captions as a German and English pair, so a language
    // switch can relabel it.
    m_captions.add(caption, "Adresse", "Address");
    m_addressLabel = valueLabel(n.address, box);
    row->addSpacing(12);
    row->addWidget(caption);
    row->addWidget(m_addressLabel);
    row->addStretch();
    // One header button: its object name (held by reference into the family's PanelNames), its
    // German and English captions, and the handler its click calls.
    struct Run {
        const QString &name;
        const char *german;
        const char *english;
        void (DevicePage::*handler)();
    };
    // Receive, Compare and Send are added in this order, so they sit left to right after the
    // address value.
    for (const Run &r : {Run{n.receive, "Empfangen", "Receive", &DevicePage::receive},
                         Run{n.compare, "Vergleichen", "Compare", &DevicePage::compare},
                         Run{n.send, "Senden", "Send", &DevicePage::send}}) {
        auto *b = named(new QPushButton(box), r.name);
        m_captions.add(b, r.german, r.english);
        b->setMinimumWidth(100);
        row->addWidget(b);
        // As a transfer control, like the factory writes below, each button is enabled only while
        // the link is idle.
        addTransferControl(b);
        connect(b, &QPushButton::clicked, this, r.handler);
    }
    return box;
}

// The new address is typed into m_newAddress. changeAddress reads it from there when "Ändern" is
// clicked, so the field must exist before the button can act.
QGroupBox *DevicePage::buildAddressChangePanel(QWidget *parent)
{
    const PanelNames &n = m_services->names;
    auto *box = named(new QGroupBox(parent), n.changeGroup);
    m_captions.add(box, "Busadresse ändern ", "Change bus address ");
    auto *row = new QHBoxLayout(box);
    auto *caption = named(new QLabel(box), n.newAddressCaption);
    m_captions.add(caption, "Adresse neu", "New address");
    m_newAddress = named(new QLineEdit(box), n.newAddress);
    // The caption's mnemonic moves focus to the address field.
    caption->setBuddy(m_newAddress);
    m_newAddress->setFixedWidth(50);
    m_newAddress->setAlignment(Qt::AlignRight);
    auto *change = named(new QPushButton(box), n.changeAddress);
    m_captions.add(change, "Ändern", "Change");
    connect(change, &QPushButton::clicked, this, &DevicePage::changeAddress);
    addTransferControl(change);
    row->addWidget(caption);
    row->addWidget(m_newAddress);
    row->addWidget(change);
    row->addStretch();
    return box;
}

// Which controls appear depends on the family's services. On, Off and the "every second" box are
// always on row 0. The hours label, the hours read button and the status polling box are added
// only when the family provides them.
QGroupBox *DevicePage::buildBusTestPanel(QWidget *parent)
{
    const PanelNames &n = m_services->names;
    const BusTestTexts &texts = m_services->busTestTexts;
    auto *box = named(new QGroupBox(parent), n.busTestGroup);
    // The texts come in pairs: index 0 is German and index 1 is English, matching the order
    // m_captions.add expects.
    m_captions.add(box, texts.group[0], texts.group[1]);
    auto *grid = new QGridLayout(box);
    auto *on = named(new QPushButton(box), n.busTestOn);
    auto *off = named(new QPushButton(box), n.busTestOff);
    m_captions.add(on, "Ein", "On");
    m_captions.add(off, "Aus", "Off");
    // The echo handler in sharedReply reads this box. When it is ticked, the next test frame waits
    // for m_busTestPace instead of going out at once.
    m_busTestEverySecond = named(new QCheckBox(box), n.busTestEverySecond);
    m_captions.add(m_busTestEverySecond, texts.everySecond[0], texts.everySecond[1]);
    grid->addWidget(on, 0, 0);
    grid->addWidget(off, 0, 1);
    grid->addWidget(m_busTestEverySecond, 0, 2);
    // Families whose echo carries no operating hours name no hours label.
    if (!n.hours.isEmpty()) {
        // The hours caption spans columns 0 and 1 of row 1, with the value label beside it in
        // column 2.
        auto *hoursCaption = named(new QLabel(box), n.hoursCaption);
        m_captions.add(hoursCaption, texts.hours[0], texts.hours[1]);
        m_operatingHours = valueLabel(n.hours, box);
        m_operatingHours->setMinimumWidth(120);
        grid->addWidget(hoursCaption, 1, 0, 1, 2);
        grid->addWidget(m_operatingHours, 1, 2);
    }
    connect(on, &QPushButton::clicked, this, &DevicePage::busTestOn);
    connect(off, &QPushButton::clicked, this, &DevicePage::busTestOff);
    // Where the box ends a running test it keeps its new state: the next "Ein" uses it.
    if (m_services->busTestRule.boxEndsTest)
        connect(m_busTestEverySecond, &QCheckBox::clicked, this, &DevicePage::endBusTest);
    // Only "Ein" joins the sending controls. "Aus" is registered with no control group, so those
    // groups never touch it.
    addSendingControl(on);
    // The read button sits in row 1, column 3, beside the hours it fills in.
    if (m_services->readHours) {
        auto *read = named(new QPushButton(box), n.readHours);
        m_captions.add(read, "Daten lesen", "Read data");
        connect(read, &QPushButton::clicked, this, &DevicePage::readOperatingHours);
        grid->addWidget(read, 1, 3);
        addSendingControl(read);
    }
    // The polling box exists only when the family lists poll subcodes. pollTick cycles through
    // those subcodes.
    if (!m_services->pollSubcodes.isEmpty()) {
        m_polling = named(new QCheckBox(box), n.polling);
        m_captions.add(m_polling, "Status jede Sekunde lesen", "Read status every second");
        connect(m_polling, &QCheckBox::clicked, this, &DevicePage::statusPollingClicked);
        grid->addWidget(m_polling, 2, 0, 1, 3);
        addSendingControl(m_polling);
    }
    // Column 4 takes the spare width, so columns 0 to 3 keep their natural size.
    grid->setColumnStretch(4, 1);
    return box;
}

// The caller supplies the interval editor. The state label is coloured and worded only by
// refreshPanels, from the monitoring value it is given.
QGroupBox *DevicePage::buildMonitoringPanel(QWidget *parent, QWidget *intervalEditor)
{
    const PanelNames &n = m_services->names;
    auto *box = named(new QGroupBox(parent), n.monitoringGroup);
    m_captions.add(box, "Überwachung ", "Monitoring ");
    auto *grid = new QGridLayout(box);
    auto *caption = named(new QLabel(box), n.monitoringCaption);
    m_captions.add(caption, "Intervall", "Interval");
    caption->setBuddy(intervalEditor);
    m_monitoringState = named(new QLabel(box), n.monitoringState);
    m_monitoringState->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_monitoringState->setAlignment(Qt::AlignCenter);
    m_monitoringState->setMinimumWidth(90);
    auto *on = named(new QPushButton(box), n.monitoringOn);
    auto *off = named(new QPushButton(box), n.monitoringOff);
    m_captions.add(on, "Ein", "On");
    m_captions.add(off, "Aus", "Off");
    connect(on, &QPushButton::clicked, this, &DevicePage::monitoringOn);
    connect(off, &QPushButton::clicked, this, &DevicePage::monitoringOff);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(intervalEditor, 0, 1);
    // The unit label is unnamed and not registered with m_captions: it reads the same in both
    // languages.
    grid->addWidget(new QLabel(QStringLiteral("min"), box), 0, 2);
    grid->addWidget(m_monitoringState, 1, 0, 1, 3);
    grid->addWidget(on, 2, 0);
    grid->addWidget(off, 2, 1, 1, 2);
    return box;
}

// The sheet is created without a parent. The caller must give it one, for example by adding it to
// a tab widget, or Qt will never delete it. The stretch keeps the panel at the top.
QWidget *DevicePage::buildBusTestSheet()
{
    auto *sheet = new QWidget;
    auto *column = new QVBoxLayout(sheet);
    column->addWidget(buildBusTestPanel(sheet));
    column->addStretch();
    return sheet;
}

// Builds three edit rows (board version, device id, serial), each with a Change button and a label
// showing the device's value. Below them come one radio button per counter reset, a processor id
// row and an optional row of request buttons.
QWidget *DevicePage::buildFactoryPanel(QWidget *parent)
{
    const PanelNames &n = m_services->names;
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // The buddy may be null. The caption then simply has no field for its mnemonic to focus.
    auto label = [&](const QString &name, const char *de, const char *en, QWidget *buddy = nullptr) {
        auto *l = named(new QLabel(page), name);
        m_captions.add(l, de, en);
        l->setBuddy(buddy);
        return l;
    };
    // The factory writes follow one rule: enabled only while the link is idle.
    auto change = [&](const QString &name, void (DevicePage::*handler)()) {
        auto *b = named(new QPushButton(page), name);
        m_captions.add(b, "Ändern", "Change");
        connect(b, &QPushButton::clicked, this, handler);
        addTransferControl(b);
        return b;
    };
    m_boardEdit = named(new QLineEdit(page), n.board);
    m_deviceIdEdit = named(new QLineEdit(page), n.deviceId);
    m_serialEdit = named(new QLineEdit(page), n.serial);
    for (QLineEdit *e : {m_boardEdit, m_deviceIdEdit, m_serialEdit})
        e->setFixedWidth(80);
    m_serialEdit->setMaxLength(kSerialLength);
    // m_shown maps keys to value labels. The board, serial, processor and device id labels use
    // fixed keys. Counters are keyed by their PanelNames, the same keys showsCounters and
    // refreshPanels use.
    m_shown.insert(QStringLiteral("board"), valueLabel(n.boardShown, page));
    m_shown.insert(QStringLiteral("serial"), valueLabel(n.serialShown, page));
    // These labels are registered so that refreshPanels writes the identity text into them.
    showsIdentity(IdentityItem::BoardVersion, m_shown.value(QStringLiteral("board")));
    showsIdentity(IdentityItem::Serial, m_shown.value(QStringLiteral("serial")));
    grid->addWidget(label(n.boardCaption, n.boardText.de, n.boardText.en, m_boardEdit), 0, 0);
    grid->addWidget(m_boardEdit, 0, 1);
    grid->addWidget(change(n.changeBoard, &DevicePage::changeBoardVersion), 0, 2);
    grid->addWidget(m_shown.value(QStringLiteral("board")), 0, 3);
    grid->addWidget(label(n.idCaption, n.idText.de, n.idText.en, m_deviceIdEdit), 1, 0);
    grid->addWidget(m_deviceIdEdit, 1, 1);
    grid->addWidget(change(n.changeId, &DevicePage::changeDeviceId), 1, 2);
    // A family that names no shown device id gets no value label in row 1.
    if (!n.deviceIdShown.isEmpty()) {
        m_shown.insert(QStringLiteral("deviceId"), valueLabel(n.deviceIdShown, page));
        showsIdentity(IdentityItem::DeviceId, m_shown.value(QStringLiteral("deviceId")));
        grid->addWidget(m_shown.value(QStringLiteral("deviceId")), 1, 3);
    }
    grid->addWidget(label(n.serialCaption, n.serialText.de, n.serialText.en, m_serialEdit), 2, 0);
    grid->addWidget(m_serialEdit, 2, 1);
    grid->addWidget(change(n.changeSerial, &DevicePage::changeSerialNumber), 2, 2);
    grid->addWidget(m_shown.value(QStringLiteral("serial")), 2, 3);

    // The first three resets pair with the power-on, brown-out and watchdog counters, in that
    // order. With three resets, the radio buttons fill rows 3 to 5 and each counter's value stands
    // beside its button in column 1.
    const QString counterNames[] = {n.powerOn, n.brownOut, n.watchdog};
    for (int i = 0; i < m_services->resets.size(); ++i) {
        const CounterReset &c = m_services->resets.at(i);
        // The reset data gives the caption as UTF-8 and the object name as Latin-1.
        auto *rb = named(new QRadioButton(QString::fromUtf8(c.caption), page), QString::fromLatin1(c.objectName));
        // Entry i of m_counterChoice belongs to entry i of m_services->resets. resetCounter relies
        // on this pairing to pick the frame.
        m_counterChoice.append(rb);
        grid->addWidget(rb, 3 + i, 0);
        if (i < 3) {
            QLabel *shown = valueLabel(counterNames[i], page);
            m_shown.insert(counterNames[i], shown);
            grid->addWidget(shown, 3 + i, 1);
        }
    }
    // The reset button is a sending control, not a transfer control. It sits at row 4, spanning
    // columns 2 and 3.
    auto *reset = named(new QPushButton(page), n.resetCounter);
    m_captions.add(reset, "Zähler zurücksetzen", "Reset counter");
    connect(reset, &QPushButton::clicked, this, &DevicePage::resetCounter);
    addSendingControl(reset);
    grid->addWidget(reset, 4, 2, 1, 2);
    grid->addWidget(label(n.processorCaption, n.processorText.de, n.processorText.en), 6, 0);
    m_shown.insert(QStringLiteral("processor"), valueLabel(n.processorId, page));
    grid->addWidget(m_shown.value(QStringLiteral("processor")), 6, 1);
    // The revision row appears only when the family names a revision label. Its caption gets an
    // empty object name.
    if (!n.processorRevision.isEmpty()) {
        grid->addWidget(label(QString(), n.processorRevisionText.de, n.processorRevisionText.en), 7, 0);
        grid->addWidget(valueLabel(n.processorRevision, page), 7, 1);
    }

    // A page that has its own "Daten holen" or "Setup" names none here.
    auto *buttons = new QHBoxLayout;
    // An empty name builds nothing, which is how a family leaves out a button. The transfer flag
    // picks the control group: Receive and "Daten holen" are transfer controls, while Setup is a
    // sending control.
    auto button = [&](const QString &name, const char *de, const char *en, void (DevicePage::*handler)(),
                      bool transfer) {
        if (name.isEmpty())
            return;
        auto *b = named(new QPushButton(page), name);
        m_captions.add(b, de, en);
        connect(b, &QPushButton::clicked, this, handler);
        if (transfer)
            addTransferControl(b);
        else
            addSendingControl(b);
        buttons->addWidget(b);
    };
    button(n.identity, "Empfangen", "Receive", &DevicePage::requestIdentity, true);
    button(n.counters, "Daten holen", "Get data", &DevicePage::requestCounters, true);
    button(n.setup, "Setup", "Setup", &DevicePage::requestSetup, false);
    buttons->addStretch();
    // The button row spans all four columns of row 8. Row 9 stretches, so the whole panel stays at
    // the top.
    grid->addLayout(buttons, 8, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(9, 1);
    return page;
}

// A null label is ignored. Labels are updated in the order they were registered here.
void DevicePage::showsIdentity(IdentityItem item, QLabel *label)
{
    if (label)
        m_identityLabels.append({item, label});
}

// Lets a page with its own layout supply the counter and processor labels. They are keyed exactly
// as refreshPanels looks them up. Without services nothing is registered, and refreshPanels then
// skips the counters.
void DevicePage::showsCounters(QLabel *powerOn, QLabel *brownOut, QLabel *watchdog, QLabel *processorId)
{
    if (!m_services)
        return;
    const PanelNames &n = m_services->names;
    m_shown.insert(n.powerOn, powerOn);
    m_shown.insert(n.brownOut, brownOut);
    m_shown.insert(n.watchdog, watchdog);
    m_shown.insert(QStringLiteral("processor"), processorId);
}

// Each row becomes a caption and value label in the form. The value label is registered for its
// identity item, so refreshPanels fills it.
void DevicePage::addIdentityRows(QFormLayout *form, std::initializer_list<IdentityRow> rows)
{
    for (const IdentityRow &row : rows) {
        QLabel *value = valueLabel(QString::fromLatin1(row.value), form->parentWidget());
        captionRow(m_captions, form, row.caption, row.german, row.english, value);
        showsIdentity(row.item, value);
    }
}

// The combo lists the family's protocols, and showProtocol selects the device's current one. Both
// widgets are returned so the caller can place them.
DevicePage::ProtocolRow DevicePage::buildProtocolRow(QWidget *parent)
{
    const PanelNames &n = m_services->names;
    const DeviceTypeData &type = m_services->type;
    auto *caption = named(new QLabel(parent), n.protocolCaption);
    m_captions.add(caption, type.protocolCaption.de, type.protocolCaption.en);
    m_protocol = named(new QComboBox(parent), n.protocol);
    m_protocol->addItems(type.protocols);
    // The device's own choice: shown, never edited.
    m_protocol->setEnabled(false);
    caption->setBuddy(m_protocol);
    return {caption, m_protocol};
}

// The model radio button appears only when the family has a model text. The protocol row appears
// only when the family names a protocol widget. The form is returned so the caller can add further
// rows.
DevicePage::TypeBox DevicePage::buildTypeBox(QWidget *parent)
{
    const PanelNames &n = m_services->names;
    const DeviceTypeData &type = m_services->type;
    auto *box = named(new QGroupBox(parent), n.typeGroup);
    m_captions.add(box, type.group.de, type.group.en);
    auto *rows = new QFormLayout(box);
    if (type.model) {
        auto *model = named(new QRadioButton(QString::fromUtf8(type.model), box), n.typeButton);
        model->setChecked(true);
        model->setEnabled(false);
        rows->addRow(model);
    }
    if (!n.protocol.isEmpty()) {
        const ProtocolRow protocol = buildProtocolRow(box);
        rows->addRow(protocol.caption, protocol.list);
    }
    return {box, rows};
}

// An index outside the list clears the selection. For example, index 5 with three protocols shows
// nothing. The signal blocker keeps this change from emitting currentIndexChanged.
void DevicePage::showProtocol(int index)
{
    if (!m_protocol)
        return;
    const QSignalBlocker block(m_protocol);
    m_protocol->setCurrentIndex(index >= 0 && index < m_protocol->count() ? index : -1);
}

// Pushes the selected record's values into every registered label. Unchanged texts are left as
// they are, so calling this on every refresh is cheap.
void DevicePage::refreshPanels(const IdentityValues &identity, qint32 powerOn, qint32 brownOut, qint32 watchdog,
                               const QString &processorId, int monitoring, int busAddress)
{
    setTextIfChanged(m_addressLabel, QString::number(busAddress));
    // A page without services formats identities with a default IdentityDisplay.
    const IdentityDisplay display = m_services ? m_services->identityDisplay : IdentityDisplay{};
    // A board version whose rule keeps the shown text keeps it on every label alike.
    QString boardShown;
    // Only the first board version label's current text is read, and it is passed to
    // boardVersionText as the text to keep.
    for (const auto &[item, label] : std::as_const(m_identityLabels)) {
        if (item == IdentityItem::BoardVersion && label) {
            boardShown = label->text();
            break;
        }
    }
    // The array is indexed by int(item), so the IdentityItem values must map to 0 to 4 in this
    // order: board version, device id, firmware, serial, MAC.
    const QString texts[] = {boardVersionText(identity.boardVersion, display.board, boardShown),
                             deviceIdText(identity.deviceId, display), firmwareText(identity.firmware, display),
                             serialText(identity.serial), macText(identity.mac)};
    for (const auto &[item, label] : std::as_const(m_identityLabels))
        setTextIfChanged(label, texts[int(item)]);
    setTextIfChanged(m_shown.value(QStringLiteral("processor")), processorId);
    if (m_services) {
        const PanelNames &n = m_services->names;
        setTextIfChanged(m_shown.value(n.powerOn), counterText(powerOn));
        setTextIfChanged(m_shown.value(n.brownOut), counterText(brownOut));
        setTextIfChanged(m_shown.value(n.watchdog), counterText(watchdog));
    }
    // An hours label showing exactly "0" is cleared. Any other text, such as an hours echo, stays.
    if (m_operatingHours && m_operatingHours->text() == QLatin1String("0"))
        m_operatingHours->clear();
    if (m_monitoringState && m_services) {
        // Only monitoringOffValue counts as off. Any other value, not just monitoringOnValue,
        // shows "active" on green.
        const bool off = monitoring == m_services->monitoringOffValue;
        setTextIfChanged(m_monitoringState, off ? tr2("deaktiviert", "inactive") : tr2("aktiviert", "active"));
        const QString colour = off ? QStringLiteral("background-color: #ffbbbb;")
                                   : QStringLiteral("background-color: #00ff00;");
        // The style sheet is reset only on a change, since setting it restyles the widget.
        if (m_monitoringState->styleSheet() != colour)
            m_monitoringState->setStyleSheet(colour);
    }
}

// ---- bus test and status ----

void DevicePage::busTestOn()
{
    // A family without the service has its controls withdrawn; their handlers act alike.
    if (!m_services || !m_services->busTest || runActive() || selectedTarget().recordIndex < 0)
        return;
    // Wiederholung marks a repeating test. The echo case in sharedReply checks it before sending
    // the next frame.
    m_flags.Wiederholung = true;
    // Each test frame takes the link's next test counter. changeAddress instead uses the current
    // testCounter().
    buildBusTest(tx(), pageLink().nextTestCounter());
    Sendenausblenden();
    Senden();
}

void DevicePage::busTestOff()
{
    // The next "Ein" does not repeat until the box is ticked again.
    if (m_busTestEverySecond)
        m_busTestEverySecond->setChecked(false);
    endBusTest();
}

// Reached from "Aus" and, where the family's rule says so, from a click on the "every second" box.
// The pace timer, the repeat flag and the resend count are always cleared. Resending is stopped
// and the link disconnected only when no run is active, so a run in progress keeps its link.
void DevicePage::endBusTest()
{
    m_busTestPace->setEnabled(false);
    m_flags.Wiederholung = false;
    pageLink().clearResendCount();
    if (!runActive()) {
        pageLink().stopResend();
        pageLink().disconnect();
    }
    Sendenausblenden();
}

// The frame carries test counter 0, and the compare and command-sequence flags are cleared.
// Wiederholung is left untouched, so the echo repeats only if a test was already running.
void DevicePage::readOperatingHours()
{
    if (runActive() || selectedTarget().recordIndex < 0)
        return;
    buildBusTest(tx(), 0);
    m_flags.Vergleichsbit = false;
    m_flags.Befehlsfolge = false;
    Sendenausblenden();
    // The echo shows the hours and ends nothing: no connect period is armed.
    Senden(0);
}

// Polling starts from the first subcode. If a run is active when the box is ticked, the box is
// unticked at once and the timer stays off.
void DevicePage::statusPollingClicked()
{
    if (m_polling->isChecked() && !runActive()) {
        m_pollIndex = 0;
        m_pollTimer->setEnabled(true);
    } else {
        m_polling->setChecked(false);
        m_pollTimer->setEnabled(false);
    }
}

// The timer keeps ticking during a run. Each tick simply returns until the run is over.
void DevicePage::pollTick()
{
    // Status polling pauses while a run is active.
    if (runActive() || !m_services || m_services->pollSubcodes.isEmpty())
        return;
    const QVector<int> &subs = m_services->pollSubcodes;
    // Each tick sends subcode subs[m_pollIndex] and then advances the index with wraparound. With
    // three subcodes, the ticks send entries 0, 1, 2, 0 and so on. The modulo on read also guards
    // against a shorter list.
    tx()[1] = 63;
    tx()[2] = quint8(subs.at(m_pollIndex % subs.size()));
    m_pollIndex = (m_pollIndex + 1) % subs.size();
    Sendenausblenden();
    Senden();
}

// ---- address change ----

void DevicePage::setNewAddressText(const QString &text)
{
    // A page without the address panel ignores the preset.
    if (m_newAddress)
        m_newAddress->setText(text);
}

void DevicePage::changeAddress()
{
    if (!m_services || !m_services->addressChange || runActive() || selectedTarget().recordIndex < 0
        || !m_newAddress)
        return;
    // The typed text is read over the full int range, with 0 as the last argument, and is then
    // checked against the family's bus range. With busMin 1 and busMax 99, typing 120 shows the
    // out-of-range message naming 1 and 99, and nothing is sent.
    const int n = typedNumber(m_newAddress->text(), INT_MIN, INT_MAX, 0);
    if (n < m_services->busMin || n > m_services->busMax) {
        dialogs().message(
            formatMessage(m_services->address.outOfRange, app().Sprache, m_services->busMin, m_services->busMax));
        return;
    }
    // If the user declines, no frame is built and nothing is sent.
    if (!dialogs().confirmMove(
            tr2("Möchten Sie die Adresse des Gerätes ändern?", "Do you wanna change the address of the device?")))
        return;
    buildAddressChange(tx(), m_services->address, n, pageLink().testCounter());
    // Geradrneu holds the requested address until the acknowledgement in sharedReply stores it
    // into the record.
    m_flags.Geradrneu = n;
    sendSingle();
}

// ---- identity, counters, setup ----

void DevicePage::requestIdentity()
{
    // Available only while app().TW_HS is set, the link is free and a record is selected.
    if (!app().TW_HS || runActive() || selectedTarget().recordIndex < 0)
        return;
    buildIdentityRequest(tx());
    sendSingle();
}

void DevicePage::buildIdentityRequest(FrameBytes &d)
{
    // Families with a service factory read their identity through the service code. Others put
    // identity.request in byte 1 and zero the data from byte 2.
    if (m_services->serviceFactory) {
        buildServiceRead(d, app().codes.serviceCode);
    } else {
        d[1] = quint8(m_services->identity.request);
        fillData(d, 2, 32, 0);
    }
}

void DevicePage::requestCounters()
{
    if (!app().TW_HS || runActive() || selectedTarget().recordIndex < 0)
        return;
    // Both request bytes come from the family's data. The reply is matched in sharedReply's case 1
    // against counters.request[1].
    tx()[1] = m_services->counters.request[0];
    tx()[2] = m_services->counters.request[1];
    fillData(tx(), 3, 32, 0);
    m_flags.Vergleichsbit = false;
    sendSingle();
}

void DevicePage::requestSetup()
{
    if (!app().TW_HS || runActive() || selectedTarget().recordIndex < 0)
        return;
    tx()[1] = 63;
    tx()[2] = 227;
    fillData(tx(), 3, 32, 0);
    // setupSent marks that this page asked for the setup. Only then does its acknowledgement start
    // the compare.
    m_flags.setupSent = true;
    sendSingle();
}

// ---- factory data (service mode only, each write confirmed) ----

bool DevicePage::sendFactory(FactoryItem item, const FactoryFrame &frame, const FactoryInput &input)
{
    // Returns false and sends nothing when the link is busy, no record is selected, the frame has
    // no head or the user declines. True means the frame went out; it does not mean the device has
    // replied.
    if (!app().TW_HS || runActive() || selectedTarget().recordIndex < 0 || frame.head.isEmpty())
        return false;
    const FactoryWrites &rule = m_services->factoryWrites;
    if (dialogs().ask(DialogKind::Warning, QString(), formatMessage(rule.confirm, app().Sprache), btnYes | btnNo)
        != mrYes)
        return false;
    buildFactoryWrite(tx(), app().codes, frame, input.bytes);
    m_flags.Vergleichsbit = false;
    sendSingle();
    // Where the family's record follows the write, the value is kept and committed right after
    // sending, without waiting for a reply. Counter resets never change the record.
    if (rule.recordFollows && item != FactoryItem::Counter) {
        keepFactoryValue(item, input);
        fieldCommitted();
    }
    return true;
}

void DevicePage::useFactoryEdits(QLineEdit *board, QLineEdit *deviceId, QLineEdit *serial)
{
    // Pages with their own layout hand in their edits here. The Change handlers read whichever
    // edits were set last, and a null edit makes its handler do nothing.
    m_boardEdit = board;
    m_deviceIdEdit = deviceId;
    m_serialEdit = serial;
    // A serial number is seven characters wherever it is typed.
    if (m_serialEdit)
        m_serialEdit->setMaxLength(kSerialLength);
}

void DevicePage::sendTypedFactory(FactoryItem item, const FactoryFrame &frame, const FactoryInput &input)
{
    // An input the parser refused is reported as an error and never reaches sendFactory.
    if (!input.accepted) {
        // Nothing goes out and nothing changes: the field keeps the text to be corrected.
        dialogs().ask(DialogKind::Error, QString(), input.refusal(app().Sprache), btnOk);
        return;
    }
    sendFactory(item, frame, input);
}

void DevicePage::sendFactoryNumber(FactoryItem item, const QLineEdit *edit, const FactoryItemRule &rule)
{
    if (!app().TW_HS || !edit)
        return;
    // The edit's text is parsed by the item's number rule into as many bytes as the frame's value
    // takes.
    sendTypedFactory(item, rule.frame, factoryNumberInput(edit->text(), rule.number, rule.frame.valueBytes));
}

void DevicePage::changeBoardVersion()
{
    sendFactoryNumber(FactoryItem::BoardVersion, m_boardEdit, m_services->factoryWrites.board);
}

void DevicePage::changeDeviceId()
{
    sendFactoryNumber(FactoryItem::DeviceId, m_deviceIdEdit, m_services->factoryWrites.deviceId);
}

void DevicePage::changeSerialNumber()
{
    if (!app().TW_HS || !m_serialEdit)
        return;
    const FactoryWrites &rule = m_services->factoryWrites;
    sendTypedFactory(FactoryItem::SerialNumber, rule.serialFrame, factorySerialInput(m_serialEdit->text(), rule.serial));
}

void DevicePage::factoryReset()
{
    // The reset frame carries no input. Since it counts as a Counter write, the record is left
    // unchanged.
    sendFactory(FactoryItem::Counter, m_services->factoryWrites.reset, {});
}

void DevicePage::resetCounter()
{
    if (!app().TW_HS || !m_services)
        return;
    // The first checked radio button wins. Only indices present in both the buttons and the resets
    // are looked at.
    for (int i = 0; i < m_counterChoice.size() && i < m_services->resets.size(); ++i) {
        if (m_counterChoice.at(i)->isChecked()) {
            sendFactory(FactoryItem::Counter, m_services->resets.at(i).frame, {});
            return;
        }
    }
    // A reset without a chosen counter would write whatever range the last frame named.
    dialogs().message(tr2("Bitte zuerst einen Zähler wählen!", "Please choose a counter first!"));
}

bool DevicePage::takeFactoryReport(const Type_RXData &rx)
{
    // A family whose factory identity request is 0 takes no report. sharedReply calls this only
    // for subcode 7, so only a request of 7 can match.
    const IdentityLayout &l = m_services->factoryIdentity;
    if (l.request == 0 || rx.Data[1] != 63 || rx.Data[2] != l.request)
        return false;
    // The device marks a report that carries its values with 1.
    if (rx.Data[10] == 1)
        storeIdentityReply(rx, l);
    // A matching report counts as taken even when it carries no values, so no other handler sees
    // it.
    return true;
}

// ---- monitoring ----

void DevicePage::monitoringOn()
{
    // Only the record's monitoring value changes here and is committed; no frame is sent.
    setMonitoring(m_services->monitoringOnValue);
    fieldCommitted();
}

void DevicePage::monitoringOff()
{
    setMonitoring(m_services->monitoringOffValue);
    fieldCommitted();
}

// ---- replies the services take ----

bool DevicePage::sharedReply(const Type_RXData &rx)
{
    // Returns true when the reply belongs to a shared service, so the family page can skip it. The
    // address acknowledgement is checked first, then the identity reply, then the subcodes that
    // follow 63.
    if (!m_services)
        return false;
    // Every reply whose byte 1 matches the acknowledgement code is taken, even when it is not a
    // full acknowledgement or no address is pending.
    if (m_services->addressChange && rx.Data[1] == m_services->address.acknowledge[0]) {
        // The device took the new address: the record follows its acknowledgement.
        if (isAddressAcknowledge(rx, m_services->address) && m_flags.Geradrneu >= m_services->busMin
            && m_flags.Geradrneu <= m_services->busMax && storeAddress(m_flags.Geradrneu)) {
            // Resetting to -1 leaves no address pending, so a repeated acknowledgement falls
            // outside the bus range and stores nothing.
            m_flags.Geradrneu = -1;
            // Aenderung on the host is called only after the new address is stored.
            if (PageHost *host = pageHost())
                host->Aenderung();
        }
        return true;
    }
    if (rx.Data[1] == m_services->identity.request) {
        storeIdentityReply(rx, m_services->identity);
        return true;
    }
    if (rx.Data[1] != 63)
        return false;
    switch (rx.Data[2]) {
    case 0:
        m_flags.Befehlsfolge = false;
        // The echo is handled first. The hours text below then overwrites whatever the label
        // showed.
        busTestEcho(rx);
        // Only a running bus test sends its next frame: the echo of "Daten lesen", or one
        // arriving after "Aus", shows the hours and nothing more.
        if (m_flags.Wiederholung && m_services->busTestRule.echoSendsNext) {
            // With the box ticked, the pace timer sends the next frame. Without it, busTestOn
            // sends it immediately.
            if (m_busTestEverySecond && m_busTestEverySecond->isChecked())
                m_busTestPace->setEnabled(true);
            else
                busTestOn();
        }
        // Bytes 3 and 4 form the hours (high byte first) and byte 5 the minutes. Bytes 1, 44 and
        // 30 show "300 h 30 min".
        if (m_operatingHours)
            m_operatingHours->setText(QString::number(rx.Data[3] * 256 + rx.Data[4]) + QStringLiteral(" h ")
                                      + QString::number(rx.Data[5]) + QStringLiteral(" min"));
        return true;
    case 1:
        // Byte 2 is 1 in this case, so counters are stored only for a family whose counter subcode
        // is 1. Any other family gets true without anything being stored.
        if (rx.Data[2] == m_services->counters.request[1] && storeCountersReply(rx)) {
            m_flags.Befehlsfolge = false;
            refreshAfterTransfer();
        }
        return true;
    case 7:
        return takeFactoryReport(rx);
    case 227: {
        // The page's own setup acknowledged: the automatic compare follows on the same
        // device. A 63/227 the page did not ask for (a late or stray one) starts nothing.
        const bool ownSetup = std::exchange(m_flags.setupSent, false);
        // std::exchange reads and clears the flag in one step, so one setup request starts at most
        // one compare. A value of 1 in byte 3 is required as well.
        if (rx.Data[3] == 1 && ownSetup) {
            m_flags.Befehlsfolge = false;
            // The follow-up run is a write that uses the compare recipe's caption and the
            // setup-then-compare steps, on the current target.
            Recipe after;
            after.kind = RunKind::Write;
            after.caption = compareRecipe().caption;
            after.steps = setupThenCompareSteps();
            startRun(std::move(after), currentTarget());
        }
        return true;
    }
    default:
        // Other 63 subcodes are left to the family page.
        return false;
    }
}

} // namespace vc
