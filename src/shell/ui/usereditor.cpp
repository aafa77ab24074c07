/*
 * Provides the user management dialog: a number, name and group table built from app(), with add,
 * delete and group controls usable only by an administrator. The table's 0-based rows map to
 * m_BenutzerRow, a 1-based selection, and every change goes through the user functions on the
 * application state, after which aktualisieren rebuilds texts and rows. m_filling is raised while
 * the code itself changes the table, so the cellChanged and currentCellChanged handlers ignore
 * those changes. On every way out, users added while the form was open that still have no name are
 * removed and reported.
 */
#include "shell/ui/usereditor.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/users.h"
#include "shell/ui/loginhost.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vc {

namespace {
enum Column { ColNr = 0, ColName = 1, ColGroup = 2 };
// The values are the combo box indices, in the order of the two items added in the constructor.
enum Group { GroupAdmins = 0, GroupUsers = 1 }; // items of CBRechte
} // namespace

// The name cell's editor takes no more than a name may have. The delegate knows its open
// editor, so that closing the form can keep a name typed but not yet confirmed.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setMaxLength(kMaxUserNameLength);
        // Remembered through a QPointer, which clears itself when the view destroys the editor, so
        // commitOpenEditor never touches a deleted widget.
        m_open = editor;
        return editor;
    }
    // Hands the open editor's text to the grid, as Enter would, and closes the editor.
    void commitOpenEditor()
    {
        QWidget *editor = m_open.data();
        if (!editor)
            return;
        // Cleared before the signals, so a second call finds no open editor and commits nothing
        // twice.
        m_open.clear();
        // commitData writes the text into the item, which raises cellChanged and so runs
        // cellEdited like a confirmed edit.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    mutable QPointer<QWidget> m_open;
};

TFBenutzer1::TFBenutzer1(LoginHost *host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FBenutzer1"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("GBBenutzer"));
    m_SGBenutzer1 = new QTableWidget(0, 3, m_group);
    m_SGBenutzer1->setObjectName(QStringLiteral("SGBenutzer1"));
    m_SGBenutzer1->verticalHeader()->hide();
    m_SGBenutzer1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_SGBenutzer1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_SGBenutzer1->setColumnWidth(ColNr, 30);
    m_SGBenutzer1->setColumnWidth(ColName, 170);
    m_SGBenutzer1->setColumnWidth(ColGroup, 110);
    m_SGBenutzer1->horizontalHeader()->setStretchLastSection(true);
    // AnyKeyPressed lets typing on a selected row start editing its name at once.
    m_SGBenutzer1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
    // The three column widths plus a small margin, so all columns fit without scrolling.
    m_SGBenutzer1->setMinimumWidth(30 + 170 + 110 + 8);
    m_nameDelegate = new NameDelegate(m_SGBenutzer1);
    m_SGBenutzer1->setItemDelegateForColumn(ColName, m_nameDelegate);

    m_Bplus = new QPushButton(m_group);
    m_Bplus->setObjectName(QStringLiteral("Bplus"));
    m_Bminus = new QPushButton(m_group);
    m_Bminus->setObjectName(QStringLiteral("Bminus"));
    m_Bminus->setEnabled(false);
    m_CBRechte = new QComboBox(m_group);
    m_CBRechte->setObjectName(QStringLiteral("CBRechte"));
    // Two empty items; aktualisieren sets their texts so they follow a language change.
    m_CBRechte->addItems({QString(), QString()});

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_CBRechte);
    buttons->addStretch();
    buttons->addWidget(m_Bplus);
    buttons->addWidget(m_Bminus);
    auto *inner = new QVBoxLayout(m_group);
    inner->addWidget(m_SGBenutzer1);
    inner->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_group);
    resize(380, 360);

    connect(m_Bplus, &QPushButton::clicked, this, &TFBenutzer1::BplusClick);
    connect(m_Bminus, &QPushButton::clicked, this, &TFBenutzer1::BminusClick);
    connect(m_CBRechte, &QComboBox::activated, this, &TFBenutzer1::CBRechteChange);
    connect(m_SGBenutzer1, &QTableWidget::cellChanged, this, &TFBenutzer1::cellEdited);
    connect(m_SGBenutzer1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) {
                // The table's row is 0-based and selectRow takes 1-based numbers; while m_filling
                // is set the rebuild's own cursor moves are ignored.
                if (!m_filling && row >= 0)
                    selectRow(row + 1);
            });
    // Users at indices from m_usersBefore onward were added in this form and are the ones checked
    // for a missing name on closing.
    m_usersBefore = app().Benutzerzahl;
    aktualisieren();
}

// Escape and reject end here, a window close ends in closeEvent, so both paths drop nameless new
// users.
void TFBenutzer1::done(int result)
{
    // Qt does not deliver a close event for done() (Escape, reject).
    dropNamelessNewUsers();
    QDialog::done(result);
}

void TFBenutzer1::closeEvent(QCloseEvent *event)
{
    dropNamelessNewUsers();
    QDialog::closeEvent(event);
}

void TFBenutzer1::dropNamelessNewUsers()
{
    // A name still in its cell's editor is the technician's: it counts before the check.
    m_nameDelegate->commitOpenEditor();
    const QList<int> dropped = removeNamelessUsers(app(), m_usersBefore);
    // Resetting the count means a later call starts from the users left now.
    m_usersBefore = app().Benutzerzahl;
    if (dropped.isEmpty())
        return;
    // Rows were removed, so the table is rebuilt before the message names them.
    aktualisieren();
    dialogs().message(namelessUsersText(app(), dropped));
}

bool TFBenutzer1::allowed() const
{
    // User management is an administrator's, whoever opened the form.
    return isAdministrator(app().Rechte);
}

void TFBenutzer1::aktualisieren()
{
    const AppState &s = app();
    setWindowTitle(s.tr(QStringLiteral("Benutzerverwaltung"), QStringLiteral("User Management")));
    m_group->setTitle(s.tr(QStringLiteral("Benutzer"), QStringLiteral("Users")));
    m_SGBenutzer1->setHorizontalHeaderLabels(
        {s.tr(QStringLiteral("Nr."), QStringLiteral("No.")),
         s.tr(QStringLiteral("Benutzername"), QStringLiteral("User name")),
         s.tr(QStringLiteral("Gruppe"), QStringLiteral("Group"))});
    m_Bplus->setText(s.tr(QStringLiteral("Hinzufügen"), QStringLiteral("Add")));
    m_Bminus->setText(s.tr(QStringLiteral("Löschen"), QStringLiteral("Erase")));
    m_CBRechte->setItemText(GroupAdmins, s.tr(QStringLiteral("Administratoren"), QStringLiteral("Administrators")));
    m_CBRechte->setItemText(GroupUsers, s.tr(QStringLiteral("Benutzer"), QStringLiteral("Users")));

    // setItem and setCurrentCell below raise cellChanged and currentCellChanged; m_filling makes
    // both handlers ignore them.
    m_filling = true;
    const bool editable = allowed();
    m_SGBenutzer1->setRowCount(s.Benutzerzahl);
    for (int i = 0; i < s.Benutzerzahl; ++i) {
        auto *nr = new QTableWidgetItem(QString::number(i + 1));
        nr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nr->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto *name = new QTableWidgetItem(s.Benutzerarray.value(i));
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The administrator's row is fixed.
        name->setFlags(i > 0 && editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                         : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto *group = new QTableWidgetItem(groupName(s, i));
        group->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_SGBenutzer1->setItem(i, ColNr, nr);
        m_SGBenutzer1->setItem(i, ColName, name);
        m_SGBenutzer1->setItem(i, ColGroup, group);
    }
    // Keeps the selection inside the rows: with 4 users and row 4 selected, deleting one leaves 3
    // users and moves the selection to row 3.
    m_BenutzerRow = qBound(1, m_BenutzerRow, s.Benutzerzahl);
    m_SGBenutzer1->setCurrentCell(m_BenutzerRow - 1, ColName);
    m_filling = false;
    updateControls();
}

void TFBenutzer1::updateControls()
{
    const AppState &s = app();
    const bool editable = allowed();
    // Row 1 is the administrator, so deleting and regrouping need row 2 or later.
    const bool userRow = m_BenutzerRow >= 2 && m_BenutzerRow <= s.Benutzerzahl;
    m_Bplus->setEnabled(editable && s.Benutzerzahl < kMaxUsers);
    m_Bminus->setEnabled(editable && userRow);
    m_CBRechte->setEnabled(editable && userRow);
    const int index = m_BenutzerRow - 1;
    // Row 1 always shows as administrator, whatever Benutzerrechte holds at index 0.
    m_CBRechte->setCurrentIndex(isAdministrator(index == 0 ? kAdminRights : s.Benutzerrechte.value(index))
                                    ? GroupAdmins : GroupUsers);
}

void TFBenutzer1::selectRow(int row)
{
    if (row < 1 || row > app().Benutzerzahl)
        return;
    m_BenutzerRow = row;
    // The cursor moves under m_filling so the currentCellChanged lambda does not call selectRow
    // again.
    if (m_SGBenutzer1->currentRow() != row - 1) {
        m_filling = true;
        m_SGBenutzer1->setCurrentCell(row - 1, ColName);
        m_filling = false;
    }
    updateControls();
}

void TFBenutzer1::cellEdited(int row, int column)
{
    if (m_filling || column != ColName)
        return;
    QTableWidgetItem *item = m_SGBenutzer1->item(row, column);
    if (!item)
        return;
    // Row 0 and non-administrators store nothing; the text is reset below either way.
    if (allowed() && row >= 1) {
        if (setUserName(app(), row, item->text())) {
            if (m_host)
                m_host->refresh();
        } else {
            dialogs().message(userNameRefusal(app(), row, item->text()));
        }
    }
    // Show what the table now holds (the trimmed name, or the old one when refused).
    m_filling = true;
    item->setText(app().Benutzerarray.value(row));
    m_filling = false;
}

void TFBenutzer1::BplusClick()
{
    AppState &s = app();
    if (!allowed() || s.Benutzerzahl >= kMaxUsers)
        return;
    // The first password now, so the new user can log in as soon as it has a name.
    const PasswordEntry e = dialogs().newPassword(
        s.tr(QStringLiteral("Neuer Benutzer"), QStringLiteral("New user")),
        s.tr(QStringLiteral("Passwort:"), QStringLiteral("Password:")),
        s.tr(QStringLiteral("Wiederholung"), QStringLiteral("repeat password")), kMaxPasswordLength);
    if (!e.accepted)
        return;
    QString refusal;
    // A password of only spaces counts as empty; the comparison with the repetition uses the
    // untrimmed texts.
    if (e.password.trimmed().isEmpty())
        refusal = s.tr(QStringLiteral("Das neue Passwort darf nicht leer sein! Benutzer nicht angelegt."),
                       QStringLiteral("The new password must not be empty! User not added."));
    else if (e.password != e.repetition)
        refusal = s.tr(QStringLiteral("Passwort und Wiederholung sind verschieden! Benutzer nicht angelegt."),
                       QStringLiteral("Password and repetition differ! User not added."));
    if (!refusal.isEmpty()) {
        dialogs().message(refusal);
        return;
    }
    // If adding fails the table stays as it was.
    if (!addUser(s, e.password))
        return;
    // The new user is the last row: with 3 users, addUser makes 4 and row 4 is selected with an
    // empty name, which is dropped on closing unless one is typed.
    m_BenutzerRow = s.Benutzerzahl; // the new row, ready for its name
    aktualisieren();
}

void TFBenutzer1::BminusClick()
{
    AppState &s = app();
    const int row = m_BenutzerRow;
    if (!allowed() || row < 2 || row > s.Benutzerzahl)
        return;
    const QString name = s.Benutzerarray.value(row - 1);
    const int answer = dialogs().ask(
        DialogKind::Question, windowTitle(),
        s.tr(QStringLiteral("Soll ") + name + QStringLiteral(" wirklich gelöscht werden?"),
             name + QStringLiteral(" realy erasing now?")),
        btnYes | btnNo);
    if (answer != mrYes)
        return;
    // Example: with m_usersBefore 3 and one user added at index 3, deleting row 2 (index 1) makes
    // it 2, so the added user, now at index 2, still counts as new.
    if (deleteUser(s, row - 1) && row - 1 < m_usersBefore)
        --m_usersBefore; // the rows added here moved up by one
    aktualisieren();
}

void TFBenutzer1::CBRechteChange(int index)
{
    const int row = m_BenutzerRow;
    // When the change is not allowed, updateControls puts the combo back to the stored group.
    if (!allowed() || row < 2 || row > app().Benutzerzahl) {
        updateControls();
        return;
    }
    setUserAdministrator(app(), row - 1, index == GroupAdmins);
    aktualisieren();
}

} // namespace vc
