/*
 * Turns list rows into colon-separated drag strings and decides whether a proposed drop of such
 * strings is allowed. Each string starts with a kind and a UUID and ends with the row it was
 * written for, so parse can recover all three at the drop. validate first separates a drag that
 * began in this list from one out of another view, then puts each object string through the
 * matching rule. Nothing is stored or changed here: what the rules need to know about rows and
 * records comes in through the functions in RowFacts.
 */
#include "CardListDrag.h"

#include <QHash>
#include <QStringList>

namespace CardListDrag {

namespace {

using DisplayTypes::Variant;

// The record class a plain list drags, by display type; "" none.
QString plainDragKind(int code, const CardListRow &row)
{
    // Codes missing here give an empty kind, which dragString turns into "cannot be dragged", so a
    // new display type stays fixed until it is listed.
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 43:
        return row.isDivider() ? QString() : row.recordClass;
    case 7:
        return row.recordClass == QLatin1String("BoardEntity") ||
                       row.recordClass == QLatin1String("BoardSequence")
                   ? row.recordClass
                   : QString();
    default:
        return QString();
    }
}

// Whether a row of a list bound to an entity drags as its record: the
// annotations, the members and conflicts, the set-up and pay-off links and a
// scene's links, never a divider.
bool boundDragKind(int code, const CardListRow &row)
{
    // Built once, on the first call. A code without an entry yields an empty list, so none of its
    // rows drag.
    static const QHash<int, QStringList> kinds{
        {9, {QStringLiteral("EntityNote")}},
        {10, {QStringLiteral("EntityAttachment")}},
        {11, {QStringLiteral("RelationshipMember"), QStringLiteral("RelationshipMemberConflict")}},
        {13, {QStringLiteral("SetupEntity")}},
        {14, {QStringLiteral("PayoffEntity")}},
        {19, {QStringLiteral("EntityFact")}},
        {20, {QStringLiteral("EntityTracking")}},
        {21, {QStringLiteral("SceneCardCharacter")}},
        {22, {QStringLiteral("SceneCardThing")}},
        {23, {QStringLiteral("SceneCardRelationship")}},
    };
    return !row.isDivider() && kinds.value(code).contains(row.recordClass);
}

bool sameListStringAllowed(const ListInputs &list, const ObjectString &object, int row,
                           const RowFacts &facts)
{
    if (!DisplayTypes::sameListDropAllowed(list.displayType, list.variant, row))
        return false;
    if (list.variant != Variant::EntityBound)
        return true;
    // A conflict moves only among the rows of its own member: if it came from a row of member A, a
    // target row of member B or of no member is refused. The string's own row number is needed to
    // find A, so a string without one is refused too.
    if (list.displayType == 11 && object.kind == QLatin1String("RelationshipMemberConflict")) {
        if (!object.row || !facts.memberOfRow)
            return false;
        const QString member = facts.memberOfRow(*object.row);
        return !member.isEmpty() && facts.memberOfRow(row) == member;
    }
    // The row above the gap decides: a drop at row 4 is refused when row 3 is an act divider.
    if (list.displayType == 26)
        return !(facts.rowIsAct && facts.rowIsAct(row - 1));
    return true;
}

bool boardObject(const QString &kind)
{
    return kind == QLatin1String("BoardEntity") || kind == QLatin1String("BoardSequence");
}

bool isBoardList(int displayType)
{
    return displayType == 26 || displayType == 35 || displayType == 37;
}

bool storyObject(const QString &kind)
{
    static const QStringList kinds{"Character", "SceneLocation", "Thing",
                                   "Relationship", "Setup", "Payoff"};
    return kinds.contains(kind);
}

// A string dragged from another view into the holding area or the board list.
bool insertStringAllowed(const ListInputs &list, const ObjectString &object,
                         const RowFacts &facts)
{
    const bool holdingArea = list.variant == Variant::Plain && list.displayType == 7;
    if (boardObject(object.kind)) {
        // Without a lookup function the flag stays empty and the drop is refused, just as for an
        // unknown object.
        const std::optional<int> flag =
            facts.onBoardFlag ? facts.onBoardFlag(object.kind, object.uuid) : std::nullopt;
        if (!flag)
            return false;                   // names no live object of the story
        // Refuses an object that is already where it would go: flag 2 for the holding area, flag 1
        // for the board list.
        return *flag != (holdingArea ? 2 : 1);
    }
    return !holdingArea && storyObject(object.kind);
}

} // namespace

QString dragString(const ListInputs &list, const CardListRow &row, int rowIndex)
{
    if (row.uuid.isEmpty())
        return QString();
    if (list.variant == Variant::EntityBound && isBoardList(list.displayType)) {
        // The board lists drag their cards, labels and sequences.
        if (row.isDivider() || !(boardObject(row.recordClass)
                                 || row.recordClass == QLatin1String("BoardLabel")))
            return QString();
        return QStringLiteral("%1:%2:%3").arg(row.recordClass, row.uuid).arg(rowIndex);
    }
    if (list.variant == Variant::EntityBound) {
        // Carries the bound entity and its type as extra fields, but keeps the row last, where
        // parse looks for it. Other rows of this list fall through to boundDragKind, which has no
        // entry for code 4, and do not drag.
        if (list.displayType == 4 && row.recordClass == QLatin1String("Relationship"))
            return QStringLiteral("DeleteRelationshipEntityOfType:%1:%2:%3:%4")
                .arg(row.uuid, list.entityUUID)
                .arg(list.entityType)
                .arg(rowIndex);
        if (!boundDragKind(list.displayType, row))
            return QString();
        return QStringLiteral("%1:%2:%3").arg(row.recordClass, row.uuid).arg(rowIndex);
    }
    if (list.displayType == 8) {
        if (list.storiesInGroup < 2)
            return QString();
        return QStringLiteral("StoryGroupStory:%1:%2").arg(row.uuid).arg(rowIndex);
    }
    const QString kind = plainDragKind(list.displayType, row);
    if (kind.isEmpty())
        return QString();
    return QStringLiteral("%1:%2:%3").arg(kind, row.uuid).arg(rowIndex);
}

std::optional<ObjectString> parse(const QString &text)
{
    if (!text.contains(u':'))
        return std::nullopt;
    const QStringList parts = text.split(u':');
    ObjectString object;
    object.kind = parts.value(0);
    object.uuid = parts.value(1);
    bool ok = false;
    // The last field counts as a row only from the third field on, so "Character:5" has UUID "5"
    // and no row, while "Character:5:3" has row 3. Text that is not a number leaves the row unset.
    const int row = parts.size() > 2 ? parts.constLast().toInt(&ok) : 0;
    if (ok)
        object.row = row;
    return object;
}

bool validate(const ListInputs &list, const DropQuery &query, const RowFacts &facts)
{
    if (!query.aboveRow || !DisplayTypes::hasBuild(list.displayType, list.variant))
        return false;
    if (query.ours) {
        const auto [first, count] = *query.ours;
        // With first 3 and count 2, rows 3, 4 and 5 are refused; 5 is the gap just below the
        // block, where a drop would move nothing.
        if (query.proposedRow >= first && query.proposedRow <= first + count)
            return false;                   // on or right below the dragged rows
        if (list.variant == Variant::Plain && list.displayType == 7)
            return false;                   // the holding area keeps its reading order
        // Strings that are not object strings are skipped, but one forbidden object refuses the
        // whole drop, and at least one object must remain for it to be taken.
        bool any = false;
        for (const QString &text : query.strings) {
            const std::optional<ObjectString> object = parse(text);
            if (!object)
                continue;
            if (!sameListStringAllowed(list, *object, query.proposedRow, facts))
                return false;
            any = true;
        }
        return any;
    }
    // Another view's drag: only our own object strings may name records.
    const bool takesInserts = (list.variant == Variant::Plain && list.displayType == 7) ||
                              (list.variant == Variant::EntityBound && list.displayType == 26);
    // Strings from outside our views are refused before they are parsed, whatever they contain.
    if (!takesInserts || !query.fromOurViews)
        return false;
    bool any = false;
    for (const QString &text : query.strings) {
        const std::optional<ObjectString> object = parse(text);
        if (!object)
            continue;
        if (!insertStringAllowed(list, *object, facts))
            return false;
        any = true;
    }
    return any;
}

} // namespace CardListDrag
