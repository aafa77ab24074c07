#include "shell/ui/druckform.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace vc {

namespace {

constexpr int kResolution = 600;
constexpr int kGrid = 100;
constexpr int kPageWidth = 4958;  // printer units of the grid's reach
constexpr int kPageHeight = 7016;

} // namespace

QVector<TestPageLetter> testPageLetters()
{
    QVector<TestPageLetter> letters;
    letters.reserve((kPageWidth / kGrid) * (kPageHeight / kGrid));
    bool t = true;
    // Row by row: the letters alternate along each row, and since a row holds an odd
    // number of points the alternation runs on into the next row.
    for (int y = kGrid; y <= kPageHeight; y += kGrid) {
        for (int x = kGrid; x <= kPageWidth; x += kGrid) {
            letters.append({QPoint(x, y), t ? QLatin1Char('T') : QLatin1Char('E')});
            t = !t;
        }
    }
    return letters;
}

TFDrucken1::TFDrucken1(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FDrucken1"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *col = new QVBoxLayout(this);
    m_LStatus = new QLabel(this);
    m_LStatus->setObjectName(QStringLiteral("LStatus"));
    col->addWidget(m_LStatus);
    resize(360, 80);
    m_setup = &TFDrucken1::defaultSetup;
}

QString TFDrucken1::status() const
{
    return m_LStatus->text();
}

bool TFDrucken1::defaultSetup(QPrinter &printer)
{
    const AppState &a = app();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer set up: the job becomes a PDF file.
        const QString file = dialogs().saveFileName(
            a.tr(QStringLiteral("Druckauftrag als PDF speichern"), QStringLiteral("Save print job as PDF")),
            QDir::homePath(), QStringLiteral("Velmora-Druckauftrag.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setMinMax(1, 99);
    printer.setFromTo(1, 99);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

void TFDrucken1::druckeinstellungen()
{
    AppState &a = app();
    const int job = a.Druckauftragsnummer;
    if (job <= 0) {
        close();
        return;
    }
    setWindowTitle(QStringLiteral("Velmora Druckauftrag Nummer %1").arg(job));
    m_LStatus->setText(a.tr(QStringLiteral("Druckauftrag wurde gestartet..."), QStringLiteral("Print job started...")));
    show();

    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(kResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!m_setup || !m_setup(printer)) {
        close();
        return;
    }
    QCoreApplication::processEvents();
    if (!drucken(printer, job)) {
        dialogs().beep();
        dialogs().message(a.tr(QStringLiteral("Druckauftrag wurde nicht definiert - Abbruch!"),
                               QStringLiteral("Print job not defined - canceled!")));
    }
    close();
}

bool TFDrucken1::drucken(QPrinter &printer, int job)
{
    // Only the test page has content; any other job would be an empty sheet.
    if (job != kTestPageJob)
        return false;
    printer.setDocName(QStringLiteral("Testseite Hochformat"));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Printer units are dots at 600 dpi whatever the device's own resolution; the font's
    // 10 points are given in those units too, so the page looks the same on any printer.
    const double scale = double(printer.resolution()) / kResolution;
    painter.scale(scale, scale);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(qRound(10.0 * kResolution / 72.0));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int ascent = painter.fontMetrics().ascent();
    for (const TestPageLetter &l : testPageLetters())
        painter.drawText(l.pos + QPoint(0, ascent), QString(l.letter));
    painter.end();
    return true;
}

} // namespace vc
