// Every question whose Yes moves a device to another address has No as its default, on
// every family that asks one; the desired network address of a clock follows its
// current address until the user types a desired one.
#include "familypage.h"

#include <QLineEdit>

using namespace vc;

namespace {

struct AddressRow {
    Family family;
    bool busChange; // the address panel asks before it changes the bus address
};

Family familyOf(const AddressRow &row) { return row.family; }
Family familyOf(Family f) { return f; }

template <typename Row>
class FamilyPageTest : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        page = test::openFamilyPage(familyOf(this->GetParam()), host);
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        app().Sprache = true;
    }
    QLineEdit *edit(const char *stem, const char *tail = "") const
    {
        return page->findChild<QLineEdit *>(QLatin1String(stem) + QLatin1String(familyInfo(familyOf(this->GetParam())).model)
                                            + QLatin1String(tail));
    }
    const DialogRequest *asked(const QString &start) const
    {
        for (const DialogRequest &r : home.dialogs.shown) {
            if (r.text.startsWith(start))
                return &r;
        }
        return nullptr;
    }

    test::TestHome home;
    test::FamilyPageHost host;
    std::unique_ptr<DevicePage> page;
};

using AddressQuestion = FamilyPageTest<AddressRow>;
// The network clocks: Send moves the device to the desired IP address and port.
using NetworkQuestion = FamilyPageTest<Family>;

TEST_P(AddressQuestion, BusAddressChangeDefaultsToNo)
{
    home.dialogs.answers = {mrNo};
    page->changeAddress();
    const DialogRequest *q = asked(QStringLiteral("Möchten Sie die Adresse des Gerätes ändern?"));
    if (!this->GetParam().busChange) {
        EXPECT_EQ(q, nullptr);
        return;
    }
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->buttons, btnYes | btnNo);
    EXPECT_EQ(q->defaultButton, btnNo);
    EXPECT_EQ(page->flags().Geradrneu, -1) << "No must leave the address as it is";
}

TEST_P(NetworkQuestion, DesiredAddressFollowsUntilTypedAndMovingDefaultsToNo)
{
    QLineEdit *ip = edit("E_IP_");
    QLineEdit *desiredIp = edit("E_IP_", "_neu");
    QLineEdit *port = edit("E_Port_");
    QLineEdit *desiredPort = edit("E_Port_", "_neu");
    ASSERT_TRUE(ip && desiredIp && port && desiredPort);

    // The technician corrects the current address to reach a new device: no wish to move it.
    test::typeInto(ip, QStringLiteral("127.0.90.7"));
    test::typeInto(port, QStringLiteral("2010"));
    EXPECT_EQ(desiredIp->text(), QStringLiteral("127.0.90.7"));
    EXPECT_EQ(desiredPort->text(), QStringLiteral("2010"));

    // A desired address typed by the user stays, whatever the current one becomes.
    test::typeInto(desiredIp, QStringLiteral("127.0.90.8"));
    test::typeInto(ip, QStringLiteral("127.0.90.9"));
    EXPECT_EQ(desiredIp->text(), QStringLiteral("127.0.90.8"));

    // Send asks to move the device; Enter (the default) keeps it where it is.
    home.dialogs.answers = {mrYes, mrNo};
    page->send();
    const DialogRequest *q = asked(QStringLiteral("Möchten Sie die Netzwerkadresse des Gerätes ändern?"));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->text.contains(QStringLiteral("127.0.90.9")) && q->text.contains(QStringLiteral("127.0.90.8")));
    EXPECT_EQ(q->buttons, btnYes | btnNo);
    EXPECT_EQ(q->defaultButton, btnNo);
    EXPECT_FALSE(page->runActive());

    // Opening the page again starts over: the desired fields follow again.
    page->afterOpen();
    test::typeInto(ip, QStringLiteral("127.0.90.10"));
    EXPECT_EQ(desiredIp->text(), QStringLiteral("127.0.90.10"));
}

INSTANTIATE_TEST_SUITE_P(
    Families, AddressQuestion,
    ::testing::Values(AddressRow{Family::KV16, true}, AddressRow{Family::KX8, true}, AddressRow{Family::PW16, true},
                      AddressRow{Family::TY4, true}, AddressRow{Family::HT2, true}, AddressRow{Family::WE1, true},
                      AddressRow{Family::XU20, true}, AddressRow{Family::PK1, false}, AddressRow{Family::HT4, false},
                      AddressRow{Family::GK3V, false}, AddressRow{Family::QVx, false}, AddressRow{Family::ZLx, false},
                      AddressRow{Family::JG1, false}),
    [](const ::testing::TestParamInfo<AddressRow> &info) {
        return std::string(familyInfo(info.param.family).model);
    });

INSTANTIATE_TEST_SUITE_P(Clocks, NetworkQuestion, ::testing::Values(Family::QVx, Family::ZLx, Family::JG1),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             return std::string(familyInfo(info.param).model);
                         });

} // namespace
