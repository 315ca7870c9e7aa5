#include "core/ChangeTexts.h"

#include <gtest/gtest.h>

namespace {

QString undoRecord(const QString &operation, qint64 table, const QString &uuid,
                   const std::vector<ChangeTexts::ColumnValue> &columns = {})
{
    ChangeTexts::RecordWriter writer(ChangeTexts::kUndoDivider, true);
    writer.element(operation).element(table).element(uuid);
    for (const ChangeTexts::ColumnValue &column : columns)
        writer.column(column.number, column.value);
    return writer.record();
}

} // namespace

// What the writer writes, the undo reader gives back: operations, tables,
// keys and values, separators in values included, in text order.
TEST(ChangeTexts, UndoRecordsReadBackAsWritten)
{
    const std::vector<ChangeTexts::ColumnValue> columns{{3, QStringLiteral("a<c|>b<v|>c")},
                                                        {4, QString()},
                                                        {5, QStringLiteral("<r|><e|>|<c||>")},
                                                        {6, QStringLiteral("12")},
                                                        {7, QStringLiteral("<<e|><r|")},
                                                        {8, QStringLiteral("ends in <")}};
    const QString text = undoRecord(QStringLiteral("U"), 33, QStringLiteral("k1"), columns)
                         + undoRecord(QStringLiteral("D"), 28, QStringLiteral("k2"))
                         + undoRecord(QStringLiteral("R"), 0, QStringLiteral("k3"));
    const std::vector<ChangeTexts::UndoRecord> records = ChangeTexts::readUndoRecords(text);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].operation, QLatin1Char('U'));
    EXPECT_EQ(records[0].tableNumber, 33);
    EXPECT_EQ(records[0].uuid, QStringLiteral("k1"));
    ASSERT_EQ(records[0].columns.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(records[0].columns[i].number, columns[i].number);
        EXPECT_EQ(records[0].columns[i].value, columns[i].value);
    }
    EXPECT_EQ(records[1].operation, QLatin1Char('D'));
    EXPECT_EQ(records[1].tableNumber, 28);
    EXPECT_TRUE(records[1].columns.empty());
    EXPECT_EQ(records[2].operation, QLatin1Char('R'));
    EXPECT_EQ(records[2].uuid, QStringLiteral("k3"));
}

// Malformed records are left out; the well-formed ones around them stay.
TEST(ChangeTexts, MalformedUndoRecordsAreLeftOut)
{
    const QString good = undoRecord(QStringLiteral("D"), 28, QStringLiteral("k"));
    const QStringList malformed{
        QStringLiteral("D<e|>28<r|>"),                     // no key
        QStringLiteral("D<e|>28<e|>k<e|>extra<r|>"),       // an element too many
        QStringLiteral("U<e|>33<e|>k<r|>"),                // an update without columns
        QStringLiteral("U<e|>33<e|>k<e|>nonumber<r|>"),    // a column part with no column
        QStringLiteral("U<e|>33<e|><e|>3<v|>x<r|>"),       // an empty key shifts the columns
        QStringLiteral("Q<e|>33<e|>k<r|>"),                // an unknown operation
        QStringLiteral("DD<e|>33<e|>k<r|>"),
        QStringLiteral("D<e|>3x<e|>k<r|>"),    // a table that is no number
        QStringLiteral("<e|><e|><r|>"),
    };
    for (const QString &bad : malformed) {
        SCOPED_TRACE(bad.toStdString());
        const std::vector<ChangeTexts::UndoRecord> records =
            ChangeTexts::readUndoRecords(good + bad + QStringLiteral("<r|>") + good);
        EXPECT_EQ(records.size(), 2u);
    }
    EXPECT_TRUE(ChangeTexts::readUndoRecords(QString()).empty());
    EXPECT_EQ(ChangeTexts::readUndoRecords(QStringLiteral("D<e|>28<e|>k")).size(), 1u);
}
