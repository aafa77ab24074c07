/*
 * Plays wave files through one QSoundEffect that is created on first use and owned by this object;
 * abspielen checks the file and the audio output before touching it.
 */
#include "shell/ui/wavesound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace vc {

WaveSound::WaveSound(QObject *parent) : QObject(parent) {}

bool WaveSound::Soundkarte()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool WaveSound::abspielen(const QString &waveFile)
{
    if (!QFileInfo(waveFile).isFile() || !Soundkarte())
        return false;
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    // Stopping first makes a new file replace a sound still playing instead of overlapping it.
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(waveFile).absoluteFilePath()));
    m_effect->play();
    return true;
}

} // namespace vc
