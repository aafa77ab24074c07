#pragma once
// The editor of the PC's daylight-saving table (the settings' Sommerstart / Sommerende):
// a record grid of the 21 years with start date and time and end date and time. Every
// clock page shows it on its summertime tab; all of them edit the one table. A date must
// exist in its row's year (no 30.02., 29.02. only in leap years), a time is 00:00..23:59;
// an edit is taken when its editor closes, however it closes.

#include "pages/common/captions.h"

#include <QGroupBox>
#include <functional>

class QTableView;

namespace vc {

class RecordGridModel;

// The editor's group caption, German and English (a family may name it its own way).
struct DstTableTitle {
    const char *german = "Umstellungsdaten Sommerzeit ";
    const char *english = "Change data summer time ";
};

class DstTableEditor : public QGroupBox
{
    Q_OBJECT
public:
    // onCommit runs after an edit changed the table.
    DstTableEditor(Captions &captions, std::function<void()> onCommit, DstTableTitle title = {},
                   QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    RecordGridModel *model() const { return m_model; }
    // The table may have changed elsewhere (another page, the settings).
    void refresh();
    // Takes what an open cell editor holds (before a run sends or compares the table).
    void commitOpenEditor();
    void retranslate();

private:
    RecordGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
};

} // namespace vc
