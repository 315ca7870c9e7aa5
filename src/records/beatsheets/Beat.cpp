#include "Beat.h"

#include "core/SearchCondition.h"
#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "platform/LogSink.h"

bool Beat::updateColumnNumberWithValue(const QString &columnNumber, const QString &value)
{
    bool isNumber = false;
    const int number = columnNumber.toInt(&isNumber);
    if (!isNumber || number <= 0 || number >= tableInfo().columnCount())
        return false;
    bool parsed = true;
    switch (tableInfo().dataTypeForColumnNumber(number)) {
    case DataType::Text:
        setTextAt(number, value);
        return true;
    case DataType::Integer: {
        const qint64 integer = value.toLongLong(&parsed);
        if (parsed)
            setIntegerAt(number, integer);
        return parsed;
    }
    case DataType::Real: {
        const float real = value.toFloat(&parsed);
        if (parsed)
            setRealAt(number, real);
        return parsed;
    }
    default:
        return false;
    }
}

void Beat::retainBeatsForBeatSheetUUIDIntoItems(Story &story, const QString &beatSheetUUID,
                                                RecordList<Beat> &items)
{
    records<Beat>(story).retainFromQuery(
        items,
        QStringLiteral("SELECT tblBeat.BeatUUID FROM tblBeat INNER JOIN tblBeatSheetSection "
                       "ON tblBeat.BeatSheetSectionUUID = tblBeatSheetSection.BeatSheetSectionUUID "
                       "WHERE tblBeat.BeatSheetUUID = ? AND tblBeat.DeletedFlag = 0 "
                       "AND tblBeatSheetSection.DeletedFlag = 0 "
                       "ORDER BY tblBeatSheetSection.SortOrder, tblBeat.BeatUUID"),
        {beatSheetUUID});
}

std::vector<SearchResultObject> Beat::searchBeatsForStoryUUID(Story &story,
                                                              const QString &storyUUID,
                                                              const QString &criteria, int, bool,
                                                              Story *resultStory)
{
    std::vector<SearchResultObject> results;
    if (!story.connection())
        return results;
    QString query = QStringLiteral(
        "SELECT tblBeat.BeatUUID FROM tblBeat INNER JOIN tblBeatSheet "
        "ON tblBeat.BeatSheetUUID = tblBeatSheet.BeatSheetUUID "
        "WHERE tblBeatSheet.StoryUUID = ? AND tblBeatSheet.DeletedFlag = 0 "
        "AND tblBeat.DeletedFlag = 0 AND ");
    const std::optional<QStringList> terms = SearchCondition::configureSqliteQueryForSearchingWithPrefix(
        query, criteria, QStringLiteral("tblBeat.Description"), false, QString());
    Statement statement(*story.connection(), query);
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return results;
    }
    SqlValues values{storyUUID};
    for (const QString &term : terms.value_or(QStringList{criteria}))
        values.push_back(SearchCondition::likePatternForTerm(term));
    statement.bindAll(values);
    auto beats = records<Beat>(story);
    while (statement.stepRow())
        results.push_back({resultStory, kDescriptionSearchField,
                           beats.getForUUID(statement.columnText(0)), nullptr});
    return results;
}

QString Beat::beatSheetSectionTitleForBeatUUID(Story &story, const QString &beatUUID)
{
    if (!story.connection())
        return {};
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT tblBeatSheetSection.Title FROM tblBeatSheetSection INNER JOIN tblBeat "
                       "ON tblBeat.BeatSheetSectionUUID = tblBeatSheetSection.BeatSheetSectionUUID "
                       "WHERE tblBeat.BeatUUID = ? AND tblBeat.DeletedFlag = 0 "
                       "AND tblBeatSheetSection.DeletedFlag = 0"),
        {beatUUID}, *story.connection());
}
