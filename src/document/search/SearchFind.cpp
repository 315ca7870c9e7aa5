/*
 * Turns the ticked options into an ordered list of query groups, runs them and gathers the hits.
 * sequence() decides which groups exist and which queries each holds; find() runs every query of a
 * group through run(), sorts that group's hits together and appends them to the result. The order
 * of the groups is thus the order of the hits, whatever the single queries return. The two scene
 * placement boxes become one number that goes along with the scene queries. A failed read is
 * remembered but does not stop the run.
 */
#include "SearchFind.h"

#include "core/Database.h"
#include "core/Story.h"
#include "document/search/SearchFieldCodes.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <optional>

namespace SearchFind {

namespace {

// Every query gets this matching method and match case off.
constexpr int kMatching = 200;
constexpr bool kMatchCase = false;

using Source = Query::Source;
using Kind = SearchFieldCodes::Kind;
using Family = SearchFieldCodes::Family;

// A kind of the kind groups: its box, its entity type, the query of its own
// fields and the order of its hits.
struct KindGroup {
    // A pointer to a member of Options, so one loop can test a different box for each row.
    bool Options::*ticked;
    Kind kind;
    qint64 entityType;
    Source fieldQuery;
    SearchHitOrder::Group order;
};

// The order of the rows is the order in which the kinds are searched and their hits listed. The
// entity type goes into the annotation queries: facts of a character are asked for with 1, those
// of a thing with 3.
constexpr KindGroup kWorldKinds[] = {
    {&Options::characters, Kind::Character, 1, Source::CharacterField,
     SearchHitOrder::Group::Characters},
    {&Options::locations, Kind::Location, 2, Source::LocationField,
     SearchHitOrder::Group::Locations},
    {&Options::things, Kind::Thing, 3, Source::ThingField, SearchHitOrder::Group::Things},
    {&Options::relationships, Kind::Relationship, 4, Source::RelationshipField,
     SearchHitOrder::Group::Relationships},
};

// Kept apart from the table above because the scene cards come between the two in sequence().
constexpr KindGroup kSetupKinds[] = {
    {&Options::setups, Kind::Setup, 5, Source::SetupField, SearchHitOrder::Group::Setups},
    {&Options::payoffs, Kind::Payoff, 6, Source::PayoffField, SearchHitOrder::Group::Payoffs},
};

// The scene columns searched, in code order; the description is the scene
// card's (the join has two), 56 the title of the scene's location.
struct SceneColumn {
    int code;
    const char *column;
};
constexpr SceneColumn kSceneDetails[] = {
    {55, "tblSceneCard.Description"}, {56, "Title"}, {57, "EmotionalChange"},
    {58, "Conflict"}, {59, "StartDateTime"}, {60, "EndDateTime"},
};

void addAnnotation(std::vector<Query> &queries, Source source, Kind kind, Family family,
                   qint64 entityType)
{
    // A kind without a row in this family adds no query, so callers need not know which kinds have
    // which annotations. The column stays empty, as these sources search without one.
    if (const std::optional<int> code = SearchFieldCodes::codeFor(kind, family))
        queries.push_back({source, *code, QString(), entityType});
}

// The queries of a story-world kind, a set-up or a pay-off.
std::vector<Query> kindQueries(const KindGroup &group, const Options &options)
{
    std::vector<Query> queries;
    const std::vector<SearchFieldCodes::Field> own = SearchFieldCodes::fieldsOf(group.kind, Family::Own);
    // The first own field is the name or title and belongs to its own box; the others belong to
    // the details box. With three own rows, nameTitle adds row 0 and details adds rows 1 and 2.
    // The empty test guards front().
    if (options.nameTitle && !own.empty())
        queries.push_back({group.fieldQuery, own.front().code, QString::fromLatin1(own.front().column)});
    if (options.details) {
        for (std::size_t i = 1; i < own.size(); ++i)
            queries.push_back({group.fieldQuery, own[i].code, QString::fromLatin1(own[i].column)});
        // The members of a relationship count among its details. Their texts come from sources of
        // their own, so the loop over the own fields does not reach them.
        if (group.kind == Kind::Relationship) {
            queries.push_back({Source::RelationshipMemberName, 46});
            queries.push_back({Source::RelationshipMemberDescription, 47});
        }
    }
    if (options.facts)
        addAnnotation(queries, Source::Facts, group.kind, Family::Facts, group.entityType);
    // One box covers three sources: the tracking of the entity itself, then the notes and the
    // tracking of board cards.
    if (options.tracking) {
        addAnnotation(queries, Source::Tracking, group.kind, Family::Tracking, group.entityType);
        addAnnotation(queries, Source::BoardCardNotes, group.kind, Family::BoardCardNote,
                      group.entityType);
        addAnnotation(queries, Source::BoardCardTracking, group.kind, Family::BoardCardTracking,
                      group.entityType);
    }
    if (options.notes)
        addAnnotation(queries, Source::Notes, group.kind, Family::Notes, group.entityType);
    if (options.attachments)
        addAnnotation(queries, Source::Attachments, group.kind, Family::Attachments,
                      group.entityType);
    return queries;
}

std::vector<Query> sceneCardQueries(const Options &options)
{
    std::vector<Query> queries;
    if (options.nameTitle)
        queries.push_back({Source::SceneCardField, 54, QStringLiteral("SceneHeading")});
    if (options.details) {
        for (const SceneColumn &scene : kSceneDetails)
            queries.push_back({Source::SceneCardField, scene.code, QString::fromLatin1(scene.column)});
        // The characters, things and relationships of a scene belong to the details box too. Each
        // has its own source, so these queries name no column.
        queries.push_back({Source::SceneCardCharacters, 63});
        queries.push_back({Source::SceneCardThings, 64});
        queries.push_back({Source::SceneCardRelationships, 65});
    }
    // Entity type 7 stands for scene cards here, and run() tests for it to confine notes and
    // attachments to the board and placement. Another number would drop that limit. Facts and
    // tracking have no scene query.
    if (options.notes)
        queries.push_back({Source::Notes, 62, QString(), 7});
    if (options.attachments)
        queries.push_back({Source::Attachments, 66, QString(), 7});
    return queries;
}

void addGroup(std::vector<Group> &groups, SearchHitOrder::Group order, std::vector<Query> queries)
{
    // A group without queries is left out. Ticking characters but none of the name, details,
    // facts, tracking, notes or attachments boxes therefore searches nothing for them.
    if (!queries.empty())
        groups.push_back({order, std::move(queries)});
}

template <std::size_t N>
void addKinds(std::vector<Group> &groups, const Options &options, const KindGroup (&kinds)[N])
{
    for (const KindGroup &kind : kinds) {
        if (options.*kind.ticked)
            addGroup(groups, kind.order, kindQueries(kind, options));
    }
}

// Hands one query to the search function of its source and returns its hits unsorted. Loglines and
// beats are asked for by the story UUID of scope.shown, and the scene sources by board and
// placement. The story-world, set-up and pay-off sources get neither. The result of the read comes
// back through ok, which find() sets to true before each call.
SearchResults run(const Scope &scope, const Query &query, const QString &criteria, qint64 placement,
                  bool *ok)
{
    Story &project = scope.project;
    const QString &board = scope.boardUUID;
    switch (query.source) {
    case Source::Loglines:
        return Logline::searchLoglinesForStoryUUID(project, scope.shown.storyUUID(), 0, criteria,
                                                   kMatching, kMatchCase, &scope.shown, ok);
    case Source::Beats:
        return Beat::searchBeatsForStoryUUID(project, scope.shown.storyUUID(), criteria, kMatching,
                                             kMatchCase, &scope.shown, ok);
    case Source::CharacterField:
        return Character::searchCharacterField(project, query.code, query.column, criteria,
                                               kMatching, kMatchCase, &project, ok);
    case Source::LocationField:
        return SceneLocation::searchSceneLocationField(project, query.code, query.column,
                                                       criteria, kMatching, kMatchCase, &project,
                                                       ok);
    case Source::ThingField:
        return Thing::searchThingField(project, query.code, query.column, criteria, kMatching,
                                       kMatchCase, &project, ok);
    case Source::RelationshipField:
        return Relationship::searchRelationshipField(project, query.code, query.column, criteria,
                                                     kMatching, kMatchCase, &project, ok);
    case Source::RelationshipMemberName:
        return RelationshipMember::searchRelationshipMember(project, query.code, criteria,
                                                            kMatching, kMatchCase, &project, ok);
    case Source::RelationshipMemberDescription:
        return RelationshipMember::searchRelationshipMemberDescription(
            project, query.code, criteria, kMatching, kMatchCase, &project, ok);
    case Source::SetupField:
        return Setup::searchSetupFieldFieldName(project, query.code, query.column, criteria,
                                                kMatching, kMatchCase, project, ok);
    case Source::PayoffField:
        return Payoff::searchPayoffFieldFieldName(project, query.code, query.column, criteria,
                                                  kMatching, kMatchCase, project, ok);
    case Source::Facts:
        return EntityFact::searchEntityFacts(project, query.code, query.entityType, criteria,
                                             kMatching, kMatchCase, project, ok);
    case Source::Tracking:
        return EntityTracking::searchEntityTracking(project, query.code, query.entityType,
                                                    criteria, kMatching, kMatchCase, project, ok);
    case Source::BoardCardNotes:
        return BoardEntity::searchBoardEntityInField(project, query.code, int(query.entityType),
                                                     criteria, kMatching, kMatchCase, &project, ok);
    case Source::BoardCardTracking:
        return EntityTracking::searchBoardEntityTracking(project, query.code, query.entityType,
                                                         criteria, kMatching, kMatchCase, project,
                                                         ok);
    case Source::Notes:
        // Only a query with entity type 7 takes the board and placement along. Notes of a
        // character, type 1, are searched without a board and with placement 0. The attachments
        // below follow the same rule, so the two must change together.
        return EntityNote::searchEntityNotes(project, query.code, query.entityType, criteria,
                                             kMatching, kMatchCase, project,
                                             query.entityType == 7 ? board : QString(),
                                             query.entityType == 7 ? placement : 0, ok);
    case Source::Attachments:
        return EntityAttachment::searchEntityAttachments(
            project, query.code, query.entityType, criteria, kMatching, kMatchCase, project,
            query.entityType == 7 ? board : QString(), query.entityType == 7 ? placement : 0, ok);
    // The column and the code must belong together: the column says what is searched, the code
    // marks the hits. For code 54 that is SceneHeading.
    case Source::SceneCardField:
        return BoardEntity::searchSceneCardBoardEntityFieldInBoard(
            project, board, placement, query.code, query.column, criteria, kMatching, kMatchCase,
            &project, ok);
    case Source::SceneCardCharacters:
        return SceneCardCharacter::searchSceneCardBoardEntityCharactersOnBoard(
            project, board, placement, query.code, criteria, kMatching, kMatchCase, &project, ok);
    case Source::SceneCardThings:
        return SceneCardThing::searchSceneCardBoardEntityThingsOnBoard(
            project, board, placement, query.code, criteria, kMatching, kMatchCase, &project, ok);
    case Source::SceneCardRelationships:
        return SceneCardRelationship::searchSceneCardBoardEntityRelationshipsOnBoard(
            project, board, placement, query.code, criteria, kMatching, kMatchCase, &project, ok);
    case Source::GeneralNotes:
        return Note::searchNotesWithCriteria(project, criteria, kMatching, kMatchCase, scope.shown,
                                             ok);
    case Source::GeneralAttachments:
        return Attachment::searchAttachmentsWithCriteria(project, criteria, kMatching, kMatchCase,
                                                         scope.shown, ok);
    }
    return {};
}

} // namespace

// Both boxes give 0, the board alone 1 and the holding area alone 2. With neither box the result
// is 2 as well, but then sequence() adds no scene group and no query uses the number.
qint64 onBoardFlag(const Options &options)
{
    if (options.scenesOnBoard && options.scenesInHoldingArea)
        return 0;
    return options.scenesOnBoard ? 1 : 2;
}

// The order of these calls is the order of the results: loglines, beats, the story-world kinds,
// scene cards, set-ups and pay-offs, general notes, general attachments. Moving a call moves its
// hits in the list.
std::vector<Group> sequence(const Options &options)
{
    std::vector<Group> groups;
    if (options.loglines)
        addGroup(groups, SearchHitOrder::Group::Loglines, {{Source::Loglines, 1}});
    if (options.beats)
        addGroup(groups, SearchHitOrder::Group::Beats, {{Source::Beats, 2}});
    addKinds(groups, options, kWorldKinds);
    // Either box brings in the scene cards, and as a single group even when both are ticked. Which
    // cards are meant is left to the placement number, so no scene is asked for twice.
    if (options.scenesOnBoard || options.scenesInHoldingArea)
        addGroup(groups, SearchHitOrder::Group::SceneCards, sceneCardQueries(options));
    addKinds(groups, options, kSetupKinds);
    if (options.generalNotes)
        addGroup(groups, SearchHitOrder::Group::GeneralNotes, {{Source::GeneralNotes, 88}});
    if (options.generalAttachments)
        addGroup(groups, SearchHitOrder::Group::GeneralAttachments,
                 {{Source::GeneralAttachments, 86}});
    return groups;
}

SearchResults find(const Scope &scope, const QString &criteria, const Options &options, bool *ok)
{
    SearchResults hits;
    bool complete = true;
    const qint64 placement = onBoardFlag(options);
    // One read transaction for the whole run: the file is locked for reading
    // once, not once per query and record read.
    std::optional<SavePoint> reading;
    // Without a connection the queries run with no save point and the release at the end is
    // skipped. With one, it has to be opened before the first query to cover them all.
    if (Database *database = scope.project.connection())
        reading.emplace(*database, "qm_find");
    for (const Group &group : sequence(options)) {
        SearchResults batch;
        for (const Query &query : group.queries) {
            // Set anew for each query, while complete gathers the results: once false, it stays
            // false. The remaining queries still run, and the hits of a failed one are kept as far
            // as it returned them.
            bool read = true;
            SearchResults found = run(scope, query, criteria, placement, &read);
            complete = complete && read;
            batch.insert(batch.end(), std::make_move_iterator(found.begin()),
                         std::make_move_iterator(found.end()));
        }
        // Sorting waits until all queries of the group have run, so a character's name hits and
        // note hits are ordered together. Sorting inside the query loop would order unfinished
        // batches, and sorting hits instead would mix the groups.
        SearchHitOrder::sort(group.order, batch);
        hits.insert(hits.end(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
    }
    // Released only after the last group, so that every search and the sorting between them fall
    // within the same save point.
    if (reading)
        reading->release();
    // False means that at least one query could not be read in full; the hits returned may then be
    // incomplete. A caller that passes null gets the hits without this answer.
    if (ok)
        *ok = complete;
    return hits;
}

} // namespace SearchFind
