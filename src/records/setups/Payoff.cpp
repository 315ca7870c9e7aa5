/*
 * Lists, counts, searches and soft-deletes pay-offs, mostly by giving the SetupPayoffFamily
 * templates the types Payoff, PayoffEntity and BoardEntityPayoff, from which they take their table
 * and key names. The pairing with a set-up is read from tblSetup.PayoffUUID, so the questions
 * about it have their own SQL here. Soft-deleted rows stay in the tables, which is why the queries
 * test DeletedFlag. The retaining methods fill the caller's items; the others answer a value
 * directly.
 */
#include "Payoff.h"

#include "master/MasterOrdering.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupPayoffFamily.h"

// Negative, 0 or positive in the manner of a comparator: SortOrder 2 against 5 gives -1.
int Payoff::sortPayoffsBySortOrder(const Payoff &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool Payoff::retainPayoffsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                RecordList<Payoff> &items)
{
    return SetupPayoffFamily::retainForStoryUUID(story, storyUUID, items);
}

namespace {

// With live pay-offs P1, P2 and P3, a live set-up naming P1 and a deleted one naming P2, this
// gives P2 and P3. Set-ups without a pay-off must hold '' and not NULL: in SQL a single NULL in
// the subquery keeps NOT IN from being true for any row, and the list would come out empty.
const QString kWithoutLiveSetup = QStringLiteral(
    "SELECT PayoffUUID FROM tblPayoff WHERE DeletedFlag = 0 AND PayoffUUID NOT IN "
    "(SELECT PayoffUUID FROM tblSetup WHERE DeletedFlag = 0)");

} // namespace

bool Payoff::retainPayoffsWithNoSetupInStoryUUID(Story &story, RecordList<Payoff> &items,
                                                 const QString &storyUUID)
{
    // The added condition stands after the subquery's closing bracket, so it limits the pay-offs
    // and not the set-ups: a live set-up of another story still counts as the pay-off's set-up.
    return records<Payoff>(story).retainFromQuery(items, kWithoutLiveSetup + " AND StoryUUID = ?",
                                           {storyUUID});
}

bool Payoff::retainPayoffsWithNoSetup(Story &story, RecordList<Payoff> &items)
{
    return records<Payoff>(story).retainFromQuery(items, kWithoutLiveSetup);
}

bool Payoff::retainPayoffsForPayoffEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                       RecordList<Payoff> &items)
{
    // The pay-off keys come from the live rows of the link table, found by EntityUUID alone, so
    // the entity's kind is not checked.
    return SetupPayoffFamily::retainForLinkedEntityUUID<Payoff, PayoffEntity>(story, entityUUID, items);
}

bool Payoff::retainPayoffsNotLinkedToBoardEntityInStoryUUIDIntoItems(
    Story &story, const QString &boardEntityUUID, const QString &storyUUID,
    RecordList<Payoff> &items)
{
    // Only live card links exclude a pay-off, so it is listed again once its link to the board
    // entity is deleted.
    return SetupPayoffFamily::retainNotLinkedToBoardEntity<Payoff, BoardEntityPayoff>(
        story, boardEntityUUID, storyUUID, items);
}

bool Payoff::anyPayoffsForStoryUUID(Story &story, const QString &storyUUID)
{
    return SetupPayoffFamily::anyForStoryUUID<Payoff>(story, storyUUID);
}

qint64 Payoff::sortOrderForNewPayoffThisStory(Story &currentStory, Story &thisStory)
{
    // Only the key is taken from thisStory. Live orders 1, 2 and 5 give 6. Deleted pay-offs are
    // not counted, so a number can come up again after a delete.
    return SetupPayoffFamily::sortOrderForNew<Payoff>(currentStory, thisStory.storyUUID());
}

bool Payoff::deletePayoff(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                          ChangeContext &context)
{
    // The steps are chained, so the first failure skips the rest and the commit. The set-ups keep
    // their key, but with the pay-off deleted they count as having none in Setup's queries.
    return SetupPayoffFamily::deleteOwner<Payoff, PayoffEntity>(story, uuid, deleteGroupUUID,
                                                                context);
}

SearchResults Payoff::searchPayoffFieldFieldName(Story &story, int searchField,
                                                 const QString &fieldName, const QString &criteria,
                                                 int, bool, Story &searched, bool *ok)
{
    // fieldName becomes part of the SQL text, so it must be Title or Description. Any other name
    // is logged and gives no hits, yet *ok stays true, as no read failed.
    return SetupPayoffFamily::searchField<Payoff>(story, searchField, fieldName, criteria, searched,
                                             ok);
}

bool Payoff::anyCharactersNotEntityForPayoffUUID(Story &story, const QString &payoffUUID)
{
    // With false, a live link of the pay-off hides the entity it names whatever the link's
    // EntityType; PayoffEntity::anyEntitiesOfTypeNotLinkedToPayoffUUID passes true and counts
    // links of the same kind only.
    return SetupPayoffFamily::anyEntitiesNotLinked<Payoff, PayoffEntity>(
        story, AnnotationSearch::CharacterEntity, payoffUUID, false);
}

bool Payoff::anySceneLocationsNotEntityForPayoffUUID(Story &story, const QString &payoffUUID)
{
    return SetupPayoffFamily::anyEntitiesNotLinked<Payoff, PayoffEntity>(
        story, AnnotationSearch::SceneLocationEntity, payoffUUID, false);
}

bool Payoff::anyThingsNotEntityForPayoffUUID(Story &story, const QString &payoffUUID)
{
    return SetupPayoffFamily::anyEntitiesNotLinked<Payoff, PayoffEntity>(
        story, AnnotationSearch::ThingEntity, payoffUUID, false);
}

bool Payoff::anyRelationshipsNotEntityForPayoffUUID(Story &story, const QString &payoffUUID)
{
    return SetupPayoffFamily::anyEntitiesNotLinked<Payoff, PayoffEntity>(
        story, AnnotationSearch::RelationshipEntity, payoffUUID, false);
}

bool Payoff::payoffHasSetup(Story &story, const QString &payoffUUID)
{
    // An empty key would count the set-ups without a pay-off.
    if (payoffUUID.isEmpty() || !story.connection())
        return false;
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(SetupUUID) FROM tblSetup WHERE PayoffUUID = ? AND DeletedFlag = 0"),
        {payoffUUID}, *story.connection());
}

QString Payoff::setupUUIDForPayoffUUID(Story &story, const QString &payoffUUID)
{
    // An empty key would match the set-ups that have no pay-off and answer one of them.
    if (payoffUUID.isEmpty() || !story.connection())
        return QString();
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT SetupUUID FROM tblSetup WHERE PayoffUUID = ? AND DeletedFlag = 0"),
        {payoffUUID}, *story.connection());
}
