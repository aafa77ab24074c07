// The device simulator's generic device: the answers every page relies on, checked frame
// by frame through the same codec the link uses.
#include "devsim.h"
#include "link/core/framecodec.h"
#include "shell/core/appstate.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <optional>
#include <ostream>

namespace vc {
namespace {

using devsim::DeviceSimulator;

// Builds one request datagram with the link's own codec, addressed to dest and sent from
// myAddress; fill sets the data bytes, everything it leaves alone stays at its default.
QByteArray request(int dest, std::function<void(Type_TXData &)> fill, int myAddress = 254)
{
    Type_TXData tx;
    tx.DestAdd = dest;
    fill(tx);
    FrameHeader h;
    h.myAddress = myAddress;
    return buildFrame(tx, h, false).datagram;
}

// The reply frames in the simulator's answer (ACK response header).
QList<ScannedFrame> replies(const QList<QByteArray> &datagrams)
{
    // Collects every frame found in each datagram, in order, so a datagram carrying several frames
    // yields several entries.
    QList<ScannedFrame> out;
    for (const QByteArray &d : datagrams)
        out += scanDatagram(d, 0x58, 0x4A).frames;
    return out;
}

// One request kind: fill writes the request bytes, prepare (skipped when empty) sets device state
// beforehand, and check inspects the single reply and the device afterwards; nullopt means the
// device must not answer at all.
struct DeviceRow {
    const char *name;
    std::function<void(Type_TXData &)> fill;
    std::function<void(devsim::SimDevice &)> prepare;
    std::optional<std::function<void(const Type_RXData &, devsim::SimDevice &)>> check; // nullopt: silent
};

// Lets gtest print a row by its name instead of dumping the bytes of its std::function members.
void PrintTo(const DeviceRow &row, std::ostream *os) { *os << row.name; }

class SimGenericDevice : public ::testing::TestWithParam<DeviceRow>
{
protected:
    test::TestHome home;
};

TEST_P(SimGenericDevice, Answers)
{
    const DeviceRow &row = GetParam();
    DeviceSimulator sim;
    devsim::SimDevice &dev = sim.addDevice(999, 70); // no family class: the generic device
    if (row.prepare)
        row.prepare(dev);
    // The request goes from 254 to 70, which is why the reply checks below expect DestAdd 254 and
    // SourceAdd 70.
    const QList<ScannedFrame> got = replies(sim.process(request(70, row.fill)));
    // Each request is recorded whether or not it is answered, so silent rows still leave exactly
    // one record.
    ASSERT_EQ(sim.requests().size(), 1);
    if (!row.check) {
        EXPECT_TRUE(got.isEmpty());
        EXPECT_FALSE(sim.requests()[0].answered);
        return;
    }
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].crcOk());
    EXPECT_EQ(got[0].rx.ACKBits, 2);
    EXPECT_EQ(got[0].rx.DestAdd, 254);
    EXPECT_EQ(got[0].rx.SourceAdd, 70);
    EXPECT_TRUE(sim.requests()[0].answered);
    (*row.check)(got[0].rx, *sim.devices().front());
}

// Puts the first four bytes of code into Data[5..8], where an opening carries its write code; code
// must hold at least four bytes.
void writeCode(Type_TXData &t, const QByteArray &code)
{
    for (int i = 0; i < 4; ++i)
        t.Data[5 + i] = quint8(code.at(i));
}

// The last argument names each instantiated test after its row, so row names must stay unique and
// usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimGenericDevice,
    ::testing::Values(
        DeviceRow{"readRunOpens",
                  [](Type_TXData &t) { t.Data[1] = 63; t.Data[2] = 245; t.Data[4] = 10; }, {},
                  [](const Type_RXData &rx, devsim::SimDevice &d) {
                      // An opening without a code is answered with its command echoed, but write
                      // access stays off.
                      EXPECT_EQ(rx.Data[1], 63);
                      EXPECT_EQ(rx.Data[2], 245);
                      EXPECT_FALSE(d.writeAccess);
                  }},
        DeviceRow{"writeRunWithCode",
                  [](Type_TXData &t) {
                      // The write code from the application's settings grants write access, and
                      // the reply comes back with Data[5..8] zeroed.
                      t.Data[1] = 63; t.Data[2] = 245; t.Data[4] = 10;
                      writeCode(t, app().codes.writeCode);
                  }, {},
                  [](const Type_RXData &rx, devsim::SimDevice &d) {
                      EXPECT_EQ(rx.Data[2], 245);
                      EXPECT_TRUE(d.writeAccess);
                      for (int i = 5; i <= 8; ++i)
                          EXPECT_EQ(rx.Data[i], 0) << "the code is not echoed";
                  }},
        DeviceRow{"writeRunWrongCode",
                  [](Type_TXData &t) {
                      // A wrong code gets no reply at all, not a refusal frame.
                      t.Data[1] = 63; t.Data[2] = 245; t.Data[4] = 10;
                      writeCode(t, QByteArray("ABCD"));
                  },
                  {}, std::nullopt},
        DeviceRow{"identity", [](Type_TXData &t) { t.Data[1] = 42; },
                  [](devsim::SimDevice &d) {
                      d.identity.boardVersion = 3;
                      d.identity.deviceId = 9;
                      d.identity.year = 23;
                      d.identity.month = 11;
                      d.identity.number = 0x0102;
                      d.identity.firmware = "KV16-M168-1.02";
                  },
                  [](const Type_RXData &rx, devsim::SimDevice &) {
                      // Board version, device id, year and month come back in Data[2..5], then the
                      // number high byte first (0x0102 gives 1, 2), then the firmware in
                      // Data[13..32], padded with spaces to 20 bytes (14 characters plus 6
                      // spaces).
                      EXPECT_EQ(rx.Data[1], 42);
                      EXPECT_EQ(rx.Data[2], 3);
                      EXPECT_EQ(rx.Data[3], 9);
                      EXPECT_EQ(rx.Data[4], 23);
                      EXPECT_EQ(rx.Data[5], 11);
                      EXPECT_EQ(rx.Data[6], 1);
                      EXPECT_EQ(rx.Data[7], 2);
                      QByteArray fw;
                      for (int i = 13; i <= 32; ++i)
                          fw.append(char(rx.Data[i]));
                      EXPECT_EQ(fw, QByteArray("KV16-M168-1.02      "));
                  }},
        DeviceRow{"busTestEcho",
                  [](Type_TXData &t) { t.Data.fill(17); t.Data[1] = 63; t.Data[2] = 0; },
                  [](devsim::SimDevice &d) { d.operatingHours = 0x0203; d.operatingMinutes = 45; },
                  [](const Type_RXData &rx, devsim::SimDevice &) {
                      // The reply keeps the request's bytes where nothing is reported (Data[32]
                      // stays 17) and puts the operating hours high byte first into Data[3..4]
                      // (0x0203 gives 2, 3) and the minutes into Data[5].
                      EXPECT_EQ(rx.Data[2], 0);
                      EXPECT_EQ(rx.Data[3], 2);
                      EXPECT_EQ(rx.Data[4], 3);
                      EXPECT_EQ(rx.Data[5], 45);
                      EXPECT_EQ(rx.Data[32], 17);
                  }},
        DeviceRow{"setup", [](Type_TXData &t) { t.Data[1] = 63; t.Data[2] = 227; t.Data[3] = 1; }, {},
                  [](const Type_RXData &rx, devsim::SimDevice &d) {
                      // The setup frame's Data[3] is echoed and each setup frame increments
                      // setupCount.
                      EXPECT_EQ(rx.Data[2], 227);
                      EXPECT_EQ(rx.Data[3], 1);
                      EXPECT_EQ(d.setupCount, 1);
                  }},
        DeviceRow{"endOfRead", [](Type_TXData &t) { t.Data[1] = 63; t.Data[2] = 244; }, {},
                  [](const Type_RXData &rx, devsim::SimDevice &d) {
                      EXPECT_EQ(rx.Data[2], 244);
                      EXPECT_EQ(d.endOfReadCount, 1);
                  }},
        DeviceRow{"memoryRead",
                  [](Type_TXData &t) { t.Data[1] = 1; t.Data[2] = 3; t.Data[3] = 0x01; t.Data[4] = 0x20; },
                  [](devsim::SimDevice &d) { d.setMemory(0x0120, QByteArray("\x0A\x0B\x0C\x0D", 4)); },
                  [](const Type_RXData &rx, devsim::SimDevice &) {
                      // Data[2] is the count and Data[3..4] the address high byte first (0x0120);
                      // the bytes fill Data[32] downward, so a count of 3 leaves Data[29] at 0
                      // even though memory holds a fourth byte there.
                      EXPECT_EQ(rx.Data[1], 1);
                      EXPECT_EQ(rx.Data[2], 3);
                      EXPECT_EQ(rx.Data[3], 0x01);
                      EXPECT_EQ(rx.Data[4], 0x20);
                      EXPECT_EQ(rx.Data[32], 0x0A);
                      EXPECT_EQ(rx.Data[31], 0x0B);
                      EXPECT_EQ(rx.Data[30], 0x0C);
                      EXPECT_EQ(rx.Data[29], 0);
                  }},
        DeviceRow{"memoryReadTooLong", [](Type_TXData &t) { t.Data[1] = 1; t.Data[2] = 29; }, {},
                  std::nullopt},
        DeviceRow{"memoryWrite",
                  [](Type_TXData &t) {
                      // Two bytes are written at address 0x00A0 (160), taken from Data[32]
                      // downward; Data[30] is set but lies beyond the count.
                      t.Data[1] = 10; t.Data[2] = 2; t.Data[3] = 0; t.Data[4] = 160;
                      t.Data[32] = 0x55; t.Data[31] = 0x66; t.Data[30] = 0x77;
                  },
                  {},
                  [](const Type_RXData &rx, devsim::SimDevice &d) {
                      EXPECT_EQ(rx.Data[1], 10);
                      // Only 160 and 161 change; 162 keeps 0xFF, and the write is counted as one
                      // without access because no opening granted it.
                      EXPECT_EQ(d.memoryRange(160, 3), QByteArray("\x55\x66\xFF"));
                      EXPECT_EQ(d.writesWithoutAccess, 1);
                  }},
        DeviceRow{"addressChange",
                  [](Type_TXData &t) {
                      // Command 17/62 with Data[3..4] = 0, 15 moves the device to the address in
                      // Data[5]; the next row differs only in Data[3].
                      t.Data[1] = 17; t.Data[2] = 62; t.Data[3] = 0; t.Data[4] = 15; t.Data[5] = 72;
                  },
                  {},
                  [](const Type_RXData &rx, devsim::SimDevice &d) {
                      EXPECT_EQ(rx.Data[1], 17);
                      EXPECT_EQ(rx.Data[5], 72);
                      EXPECT_EQ(d.busAddress(), 72);
                  }},
        DeviceRow{"addressChangeWrongKey",
                  [](Type_TXData &t) {
                      // A row with a check still needs exactly one reply, so this request is
                      // answered even though the address stays 70.
                      t.Data[1] = 17; t.Data[2] = 62; t.Data[3] = 1; t.Data[4] = 15; t.Data[5] = 72;
                  },
                  {},
                  [](const Type_RXData &, devsim::SimDevice &d) { EXPECT_EQ(d.busAddress(), 70); }},
        DeviceRow{"unknownCommand", [](Type_TXData &t) { t.Data[1] = 200; }, {}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SimDeviceSimulator, AddressChangeMovesTheDevice)
{
    test::TestHome home;
    DeviceSimulator sim;
    sim.addDevice(999, 70);
    // Same address change as the parameterised row, here checked against the simulator's address
    // lookup rather than the device's own field.
    sim.process(request(70, [](Type_TXData &t) {
        t.Data[1] = 17; t.Data[2] = 62; t.Data[3] = 0; t.Data[4] = 15; t.Data[5] = 72;
    }));
    // After the change the device is found only under its new address, and answers from it.
    EXPECT_EQ(sim.device(70), nullptr);
    ASSERT_NE(sim.device(72), nullptr);
    const QList<ScannedFrame> got = replies(sim.process(request(72, [](Type_TXData &t) { t.Data[1] = 42; })));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].rx.SourceAdd, 72);
}

TEST(SimDeviceSimulator, WrongCodeIsRecordedAndCodesComeFromTheSettingsFile)
{
    test::TestHome home;
    const QString ini = home.path() + QStringLiteral("bin/VelmoraConfig.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the write code is set, as hex digits giving the bytes 1, 2, 3, 4.
    f.write("[Codes]\r\nSchreibcode=01020304\r\n");
    f.close();
    DeviceSimulator sim;
    ASSERT_TRUE(sim.loadSettings(ini, app().defaultsFile));
    EXPECT_EQ(sim.codes().writeCode, QByteArray("\x01\x02\x03\x04"));
    // A code the settings file leaves out comes from the defaults file, matching the application's
    // own.
    EXPECT_EQ(sim.codes().factoryCode, app().codes.factoryCode);
    devsim::SimDevice &dev = sim.addDevice(999, 70);
    auto open = [](const QByteArray &code) {
        return request(70, [code](Type_TXData &t) {
            t.Data[1] = 63; t.Data[2] = 245; t.Data[4] = 10;
            writeCode(t, code);
        });
    };
    // The application's write code is now wrong: nothing is sent back and the rejected code is
    // recorded on the device.
    EXPECT_TRUE(sim.process(open(app().codes.writeCode)).isEmpty());
    EXPECT_EQ(dev.rejectedCodes, QList<QByteArray>{app().codes.writeCode});
    EXPECT_EQ(sim.process(open(QByteArray("\x01\x02\x03\x04"))).size(), 1);
    EXPECT_TRUE(dev.writeAccess);
}

TEST(SimDeviceSimulator, FaultsShapeTheReply)
{
    test::TestHome home;
    DeviceSimulator sim;
    sim.addDevice(999, 70);
    const QByteArray identity = request(70, [](Type_TXData &t) { t.Data[1] = 42; });

    // Three frames per datagram make one datagram of 3 * 41 bytes, 41 being one frame; the wrong
    // source address is checked on the third frame.
    sim.faults().framesPerDatagram = 3;
    sim.faults().wrongSourceAddress = 71;
    QList<QByteArray> out = sim.process(identity);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].size(), 3 * 41);
    const QList<ScannedFrame> got = replies(out);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[2].rx.SourceAdd, 71);

    sim.faults() = {};
    sim.faults().corruptCrc = true;
    // A frame with a corrupted CRC is still returned by the scan, only flagged as failing its
    // check.
    EXPECT_FALSE(replies(sim.process(identity)).front().crcOk());

    sim.faults() = {};
    // Setting the limit to the replies given so far silences the very next request; the three
    // requests processed in this test are all recorded.
    sim.faults().silentAfterReplies = sim.replyCount();
    EXPECT_TRUE(sim.process(identity).isEmpty());
    EXPECT_EQ(sim.requests().size(), 3);

    // Corrupted requests and broadcasts are recorded, never answered.
    sim.faults() = {};
    QByteArray bad = identity;
    // Byte 40 is the CRC's low byte of the 41-byte frame, so flipping one bit makes the request
    // fail its check.
    bad[40] = char(quint8(bad.at(40)) ^ 1);
    EXPECT_TRUE(sim.process(bad).isEmpty());
    EXPECT_FALSE(sim.requests().back().crcOk);
    // A request to address 0 draws no reply.
    EXPECT_TRUE(sim.process(request(0, [](Type_TXData &t) { t.Data[1] = 42; })).isEmpty());
}

TEST(SimDeviceSimulator, FamilyClassReplacesTheGenericAnswers)
{
    // Handles command 42 itself and hands every other command to the generic device, so both kinds
    // of answer can be checked on one device.
    struct Echo42 : devsim::SimDevice {
        using SimDevice::SimDevice;
        std::optional<devsim::Reply> handle(const devsim::Request &r) override
        {
            if (r.command() == 42) {
                devsim::Reply reply;
                reply.data[1] = 42;
                reply.data[2] = 0xEE;
                return reply;
            }
            return SimDevice::handle(r);
        }
    };
    test::TestHome home;
    // Adding a device of type code 4242 now builds an Echo42 through this factory instead of the
    // generic device.
    devsim::registerFamily(4242, [](int address) { return std::make_unique<Echo42>(4242, address); });
    DeviceSimulator sim;
    sim.addDevice(4242, 70);
    EXPECT_EQ(replies(sim.process(request(70, [](Type_TXData &t) { t.Data[1] = 42; }))).front().rx.Data[2], 0xEE);
    // The end-of-read frame still gets the generic answer through the fallback.
    EXPECT_EQ(replies(sim.process(request(70, [](Type_TXData &t) { t.Data[1] = 63; t.Data[2] = 244; }))).size(), 1);
}

} // namespace
} // namespace vc
