#pragma once
// The profile options (TFProfil): open the profile project at start, and keep the device
// tree expanded. A choice is stored as soon as it changes, by mouse or by keyboard; the
// settings file gets it when the program ends.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace vc {

class TFProfil : public QDialog
{
    Q_OBJECT
public:
    explicit TFProfil(QWidget *parent = nullptr);

    void CBAutoloadChanged();
    void CBBaumChanged();
    // SBProfildatei: choose the project opened at start.
    void Profilpfadwahl();
    void BEnterClick();

private:
    QCheckBox *m_CBAutoload = nullptr;
    QLineEdit *m_EProfildatei = nullptr;
    QToolButton *m_SBProfildatei = nullptr;
    QCheckBox *m_CBBaum = nullptr;
};

} // namespace vc
