#include "UndoProject.h"

#include "TableDump.h"

#include "core/ChangeTransaction.h"
#include "core/SharedChanges.h"
#include "core/SqliteQueryFunctions.h"
#include "records/ProjectRecords.h"
#include "records/RecordDeletion.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>

#include <random>

namespace {

// The record-API edits of one table, through its generated record base.
struct TableEdits {
    const TableInfo *table;
    QString (*insert)(Story &, ChangeContext &);
    std::unique_ptr<BaseDatabaseObject> (*load)(Story &, const QString &);
    void (*setColumn)(BaseDatabaseObject &, qint64, const QString &);
};

template <class Base>
TableEdits editsOf()
{
    return {&Base::staticTableInfo(),
            [](Story &story, ChangeContext &context) {
                ColumnUpdatable<Base> row;
                return row.insertIntoDatabase(story, true, context) ? row.uuid() : QString();
            },
            [](Story &story, const QString &uuid) -> std::unique_ptr<BaseDatabaseObject> {
                auto row = std::make_unique<ColumnUpdatable<Base>>();
                row->loadForUUID(story, uuid);
                return row;
            },
            [](BaseDatabaseObject &row, qint64 number, const QString &value) {
                static_cast<ColumnUpdatable<Base> &>(row).updateColumnNumberWithValue(number,
                                                                                      value);
            }};
}

std::vector<TableEdits> everyTable()
{
    std::vector<TableEdits> tables;
#define QM_TABLE(number, table, recordClass, keyColumn) \
    tables.push_back(editsOf<recordClass##Record>());
#include "core/tables.def"
    return tables;
}

// A seeded run of edits, each filed as one undo step.
class EditRun
{
public:
    EditRun(UndoProject &project, unsigned seed)
        : m_project(project), m_random(seed), m_tables(everyTable())
    {
    }

    // A few rows in every table, written without undo: the file the edits start from.
    void populate()
    {
        for (const TableEdits &edits : m_tables) {
            for (int i = 0; i < 3; ++i) {
                ChangeContext none;
                const QString uuid = edits.insert(story(), none);
                ASSERT_FALSE(uuid.isEmpty()) << edits.table->name().toStdString();
                auto row = edits.load(story(), uuid);
                for (int number : edits.table->valueColumns()) {
                    if (number > 1 && !SharedChanges::isSetAtCreation(*edits.table, number))
                        edits.setColumn(*row, number,
                                        valueFor(edits.table->dataTypeForColumnNumber(number)));
                }
                ASSERT_TRUE(row->save(none));
            }
        }
        linkRelationship();
    }

    void editOnce(int step)
    {
        QString undoText;
        ChangeContext context = ChangeContext::undoOnly(&undoText);
        const int choice = pick(100);
        if (choice < 45) {
            saveRandomColumns(context);
        } else if (choice < 60) {
            saveRandomColumns(context);
            saveRandomColumns(context);    // two rows in one step
        } else if (choice < 72) {
            const TableEdits &edits = randomTable();
            const QString uuid = edits.insert(story(), context);
            ASSERT_FALSE(uuid.isEmpty());
            m_inserted.insert(uuid, edits.table);
            auto row = edits.load(story(), uuid);
            setRandomColumn(edits, *row);
            row->save(context);
        } else if (choice < 82) {
            deleteRandomRow(context);
        } else if (choice < 85) {
            deleteRelationshipCascade(context);
        } else if (choice < 92) {
            deleteFamilyCascade(context);
        } else {
            restoreRandomRow(context);
        }
        m_project.undo->registerUndoWithTitle(undoText, QStringLiteral("Edit %1").arg(step));
    }

    // The rows the run inserted, with their tables.
    const QHash<QString, const TableInfo *> &inserted() const { return m_inserted; }

private:
    Story &story() { return m_project.story(); }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    const TableEdits &randomTable() { return m_tables[std::size_t(pick(int(m_tables.size())))]; }

    QString valueFor(DataType type)
    {
        static const QStringList texts{QStringLiteral("plain"),
                                       QString(),
                                       QStringLiteral("with <c|> and <v|>"),
                                       QStringLiteral("<r|><e|>|"),
                                       QStringLiteral("a<c||>b"),
                                       QStringLiteral("Zoë's \"quote\"")};
        switch (type) {
        case DataType::Integer:
            return QString::number(pick(2000) - 1000);
        case DataType::Real:
            return QString::number(double(pick(4000) - 2000) / 4.0);
        case DataType::Date:
            return QStringLiteral("%1/%2/20%3")
                .arg(1 + pick(12), 2, 10, QLatin1Char('0'))
                .arg(1 + pick(28), 2, 10, QLatin1Char('0'))
                .arg(10 + pick(80));
        case DataType::Time:
            return QStringLiteral("%1:%2:%3")
                .arg(pick(24), 2, 10, QLatin1Char('0'))
                .arg(pick(60), 2, 10, QLatin1Char('0'))
                .arg(pick(60), 2, 10, QLatin1Char('0'));
        case DataType::DateTime:
            return valueFor(DataType::Date) + QLatin1Char(' ') + valueFor(DataType::Time);
        default:
            return texts[pick(int(texts.size()))] + QString::number(pick(100));
        }
    }

    QStringList keys(const TableInfo &table, int deletedFlag)
    {
        QStringList found;
        Statement rows(*story().database(),
                       QStringLiteral("SELECT %1 FROM %2 WHERE DeletedFlag = ? ORDER BY rowid")
                           .arg(table.keyColumn(), table.name()));
        rows.bind(1, qint64(deletedFlag));
        while (rows.stepRow())
            found << rows.columnText(0);
        return found;
    }

    void saveRandomColumns(ChangeContext &context)
    {
        const TableEdits &edits = randomTable();
        const QStringList live = keys(*edits.table, 0);
        if (live.isEmpty())
            return;
        auto row = edits.load(story(), live[pick(int(live.size()))]);
        for (int i = 1 + pick(3); i > 0; --i)
            setRandomColumn(edits, *row);
        row->save(context);
    }

    // One value column other than the key and DeletedFlag, to a value of its
    // type. Setting keys stay: the program never renames a setting, and the
    // replays find the view choices they store by key. Nor does a save change
    // a column set when its record is made (its ties, kinds and dates).
    void setRandomColumn(const TableEdits &edits, BaseDatabaseObject &row)
    {
        const std::vector<int> &columns = edits.table->valueColumns();
        const int number = columns[std::size_t(pick(int(columns.size())))];
        if (number > 1 && !SharedChanges::isSetAtCreation(*edits.table, number)
            && edits.table->columnNameForColumnNumber(number) != QLatin1String("SettingKey"))
            edits.setColumn(row, number, valueFor(edits.table->dataTypeForColumnNumber(number)));
    }

    void deleteRandomRow(ChangeContext &context)
    {
        const TableEdits &edits = randomTable();
        if (edits.table->name() == QLatin1String("tblStory"))
            return;    // the project's own row stays
        const QStringList live = keys(*edits.table, 0);
        if (!live.isEmpty())
            edits.load(story(), live[pick(int(live.size()))])
                ->deleteFromDatabaseWithGroupUUID(QStringLiteral("group"), context);
    }

    void restoreRandomRow(ChangeContext &context)
    {
        const TableEdits &edits = randomTable();
        const QStringList deleted = keys(*edits.table, 1);
        if (!deleted.isEmpty())
            edits.load(story(), deleted[pick(int(deleted.size()))])
                ->restoreToDatabaseWithRestoreGroupUUID(QString(), context);
    }

    // Members and conflicts under the first relationship, for the cascades.
    void linkRelationship()
    {
        const QStringList relationships = keys(RelationshipRecord::staticTableInfo(), 0);
        const QStringList members = keys(RelationshipMemberRecord::staticTableInfo(), 0);
        const QStringList conflicts = keys(RelationshipMemberConflictRecord::staticTableInfo(), 0);
        Database &database = *story().database();
        for (const QString &member : members) {
            Statement update(database, QStringLiteral("UPDATE tblRelationshipMember SET "
                                                      "RelationshipUUID = ? WHERE "
                                                      "RelationshipMemberUUID = ?"));
            update.bindAll({relationships.value(pick(2)), member});
            update.step();
        }
        for (const QString &conflict : conflicts) {
            Statement update(database, QStringLiteral("UPDATE tblRelationshipMemberConflict SET "
                                                      "RelationshipMemberUUID = ? WHERE "
                                                      "RelationshipMemberConflictUUID = ?"));
            update.bindAll({members.value(pick(int(members.size()))), conflict});
            update.step();
        }
    }

    // One of the families' own deletions, with everything it takes along and
    // the saves it makes (a scene card's attached cards are detached).
    void deleteFamilyCascade(ChangeContext &context)
    {
        using Deletion = bool (*)(Story &, const QString &, const QString &, ChangeContext &);
        struct Cascade {
            const TableInfo &table;
            Deletion deletion;
        };
        const Cascade cascades[] = {
            {CharacterRecord::staticTableInfo(), &Character::deleteCharacter},
            {SceneLocationRecord::staticTableInfo(), &SceneLocation::deleteSceneLocation},
            {SceneCardRecord::staticTableInfo(), &SceneCard::deleteSceneCard},
            {SetupRecord::staticTableInfo(), &Setup::deleteSetup},
            {PayoffRecord::staticTableInfo(), &Payoff::deletePayoff},
        };
        const Cascade &cascade = cascades[pick(int(std::size(cascades)))];
        const QStringList live = keys(cascade.table, 0);
        if (live.isEmpty())
            return;
        const bool deleted = cascade.deletion(story(), live[pick(int(live.size()))],
                                              QStringLiteral("family"), context);
        EXPECT_TRUE(deleted) << cascade.table.name().toStdString();
    }

    // A relationship with its members and their conflicts, under one group.
    void deleteRelationshipCascade(ChangeContext &context)
    {
        const QStringList live = keys(RelationshipRecord::staticTableInfo(), 0);
        if (live.isEmpty())
            return;
        const QString relationship = live[pick(int(live.size()))];
        const QString group = QStringLiteral("cascade");
        ChangeTransaction transaction(*story().database(), context);
        RecordList<RelationshipMember> members;
        RecordQueries::retainLiveWhere<RelationshipMember>(
            story(), members, {RelationshipMember::Col::RelationshipUUID}, {relationship});
        for (const auto &member : members)
            ASSERT_TRUE(RecordDeletion::deleteWhere<RelationshipMemberConflict>(
                story(), RelationshipMemberConflict::Col::RelationshipMemberUUID, member->uuid(),
                group, context));
        ASSERT_TRUE(RecordDeletion::deleteWhere<RelationshipMember>(
            story(), RelationshipMember::Col::RelationshipUUID, relationship, group, context));
        auto row = records<Relationship>(story()).retainForUUID(relationship);
        ASSERT_TRUE(row && row->deleteFromDatabaseWithGroupUUID(group, context));
        row.release(true);
        transaction.commit();
    }

    UndoProject &m_project;
    std::mt19937 m_random;
    std::vector<TableEdits> m_tables;
    QHash<QString, const TableInfo *> m_inserted;
};

// The file's rows but its change log, which records every write, undone or not
// (a random edit may publish the project).
QString dumpOf(const UndoProject &project)
{
    return tableDump(project.path(), {QStringLiteral("tblDataChangeLog")});
}

// The view choices a replay stores as it shows what it restored: which beat
// sheet is current and which tab a full view opens on.
bool isViewChoice(const QString &line)
{
    static const QRegularExpression choice(
        QStringLiteral("\\|QMKLast(SelectedBeatSheetUUID|\\w+TabSectionSelected)\\|"));
    return choice.match(line).hasMatch();
}

// The dump without the view choices, the rows of the given keys and the row counts.
QString comparable(const QString &dump, const QHash<QString, const TableInfo *> &keys = {})
{
    static const QRegularExpression count(QStringLiteral(" \\(\\d+ rows\\)$"));
    QStringList kept;
    for (QString line : dump.split(QLatin1Char('\n'))) {
        if (!keys.contains(line.section(QLatin1Char('|'), 0, 0)) && !isViewChoice(line))
            kept << line.remove(count);
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

// Seeded random edits of every table through the record API, each filed as one
// step: undoing all of them gives back the file as it was before the first
// (rows the run inserted stay, deleted), redoing all gives the file after the
// last; the view choices the replays store aside.
TEST(UndoProperty, UndoAllAndRedoAllGiveBackBothEnds)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        UndoProject project;
        ASSERT_TRUE(project.story().database()->exec(QStringLiteral("PRAGMA synchronous = OFF")));
        EditRun run(project, seed);
        run.populate();
        const QString start = dumpOf(project);
        const int steps = 300;
        for (int step = 0; step < steps; ++step)
            run.editOnce(step);
        const QString end = dumpOf(project);
        ASSERT_NE(start, end);

        int undone = 0;
        while (project.undo->stack().canUndo()) {
            project.undo->undo();
            ++undone;
        }
        EXPECT_GT(undone, steps / 2);
        // The rows the run inserted stay, deleted.
        for (auto it = run.inserted().begin(); it != run.inserted().end(); ++it) {
            EXPECT_EQ(storedValue(project.story(), it.value()->name(),
                                  QStringLiteral("DeletedFlag"), it.key()),
                      QStringLiteral("1"))
                << it.value()->name().toStdString();
        }
        const QString before = comparable(start, run.inserted());
        const QString undoneDump = comparable(dumpOf(project), run.inserted());
        EXPECT_EQ(undoneDump, before) << dumpDifference(before, undoneDump).toStdString();

        while (project.undo->stack().canRedo())
            project.undo->redo();
        const QString redone = comparable(dumpOf(project));
        EXPECT_EQ(redone, comparable(end)) << dumpDifference(comparable(end), redone).toStdString();
    }
}
