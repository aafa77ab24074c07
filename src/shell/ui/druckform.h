#pragma once
// The print-job window (TFDrucken1): sets up the printer for the job number it is given
// and prints the job. Job 99 is the test page: the letters "T" and "E" alternating on a
// grid of 100 printer units at 600 dpi over an A4 page, portrait, laid out inside the part
// of the page the printer can print on. Other numbers have nothing to print, which the
// window says instead of printing an empty page. Where no printer is set up, the job goes
// to a PDF file; one that cannot be written is named in the message.

#include <QPoint>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;
class QPrinter;
class QSizeF;

namespace vc {

constexpr int kTestPageJob = 99;

struct TestPageLetter {
    QPoint pos; // top left, printer units at 600 dpi
    QChar letter;
};

// Every point (x, y) of the page with x in 1..4958 and y in 1..7016 that are both
// multiples of 100, row by row, alternating "T" and "E" from the first.
QVector<TestPageLetter> testPageLetters();

class TFDrucken1 : public QWidget
{
    Q_OBJECT
public:
    // Prepares the printer (a print dialog, or a PDF file); false when the user cancels.
    using PrinterSetup = std::function<bool(QPrinter &)>;

    explicit TFDrucken1(QWidget *parent = nullptr);

    // Tests replace the dialogs; the default asks for a printer, or for a PDF file when
    // none is set up.
    void setPrinterSetup(PrinterSetup setup) { m_setup = std::move(setup); }

    // Sets up and starts the job app().Druckauftragsnummer; the window closes at the end.
    void druckeinstellungen();
    enum class Outcome { Printed, NothingToPrint, NotStarted };
    // Prints a job on a prepared printer. Nothing to print: nothing is printed. Not
    // started: the printer or the PDF file refused the job.
    static Outcome drucken(QPrinter &printer, int job);
    // The test page's letters on a painter whose origin is the top left corner of the
    // printable area of the given size (device units): the whole grid inside it.
    static void paintTestPage(QPainter &painter, const QSizeF &printable);

    QString status() const;

private:
    static bool defaultSetup(QPrinter &printer);

    QLabel *m_LStatus = nullptr;
    PrinterSetup m_setup;
};

} // namespace vc
