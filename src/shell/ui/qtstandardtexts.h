#pragma once
// Qt's own texts (the labels and buttons of the standard file and print dialogs) in the
// program's language: German installs Qt's German translation, English removes it.

#include <QString>

namespace vc {

// The folder Qt's translations are installed in.
QString qtTranslationsFolder();

// Switches Qt's standard texts to German or back to English. Without the translation file
// in the folder they stay English and false is returned; the program runs on.
bool useQtStandardTexts(bool german, const QString &folder = qtTranslationsFolder());

} // namespace vc
