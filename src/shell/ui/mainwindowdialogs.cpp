// The main window's small dialogs: about box, port list, profile options, assistant,
// print job, and its wave sounds. Each dialog is made on first use and deletes itself
// when it is closed; the window's pointer then empties.
#include "shell/ui/mainwindow.h"

#include "shell/core/appstate.h"
#include "shell/ui/assistentform.h"
#include "shell/ui/comform.h"
#include "shell/ui/druckform.h"
#include "shell/ui/infoform.h"
#include "shell/ui/profilform.h"
#include "shell/ui/wavesound.h"

namespace vc {

namespace {

void bringUp(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

void TFmain1::MinfoClick()
{
    if (!m_info)
        m_info = new TFinfo1(this);
    static_cast<TFinfo1 *>(m_info.data())->setProgramName(QStringLiteral("VelmoraConfig"));
    bringUp(m_info);
}

void TFmain1::COMPORTSClick()
{
    if (!m_com)
        m_com = new TFCom1(this);
    bringUp(m_com);
}

void TFmain1::MProfilClick()
{
    if (!m_profil)
        m_profil = new TFProfil(this);
    bringUp(m_profil);
}

void TFmain1::showAssistant()
{
    app().Assistent_Textnummer = 1;
    Assistentzeigen();
}

void TFmain1::Assistentzeigen()
{
    if (app().Assistent_Textnummer <= 0)
        return;
    if (TFAssistent1::currentTip().isEmpty()) {
        closeAssistant();
        return;
    }
    if (!m_assistent)
        m_assistent = new TFAssistent1(this);
    static_cast<TFAssistent1 *>(m_assistent.data())->Aktualisieren();
    bringUp(m_assistent);
}

void TFmain1::closeAssistant()
{
    // Forgotten at once: a new tip in this same turn gets a new window, not the closing one.
    if (QWidget *assistant = m_assistent.data()) {
        m_assistent = nullptr;
        assistant->close();
    }
}

void TFmain1::Drucken()
{
    if (!m_drucken)
        m_drucken = new TFDrucken1(this);
    if (app().Druckauftragsnummer > 0)
        static_cast<TFDrucken1 *>(m_drucken.data())->druckeinstellungen();
}

void TFmain1::Drucken1Click()
{
    app().Druckauftragsnummer = kTestPageJob;
    Drucken();
}

bool TFmain1::Soundkarte() const
{
    return WaveSound::Soundkarte();
}

void TFmain1::abspielen(const QString &waveFile)
{
    if (!m_sound)
        m_sound = new WaveSound(this);
    m_sound->abspielen(waveFile);
}

} // namespace vc
