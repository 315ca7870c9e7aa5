/*
 * Turns a double click on a card list row into a CardListActivation: an action plus the UUIDs,
 * record class or view kind it needs. CardListActivation::of() tests the list's display type code
 * in a fixed order and returns at the first group that matches. The same code can mean different
 * things in a plain list and in one that is not, so isPlain() is read before the codes. The result
 * starts as Action::None and is filled once its target is settled, so the early returns before
 * that open nothing.
 */
#include "CardListActivation.h"

#include "viewmodels/cardlists/SceneLinkLists.h"

#include "core/EntityType.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"

#include <QHash>

#include <optional>

namespace {

constexpr int kSceneCardEntityType = int(entityCode(EntityType::SceneCard));

// Matches the class name exactly; a class outside the table gives none, which of() turns into no
// action. The table is static, built on the first call and shared afterwards.
std::optional<FullViewKind> fullViewOfClass(const QString &recordClass)
{
    static const QHash<QString, FullViewKind> kinds{
        {QStringLiteral("Beat"), FullViewKind::Beat},
        {QStringLiteral("Character"), FullViewKind::Character},
        {QStringLiteral("SceneLocation"), FullViewKind::SceneLocation},
        {QStringLiteral("Thing"), FullViewKind::Thing},
        {QStringLiteral("Relationship"), FullViewKind::Relationship},
        {QStringLiteral("Setup"), FullViewKind::Setup},
        {QStringLiteral("Payoff"), FullViewKind::Payoff},
    };
    const auto found = kinds.constFind(recordClass);
    return found == kinds.constEnd() ? std::nullopt : std::optional(*found);
}

} // namespace

CardListActivation CardListActivation::of(const CardListSource &source, const CardListRow &shown,
                                          int storyFileType)
{
    CardListActivation activation;
    if (shown.isDivider() || !shown.record)
        return activation;
    const bool plain = source.isPlain();
    const int code = source.displayType;
    if (!plain && (code == 9 || code == 10 || code == 13 || code == 14 || code == 19
                   || code == 20 || SceneLinkLists::isLinkList(code))) {
        activation.action = CardListActivation::Action::EditAnnotation;
        activation.recordClass = shown.recordClass;
        activation.uuid = shown.uuid;
        return activation;
    }
    // The boards of an object (and a scene's placement on its board) open
    // the scene of a scene card's row, nothing else.
    if (!plain && code >= 29 && code <= 35) {
        // A record that is no BoardEntity casts to null and opens nothing. The uuid handed on
        // below is the row's own, not the scene's key in entityUUID().
        const auto *entity = dynamic_cast<const BoardEntity *>(shown.record.get());
        if (!entity || entity->entityType() != kSceneCardEntityType)
            return activation;
        activation.action = CardListActivation::Action::FullView;
        activation.kind = FullViewKind::SceneCard;
        activation.uuid = shown.uuid;
        return activation;
    }
    if (!plain && (code == 26 || code == 37)) {
        activation.action = CardListActivation::Action::OpenBoardObject;
        activation.recordClass = shown.recordClass;
        activation.uuid = shown.uuid;
        return activation;
    }
    if (plain && code == 8) {
        activation.action = storyFileType == 4
                                ? CardListActivation::Action::EditChapter
                                : CardListActivation::Action::OpenStoryGroupStory;
        activation.uuid = shown.uuid;
        return activation;
    }
    // The list must open views and the row's class must have one. With code 4, a plain list passes
    // for a row of any class in the table, the other only for a Relationship row; code 28 passes
    // unless the list belongs to a scene card.
    const bool opens = plain ? (code >= 0 && code <= 6)
                             : ((code == 4 && shown.recordClass == QLatin1String("Relationship"))
                                || (code == 28 && source.entityType != kSceneCardEntityType));
    const std::optional<FullViewKind> kind = fullViewOfClass(shown.recordClass);
    if (!opens || !kind)
        return activation;
    activation.action = CardListActivation::Action::FullView;
    activation.kind = *kind;
    activation.uuid = shown.uuid;
    // Only a beat carries its sheet along; for other classes beatSheetUUID stays empty.
    if (auto *beat = dynamic_cast<Beat *>(shown.record.get()))
        activation.beatSheetUUID = beat->beatSheetUUID();
    return activation;
}
