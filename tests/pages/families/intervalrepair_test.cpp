// The monitoring interval a page finds stored or the user types, over every family whose
// page shows one: what the record holds after the page's refresh, what the interval field
// and the state panel show. Where the family repairs it, 0 (never set) and 241..254 (no
// interval) become 240; 255 is off.

#include "familypage.h"

#include "pages/clocks/ht2description.h"
#include "pages/clocks/ht4description.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/xu20description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"

#include <QLabel>

namespace vc::test {
namespace {

struct Shown {
    int stored;
    int held;          // in the record after the refresh
    const char *field; // the interval field's text
    bool active;       // the state panel reads "aktiviert"
};

struct Typed {
    const char *text;
    int held;
    const char *field;
};

struct IntervalRow {
    Family family;
    const char *field;
    const char *state; // "" where the page has no state panel
    quint8 &(*interval)();
    std::vector<Shown> cases;
    std::vector<Typed> typed; // none where the field is read-only
};

template <typename R, quint8 R::*member>
quint8 &intervalOf()
{
    return RecordTraits<R>::pool().records[0].*member;
}

// 255 (off) shows as an empty field.
const std::vector<Shown> kRepaired = {
    {0, 240, "240", true}, {240, 240, "240", true}, {241, 240, "240", true},
    {254, 240, "240", true}, {255, 255, "", false}, {1, 1, "1", true},
};
// A typed number is stored as the field's rule says (1..255, else 240), then the refresh
// repairs it as it repairs a stored one.
const std::vector<Typed> kTypedRepaired = {
    {"60", 60, "60"},   {"250", 240, "240"}, {"241", 240, "240"}, {"254", 240, "240"}, {"0", 240, "240"},
    {"300", 240, "240"}, {"x", 240, "240"},  {"255", 255, ""},    {"", 240, "240"},    {" 1 ", 1, "1"},
};

const IntervalRow kRows[] = {
    {Family::KV16, "EIntervall_KV16", "PNORM_KV16", intervalOf<TKV16, &TKV16::Intervall_KV16>, kRepaired,
     kTypedRepaired},
    {Family::KX8, "EIntervall_KX8", "PNORM_KX8", intervalOf<TKX8, &TKX8::Intervall_KX8>, kRepaired},
    {Family::PW16, "EIntervall_PW16", "PNorm_PW16", intervalOf<TPW16, &TPW16::Intervall_PW16>, kRepaired,
     kTypedRepaired},
    {Family::TY4, "EIntervall_TY4", "PNorm_TY4", intervalOf<TTY4, &TTY4::Intervall_TY4>, kRepaired,
     kTypedRepaired},
    {Family::XU20, "EIntervall_XU20", "PNorm_XU20", intervalOf<TXU20, &TXU20::Intervall_XU20>, kRepaired,
     kTypedRepaired},
    // The HT2's read-only field shows the number, 255 included.
    {Family::HT2, "EIntervall_HT2", "PNorm_HT2", intervalOf<THT2, &THT2::Intervall_HT2>,
     {{0, 240, "240", true},
      {240, 240, "240", true},
      {241, 240, "240", true},
      {254, 240, "240", true},
      {255, 255, "255", false},
      {1, 1, "1", true}}},
    // The master clock and the lamp master keep what their devices reported; their
    // fields show the number.
    {Family::ZLx, "EIntervall_ZLx", "", intervalOf<TPZLx, &TPZLx::Intervall_ZLx>,
     {{0, 0, "0", true}, {240, 240, "240", true}, {241, 241, "241", true}, {255, 255, "255", false}},
     {{"0", 240, "240"}, {"250", 250, "250"}, {"300", 240, "240"}, {"x", 240, "240"}, {"255", 255, "255"}}},
    {Family::HT4, "EIntervall_HT4", "", intervalOf<THT4, &THT4::Intervall_HT4>,
     {{0, 0, "0", true}, {241, 241, "241", true}, {254, 254, "254", true}, {255, 255, "255", false}}},
};

TEST(IntervalRepair, RefreshLeavesEveryFamilysIntervalAsItsRuleSays)
{
    for (const IntervalRow &row : kRows) {
        SCOPED_TRACE(familyInfo(row.family).model);
        FamilyPageHost host;
        std::unique_ptr<DevicePage> page = openFamilyPage(row.family, host);
        ASSERT_TRUE(page);
        auto *field = page->findChild<QLineEdit *>(QLatin1String(row.field));
        ASSERT_NE(field, nullptr);
        QLabel *state = nullptr;
        if (*row.state) {
            state = page->findChild<QLabel *>(QLatin1String(row.state));
            ASSERT_NE(state, nullptr);
        }
        for (const Shown &c : row.cases) {
            SCOPED_TRACE(c.stored);
            row.interval() = quint8(c.stored);
            page->aktualisieren();
            EXPECT_EQ(row.interval(), c.held);
            EXPECT_EQ(field->text(), QLatin1String(c.field));
            if (state) {
                EXPECT_EQ(state->text(), c.active ? QStringLiteral("aktiviert") : QStringLiteral("deaktiviert"));
            }
        }
        EXPECT_EQ(field->isReadOnly(), row.typed.empty());
        for (const Typed &c : row.typed) {
            SCOPED_TRACE(c.text);
            row.interval() = 60;
            page->aktualisieren();
            typeInto(field, QString::fromLatin1(c.text));
            EXPECT_EQ(row.interval(), c.held);
            EXPECT_EQ(field->text(), QLatin1String(c.field));
        }
        page.reset();
        setPageHost(nullptr);
    }
}

} // namespace
} // namespace vc::test
