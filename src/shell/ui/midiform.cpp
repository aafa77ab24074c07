#include "shell/ui/midiform.h"

namespace vc {

TFMidi::TFMidi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMidi"));
    setWindowTitle(QStringLiteral("MIDI"));
    // TODO: the keyboard preview comes with the MIDI work.
}

} // namespace vc
