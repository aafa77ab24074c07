#include "shell/ui/kalenderform.h"

namespace vc {

TFKalender::TFKalender(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FKalender"));
    setWindowTitle(QStringLiteral("Kalender"));
}

void TFKalender::aktualisieren()
{
    // TODO: the calendar content comes with the event calendar work.
}

} // namespace vc
