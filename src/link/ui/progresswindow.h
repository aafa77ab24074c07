#pragma once
// The progress window of a run (TFTest1): caption, gauge, setup label and Cancel.
// A view over the link's ProgressModel; Cancel runs the link's cancel sequence.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vc {

class ProgressModel;

class TFTest1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFTest1(ProgressModel &model, QWidget *parent = nullptr);

    void BCancelClick();

protected:
    // Escape would only hide the window while the run goes on; Cancel ends the run.
    void reject() override {}

private:
    void sync();

    ProgressModel &m_model;
    QProgressBar *PBar1;
    QLabel *LSetup;
    QPushButton *BCancel;
};

} // namespace vc
