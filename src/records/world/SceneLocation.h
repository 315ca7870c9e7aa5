#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblSceneLocation: a place where scenes happen, listed in the order
// the writer sets. The queries take every live location of the file.
class SceneLocation final : public ColumnUpdatable<SceneLocationRecord>
{
public:
    // -1, 0 or 1 by SortOrder alone.
    int sortSceneLocationsBySortOrder(const SceneLocation &other) const;
    // -1, 0 or 1 by title, ignoring letter case.
    int sortSceneLocationsByTitle(const SceneLocation &other) const;

    // Whether a live location other than sceneLocationUUID has the title,
    // compared without regard to case. No when the rows cannot be read.
    static bool sceneLocationTitleExistsExceptForSceneLocationUUID(
        Story &story, const QString &title, const QString &sceneLocationUUID);
    // The highest SortOrder of the live locations; 0 for none.
    static qint64 maxSortOrderForSceneLocation(Story &story);
    static bool anySceneLocations(Story &story);
    // The live location with the title, compared without regard to case, with
    // held by the handed-back handle; empty when there is none.
    static Retained<SceneLocation> retainSceneLocationForTitle(Story &story,
                                                                      const QString &title);
    // The live locations whose column fieldName (a text column of
    // tblSceneLocation, checked) matches the criteria; see
    // Character::searchCharacterField.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchSceneLocationField(Story &story, qint32 searchField,
                                                  const QString &fieldName, const QString &criteria,
                                                  qint32 matching, bool matchCase,
                                                  Story *resultStory, bool *ok = nullptr);

    // Soft-deletes the location and every live row that names it (notes,
    // attachment links, facts, tracking entries, board entities, relationship
    // memberships, set-up and pay-off links) under deleteGroupUUID, and clears
    // the location of the live scene cards that name it, saving each with the
    // context: one transaction. False, with nothing written, for an empty key
    // or one of no live location and when a step failed.
    static bool deleteSceneLocation(Story &story, const QString &sceneLocationUUID,
                                    const QString &deleteGroupUUID, ChangeContext &context);
};
