#include "shell/ui/druckform.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/ui/qtdialogservice.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <algorithm>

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
    // Like every question, above the bus monitor and the other windows that stay on top.
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setMinMax(1, 99);
    printer.setFromTo(1, 99);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return execInFront(dialog) == QDialog::Accepted;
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
    switch (drucken(printer, job)) {
    case Outcome::Printed:
        break;
    case Outcome::NothingToPrint:
        dialogs().beep();
        dialogs().message(a.tr(QStringLiteral("Druckauftrag wurde nicht definiert - Abbruch!"),
                               QStringLiteral("Print job not defined - canceled!")));
        break;
    case Outcome::NotStarted:
        dialogs().beep();
        if (const QString file = printer.outputFileName(); !file.isEmpty())
            dialogs().message(a.tr(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden! Schreibrechte prüfen!"),
                                   QStringLiteral("The file %1 could not be written! Check write permissions!"))
                                  .arg(QDir::toNativeSeparators(file)));
        else
            dialogs().message(a.tr(QStringLiteral("Der Drucker %1 hat den Druckauftrag nicht angenommen!"),
                                   QStringLiteral("The printer %1 did not accept the print job!"))
                                  .arg(printer.printerName()));
        break;
    }
    close();
}

TFDrucken1::Outcome TFDrucken1::drucken(QPrinter &printer, int job)
{
    // Only the test page has content; any other job would be an empty sheet.
    if (job != kTestPageJob)
        return Outcome::NothingToPrint;
    printer.setDocName(QStringLiteral("Testseite Hochformat"));
    QPainter painter;
    if (!painter.begin(&printer))
        return Outcome::NotStarted;
    // The painter starts at the printer's margin: the grid goes into what lies inside it.
    paintTestPage(painter, printer.pageRect(QPrinter::DevicePixel).size());
    return painter.end() ? Outcome::Printed : Outcome::NotStarted;
}

void TFDrucken1::paintTestPage(QPainter &painter, const QSizeF &printable)
{
    // Printer units are dots at 600 dpi whatever the device's own resolution; the font's
    // 10 points are given in those units too.
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(qRound(10.0 * kResolution / 72.0));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, painter.device());
    const double letterWidth = std::max(metrics.horizontalAdvance(QLatin1Char('T')),
                                        metrics.horizontalAdvance(QLatin1Char('E')));
    // The sheet the grid was drawn up for, reaching as far as its last letter; it shrinks
    // (never grows) to fit the printable area, so no row or column falls off the page.
    const QSizeF sheet(std::max<double>(kPageWidth, kPageWidth / kGrid * kGrid + letterWidth),
                       std::max<double>(kPageHeight, kPageHeight / kGrid * kGrid + metrics.height()));
    const double toDevice = painter.device()->logicalDpiX() / double(kResolution);
    const double scale = std::min({toDevice, printable.width() / sheet.width(), printable.height() / sheet.height()});
    painter.scale(scale, scale);
    const double ascent = metrics.ascent();
    for (const TestPageLetter &l : testPageLetters())
        painter.drawText(QPointF(l.pos.x(), l.pos.y() + ascent), QString(l.letter));
}

} // namespace vc
