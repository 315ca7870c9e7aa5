/*
 * Orders, finds, searches and creates the loglines of a story. The story is named by its key, so
 * one project object can serve the main story and its member stories alike, and the look-ups take
 * live rows only.
 */
#include "Logline.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/world/WorldQueries.h"

namespace {

int threeWay(int comparison)
{
    // QString::compare promises a sign and no fixed size, so a result of -7 becomes -1 and 12
    // becomes 1.
    return comparison < 0 ? -1 : comparison > 0 ? 1 : 0;
}

} // namespace

int Logline::sortLoglinesByLogline(const Logline &other) const
{
    return threeWay(QString::compare(logline(), other.logline(), Qt::CaseInsensitive));
}

int Logline::sortLoglinesByCurrentThenLogline(const Logline &other) const
{
    // Equal flags leave the order to the text. Otherwise a flag of 1 against 0 gives -1, and 0
    // against 1 gives 1.
    if (currentLoglineFlag() == other.currentLoglineFlag())
        return sortLoglinesByLogline(other);
    if (currentLoglineFlag() == 1)
        return other.currentLoglineFlag() == 0 ? -1 : 1;
    return 1;
}

Retained<Logline> Logline::retainCurrentLoglineForStoryUUID(Story &story,
                                                            const QString &storyUUID)
{
    RecordList<Logline> items;
    if (!RecordQueries::retainLiveWhere<Logline>(story, items,
                                                 {Col::CurrentLoglineFlag, Col::StoryUUID},
                                                 {qint64(1), storyUUID}))
        return {};
    // The key is copied out because the next step removes entries from the list it comes from. An
    // empty list gives an empty key and has nothing to release.
    const QString first = items.empty() ? QString() : items.front()->uuid();
    items.releaseIf([&first](const std::shared_ptr<Logline> &l) { return l->uuid() != first; });
    return Retained<Logline>(std::move(items));
}

bool Logline::retainAllLoglinesForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                     RecordList<Logline> &items)
{
    return RecordQueries::retainLiveWhere<Logline>(story, items, {Col::StoryUUID}, {storyUUID});
}

SearchResults Logline::searchLoglinesForStoryUUID(Story &story, const QString &storyUUID,
                                                  qint32, const QString &criteria, qint32, bool,
                                                  Story *resultStory, bool *ok)
{
    // Built once and kept for later calls. The text ends in AND because the condition for the
    // criteria has to follow it; the one placeholder takes storyUUID.
    static const QString query = RecordQueries::queryText<Logline>(
        "SELECT %1 FROM %t WHERE %2 = ? AND %3 = 0 AND ", Col::Key, Col::StoryUUID,
        Col::DeletedFlag);
    SearchResults results;
    bool complete = true;
    const bool read = WorldQueries::searchKeys(
        story, query, {storyUUID}, criteria, RecordQueries::sqlName(Col::Logline), QString(),
        [&](const QString &uuid) {
            // A key that was found but whose record cannot be fetched adds no hit and turns *ok
            // false, while the other hits stay in the result.
            if (std::shared_ptr<Logline> logline = records<Logline>(story).getForUUID(uuid))
                results.push_back({resultStory, 1, logline, nullptr});
            else
                complete = false;
        });
    if (ok)
        *ok = read && complete;
    return results;
}

bool Logline::insertFirstLoglineForStoryUUID(Story &project, const QString &storyUUID,
                                             ChangeContext &context)
{
    Logline logline;
    logline.setStoryUUID(storyUUID);
    logline.setCurrentLoglineFlag(1);
    return logline.insertIntoDatabase(project, true, context);
}
