#pragma once

#include <QString>

#include <optional>
#include <vector>

// What a search hit's field code says (searchFieldCodes.def): the kind of
// object the hit stands for, how the text is held, and which record and text
// column Replace All edits. Sorting, replacing and showing a hit decide by
// these, never by a code written elsewhere.
namespace SearchFieldCodes {

enum class Kind {
    Logline,
    Beat,
    Character,
    Location,
    Thing,
    Relationship,
    SceneCard,
    Setup,
    Payoff,
    GeneralAttachment,
    GeneralNote,
};

// The object's own field, a member (of a relationship or a scene), or one of
// the annotation families.
enum class Family {
    Own,
    Member,
    Facts,
    Tracking,
    BoardCardNote,
    BoardCardTracking,
    Notes,
    Attachments,
};

// The record Replace All edits: none (the hit is passed over), the main
// object, the sub object, or the scene card that the main object (a board
// card) shows.
enum class Target { None, Main, Sub, SceneCard };

struct Field {
    int code = 0;
    Kind kind = Kind::Logline;
    Family family = Family::Own;
    Target target = Target::None;
    const char *column = "";    // of the target's table; "" without a target
};

// The row of a code; none for a code no search makes.
std::optional<Field> fieldFor(int code);

// The rows of a kind in a family, in code order.
std::vector<Field> fieldsOf(Kind kind, Family family);

// The first code of a kind in a family (the name or title for Own); none
// where the kind has no such hits (scene cards have no facts or tracking).
std::optional<int> codeFor(Kind kind, Family family);

} // namespace SearchFieldCodes
