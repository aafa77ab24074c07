/*
 * Shows the profile options in a dialog that deletes itself on close: autoload of the profile file
 * with a read-only path and a button to pick it, the expanded device tree, and a column of
 * disabled placeholder boxes. The constructor fills the controls from app() and only then connects
 * them, so each later toggle writes straight into Profiloption[1] or Profiloption[2]. The path
 * button picks a file through dialogs() and stores its absolute path in Projektdatei when the
 * settings file can hold it as written; the apply button stores both boxes again and closes.
 */
#include "shell/ui/profilform.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/settings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vc {

TFProfil::TFProfil(QWidget *parent) : QDialog(parent)
{
    const AppState &a = app();
    setObjectName(QStringLiteral("FProfil"));
    setWindowTitle(a.tr(QStringLiteral("Profil-Optionen"), QStringLiteral("Profile Options")));
    // With WA_DeleteOnClose, close() in BEnterClick or closing the window destroys the form, so a
    // pointer kept to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *col = new QVBoxLayout(this);
    auto *box = new QGroupBox(a.tr(QStringLiteral("Profil-Optionen "), QStringLiteral("Profile Options ")), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(box);
    // Makes a checkbox in the group box with the given object name and text, for the two working
    // options and each placeholder.
    auto check = [box](const char *name, const QString &text) {
        auto *cb = new QCheckBox(text, box);
        cb->setObjectName(QLatin1String(name));
        return cb;
    };
    m_CBAutoload = check("CBAutoload", a.tr(QStringLiteral("Profil-Datei beim Programmstart automatisch laden"),
                                             QStringLiteral("Load the profile file automatically at start")));
    m_EProfildatei = new QLineEdit(box);
    m_EProfildatei->setObjectName(QStringLiteral("EProfildatei"));
    m_EProfildatei->setReadOnly(true);
    m_SBProfildatei = new QToolButton(box);
    m_SBProfildatei->setObjectName(QStringLiteral("SBProfildatei"));
    m_SBProfildatei->setText(a.tr(QStringLiteral("Profil-Datei suchen"), QStringLiteral("Find profile file")));
    m_SBProfildatei->setToolTip(a.tr(QStringLiteral("Default-Profil suchen"), QStringLiteral("Find default profile")));
    m_CBBaum = check("CBBaum", a.tr(QStringLiteral("Gerätebaum immer ausgeklappt"),
                                    QStringLiteral("Device tree always expanded")));
    grid->addWidget(m_CBAutoload, 0, 0, 1, 2);
    grid->addWidget(m_EProfildatei, 1, 0);
    grid->addWidget(m_SBProfildatei, 1, 1);
    grid->addWidget(m_CBBaum, 2, 0, 1, 2);
    // Options without an effect yet; shown as the form has them.
    int row = 3;
    const QString free = a.tr(QStringLiteral("frei"), QStringLiteral("free"));
    const QString scanners = a.tr(QStringLiteral("Info nach Auslesen der Scanner"),
                                  QStringLiteral("Info after reading the scanners"));
    for (const char *name : {"CheckBox3", "CBox0", "CB0", "CB1", "CB2", "CB3", "CB4", "CB5"}) {
        // Only CheckBox3 carries the scanner text; the other seven say free.
        QCheckBox *cb = check(name, qstrcmp(name, "CheckBox3") == 0 ? scanners : free);
        cb->setEnabled(false);
        cb->setToolTip(a.tr(QStringLiteral("Ohne Funktion"), QStringLiteral("No function")));
        grid->addWidget(cb, row++, 0, 1, 2);
    }
    col->addWidget(box);
    auto *enter = new QPushButton(a.tr(QStringLiteral("Einstellungen übernehmen"), QStringLiteral("Apply settings")),
                                  this);
    enter->setObjectName(QStringLiteral("BEnter"));
    col->addWidget(enter);

    m_EProfildatei->setText(a.Projektdatei);
    // The states are set before the connects below, so filling the form fires no handler and
    // writes nothing back.
    m_CBAutoload->setChecked(a.Profiloption[1]);
    // Path field and button are usable only while autoload is on; CBAutoloadChanged keeps this
    // link on every toggle.
    m_EProfildatei->setEnabled(a.Profiloption[1]);
    m_SBProfildatei->setEnabled(a.Profiloption[1]);
    m_CBBaum->setChecked(a.Profiloption[2]);
    // toggled: a change by keyboard is stored like one by mouse.
    connect(m_CBAutoload, &QCheckBox::toggled, this, &TFProfil::CBAutoloadChanged);
    connect(m_CBBaum, &QCheckBox::toggled, this, &TFProfil::CBBaumChanged);
    connect(m_SBProfildatei, &QToolButton::clicked, this, &TFProfil::Profilpfadwahl);
    connect(enter, &QPushButton::clicked, this, &TFProfil::BEnterClick);
}

void TFProfil::CBAutoloadChanged()
{
    const bool on = m_CBAutoload->isChecked();
    app().Profiloption[1] = on;
    m_EProfildatei->setEnabled(on);
    m_SBProfildatei->setEnabled(on);
}

void TFProfil::CBBaumChanged()
{
    app().Profiloption[2] = m_CBBaum->isChecked();
}

void TFProfil::Profilpfadwahl()
{
    AppState &a = app();
    // The current file gives the folder the dialog opens in and the name it preselects.
    const QFileInfo current(a.Projektdatei);
    const QString path = dialogs().openFileName(a.tr(QStringLiteral("Profil-Datei suchen"),
                                                     QStringLiteral("Find profile file")),
                                                current.absolutePath(), current.fileName(),
                                                QStringLiteral("Velmora-Projekt (*.vlp)"));
    // An empty path means the dialog was cancelled; Projektdatei stays as it was.
    if (path.isEmpty())
        return;
    // An absolute path, so the stored value does not depend on the working directory at the next
    // start.
    const QString chosen = QFileInfo(path).absoluteFilePath();
    // A path the settings file would store mangled is of no use at the next start: the
    // file chosen before stays.
    if (!IniFile::holdsUnchanged(chosen)) {
        dialogs().message(pathNotRememberedText(a.Sprache, chosen)
                          + a.tr(QStringLiteral(" Profil-Datei nicht übernommen."),
                                 QStringLiteral(" Profile file not taken.")));
        return;
    }
    a.Projektdatei = chosen;
    m_EProfildatei->setText(a.Projektdatei);
}

void TFProfil::BEnterClick()
{
    // Both handlers run again so the stored options match the boxes even when no toggle came;
    // close() then deletes the form.
    CBAutoloadChanged();
    CBBaumChanged();
    close();
}

} // namespace vc
