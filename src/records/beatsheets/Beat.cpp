/*
 * Lists the beats of a beat sheet in the order of their sections, searches their text across a
 * story's beat sheets and finds a beat's section title. The list and the title need a live section
 * as well as a live beat, whereas the search looks at the beat and its beat sheet.
 */
#include "Beat.h"

#include "core/RecordQueries.h"
#include "core/SearchCondition.h"
#include "core/Story.h"

bool Beat::retainBeatsForBeatSheetUUIDIntoItems(Story &story, const QString &beatSheetUUID,
                                                RecordList<Beat> &items)
{
    // The inner join drops beats whose section row is missing. The key as second sort column keeps
    // the order stable when sections share a SortOrder.
    return records<Beat>(story).retainFromQuery(
        items,
        QStringLiteral("SELECT tblBeat.BeatUUID FROM tblBeat INNER JOIN tblBeatSheetSection "
                       "ON tblBeat.BeatSheetSectionUUID = tblBeatSheetSection.BeatSheetSectionUUID "
                       "WHERE tblBeat.BeatSheetUUID = ? AND tblBeat.DeletedFlag = 0 "
                       "AND tblBeatSheetSection.DeletedFlag = 0 "
                       "ORDER BY tblBeatSheetSection.SortOrder, tblBeat.BeatUUID"),
        {beatSheetUUID});
}

SearchResults Beat::searchBeatsForStoryUUID(Story &story, const QString &storyUUID,
                                            const QString &criteria, int, bool, Story *resultStory,
                                            bool *ok)
{
    SearchResults results;
    if (ok)
        *ok = true;
    // The text ends in AND because the search condition is appended to it next.
    QString query = QStringLiteral(
        "SELECT tblBeat.BeatUUID FROM tblBeat INNER JOIN tblBeatSheet "
        "ON tblBeat.BeatSheetUUID = tblBeatSheet.BeatSheetUUID "
        "WHERE tblBeatSheet.StoryUUID = ? AND tblBeatSheet.DeletedFlag = 0 "
        "AND tblBeat.DeletedFlag = 0 AND ");
    const std::optional<QStringList> terms = SearchCondition::configureSqliteQueryForSearchingWithPrefix(
        query, criteria, QStringLiteral("tblBeat.Description"), false, QString());
    SqlValues values{storyUUID};
    // The story key is bound first, as its placeholder stands before those of the search
    // condition. When no list of terms comes back, the criteria itself is bound as the single
    // value.
    for (const QString &term : terms.value_or(QStringList{criteria}))
        values.push_back(SearchCondition::valueForTerm(term));
    auto beats = records<Beat>(story);
    bool complete = true;
    const bool read = RecordQueries::forEachRow(story, query, values, [&](const Statement &row) {
        const std::shared_ptr<Beat> beat = beats.getForUUID(row.columnText(0));
        if (!beat) {
            // The return leaves the callback for this row alone: later rows can still give hits,
            // but *ok ends up false.
            complete = false;       // the row could not be read: logged by the load
            return;
        }
        results.push_back({resultStory, kDescriptionSearchField, beat, nullptr});
    });
    if (ok)
        *ok = read && complete;
    return results;
}

QString Beat::beatSheetSectionTitleForBeatUUID(Story &story, const QString &beatUUID)
{
    if (!story.connection())
        return {};
    // No matching row gives an empty string, so a missing section and an untitled one look alike.
    return RecordQueries::textValue(
               story,
        QStringLiteral("SELECT tblBeatSheetSection.Title FROM tblBeatSheetSection INNER JOIN tblBeat "
                       "ON tblBeat.BeatSheetSectionUUID = tblBeatSheetSection.BeatSheetSectionUUID "
                       "WHERE tblBeat.BeatUUID = ? AND tblBeat.DeletedFlag = 0 "
                       "AND tblBeatSheetSection.DeletedFlag = 0"),
               {beatUUID})
        .value_or(QString());
}
