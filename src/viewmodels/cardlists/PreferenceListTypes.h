#pragma once

#include <QString>

// The forty pick lists that the preference windows keep, by list type code
// (1 to 40; 3 names no list). Each list exists in the master file and in every
// project; a project item and its master copy share one UUID.
namespace PreferenceListTypes {

// The pair of record classes a list type shows (project class, master class).
enum class Family {
    None,
    CharacterType,
    RelationshipType,
    EntityFactTopic,
    EntityTrackingType,
    EntityNoteType,
    EntityAttachmentType,
    Act,
    ColorCode,
    SequenceType,
    BoardLabelType,
    NoteType,
    AttachmentType,
    RelationshipMemberType,
};

// The colour wells a row of the list shows.
enum class Wells {
    None,
    One,            // the indicator colour (types 1, 2) or the fill colour (33), headed "COLOR"
    FillAndText,
};

struct ListType {
    int code = 0;
    Family family = Family::None;
    const char *titleKey = "";  // the heading the preference window shows
    int entityType = 0;         // the entity type of the entity-typed lists, 0 none
    Wells wells = Wells::None;
};

// The list type of a code; nullptr for 3 and every code outside 1 to 40.
const ListType *listType(int code);

// The colours a new item of the list takes, set on the new record; the
// others keep their class's defaults.
struct NewColors {
    bool fill = false;          // "255|255|255|255"
    bool text = false;          // "0|0|0|255"
};
NewColors newItemColors(int code, bool master);

// What the master copy of a new project item takes of the colours.
enum class CopiedColors {
    None,
    FillAndText,                // the project record's fill and text colours
    Fill,                       // the project record's fill colour
    WhiteAndBlack,              // fill "255|255|255|255" and text "0|0|0|255"
};
CopiedColors masterCopyColors(int code);

} // namespace PreferenceListTypes
