/*
 * Orders a story's notes and finds them by key or by search text. The two list sorts settle ties
 * by key, while the two member comparisons judge a single pair and answer -1 or 1. The search runs
 * one query per text column, loads the record behind each key it gets back and gathers both passes
 * in one result list.
 */
#include "Note.h"

#include "core/RecordQueries.h"
#include "records/world/WorldQueries.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kTitleHit = 88;
constexpr qint32 kTextHit = 89;

// Whether a comes before b in reading order: rows from the top, then left to
// right; a NaN coordinate first; ties by key.
bool readsBefore(const Note &a, const Note &b)
{
    // NaN is unequal to everything, itself included, so comparing raw values would not give the
    // strict weak ordering a sort needs; as -INFINITY it has a fixed place.
    const auto key = [](float value) {
        return std::isnan(value) ? -INFINITY : value;
    };
    // Top 0.1, left 0.9 comes before top 0.2, left 0.1: left counts only on equal tops.
    if (key(a.percentageTop()) != key(b.percentageTop()))
        return key(a.percentageTop()) < key(b.percentageTop());
    if (key(a.percentageLeft()) != key(b.percentageLeft()))
        return key(a.percentageLeft()) < key(b.percentageLeft());
    return a.uuid() < b.uuid();
}

} // namespace

int Note::sortNotesByNormalLayoutBoardPosition(const Note &other) const
{
    // This must come first: a NaN top differs from every value and is smaller than none, so the
    // next test would answer 1.
    if (std::isnan(percentageTop()))
        return -1;
    if (percentageTop() != other.percentageTop())
        return percentageTop() < other.percentageTop() ? -1 : 1;
    // With equal tops, lefts 0.2 and 0.5 give -1, but 0.5 and 0.5 give 1 whichever note is the
    // receiver.
    return percentageLeft() < other.percentageLeft() ? -1 : 1;
}

int Note::sortNotesByFixedLayoutSortOrder(const Note &other) const
{
    return fixedLayoutSortOrder() < other.fixedLayoutSortOrder() ? -1 : 1;
}

void Note::sortByNormalLayoutBoardPosition(RecordList<Note> &list)
{
    list.sort([](const std::shared_ptr<Note> &a, const std::shared_ptr<Note> &b) {
        return readsBefore(*a, *b);
    });
}

void Note::sortByFixedLayoutSortOrder(RecordList<Note> &list)
{
    list.sort([](const std::shared_ptr<Note> &a, const std::shared_ptr<Note> &b) {
        if (a->fixedLayoutSortOrder() != b->fixedLayoutSortOrder())
            return a->fixedLayoutSortOrder() < b->fixedLayoutSortOrder();
        // The key makes the order of notes with equal sort values repeatable.
        return a->uuid() < b->uuid();
    });
}

bool Note::retainNotesForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                            RecordList<Note> &items)
{
    return RecordQueries::retainWhere<Note>(story, items, Col::StoryUUID, storyUUID);
}

SearchResults Note::searchNotesWithCriteria(Story &searched, const QString &criteria, qint32, bool,
                                            Story &story, bool *ok)
{
    SearchResults results;
    // Rows and records come from searched; story supplies the key bound in the query and the
    // address put in each hit.
    auto notes = records<Note>(searched);
    QSet<QString> found;
    bool complete = true;
    // Both passes share found, so a note matching in both columns is added once.
    const auto pass = [&](const QString &field, qint32 code) {
        return WorldQueries::searchKeys(searched,
                                 QStringLiteral(
                                     "SELECT NoteUUID FROM tblNote WHERE StoryUUID = ? AND "),
                                 {story.uuid()}, criteria, field,
                                 QStringLiteral(" AND DeletedFlag = 0"), [&](const QString &uuid) {
                                     if (found.contains(uuid))
                                         return;
                                     if (auto note = notes.getForUUID(uuid)) {
                                         found.insert(uuid);
                                         results.push_back({&story, code, note, nullptr});
                                     } else {
                                         // The query gave a key but no record loaded: the search
                                         // goes on, yet *ok ends false.
                                         complete = false;
                                     }
                                 });
    };
    // Unlike &&, & runs both passes even when one fails.
    const bool read = pass(QStringLiteral("Title"), kTitleHit)
                      & pass(QStringLiteral("Note"), kTextHit);
    if (ok)
        *ok = read && complete;
    return results;
}
