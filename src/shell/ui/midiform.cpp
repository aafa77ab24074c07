/*
 * Lets the user choose the MIDI output port for the preview and runs the preview's test on its
 * button. The port list is rebuilt in the constructor and again on each show. Entry 0 carries an
 * empty string as its data and stands for the automatic choice, and every other entry carries the
 * port name. A chosen entry's data is written to app().MidiPort and, when an output was given,
 * passed to it as its preferred port. The output learns the stored port in the constructor, before
 * the user touches the list.
 */
#include "shell/ui/midiform.h"

#include "shell/core/appstate.h"
#include "shell/midi/midipreview.h"
#include "shell/midi/rtmidioutput.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vc {

TFMidi::TFMidi(MidiPreview &preview, RtMidiOutput *output, QWidget *parent)
    : QDialog(parent), m_preview(preview), m_output(output)
{
    setObjectName(QStringLiteral("FMidi"));
    setWindowTitle(QStringLiteral("MIDI"));
    auto *col = new QVBoxLayout(this);
    auto *caption = new QLabel(app().tr(QStringLiteral("MIDI-Ausgang"), QStringLiteral("MIDI output")), this);
    caption->setObjectName(QStringLiteral("LPort"));
    m_CBPort = new QComboBox(this);
    m_CBPort->setObjectName(QStringLiteral("CBPort"));
    m_Button1 = new QPushButton(QStringLiteral("Button1"), this);
    m_Button1->setObjectName(QStringLiteral("Button1"));
    col->addWidget(caption);
    col->addWidget(m_CBPort);
    col->addWidget(m_Button1);
    connect(m_Button1, &QPushButton::clicked, this, &TFMidi::Button1Click);
    connect(m_CBPort, &QComboBox::activated, this, &TFMidi::portChosen);
    if (m_output)
        m_output->setPreferredPort(app().MidiPort);
    refreshPorts();
}

void TFMidi::showEvent(QShowEvent *event)
{
    refreshPorts(); // a device plugged in since the last time shows up
    QDialog::showEvent(event);
}

void TFMidi::refreshPorts()
{
    // The box's signals stay blocked while it is emptied and refilled, so only the finished list
    // is seen.
    const QSignalBlocker block(m_CBPort);
    m_CBPort->clear();
    // Entry 0: the automatic choice (the first port that is not a "Through" port).
    m_CBPort->addItem(app().tr(QStringLiteral("(automatisch)"), QStringLiteral("(automatic)")), QString());
    for (const QString &p : RtMidiOutput::portNames())
        m_CBPort->addItem(p, p);
    const QString kept = app().MidiPort;
    if (!kept.isEmpty() && m_CBPort->findData(kept) < 0)
        m_CBPort->addItem(kept, kept); // not plugged in now; stays the choice
    // A stored port that is missing now was appended above, so it is still found. An empty stored
    // value matches entry 0, and a failed search (-1) also falls back to 0 through qMax.
    m_CBPort->setCurrentIndex(qMax(0, m_CBPort->findData(kept)));
}

void TFMidi::portChosen(int index)
{
    // Choosing entry 0 stores an empty string, which is the automatic choice.
    app().MidiPort = m_CBPort->itemData(index).toString();
    if (m_output)
        m_output->setPreferredPort(app().MidiPort);
}

void TFMidi::Button1Click()
{
    m_preview.Button1Click();
}

} // namespace vc
