#pragma once
// The transfer flags every device page keeps for its runs (Vergleichsbit_<m>, ...).
// One instance per page; the run engine and the page's handlers read and set them.

#include <QStringList>

namespace vc {

struct TransferFlags {
    bool Vergleichsbit = false;    // the running read chain compares instead of storing
    bool Vergleichsfehler = false; // at least one compared value differed
    QStringList Fehlerarray;       // one line per difference, in the order found
    bool Speicherbit = false;      // the run is a write run
    bool Befehlsfolge = false;     // a command sequence runs (the link resends)
    bool Wiederholung = false;     // a repeated bus test runs
    int Geradrneu = -1;            // new bus address awaiting the device's acknowledgement
    bool setupSent = false;        // the page's own setup awaits its acknowledgement
    QStringList refusedValues;     // device values outside their field's range, not kept

    // Start of every run and Stop/Cancel: no run may report another run's result.
    void clearRunFlags()
    {
        Vergleichsbit = false;
        Vergleichsfehler = false;
        Fehlerarray.clear();
        Speicherbit = false;
        Befehlsfolge = false;
        Wiederholung = false;
        Geradrneu = -1;
        setupSent = false;
        refusedValues.clear();
    }
};

} // namespace vc
