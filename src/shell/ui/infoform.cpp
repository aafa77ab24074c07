/*
 * Builds and fills the about box: a bold, enlarged program-name label, a version label and three
 * read-only text panes in one column. FormActivate writes the version and the notes in the
 * language of app().Sprache. It runs once at construction and again on every window activation, so
 * a language switch made while the box exists shows the next time the box is activated. Losing
 * activation closes the box, and WA_DeleteOnClose then deletes it.
 */
#include "shell/ui/infoform.h"

#include "shell/core/appstate.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vc {

namespace {

// Each note pane is read-only and gets an object name, so it can be found by that name.
QPlainTextEdit *notes(const char *name, QWidget *parent)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    return m;
}

} // namespace

TFinfo1::TFinfo1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Finfo1"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closing deletes the dialog, and a deactivation closes it, so a plain pointer kept by whoever
    // opened it dangles once the box has lost the focus.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *col = new QVBoxLayout(this);
    m_Progname1 = new QLabel(this);
    m_Progname1->setObjectName(QStringLiteral("Progname1"));
    QFont big = m_Progname1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_Progname1->setFont(big);
    m_Version = new QLabel(this);
    m_Version->setObjectName(QStringLiteral("Version"));
    m_Memo1 = notes("Memo1", this);
    m_Memo2 = notes("Memo2", this);
    m_Memo3 = notes("Memo3", this);
    // The first pane is added with stretch 1 below and takes the spare height; these two stay at
    // most 50 pixels high.
    m_Memo2->setMaximumHeight(50);
    m_Memo3->setMaximumHeight(50);
    col->addWidget(m_Progname1);
    col->addWidget(m_Version);
    col->addWidget(m_Memo1, 1);
    col->addWidget(m_Memo2);
    col->addWidget(m_Memo3);
    resize(420, 340);
    FormActivate();
}

void TFinfo1::setProgramName(const QString &name)
{
    m_Progname1->setText(name);
}

void TFinfo1::FormActivate()
{
    const AppState &a = app();
    m_Version->setText(QStringLiteral("1.0.5.07"));
    QStringList lines{QStringLiteral("VelmoraConfig"), QString()};
    if (a.Sprache) {
        lines << QStringLiteral("Aufgeführte Namen, die Warenzeichen oder eingetragene")
              << QStringLiteral("Warenzeichen ihrer jeweiligen Besitzer sind,")
              << QStringLiteral("werden hiermit anerkannt.");
    } else {
        lines << QStringLiteral("Listed names wich are trademarks or registered")
              << QStringLiteral("trademarks of their respective owners,") << QStringLiteral("are hereby acknoledged.");
    }
    m_Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    m_Memo2->setPlainText(QStringLiteral("VelmoraConfig"));
    m_Memo3->setPlainText(a.tr(QStringLiteral("Alle Rechte vorbehalten."), QStringLiteral("All rights reserved.")));
}

bool TFinfo1::event(QEvent *event)
{
    // Activation refills version and notes, so the current language applies each time the box
    // comes to the front.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        close(); // a click elsewhere ends the about box
    return QDialog::event(event);
}

} // namespace vc
