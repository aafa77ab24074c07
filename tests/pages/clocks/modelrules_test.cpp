// The clocks' model rules put a device's values right in the decode, once the model is
// read: a ZL3, and a ZL4 with its first firmware, have the switching clock off and every
// event blocked; a QV3 never inverts its output. The Receive keeps the options put right
// and names each in its one report, and the Compare that follows finds the clock identical.
#include "qvxfixture.h"
#include "zlxfixture.h"

#include <QCheckBox>

using namespace vc;
using namespace vc::test;

namespace {

QStringList reportLines(const QStringList &shown)
{
    return shown.isEmpty() ? QStringList() : shown.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
}

void setFirmware(devsim::ZlxDevice &device, const QByteArray &firmware)
{
    for (int i = 0; i < 20; ++i)
        device.identity42[size_t(13 + i)] = i < firmware.size() ? quint8(firmware.at(i)) : quint8(' ');
}

class ZlxModelRules : public ZlxFixture
{
};

TEST_F(ZlxModelRules, ReceivePutsTheSwitchingOptionsRightAndTheCompareFindsNoDifference)
{
    const struct {
        const char *label;
        int typeId;
        QByteArray firmware;
    } rows[] = {{"ZL3", kZlxTypeZL3, "ZL3-DA128-1.05"},
                {"ZL4 first firmware", kZlxTypeZL4, "ZL4-DA128-1.01"},
                // A firmware field filled with NUL instead of blanks names the same firmware.
                {"ZL4 first firmware, NUL-padded", kZlxTypeZL4, QByteArray("ZL4-DA128-1.01") + QByteArray(6, '\0')}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        home.dialogs.clear();
        rec().Kennung_FW_ZLx = kZlxTypeZL4;
        rec().Option_ZLx[6] = true;
        rec().Option_ZLx[8] = false;
        device->identity42[9] = quint8(row.typeId);
        device->protectedMemory[17] = quint8(row.typeId);
        setFirmware(*device, row.firmware);
        device->settings[14] = 0xFF & ~0x20; // switching clock on, events not blocked

        runToEnd(QStringLiteral("BReceive"));
        EXPECT_FALSE(rec().Option_ZLx[6]);
        EXPECT_TRUE(rec().Option_ZLx[8]);
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        EXPECT_EQ(reportLines(shownTexts()),
                  (QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Option_ZLx[6] = true, übernommen als false"),
                               QStringLiteral("- Wert vom Gerät berichtigt: Option_ZLx[8] = false, übernommen als true")}))
            << shownTexts().at(0).toStdString();

        home.dialogs.clear();
        runToEnd(QStringLiteral("BCompare"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")});
    }
    // A ZL4 of a later firmware keeps its switching options as the clock holds them.
    home.dialogs.clear();
    device->identity42[9] = kZlxTypeZL4;
    device->protectedMemory[17] = kZlxTypeZL4;
    setFirmware(*device, "ZL4-DA128-1.05");
    runToEnd(QStringLiteral("BReceive"));
    EXPECT_TRUE(rec().Option_ZLx[6]);
    EXPECT_FALSE(rec().Option_ZLx[8]);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

// The switching options a model forces are not the technician's to change: their boxes are
// disabled, saying why in the current language, and follow the record once it changes.
TEST_F(ZlxModelRules, TheForcedSwitchingOptionsAreDisabledWithTheReason)
{
    const struct {
        const char *label;
        int typeId;
        const char *firmware;
        const char *german; // the reason (null: the boxes are the technician's)
        const char *english;
    } rows[] = {{"ZL4 first firmware", kZlxTypeZL4, "ZL4-DA128-1.01",
                 "Eine ZL4 mit der Firmware ZL4-DA128-1.01 hat keine Schaltuhr.",
                 "A ZL4 with firmware ZL4-DA128-1.01 has no switching clock."},
                {"ZL3", kZlxTypeZL3, "ZL3-DA128-1.05", "Eine ZL3 hat keine Schaltuhr.", "A ZL3 has no switching clock."},
                {"ZL4 later firmware", kZlxTypeZL4, "ZL4-DA128-1.05", nullptr, nullptr}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        rec().Kennung_FW_ZLx = quint8(row.typeId);
        rec().Firmware_ZLx = QString::fromLatin1(row.firmware);
        for (const bool german : {true, false}) {
            app().Sprache = german;
            page->retranslate();
            for (const char *name : {"CB_Event", "CB_Eventsperre"}) {
                auto *box = w<QCheckBox>(QString::fromLatin1(name));
                EXPECT_EQ(box->isEnabled(), row.german == nullptr) << name;
                EXPECT_EQ(box->toolTip(), QString::fromUtf8(!row.german ? "" : german ? row.german : row.english))
                    << name;
            }
        }
    }
    app().Sprache = true;
}

class QvxModelRules : public QvxFixture
{
};

TEST_F(QvxModelRules, AQv3ThatHoldsItsOutputInvertedIsPutRightAndCompareFindsNoDifference)
{
    device->identity42[12] = kQvxTypeQV3;
    device->serviceIdentity[11] = kQvxTypeQV3;
    device->name[3] = 0x03 | 0x04; // automatic and manual summer time off, output inverted
    runToEnd(QStringLiteral("BReceive"));
    EXPECT_EQ(rec().Kennung_FW_QVx, kQvxTypeQV3);
    EXPECT_TRUE(rec().Option_QVx[3]);
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_EQ(reportLines(shownTexts()),
              QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Option_QVx[3] = false, übernommen als true")})
        << shownTexts().at(0).toStdString();

    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")});

    // A QV1 may invert its output: kept as the device holds it.
    home.dialogs.clear();
    device->identity42[12] = 150;
    device->serviceIdentity[11] = 150;
    runToEnd(QStringLiteral("BReceive"));
    EXPECT_FALSE(rec().Option_QVx[3]);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

} // namespace
