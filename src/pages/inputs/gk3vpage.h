#pragma once
// The page of the GK3V sampler module (TFGK3V1): the device header and the sound table,
// which register sounds on which speaker output for every division and note. A 61-key
// keyboard selects the note and plays it through the MIDI preview. The page exchanges
// no frames with the device: its transfer buttons are there but withdrawn.

#include "pages/inputs/gk3vdescription.h"

#include <QHash>
#include <array>
#include <initializer_list>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;

namespace vc {

class TFGK3V1 : public RecordPage<TGK3V>
{
    Q_OBJECT
public:
    explicit TFGK3V1(QWidget *parent = nullptr);
    ~TFGK3V1() override;

    void aktualisieren() override;
    void retranslateTexts() override;
    void release() override;

    // The MIDI note of keyboard key k (1..61): (Transpose + 23 + k) modulo 256.
    static int noteForKey(int transpose, int key) { return (transpose + 23 + key) & 0xFF; }
    int Transpose() const { return m_transpose; }

    // Handlers of the described controls.
    void PManClick(int division);     // PMan1..PMan4
    void PNMouseDown(int key);        // PN1..PN61
    void PNMouseUp(int key);
    void PClick(int output);          // P1..P16
    void PRegClick(int reg);          // PReg1..PReg16
    void BReset_R0Click();
    void BReset_MClick(int division); // BReset_M1..BReset_M4
    void BReset_LSClick();
    void setUpDownPosition(int position); // UpDown1, 0..100

    // The page exchanges no frames.
    void receive() override {}
    void compare() override {}
    void send() override {}

private:
    QWidget *buildSettingsTab();
    QWidget *buildRegisterTab();
    struct LabelRow {
        const char *captionName, *german, *english;
        const char *valueName;
    };
    QWidget *buildLabelTab(const std::initializer_list<LabelRow> &rows);
    QWidget *buildValuesTab();
    QWidget *buildFactoryTab();
    void paint(QWidget *w, quint32 bgr);
    void selectionChanged();
    void soundChanged();
    bool keyPlayable(int key) const;

    QTabWidget *PC1 = nullptr;
    std::array<QPushButton *, kGK3VDivisions + 1> PMan{};
    std::array<QPushButton *, kGK3VNotes + 1> PN{};
    std::array<QPushButton *, kGK3VOutputs + 1> P{};
    std::array<QPushButton *, kGK3VRegisters + 1> PReg{};
    QPushButton *BReset_R0 = nullptr;
    QScrollBar *UpDown1 = nullptr;
    QLineEdit *ETrans = nullptr;
    int m_transpose = 0;
    int m_soundingKey = 0;        // the key held down (0: none)
    QHash<QWidget *, quint32> m_painted; // colour each panel shows, so only changes restyle
};

} // namespace vc
