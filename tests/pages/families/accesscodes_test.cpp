// No access code in clear, on any family: with the packet log, the monitor's text pane,
// its raw-data lines and its grids all on, every family's page runs Receive, Compare and
// Send and then, in service mode, every other control that sends (factory writes, service
// reads, setup, status, DCF, cable test...). Afterwards no captured text holds a code's
// byte sequence, in any form the monitor prints bytes, and the masks show where codes
// stood.

#include "familypage.h"
#include "familyrow.h"
#include "ht2device.h"
#include "jg1device.h"
#include "kv16device.h"
#include "kx8device.h"
#include "pw16device.h"
#include "qvxdevice.h"
#include "ty4device.h"
#include "we1device.h"
#include "xu20device.h"
#include "zlxdevice.h"

#include "link/core/codemask.h"
#include "link/core/packetmonitor.h"
#include "pages/clocks/ht2page.h"
#include "pages/clocks/jg1page.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxpage.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/inputs/xu20page.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/we1page.h"
#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>

namespace vc::test {
namespace {

// Codes no frame holds by chance: bytes above the text range, no two alike.
const AccessCodes kCodes{QByteArray("\xE7\x9B\xD2\xA6", 4), QByteArray("\xC5\xF1\x8D\xB3\xEA\x97", 6),
                         QByteArray("\xD9\xAB\xF4\x8E\xC6\xB1\x9F", 7), QByteArray("\xF3\xA9", 2), {}};

// A code as the views print it: its bytes as decimal or hexadecimal numbers, in data order
// (grids, log lines) and in wire order (raw lines).
struct CodeForm {
    QString what;
    QStringList tokens;
};

QVector<CodeForm> codeForms()
{
    QVector<CodeForm> forms;
    const std::pair<const char *, QByteArray> codes[] = {{"write code", kCodes.writeCode},
                                                         {"factory code", kCodes.factoryCode},
                                                         {"service code", kCodes.serviceCode},
                                                         {"DCF code", kCodes.dcfCode}};
    for (const auto &[name, code] : codes) {
        for (int base : {10, 16}) {
            QStringList tokens;
            for (char c : code)
                tokens << QString::number(quint8(c), base).toUpper();
            QStringList backward = tokens;
            std::reverse(backward.begin(), backward.end());
            forms.append({QStringLiteral("%1 base %2").arg(QLatin1String(name)).arg(base), tokens});
            forms.append({QStringLiteral("%1 base %2 reversed").arg(QLatin1String(name)).arg(base), backward});
        }
    }
    return forms;
}

// Whether the fields hold the form's tokens one after the other.
bool holds(const QStringList &fields, const QStringList &tokens)
{
    for (qsizetype i = 0; i + tokens.size() <= fields.size(); ++i) {
        qsizetype k = 0;
        while (k < tokens.size() && fields.at(i + k).compare(tokens.at(k), Qt::CaseInsensitive) == 0)
            ++k;
        if (k == tokens.size())
            return true;
    }
    return false;
}

// The fields of a text line. A raw-data line ("n;time;byte;byte;...") loses its last two
// bytes, the frame's check sum: any two bytes may stand there.
QStringList fieldsOf(const QString &line)
{
    QStringList fields = line.split(QLatin1Char(';'));
    for (QString &f : fields)
        f = f.trimmed();
    bool raw = false;
    if (fields.size() > 3)
        fields.at(2).toInt(&raw);
    if (raw)
        fields = fields.mid(0, fields.size() - 2);
    return fields;
}

// The monitor's grids as the views get them: every row's data cells, taken whenever rows
// reach the views (a grid keeps only its last rows).
class GridWatch
{
public:
    GridWatch()
    {
        for (PacketGridModel *grid : {&PacketMonitor::instance().myPackets(), &PacketMonitor::instance().allPackets()})
            m_connections << QObject::connect(grid, &PacketGridModel::rowsAppended, [this, grid] { take(*grid); });
    }
    ~GridWatch()
    {
        for (const QMetaObject::Connection &c : std::as_const(m_connections))
            QObject::disconnect(c);
    }
    QSet<QString> rows; // data cells joined by ';'

private:
    void take(const PacketGridModel &grid)
    {
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells;
            for (int c = kFirstDataColumn; c < kPacketColumns; ++c)
                cells << grid.data(grid.index(r, c), Qt::DisplayRole).toString();
            rows.insert(cells.join(QLatin1Char(';')));
        }
    }
    QList<QMetaObject::Connection> m_connections;
};

// ID and BOARD: a device id and board version the family's factory writes take.
// The code-carrying requests the link sends (command and sub-code), for the controls that
// leave a code in the frame the next request is built in.
class CodeRequests : public LinkObserver
{
public:
    CodeRequests() { BusLink::instance().addObserver(this); }
    ~CodeRequests() override { BusLink::instance().removeObserver(this); }
    void frameSent(const SentFrame &f) override
    {
        std::array<quint8, 33> data{};
        std::copy_n(f.tx.Data.begin(), data.size(), data.begin());
        if (codeMask(data, FrameDirection::Request))
            kinds.insert(data[1] * 256 + (data[1] == 63 ? data[2] : 0));
    }
    QSet<int> kinds;
};

#define VC_CODE_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, HOST, ID, BOARD)                                       \
    struct NAME {                                                                                             \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "231", HOST)                                                \
        static constexpr const char *deviceId = ID;                                                           \
        static constexpr const char *board = BOARD;                                                           \
    };

VC_CODE_ROW(KV16Row, TFKV161, TKV16, devsim::KV16Device, "_KV16", "1", "160", "11")
VC_CODE_ROW(KX8Row, TFKX81, TKX8, devsim::KX8Device, "_KX8", "2", "165", "11")
VC_CODE_ROW(WE1Row, TFWE11, TWE1, devsim::WE1Device, "_WE1", "3", "171", "11")
VC_CODE_ROW(TY4Row, TFTY41, TTY4, devsim::TY4Device, "_TY4", "4", "162", "11")
VC_CODE_ROW(PW16Row, TFPW161, TPW16, devsim::PW16Device, "_PW16", "5", "161", "11")
VC_CODE_ROW(XU20Row, TFXU201, TXU20, devsim::XU20Device, "_XU20", "6", "163", "11")
VC_CODE_ROW(HT2Row, TFHT21, THT2, devsim::HT2Device, "_HT2", "7", "121", "11")
VC_CODE_ROW(QVxRow, TFNTP1, TPQVx, devsim::QvxDevice, "_QVx", "8", "152", "215")
VC_CODE_ROW(JG1Row, TFJG11, TJG1, devsim::Jg1Device, "_JG1", "9", "95", "13")
VC_CODE_ROW(ZLxRow, TFZL41, TPZLx, devsim::ZlxDevice, "_ZLx", "10", "152", "254")
#undef VC_CODE_ROW

template <typename Row>
class AccessCodesInClear : public FamilyFixture<Row>
{
protected:
    void SetUp() override
    {
        m_savedCodes = app().codes;
        app().codes = kCodes;
        FamilyFixture<Row>::SetUp();
        this->sim.setCodes(kCodes);
        PacketMonitor &monitor = PacketMonitor::instance();
        monitor.B_logreset();
        monitor.myPackets().clear();
        monitor.allPackets().clear();
        monitor.options().Log_Roh = true;
        monitor.options().Log_Status = true;
        monitor.options().Maxlog = 1000000; // one file holds the whole test
        app().Log_aktiv = true;
        app().Log_Daten = true;
        app().Log_Address = true;
        app().TW_HS = true;
        // Long waits (the cable test's pace, a write's restart) go by quickly.
        this->page->setTimeScaleForTests(0.01);
        this->page->aktualisieren();
    }
    void TearDown() override
    {
        PacketMonitor &monitor = PacketMonitor::instance();
        monitor.closeLog();
        monitor.options() = MonitorOptions{};
        app().Log_aktiv = app().Log_Daten = app().Log_Address = false;
        FamilyFixture<Row>::TearDown();
        app().codes = m_savedCodes;
    }

    // The factory fields hold values the family takes, and each counter group has a
    // counter chosen, so the factory writes and resets send.
    void fillServiceInputs()
    {
        const std::pair<const char *, QString> edits[] = {{"EGeraetekennung", QString::fromLatin1(Row::deviceId)},
                                                          {"E_SN", QStringLiteral("2403005")},
                                                          {"EBoard", QString::fromLatin1(Row::board)},
                                                          {"E_Board", QString::fromLatin1(Row::board)}};
        for (QLineEdit *e : this->page->template findChildren<QLineEdit *>()) {
            for (const auto &[stem, text] : edits) {
                if (e->objectName().startsWith(QLatin1String(stem)))
                    typeInto(e, text);
            }
        }
        const QRegularExpression counterChoice(QStringLiteral("^RB\\d+(_\\w+)?$"));
        QSet<QObject *> chosen;
        for (QRadioButton *b : this->page->template findChildren<QRadioButton *>()) {
            if (counterChoice.match(b->objectName()).hasMatch() && !chosen.contains(b->parent())) {
                b->setChecked(true);
                chosen.insert(b->parent());
            }
        }
    }

    // Clicks the control, lets what it started end, then stops whatever keeps sending
    // (status polling, running lights). A box that starts polling has sent once first.
    void press(QAbstractButton *button)
    {
        const std::string name = button->objectName().toStdString();
        const int sentBefore = this->resendWatch.framesSent();
        auto *box = qobject_cast<QCheckBox *>(button);
        if (box)
            box->setChecked(false);
        button->click();
        if (box)
            EXPECT_TRUE(waitUntil([&] { return this->resendWatch.framesSent() > sentBefore; })) << name;
        EXPECT_TRUE(this->waitIdle(60000)) << name << ": " << this->page->engine().stepLabel().toStdString();
        EXPECT_TRUE(this->waitSettled()) << name;
        BusLink::instance().PStopClick();
        EXPECT_TRUE(this->waitSettled()) << name;
        if (this->resendWatch.framesSent() > sentBefore)
            pressedAndSent << button->objectName();
        // Nothing the control sent left a code in the frame the next request is built in.
        std::array<quint8, 33> left{};
        std::copy_n(BusLink::instance().state().TXData.Data.begin(), left.size(), left.begin());
        const quint64 codeBytes = codeMask(left, FrameDirection::Request);
        for (int k = 2; k <= 32; ++k) {
            if (codeBytes >> k & 1)
                EXPECT_EQ(left[size_t(k)], 0) << name << " left Data[" << k << "] of " << int(left[1]) << "/"
                                              << int(left[2]);
        }
    }

    QStringList pressedAndSent;

private:
    AccessCodes m_savedCodes;
};

using Rows = ::testing::Types<KV16Row, KX8Row, WE1Row, TY4Row, PW16Row, XU20Row, HT2Row, QVxRow, JG1Row, ZLxRow>;
TYPED_TEST_SUITE(AccessCodesInClear, Rows);

TYPED_TEST(AccessCodesInClear, NoViewShowsACodeAfterEveryControlThatSends)
{
    GridWatch grids;
    this->fillServiceInputs();
    // The runs first (Receive fills the record the others use), then every other control.
    QList<QAbstractButton *> runs[3], others;
    const QString runStems[3] = {QStringLiteral("BReceive"), QStringLiteral("BCompare"), QStringLiteral("BSend")};
    for (QWidget *w : this->page->controlsThatSend()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button || !button->isEnabled())
            continue;
        // Moving the device to another bus address is not what this test is about, and a
        // bus test fills every byte of its frames (and goes on until it is ended).
        if (button->objectName().startsWith(QStringLiteral("BAdr"))
            || button->objectName().startsWith(QStringLiteral("BBustest")))
            continue;
        bool run = false;
        for (int k = 0; k < 3 && !run; ++k) {
            if (button->objectName().startsWith(runStems[k])) {
                runs[k] << button;
                run = true;
            }
        }
        if (!run)
            others << button;
    }
    for (const auto &list : runs) {
        for (QAbstractButton *b : list)
            this->press(b);
    }
    // Each control once; a control whose request carries a code of a kind not seen before
    // then goes before every other control, whose request is built in the frame it left.
    QList<QAbstractButton *> leaders;
    {
        CodeRequests codeRequests;
        for (QAbstractButton *b : std::as_const(others)) {
            const qsizetype kindsBefore = codeRequests.kinds.size();
            this->press(b);
            if (codeRequests.kinds.size() > kindsBefore)
                leaders << b;
        }
    }
    for (QAbstractButton *leader : std::as_const(leaders)) {
        for (QAbstractButton *b : std::as_const(others)) {
            if (b != leader) {
                this->press(leader);
                this->press(b);
            }
        }
    }
    EXPECT_FALSE(leaders.isEmpty()) << "no service control sent a code";

    PacketMonitor &monitor = PacketMonitor::instance();
    monitor.flushNow();
    monitor.closeLog();
    QFile file(PacketLog::filePath(app().Hauptpfad, PacketLog::currentNumber()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QStringList logLines = fromCp1252(file.readAll()).split(QStringLiteral("\r\n"));
    const QStringList paneLines = monitor.memo().lines();
    const QStringList gridRows = grids.rows.values();

    // The runs and the service controls went out and were logged.
    EXPECT_GE(this->pressedAndSent.size(), 3) << this->pressedAndSent.join(' ').toStdString();
    ASSERT_GT(logLines.size(), 4);
    const struct {
        const char *view;
        const QStringList &lines;
    } views[] = {{"packet log", logLines}, {"text pane", paneLines}, {"grid", gridRows}};
    const QVector<CodeForm> forms = codeForms();
    for (const auto &view : views) {
        bool masked = false;
        int shown = 0;
        for (const QString &line : view.lines) {
            const QStringList fields = fieldsOf(line);
            masked = masked || fields.contains(QStringLiteral("**"));
            for (const CodeForm &form : forms) {
                if (holds(fields, form.tokens) && ++shown <= 5)
                    ADD_FAILURE() << view.view << " shows the " << form.what.toStdString() << ": "
                                  << line.toStdString();
            }
        }
        EXPECT_EQ(shown, 0) << view.view;
        EXPECT_TRUE(masked) << view.view << " shows no masked code";
    }
    // The raw lines were searched with the pane: one for each datagram the device sent.
    const qsizetype rawLines = std::count_if(paneLines.begin(), paneLines.end(), [](const QString &line) {
        const QStringList fields = line.split(QLatin1Char(';'));
        return fields.size() > 40 && !fields.at(2).startsWith(QStringLiteral("SAD"));
    });
    EXPECT_GE(rawLines, this->sim.datagramsSent());
}

} // namespace
} // namespace vc::test
