/*
 * Runs ToolbarDrops::questionFor over a table of dropped strings and compares the question it
 * returns, or the absence of one, with the one expected. A fake record source answers by kind and
 * key from two hashes, which the test fills before the loop starts, so the rows need no project
 * file. Each row brings its own target, dropped string and story file type, but the records are
 * shared, so changing one entry can alter the outcome of several rows.
 */
#include "viewmodels/fullviews/ToolbarDrops.h"
#include "platform/StringTable.h"

#include <QHash>

#include <gtest/gtest.h>

using ToolbarDrops::Question;

namespace {

// Both keys are used under several kinds, and the kind in front of the key tells the records
// apart: kOther has a BoardEntity code but no Character name.
const QString kUuid = QStringLiteral("0B6A9A3E-57C1-4F7E-9D40-1C2B3A4D5E6F");
const QString kOther = QStringLiteral("5F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");

// Records by kind and key: names of the world objects, codes of the links.
class FakeRecords final : public ToolbarDrops::Records
{
public:
    // A missing entry gives nullopt, while a stored empty name comes back as an empty string; the
    // row of the member not chosen yet depends on that difference.
    std::optional<QString> name(const QString &kind, const QString &uuid) const override
    {
        const auto found = names.find(kind + uuid);
        return found == names.end() ? std::nullopt : std::optional<QString>(*found);
    }
    // Zero is a real code, as for the sequence in the holding area, so absence has to be nullopt
    // and not 0.
    std::optional<qint64> code(const QString &kind, const QString &uuid) const override
    {
        const auto found = codes.find(kind + uuid);
        return found == codes.end() ? std::nullopt : std::optional<qint64>(*found);
    }
    QHash<QString, QString> names;
    QHash<QString, qint64> codes;
};

QString sure(const QString &name)
{
    return localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE")) + " " + name + "?";
}

// Titles and buttons are expected as string-table keys, whereas the question's text is expected
// already localized.
const QStringList kYesNo = {"YES", "NO"};
const QStringList kRemoveDelete = {"REMOVE", "DELETE", "CANCEL"};

} // namespace

TEST(ToolbarDrops, EachDroppedKindAsksItsQuestion)
{
    FakeRecords records;
    records.names["Character" + kUuid] = "Ann";
    records.names["Setup" + kUuid] = "The gun";
    // The code decides the wording for a board card: 7 expects the scene card's question, 1 the
    // general one.
    records.codes["BoardEntity" + kUuid] = 7;
    records.codes["BoardEntity" + kOther] = 1;
    // 1 expects the three-button question of a sequence on the board, 0 the Yes/No question of one
    // in the holding area.
    records.codes["BoardSequence" + kUuid] = 1;
    records.codes["BoardSequence" + kOther] = 0;
    records.codes["EntityAttachment" + kUuid] = 3;
    records.codes["RelationshipMember" + kUuid] = 1;
    records.names["RelationshipMember" + kUuid] = "Ann";
    records.codes["RelationshipMember" + kOther] = 2;
    records.names["RelationshipMember" + kOther] = "";

    // No record is stored under this kind, and the expected question carries back the whole
    // string, where the other questions carry only a UUID.
    const QString relationshipRow = "DeleteRelationshipEntityOfType:" + kUuid + ":" + kOther + ":3:4";
    // Unlike the named member's text, no space is added after the opening words here; the
    // comparison is exact, so spacing counts.
    const QString locationMember = localizedString("AREYOUSUREYOUWANTTODELETE")
                                   + localizedString("THISLOCATION") + " "
                                   + localizedString("FROMTHERELATIONSHIP") + "?";
    const struct {
        const char *name;
        // The same BoardEntity string asks about deletion on 1 and about moving to the holding
        // area on 2; a character row asks nothing on 2 or 3.
        int target;
        // A kind, a key and sometimes further parts, split by colons. A bare kind, a key that is
        // no UUID, or a relationship row cut after its first key expects no question.
        QString dropped;
        // Varied only for the StoryGroupStory rows: 2 expects the episode question, 4 the chapter
        // question and 1 none.
        qint64 storyFileType;
        std::optional<Question> question;
    } kCases[] = {
        {"character row", 1, "Character:" + kUuid + ":2", 1,
         Question{QuestionId::deleteCharacter, "DELETECHARACTER", sure("Ann"), kYesNo, kUuid}},
        {"set-up row", 1, "Setup:" + kUuid + ":0", 1,
         Question{QuestionId::deleteSetup, "DELETESETUP", sure("The gun"), kYesNo, kUuid}},
        {"a character no longer live", 1, "Character:" + kOther + ":0", 1, std::nullopt},
        {"a scene's board card", 1, "BoardEntity:" + kUuid, 1,
         Question{QuestionId::deleteSceneCardBoardEntity, "DELETEBOARDENTITYTITLE",
                  localizedString("DELETESCENECARD"), kYesNo, kUuid}},
        {"a character's board card", 1, "BoardEntity:" + kOther, 1,
         Question{QuestionId::deleteBoardEntity, "DELETEBOARDENTITYTITLE",
                  localizedString("DELETEBOARDENTITY"), kYesNo, kOther}},
        {"a sequence on the board", 1, "BoardSequence:" + kUuid, 1,
         Question{QuestionId::deleteBoardSequence, "DELETEBOARDSEQUENCETITLE",
                  localizedString("DELETEBOARDSEQUENCE"),
                  {"DELETESEQUENCESCENESONBOARD", "DELETESEQUENCESCENESTOBLOTBOX", "CANCEL"}, kUuid}},
        {"a sequence in the holding area", 1, "BoardSequence:" + kOther, 1,
         Question{QuestionId::deleteBoardSequenceFromBlotbox, "DELETEBOARDSEQUENCETITLE",
                  localizedString("DELETESEQUENCEFROMBLOTBOX"), kYesNo, kOther}},
        {"a thing's relationship row", 1, relationshipRow, 1,
         Question{QuestionId::deleteRelationshipEntityOfType, "DELETERELATIONSHIP",
                  localizedString("DELETETHINGRELATIONSHIP"), kRemoveDelete, relationshipRow}},
        {"a thing's attachment link", 1, "EntityAttachment:" + kUuid + ":1", 1,
         Question{QuestionId::deleteEntityAttachment, "DELETEENTITYATTACHMENT",
                  localizedString("DELETETHINGATTACHMENT"), kRemoveDelete, kUuid}},
        {"a member named", 1, "RelationshipMember:" + kUuid + ":0", 1,
         Question{QuestionId::deleteRelationshipMember, "DELETERELATIONSHIPMEMBER",
                  localizedString("AREYOUSUREYOUWANTTODELETE") + " Ann "
                      + localizedString("FROMTHERELATIONSHIP") + "?",
                  kYesNo, kUuid}},
        {"a member not chosen yet", 1, "RelationshipMember:" + kOther + ":0", 1,
         Question{QuestionId::deleteRelationshipMember, "DELETERELATIONSHIPMEMBER", locationMember, kYesNo,
                  kOther}},
        {"a general note", 1, "Note:" + kUuid + ":filler", 1,
         Question{QuestionId::deleteNote, "DELETENOTETITLE", localizedString("DELETENOTE"), kYesNo, kUuid}},
        {"an episode of a series", 1, "StoryGroupStory:" + kUuid + ":1", 2,
         Question{QuestionId::deleteStoryGroupStory, "DELETETVEPISODETITLE",
                  localizedString("DELETETVEPISODE"), kYesNo, kUuid}},
        {"a chapter", 1, "StoryGroupStory:" + kUuid + ":1", 4,
         Question{QuestionId::deleteStoryGroupStory, "DELETEBOOKCHAPTERTITLE",
                  localizedString("DELETEBOOKCHAPTER"), kYesNo, kUuid}},
        {"a member story of a single story", 1, "StoryGroupStory:" + kUuid + ":1", 1, std::nullopt},
        {"a card on the holding-area item", 2, "BoardEntity:" + kUuid, 1,
         Question{QuestionId::boardEntityToBlotbox, "MOVETOBLOTBOX", localizedString("MOVEENTITYTOBLOTBOX"),
                  kYesNo, kUuid}},
        {"a character row on the holding-area item", 2, "Character:" + kUuid + ":2", 1,
         std::nullopt},
        {"another target", 3, "Character:" + kUuid + ":2", 1, std::nullopt},
        {"plain text", 1, "Character", 1, std::nullopt},
        {"a key that is no UUID", 1, "Character:Ann:2", 1, std::nullopt},
        {"an unknown kind", 1, "Beat:" + kUuid + ":0", 1, std::nullopt},
        {"a relationship row without its entity", 1, "DeleteRelationshipEntityOfType:" + kUuid, 1,
         std::nullopt},
    };
    for (const auto &c : kCases) {
        // Names the row in a failure message; EXPECT_EQ does not end the loop, so one run reports
        // every row that differs.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolbarDrops::questionFor(c.target, c.dropped, records, c.storyFileType),
                  c.question);
    }
}
