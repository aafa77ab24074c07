/*
 * Keeps a non-modal, always-on-top progress dialog in step with a ProgressModel. Each changed
 * signal reruns sync, which copies the caption, range, position, setup text and visibility from
 * the model into the widgets. Cancel goes to the link's own cancel handler.
 */
#include "link/ui/progresswindow.h"

#include "link/core/buslink.h"
#include "link/core/progressmodel.h"
#include "shell/core/appstate.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vc {

TFTest1::TFTest1(ProgressModel &model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowStaysOnTopHint)
    , m_model(model)
{
    setObjectName(QStringLiteral("FTest1"));
    setWindowTitle(QStringLiteral(" "));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    PBar1 = new QProgressBar(this);
    PBar1->setObjectName(QStringLiteral("PBar1"));
    PBar1->setMinimumWidth(320);
    LSetup = new QLabel(QStringLiteral("Gerätesetup wird ausgeführt, bitte warten!"), this);
    LSetup->setObjectName(QStringLiteral("LSetup"));
    LSetup->hide();
    BCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BCancel->setObjectName(QStringLiteral("BCancel"));
    layout->addWidget(PBar1);
    layout->addWidget(LSetup);
    layout->addWidget(BCancel, 0, Qt::AlignHCenter);
    connect(BCancel, &QPushButton::clicked, this, &TFTest1::BCancelClick);
    connect(&m_model, &ProgressModel::changed, this, &TFTest1::sync);
    // The first sync gives the dialog the model's present state without waiting for a change.
    sync();
}

void TFTest1::BCancelClick()
{
    BusLink::instance().BCancelClick();
}

void TFTest1::sync()
{
    setWindowTitle(m_model.caption());
    // Clamping the maximum to at least 1 avoids Qt's busy indicator for a 0..0 range, and the
    // position is capped: with maximum 5 and position 7 the bar shows 5.
    PBar1->setRange(0, std::max(1, m_model.maximum()));
    PBar1->setValue(std::min(m_model.position(), PBar1->maximum()));
    LSetup->setVisible(m_model.setupVisible());
    if (m_model.setupVisible())
        LSetup->setText(m_model.setupText());
    BCancel->setText(app().Sprache ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    // The dialog is shown or hidden only when it differs from the model.
    if (m_model.isVisible() && !isVisible())
        show();
    else if (!m_model.isVisible() && isVisible())
        hide();
}

} // namespace vc
