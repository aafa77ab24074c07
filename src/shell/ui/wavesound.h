#pragma once
// Wave sounds of the main window: whether the PC has a sound output, and playing a wave
// file without waiting for its end. Without an output nothing plays.

#include <QObject>
#include <QString>

class QSoundEffect;

namespace vc {

class WaveSound : public QObject
{
    Q_OBJECT
public:
    explicit WaveSound(QObject *parent = nullptr);

    // Soundkarte: at least one audio output is there.
    static bool Soundkarte();
    // abspielen: starts the file and returns at once; a new file replaces one that plays.
    // False when nothing was started (no output, no file).
    bool abspielen(const QString &waveFile);

private:
    QSoundEffect *m_effect = nullptr;
};

} // namespace vc
