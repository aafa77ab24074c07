/*
 * Builds a frameless tool window that stays on top, with a label and an OK button. Aktualisieren
 * gets the tip from the shared application state through currentTip and either shows it or closes
 * the window.
 */
#include "shell/ui/assistentform.h"

#include "shell/core/appstate.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vc {

TFAssistent1::TFAssistent1(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FAssistent1"));
    // Each close, by OK or by a missing tip, deletes the window, so callers must drop their
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *col = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GBText"));
    auto *inner = new QVBoxLayout(box);
    m_LText = new QLabel(box);
    m_LText->setObjectName(QStringLiteral("LText"));
    m_LText->setWordWrap(true);
    inner->addWidget(m_LText);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button_OK"));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    col->addWidget(box);
    col->addWidget(ok, 0, Qt::AlignRight);
    resize(320, 160);
}

QString TFAssistent1::currentTip()
{
    const AppState &a = app();
    const int n = a.Assistent_Textnummer;
    // Index 0 is never used. Any number outside 1..size-1 gives an empty text, which makes
    // Aktualisieren close the window.
    return n >= 1 && n < int(a.Assistent_Text.size()) ? a.Assistent_Text[size_t(n)] : QString();
}

void TFAssistent1::Aktualisieren()
{
    const QString text = currentTip();
    // An empty window on top would only be in the way.
    if (text.isEmpty()) {
        close();
        return;
    }
    setWindowTitle(QStringLiteral("VelmoraConfig Assistent"));
    m_LText->setText(text);
}

} // namespace vc
