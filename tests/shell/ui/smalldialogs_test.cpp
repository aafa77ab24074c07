// The small dialogs of the main window: the test page's letter grid, laid out inside the
// printable area, and its print to PDF (an unwritable file named), the job that has
// nothing to print, the toggles stored by mouse and by keyboard,
// the about box's texts, the assistant and the Y16 placeholder page.
#include "pages/common/pagehost.h"
#include "shell/core/appstate.h"
#include "shell/core/project.h"
#include "shell/ui/comform.h"
#include "shell/ui/druckform.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/profilform.h"
#include "shell/ui/y16page.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPaintEngine>
#include <QPrinter>
#include <QSet>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vc;

namespace {

// A page that records where each letter painted on it lands, in device units.
class RecordingPage : public QPaintDevice
{
public:
    // One painted text item: its text and its bounding box in device units, after the painter's
    // transform.
    struct Letter {
        QString text;
        QRectF box;
    };

    RecordingPage(const QSize &size, int dpi) : m_size(size), m_dpi(dpi) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<Letter> &letters() const { return m_engine.letters; }

protected:
    // Answers the metrics QPainter asks for. Millimetres are derived from pixels and dpi: for
    // example, 4961 px at 600 dpi gives qRound(4961 × 25.4 / 600) = qRound(210.02) = 210 mm.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_dpi);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return m_dpi;
        case PdmDevicePixelRatio: return 1;
        // With a pixel ratio of 1, the scaled ratio is just devicePixelRatioFScale().
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        // Any metric not handled by the switch reads as 0.
        return 0;
    }

private:
    // A paint engine that draws nothing and only records text. Begin and end always succeed, and
    // pixmaps and state changes are accepted and dropped.
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature means QPainter has no feature to emulate, and it hands text
        // straight to drawTextItem.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // The top of the box is the baseline minus the ascent, and its height is ascent plus
            // descent. For example, p = (100, 200), ascent 40, descent 10 and width 30 give the
            // box (100, 160, 30 × 50), which is then mapped through the painter's combined
            // transform.
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            letters.append({item.text(), painter()->combinedTransform().mapRect(box)});
        }
        Type type() const override { return User; }
        QList<Letter> letters;
    };
    QSize m_size;
    int m_dpi;
    // The engine is mutable because paintEngine() is const yet must return a non-const pointer.
    mutable Engine m_engine;
};

// Each test starts in German with a fresh default Project; its TestHome records the dialogs shown,
// beeps and queued file answers.
class SmallDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureGuiApp();
        app().Sprache = true;
        replaceProject(std::make_unique<Project>());
    }
    // Sends a press and then a release directly to the widget, because a check box toggles on the
    // release of Space, so both events are needed.
    static void pressSpace(QWidget *w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    // Returns an empty array when the file cannot be read, so a missing file shows up as isEmpty.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TestHome home;
};

} // namespace

TEST_F(SmallDialogs, TestPageLettersAlternateAlongEachRow)
{
    // There are 49 columns × 70 rows = 3430 letters, in row order and on a 100-unit step: index 48
    // ends the first row at x = 4900, and index 49 starts the second row at y = 200.
    const QVector<TestPageLetter> letters = testPageLetters();
    ASSERT_EQ(letters.size(), 49 * 70);
    struct Case {
        int index;
        QPoint pos;
        char letter;
    };
    // Because a row has an odd number of letters (49), the alternation carries across row ends:
    // row 1 starts with T and row 2 with E, and the last index, 3429, is odd and so is E.
    const Case cases[] = {
        {0, {100, 100}, 'T'},    {1, {200, 100}, 'E'},    {48, {4900, 100}, 'T'},
        {49, {100, 200}, 'E'},   {50, {200, 200}, 'T'},   {49 * 70 - 1, {4900, 7000}, 'E'},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(letters.at(c.index).pos, c.pos) << c.index;
        EXPECT_EQ(letters.at(c.index).letter, QLatin1Char(c.letter)) << c.index;
    }
    for (const TestPageLetter &l : letters) {
        ASSERT_EQ(l.pos.x() % 100, 0);
        ASSERT_EQ(l.pos.y() % 100, 0);
        ASSERT_TRUE(l.pos.x() >= 100 && l.pos.x() <= 4958 && l.pos.y() >= 100 && l.pos.y() <= 7016);
    }
    // This covers every neighbouring pair, including each pair across a row end.
    for (int i = 1; i < letters.size(); ++i)
        ASSERT_NE(letters.at(i).letter, letters.at(i - 1).letter) << i;
}

TEST_F(SmallDialogs, TestPageJobPrintsOneA4PageToPdf)
{
    const QString file = home.path() + QStringLiteral("test.pdf");
    app().Druckauftragsnummer = kTestPageJob;
    auto *window = new TFDrucken1;
    // The setup replaces the printer choice and returns true, so the job goes on and prints into
    // the named PDF file without a dialog.
    window->setPrinterSetup([file](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    // The window deletes itself after the job; the QPointer turns null then, where a raw pointer
    // would dangle.
    QPointer<TFDrucken1> guard(window);
    window->druckeinstellungen();
    EXPECT_TRUE(test::waitUntil([&] { return guard.isNull(); })) << "the window closes after the job";

    const QByteArray pdf = readAll(file);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Each match is followed by a newline, a carriage return or a space, so "/Type /Pages" is not
    // counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    // A4 portrait in points: 595 x 842.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
    // The MediaBox values may carry decimals (210 mm is 595.28 pt and 297 mm is 841.89 pt), and
    // qRound brings them to the expected whole numbers.
    ASSERT_TRUE(box.hasMatch());
    EXPECT_EQ(qRound(box.captured(1).toDouble()), 595);
    EXPECT_EQ(qRound(box.captured(2).toDouble()), 842);
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
}

// The whole grid lands inside the printable area the printer gives (its margins left free),
// every one of the 49 x 70 letters whole, in 49 columns and 70 rows.
TEST_F(SmallDialogs, TestPageLiesInsideThePrintableArea)
{
    // At 600 dpi, pageRect in device pixels is the printable area inside the margins of the PDF
    // printer.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    const QSizeF a4 = pdf.pageRect(QPrinter::DevicePixel).size();
    // Without a margin, the first row would equal the whole sheet, and the three rows would no
    // longer test different areas.
    ASSERT_LT(a4.width(), 4958) << "the PDF printer keeps a margin";
    struct Row {
        const char *what;
        QSizeF printable;
    };
    // The wide margins take 600 × 900 device units off, which is 1 × 1.5 inches at 600 dpi.
    const Row rows[] = {
        {"A4 inside the PDF printer's margins", a4},
        {"wide margins", a4 - QSizeF(600, 900)},
        {"the whole sheet", QSizeF(4961, 7016)},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        RecordingPage page(r.printable.toSize(), 600);
        QPainter painter(&page);
        // paintTestPage is called directly, with no printer, and must fit the grid into the size
        // it is given.
        TFDrucken1::paintTestPage(painter, r.printable);
        painter.end();
        const QList<RecordingPage::Letter> &letters = page.letters();
        ASSERT_EQ(letters.size(), 49 * 70);
        const QRectF area(QPointF(0, 0), r.printable);
        QSet<int> columns, rowsSeen;
        for (const RecordingPage::Letter &l : letters) {
            // Testing the whole box, descent included, proves that every letter lies entirely
            // inside the area.
            ASSERT_TRUE(area.contains(l.box)) << l.box.x() << "," << l.box.y() << " " << l.box.width() << "x"
                                              << l.box.height();
            // Distinct rounded left edges and tops count the columns and rows; 49 and 70 mean that
            // no two columns or rows have merged.
            columns.insert(qRound(l.box.x()));
            rowsSeen.insert(qRound(l.box.y()));
        }
        EXPECT_EQ(columns.size(), 49);
        EXPECT_EQ(rowsSeen.size(), 70);
        EXPECT_EQ(letters.first().text, QStringLiteral("T"));
        EXPECT_EQ(letters.last().text, QStringLiteral("E"));
    }
}

// A PDF file that cannot be written is named in the message, in the user's language.
TEST_F(SmallDialogs, UnwritablePdfFileIsNamed)
{
    // The two targets that cannot be written are a path inside a missing folder and a folder that
    // carries the PDF's name.
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("ordner.pdf")));
    const QString files[] = {home.path() + QStringLiteral("fehlt/test.pdf"), home.path() + QStringLiteral("ordner.pdf")};
    for (bool german : {true, false}) {
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            app().Sprache = german;
            home.dialogs.clear();
            app().Druckauftragsnummer = kTestPageJob;
            auto *window = new TFDrucken1;
            window->setPrinterSetup([file](QPrinter &printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(file);
                return true;
            });
            window->druckeinstellungen();
            // Exactly one beep and one message per attempt, and the message names the full path.
            EXPECT_EQ(home.dialogs.beeps, 1);
            EXPECT_EQ(home.dialogs.texts(),
                      QStringList{(german ? QStringLiteral("Die Datei %1 konnte nicht geschrieben werden! Schreibrechte prüfen!")
                                          : QStringLiteral("The file %1 could not be written! Check write permissions!"))
                                      .arg(file)});
        }
    }
    app().Sprache = true;
}

TEST_F(SmallDialogs, JobWithoutContentPrintsNothingAndSaysSo)
{
    const QString file = home.path() + QStringLiteral("empty.pdf");
    // For each of these job numbers, the test expects that there is nothing to print.
    for (int job : {1, 2, 7}) {
        SCOPED_TRACE(job);
        home.dialogs.clear();
        app().Druckauftragsnummer = job;
        auto *window = new TFDrucken1;
        window->setPrinterSetup([file](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        window->druckeinstellungen();
        // No file may be created, so printing never started.
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(home.dialogs.beeps, 1);
        EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("Druckauftrag wurde nicht definiert - Abbruch!")});
    }
}

TEST_F(SmallDialogs, CancelledPrinterChoiceEndsTheJobQuietly)
{
    app().Druckauftragsnummer = kTestPageJob;
    auto *window = new TFDrucken1;
    int asked = 0;
    // Returning false stands for a cancelled printer choice; the counter shows that it was asked
    // exactly once.
    window->setPrinterSetup([&asked](QPrinter &) {
        ++asked;
        return false;
    });
    QPointer<TFDrucken1> guard(window);
    window->druckeinstellungen();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
    EXPECT_TRUE(test::waitUntil([&] { return guard.isNull(); }));
}

TEST_F(SmallDialogs, PortTogglesAreStoredByMouseAndByKeyboard)
{
    // The flag is set before the form is built, so the form must read it when it is constructed.
    app().Comarray[7] = true;
    TFCom1 form;
    auto *cb7 = form.findChild<QCheckBox *>(QStringLiteral("CB7"));
    auto *cb64 = form.findChild<QCheckBox *>(QStringLiteral("CB64"));
    ASSERT_TRUE(cb7 && cb64);
    // Single-digit labels carry a leading space, so " 7" is as long as "64".
    EXPECT_EQ(cb7->text(), QStringLiteral(" 7"));
    EXPECT_EQ(cb64->text(), QStringLiteral("64"));
    EXPECT_TRUE(cb7->isChecked());
    // The mouse path and the keyboard path must each write to Comarray at once.
    cb64->click();
    EXPECT_TRUE(app().Comarray[64]);
    pressSpace(cb7);
    EXPECT_FALSE(app().Comarray[7]);
}

TEST_F(SmallDialogs, ProfileOptionsFollowTheirBoxesAndChooseTheFile)
{
    // Option 1 starts off, and with it the file chooser is disabled; switching the option on
    // enables both the button and the edit.
    app().Profiloption[1] = false;
    app().Profiloption[2] = true;
    app().Projektdatei = home.path() + QStringLiteral("default.vlp");
    TFProfil form;
    auto *autoload = form.findChild<QCheckBox *>(QStringLiteral("CBAutoload"));
    auto *tree = form.findChild<QCheckBox *>(QStringLiteral("CBBaum"));
    auto *file = form.findChild<QLineEdit *>(QStringLiteral("EProfildatei"));
    auto *choose = form.findChild<QToolButton *>(QStringLiteral("SBProfildatei"));
    ASSERT_TRUE(autoload && tree && file && choose);
    EXPECT_EQ(file->text(), app().Projektdatei);
    EXPECT_FALSE(choose->isEnabled());

    pressSpace(autoload);
    EXPECT_TRUE(app().Profiloption[1]);
    EXPECT_TRUE(choose->isEnabled());
    EXPECT_TRUE(file->isEnabled());
    tree->click();
    EXPECT_FALSE(app().Profiloption[2]);

    home.dialogs.fileAnswers = {home.path() + QStringLiteral("other.vlp")};
    choose->click();
    EXPECT_EQ(app().Projektdatei, home.path() + QStringLiteral("other.vlp"));
    EXPECT_EQ(file->text(), app().Projektdatei);

    // A file the settings file cannot remember (a letter outside its code page) is not
    // taken, with the reason; one it can hold is taken without a word.
    struct Row {
        const char *folder;
        bool taken;
    };
    // In łódź, only ł and ź are refused and named, while its ó is accepted; the ö and ü in Köln
    // Süd are accepted as well.
    const Row rows[] = {{"łódź", false}, {"Köln Süd", true}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.folder);
        const QString before = app().Projektdatei;
        const QString chosen = home.path() + QString::fromUtf8(r.folder) + QStringLiteral("/anlage.vlp");
        home.dialogs.clear();
        home.dialogs.fileAnswers = {chosen};
        choose->click();
        // On refusal, both the setting and the edit keep the previous path.
        EXPECT_EQ(app().Projektdatei, r.taken ? chosen : before);
        EXPECT_EQ(file->text(), app().Projektdatei);
        if (r.taken) {
            EXPECT_TRUE(home.dialogs.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(home.dialogs.texts().size(), 1);
        EXPECT_EQ(home.dialogs.texts().first(),
                  QStringLiteral("Der Pfad %1 kann nicht in der VelmoraConfig.ini gespeichert werden (Zeichen ł ź) "
                                 "und würde beim nächsten Programmstart nicht gefunden! Profil-Datei nicht übernommen.")
                      .arg(chosen));
    }
}

TEST_F(SmallDialogs, AboutBoxShowsNameVersionAndTheAcknowledgementInTheLanguage)
{
    TFmain1 w;
    // The language is switched after the window exists; the about box is built when it is
    // triggered, so it shows English.
    app().Sprache = false;
    w.findChild<QAction *>(QStringLiteral("Minfo"))->trigger();
    auto *info = w.findChild<QWidget *>(QStringLiteral("Finfo1"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->findChild<QLabel *>(QStringLiteral("Progname1"))->text(), QStringLiteral("VelmoraConfig"));
    EXPECT_EQ(info->findChild<QLabel *>(QStringLiteral("Version"))->text(), QStringLiteral("1.0.5.07"));
    EXPECT_TRUE(info->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))
                    ->toPlainText()
                    .endsWith(QStringLiteral("are hereby acknoledged.")));
    QPointer<QWidget> guard(info);
    info->close();
    EXPECT_TRUE(test::waitUntil([&] { return guard.isNull(); })) << "released when closed";
    // A new about box is created after the old one was released.
    w.MinfoClick();
    EXPECT_NE(w.findChild<QWidget *>(QStringLiteral("Finfo1")), nullptr) << "made again on the next use";
}

TEST_F(SmallDialogs, MenuEntriesOpenTheirDialogs)
{
    TFmain1 w;
    // Each menu action's object name is paired with its form's object name; the form must appear
    // as a visible child of the window.
    for (const auto &[action, form] : {std::pair{"COMPORTS", "FCom1"}, std::pair{"MProfil", "FProfil"}}) {
        w.findChild<QAction *>(QLatin1String(action))->trigger();
        auto *f = w.findChild<QWidget *>(QLatin1String(form));
        ASSERT_NE(f, nullptr) << form;
        EXPECT_TRUE(f->isVisible()) << form;
    }
}

TEST_F(SmallDialogs, AssistantShowsATipAndGoesWhenSwitchedOff)
{
    TFmain1 w;
    app().Assistent = true;
    w.showAssistant(); // no tip text: no window
    EXPECT_EQ(w.findChild<QWidget *>(QStringLiteral("FAssistent1")), nullptr);

    app().Assistent_Text[1] = QStringLiteral("Legen Sie zuerst ein Gerät an.");
    w.showAssistant();
    auto *assistant = w.findChild<QWidget *>(QStringLiteral("FAssistent1"));
    ASSERT_NE(assistant, nullptr);
    EXPECT_TRUE(assistant->isVisible());
    EXPECT_EQ(assistant->windowTitle(), QStringLiteral("VelmoraConfig Assistent"));
    EXPECT_EQ(assistant->findChild<QLabel *>(QStringLiteral("LText"))->text(), app().Assistent_Text[1]);
    QPointer<QWidget> guard(assistant);
    // The mouse-up switches the assistant off, and the window is then deleted.
    w.SBAssistentMouseUp(); // off
    EXPECT_TRUE(test::waitUntil([&] { return guard.isNull(); }));
}

TEST_F(SmallDialogs, Y16PageShowsTheNumberOfY16Devices)
{
    // The count is set directly in the pool, and the page reads it when it is constructed.
    project().pools.Y16.count = 3;
    TFY161 page;
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("3"));
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Anzeige Eingangsmodul Y16"));
    EXPECT_NE(page.findChild<QLineEdit *>(QStringLiteral("Edit1")), nullptr);
}
