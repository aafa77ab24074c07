#pragma once
// The record-typed half of a device page: the selected record and the one a run is
// bound to (through the family's traits), editors made from the declared fields, the
// Receive / Compare / Send runs composed from the memory map, and the shared services'
// hold on the record. A family page is this template with its description.

#include "pages/common/core/memorymap.h"
#include "pages/common/core/pagelink.h"
#include "pages/common/core/pageservices.h"
#include "pages/common/devicepage.h"
#include "pages/common/pagehost.h"
#include "pages/common/pagewidgets.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/projectfields.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace vc {

// Everything a family declares about its page that is data.
template <typename R>
struct PageDescription {
    // The device memory the runs read and write: none for a page that only edits the
    // project.
    const MemoryMap<R> *memory = &noMemory();
    QVector<Field<R>> projectFields{}; // edited, not in device memory (LAN access, address)
    PageServices services;
    int sendTimeconnectMs = 1000;
    bool byteAddressed = false;
    int byteAddressPos = 3; // Data index of the address's high byte in requests and replies
    // The block whose name field is the device name: once read, it goes to the status bar.
    int nameBlock = -1;
    // The monitoring interval the panel's buttons set (null: the family has none).
    quint8 R::*monitoring = nullptr;
    // The device's MAC address, shown with the identity (null: the family has none).
    QString R::*mac = nullptr;
    // The device id the identity shows where it may differ from the stored one (a refused
    // id the record does not keep; null: the stored one).
    int (*shownDeviceId)(const R &) = nullptr;
    // The LAN access the refresh gives a record that has none: a port of 0 becomes
    // zeroPortBecomes (0: it stays), an empty or blank IP address emptyIpBecomes (null: it
    // stays).
    quint16 zeroPortBecomes = 0;
    const char *emptyIpBecomes = nullptr;
    // What a Send's progress window reads until the device has taken the opening (empty:
    // the write caption from the start).
    MessageText writeOpeningCaption{};

    static const MemoryMap<R> &noMemory()
    {
        static const MemoryMap<R> none;
        return none;
    }
};

// The device name edited in the project (EName_<suffix>), for a family whose memory
// holds no name block.
template <typename R>
Field<R> deviceNameField(int maxBytes)
{
    Field<R> f = FieldsOf<R>::value(Slot<R, QString>::of([](auto &r) -> auto & { return r.*RecordTraits<R>::name; }));
    f.text(QStringLiteral("EName_") + QLatin1String(RecordTraits<R>::suffix), maxBytes);
    return f;
}

// The project fields of a page that only shows its device's settings (it exchanges no
// frames with the device): the device name and the monitoring interval, read-only.
template <typename R>
QVector<Field<R>> shownOnlyFields(Field<R> name, Field<R> interval)
{
    return {name.readOnly(), interval.readOnly()};
}

// The services of a family as its traits give them: suffix, the panels' names built from
// it and the bus range. The family then switches on what it has.
template <typename R>
PageServices servicesOf()
{
    PageServices s;
    s.suffix = QString::fromLatin1(RecordTraits<R>::suffix);
    s.names = PanelNames::forSuffix(s.suffix);
    s.busMin = RecordTraits<R>::busMin;
    s.busMax = RecordTraits<R>::busMax;
    return s;
}

template <typename R>
class RecordPage : public DevicePage
{
public:
    using Traits = RecordTraits<R>;
    using Access = RecordAccess<R>;
    static constexpr int kTypeCode = Traits::typeCode;

    RecordPage(const PageDescription<R> &description, QWidget *parent)
        : DevicePage(Traits::typeCode, parent), m_description(description)
    {
        setServices(&m_description.services);
        setSendTimeconnectMs(m_description.sendTimeconnectMs);
        setByteAddressed(m_description.byteAddressed, m_description.byteAddressPos);
        const RecordFn<R> selected = [] { return Access::selected(); };
        for (const MemoryBlock<R> &block : *m_description.memory) {
            for (const Field<R> &f : block.fields) {
                makeEditor(f, selected);
                if (f.repair)
                    m_repaired.append(&f);
            }
        }
        for (const Field<R> &f : m_description.projectFields) {
            makeEditor(f, selected);
            if (f.repair)
                m_repaired.append(&f);
        }
        // The LAN access and the current bus address every record has.
        const PanelNames &n = m_description.services.names;
        makeEditor(FieldsOf<R>::value(Slot<R, QString>::of([](auto &r) -> auto & { return r.*Traits::ip; }))
                       .ip(n.ip), selected);
        makeEditor(FieldsOf<R>::value(Slot<R, quint16>::of([](auto &r) -> auto & { return r.*Traits::port; }))
                       .number(n.port, kPortRule), selected);
        makeEditor(FieldsOf<R>::value(Slot<R, quint8>::of([](auto &r) -> auto & { return r.*Traits::busAddress; }))
                       .number(n.current, NumberRule{Traits::busMin, Traits::busMax, Traits::busMin, 0}),
                   selected);
    }

    // The new-address field starts with the current address.
    void afterOpen() override
    {
        if (const R *r = selectedRecord())
            setNewAddressText(QString::number(r->*Traits::busAddress));
        uncheckPcTimeOnSelection();
        restoreTab();
    }

    // The family's tabs; its last tab is kept while the program runs (<m>_Aktivseite)
    // unless the family keeps none.
    // The frame with the family's name editor (EName_<suffix>) in its header.
    void buildFrame() { DevicePage::buildFrame(editor(QStringLiteral("EName_") + QLatin1String(Traits::suffix))); }

    QTabWidget *buildTabs(const QString &name, const QVector<TabSheet> &sheets, bool rememberTab = true)
    {
        static RememberedTab familyTab;
        return DevicePage::buildTabs(name, rememberTab ? &familyTab : nullptr, sheets);
    }

    // A language switch: the captions, the page's own texts, then the texts derived from the
    // record.
    void retranslate() override
    {
        DevicePage::retranslate();
        retranslateTexts();
        aktualisieren();
    }

    // The refresh of a page that shows no values of its own: the panels and the fields.
    void aktualisieren() override
    {
        if (refreshCommon())
            fields().refreshAll();
    }

    R *selectedRecord() const { return Access::selected(); }

    // The record a run or a reply acts on (the selected one while idle).
    R *targetRecord() const { return Access::at(currentTarget().recordIndex); }
    QWidget *editor(const QString &name) const { return const_cast<RecordPage *>(this)->fields().editor(name); }

    // ---- the three runs ----
    Recipe readRecipe(bool compare)
    {
        const QString name = targetName();
        Recipe recipe;
        recipe.kind = compare ? RunKind::Compare : RunKind::Read;
        recipe.caption = compare ? tr2("Daten aus ", "Comparing data with ") + name + tr2(" vergleichen", "")
                                 : tr2("Daten von ", "Receiving data at ") + name + tr2(" empfangen", "");
        recipe.steps.append(openingStep(false));
        recipe.steps.append(exchangeExpecting(
            QString::number(m_description.services.identity.request),
            [code = m_description.services.identity.request](FrameBytes &d) {
                d[1] = quint8(code);
                fillData(d, 2, 32, 0);
            },
            m_description.services.identity.request, -1,
            [this](const Type_RXData &rx) { storeIdentityReply(rx, m_description.services.identity); }));
        for (const MemoryBlock<R> &block : *m_description.memory) {
            recipe.steps.append(exchange(
                block.label, [&block](FrameBytes &d) { buildReadRequest(block.at, d); },
                [this, &block](const Type_RXData &rx) {
                    if (!answersBlock(block.at, rx, false))
                        return StepReply::Ignore;
                    if (runFlags().Vergleichsbit)
                        compareInto(block, rx.Data);
                    else
                        readInto(block, rx.Data);
                    return StepReply::Next;
                }));
        }
        recipe.steps.append(extraReadSteps());
        recipe.steps.append(closingStep());
        recipe.progressMaximum = exchangeCount(recipe.steps);
        return recipe;
    }

    Recipe writeRecipe()
    {
        Recipe recipe;
        recipe.kind = RunKind::Write;
        recipe.caption = tr2("Daten in ", "Writing data to ") + targetName() + tr2(" schreiben", "");
        recipe.steps.append(openingStep(true));
        if (const MessageText &opening = m_description.writeOpeningCaption; !opening.isEmpty()) {
            recipe.steps.append(action(QStringLiteral("caption"),
                                       [this, writing = recipe.caption] { this->showRunCaption(writing); }));
            recipe.caption = tr2(opening.german, opening.english);
        }
        recipe.steps.append(extraWriteSteps());
        for (const MemoryBlock<R> &block : *m_description.memory) {
            recipe.steps.append(exchange(
                block.label,
                [this, &block](FrameBytes &d) {
                    d[1] = quint8(block.at.writeCode);
                    if (const R *r = targetRecord())
                        writeBlock(block, *r, d);
                },
                [&block](const Type_RXData &rx) {
                    return answersBlock(block.at, rx, true) ? StepReply::Next : StepReply::Ignore;
                }));
        }
        // The device restarts with its new configuration; a compare checks it after.
        recipe.steps.append(exchange(
            QStringLiteral("63/227"),
            [](FrameBytes &d) {
                d[1] = 63;
                d[2] = 227;
                d[3] = 1;
            },
            [](const Type_RXData &rx) {
                return rx.Data[1] == 63 && rx.Data[2] == 227 && rx.Data[3] == 1 ? StepReply::Next
                                                                                 : StepReply::Ignore;
            }));
        recipe.progressMaximum = exchangeCount(recipe.steps);
        recipe.steps.append(setupThenCompareSteps());
        return recipe;
    }

    // The bus modules' settings tab: the type box and the monitoring panel (none without an
    // interval editor) above the address and address-change panels, and below them what the
    // family adds (may be null).
    void layOutModuleSettings(QGridLayout *grid, QWidget *typeBox, QWidget *intervalEditor,
                              QWidget *below = nullptr)
    {
        QWidget *page = grid->parentWidget();
        grid->addWidget(typeBox, 0, 0);
        if (intervalEditor)
            grid->addWidget(this->buildMonitoringPanel(page, intervalEditor), 0, 1);
        grid->addWidget(buildAddressPanel(page), 1, 0);
        grid->addWidget(this->buildAddressChangePanel(page), 1, 1);
        int row = 2;
        if (below)
            grid->addWidget(below, row++, 0);
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(2, 1);
    }
    // "aktuelle Adresseinstellungen": IP address, port and current bus address.
    QGroupBox *buildAddressPanel(QWidget *parent)
    {
        const PanelNames &n = m_description.services.names;
        auto *box = named(new QGroupBox(parent), n.addressGroup);
        captions().add(box, "aktuelle Adresseinstellungen ", "Actual address settings ");
        auto *form = new QFormLayout(box);
        auto row = [&](const QString &name, const char *de, const char *en, const QString &editorName) {
            auto *l = named(new QLabel(box), name);
            captions().add(l, de, en);
            l->setBuddy(fields().editor(editorName));
            form->addRow(l, l->buddy());
        };
        row(n.ipCaption, "IP-Adresse", "IP address", n.ip);
        row(n.portCaption, "Port", "Port", n.port);
        row(n.currentCaption, "Adresse aktuell", "Aktual address", n.current);
        return box;
    }

    void receive() override
    {
        if (!runActive() && selectedRecord())
            startRun(readRecipe(false));
    }
    void compare() override
    {
        if (!runActive() && selectedRecord())
            startRun(readRecipe(true));
    }
    void send() override
    {
        if (runActive() || !selectedRecord())
            return;
        if (dialogs().ask(DialogKind::Warning, QString(),
                          tr2("Möchten Sie den Speicher des Gerätes überschreiben und das Gerät neu starten?",
                              "Do you wanna overwrite then device memory and restart the device?"),
                          btnYes | btnCancel)
            != mrYes)
            return;
        startRun(writeRecipe());
    }

protected:
    RunBinding selectedTarget() const override { return Access::target(Access::selectedIndex()); }
    Recipe compareRecipe() override { return readRecipe(true); }
    // Steps a family adds before the end of a read (live values...).
    virtual QVector<RunStep> extraReadSteps() { return {}; }
    // Steps a family sends between opening a write and its first block (a start frame).
    virtual QVector<RunStep> extraWriteSteps() { return {}; }

    // Every text the project file carries, by the family's key table.
    QStringList holdDeviceTexts(int recordIndex) override
    {
        QStringList lines;
        if (R *r = Access::at(recordIndex)) {
            for (const projectfields::HeldText &t : projectfields::makeTextsHoldable(*r))
                lines << repairedValueLine(t.key, shownDeviceText(t.was), t.now, app().Sprache);
        }
        return lines;
    }

    void storeIdentityReply(const Type_RXData &rx, const IdentityLayout &layout) override
    {
        if (R *r = targetRecord())
            storeIdentity(*r, rx, layout);
    }
    void keepFactoryValue(FactoryItem item, const FactoryInput &input) override
    {
        R *r = targetRecord();
        if (!r)
            return;
        const QVector<quint8> &b = input.bytes;
        switch (item) {
        case FactoryItem::BoardVersion: r->*Traits::boardVersion = quint8(input.number); break;
        case FactoryItem::DeviceId: r->*Traits::deviceId = quint8(input.number); break;
        case FactoryItem::SerialNumber:
            if (b.size() == 4)
                r->*Traits::serial = GetSeriennummer(b[0], b[1], b[3], b[2]);
            break;
        case FactoryItem::Counter: break;
        }
    }
    bool storeCountersReply(const Type_RXData &rx) override
    {
        R *r = targetRecord();
        return r && storeCounters(*r, rx, m_description.services.counters);
    }
    bool storeAddress(int address) override
    {
        R *r = targetRecord();
        if (!r)
            return false;
        r->*Traits::busAddress = quint8(address);
        return true;
    }

    // The texts of the page's own that follow the language (lists, headers, hints).
    virtual void retranslateTexts() {}

    // The common part of aktualisieren: size, caption, selected index, link header,
    // the panels' values. False when no record is selected.
    bool refreshCommon()
    {
        QWidget *header = this->header();
        if (PageHost *host = pageHost()) {
            const QSize area = host->pageAreaSize();
            if (area.isValid() && !area.isEmpty())
                resize(area);
            if (auto *box = qobject_cast<ElidedTitleBox *>(header))
                box->setFullTitle(host->selectedNodeText() + QLatin1Char(' '));
            Traits::pool().knoten = host->selectedSiblingIndex();
        }
        if (!runActive() && !PageLink::instance().connected())
            PageLink::instance().setPageHeader();
        R *r = selectedRecord();
        setEnabled(r != nullptr);
        if (!r)
            return false;
        // Values typed or loaded from a file are put right as a device's are when read.
        for (const Field<R> *f : std::as_const(m_repaired))
            f->repair->apply(*r);
        // The status bar names the device the page shows (a name read later follows).
        if (PageHost *host = pageHost())
            host->setStatusText(1, r->*Traits::name);
        if (m_description.zeroPortBecomes && r->*Traits::port == 0)
            r->*Traits::port = m_description.zeroPortBecomes;
        if (m_description.emptyIpBecomes && (r->*Traits::ip).trimmed().isEmpty())
            r->*Traits::ip = QString::fromLatin1(m_description.emptyIpBecomes);
        // A board version never set is kept as the family's default once shown.
        r->*Traits::boardVersion =
            quint8(keptBoardVersion(r->*Traits::boardVersion, m_description.services.identityDisplay.board));
        const QString R::*mac = m_description.mac;
        const int deviceId = m_description.shownDeviceId ? m_description.shownDeviceId(*r) : r->*Traits::deviceId;
        refreshPanels({r->*Traits::boardVersion, deviceId, r->*Traits::firmware, r->*Traits::serial,
                       mac ? r->*mac : QString()},
                      r->*Traits::powerOn, r->*Traits::brownOut, r->*Traits::watchdog, r->*Traits::processorId,
                      monitoringValue(*r), r->*Traits::busAddress);
        showProtocol(r->*Traits::protocol);
        updateHeldControls();
        return true;
    }
    int monitoringValue(const R &r) const
    {
        return m_description.monitoring ? r.*m_description.monitoring : 0;
    }
    void setMonitoring(int value) override
    {
        R *r = selectedRecord();
        if (r && m_description.monitoring)
            r->*m_description.monitoring = quint8(value);
    }

    void readInto(const MemoryBlock<R> &block, const FrameBytes &data)
    {
        if (R *r = targetRecord()) {
            readBlock(block, *r, data, &runFlags().refusedValues, app().Sprache);
            const int nameBlock = m_description.nameBlock;
            PageHost *host = pageHost();
            if (host && nameBlock >= 0 && &block == &m_description.memory->at(nameBlock))
                host->setStatusText(1, r->*Traits::name);
        }
    }
    void compareInto(const MemoryBlock<R> &block, const FrameBytes &data)
    {
        if (const R *r = targetRecord()) {
            QStringList lines;
            compareBlock(block, *r, data, app().Sprache, &lines);
            addCompareLines(lines);
        }
    }

    const PageDescription<R> &description() const { return m_description; }

    // 63/245: opens a read (or, with the write code, a write) on the device.
    RunStep openingStep(bool write, std::function<void(const Type_RXData &)> onReply = {})
    {
        return exchangeExpecting(
            QStringLiteral("63/245"),
            [write](FrameBytes &d) {
                d[1] = 63;
                d[2] = 245;
                d[3] = 0;
                d[4] = 10;
                fillData(d, 5, 32, 0);
                if (write)
                    putBytes(d, 5, app().codes.writeCode, 4);
            },
            63, 245, std::move(onReply));
    }

    // 63/244: closes the run on the device.
    static RunStep closingStep()
    {
        return exchangeExpecting(
            QStringLiteral("63/244"),
            [](FrameBytes &d) {
                d[1] = 63;
                d[2] = 244;
                fillData(d, 3, 32, 0);
            },
            63, 244);
    }

    QString targetName() const
    {
        const R *r = targetRecord();
        return r ? Access::name(*r).trimmed() : QString();
    }

private:
    void makeEditor(const Field<R> &f, const RecordFn<R> &record)
    {
        if (f.editor.kind == EditorKind::None || !f.bind)
            return;
        EditorBinding binding = f.bind(record);
        EditorSpec editorSpec = f.editor;
        if (f.parser) {
            editorSpec.parse = [record, parser = f.parser](const QString &text, QString *refusal) -> std::optional<int> {
                const R *r = record();
                if (!r)
                    return std::nullopt;
                return parser(*r, text, refusal);
            };
        }
        if (f.afterEdit) {
            // The field's own rule follows its edit on the same record.
            const auto rule = f.afterEdit;
            std::visit(
                [&](auto &b) {
                    using B = std::decay_t<decltype(b)>;
                    if constexpr (std::is_same_v<B, IntBinding> || std::is_same_v<B, TextBinding>
                                  || std::is_same_v<B, FlagBinding>) {
                        auto set = b.set;
                        b.set = [set, rule, record](auto v) {
                            set(v);
                            if (R *r = record())
                                rule(*r);
                        };
                    }
                },
                binding);
        }
        fields().create(editorSpec, std::move(binding));
    }

    PageDescription<R> m_description;
    QVector<const Field<R> *> m_repaired; // the fields with a repair, in the description
};

} // namespace vc
