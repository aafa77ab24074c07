#pragma once
// The MIDI preview of the sampler keyboard. Created at start, shown on demand.

#include <QDialog>

namespace vc {

class TFMidi : public QDialog
{
    Q_OBJECT
public:
    explicit TFMidi(QWidget *parent = nullptr);
};

} // namespace vc
