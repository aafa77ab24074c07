#pragma once
// Fixture of the KV16 page tests: a temporary program home, a fake main window, a
// project with two KV16 records and a simulated KV16 on its own loopback address and
// port, reached over real UDP.

#include "devsim.h"
#include "kv16device.h"
#include "link/core/buslink.h"
#include "pages/common/pagehost.h"
#include "pages/outputs/kv16page.h"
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

class FakePageHost : public PageHost
{
public:
    QString selectedNodeText() const override { return nodeText; }
    int selectedSiblingIndex() const override { return index; }
    QSize pageAreaSize() const override { return {900, 640}; }
    void Aenderung() override { ++changes; }
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }

    QString nodeText = QStringLiteral("KV16 Relay Driver");
    int index = 0;
    int changes = 0;
    QHash<int, QString> status;
};

class KV16Fixture : public ::testing::Test
{
protected:
    static constexpr const char *kDeviceIp = "127.0.16.2";
    static constexpr const char *kLocalIp = "127.0.16.1";

    void SetUp() override
    {
        ensureGuiApp();
        BusLink::instance().resetForTests();
        BusLink::instance().setLocalAddressForTests(QString::fromLatin1(kLocalIp));
        // A port the system picks free, so parallel test runs never meet.
        QString error;
        ASSERT_TRUE(sim.start(QString::fromLatin1(kDeviceIp), 0, &error)) << qPrintable(error);
        port = sim.port();
        replaceProject(std::make_unique<Project>());
        auto &pool = project().pools.KV16;
        pool.records.resize(2);
        pool.count = 2;
        pool.knoten = 0;
        for (TKV16 &r : pool.records) {
            initRecord(r);
            r.IP_KV16 = QString::fromLatin1(kDeviceIp);
            r.Port_KV16 = port;
        }
        pool.records[1].Geradr_KV16 = 65;
        setPageHost(&host);
        device = static_cast<devsim::KV16Device *>(&sim.addDevice(160, 64));
        page = std::make_unique<TFKV161>();
        page->setTimeScaleForTests(0.1);
        page->afterOpen();
    }

    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        BusLink::instance().resetForTests();
    }

    TKV16 &rec(int i = 0) { return project().pools.KV16.records[size_t(i)]; }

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
    FakePageHost host;
    devsim::DeviceSimulator sim;
    devsim::KV16Device *device = nullptr;
    std::unique_ptr<TFKV161> page;
    quint16 port = 0;
};

} // namespace vc::test
