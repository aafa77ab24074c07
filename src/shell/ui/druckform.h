#pragma once
// The print-job window (TFDrucken1): sets up the printer for the job number it is given
// and prints the job. Job 99 is the test page: the letters "T" and "E" alternating on a
// grid of 100 printer units at 600 dpi over an A4 page, portrait. Other numbers have
// nothing to print, which the window says instead of printing an empty page. Where no
// printer is set up, the job goes to a PDF file.

#include <QPoint>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QPrinter;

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
    // Prints a job on a prepared printer; false when the job has nothing to print
    // (nothing is printed then).
    static bool drucken(QPrinter &printer, int job);

    QString status() const;

private:
    static bool defaultSetup(QPrinter &printer);

    QLabel *m_LStatus = nullptr;
    PrinterSetup m_setup;
};

} // namespace vc
