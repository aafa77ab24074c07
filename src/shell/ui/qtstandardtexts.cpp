/*
 * Sets Qt's own texts and default locale to the program's language. At most one German translator
 * is kept: each call to useQtStandardTexts removes and deletes the installed one, then loads a
 * fresh one for German or leaves none for English.
 */
#include "shell/ui/qtstandardtexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace vc {

namespace {

// The installed German translation, owned by the application.
QPointer<QTranslator> &installed()
{
    // QPointer turns null once the translator is destroyed, also by the application owning it, so
    // no dangling translator is removed.
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool useQtStandardTexts(bool german, const QString &folder)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    QPointer<QTranslator> &current = installed();
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current.data();
    }
    if (!german)
        return true;
    auto *translator = new QTranslator(application);
    // If loading fails the old translator is already gone, so Qt's texts are English afterwards.
    if (!translator->load(QStringLiteral("qtbase_de"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
    return true;
}

QLocale programLocale(bool german)
{
    // British English: its week starts on Monday, as the calendar's ISO week numbers do.
    return german ? QLocale(QLocale::German, QLocale::Germany)
                  : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

void useProgramLocale(bool german)
{
    QLocale::setDefault(programLocale(german));
}

} // namespace vc
