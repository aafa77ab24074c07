// Factory writes on the running page of every family that has them, one row each: a
// board version, device id or serial number out of its range or no number is refused
// with a message in the user's language, nothing goes to the device and the record and
// the field keep what they had; a counter reset needs a chosen counter and asks the
// family's one factory question first.

#include "familyrow.h"
#include "ht2device.h"
#include "jg1device.h"
#include "kv16device.h"
#include "kx8device.h"
#include "pw16device.h"
#include "qvxdevice.h"
#include "ty4device.h"
#include "we1device.h"
#include "xu20device.h"
#include "zlxdevice.h"
#include "pages/clocks/ht2page.h"
#include "pages/clocks/jg1page.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxpage.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/inputs/xu20page.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/we1page.h"

#include <QRadioButton>

namespace vc::test {
namespace {

// Refusals, German and English.
using Message = const char *const[2];
Message kBoard0To255 = {"Die Board-Version muss im Bereich 0 bis 255 liegen!", "The board version must be from 0 to 255!"};
Message kBoard0To254 = {"Die Board-Version muss im Bereich 0 bis 254 liegen!", "The board version must be from 0 to 254!"};
Message kBoard210Or215 = {"Die Board-Version muss 210 oder 215 sein!", "The board version must be 210 or 215!"};
Message kId0To255 = {"Die Gerätekennung muss im Bereich 0 bis 255 liegen!", "The device id must be from 0 to 255!"};
Message kId150To154 = {"Die Gerätekennung muss im Bereich 150 bis 154 liegen!", "The device id must be from 150 to 154!"};
Message kId95Or96 = {"Die Gerätekennung muss 95 oder 96 sein!", "The device id must be 95 or 96!"};
Message kId153Or154 = {"Die Gerätekennung muss 153 oder 154 sein!", "The device id must be 153 or 154!"};
Message kMonth = {"Falscher Monat!", "Wrong month!"};
Message kNumber = {"Falsche Gerätenummer!", "Wrong device number!"};

// The factory fields and buttons (board version, device id, serial number: FIELDS and
// BUTTONS each a {board, id, serial} list), the counter reset with the radio button
// that chooses the first counter, the family's refusals of 300 as board version and
// of 256 as device id.
#define VC_REFUSAL_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, IP, DESCRIPTION, FIELDS, BUTTONS, RESET, CHOICE, BOARD, ID) \
    struct NAME {                                                                                                  \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "206", IP)                                                     \
        static const PageServices &services() { return DESCRIPTION().services; }                                  \
        static constexpr const char *fields[3] = FIELDS;                                                           \
        static constexpr const char *buttons[3] = BUTTONS;                                                         \
        static constexpr const char *reset = RESET;                                                                \
        static constexpr const char *choice = CHOICE;                                                              \
        static constexpr const char *const *boardRefusal = BOARD;                                                  \
        static constexpr const char *const *idRefusal = ID;                                                        \
    };
#define VC_NAMES(B, K, S) {B, K, S}

VC_REFUSAL_ROW(KV16Row, TFKV161, TKV16, devsim::KV16Device, "_KV16", "1", kv16Description,
               VC_NAMES("EBoard_KV16", "EGeraetekennung_KV16", "E_SN_KV16"),
               VC_NAMES("BChangeB_KV16", "BChangeK_KV16", "BChangeS_KV16"), "Bloeschen", "RB1", kBoard0To255, kId0To255)
VC_REFUSAL_ROW(KX8Row, TFKX81, TKX8, devsim::KX8Device, "_KX8", "2", kx8Description,
               VC_NAMES("EBoard_KX8", "EGeraetekennung_KX8", "E_SN_KX8"),
               VC_NAMES("BChangeB_KX8", "BChangeK_KX8", "BChangeS_KX8"), "Bloeschen", "RB1", kBoard0To255, kId0To255)
VC_REFUSAL_ROW(WE1Row, TFWE11, TWE1, devsim::WE1Device, "_WE1", "3", we1Description,
               VC_NAMES("E_Board_WE1", "EGeraetekennung_WE1", "E_SN_WE1"),
               VC_NAMES("BChangeP_WE1", "BChangeK_WE1", "BChangeS_WE1"), "Bloeschen_WE1", "RB1_WE1",
               kBoard0To255, kId0To255)
VC_REFUSAL_ROW(PW16Row, TFPW161, TPW16, devsim::PW16Device, "_PW16", "4", pw16Description,
               VC_NAMES("EBoard_PW16", "EGeraetekennung_PW16", "E_SN_PW16"),
               VC_NAMES("BChangeB_PW16", "BChangeK_PW16", "BChangeS_PW16"), "Bloeschen_PW16", "RB1_PW16",
               kBoard0To255, kId0To255)
VC_REFUSAL_ROW(TY4Row, TFTY41, TTY4, devsim::TY4Device, "_TY4", "5", ty4Description,
               VC_NAMES("E_Board_TY4", "EGeraetekennung_TY4", "E_SN_TY4"),
               VC_NAMES("BChangeP_TY4", "BChangeK_TY4", "BChangeS_TY4"), "Bloeschen_TY4", "RB3_TY4",
               kBoard0To255, kId0To255)
VC_REFUSAL_ROW(XU20Row, TFXU201, TXU20, devsim::XU20Device, "_XU20", "6", xu20Description,
               VC_NAMES("E_Board_XU20", "EGeraetekennung_XU20", "E_SN_XU20"),
               VC_NAMES("BChangeP_XU20", "BChangeK_XU20", "BChangeS_XU20"), "Bloeschen_XU20", "RB3_XU20",
               kBoard0To255, kId0To255)
VC_REFUSAL_ROW(HT2Row, TFHT21, THT2, devsim::HT2Device, "_HT2", "7", ht2Description,
               VC_NAMES("E_Board_HT2", "EGeraetekennung_HT2", "E_SN_HT2"),
               VC_NAMES("BChangeP_HT2", "BChangeK_HT2", "BChangeS_HT2"), "Bloeschen_HT2", "RB1", kBoard0To255, kId0To255)
VC_REFUSAL_ROW(QvxRow, TFNTP1, TPQVx, devsim::QvxDevice, "_QVx", "8", qvxDescription,
               VC_NAMES("E_Board", "EGeraetekennung", "E_SN"), VC_NAMES("BChangeP", "BChangeK", "BChangeS"), "Bloeschen",
               "RB1", kBoard210Or215, kId150To154)
VC_REFUSAL_ROW(ZlxRow, TFZL41, TPZLx, devsim::ZlxDevice, "_ZLx", "9", zlxDescription,
               VC_NAMES("E_Board", "EGeraetekennung", "E_SN"), VC_NAMES("BChangeP", "BChangeK", "BChangeS"), "Bloeschen",
               "RB1", kBoard0To254, kId153Or154)
VC_REFUSAL_ROW(Jg1Row, TFJG11, TJG1, devsim::Jg1Device, "_JG1", "10", jg1Description,
               VC_NAMES("E_Board", "EGeraetekennung", "E_SN"), VC_NAMES("BChangeP", "BChangeK", "BChangeS"), "Bloeschen",
               "RB1", kBoard0To254, kId95Or96)
#undef VC_NAMES
#undef VC_REFUSAL_ROW

template <typename Row>
class FactoryRefusal : public FamilyFixture<Row>
{
protected:
    void SetUp() override
    {
        FamilyFixture<Row>::SetUp();
        BusLink::instance().setTimeScaleForTests(0.05);
        app().TW_HS = true;
    }

    // Sends what the page asks (the answer given) and waits until the device has had
    // one frame more than `before`, and nothing after it.
    void expectOneFrameAfter(qsizetype before)
    {
        ASSERT_TRUE(waitUntil([&] { return this->requests().size() > before; }));
        ASSERT_TRUE(this->waitSettled());
        EXPECT_EQ(this->requests().size(), before + 1);
    }
    QString question(bool german) const { return formatMessage(Row::services().factoryWrites.confirm, german); }
};

using Rows = ::testing::Types<KV16Row, KX8Row, WE1Row, PW16Row, TY4Row, XU20Row, HT2Row, QvxRow, ZlxRow, Jg1Row>;
TYPED_TEST_SUITE(FactoryRefusal, Rows);

TYPED_TEST(FactoryRefusal, OutOfRangeOrNoNumberIsRefusedAndNothingIsSent)
{
    using Row = TypeParam;
    ASSERT_TRUE(this->waitSettled());
    const qsizetype sentBefore = this->requests().size();
    const auto before = this->rec();
    const struct {
        int item; // 0 board version, 1 device id, 2 serial number
        const char *typed;
        const char *const *refusal;
    } cases[] = {
        {0, "300", Row::boardRefusal}, {0, "x", Row::boardRefusal}, {1, "256", Row::idRefusal},
        {1, "x", Row::idRefusal},      {2, "2513042", kMonth},      {2, "2500042", kMonth},
        {2, "2503x42", kNumber},       {2, "071204x", kNumber},
    };
    for (const bool german : {true, false}) {
        app().Sprache = german;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(german ? "German " : "English ") + c.typed);
            this->home.dialogs.clear();
            auto *field = this->template w<QLineEdit>(QString::fromLatin1(Row::fields[c.item]));
            field->setText(QString::fromLatin1(c.typed));
            this->click(QString::fromLatin1(Row::buttons[c.item]));
            // The refusal alone: no question is asked about a value that is not sent.
            ASSERT_EQ(this->home.dialogs.shown.size(), 1);
            EXPECT_EQ(this->home.dialogs.shown.first().text, QString::fromUtf8(c.refusal[german ? 0 : 1]));
            EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(this->rec() == before);
        }
    }
    // A value in range goes out after the family's question, and it is the first frame
    // the device has seen since: none of the refused ones went before it.
    app().Sprache = true;
    this->home.dialogs.clear();
    this->home.dialogs.answers = {mrYes};
    this->template w<QLineEdit>(QString::fromLatin1(Row::fields[0]))->setText(QStringLiteral("215"));
    this->click(QString::fromLatin1(Row::buttons[0]));
    EXPECT_EQ(this->home.dialogs.texts(), QStringList{this->question(true)});
    this->expectOneFrameAfter(sentBefore);
}

TYPED_TEST(FactoryRefusal, CounterResetNeedsAChoiceAndAsksTheFactoryQuestion)
{
    using Row = TypeParam;
    ASSERT_TRUE(this->waitSettled());
    const qsizetype sentBefore = this->requests().size();
    const QString reset = QString::fromLatin1(Row::reset);
    for (const bool german : {true, false}) {
        app().Sprache = german;
        this->home.dialogs.clear();
        this->click(reset);
        EXPECT_EQ(this->home.dialogs.texts(), QStringList{german ? QStringLiteral("Bitte zuerst einen Zähler wählen!")
                                                                 : QStringLiteral("Please choose a counter first!")});
    }
    this->template w<QRadioButton>(QString::fromLatin1(Row::choice))->setChecked(true);
    for (const bool german : {true, false}) {
        app().Sprache = german;
        this->home.dialogs.clear();
        this->home.dialogs.answers = {mrNo};
        this->click(reset);
        ASSERT_EQ(this->home.dialogs.shown.size(), 1);
        EXPECT_EQ(this->home.dialogs.shown.first().kind, DialogKind::Warning);
        EXPECT_EQ(this->home.dialogs.shown.first().text, this->question(german));
    }
    this->home.dialogs.answers = {mrYes};
    this->click(reset);
    this->expectOneFrameAfter(sentBefore);
}

// The serial number field takes seven characters on every family: an eighth typed is not
// taken, so what the field shows is what the write sends.
TYPED_TEST(FactoryRefusal, TheSerialNumberFieldTakesSevenCharacters)
{
    using Row = TypeParam;
    auto *field = this->template w<QLineEdit>(QString::fromLatin1(Row::fields[2]));
    EXPECT_EQ(field->maxLength(), 7);
    field->setText(QStringLiteral("07120429"));
    EXPECT_EQ(field->text(), QStringLiteral("0712042"));
}

// Board version, device id and serial number are enabled by one rule: while the link is
// busy with a factory write none of them sends another, once it is idle again all do.
TYPED_TEST(FactoryRefusal, TheFactoryButtonsFollowOneRule)
{
    using Row = TypeParam;
    this->home.dialogs.answers = {mrYes};
    this->template w<QLineEdit>(QString::fromLatin1(Row::fields[0]))->setText(QStringLiteral("215"));
    this->click(QString::fromLatin1(Row::buttons[0]));
    // The frame is on its way (nothing has run the event loop since): the page's controls
    // are set as the link's "idle again" would set them now.
    ASSERT_TRUE(BusLink::instance().state().Connected);
    this->page->Sendenausblenden();
    for (const char *button : Row::buttons)
        EXPECT_FALSE(this->w(QString::fromLatin1(button))->isEnabled()) << button;
    ASSERT_TRUE(waitUntil([] { return !BusLink::instance().state().Connected; }));
    for (const char *button : Row::buttons)
        EXPECT_TRUE(this->w(QString::fromLatin1(button))->isEnabled()) << button;
}

} // namespace
} // namespace vc::test
