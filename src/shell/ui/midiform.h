#pragma once
// The MIDI preview's window (FMidi): the output port the preview plays on, kept in the
// settings, and the test sequence on its one button. Created at start, shown on demand.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace vc {

class MidiPreview;
class RtMidiOutput;

class TFMidi : public QDialog
{
    Q_OBJECT
public:
    // output may be null (tests): the port choice then only goes to the settings.
    TFMidi(MidiPreview &preview, RtMidiOutput *output, QWidget *parent = nullptr);

    void Button1Click();
    // Lists the ports again, the one in the settings selected.
    void refreshPorts();
    void portChosen(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    MidiPreview &m_preview;
    RtMidiOutput *m_output;
    QComboBox *m_CBPort = nullptr;
    QPushButton *m_Button1 = nullptr;
};

} // namespace vc
