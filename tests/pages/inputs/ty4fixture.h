#pragma once
// Fixture of the TY4 page tests: a temporary program home, a fake main window, a
// project with two TY4 records and a simulated TY4 on its own loopback address and
// port, reached over real UDP.

#include "devsim.h"
#include "link/core/buslink.h"
#include "pages/common/pagehost.h"
#include "pages/inputs/ty4page.h"
#include "shell/core/project.h"
#include "support/guiapp.h"
#include "support/testsupport.h"
#include "ty4device.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace vc::test {

class InputsPageHost : public PageHost
{
public:
    QString selectedNodeText() const override { return nodeText; }
    int selectedSiblingIndex() const override { return index; }
    QSize pageAreaSize() const override { return {900, 640}; }
    void Aenderung() override { ++changes; }
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }

    QString nodeText = QStringLiteral("TY4 Button Field");
    int index = 0;
    int changes = 0;
    QHash<int, QString> status;
};

class TY4Fixture : public ::testing::Test
{
protected:
    static constexpr const char *kDeviceIp = "127.0.17.2";
    static constexpr const char *kLocalIp = "127.0.17.1";

    void SetUp() override
    {
        ensureGuiApp();
        // A port of this process alone, so parallel test runs never share a socket.
        port = quint16(30000 + getpid() % 20000);
        BusLink::instance().resetForTests();
        BusLink::instance().setLocalAddressForTests(QString::fromLatin1(kLocalIp));
        replaceProject(std::make_unique<Project>());
        auto &pool = project().pools.TY4;
        pool.records.resize(2);
        pool.count = 2;
        pool.knoten = 0;
        for (TTY4 &r : pool.records) {
            initRecord(r);
            r.IP_TY4 = QString::fromLatin1(kDeviceIp);
            r.Port_TY4 = port;
        }
        pool.records[1].Geradr_TY4 = 101;
        setPageHost(&host);
        QString error;
        ASSERT_TRUE(sim.start(QString::fromLatin1(kDeviceIp), port, &error)) << qPrintable(error);
        device = static_cast<devsim::TY4Device *>(&sim.addDevice(162, 100));
        page = std::make_unique<TFTY41>();
        page->setTimeScaleForTests(0.1);
        page->afterOpen();
    }

    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        BusLink::instance().resetForTests();
    }

    TTY4 &rec(int i = 0) { return project().pools.TY4.records[size_t(i)]; }

    template <typename W = QWidget>
    W *w(const QString &name) const
    {
        W *found = page->findChild<W *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    void click(const QString &name) { w<QPushButton>(name)->click(); }
    void type(const QString &name, const QString &text)
    {
        auto *e = w<QLineEdit>(name);
        e->setText(text);
        emit e->editingFinished();
    }

    bool waitIdle(int ms = 5000)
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
    InputsPageHost host;
    devsim::DeviceSimulator sim;
    devsim::TY4Device *device = nullptr;
    std::unique_ptr<TFTY41> page;
    quint16 port = 0;
};

} // namespace vc::test
