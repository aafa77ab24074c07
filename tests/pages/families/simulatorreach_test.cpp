// The standalone simulator's default set as a newcomer uses it: a new record of every
// family it simulates, given only the simulator's IP address and port, keeps its default
// bus address and completes a Receive against it with the shipped access codes.
#include "devsim.h"
#include "familypage.h"
#include "simcatalog.h"

#include "link/core/buslink.h"

#include <QPushButton>

using namespace vc;

namespace {

TEST(SimulatorDefaultSet, NewRecordOfEveryFamilyReceivesFromIt)
{
    test::ensureGuiApp();
    test::TestHome home;
    app().Sprache = true;
    BusLink::instance().resetForTests();
    BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.46.1"));

    // As the simulator program sets it up: one simulator per loopback address in use.
    std::vector<std::unique_ptr<devsim::DeviceSimulator>> sims;
    const QList<devsim::SimulatedFamily> set = devsim::simulatedFamilies();
    for (const devsim::SimulatedFamily &f : set) {
        while (int(sims.size()) <= f.host) {
            auto sim = std::make_unique<devsim::DeviceSimulator>();
            ASSERT_TRUE(sim->loadSettings(QString(), app().defaultsFile));
            QString error;
            const QString ip = QStringLiteral("127.0.46.%1").arg(2 + sims.size());
            ASSERT_TRUE(sim->start(ip, 0, &error)) << qPrintable(error);
            sims.push_back(std::move(sim));
        }
        sims[size_t(f.host)]->addDevice(f.typeCode, f.address);
    }

    int received = 0;
    for (const devsim::SimulatedFamily &f : set) {
        SCOPED_TRACE(f.model.toStdString());
        const std::optional<Family> family = familyByTypeCode(f.typeCode);
        ASSERT_TRUE(family);
        test::FamilyPageHost host;
        std::unique_ptr<DevicePage> page = test::openFamilyPage(*family, host);
        ASSERT_NE(page, nullptr);
        // The clocks' header run is "BReceive" (the ZLx's "BReceive_ZLx" reads its events).
        auto *receive = page->findChild<QPushButton *>(QStringLiteral("BReceive"));
        if (!receive)
            receive = page->findChild<QPushButton *>(QStringLiteral("BReceive_") + f.model);
        ASSERT_NE(receive, nullptr);
        if (receive->isEnabled()) {
            const devsim::DeviceSimulator &sim = *sims[size_t(f.host)];
            test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_IP_") + f.model), sim.address().toString());
            test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_Port_") + f.model), QString::number(sim.port()));
            home.dialogs.clear();
            home.dialogs.answers = {mrOk, mrOk, mrOk};
            receive->click();
            ASSERT_TRUE(page->runActive());
            ASSERT_TRUE(test::waitUntil([&] { return !page->runActive(); }, 60000));
            EXPECT_EQ(page->engine().eventLog().last(), QStringLiteral("end Completed"))
                << page->engine().eventLog().join(QLatin1Char('|')).toStdString() << " / "
                << home.dialogs.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(sim.requestsFor(f.address).isEmpty());
            ++received;
        }
        page.reset();
        setPageHost(nullptr);
    }
    // The XU20 page takes nothing from its device; every other family receives.
    EXPECT_EQ(received, set.size() - 1);
    BusLink::instance().resetForTests();
}

} // namespace
