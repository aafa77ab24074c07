// One device-type box and one protocol list on every family that has them: the box shows
// the family's one model, fixed, and the protocol the device reports, shown and never
// edited; a protocol byte that names no item shows none and stays what it is.
#include "familypage.h"
#include "pages/clocks/ht2description.h"
#include "pages/clocks/ht4description.h"
#include "pages/inputs/gk3vdescription.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/xu20description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"
#include "pages/outputs/pk1description.h"
#include "pages/outputs/we1description.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace vc;

namespace {

struct TypeBoxRow {
    Family family;
    const char *group[2];           // the type box's caption, German and English (null: no box)
    const char *model;              // the fixed model button's text (null: none)
    const char *protocolCaption[2]; // the protocol list's caption (null: no list)
    quint8 &(*protocol)();          // the first record's protocol byte
};

template <typename R>
R &firstRecord()
{
    return RecordTraits<R>::pool().records[0];
}

class TypeBox : public ::testing::TestWithParam<TypeBoxRow>
{
protected:
    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        app().Sprache = true;
    }
    template <typename W>
    W *child(const char *stem) const
    {
        return page->findChild<W *>(QLatin1String(stem) + QLatin1Char('_')
                                    + QLatin1String(familyInfo(GetParam().family).model));
    }

    test::TestHome home;
    test::FamilyPageHost host;
    std::unique_ptr<DevicePage> page;
};

TEST_P(TypeBox, ShowsTheModelAndTheDevicesProtocol)
{
    const TypeBoxRow &row = GetParam();
    page = test::openFamilyPage(row.family, host);
    ASSERT_NE(page, nullptr);

    auto *box = child<QGroupBox>("GBTyp");
    auto *model = child<QRadioButton>("RBTyp");
    auto *list = child<QComboBox>("CBProtokoll");
    auto *caption = child<QLabel>("LProtokoll");
    ASSERT_EQ(box != nullptr, row.group[0] != nullptr);
    ASSERT_EQ(model != nullptr, row.model != nullptr);
    ASSERT_EQ(list != nullptr, row.protocolCaption[0] != nullptr);
    if (box)
        EXPECT_EQ(box->title(), QString::fromUtf8(row.group[0]));
    if (model) {
        EXPECT_EQ(model->text(), QString::fromLatin1(row.model));
        EXPECT_TRUE(model->isChecked());
        EXPECT_FALSE(model->isEnabled());
        EXPECT_TRUE(box && box->isAncestorOf(model));
    }
    if (!list)
        return;
    EXPECT_TRUE(!box || box->isAncestorOf(list));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QString::fromLatin1(row.protocolCaption[0]));
    EXPECT_EQ(caption->buddy(), list);
    const QStringList items{QStringLiteral("TALUR-5200"), QStringLiteral("-"), QStringLiteral("VELMORA"),
                            QStringLiteral("OMNIVAL")};
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    EXPECT_EQ(shown, items);
    // The device's own choice: nothing on the page edits it.
    EXPECT_FALSE(list->isEnabled());

    // The refresh shows the record's byte: a new record's VELMORA, each item by its index,
    // and no item for a byte the list does not name, which stays as the record holds it.
    EXPECT_EQ(row.protocol(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("VELMORA"));
    for (const int value : {0, 3, 1}) {
        row.protocol() = quint8(value);
        page->aktualisieren();
        EXPECT_EQ(list->currentIndex(), value);
    }
    row.protocol() = 7;
    page->aktualisieren();
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(row.protocol(), 7);

    // The captions follow the language; the shown protocol stays.
    row.protocol() = 3;
    page->aktualisieren();
    app().Sprache = false;
    page->retranslate();
    if (box)
        EXPECT_EQ(box->title(), QString::fromUtf8(row.group[1]));
    EXPECT_EQ(caption->text(), QString::fromLatin1(row.protocolCaption[1]));
    EXPECT_EQ(list->count(), items.size());
    EXPECT_EQ(list->currentText(), QStringLiteral("OMNIVAL"));
    EXPECT_EQ(row.protocol(), 3);
}

#define VC_PROTOCOL(R, M) [] () -> quint8 & { return firstRecord<R>().Protokoll_##M; }

constexpr const char *kGerman[2] = {"Gerätetyp ", "Gerätetyp "};

INSTANTIATE_TEST_SUITE_P(
    Families, TypeBox,
    ::testing::Values(
        TypeBoxRow{Family::KV16, {"Gerätetyp ", "Device type "}, nullptr, {"Protokoll", "Protocol"},
                   VC_PROTOCOL(TKV16, KV16)},
        TypeBoxRow{Family::KX8, {kGerman[0], kGerman[1]}, "KX8 Output Module", {"Protokoll", "Protokoll"},
                   VC_PROTOCOL(TKX8, KX8)},
        TypeBoxRow{Family::WE1, {kGerman[0], kGerman[1]}, "WE1 Cable Checker", {"Protokoll", "Protokoll"},
                   VC_PROTOCOL(TWE1, WE1)},
        TypeBoxRow{Family::PK1, {kGerman[0], kGerman[1]}, "PK1 DALI Light Control", {"Protokoll", "Protokoll"},
                   VC_PROTOCOL(TPK1, PK1)},
        TypeBoxRow{Family::PW16, {"Gerätetyp ", "Device type "}, "PW16 Input Module", {"Protokoll", "Protocol"},
                   VC_PROTOCOL(TPW16, PW16)},
        TypeBoxRow{Family::TY4, {kGerman[0], kGerman[1]}, nullptr, {"Protokoll", "Protokoll"},
                   VC_PROTOCOL(TTY4, TY4)},
        TypeBoxRow{Family::XU20, {kGerman[0], kGerman[1]}, nullptr, {"Protokoll", "Protokoll"},
                   VC_PROTOCOL(TXU20, XU20)},
        TypeBoxRow{Family::GK3V, {nullptr, nullptr}, nullptr, {"Protokoll", "Protocol"}, VC_PROTOCOL(TGK3V, GK3V)},
        TypeBoxRow{Family::HT2, {kGerman[0], kGerman[1]}, "HT2 Master Control", {"Protokoll", "Protokoll"},
                   VC_PROTOCOL(THT2, HT2)},
        // The HT4 shows its model and no protocol.
        TypeBoxRow{Family::HT4, {kGerman[0], kGerman[1]}, "HT4 Master Control", {nullptr, nullptr},
                   VC_PROTOCOL(THT4, HT4)}),
    [](const ::testing::TestParamInfo<TypeBoxRow> &info) { return std::string(familyInfo(info.param.family).model); });

} // namespace
