#pragma once

#include "document/search/SearchHitOrder.h"
#include "records/SearchResultObject.h"

#include <QString>

#include <vector>

class Story;

// The Find of the search window, widget-free: the ticked boxes become a fixed
// sequence of the record families' search queries, run group by group; each
// group's hits are sorted by its order (SearchHitOrder) and follow the hits
// of the groups before.
namespace SearchFind {

// The window's check boxes.
struct Options {
    // Kinds (each searched in every ticked field group).
    bool characters = false;
    bool locations = false;
    bool things = false;
    bool relationships = false;
    bool scenesOnBoard = false;
    bool scenesInHoldingArea = false;
    bool setups = false;
    bool payoffs = false;
    // Field groups.
    bool nameTitle = false;
    bool details = false;
    bool facts = false;
    bool tracking = false;
    bool notes = false;
    bool attachments = false;
    // Searched by themselves.
    bool loglines = false;
    bool beats = false;
    bool script = false;            // no search of its own
    bool generalAttachments = false;
    bool generalNotes = false;
};

// What is searched: the project object (characters and the other kinds), the
// story the window shows (its loglines, beats, general notes and
// attachments), and the board whose scene cards are searched.
struct Scope {
    Story &project;
    Story &shown;
    QString boardUUID;
};

// One query of the sequence.
struct Query {
    enum class Source {
        Loglines,
        Beats,
        CharacterField,
        LocationField,
        ThingField,
        RelationshipField,
        RelationshipMemberName,
        RelationshipMemberDescription,
        SetupField,
        PayoffField,
        Facts,
        Tracking,
        BoardCardNotes,
        BoardCardTracking,
        Notes,
        Attachments,
        SceneCardField,
        SceneCardCharacters,
        SceneCardThings,
        SceneCardRelationships,
        GeneralNotes,
        GeneralAttachments,
    };
    Source source;
    int code = 0;               // the field code of the hits (the first, for two-code queries)
    QString column{};           // for the field queries
    qint64 entityType = 0;      // for the annotation queries
    bool operator==(const Query &) const = default;
};

// The queries of one group, whose hits are sorted together.
struct Group {
    SearchHitOrder::Group order;
    std::vector<Query> queries;
};

// The groups to run for the ticked boxes, in order: loglines, beats, the
// kinds (characters, locations, things, relationships, scene cards, set-ups,
// pay-offs) with their ticked field groups, general notes, general
// attachments. A kind without a ticked field group runs no query.
std::vector<Group> sequence(const Options &options);

// The placement of the scene cards searched: 0 any (both boxes), 1 on the
// board, 2 in the holding area.
qint64 onBoardFlag(const Options &options);

// Runs the sequence for the criteria and answers its hits in order. A query
// that cannot run, or a found record that cannot be read, is logged by its
// family; the run goes on, and *ok is false: the hits answered are not all
// there are.
SearchResults find(const Scope &scope, const QString &criteria, const Options &options,
                   bool *ok = nullptr);

} // namespace SearchFind
