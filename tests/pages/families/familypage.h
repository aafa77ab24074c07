#pragma once
// A page of any family with one record of its own, in a fresh project: for the
// behaviours every family shares, run over a table with one row per family.

#include "pages/clocks/clockpages.h"
#include "pages/common/devicepage.h"
#include "pages/common/pagehost.h"
#include "pages/inputs/inputpages.h"
#include "pages/outputs/outputpages.h"
#include "shell/core/appstate.h"
#include "shell/core/families.h"
#include "shell/core/project.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace vc::test {

class FamilyPageHost : public PageHost
{
public:
    QString selectedNodeText() const override { return QStringLiteral("Gerät"); }
    int selectedSiblingIndex() const override { return 0; }
    QSize pageAreaSize() const override { return {900, 640}; }
    void Aenderung() override {}
    void setStatusText(int, const QString &) override {}
};

// The family's page over its first record (default values), opened as the tree opens it.
inline std::unique_ptr<DevicePage> openFamilyPage(Family f, PageHost &host)
{
    ensureGuiApp();
    registerOutputPages();
    registerInputPages();
    registerClockPages();
    replaceProject(std::make_unique<Project>());
    project().resizePool(f, 1);
    project().setCount(f, 1);
    project().setKnoten(f, 0);
    project().initRecord(f, 0);
    setPageHost(&host);
    std::unique_ptr<DevicePage> page(qobject_cast<DevicePage *>(createPage(familyInfo(f).typeCode, nullptr)));
    if (page) {
        page->aktualisieren();
        page->afterOpen();
    }
    return page;
}

// A test over a table of families that opens their pages itself: the page and the host
// are let go at its end.
template <typename Row>
class FamilyPageTest : public ::testing::TestWithParam<Row>
{
protected:
    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
    }
    FamilyPageHost host;
    std::unique_ptr<DevicePage> page;
};

// Types text as the user does: edited (follows the keys), then the field is left.
inline void typeInto(QLineEdit *e, const QString &text)
{
    e->setText(text);
    e->setModified(true);
    emit e->textEdited(text);
    emit e->editingFinished();
}

} // namespace vc::test
