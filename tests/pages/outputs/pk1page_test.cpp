// The PK1 page: it shows the record and offers no function the device is not known
// for; every such control is disabled, says so, and stays so.
#include "../common/pagefixture.h"
#include "pages/outputs/pk1page.h"

#include <QAbstractButton>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

class PK1Page : public PageFixture<TFPK11, TPK1, devsim::SimDevice>
{
protected:
    PK1Page() : PageFixture("127.0.17.2", "127.0.17.1") {}
};

TEST_F(PK1Page, EveryControlIsShownButDoesNothing)
{
    const TPK1 before = rec();
    QList<QAbstractButton *> buttons = page->findChildren<QAbstractButton *>();
    buttons.removeIf([](QAbstractButton *b) { return b->objectName().startsWith(QLatin1String("Scroll")); }); // tab bar
    ASSERT_GE(buttons.size(), 25);
    for (int round = 0; round < 2; ++round) {
        for (QAbstractButton *b : buttons) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_FALSE(b->isEnabled());
            EXPECT_FALSE(b->toolTip().isEmpty());
            b->click();
        }
        // The link's "idle again" enables a page's transfer buttons; not these.
        page->Sendenausblenden();
    }
    for (QLineEdit *e : page->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_TRUE(settledRequests().isEmpty());
    EXPECT_TRUE(rec() == before);
    for (const char *name : {"BReceive_PK1", "BSend_PK1", "BBustest_E_PK1", "BAdr_neu_PK1", "Bloeschen_PK1",
                             "CBSystemzeit_PK1"})
        EXPECT_NE(w(QString::fromLatin1(name)), nullptr);
    EXPECT_FALSE(w<QTabWidget>(QStringLiteral("PC1"))->isTabVisible(6));
}

TEST_F(PK1Page, ShowsTheRecord)
{
    EXPECT_EQ(text(QStringLiteral("EName_PK1")), QStringLiteral("PK1 DALI Light Control"));
    EXPECT_EQ(text(QStringLiteral("E_IP_PK1")), QStringLiteral("127.0.17.2"));
    EXPECT_EQ(text(QStringLiteral("EAdr_PK1")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("EIntervall_PK1")), QString());
    EXPECT_EQ(w<QLabel>(QStringLiteral("LAdr2_PK1"))->text(), QStringLiteral("1"));
}

TEST_F(PK1Page, EmptyNameBecomesDefaultWhenThePageOpens)
{
    page.reset();
    rec().Geraetename_PK1.clear();
    page = std::make_unique<TFPK11>();
    EXPECT_EQ(rec().Geraetename_PK1, QStringLiteral("Default"));
    EXPECT_EQ(text(QStringLiteral("EName_PK1")), QStringLiteral("Default"));
}

} // namespace
