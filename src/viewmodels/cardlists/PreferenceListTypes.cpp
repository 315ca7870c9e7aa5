/*
 * Maps a list type code to its fixed properties and to the colours that new items and their master
 * copies take. A single constant table, indexed directly by code, answers listType(), while the
 * two colour functions decide by code alone and don't consult the table. The colour rules are
 * therefore separate from the wells column, and a change to one leaves the other as it was.
 * Nothing here holds changing state, so calls may come in any order.
 */
#include "PreferenceListTypes.h"

#include <array>

namespace PreferenceListTypes {

namespace {

using F = Family;
using W = Wells;

// One row per code, 0 to 40; codes 0 and 3 name no list.
constexpr std::array<ListType, 41> kTypes{{
    {0, F::None, "", 0, W::None},
    {1, F::CharacterType, "CHARACTERTYPES", 0, W::One},
    {2, F::RelationshipType, "RELATIONSHIPTYPES", 0, W::One},
    {3, F::None, "", 0, W::None},
    {4, F::EntityFactTopic, "CHARACTERFACTTYPES", 1, W::FillAndText},
    {5, F::EntityFactTopic, "LOCATIONFACTTYPES", 2, W::FillAndText},
    {6, F::EntityFactTopic, "THINGFACTTYPES", 3, W::FillAndText},
    {7, F::EntityFactTopic, "RELATIONSHIPFACTTYPES", 4, W::FillAndText},
    {8, F::EntityFactTopic, "SETUPFACTTYPES", 5, W::FillAndText},
    {9, F::EntityFactTopic, "PAYOFFFACTTYPES", 6, W::FillAndText},
    {10, F::EntityTrackingType, "CHARACTERTRACKINGTYPES", 1, W::FillAndText},
    {11, F::EntityTrackingType, "LOCATIONTRACKINGTYPES", 2, W::FillAndText},
    {12, F::EntityTrackingType, "THINGTRACKINGTYPES", 3, W::FillAndText},
    {13, F::EntityTrackingType, "RELATIONSHIPTRACKINGTYPES", 4, W::FillAndText},
    {14, F::EntityTrackingType, "SETUPTRACKINGTYPES", 5, W::FillAndText},
    {15, F::EntityTrackingType, "PAYOFFTRACKINGTYPES", 6, W::FillAndText},
    {16, F::EntityNoteType, "BEATNOTETYPES", 8, W::FillAndText},
    {17, F::EntityNoteType, "SCENENOTETYPES", 7, W::FillAndText},
    {18, F::EntityNoteType, "CHARACTERNOTETYPES", 1, W::FillAndText},
    {19, F::EntityNoteType, "LOCATIONNOTETYPES", 2, W::FillAndText},
    {20, F::EntityNoteType, "THINGNOTETYPES", 3, W::FillAndText},
    {21, F::EntityNoteType, "RELATIONSHIPNOTETYPES", 4, W::FillAndText},
    {22, F::EntityNoteType, "SETUPNOTETYPES", 5, W::FillAndText},
    {23, F::EntityNoteType, "PAYOFFNOTETYPES", 6, W::FillAndText},
    {24, F::EntityAttachmentType, "BEATATTACHMENTTYPES", 8, W::FillAndText},
    {25, F::EntityAttachmentType, "SCENEATTACHMENTTYPES", 7, W::FillAndText},
    {26, F::EntityAttachmentType, "CHARACTERATTACHMENTTYPES", 1, W::FillAndText},
    {27, F::EntityAttachmentType, "LOCATIONATTACHMENTTYPES", 2, W::FillAndText},
    {28, F::EntityAttachmentType, "THINGATTACHMENTTYPES", 3, W::FillAndText},
    {29, F::EntityAttachmentType, "RELATIONSHIPATTACHMENTTYPES", 4, W::FillAndText},
    {30, F::EntityAttachmentType, "SETUPATTACHMENTTYPES", 5, W::FillAndText},
    {31, F::EntityAttachmentType, "PAYOFFATTACHMENTTYPES", 6, W::FillAndText},
    {32, F::Act, "ACTS", 0, W::None},
    {33, F::ColorCode, "SCENECOLORCODES", 0, W::One},
    {34, F::SequenceType, "SEQUENCETYPES", 0, W::FillAndText},
    {35, F::BoardLabelType, "LABELTYPES", 0, W::FillAndText},
    {36, F::NoteType, "NOTETYPES", 0, W::FillAndText},
    {37, F::AttachmentType, "ATTACHMENTTYPES", 0, W::FillAndText},
    {38, F::RelationshipMemberType, "RELATIONSHIPMEMBERTYPESCHARACTERS", 1, W::None},
    {39, F::RelationshipMemberType, "RELATIONSHIPMEMBERTYPESLOCATIONS", 2, W::None},
    {40, F::RelationshipMemberType, "RELATIONSHIPMEMBERTYPESTHINGS", 3, W::None},
}};

// The codes whose items take fill and text colours in both the project and the master file. Code
// 37 also shows both wells in the table but is left out here, because its project items and master
// copies follow rules of their own below.
bool takesFillAndText(int code)
{
    return (code >= 4 && code <= 31) || code == 34 || code == 35 || code == 36;
}

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and callers don't
// own it.
const ListType *listType(int code)
{
    // The range is tested before the table is indexed. Code 3 passes the range test and is turned
    // away by its empty family.
    if (code < 1 || code > 40 || kTypes[std::size_t(code)].family == Family::None)
        return nullptr;
    // The code is the index, so a row must stay at the position its code names; inserting one in
    // the middle would shift every later list.
    return &kTypes[std::size_t(code)];
}

NewColors newItemColors(int code, bool master)
{
    // Code 37 gets both colours only in the master file; for a project it falls through to the
    // class defaults.
    if (takesFillAndText(code) || (master && code == 37))
        return {true, true};
    // A new master item of code 33 gets a fill and no text colour; a new project item of the same
    // list gets neither.
    if (master && code == 33)
        return {true, false};
    return {};
}

CopiedColors masterCopyColors(int code)
{
    // Unlike newItemColors(), no master flag is needed, since the copy is always a master record.
    if (takesFillAndText(code))
        return CopiedColors::FillAndText;
    if (code == 33)
        return CopiedColors::Fill;
    // The copy takes fixed colours here instead of the project record's, the same pair that a new
    // master item of this list gets.
    if (code == 37)
        return CopiedColors::WhiteAndBlack;
    return CopiedColors::None;
}

} // namespace PreferenceListTypes
