#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"
#include "records/ColumnUpdate.h"

class Story;

// A row of tblSceneCard: one scene of a story, with its heading, location,
// texts, story-time dates ("MM/dd/yyyy HH:mm:ss" in the record, "" for none)
// and six colour slots. Its characters, things and relationships are link
// rows; its order on a board comes from its board entities.
class SceneCard final : public CopyableRecord<ColumnUpdatable<SceneCardRecord>>
{
public:
    // The key of the card this record was copied from; never stored.
    QString copiedFromSceneCardUUID() const { return m_copiedFromSceneCardUUID; }
    void setCopiedFromSceneCardUUID(const QString &uuid) { m_copiedFromSceneCardUUID = uuid; }

    // Copies every column of the source but DeletedFlag, its key included,
    // through the setters (so that each changed column is dirty), and notes the
    // source's key in copiedFromSceneCardUUID. The caller gives the copy a key
    // of its own when it inserts it.
    void copyFromSceneCard(const SceneCard &source);

    // The first live card of the beat, not retained; nullptr when there is
    // none or the rows could not be read (*ok then false).
    static std::shared_ptr<SceneCard> getSceneCardForBeatUUID(Story &story,
                                                              const QString &beatUUID,
                                                              bool *ok = nullptr);
    // The live cards of a location or of a story, in no set order; false when
    // the rows could not be read.
    static bool retainSceneCardsForSceneLocationUUIDIntoItems(Story &story,
                                                              const QString &sceneLocationUUID,
                                                              RecordList<SceneCard> &items);
    static bool retainSceneCardsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                      RecordList<SceneCard> &items);

    // The scene's characters, things or relationships in their list order, one
    // a line: the name, then ": " and a description when there is one (the
    // link's own for characters, the thing's or relationship's for the
    // others); "" for a scene without any.
    static QString charactersDescriptionForScene(Story &story, const QString &sceneCardUUID);
    static QString thingsDescriptionForScene(Story &story, const QString &sceneCardUUID);
    static QString relationshipsDescriptionForScene(Story &story, const QString &sceneCardUUID);

    // Soft-deletes the card with what hangs from it, under deleteGroupUUID and
    // in one transaction: the card, its board entities with their sequence
    // links (the board entities attached to them are detached and saved), its
    // character, thing and relationship links, its notes and attachment links.
    // Script versions, set-up and pay-off links of the board entities, facts
    // and tracking entries stay. False, with nothing written, for an empty key
    // or one of no live card and when a step failed.
    static bool deleteSceneCard(Story &story, const QString &sceneCardUUID,
                                const QString &deleteGroupUUID, ChangeContext &context);

private:
    QString m_copiedFromSceneCardUUID;
};
