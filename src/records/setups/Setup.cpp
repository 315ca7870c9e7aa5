/*
 * Lists, counts, searches and soft-deletes set-ups, mostly by giving the SetupPayoffFamily
 * templates the types Setup, SetupEntity and BoardEntitySetup. A change in those templates
 * therefore changes pay-offs as well. Only the search for set-ups without a pay-off has its own
 * SQL here, because the set-up's own row carries the key of its partner. That key can outlive the
 * pay-off, so a filled PayoffUUID alone does not prove a pairing.
 */
#include "Setup.h"

#include "master/MasterOrdering.h"
#include "records/board/BoardEntitySetup.h"
#include "records/setups/SetupEntity.h"
#include "records/setups/SetupPayoffFamily.h"

int Setup::sortSetupsBySortOrder(const Setup &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool Setup::retainSetupsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                              RecordList<Setup> &items)
{
    return SetupPayoffFamily::retainForStoryUUID(story, storyUUID, items);
}

namespace {

// The brackets around the OR are needed, since AND binds tighter: without them deleted set-ups
// would get in through the second branch, and a story condition added at the end would hold for
// that branch only. A set-up naming a deleted pay-off is listed just like one with an empty key.
const QString kWithoutLivePayoff = QStringLiteral(
    "SELECT SetupUUID FROM tblSetup WHERE DeletedFlag = 0 AND (PayoffUUID = '' OR PayoffUUID NOT IN "
    "(SELECT PayoffUUID FROM tblPayoff WHERE DeletedFlag = 0))");

} // namespace

bool Setup::retainSetupsWithNoPayoffIntoItemsInStoryUUID(Story &story, RecordList<Setup> &items,
                                                         const QString &storyUUID)
{
    // The condition is joined to the end of the shared text, so that text must end inside its
    // WHERE clause, with no ORDER BY; the story key fills its only placeholder.
    return records<Setup>(story).retainFromQuery(items, kWithoutLivePayoff + " AND StoryUUID = ?",
                                          {storyUUID});
}

bool Setup::retainSetupsWithNoPayoffIntoItems(Story &story, RecordList<Setup> &items)
{
    return records<Setup>(story).retainFromQuery(items, kWithoutLivePayoff);
}

bool Setup::retainSetupsForSetupEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                    RecordList<Setup> &items)
{
    // A set-up linked to the entity by several rows has its key in the query result several times,
    // but is retained once.
    return SetupPayoffFamily::retainForLinkedEntityUUID<Setup, SetupEntity>(story, entityUUID, items);
}

bool Setup::retainSetupsNotLinkedToBoardEntityInStoryUUIDIntoItems(Story &story,
                                                                   const QString &boardEntityUUID,
                                                                   const QString &storyUUID,
                                                                   RecordList<Setup> &items)
{
    // The set-up's story and the board entity are independent filters: the links are looked up by
    // BoardEntityUUID alone.
    return SetupPayoffFamily::retainNotLinkedToBoardEntity<Setup, BoardEntitySetup>(
        story, boardEntityUUID, storyUUID, items);
}

bool Setup::anySetupsForStoryUUID(Story &story, const QString &storyUUID)
{
    // False also when the story has no connection, so it does not prove that the story is empty.
    return SetupPayoffFamily::anyForStoryUUID<Setup>(story, storyUUID);
}

qint64 Setup::sortOrderForNewSetupInCurrentStoryThisStory(Story &currentStory, Story &thisStory)
{
    // With live orders 1 and 4 the answer is 5; with none, or only -3, it is 1. It reserves
    // nothing: two calls without a saved set-up between them give the same number.
    return SetupPayoffFamily::sortOrderForNew<Setup>(currentStory, thisStory.storyUUID());
}

bool Setup::deleteSetup(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                        ChangeContext &context)
{
    // SetupEntity tells the template which link rows go along. A set-up that is already deleted
    // does not stop the call, and its remaining rows are still deleted.
    return SetupPayoffFamily::deleteOwner<Setup, SetupEntity>(story, uuid, deleteGroupUUID, context);
}

SearchResults Setup::searchSetupFieldFieldName(Story &story, int searchField,
                                               const QString &fieldName, const QString &criteria,
                                               int, bool, Story &searched, bool *ok)
{
    // The two unnamed parameters, matching and matchCase, are dropped here. A hit whose record
    // cannot be loaded is left out and turns *ok false, while the other hits are kept.
    return SetupPayoffFamily::searchField<Setup>(story, searchField, fieldName, criteria, searched,
                                             ok);
}

bool Setup::anyCharactersNotEntityForSetupUUID(Story &story, const QString &setupUUID)
{
    // Links of every EntityType count here, because the last argument is false. With characters A
    // and B live and only A linked the answer is true; once B is linked too, it is false.
    return SetupPayoffFamily::anyEntitiesNotLinked<Setup, SetupEntity>(
        story, AnnotationSearch::CharacterEntity, setupUUID, false);
}

bool Setup::anySceneLocationsNotEntityForSetupUUID(Story &story, const QString &setupUUID)
{
    return SetupPayoffFamily::anyEntitiesNotLinked<Setup, SetupEntity>(
        story, AnnotationSearch::SceneLocationEntity, setupUUID, false);
}

bool Setup::anyThingsNotEntityForSetupUUID(Story &story, const QString &setupUUID)
{
    return SetupPayoffFamily::anyEntitiesNotLinked<Setup, SetupEntity>(
        story, AnnotationSearch::ThingEntity, setupUUID, false);
}

bool Setup::anyRelationshipsNotEntityForSetupUUID(Story &story, const QString &setupUUID)
{
    return SetupPayoffFamily::anyEntitiesNotLinked<Setup, SetupEntity>(
        story, AnnotationSearch::RelationshipEntity, setupUUID, false);
}
