#pragma once
// Base of every device page widget as the main window sees it: created for a selected
// node of its family, refreshed with aktualisieren, released when a node of another
// type is selected. The run engine and the transfer flags live in the page pattern
// built on top of this.

#include <QString>
#include <QWidget>
#include <functional>

namespace vc {

class DevicePageBase : public QWidget
{
    Q_OBJECT
public:
    explicit DevicePageBase(QWidget *parent = nullptr) : QWidget(parent) {}
    ~DevicePageBase() override = default;

    virtual int typeCode() const = 0;
    // Refresh every control from the selected record.
    virtual void aktualisieren() = 0;
    // Presets of the page dispatch after the page is shown (new-address field, clock
    // check boxes, new network fields).
    virtual void afterOpen() {}
    // PC clock feed for the clock pages.
    virtual void setClockTime(const QString &) {}
    virtual void setClockDate(const QString &, const QString &) {}
    // Language switch while the page is open.
    virtual void retranslate() {}
    // The record at recordIndex of this page's family was deleted (the records behind it
    // moved down by one). A run bound to it ends; a run bound behind it follows its record.
    virtual void deviceRemoved(int recordIndex) { Q_UNUSED(recordIndex); }
    // Called before the page is deleted: its run ends and nothing reaches it any more.
    virtual void release() {}
    // A save is about to write the project: texts its running transfer brought into the
    // record are made holdable now, and named by the run as at its end.
    virtual void holdTextsForSave() {}
};

using PageFactory = std::function<DevicePageBase *(QWidget *parent)>;

void registerPageFactory(int typeCode, PageFactory factory);
bool hasPageFactory(int typeCode);
DevicePageBase *createPage(int typeCode, QWidget *parent);

// Registers page class P (with its kTypeCode) for its family's nodes.
template <typename P>
void registerPage()
{
    registerPageFactory(P::kTypeCode, [](QWidget *parent) -> DevicePageBase * { return new P(parent); });
}

} // namespace vc
