#pragma once
// Fixture of the PW16 page tests: a temporary program home, a fake main window, a
// project with two PW16 records and a simulated PW16 on its own loopback address and
// port, reached over real UDP.

#include "devsim.h"
#include "link/core/buslink.h"
#include "pages/common/pagehost.h"
#include "pages/inputs/pw16page.h"
#include "pw16device.h"
#include "shell/core/project.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace vc::test {

class PW16PageHost : public PageHost
{
public:
    QString selectedNodeText() const override { return QStringLiteral("PW16 Input Card"); }
    int selectedSiblingIndex() const override { return index; }
    QSize pageAreaSize() const override { return {900, 640}; }
    void Aenderung() override { ++changes; }
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }

    int index = 0;
    int changes = 0;
    QHash<int, QString> status;
};

class PW16Fixture : public ::testing::Test
{
protected:
    static constexpr const char *kDeviceIp = "127.0.61.2";
    static constexpr const char *kLocalIp = "127.0.61.1";

    void SetUp() override
    {
        ensureGuiApp();
        // A port of this process alone, so parallel test runs never share a socket.
        port = quint16(30000 + getpid() % 20000);
        BusLink::instance().resetForTests();
        BusLink::instance().setLocalAddressForTests(QString::fromLatin1(kLocalIp));
        replaceProject(std::make_unique<Project>());
        auto &pool = project().pools.PW16;
        pool.records.resize(2);
        pool.count = 2;
        pool.knoten = 0;
        for (TPW16 &r : pool.records) {
            initRecord(r);
            r.IP_PW16 = QString::fromLatin1(kDeviceIp);
            r.Port_PW16 = port;
        }
        pool.records[1].Geradr_PW16 = 81;
        setPageHost(&host);
        QString error;
        ASSERT_TRUE(sim.start(QString::fromLatin1(kDeviceIp), port, &error)) << qPrintable(error);
        device = static_cast<devsim::PW16Device *>(&sim.addDevice(161, 80));
        page = std::make_unique<TFPW161>();
        page->setTimeScaleForTests(0.1);
        page->afterOpen();
    }

    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        BusLink::instance().resetForTests();
        app().TW_HS = false;
        app().Sprache = true;
    }

    TPW16 &rec(int i = 0) { return project().pools.PW16.records[size_t(i)]; }

    template <typename W = QWidget>
    W *w(const QString &name) const
    {
        W *found = page->findChild<W *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    void click(const QString &name) { w<QPushButton>(name)->click(); }
    // Types a text as the user does (the field counts as changed) and leaves the field.
    void type(const QString &name, const QString &text)
    {
        auto *e = w<QLineEdit>(name);
        e->setText(text);
        e->setModified(true);
        emit e->editingFinished();
    }

    bool waitIdle(int ms = 10000)
    {
        return waitUntil([this] { return !page->runActive(); }, ms);
    }
    // Runs a button's run to its end (the result dialogs answer themselves).
    void runToEnd(const QString &button)
    {
        click(button);
        ASSERT_TRUE(page->runActive()) << qPrintable(button);
        ASSERT_TRUE(waitIdle()) << "run did not end: " << page->engine().stepLabel().toStdString();
    }
    QStringList shownTexts() const { return home.dialogs.texts(); }

    TestHome home;
    PW16PageHost host;
    devsim::DeviceSimulator sim;
    devsim::PW16Device *device = nullptr;
    std::unique_ptr<TFPW161> page;
    quint16 port = 0;
};

} // namespace vc::test
