/*
 * Builds the Y16 page as a group box holding two labels and an edit field, sets its texts through
 * the app's two-language tr, and on each refresh sizes it to the host's page area and shows the
 * project's Y16 count. registerY16Page gives the page factory a constructor for type code 48.
 */
#include "shell/ui/y16page.h"

#include "pages/common/pagehost.h"
#include "shell/core/appstate.h"
#include "shell/core/project.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vc {

TFY161::TFY161(QWidget *parent) : DevicePageBase(parent)
{
    setObjectName(QStringLiteral("FY161"));
    setWindowTitle(QStringLiteral("Y16"));
    auto *col = new QVBoxLayout(this);
    m_GroupBox1 = new QGroupBox(this);
    m_GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *inner = new QVBoxLayout(m_GroupBox1);
    m_Label1 = new QLabel(m_GroupBox1);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Edit1 = new QLineEdit(m_GroupBox1);
    m_Edit1->setObjectName(QStringLiteral("Edit1"));
    m_Label2 = new QLabel(m_GroupBox1);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    inner->addWidget(m_Label1);
    inner->addWidget(m_Edit1);
    inner->addWidget(m_Label2);
    inner->addStretch();
    col->addWidget(m_GroupBox1);
    // Both calls come last because they need every widget created; Label2 gets its text only from
    // aktualisieren, not from retranslate.
    retranslate();
    aktualisieren();
}

void TFY161::retranslate()
{
    const AppState &a = app();
    m_GroupBox1->setTitle(a.tr(QStringLiteral("Eingangsmodul "), QStringLiteral("Input module ")));
    m_Label1->setText(a.tr(QStringLiteral("Anzeige Eingangsmodul Y16"), QStringLiteral("Display input module Y16")));
}

void TFY161::aktualisieren()
{
    if (PageHost *host = pageHost()) {
        const QSize area = host->pageAreaSize();
        // An invalid or empty area leaves the page at its current size.
        if (area.isValid() && !area.isEmpty())
            resize(area);
    }
    m_Label2->setText(QString::number(project().pools.Y16.count));
}

void registerY16Page()
{
    registerPageFactory(TFY161::kTypeCode, [](QWidget *parent) { return new TFY161(parent); });
}

} // namespace vc
