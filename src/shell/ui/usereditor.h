#pragma once
// The user editor: the list of users with number, name and rights group. An
// administrator adds users (up to 100, each with its first password), renames them, makes them administrators or
// plain users (CBRechte, for the selected row) and deletes them; each user's password
// and rights stay with the user. The form deletes itself when closed.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace vc {

class LoginHost;
class NameDelegate;

class TFBenutzer1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFBenutzer1(LoginHost *host = nullptr, QWidget *parent = nullptr);

    // Rebuilds the grid from the user table.
    void aktualisieren();
    void BplusClick();
    void BminusClick();
    // Selects a grid row (1-based, as BenutzerRow).
    void selectRow(int row);
    void CBRechteChange(int index);

    int BenutzerRow() const { return m_BenutzerRow; }

    // Closing ends the editing: a name still being typed is taken, a row added here and
    // left without a name is not kept, and the editor says so.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void dropNamelessNewUsers();
    void cellEdited(int row, int column);
    void updateControls();
    bool allowed() const;

    LoginHost *m_host;
    QGroupBox *m_group;
    QTableWidget *m_SGBenutzer1;
    QPushButton *m_Bplus;
    QPushButton *m_Bminus;
    QComboBox *m_CBRechte;
    NameDelegate *m_nameDelegate;
    int m_BenutzerRow = 1;  // selected row, 1-based; row 1 is user 0
    bool m_filling = false; // grid rebuilt by aktualisieren, not edited
    int m_usersBefore = 0;  // users the table held before this editor added any
};

} // namespace vc
