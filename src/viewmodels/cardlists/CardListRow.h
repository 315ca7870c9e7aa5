#pragma once

#include <QString>

#include <memory>

class BaseDatabaseObject;

// The kind of widget that shows a row of a card list. One card class per kind
// serves the lists and the board.
enum class CardRowKind {
    Divider,            // the heading of a group: a type, or a fixed heading
    BeatStyle,          // a beat, set-up or pay-off
    Image,              // a character, location, thing or relationship
    RelationshipList,   // a relationship in the list of one object's relationships
    StoryGroupStory,    // a member story of a story group
    BoardObject,        // a card, sequence or label of a board (heightVariant: its kind)
    Annotation,         // a note, fact or tracking entry of one object
    SetupPayoffList,    // a set-up or pay-off in the list of one object's set-ups and pay-offs
    ColorCode,          // a scene colour code in the plain list of the project's codes
};

// What a divider row heads.
enum class DividerKind {
    None,
    CharacterType,
    RelationshipType,
    LocationsHeader,
    ThingsHeader,
    SetupsHeader,
    PayoffsHeader,
    BoardAct,           // the headers of a board's rows: its acts and board sections,
    BoardSection,       // or its story groups and member stories
    BoardStoryGroup,
    BoardStory,
    EntityNoteType,     // the types of one object's notes, facts, tracking entries
    EntityFactTopic,    // and attachments
    EntityTrackingType,
    EntityAttachmentType,
    Board,              // a board holding a scene card, in the scene's set-ups and pay-offs
};

// One row of a card list, widget-free. The record is a plain reference: the
// list model holds the one retained count of every record it shows, so a row
// copied into a widget pins nothing.
struct CardListRow {
    CardRowKind kind = CardRowKind::Divider;
    DividerKind divider = DividerKind::None;
    // The record class of record ("Character", "CharacterType", "Beat", ...);
    // "HEADER" for the fixed headings, which carry no record.
    QString recordClass;
    QString uuid;
    // The record the row shows: the object, the type of a type divider, none
    // for a fixed heading.
    std::shared_ptr<BaseDatabaseObject> record;
    // Beats only: the beat-sheet section the beat lies in, or none.
    std::shared_ptr<BaseDatabaseObject> section;
    // Rows of one kind whose heights differ carry different variants; the
    // view caches heights per kind, variant, width and zoom.
    int heightVariant = 0;
    // Dividers: whether the add button is shown (it adds an object of the
    // headed kind).
    bool canAdd = false;
    // Filter check boxes: whether the row is ticked. The list keeps the
    // ticks in its rows, so a reused row widget shows the row's own.
    bool checked = false;

    bool isDivider() const { return kind == CardRowKind::Divider; }
    // The title the row shows: the object's name or title, a heading's text.
    QString title() const;
};
