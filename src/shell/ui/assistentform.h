#pragma once
// The assistant (TFAssistent1): a borderless window on top that shows the current tip
// with an OK button. It closes when there is no tip to show.

#include <QWidget>

class QLabel;

namespace vc {

class TFAssistent1 : public QWidget
{
    Q_OBJECT
public:
    explicit TFAssistent1(QWidget *parent = nullptr);

    // Shows the current tip; closes when there is none.
    void Aktualisieren();
    // The text of the current tip (empty: none to show).
    static QString currentTip();

private:
    QLabel *m_LText = nullptr;
};

} // namespace vc
