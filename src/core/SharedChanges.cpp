/*
 * Keeps one rule per story table, telling which columns are set when a row is made, which belong
 * to each copy, and which values a column may take. The rules are put together on first use, from
 * the special tables, the plain ones and the limits that go by column name, and do not change
 * afterwards. ruleFor finds a table's rule by name, and the questions below it are answered from
 * that rule. A table without a rule has no column set at creation or kept per copy, and none of
 * its values is refused.
 */
#include "SharedChanges.h"

#include "core/StoryDatabaseTables.h"
#include "core/TableInfo.h"
#include "records/FileFractions.h"
#include "records/FileNumbers.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace SharedChanges {

namespace {

using FileNumbers::kMostFraction;
using FileNumbers::kMostPages;
using FileNumbers::kMostSide;

// The zoom selector's slider: 10 to 400 per cent.
constexpr double kLeastZoom = 0.1;
constexpr double kMostZoom = 4.0;
// 2147483647, the top of a signed 32-bit number, which a double holds exactly.
constexpr double kMostSortOrder = std::numeric_limits<qint32>::max();

// The bounded columns every table that has one shares: places and sides of cards on a board or
// the notes canvas, pages, and list places.
const std::vector<Range> &rangesByColumnName()
{
    // Both ends belong to the range. The entries go by column name alone, so a new table with a
    // column of one of these names is bounded without being mentioned here.
    static const std::vector<Range> ranges{
        {QStringLiteral("PercentageLeft"), -kMostFraction, kMostFraction},
        {QStringLiteral("PercentageTop"), -kMostFraction, kMostFraction},
        {QStringLiteral("Width"), 0, kMostSide},
        {QStringLiteral("Height"), 0, kMostSide},
        {QStringLiteral("PageNumber"), 0, kMostPages},
        {QStringLiteral("StartingPageNumber"), 0, kMostPages},
        {QStringLiteral("EndingPageNumber"), 0, kMostPages},
        {QStringLiteral("SortOrder"), 0, kMostSortOrder},
        {QStringLiteral("FixedLayoutSortOrder"), 0, kMostSortOrder},
    };
    return ranges;
}

// Columns whose text must pass isColourText, in whichever table they occur.
const QStringList &colourColumns()
{
    static const QStringList columns{QStringLiteral("FillColor"), QStringLiteral("TextColor"),
                                     QStringLiteral("IndicatorColor")};
    return columns;
}

// A plain table's rule whose rows belong to another record, set when each is made.
TableRule tiedTo(const QString &table, const QStringList &createdOnly)
{
    TableRule rule;
    rule.table = table;
    rule.createdOnly = createdOnly;
    return rule;
}

// The ranges given here stand ahead of the shared ones that allRules appends, and valueRefusal
// decides by the first range of a column, so a table's own range would win over a shared one of
// the same name.
TableRule bounded(const QString &table, std::vector<Range> ranges)
{
    TableRule rule;
    rule.table = table;
    rule.ranges = std::move(ranges);
    return rule;
}

// What differs from a plain table, whose rows any writer makes and every copy changes with any
// row change. The record a row belongs to is set when it is made: no window moves a fact to
// another character or a beat to another sheet.
std::vector<TableRule> ownRules()
{
    const QString entityUUID = QStringLiteral("EntityUUID");
    const QString entityType = QStringLiteral("EntityType");
    const QString sceneCard = QStringLiteral("SceneCardUUID");
    TableRule story;
    story.table = QStringLiteral("tblStory");
    story.rows = Rows::MainStory;
    // The kind of project is chosen when the file is made; a member story's group when the
    // story is added to it.
    story.createdOnly = {QStringLiteral("StoryFileType"), QStringLiteral("ProjectType"),
                         QStringLiteral("CreatedUTCDateTime"),
                         QStringLiteral("CreatorSerialNumber"), QStringLiteral("StoryGroupUUID")};
    // allRules leaves columns named here without a shared range. ZoomPercentage is per copy in
    // this table only; in tblBoard the column of that name has a range instead.
    story.perCopy = {
        QStringLiteral("PublishedUTCDateTime"), QStringLiteral("LastDataSharingBatchIDDownloaded"),
        QStringLiteral("ParentWindowState"), QStringLiteral("TitleSectionShowing"),
        QStringLiteral("BeatSectionShowing"), QStringLiteral("BlotboxSectionShowing"),
        QStringLiteral("GeneralNotesSectionShowing"), QStringLiteral("ParentWindowWidth"),
        QStringLiteral("ParentWindowHeight"), QStringLiteral("LoglineSplitterPercentage"),
        QStringLiteral("GeneralNotesSplitterPercentage"), QStringLiteral("BeatsSplitterPercentage"),
        QStringLiteral("BoardSplitterPercentage"), QStringLiteral("SectionInFullView"),
        QStringLiteral("GeneralNotesWidth"), QStringLiteral("GeneralNotesHeight"),
        QStringLiteral("GreenlightPercentageLeft"), QStringLiteral("GreenlightPercentageTop"),
        QStringLiteral("DatabaseVersion"), QStringLiteral("ZoomPercentage")};
    // Only the owner's copy adds a writer (on an invitation) and removes one.
    TableRule writer;
    writer.table = QStringLiteral("tblWriter");
    writer.operations = Insert | Delete;
    writer.rows = Rows::OwnerMade;
    writer.createdOnly = {QStringLiteral("MemberUUID")};
    writer.perCopy = {QStringLiteral("FileOwnerFlag")};
    TableRule attachment;
    attachment.table = QStringLiteral("tblAttachment");
    attachment.operations = kEveryRowChange | Blob;
    // The sides within the resize panel's limits, the zoom within the zoom selector's.
    TableRule board = bounded(QStringLiteral("tblBoard"),
                              {{QStringLiteral("BoardWidth"), 0, kMostSide},
                               {QStringLiteral("BoardHeight"), 0, kMostSide},
                               {QStringLiteral("ZoomPercentage"), kLeastZoom, kMostZoom}});
    // bounded fills in the name and ranges alone, so the column tying a board to its entity is
    // added here.
    board.createdOnly = {entityUUID};
    return {
        story,
        writer,
        attachment,
        board,
        bounded(QStringLiteral("tblBeatSheet"), {{QStringLiteral("PageCount"), 0, kMostPages}}),
        bounded(QStringLiteral("tblBeatSheetStyle"),
                {{QStringLiteral("DefaultPageCount"), 0, kMostPages}}),
        tiedTo(QStringLiteral("tblEntityFact"), {entityUUID, entityType}),
        tiedTo(QStringLiteral("tblEntityNote"), {entityUUID, entityType}),
        tiedTo(QStringLiteral("tblEntityTracking"), {entityUUID, entityType}),
        tiedTo(QStringLiteral("tblEntityAttachment"), {entityUUID, entityType}),
        tiedTo(QStringLiteral("tblSceneCardCharacter"), {sceneCard}),
        tiedTo(QStringLiteral("tblSceneCardThing"), {sceneCard}),
        tiedTo(QStringLiteral("tblSceneCardRelationship"), {sceneCard}),
        tiedTo(QStringLiteral("tblScriptVersion"), {sceneCard}),
        tiedTo(QStringLiteral("tblScriptVersionParagraph"), {QStringLiteral("ScriptVersionUUID")}),
        tiedTo(QStringLiteral("tblRelationshipMember"), {QStringLiteral("RelationshipUUID")}),
        tiedTo(QStringLiteral("tblRelationshipMemberConflict"),
               {QStringLiteral("RelationshipMemberUUID")}),
        tiedTo(QStringLiteral("tblBeat"), {QStringLiteral("BeatSheetUUID")}),
        tiedTo(QStringLiteral("tblBoardEntitySetup"), {QStringLiteral("BoardEntityUUID")}),
        tiedTo(QStringLiteral("tblBoardEntityPayoff"), {QStringLiteral("BoardEntityUUID")}),
        tiedTo(QStringLiteral("tblSetupEntity"), {QStringLiteral("SetupUUID")}),
        tiedTo(QStringLiteral("tblPayoffEntity"), {QStringLiteral("PayoffUUID")}),
        tiedTo(QStringLiteral("tblBoardSequenceBoardSceneCard"),
               {QStringLiteral("BoardSequenceUUID")}),
        tiedTo(QStringLiteral("tblBeatSheetReviewBeat"), {QStringLiteral("BeatSheetReviewUUID")}),
        tiedTo(QStringLiteral("tblLoglineReview"), {QStringLiteral("LoglineUUID")}),
    };
}

// The tables whose rows any writer makes and every copy changes with any row change, each row
// standing for itself or tied to its story or board alone.
const QStringList &plainTables()
{
    // A table belongs either here or in ownRules, not in both. ruleFor indexes by name and a later
    // rule replaces an earlier one, so a name in both lists would get the plain rule and lose its
    // own restrictions.
    static const QStringList tables{
        QStringLiteral("tblAct"), QStringLiteral("tblAttachmentType"),
        QStringLiteral("tblBeatSheetSection"), QStringLiteral("tblBeatBoardSection"),
        QStringLiteral("tblBoardLabelType"), QStringLiteral("tblEntityFactTopic"),
        QStringLiteral("tblCharacterType"), QStringLiteral("tblColorCode"),
        QStringLiteral("tblEntityAttachmentType"), QStringLiteral("tblEntityNoteType"),
        QStringLiteral("tblEntityTrackingType"), QStringLiteral("tblGenre"),
        QStringLiteral("tblNoteType"), QStringLiteral("tblRelationshipMemberType"),
        QStringLiteral("tblRelationshipType"), QStringLiteral("tblReportSetting"),
        QStringLiteral("tblSequenceType"), QStringLiteral("tblSetting"),
        QStringLiteral("tblBeatSheetReview"), QStringLiteral("tblBoardEntity"),
        QStringLiteral("tblBoardLabel"), QStringLiteral("tblBoardFilterEntity"),
        QStringLiteral("tblBoardSequence"), QStringLiteral("tblCharacter"),
        QStringLiteral("tblGreenlightChecklistQuestion"), QStringLiteral("tblSceneLocation"),
        QStringLiteral("tblLogline"), QStringLiteral("tblNote"), QStringLiteral("tblPayoff"),
        QStringLiteral("tblRelationship"), QStringLiteral("tblSavedSearch"),
        QStringLiteral("tblSceneCard"), QStringLiteral("tblSetup"), QStringLiteral("tblStoryGroup"),
        QStringLiteral("tblThing"),
    };
    return tables;
}

// Every rule, its own and the plain tables', with the shared bounded and colour columns each
// table has.
std::vector<TableRule> allRules()
{
    std::vector<TableRule> all = ownRules();
    for (const QString &name : plainTables()) {
        TableRule rule;
        rule.table = name;
        all.push_back(std::move(rule));
    }
    // Runs after both lists are joined, so that special and plain tables alike get the shared
    // limits.
    for (TableRule &rule : all) {
        const TableInfo *table = StoryDatabaseTables::tableSet().tableForName(rule.table);
        // A name that the table set does not know keeps its rule, but gets no shared ranges or
        // colours, as there are no columns to look up.
        if (!table)
            continue;
        for (const Range &range : rangesByColumnName()) {
            if (table->columnNumberForColumnName(range.column) != kNotFoundIndex
                && !rule.perCopy.contains(range.column))
                rule.ranges.push_back(range);
        }
        for (const QString &column : colourColumns()) {
            if (table->columnNumberForColumnName(column) != kNotFoundIndex)
                rule.colours << column;
        }
    }
    return all;
}

// Accepts the empty text, or three or four numbers from 0 to 255 parted by "|". "255|128|0" and
// "255|128|0|64" pass; "255|128" has too few parts, and "300|0|0" has one out of range.
bool isColourText(const QString &text)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() < 3 || parts.size() > 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const double component = part.toDouble(&ok);
        if (!ok || !(component >= 0 && component <= 255))
            return false;
    }
    return true;
}

} // namespace

const std::vector<TableRule> &rules()
{
    // Built once and left unchanged, which keeps the pointers that ruleFor hands out valid until
    // the program ends.
    static const std::vector<TableRule> all = allRules();
    return all;
}

const TableRule *ruleFor(const QString &table)
{
    // The hash points into the vector that rules() holds and copies no rule. An unknown table
    // gives nullptr, the default value of a pointer, so callers must test the result.
    static const QHash<QString, const TableRule *> byName = [] {
        QHash<QString, const TableRule *> names;
        for (const TableRule &rule : rules())
            names.insert(rule.table, &rule);
        return names;
    }();
    return byName.value(table);
}

bool isSetAtCreation(const TableInfo &table, qint64 number)
{
    const TableRule *rule = ruleFor(table.name());
    const QString column = table.columnNameForColumnNumber(number);
    // Needed before the test for column 0 below, which would otherwise answer true for a table
    // that has no rule.
    if (!rule || column.isEmpty())
        return false;
    // The first column, StoryUUID and BoardUUID count in every table that has a rule, so
    // createdOnly lists only what a table has beyond them. For tblBeat that is BeatSheetUUID.
    return number == 0 || column == QLatin1String("StoryUUID")
           || column == QLatin1String("BoardUUID") || rule->createdOnly.contains(column);
}

// Asks isSetAtCreation about each column in turn, so the names come in the table's column order,
// and the list is empty for a table without a rule.
QStringList columnsSetAtCreation(const TableInfo &table)
{
    QStringList columns;
    for (int number = 0; number < table.columnCount(); ++number) {
        if (isSetAtCreation(table, number))
            columns << table.columnNameForColumnNumber(number);
    }
    return columns;
}

bool isPerCopy(const QString &table, const QString &column)
{
    const TableRule *rule = ruleFor(table);
    return rule && rule->perCopy.contains(column);
}

// Answers the empty text when the value may stand, otherwise the reason it may not. A column with
// neither a colour rule nor a range accepts any value.
QString valueRefusal(const TableInfo &table, qint64 number, const QString &value)
{
    const TableRule *rule = ruleFor(table.name());
    if (!rule)
        return QString();
    const QString column = table.columnNameForColumnNumber(number);
    // An accepted colour goes on to the ranges, which hold no colour column, and so ends at the
    // empty answer.
    if (rule->colours.contains(column) && !isColourText(value))
        return QStringLiteral("%1 of %2 is no colour").arg(column, value);
    for (const Range &range : rule->ranges) {
        if (range.column != column)
            continue;
        bool ok = false;
        bool inside = false;
        // Reals as every copy reads them, in single precision.
        if (table.dataTypeForColumnNumber(number) == DataType::Real) {
            const float real = value.toFloat(&ok);
            // The limits are narrowed to single precision as well, so that a value written just
            // like a limit, such as "0.1" for the least zoom, compares equal to it and is inside.
            inside = real >= float(range.least) && real <= float(range.most);
        } else {
            // Reads whole numbers only: "3.5" or an empty text leaves ok false and is refused.
            const qint64 integer = value.toLongLong(&ok);
            inside = double(integer) >= range.least && double(integer) <= range.most;
        }
        // Both tests are needed: a text that is no number converts to 0, which lies inside many of
        // the ranges.
        if (ok && inside)
            return QString();
        // Ten digits print the highest sort order in full, where the default six would give
        // 2.14748e+09. A SortOrder of "-1" yields "SortOrder of -1 is outside 0 to 2147483647".
        // The four texts go in through one arg call, so a "%1" within the value is not itself
        // replaced.
        return QStringLiteral("%1 of %2 is outside %3 to %4")
            .arg(column, value, QString::number(range.least, 'g', 10),
                 QString::number(range.most, 'g', 10));
    }
    return QString();
}

} // namespace SharedChanges
