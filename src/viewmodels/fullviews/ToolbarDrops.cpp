/*
 * Turns a string dropped on the trash or the holding area into the question to ask before acting
 * on it. questionFor splits the string at its colons, requires a UUID in the second part and then
 * hands over to trashQuestion or, for the holding area, deals with board cards and sequences
 * itself. Both learn about the object through name and code, which StoryRecords answers from a
 * project: a title, or a number such as the entity type. Where such a check finds no live record,
 * no question is asked. Nothing is deleted or moved here.
 */
#include "ToolbarDrops.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityAttachment.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <QUuid>

namespace ToolbarDrops {

namespace {

// The message key at code - 1 of the list; "" outside it.
QString keyByCode(std::optional<qint64> code, std::initializer_list<const char *> keys)
{
    // Codes count from 1, so code 2 of three keys picks keys.begin()[1]. The empty optional has to
    // be ruled out before *code is read.
    if (!code || *code < 1 || *code > qint64(keys.size()))
        return QString();
    return QString::fromLatin1(keys.begin()[*code - 1]);
}

QString text(const QString &key)
{
    // An empty key is not looked up, so a code outside its list ends as an empty message.
    return key.isEmpty() ? QString() : localizedString(key);
}

QString sureToDelete(const QString &name)
{
    // Both values go into one arg call, which fills them in a single pass: a name that itself
    // contains "%1" is kept as typed.
    return QStringLiteral("%1 %2?").arg(localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE")), name);
}

// The story-world and set-up rows, asked by name.
const struct {
    // Compared, case included, with the first part of the dropped string; the id beside it then
    // picks the title and the buttons.
    const char *kind;
    QuestionId id;
} kNamedKinds[] = {
    {"Character", QuestionId::deleteCharacter},
    {"SceneLocation", QuestionId::deleteLocation},
    {"Thing", QuestionId::deleteThing},
    {"Relationship", QuestionId::deleteRelationship},
    {"Setup", QuestionId::deleteSetup},
    {"Payoff", QuestionId::deletePayoff},
};

// The rows with a fixed message.
const struct {
    const char *kind;
    QuestionId id;
} kFixedKinds[] = {
    {"EntityNote", QuestionId::deleteEntityNote},
    {"Attachment", QuestionId::deleteAttachment},
    {"Note", QuestionId::deleteNote},
    {"EntityFact", QuestionId::deleteEntityFact},
    {"EntityTracking", QuestionId::deleteEntityTracking},
    {"BoardEntitySetup", QuestionId::deleteBoardEntitySetup},
    {"BoardEntityPayoff", QuestionId::deleteBoardEntityPayoff},
    {"BoardLabel", QuestionId::deleteBoardLabel},
    {"SceneCardCharacter", QuestionId::deleteSceneCardCharacter},
    {"SceneCardThing", QuestionId::deleteSceneCardThing},
    {"SceneCardRelationship", QuestionId::deleteSceneCardRelationship},
    {"RelationshipMemberConflict", QuestionId::deleteRelationshipMemberConflict},
};

bool isUuid(const QString &text)
{
    // fromString gives a null QUuid for text it cannot parse.
    return !QUuid::fromString(text).isNull();
}

// The question of the row, with its title and buttons (titleKey: the one the
// question chose instead).
Question make(QuestionId id, const QString &message, const QString &info,
              const char *titleKey = nullptr)
{
    // info is passed on as given: a UUID, or for an entity of a relationship the whole dropped
    // string.
    return {id, QString::fromLatin1(titleKey ? titleKey : questionRow(id).titleKey), message,
            questionButtonKeys(id), info};
}

// The message of the row's own key.
QString rowMessage(QuestionId id)
{
    return text(QString::fromLatin1(questionRow(id).messageKey));
}

std::optional<Question> memberQuestion(const QString &uuid, const Records &records)
{
    // code decides whether there is a question, as it gives no value for a member that is not
    // live. The name fetched below only affects the wording.
    const std::optional<qint64> type = records.code(QStringLiteral("RelationshipMember"), uuid);
    if (!type)
        return std::nullopt;
    QString message = localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE"));
    const std::optional<QString> entity = records.name(QStringLiteral("RelationshipMember"), uuid);
    // In the order of the entity types 1 to 3, since the type less 1 is the index. The range test
    // below keeps that index inside the array; a member of another type gets the message without a
    // name.
    const char *unchosen[] = {"THISCHARACTER", "THISLOCATION", "THISTHING"};
    if (*type >= 1 && *type <= 3) {
        if (entity && !entity->isEmpty())
            message += QStringLiteral(" %1").arg(*entity);
        else
            message += localizedString(QString::fromLatin1(unchosen[*type - 1]));
    }
    message += QStringLiteral(" %1?").arg(localizedString(QStringLiteral("FROMTHERELATIONSHIP")));
    return make(QuestionId::deleteRelationshipMember, message, uuid);
}

// Expects at least two parts with a UUID in the second, which questionFor has checked; parts[2]
// and parts[3] may be missing, so the size is tested before they are read. Kinds are tried in
// turn, and the first match returns.
std::optional<Question> trashQuestion(const QStringList &parts, const QString &dropped,
                                      const Records &records, qint64 storyFileType)
{
    const QString &kind = parts[0];
    const QString &uuid = parts[1];
    for (const auto &row : kNamedKinds) {
        if (kind != QLatin1String(row.kind))
            continue;
        const std::optional<QString> name = records.name(kind, uuid);
        // An object that is gone has nothing left to ask about.
        if (!name)
            return std::nullopt;
        return make(row.id, sureToDelete(*name), uuid);
    }
    // These rows ask the records nothing: the question comes whether or not the object still
    // exists.
    for (const auto &row : kFixedKinds) {
        if (kind != QLatin1String(row.kind))
            continue;
        // The conflict row puts its message together from two texts; the others use the key of
        // their question row.
        const QString message = row.id != QuestionId::deleteRelationshipMemberConflict
            ? rowMessage(row.id)
            : QStringLiteral("%1 %2").arg(localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE")),
                                          localizedString(QStringLiteral("THISCONFLICTRESOLUTION")));
        return make(row.id, message, uuid);
    }
    if (kind == QLatin1String("DeleteRelationshipEntityOfType")) {
        // relationship, entity, entity type, row
        if (parts.size() < 4 || !isUuid(parts[2]))
            return std::nullopt;
        // toLongLong gives 0 for text that is no number, and 0 names no key.
        const QString key = keyByCode(parts[3].toLongLong(),
                                      {"DELETECHARACTERRELATIONSHIP",
                                       "DELETESCENELOCATIONRELATIONSHIP", "DELETETHINGRELATIONSHIP"});
        // Passes the whole string as info because one UUID would not tell which entity of which
        // relationship is meant.
        return make(QuestionId::deleteRelationshipEntityOfType, text(key), dropped);
    }
    // Shared by the three link kinds, where the record's entity type picks the wording: type 2 of
    // a SetupEntity gives REMOVESETUPLOCATION. The order of the keys must therefore follow the
    // type numbers.
    const auto byLinkType = [&](QuestionId id,
                                std::initializer_list<const char *> keys) -> std::optional<Question> {
        const std::optional<qint64> type = records.code(kind, uuid);
        if (!type)
            return std::nullopt;
        return make(id, text(keyByCode(type, keys)), uuid);
    };
    if (kind == QLatin1String("EntityAttachment"))
        return byLinkType(QuestionId::deleteEntityAttachment,
                          {"DELETECHARACTERATTACHMENT", "DELETELOCATIONATTACHMENT",
                           "DELETETHINGATTACHMENT", "DELETERELATIONSHIPATTACHMENT",
                           "DELETESETUPATTACHMENT", "DELETEPAYOFFATTACHMENT",
                           "DELETESCENECARDATTACHMENT"});
    if (kind == QLatin1String("SetupEntity"))
        return byLinkType(QuestionId::deleteSetupEntity,
                          {"REMOVESETUPCHARACTER", "REMOVESETUPLOCATION", "REMOVESETUPTHING",
                           "REMOVESETUPRELATIONSHIP"});
    if (kind == QLatin1String("PayoffEntity"))
        return byLinkType(QuestionId::deletePayoffEntity,
                          {"REMOVEPAYOFFCHARACTER", "REMOVEPAYOFFLOCATION", "REMOVEPAYOFFTHING",
                           "REMOVEPAYOFFRELATIONSHIP"});
    if (kind == QLatin1String("RelationshipMember"))
        return memberQuestion(uuid, records);
    if (kind == QLatin1String("BoardEntity")) {
        const std::optional<qint64> type = records.code(kind, uuid);
        if (!type)
            return std::nullopt;
        // A placement of entity type 7, a scene card, has a question of its own.
        const QuestionId id =
            *type == 7 ? QuestionId::deleteSceneCardBoardEntity : QuestionId::deleteBoardEntity;
        return make(id, rowMessage(id), uuid);
    }
    if (kind == QLatin1String("BoardSequence")) {
        // For a sequence, code gives the on-board flag and not an entity type; a value other than
        // 1 takes the Blotbox question.
        const std::optional<qint64> onBoard = records.code(kind, uuid);
        if (!onBoard)
            return std::nullopt;
        const QuestionId id = *onBoard == 1 ? QuestionId::deleteBoardSequence
                                            : QuestionId::deleteBoardSequenceFromBlotbox;
        return make(id, rowMessage(id), uuid);
    }
    if (kind == QLatin1String("StoryGroupStory")) {
        static const char *const kTitles[] = {"DELETETVEPISODETITLE", "DELETESERIESMOVIEBOOKTITLE",
                                              "DELETEBOOKCHAPTERTITLE"};
        static const char *const kMessages[] = {"DELETETVEPISODE", "DELETESERIESMOVIEBOOK",
                                                "DELETEBOOKCHAPTER"};
        // The file type less 2 indexes both tables, so it must be within 2 to 4 before either is
        // read: type 3 gives DELETESERIESMOVIEBOOKTITLE and DELETESERIESMOVIEBOOK.
        if (storyFileType < 2 || storyFileType > 4)
            return std::nullopt;
        return make(QuestionId::deleteStoryGroupStory,
                    text(QString::fromLatin1(kMessages[storyFileType - 2])), uuid,
                    kTitles[storyFileType - 2]);
    }
    const bool setupKind = kind == QLatin1String("DeleteSetupEntityOfType");
    if (setupKind || kind == QLatin1String("DeletePayoffEntityOfType")) {
        // The fourth part is read only when present; otherwise type stays empty, which keyByCode
        // accepts.
        const std::optional<qint64> type =
            parts.size() > 3 ? std::optional<qint64>(parts[3].toLongLong()) : std::nullopt;
        const QString key = setupKind
            ? keyByCode(type, {"DELETECHARACTERSETUP", "DELETESCENELOCATIONSETUP",
                               "DELETETHINGSETUP", "DELETERELATIONSHIPSETUP"})
            : keyByCode(type, {"DELETECHARACTERPAYOFF", "DELETELOCATIONPAYOFF",
                               "DELETETHINGPAYOFF", "DELETERELATIONSHIPPAYOFF"});
        return make(setupKind ? QuestionId::deleteSetupEntityOfType
                              : QuestionId::deletePayoffEntityOfType,
                    text(key), uuid);
    }
    // An unknown kind is no error: the drop gets no question.
    return std::nullopt;
}

template <class T>
std::shared_ptr<T> live(Story &project, const QString &uuid)
{
    // The flag is tested as well because a record can be found and yet be marked deleted.
    std::shared_ptr<T> record = records<T>(project).getForUUID(uuid);
    return record && record->deletedFlag() == 0 ? record : nullptr;
}

template <class T, class Read>
std::optional<QString> nameOf(Story &project, const QString &uuid, Read read)
{
    // The two outcomes must stay apart: no value stands for no live record, an empty string for a
    // live record without a name.
    const std::shared_ptr<T> record = live<T>(project, uuid);
    return record ? std::optional<QString>(read(*record)) : std::nullopt;
}

} // namespace

std::optional<Question> questionFor(int target, const QString &dropped, const Records &records,
                                    qint64 storyFileType)
{
    // "Setup", a colon and a UUID give two parts; some kinds bring two more.
    const QStringList parts = dropped.split(QLatin1Char(':'));
    if (parts.size() < 2 || !isUuid(parts[1]))
        return std::nullopt;            // no object string of ours
    if (target == Trash)
        return trashQuestion(parts, dropped, records, storyFileType);
    if (target != HoldingArea)
        return std::nullopt;
    const QString &kind = parts[0];
    const bool card = kind == QLatin1String("BoardEntity");
    if (!card && kind != QLatin1String("BoardSequence"))
        return std::nullopt;
    // Only whether there is a code matters here, not its value: it shows that the object is live.
    if (!records.code(kind, parts[1]))
        return std::nullopt;
    const QuestionId id = card ? QuestionId::boardEntityToBlotbox : QuestionId::boardSequenceToBlotbox;
    return make(id, rowMessage(id), parts[1]);
}

std::optional<QString> StoryRecords::name(const QString &kind, const QString &uuid) const
{
    Story &p = m_project;
    if (kind == QLatin1String("Character"))
        return nameOf<Character>(p, uuid, [](const Character &r) { return r.characterName(); });
    if (kind == QLatin1String("SceneLocation"))
        return nameOf<SceneLocation>(p, uuid, [](const SceneLocation &r) { return r.title(); });
    if (kind == QLatin1String("Thing"))
        return nameOf<Thing>(p, uuid, [](const Thing &r) { return r.title(); });
    if (kind == QLatin1String("Relationship"))
        return nameOf<Relationship>(p, uuid, [](const Relationship &r) { return r.title(); });
    if (kind == QLatin1String("Setup"))
        return nameOf<Setup>(p, uuid, [](const Setup &r) { return r.title(); });
    if (kind == QLatin1String("Payoff"))
        return nameOf<Payoff>(p, uuid, [](const Payoff &r) { return r.title(); });
    if (kind == QLatin1String("RelationshipMember")) {
        // The member's own object, by its entity type; "" when none is chosen.
        const std::shared_ptr<RelationshipMember> member = live<RelationshipMember>(p, uuid);
        if (!member)
            return std::nullopt;
        const QString entity = member->entityUUID();
        // The inner call looks up the member's object under a kind that does not call name again,
        // so the recursion ends after one step. A deleted object gives an empty string and not a
        // missing value, and memberQuestion then words it like a member whose object is not chosen
        // yet.
        switch (member->entityType()) {
        case 1: return name(QStringLiteral("Character"), entity).value_or(QString());
        case 2: return name(QStringLiteral("SceneLocation"), entity).value_or(QString());
        case 3: return name(QStringLiteral("Thing"), entity).value_or(QString());
        default: return QString();
        }
    }
    return std::nullopt;
}

// Covers the kinds whose question depends on a number or, for the holding area, on the object
// being live; other kinds have no code.
std::optional<qint64> StoryRecords::code(const QString &kind, const QString &uuid) const
{
    // Takes the pointer that live returned, whatever its record type, and turns null into no
    // value.
    const auto typeOf = [&](auto record) -> std::optional<qint64> {
        return record ? std::optional<qint64>(record->entityType()) : std::nullopt;
    };
    if (kind == QLatin1String("EntityAttachment"))
        return typeOf(live<EntityAttachment>(m_project, uuid));
    if (kind == QLatin1String("SetupEntity"))
        return typeOf(live<SetupEntity>(m_project, uuid));
    if (kind == QLatin1String("PayoffEntity"))
        return typeOf(live<PayoffEntity>(m_project, uuid));
    if (kind == QLatin1String("RelationshipMember"))
        return typeOf(live<RelationshipMember>(m_project, uuid));
    if (kind == QLatin1String("BoardEntity"))
        return typeOf(live<BoardEntity>(m_project, uuid));
    if (kind == QLatin1String("BoardSequence")) {
        const std::shared_ptr<BoardSequence> sequence = live<BoardSequence>(m_project, uuid);
        return sequence ? std::optional<qint64>(sequence->onBoardFlag()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace ToolbarDrops
