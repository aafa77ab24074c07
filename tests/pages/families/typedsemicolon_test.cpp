// The project file ends a value at the next ';', so no text field of any family takes a
// typed ';': the record keeps its text, the field shows it again, and the technician is
// told why in his language.
#include "familypage.h"
#include "pages/common/fieldeditors.h"
#include "shell/core/projectfields.h"

using namespace vc;

namespace {

class TypedSemicolon : public test::FamilyPageTest<Family>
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

TEST_P(TypedSemicolon, EveryTextFieldRefusesIt)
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
            const QString shown = field->text();
            snapshot();
            home.dialogs.clear();
            test::typeInto(field, QStringLiteral("Kessel;Nord"));
            EXPECT_TRUE(recordsUnchanged());
            EXPECT_EQ(field->text(), shown);
            EXPECT_EQ(home.dialogs.texts(), QStringList{projectfields::separatorRefusal(german)});
            // A text without one is taken.
            home.dialogs.clear();
            test::typeInto(field, german ? QStringLiteral("Kessel") : QStringLiteral("Boiler"));
            EXPECT_TRUE(home.dialogs.texts().isEmpty());
            EXPECT_FALSE(recordsUnchanged());
        }
    }
    EXPECT_TRUE(projectfields::separatorRefusal(true).contains(QLatin1Char(';')));
    EXPECT_TRUE(projectfields::separatorRefusal(false).startsWith(QStringLiteral("Texts must not hold")));
}

INSTANTIATE_TEST_SUITE_P(Families, TypedSemicolon,
                         // PK1 and HT4 only show their names.
                         ::testing::Values(Family::KV16, Family::KX8, Family::WE1, Family::HT2, Family::PW16,
                                           Family::TY4, Family::XU20, Family::GK3V, Family::QVx, Family::JG1,
                                           Family::ZLx),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             return std::string(familyInfo(info.param).model);
                         });

} // namespace
