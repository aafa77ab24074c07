#pragma once
// The about box (TFinfo1): program name, version, the notes with the trademark
// acknowledgement in the user's language. Closes itself when it loses the focus.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace vc {

class TFinfo1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFinfo1(QWidget *parent = nullptr);

    void setProgramName(const QString &name);
    // Version and notes, in the current language.
    void FormActivate();

protected:
    bool event(QEvent *event) override;

private:
    QLabel *m_Progname1 = nullptr;
    QLabel *m_Version = nullptr;
    QPlainTextEdit *m_Memo1 = nullptr;
    QPlainTextEdit *m_Memo2 = nullptr;
    QPlainTextEdit *m_Memo3 = nullptr;
};

} // namespace vc
