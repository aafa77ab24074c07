#pragma once
// Qt's own texts (the labels and buttons of the standard file and print dialogs) and its
// locale (month and day names, dates and sizes) in the program's language: German
// installs Qt's German translation, English removes it.

#include <QLocale>
#include <QString>

namespace vc {

// The folder Qt's translations are installed in.
QString qtTranslationsFolder();

// Switches Qt's standard texts to German or back to English. Without the translation file
// in the folder they stay English and false is returned; the program runs on.
bool useQtStandardTexts(bool german, const QString &folder = qtTranslationsFolder());

// The locale of the program's language: German in German mode, English otherwise,
// whatever the system's locale.
QLocale programLocale(bool german);
// Makes it the default locale: of every widget created from now on and of the formats
// the program asks for without naming a locale. Widgets that exist keep theirs until
// they are given the new one.
void useProgramLocale(bool german);

} // namespace vc
