/*
 * Checks the colours that a new pick-list entry starts with. A table pairs each record class with
 * its database table, an SQL expression for its colour columns and the text expected; entry()
 * fills in the two functions that need the record type. For each row one entry is stored with
 * nothing set but its key and read back by SQL, then a second record is loaded for a key without a
 * row, and both must give the same colours.
 */
#include "ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/picklists/RelationshipType.h"
#include "records/picklists/SequenceType.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char *const kWhite = "255|255|255|255";
const char *const kBlack = "0|0|0|255";

// A pick list's new entry: made fresh, given nothing but its key, and stored;
// or loaded by a key that has no row.
struct NewEntry {
    const char *table;
    const char *colourColumns;   // an SQL expression, "" for none
    QString expected;
    std::function<bool(Story &, const QString &)> insertFresh;
    std::function<QString(Story &, const QString &)> coloursOfMissingRow;
};

// The two lambdas capture nothing and make their own T, so after this call the type lives on only
// inside the std::function members.
template <class T>
NewEntry entry(const char *table, const char *colourColumns, QString expected)
{
    NewEntry e{table, colourColumns, expected, nullptr, nullptr};
    e.insertFresh = [](Story &story, const QString &uuid) {
        T record;
        record.setUUID(uuid);
        ChangeContext none;
        return record.insertIntoDatabase(story, false, none);
    };
    e.coloursOfMissingRow = [](Story &story, const QString &uuid) {
        T record;
        record.loadForUUID(story, uuid);
        QStringList colours;
        // Each colour is read only if the class has that accessor, so one template serves lists
        // with one, two or no colours. The order here has to match the column order in the SQL
        // expressions, fill before text, since both results are compared with one string.
        if constexpr (requires { record.indicatorColor(); })
            colours << record.indicatorColor();
        if constexpr (requires { record.fillColor(); })
            colours << record.fillColor();
        if constexpr (requires { record.textColor(); })
            colours << record.textColor();
        // Loading a key without a row still leaves the record with that key, and its starting
        // colours do not count as changes to save.
        EXPECT_FALSE(record.isDirty());
        EXPECT_EQ(record.uuid(), uuid);
        return colours.join(QLatin1Char('|'));
    };
    return e;
}

QString both(const char *fill, const char *text)
{
    return QString::fromLatin1(fill) + QLatin1Char('|') + QString::fromLatin1(text);
}

} // namespace

// Every pick list's entry that the writer adds starts with its list's colours,
// both as stored and as read back for a key the file does not hold.
TEST(PickListNewEntry, StartsWithItsListsColours)
{
    const QString fillAndText = both(kWhite, kBlack);
    const NewEntry entries[] = {
        entry<CharacterType>("tblCharacterType", "IndicatorColor", QString::fromLatin1(kBlack)),
        entry<RelationshipType>("tblRelationshipType", "IndicatorColor", QString::fromLatin1(kBlack)),
        entry<RelationshipMemberType>("tblRelationshipMemberType", "", QString()),
        entry<NoteType>("tblNoteType", "FillColor || '|' || TextColor", fillAndText),
        entry<BoardLabelType>("tblBoardLabelType", "FillColor || '|' || TextColor", fillAndText),
        entry<SequenceType>("tblSequenceType", "FillColor || '|' || TextColor", fillAndText),
        entry<AttachmentType>("tblAttachmentType", "FillColor || '|' || TextColor", fillAndText),
        entry<ColorCode>("tblColorCode", "FillColor", QString()),
        entry<EntityNoteType>("tblEntityNoteType", "FillColor || '|' || TextColor", fillAndText),
        entry<EntityFactTopic>("tblEntityFactTopic", "FillColor || '|' || TextColor", fillAndText),
        entry<EntityTrackingType>("tblEntityTrackingType", "FillColor || '|' || TextColor", fillAndText),
        entry<EntityAttachmentType>("tblEntityAttachmentType", "FillColor || '|' || TextColor",
                                    fillAndText),
    };
    ProjectFixture project;
    for (const NewEntry &e : entries) {
        SCOPED_TRACE(e.table);
        ASSERT_TRUE(e.insertFresh(*project.story, QStringLiteral("new")));
        // Empty for a list without colour columns; the query then selects an empty SQL text, so
        // that the statement stays valid.
        const QString columns = QString::fromLatin1(e.colourColumns);
        // Skipping three characters of the table name drops "tbl", which gives the key column:
        // "tblNoteType" becomes "NoteType" and then "NoteTypeUUID". The table names above must
        // keep that prefix.
        const QString stored = SqliteQueryFunctions::stringScalarFromQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'new'")
                .arg(columns.isEmpty() ? QStringLiteral("''") : columns,
                     QString::fromLatin1(e.table),
                     QString::fromLatin1(e.table + 3) + QStringLiteral("UUID")),
            {}, project.database);
        EXPECT_EQ(stored, e.expected);
        EXPECT_EQ(e.coloursOfMissingRow(*project.story, QStringLiteral("no-such-entry")), e.expected);
    }
}
