// The project file ends a value at the next ';' and holds only characters of Windows-1252,
// so no text field of any family takes a typed ';' or a character it cannot store: the
// record keeps its text, the field shows it again, and the technician is told why, with
// the characters named, in his language.
#include "familypage.h"
#include "pages/common/fieldeditors.h"
#include "shell/core/projectfields.h"

using namespace vc;

namespace {

class TypedTexts : public test::FamilyPageTest<Family>
{
protected:
    void TearDown() override
    {
        test::FamilyPageTest<Family>::TearDown();
        app().Sprache = true;
    }

    // Whether the project's records are as they were when snapshot() was called: their
    // field lines stand for them, as every text a field edits has a key.
    void snapshot() { m_before = fieldLines(); }
    bool recordsUnchanged() const { return fieldLines() == m_before; }

    test::TestHome home;

private:
    static QStringList fieldLines()
    {
        QStringList lines;
        projectfields::writeFieldLines(project().pools, lines);
        return lines;
    }
    QStringList m_before;
};

struct Refused {
    const char *typed;    // UTF-8
    const char *named;    // the characters the message names, UTF-8
};

const Refused kRefused[] = {
    {"Kessel;Nord", ";"},
    {"Łódź", "Ł ź"},
    {"😀 Kessel", "😀"}, // one character, two UTF-16 units
};

TEST_P(TypedTexts, EveryTextFieldRefusesWhatTheFileCannotHold)
{
    page = test::openFamilyPage(GetParam(), host);
    ASSERT_NE(page, nullptr);
    QList<TextField *> fields;
    for (TextField *f : page->findChildren<TextField *>()) {
        if (!qobject_cast<IpField *>(f) && !f->isReadOnly())
            fields << f;
    }
    ASSERT_FALSE(fields.isEmpty());
    for (bool german : {true, false}) {
        app().Sprache = german;
        for (TextField *field : std::as_const(fields)) {
            SCOPED_TRACE(field->objectName().toStdString());
            for (const Refused &r : kRefused) {
                SCOPED_TRACE(r.typed);
                const QString shown = field->text();
                snapshot();
                home.dialogs.clear();
                test::typeInto(field, QString::fromUtf8(r.typed));
                EXPECT_TRUE(recordsUnchanged());
                EXPECT_EQ(field->text(), shown);
                ASSERT_EQ(home.dialogs.texts().size(), 1);
                EXPECT_EQ(home.dialogs.texts().first(), projectfields::typedTextRefusal(QString::fromUtf8(r.typed), german));
                EXPECT_TRUE(home.dialogs.texts().first().contains(QString::fromUtf8(r.named)));
            }
            // A text the file holds is taken.
            home.dialogs.clear();
            test::typeInto(field, german ? QStringLiteral("Kessel Süd") : QStringLiteral("Boiler €"));
            EXPECT_TRUE(home.dialogs.texts().isEmpty());
            EXPECT_FALSE(recordsUnchanged());
        }
    }
}

// The messages say what was refused and why, in each language.
TEST(TypedTextRefusal, NamesTheCharactersInTheTechniciansLanguage)
{
    EXPECT_EQ(projectfields::typedTextRefusal(QStringLiteral("Kessel Süd €"), true), QString());
    EXPECT_EQ(projectfields::typedTextRefusal(QStringLiteral("Kessel;Nord"), false), projectfields::separatorRefusal(false));
    EXPECT_TRUE(projectfields::separatorRefusal(true).contains(QLatin1Char(';')));
    EXPECT_TRUE(projectfields::separatorRefusal(false).startsWith(QStringLiteral("Texts must not hold")));
    EXPECT_EQ(projectfields::typedTextRefusal(QStringLiteral("Łódź Łeba"), true),
              QStringLiteral("Der Text wurde nicht übernommen: die Projektdatei kann die Zeichen Ł ź nicht speichern "
                             "(sie hält nur Zeichen von Windows-1252)."));
    EXPECT_EQ(projectfields::typedTextRefusal(QStringLiteral("Zeile\nzwei"), false),
              QStringLiteral("The text was not taken: the project file cannot store the characters U+000A "
                             "(it holds only characters of Windows-1252)."));
}

INSTANTIATE_TEST_SUITE_P(Families, TypedTexts,
                         // PK1 and HT4 only show their names.
                         ::testing::Values(Family::KV16, Family::KX8, Family::WE1, Family::HT2, Family::PW16,
                                           Family::TY4, Family::XU20, Family::GK3V, Family::QVx, Family::JG1,
                                           Family::ZLx),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             return std::string(familyInfo(info.param).model);
                         });

} // namespace
