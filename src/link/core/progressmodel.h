#pragma once
// State of the progress window shown during a run: caption, gauge, the setup label.
// The window (link/ui) is a view over it; Cancel calls the link's cancel sequence.

#include <QObject>
#include <QString>

namespace vc {

class ProgressModel : public QObject
{
    Q_OBJECT
public:
    QString caption() const { return m_caption; }
    int position() const { return m_position; }
    int maximum() const { return m_maximum; }
    bool isVisible() const { return m_visible; }
    bool setupVisible() const { return m_setupVisible; }
    QString setupText() const { return m_setupText; }

    // Prepares the window for a run: gauge 0 of max, setup label hidden, caption, shown.
    void start(const QString &caption, int maximum)
    {
        m_caption = caption;
        m_position = 0;
        m_maximum = maximum;
        m_setupVisible = false;
        m_visible = true;
        emit changed();
    }
    void advance() { ++m_position; emit changed(); }
    void setCaption(const QString &caption) { m_caption = caption; emit changed(); }
    // A run whose number of replies changes on the way (a step decided late).
    void setMaximum(int maximum) { m_maximum = maximum; emit changed(); }
    void showSetup(const QString &text) { m_setupText = text; m_setupVisible = true; emit changed(); }
    void hide() { m_visible = false; emit changed(); }

signals:
    void changed();

private:
    QString m_caption = QStringLiteral(" ");
    int m_position = 1;
    int m_maximum = 130;
    bool m_visible = false;
    bool m_setupVisible = false;
    QString m_setupText;
};

} // namespace vc
