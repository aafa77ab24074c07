/*
 * Builds a dialog of 64 check boxes laid out in four columns of 16. Each box is bound directly to
 * the application state's Comarray. The dialog closes itself on deactivation, and since it deletes
 * on close, nothing is read back.
 */
#include "shell/ui/comform.h"

#include "shell/core/appstate.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vc {

TFCom1::TFCom1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCom1"));
    setWindowTitle(app().tr(QStringLiteral("COM-Schnittstellen auswählen"), QStringLiteral("Select COM ports")));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *col = new QVBoxLayout(this);
    auto *box = new QGroupBox(app().tr(QStringLiteral("Verwendete COM-Schnittstellen "), QStringLiteral("COM ports in use ")), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(box);
    for (int k = 1; k <= 64; ++k) {
        auto *cb = new QCheckBox(k < 10 ? QStringLiteral(" %1").arg(k) : QString::number(k), box);
        cb->setObjectName(QStringLiteral("CB%1").arg(k));
        cb->setChecked(app().Comarray[size_t(k)]);
        // Example: port 17 lands in row 0, column 1.
        grid->addWidget(cb, (k - 1) % 16, (k - 1) / 16);
        // k is captured by value, so each box writes only its own slot; slot 0 is never touched.
        connect(cb, &QCheckBox::toggled, this, [k](bool on) { app().Comarray[size_t(k)] = on; });
    }
    col->addWidget(box);
}

bool TFCom1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        close();
    return QDialog::event(event);
}

} // namespace vc
