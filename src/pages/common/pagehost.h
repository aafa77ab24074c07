#pragma once
// What a device page needs from the main window: the selected node, the page area,
// the changed mark and the status bar. The main window implements it; tests use a fake.

#include <QSize>
#include <QString>

namespace vc {

class PageHost
{
public:
    virtual ~PageHost() = default;
    virtual QString selectedNodeText() const = 0;   // caption of the page's group box
    virtual int selectedSiblingIndex() const = 0;   // record index of the selected device
    virtual QSize pageAreaSize() const = 0;
    virtual void Aenderung() = 0;                   // mark the project changed
    virtual void setStatusText(int panel, const QString &text) = 0;
    // Opens the event calendar (refreshed) over the page.
    virtual void Kalenderoeffnen() {}
};

PageHost *pageHost();
void setPageHost(PageHost *host);

} // namespace vc
