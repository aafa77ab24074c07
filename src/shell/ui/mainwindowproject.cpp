// The main window's side of the project commands: the menu entries and speed buttons,
// the changed mark in the caption, what a new project resets in the window, and the exit
// with its offer to save.
#include "shell/ui/mainwindow.h"

#include "link/core/packetmonitor.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/project.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QToolButton>

namespace vc {

void TFmain1::SBNeuClick()
{
    m_commands->SBNeuClick();
}

void TFmain1::SBOeffnenClick()
{
    m_commands->SBOeffnenClick();
}

void TFmain1::SBSaveClick()
{
    m_commands->SBSaveClick();
}

void TFmain1::Speichernunter1Click()
{
    m_commands->Speichernunter1Click();
}

void TFmain1::Aenderung()
{
    m_commands->Aenderung();
}

void TFmain1::noaenderung()
{
    m_commands->noaenderung();
}

void TFmain1::setSaveActions(bool saveEnabled, bool saveAsEnabled)
{
    m_actions.value(QStringLiteral("Speichern1"))->setEnabled(saveEnabled);
    m_buttons.value(QStringLiteral("SBSave"))->setEnabled(saveEnabled);
    m_actions.value(QStringLiteral("Speichernunter1"))->setEnabled(saveAsEnabled);
}

void TFmain1::newProjectStarted()
{
    for (int i = 0; i < 4; ++i)
        setStatusText(i, QString());
    AppState &a = app();
    a.Assistent_Textnummer = 0;
    for (QString &tip : a.Assistent_Text)
        tip.clear();
    a.Druckauftragsnummer = 0;
    PacketMonitor::instance().resetPaketlaenge_alt();
}

void TFmain1::setBusy(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool TFmain1::OnCloseQuery()
{
    AppState &a = app();
    if (a.Schnellschliessen)
        return true;
    const int answer = dialogs().ask(DialogKind::Question,
                                     a.tr(QStringLiteral("Programm beenden"), QStringLiteral("Exit programm")),
                                     a.tr(QStringLiteral("Möchten Sie VelmoraConfig wirklich beenden?"),
                                          QStringLiteral("Do you realy exit VelmoraConfig ?")),
                                     btnYes | btnNo);
    if (answer != mrYes)
        return false;
    // SBTrennen does nothing; the New command offers to save a changed project.
    return m_commands->offerSaveOnExit();
}

void TFmain1::closeEvent(QCloseEvent *event)
{
    if (!OnCloseQuery()) {
        event->ignore();
        return;
    }
    storeGeometry();
    event->accept();
    emit closed();
}

void TFmain1::beenden()
{
    // A changed project that has a file is offered for saving to that file by the close
    // query; Save as first would write the work elsewhere and leave that file old. Only a
    // project never saved has no file to offer.
    if (project().savebit && !project().loadbit)
        Speichernunter1Click();
    close();
}

void TFmain1::Beenden1Click()
{
    beenden();
}

void TFmain1::closeMainWindow()
{
    close();
}

} // namespace vc
