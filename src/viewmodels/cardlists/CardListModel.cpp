#include "CardListModel.h"

#include "core/EntityType.h"
#include "viewmodels/cardlists/BoardListDrops.h"
#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/boards/BoardListPlacement.h"
#include "viewmodels/boards/BoardListRows.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/ReorderPlan.h"
#include "viewmodels/cardlists/SceneLinkLists.h"
#include "viewmodels/cardlists/ScrollFraction.h"
#include "viewmodels/cardlists/SetupPayoffLists.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/board/BoardSequence.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"
#include "viewmodels/boards/BoardListItems.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/RelationshipType.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <algorithm>

// The records the list shows, one retained count each.
struct CardListModel::Held {
    Retained<BeatSheet> beatSheet;
    RecordList<Beat> beats;
    RecordList<CharacterType> characterTypes;
    RecordList<Character> characters;
    RecordList<SceneLocation> locations;
    RecordList<Thing> things;
    RecordList<RelationshipType> relationshipTypes;
    RecordList<Relationship> relationships;
    RecordList<Setup> setups;
    RecordList<Payoff> payoffs;
    RecordList<Story> stories;
    SetupPayoffLists::Held setupPayoff;
    RecordList<EntityNoteType> noteTypes;
    RecordList<EntityNote> notes;
    RecordList<EntityFactTopic> factTopics;
    RecordList<EntityFact> facts;
    RecordList<EntityTrackingType> trackingTypes;
    RecordList<EntityTracking> trackings;
    RecordList<EntityAttachmentType> attachmentTypes;
    RecordList<EntityAttachment> attachments;
    RecordList<ColorCode> colorCodes;
    SceneLinkLists sceneLinks;
    // A scene card's set-ups and pay-offs: the boards it lies on, its cards
    // there, their links and the set-ups and pay-offs the links name.
    RecordList<Board> boards;
    std::vector<RecordList<BoardEntity>> boardCards;
    std::vector<RecordList<BoardEntitySetup>> cardSetups;
    std::vector<RecordList<BoardEntityPayoff>> cardPayoffs;
    std::vector<Retained<Setup>> linkedSetups;
    std::vector<Retained<Payoff>> linkedPayoffs;

    // Gives back, as deleted, the record of the class and key.
    void releaseDeleted(const QString &recordClass, const QString &uuid)
    {
        const auto named = [&uuid](const auto &record) { return record->uuid() == uuid; };
        forList(recordClass, [&](auto &list) { list.releaseIf(named, true); });
    }

private:
    template <class F>
    void forList(const QString &recordClass, F f)
    {
        if (recordClass == QLatin1String("Character"))
            f(characters);
        else if (recordClass == QLatin1String("SceneLocation"))
            f(locations);
        else if (recordClass == QLatin1String("Thing"))
            f(things);
        else if (recordClass == QLatin1String("Relationship"))
            f(relationships);
        else if (recordClass == QLatin1String("Setup"))
            f(setups);
        else if (recordClass == QLatin1String("Payoff"))
            f(payoffs);
        else if (recordClass == QLatin1String("Beat"))
            f(beats);
        else if (recordClass == QLatin1String("Story"))
            f(stories);
        else if (recordClass == QLatin1String("EntityNote"))
            f(notes);
        else if (recordClass == QLatin1String("EntityFact"))
            f(facts);
        else if (recordClass == QLatin1String("EntityTracking"))
            f(trackings);
        else if (recordClass == QLatin1String("EntityAttachment"))
            f(attachments);
        else if (recordClass == QLatin1String("ColorCode"))
            f(colorCodes);
    }
};

namespace {

// A scene card's lists: its set-ups and pay-offs are those of its board cards.
constexpr int kSceneCardEntityType = int(entityCode(EntityType::SceneCard));

template <class T>
QString classOf()
{
    return T::staticTableInfo().recordClass();
}

// Records by ascending SortOrder, ties by key, as plain references.
template <class T>
std::vector<std::shared_ptr<T>> sortedBySortOrder(const std::vector<std::shared_ptr<T>> &records)
{
    std::vector<std::shared_ptr<T>> sorted = records;
    MasterOrdering::sortBySortOrder(sorted);
    return sorted;
}

template <class T>
CardListRow objectRow(const std::shared_ptr<T> &record, CardRowKind kind)
{
    CardListRow row;
    row.kind = kind;
    row.recordClass = classOf<T>();
    row.uuid = record->uuid();
    row.record = record;
    return row;
}

CardListRow headerRow(DividerKind kind)
{
    CardListRow row;
    row.kind = CardRowKind::Divider;
    row.divider = kind;
    row.recordClass = QStringLiteral("HEADER");
    row.canAdd = true;
    return row;
}

// The header lists: one heading, then every object by SortOrder.
template <class T>
void appendHeaderList(DividerKind heading, CardRowKind kind, const RecordList<T> &objects,
                      std::vector<CardListRow> &rows)
{
    rows.push_back(headerRow(heading));
    for (const std::shared_ptr<T> &record : sortedBySortOrder(objects.records()))
        rows.push_back(objectRow(record, kind));
}

// The grouped lists: each type by SortOrder with its divider, then its
// objects by SortOrder; a type without objects keeps its divider.
template <class Type, class Object, class RetainTypes, class RetainOfType>
bool appendGroupedList(RetainTypes retainTypes, RecordList<Type> &types,
                       RecordList<Object> &objects, DividerKind dividerKind,
                       CardRowKind objectKind, bool canAdd, RetainOfType retainOfType,
                       std::vector<CardListRow> &rows)
{
    if (!retainTypes(types))
        return false;
    for (const std::shared_ptr<Type> &type : sortedBySortOrder(types.records())) {
        CardListRow divider = objectRow(type, CardRowKind::Divider);
        divider.divider = dividerKind;
        divider.canAdd = canAdd;
        rows.push_back(divider);
        const std::size_t first = objects.size();
        if (!retainOfType(type->uuid(), objects))
            return false;
        std::vector<std::shared_ptr<Object>> ofType(objects.records().begin() + qsizetype(first),
                                                    objects.records().end());
        for (const std::shared_ptr<Object> &record : sortedBySortOrder(ofType))
            rows.push_back(objectRow(record, objectKind));
    }
    return true;
}

// Retains every live record of the class.
template <class T>
auto allOf(Story &project)
{
    return [&project](RecordList<T> &items) { return records<T>(project).retainAll(items); };
}

// The annotation lists: like the grouped lists, but the object's annotations
// are read in one query and grouped by typeOf here; those of a type not
// listed are given back.
template <class Type, class Object, class RetainTypes, class RetainAll, class TypeOf>
bool appendAnnotationList(RetainTypes retainTypes, RecordList<Type> &types,
                          RecordList<Object> &objects, DividerKind dividerKind,
                          CardRowKind objectKind, RetainAll retainAll, TypeOf typeOf,
                          std::vector<CardListRow> &rows)
{
    if (!retainTypes(types) || !retainAll(objects))
        return false;
    QHash<QString, std::vector<std::shared_ptr<Object>>> byType;
    for (const std::shared_ptr<Object> &record : objects)
        byType[typeOf(*record)].push_back(record);
    QSet<QString> listed;
    for (const std::shared_ptr<Type> &type : sortedBySortOrder(types.records())) {
        CardListRow divider = objectRow(type, CardRowKind::Divider);
        divider.divider = dividerKind;
        divider.canAdd = true;
        rows.push_back(divider);
        listed.insert(type->uuid());
        for (const std::shared_ptr<Object> &record : sortedBySortOrder(byType.value(type->uuid())))
            rows.push_back(objectRow(record, objectKind));
    }
    objects.releaseIf([&](const std::shared_ptr<Object> &record) {
        return !listed.contains(typeOf(*record));
    });
    return true;
}

// Runs f on the record as its own class: the story-world objects, set-ups
// and pay-offs.
template <class F>
bool withRecordClass(const CardListRow &row, F f)
{
    BaseDatabaseObject *record = row.record.get();
    if (!record)
        return false;
    const QString &kind = row.recordClass;
    if (kind == QLatin1String("Character"))
        return f(static_cast<Character &>(*record));
    if (kind == QLatin1String("SceneLocation"))
        return f(static_cast<SceneLocation &>(*record));
    if (kind == QLatin1String("Thing"))
        return f(static_cast<Thing &>(*record));
    if (kind == QLatin1String("Relationship"))
        return f(static_cast<Relationship &>(*record));
    if (kind == QLatin1String("Setup"))
        return f(static_cast<Setup &>(*record));
    if (kind == QLatin1String("Payoff"))
        return f(static_cast<Payoff &>(*record));
    return false;
}

// The same for the classes a list reorders: those, an object's annotations
// and a set-up's or pay-off's links.
template <class F>
bool withReorderedClass(const CardListRow &row, F f)
{
    BaseDatabaseObject *record = row.record.get();
    if (!record)
        return false;
    const QString &kind = row.recordClass;
    if (kind == QLatin1String("EntityNote"))
        return f(static_cast<EntityNote &>(*record));
    if (kind == QLatin1String("EntityAttachment"))
        return f(static_cast<EntityAttachment &>(*record));
    if (kind == QLatin1String("EntityFact"))
        return f(static_cast<EntityFact &>(*record));
    if (kind == QLatin1String("EntityTracking"))
        return f(static_cast<EntityTracking &>(*record));
    if (kind == QLatin1String("SetupEntity"))
        return f(static_cast<SetupEntity &>(*record));
    if (kind == QLatin1String("PayoffEntity"))
        return f(static_cast<PayoffEntity &>(*record));
    return withRecordClass(row, f);
}

// Gives the record the type of the divider it was dropped under: the
// characters' and relationships' types, the annotations' types and topics.
template <class Record>
void adoptType(Record &record, const QString &typeUUID)
{
    if (typeUUID.isEmpty())
        return;
    const auto take = [&typeUUID](const QString &current, auto set) {
        if (current != typeUUID)
            set(typeUUID);
    };
    if constexpr (std::is_same_v<Record, Character>)
        take(record.characterTypeUUID(), [&](const QString &t) { record.setCharacterTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, Relationship>)
        take(record.relationshipTypeUUID(), [&](const QString &t) { record.setRelationshipTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityNote>)
        take(record.entityNoteTypeUUID(), [&](const QString &t) { record.setEntityNoteTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityAttachment>)
        take(record.entityAttachmentTypeUUID(),
             [&](const QString &t) { record.setEntityAttachmentTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityFact>)
        take(record.entityFactTopicUUID(), [&](const QString &t) { record.setEntityFactTopicUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityTracking>)
        take(record.entityTrackingTypeUUID(),
             [&](const QString &t) { record.setEntityTrackingTypeUUID(t); });
}

// The record class a list bound to one object reorders, "" none: its
// notes, attachments, facts and tracking entries, under their types, and the
// links of a set-up or pay-off.
QString reorderedBoundClass(int code)
{
    switch (code) {
    case 9: return QStringLiteral("EntityNote");
    case 10: return QStringLiteral("EntityAttachment");
    case SetupPayoffLists::kSetupLinks: return QStringLiteral("SetupEntity");
    case SetupPayoffLists::kPayoffLinks: return QStringLiteral("PayoffEntity");
    case 19: return QStringLiteral("EntityFact");
    case 20: return QStringLiteral("EntityTracking");
    default: return QString();
    }
}

// Whether the row is a type divider that a dropped row takes its type from.
bool isTypeDivider(const CardListRow &row)
{
    switch (row.divider) {
    case DividerKind::CharacterType:
    case DividerKind::RelationshipType:
    case DividerKind::EntityNoteType:
    case DividerKind::EntityFactTopic:
    case DividerKind::EntityTrackingType:
    case DividerKind::EntityAttachmentType:
        return true;
    default:
        return false;
    }
}

// The record class a plain list reorders, "" none; stories drag as
// "StoryGroupStory".
QString reorderedClass(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Character");
    case 2: return QStringLiteral("SceneLocation");
    case 3: return QStringLiteral("Thing");
    case 4: return QStringLiteral("Relationship");
    case 5: return QStringLiteral("Setup");
    case 6: return QStringLiteral("Payoff");
    case 8: return QStringLiteral("StoryGroupStory");
    default: return QString();
    }
}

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

QString CardListModel::titleOf(const CardListRow &row)
{
    BaseDatabaseObject *record = row.record.get();
    if (row.isDivider())
        return DividerForm::of(row).title;
    if (auto *beat = dynamic_cast<Beat *>(record))
        return beat->description();
    if (auto *story = dynamic_cast<Story *>(record))
        return story->title();
    if (auto *note = dynamic_cast<EntityNote *>(record))
        return note->note();
    if (auto *fact = dynamic_cast<EntityFact *>(record))
        return fact->fact();
    if (auto *entry = dynamic_cast<EntityTracking *>(record))
        return entry->description();
    if (auto *link = dynamic_cast<EntityAttachment *>(record))
        return link->description();
    if (auto *code = dynamic_cast<ColorCode *>(record))
        return code->title();
    QString title;
    withRecordClass(row, [&title](auto &object) {
        if constexpr (std::is_same_v<std::decay_t<decltype(object)>, Character>)
            title = object.characterName();
        else
            title = object.title();
        return true;
    });
    return title;
}

CardListModel::CardListModel(ProjectSession &session, Story &shownStory, QObject *parent)
    : QAbstractListModel(parent), m_session(session), m_shown(shownStory),
      m_held(std::make_unique<Held>())
{
    connectEvents();
}

CardListModel::~CardListModel() = default;

QStringList CardListModel::snapshot() const
{
    QStringList lines{QStringLiteral("list %1 of %2 %3 sheet %4 group %5 board %6")
                          .arg(m_displayType)
                          .arg(m_entityType)
                          .arg(m_entityUUID, m_beatSheetUUID, m_storyGroupUUID,
                               m_board ? m_board->uuid() : QString())};
    for (const CardListRow &row : m_rows)
        lines << QStringLiteral("row %1 %2 %3:%4 %5%6%7 %8")
                     .arg(int(row.kind))
                     .arg(int(row.divider))
                     .arg(row.recordClass, row.uuid)
                     .arg(row.section ? row.section->uuid() : QStringLiteral("-"))
                     .arg(row.canAdd ? QStringLiteral(" +") : QString())
                     .arg(row.checked ? QStringLiteral(" ticked") : QString())
                     .arg(titleOf(row));
    return lines;
}

std::unique_ptr<QObject> CardListModel::buildOn(ProjectSession &session) const
{
    const std::shared_ptr<Story> shown = storyOn(session, m_shown.storyUUID());
    if (!shown)
        return nullptr;
    auto built = std::make_unique<HeldFollower>();
    Board *board = nullptr;
    if (m_board) {
        // The board loaded as the window loads it: among the boards of its beat sheet.
        CurrentBoards &boards =
            built->hold(std::make_shared<CurrentBoards>(session.project(), built->hold(shown)));
        boards.reload(m_board->entityUUID());
        board = boards.loadedBoard(m_board->uuid()).get();
        if (!board)
            return nullptr;
    }
    auto list = std::make_unique<CardListModel>(session, built->hold(shown));
    list->setEntity(m_entityType, m_entityUUID);
    list->setBeatSheetUUID(m_beatSheetUUID);
    list->setStoryGroupUUID(m_storyGroupUUID);
    list->setBoard(board, m_storyGroupBoard);
    if (m_displayType != DisplayTypes::kCleared)
        list->setDisplayType(m_displayType);
    built->setFollower(std::move(list));
    return built;
}

namespace {

// What a row stands for, to match the rows of two builds of one list.
QString rowIdentity(const CardListRow &row)
{
    return row.recordClass + u'|' + row.uuid + u'|' + QString::number(int(row.divider)) + u'|'
           + QString::number(int(row.kind));
}

} // namespace

void CardListModel::connectEvents()
{
    // Every committed change, undo, redo or partner's batch of another view:
    // the list reads its records again and moves only the rows that came or
    // went, so that the view keeps its scroll place and its cards.
    m_session.subscribe(Follower::CardList, this, RecordSubscriptions::listedTables(),
                        [this](const MatchedChanges &changes) { follow(changes); });
}

void CardListModel::follow(const MatchedChanges &changes)
{
    if (m_displayType == DisplayTypes::kCleared)
        return;
    auto held = std::make_unique<Held>();
    std::vector<CardListRow> rows;
    if (!build(*held, rows)) {
        replaceRows(std::make_unique<Held>(), {}, Change::Reset);
        return;
    }
    QSet<QString> updated;
    // A change of what every row is drawn with (the list's object or beat
    // sheet, the pictures) shows every row again.
    bool everyRow = false;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->change == RecordChange::Updated || row->appeared())
            updated.insert(row->key);
        everyRow = everyRow || row->key == m_entityUUID || row->key == m_beatSheetUUID
                   || row->table == EntityAttachment::kTableNumber
                   || row->table == Attachment::kTableNumber;
    }
    // The rows that stay keep their order: those that went leave and those
    // that came arrive in place. A list whose rows changed order is reset.
    QHash<QString, qsizetype> newPlace;
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i)
        newPlace.insert(rowIdentity(rows[std::size_t(i)]), i);
    QSet<QString> oldIdentities;
    std::vector<qsizetype> stayingPlaces;
    bool unique = newPlace.size() == qsizetype(rows.size());
    for (const CardListRow &row : m_rows) {
        const QString identity = rowIdentity(row);
        unique = unique && !oldIdentities.contains(identity);
        oldIdentities.insert(identity);
        if (const auto at = newPlace.constFind(identity); at != newPlace.constEnd())
            stayingPlaces.push_back(at.value());
    }
    if (unique && !std::is_sorted(stayingPlaces.begin(), stayingPlaces.end())
        && stayingPlaces.size() == rows.size() && rows.size() == m_rows.size()) {
        reorderRows(std::move(held), std::move(rows), updated, everyRow);
        return;
    }
    if (!unique || !std::is_sorted(stayingPlaces.begin(), stayingPlaces.end())) {
        replaceRows(std::move(held), std::move(rows), Change::Reset);
        return;
    }
    for (qsizetype i = qsizetype(m_rows.size()) - 1; i >= 0; --i) {
        const CardListRow &row = m_rows[std::size_t(i)];
        if (newPlace.contains(rowIdentity(row)))
            continue;
        beginRemoveRows(QModelIndex(), int(i), int(i));
        if (changes.any([&row](const RecordChangeRow &change) {
                return change.key == row.uuid && change.change == RecordChange::Deleted;
            }))
            m_held->releaseDeleted(row.recordClass, row.uuid);
        m_rows.erase(m_rows.begin() + i);
        endRemoveRows();
    }
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        if (oldIdentities.contains(rowIdentity(rows[std::size_t(i)])))
            continue;
        beginInsertRows(QModelIndex(), int(i), int(i));
        m_rows.insert(m_rows.begin() + i, rows[std::size_t(i)]);
        endInsertRows();
    }
    // The same rows now: they take the records just read, and those whose
    // records or texts changed show them again.
    std::vector<int> changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rowChanged(m_rows[i], rows[i], updated, everyRow))
            changed.push_back(int(i));
    }
    replaceRows(std::move(held), std::move(rows), Change::Silent);
    for (int row : changed)
        emit dataChanged(index(row), index(row));
}

bool CardListModel::rowChanged(const CardListRow &shown, const CardListRow &read,
                               const QSet<QString> &updated, bool everyRow)
{
    return everyRow || read.record != shown.record || updated.contains(read.uuid)
           || CardListModel::titleOf(read) != CardListModel::titleOf(shown);
}

void CardListModel::reorderRows(std::unique_ptr<Held> held, std::vector<CardListRow> rows,
                                const QSet<QString> &updated, bool everyRow)
{
    // The same rows in another order (a reorder in any window, an undo of
    // one): they move as one layout change, so the view keeps its cards and
    // its scroll place.
    QHash<QString, int> oldPlace;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        oldPlace.insert(rowIdentity(m_rows[i]), int(i));
    std::vector<int> changed;
    QModelIndexList from;
    QModelIndexList to;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int old = oldPlace.value(rowIdentity(rows[i]));
        if (rowChanged(m_rows[std::size_t(old)], rows[i], updated, everyRow))
            changed.push_back(int(i));
        from.append(index(old));
        to.append(index(int(i)));
    }
    emit layoutAboutToBeChanged();
    changePersistentIndexList(from, to);
    replaceRows(std::move(held), std::move(rows), Change::Silent);
    emit layoutChanged();
    for (int row : changed)
        emit dataChanged(index(row), index(row));
}

Story &CardListModel::project() const
{
    return m_session.project();
}

double CardListModel::zoom() const
{
    const double zoom = m_shown.zoomPercentage();
    return zoom > 0 ? zoom : 1.0;
}

void CardListModel::setEntity(int entityType, const QString &entityUUID)
{
    m_entityType = entityType;
    m_entityUUID = entityUUID;
}

namespace {

// Whether a card of the board concerns the object of a board-cards list (29
// character, 30 location, 31 thing, 32 relationship): a scene card the
// object is in, a set-up or pay-off card naming it, or its own card.
bool cardConcerns(Story &story, int code, const QString &uuid, const BoardEntity &card)
{
    const QString entity = card.entityUUID();
    // A set-up's (33) or pay-off's (34) own cards, and the scene cards linked to it.
    if (code == 33 || code == 34) {
        if (card.entityType() != BoardEntity::kSceneCardType)
            return entity == uuid;
        return code == 33 ? BoardEntitySetup::setupIsLinkedToBoardEntity(story, uuid, card.uuid())
                          : BoardEntityPayoff::payoffIsLinkedToBoardEntity(story, uuid, card.uuid());
    }
    switch (card.entityType()) {
    case BoardEntity::kSceneCardType:
        switch (code) {
        case 29: return SceneCardCharacter::characterIsInScene(story, uuid, entity);
        case 30: {
            const std::shared_ptr<SceneCard> scene = records<SceneCard>(story).getForUUID(entity);
            return scene && scene->sceneLocationUUID() == uuid;
        }
        case 31: return SceneCardThing::thingIsInScene(story, uuid, entity);
        default: return SceneCardRelationship::relationshipIsInScene(story, uuid, entity);
        }
    case 5:
        return SetupEntity::entityIsSetupEntityInSetup(story, uuid, entity);
    case 6:
        return PayoffEntity::entityIsPayoffEntityInPayoff(story, uuid, entity);
    default:
        return entity == uuid;
    }
}

// Whether one of the sequence's scene cards holds the object.
bool sequenceConcerns(Story &story, int code, const QString &uuid, BoardSequence &sequence)
{
    const QString key = sequence.boardSequenceUUID();
    switch (code) {
    case 29: return BoardSequence::characterIsInSequence(story, uuid, key);
    case 30: return BoardSequence::sceneLocationIsInSequence(story, uuid, key);
    case 31: return BoardSequence::thingIsInSequence(story, uuid, key);
    case 33: return BoardSequence::setupIsInSequence(story, uuid, key);
    case 34: return BoardSequence::payoffIsInSequence(story, uuid, key);
    default: break;
    }
    for (const auto &link : sequence.boardSequenceBoardSceneCards) {
        const std::shared_ptr<BoardEntity> card =
            records<BoardEntity>(story).getForUUID(link->sceneCardBoardEntityUUID());
        if (card && SceneCardRelationship::relationshipIsInScene(story, uuid, card->entityUUID()))
            return true;
    }
    return false;
}

CardListRow headingRow(DividerKind kind)
{
    CardListRow row = headerRow(kind);
    row.canAdd = false;
    return row;
}

} // namespace

bool CardListModel::buildObjectList(Held &held, std::vector<CardListRow> &rows) const
{
    Story &story = project();
    const qint64 type = m_entityType;
    const QString &uuid = m_entityUUID;
    switch (m_displayType) {
    case 9:
        return appendAnnotationList(
            [&](RecordList<EntityNoteType> &types) {
                return EntityNoteType::retainEntityNoteTypesForEntityTypeIntoItems(story, type,
                                                                                  types);
            },
            held.noteTypes, held.notes, DividerKind::EntityNoteType, CardRowKind::Annotation,
            [&](RecordList<EntityNote> &items) {
                return EntityNote::retainEntityNotesForEntityIntoItems(story, uuid, items);
            },
            [](const EntityNote &note) { return note.entityNoteTypeUUID(); }, rows);
    case 10:
        // Links of the key under another entity type are not this object's.
        return appendAnnotationList(
            [&](RecordList<EntityAttachmentType> &types) {
                return EntityAttachmentType::retainEntityAttachmentTypesForEntityTypeIntoItems(
                    story, type, types);
            },
            held.attachmentTypes, held.attachments, DividerKind::EntityAttachmentType,
            CardRowKind::Image,
            [&](RecordList<EntityAttachment> &items) {
                return EntityAttachment::retainEntityAttachmentsForEntityIntoItems(story, uuid,
                                                                                  items);
            },
            [type](const EntityAttachment &link) {
                return link.entityType() == type ? link.entityAttachmentTypeUUID() : QString();
            },
            rows);
    case 19:
        return appendAnnotationList(
            [&](RecordList<EntityFactTopic> &types) {
                return EntityFactTopic::retainEntityFactTopicsForEntityTypeIntoItems(story, type,
                                                                                    types);
            },
            held.factTopics, held.facts, DividerKind::EntityFactTopic, CardRowKind::Annotation,
            [&](RecordList<EntityFact> &items) {
                return EntityFact::retainEntityFactsForEntityIntoItems(story, uuid, items);
            },
            [](const EntityFact &fact) { return fact.entityFactTopicUUID(); }, rows);
    case 20:
        return appendAnnotationList(
            [&](RecordList<EntityTrackingType> &types) {
                return EntityTrackingType::retainEntityTrackingTypesForEntityTypeIntoItems(
                    story, type, types);
            },
            held.trackingTypes, held.trackings, DividerKind::EntityTrackingType,
            CardRowKind::Annotation,
            [&](RecordList<EntityTracking> &items) {
                return EntityTracking::retainEntityTrackingForEntityUUIDIntoItems(story, uuid,
                                                                                 items);
            },
            [](const EntityTracking &entry) { return entry.entityTrackingTypeUUID(); }, rows);
    case 21:
    case 22:
    case 23:
        if (!held.sceneLinks.build(story, m_displayType, uuid))
            return false;
        rows = held.sceneLinks.rows();
        return true;
    case 28:
        if (type == kSceneCardEntityType)
            return buildSceneSetupsPayoffs(held, rows);
        // The set-ups and then the pay-offs that name the object.
        if (!Setup::retainSetupsForSetupEntityUUIDIntoItems(story, uuid, held.setups)
            || !Payoff::retainPayoffsForPayoffEntityUUIDIntoItems(story, uuid, held.payoffs))
            return false;
        rows.push_back(headingRow(DividerKind::SetupsHeader));
        for (const std::shared_ptr<Setup> &setup : sortedBySortOrder(held.setups.records()))
            rows.push_back(objectRow(setup, CardRowKind::SetupPayoffList));
        rows.push_back(headingRow(DividerKind::PayoffsHeader));
        for (const std::shared_ptr<Payoff> &payoff : sortedBySortOrder(held.payoffs.records()))
            rows.push_back(objectRow(payoff, CardRowKind::SetupPayoffList));
        return true;
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34: {
        if (!m_board)
            return true;                    // no board picked yet
        BoardObjectList objects;
        for (const std::shared_ptr<BoardEntity> &card : m_board->boardEntities) {
            if (cardConcerns(story, m_displayType, uuid, *card))
                objects.emplace_back(card);
        }
        for (const std::shared_ptr<BoardSequence> &sequence : m_board->boardSequences) {
            if (sequenceConcerns(story, m_displayType, uuid, *sequence))
                objects.emplace_back(sequence);
        }
        // The board holds the records it lists.
        rows = BoardListRows::rowsOf(BoardListItems::itemsOfObjects(
            story, *m_board, std::move(objects), m_storyGroupBoard));
        return true;
    }
    default:
        return true;                        // built by the lists of other views
    }
}

bool CardListModel::buildSceneSetupsPayoffs(Held &held, std::vector<CardListRow> &rows) const
{
    Story &story = project();
    // Each board that holds the scene once, on the board itself: its heading,
    // then the card's set-ups and pay-offs under their headings.
    if (!Board::retainBoardsForEntityUUIDIntoItems(story, m_entityUUID, held.boards))
        return false;
    Board::sortByBeatSheetActiveBoard(story, held.boards);
    for (const std::shared_ptr<Board> &board : held.boards) {
        RecordList<BoardEntity> cards;
        if (!BoardEntity::retainOnBoardEntitiesForBoardEntityUUIDIntoItems(
                story, board->boardUUID(), m_entityUUID, cards))
            return false;
        if (cards.size() != 1)
            continue;
        const std::shared_ptr<BoardEntity> card = cards.front();
        CardListRow heading = objectRow(board, CardRowKind::Divider);
        heading.divider = DividerKind::Board;
        if (DividerForm::of(heading, &story, m_shown.storyFileType()).twoLines)
            heading.heightVariant = DividerForm::kTwoLineVariant;
        rows.push_back(heading);

        RecordList<BoardEntitySetup> setups;
        if (!BoardEntitySetup::retainBoardEntitySetupsForBoardEntityUUIDIntoItems(
                story, card->uuid(), setups))
            return false;
        BoardEntitySetup::sortBySetupSortOrder(story, setups);
        rows.push_back(headingRow(DividerKind::SetupsHeader));
        for (const std::shared_ptr<BoardEntitySetup> &link : setups) {
            Retained<Setup> setup = records<Setup>(story).retainForUUID(link->setupUUID());
            if (!setup)
                continue;
            rows.push_back(objectRow(setup.shared(), CardRowKind::SetupPayoffList));
            held.linkedSetups.push_back(std::move(setup));
        }
        held.cardSetups.push_back(std::move(setups));

        RecordList<BoardEntityPayoff> payoffs;
        if (!BoardEntityPayoff::retainBoardEntityPayoffsForBoardEntityUUIDIntoItems(
                story, card->uuid(), payoffs))
            return false;
        BoardEntityPayoff::sortByPayoffSortOrder(story, payoffs);
        rows.push_back(headingRow(DividerKind::PayoffsHeader));
        for (const std::shared_ptr<BoardEntityPayoff> &link : payoffs) {
            Retained<Payoff> payoff = records<Payoff>(story).retainForUUID(link->payoffUUID());
            if (!payoff)
                continue;
            rows.push_back(objectRow(payoff.shared(), CardRowKind::SetupPayoffList));
            held.linkedPayoffs.push_back(std::move(payoff));
        }
        held.cardPayoffs.push_back(std::move(payoffs));
        held.boardCards.push_back(std::move(cards));
    }
    return true;
}

bool CardListModel::build(Held &held, std::vector<CardListRow> &rows) const
{
    Story &story = project();
    if (m_board && BoardListRows::isBoardList(m_displayType)) {
        rows = BoardListRows::rowsFor(story, *m_board, m_displayType, m_storyGroupBoard);
        return true;                        // the board holds the records it lists
    }
    const DisplayTypes::Variant variant = this->variant();
    if (!DisplayTypes::hasBuild(m_displayType, variant))
        return true;
    if (variant == DisplayTypes::Variant::EntityBound) {
        if (SetupPayoffLists::isSetupPayoffList(m_displayType))
            return SetupPayoffLists::build(story, m_shown, m_displayType, m_entityUUID,
                                           held.setupPayoff, rows);
        if (m_displayType != 4)
            return buildObjectList(held, rows);
        return appendGroupedList(
            allOf<RelationshipType>(story), held.relationshipTypes, held.relationships,
            DividerKind::RelationshipType, CardRowKind::RelationshipList, false,
            [&](const QString &type, RecordList<Relationship> &items) {
                return Relationship::retainRelationshipsOfTypeForEntityUUIDIntoItems(
                    story, type, m_entityUUID, items);
            },
            rows);
    }
    switch (m_displayType) {
    case 0: {
        held.beatSheet = records<BeatSheet>(story).retainForUUID(m_beatSheetUUID);
        if (held.beatSheet && !held.beatSheet->configureBeatSheet())
            return false;
        if (!Beat::retainBeatsForBeatSheetUUIDIntoItems(story, m_beatSheetUUID, held.beats))
            return false;
        for (const std::shared_ptr<Beat> &beat : held.beats) {
            CardListRow row = objectRow(beat, CardRowKind::BeatStyle);
            if (held.beatSheet) {
                for (const std::shared_ptr<BeatSheetSection> &section :
                     held.beatSheet->beatSheetSections()) {
                    if (section->uuid() == beat->beatSheetSectionUUID()) {
                        row.section = section;
                        break;
                    }
                }
            }
            rows.push_back(row);
        }
        return true;
    }
    case 1:
        return appendGroupedList(
            allOf<CharacterType>(story), held.characterTypes, held.characters,
            DividerKind::CharacterType, CardRowKind::Image, true,
            [&story](const QString &type, RecordList<Character> &items) {
                return Character::retainCharactersOfTypeIntoItems(story, type, items);
            },
            rows);
    case 2:
        if (!records<SceneLocation>(story).retainAll(held.locations))
            return false;
        appendHeaderList(DividerKind::LocationsHeader, CardRowKind::Image, held.locations, rows);
        return true;
    case 3:
        if (!records<Thing>(story).retainAll(held.things))
            return false;
        appendHeaderList(DividerKind::ThingsHeader, CardRowKind::Image, held.things, rows);
        return true;
    case 4:
        return appendGroupedList(
            allOf<RelationshipType>(story), held.relationshipTypes, held.relationships,
            DividerKind::RelationshipType, CardRowKind::Image, true,
            [&story](const QString &type, RecordList<Relationship> &items) {
                return Relationship::retainRelationshipsOfTypeUUIDIntoItems(story, type, items);
            },
            rows);
    case 5:
        if (!Setup::retainSetupsForStoryUUIDIntoItems(story, m_shown.uuid(), held.setups))
            return false;
        appendHeaderList(DividerKind::SetupsHeader, CardRowKind::BeatStyle, held.setups, rows);
        return true;
    case 6:
        if (!Payoff::retainPayoffsForStoryUUIDIntoItems(story, m_shown.uuid(), held.payoffs))
            return false;
        appendHeaderList(DividerKind::PayoffsHeader, CardRowKind::BeatStyle, held.payoffs, rows);
        return true;
    case 17:
        // The project's scene colour codes in sort order; a list of one
        // object's has none.
        if (!m_entityUUID.isEmpty())
            return true;
        if (!records<ColorCode>(story).retainAll(held.colorCodes))
            return false;
        MasterOrdering::sortBySortOrder(held.colorCodes);
        for (const std::shared_ptr<ColorCode> &code : held.colorCodes)
            rows.push_back(objectRow(code, CardRowKind::ColorCode));
        return true;
    case 8:
        if (m_storyGroupUUID.isEmpty())
            return true;
        if (!StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(story, m_storyGroupUUID,
                                                                 held.stories))
            return false;
        for (const std::shared_ptr<Story> &member : held.stories)
            rows.push_back(objectRow(member, CardRowKind::StoryGroupStory));
        return true;
    default:
        return true;                        // built by the lists of other views
    }
}

void CardListModel::replaceRows(std::unique_ptr<Held> held, std::vector<CardListRow> rows,
                                Change change)
{
    if (change == Change::Reset)
        beginResetModel();
    // The old records go after the new ones were retained, so a record in
    // both stays the same cached object.
    std::swap(m_held, held);
    m_rows = std::move(rows);
    // A read-only project's lists offer no add.
    if (project().fileIsReadOnly()) {
        for (CardListRow &row : m_rows)
            row.canAdd = false;
    }
    m_keys.clear();
    for (const CardListRow &row : m_rows) {
        if (!row.uuid.isEmpty())
            m_keys.insert(row.uuid);
    }
    held.reset();
    if (change == Change::Reset)
        endResetModel();
    else if (change == Change::Data && !m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

bool CardListModel::setDisplayType(int code)
{
    beginResetModel();                      // the view keeps the old list's place first
    m_held = std::make_unique<Held>();      // every record of the old rows given back
    m_rows.clear();
    m_keys.clear();
    m_displayType = code;
    auto held = std::make_unique<Held>();
    std::vector<CardListRow> rows;
    const bool built = code == DisplayTypes::kCleared || build(*held, rows);
    if (built)
        replaceRows(std::move(held), std::move(rows), Change::Silent);
    endResetModel();
    return built;
}

int CardListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role == Qt::CheckStateRole)
        return row(index.row()).checked ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    return titleOf(row(index.row()));
}

QString CardListModel::scrollKey() const
{
    return DisplayTypes::scrollKey(m_displayType, variant(), m_entityType);
}

double CardListModel::storedScrollFraction() const
{
    const QString key = scrollKey();
    if (key.isEmpty())
        return 0.0;
    // The list's own setting is read once per key: only the list writes it.
    if (m_storedFraction && m_storedFraction->first == key)
        return m_storedFraction->second;
    const std::shared_ptr<Setting> setting =
        Setting::getSettingForStoryUUID(project(), key, m_shown.uuid());
    const double fraction = setting ? ScrollFraction::parse(setting->settingValue()) : 0.0;
    m_storedFraction = std::pair(key, fraction);
    return fraction;
}

bool CardListModel::storeScrollFraction(double fraction)
{
    const QString key = scrollKey();
    if (key.isEmpty())
        return false;
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // The place the list keeps already is not written again.
    if (ScrollFraction::text(storedScrollFraction()) == ScrollFraction::text(clamped))
        return true;
    // A view setting: no undo text and no change-log row.
    ChangeContext context;
    context.collaborating = m_session.collaborating();
    context.collaboratingDividerCode = m_session.collaborationDivider();
    m_storedFraction.reset();
    return Setting::saveSettingValueForSettingKeyStoryUUID(
        project(), ScrollFraction::text(clamped), key, m_shown.uuid(),
        context, false);
}

CardListDrag::ListInputs CardListModel::listInputs() const
{
    CardListDrag::ListInputs list;
    list.displayType = m_displayType;
    list.variant = variant();
    list.entityUUID = m_entityUUID;
    list.entityType = m_entityType;
    if (m_displayType == 8)
        list.storiesInGroup = int(m_rows.size());
    return list;
}

CardListDrag::RowFacts CardListModel::rowFacts() const
{
    CardListDrag::RowFacts facts;
    facts.onBoardFlag = [this](const QString &kind, const QString &uuid) {
        return BoardListDrops::onBoardFlag(project(), kind, uuid);
    };
    // A board list takes no drop right under an act's header.
    facts.rowIsAct = [this](int row) {
        return row >= 0 && row < int(m_rows.size())
               && m_rows[std::size_t(row)].divider == DividerKind::BoardAct;
    };
    return facts;
}

QString CardListModel::dragString(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    return CardListDrag::dragString(listInputs(), m_rows[std::size_t(row)], row);
}

bool CardListModel::canDrop(const CardListDrag::DropQuery &query) const
{
    return CardListDrag::validate(listInputs(), query, rowFacts());
}

bool CardListModel::drop(const CardListDrag::DropQuery &query)
{
    if (!canDrop(query))
        return false;
    if (query.ours)
        return reorder(query);
    // Validation takes drops from other views only into the holding area
    // and the board list.
    const auto target = m_displayType == 7 ? BoardListDrops::Target::HoldingArea
                                           : BoardListDrops::Target::Board;
    // The list follows the rows the drop wrote, as any list does.
    return BoardListDrops::insert(m_session, query.strings, target).has_value();
}

bool CardListModel::reorder(const CardListDrag::DropQuery &query)
{
    // A single story's board list: the dropped object takes the board place
    // the list shows where it was dropped.
    if (m_displayType == BoardListItems::kSingleStoryBoard && m_board) {
        UndoableEdit edit(m_session, localizedString(QStringLiteral("Reorder")));
        if (!edit.isActive())
            return false;
        for (const QString &string : query.strings) {
            const auto done = BoardListPlacement::placeDropped(
                edit, *m_board, float(m_shown.zoomPercentage()), m_rows, string,
                std::size_t(std::max(0, query.proposedRow)));
            if (done && !done->saved)
                return false;                   // rolled back: nothing kept or registered
        }
        return edit.commit();
    }
    const bool plain = variant() == DisplayTypes::Variant::Plain;
    const QString kind = plain ? reorderedClass(m_displayType) : reorderedBoundClass(m_displayType);
    if (kind.isEmpty())
        return false;
    const bool adoptTypes = plain ? (m_displayType == 1 || m_displayType == 4)
                                  : !SetupPayoffLists::isSetupPayoffList(m_displayType);
    std::vector<ReorderItem> items;
    items.reserve(m_rows.size());
    for (const CardListRow &row : m_rows) {
        const QString recordClass =
            row.recordClass == QLatin1String("Story") ? kind : row.recordClass;
        items.push_back({recordClass, row.uuid, isTypeDivider(row)});
    }
    const ReorderPlan plan =
        ReorderPlan::plan(items, query.strings, query.proposedRow, kind, adoptTypes);
    std::vector<CardListRow> newRows;
    newRows.reserve(m_rows.size());
    for (int from : plan.order)
        newRows.push_back(m_rows[std::size_t(from)]);
    if (m_displayType == 8)
        return renumberStories(newRows);

    UndoableEdit edit(m_session, localizedString(QStringLiteral("Reorder")));
    if (!edit.isActive())
        return false;
    qint64 sortOrder = 0;
    for (const CardListRow &row : newRows) {
        if (row.recordClass != kind)
            continue;
        ++sortOrder;
        const QString newType = plan.newTypes.value(row.uuid);
        const bool saved = withReorderedClass(row, [&](auto &record) {
            adoptType(record, newType);
            record.setSortOrder(sortOrder);
            // The record's other views follow its row.
            return !record.isDirty() || record.save(edit.context());
        });
        if (!saved)
            return false;                   // rolled back: nothing kept or registered
    }
    const bool changed = !edit.undoText().isEmpty();
    // The rows move as the list follows the sort orders written.
    if (!edit.commit()) {
        reload();
        return false;
    }
    if (changed && plain)
        emit orderChanged(DisplayTypes::orderChangedFullViewType(m_displayType, variant()));
    return true;
}

bool CardListModel::renumberStories(const std::vector<CardListRow> &inNewOrder)
{
    std::vector<StoryNumbering::Story> stories;
    for (const CardListRow &row : inNewOrder) {
        auto *story = static_cast<Story *>(row.record.get());
        stories.push_back({story->storyNumber(), story->title()});
    }
    const bool novel = m_shown.storyFileType() == 4;
    const std::vector<StoryNumbering::Renumbered> numbers =
        StoryNumbering::renumber(stories, novel, localizedString(QStringLiteral("CHAPTER")));

    UndoableEdit edit(m_session, localizedString(QStringLiteral("Reorder")));
    if (!edit.isActive())
        return false;
    for (std::size_t i = 0; i < inNewOrder.size(); ++i) {
        auto *story = static_cast<Story *>(inNewOrder[i].record.get());
        story->setStoryNumber(numbers[i].storyNumber);
        story->setSortOrder(numbers[i].sortOrder);
        story->setTitle(numbers[i].title);
        if (!story->isDirty())
            continue;
        if (!story->save(edit.context()))
            return false;
    }
    if (edit.commit())
        return true;                        // the list follows the numbers written
    reload();
    return false;
}

int CardListModel::indexOf(const QString &recordClass, const QString &uuid) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CardListRow &row = m_rows[i];
        if (!row.isDivider() && row.recordClass == recordClass && row.uuid == uuid)
            return int(i);
    }
    return -1;
}

bool CardListModel::removeObject(const QString &recordClass, const QString &uuid)
{
    const int index = indexOf(recordClass, uuid);
    if (index < 0)
        return false;
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.erase(m_rows.begin() + index);
    m_keys.remove(uuid);
    m_held->releaseDeleted(recordClass, uuid);
    endRemoveRows();
    return true;
}

void CardListModel::storyRetitled(const QString &storyUUID)
{
    const int index = indexOf(QStringLiteral("Story"), storyUUID);
    if (index >= 0 && m_displayType == 8)
        emit dataChanged(this->index(index), this->index(index));
}

void CardListModel::storyDeleted(const QString &storyUUID)
{
    if (removeObject(QStringLiteral("Story"), storyUUID))
        reload();
}

bool CardListModel::isSelectable(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    return CardListSelection::selects(m_displayType, variant());
}

CardListSelection::Outcome CardListModel::select(int row)
{
    CardListSelection::Outcome outcome =
        CardListSelection::select(m_displayType, variant(), m_entityType, m_rows, row);
    if (outcome.changedRows.empty())
        return outcome;
    const auto [first, last] =
        std::minmax_element(outcome.changedRows.begin(), outcome.changedRows.end());
    emit dataChanged(index(*first), index(*last), {Qt::CheckStateRole});
    return outcome;
}

CardListActivation CardListModel::activation(int row) const
{
    CardListActivation activation;
    if (row < 0 || row >= int(m_rows.size()))
        return activation;
    const CardListRow &shown = m_rows[std::size_t(row)];
    if (shown.isDivider() || !shown.record)
        return activation;
    const bool plain = variant() == DisplayTypes::Variant::Plain;
    if (!plain && (m_displayType == 9 || m_displayType == 10 || m_displayType == 13
                   || m_displayType == 14 || m_displayType == 19 || m_displayType == 20
                   || SceneLinkLists::isLinkList(m_displayType))) {
        activation.action = CardListActivation::Action::EditAnnotation;
        activation.recordClass = shown.recordClass;
        activation.uuid = shown.uuid;
        return activation;
    }
    // The boards of an object (and a scene's placement on its board) open
    // the scene of a scene card's row, nothing else.
    if (!plain && m_displayType >= 29 && m_displayType <= 35) {
        const auto *entity = dynamic_cast<const BoardEntity *>(shown.record.get());
        if (!entity || entity->entityType() != kSceneCardEntityType)
            return activation;
        activation.action = CardListActivation::Action::FullView;
        activation.kind = FullViewKind::SceneCard;
        activation.uuid = shown.uuid;
        return activation;
    }
    if (!plain && (m_displayType == 26 || m_displayType == 37)) {
        activation.action = CardListActivation::Action::OpenBoardObject;
        activation.recordClass = shown.recordClass;
        activation.uuid = shown.uuid;
        return activation;
    }
    if (plain && m_displayType == 8) {
        activation.action = m_shown.storyFileType() == 4
                                ? CardListActivation::Action::EditChapter
                                : CardListActivation::Action::OpenStoryGroupStory;
        activation.uuid = shown.uuid;
        return activation;
    }
    const bool opens = plain ? (m_displayType >= 0 && m_displayType <= 6)
                             : ((m_displayType == 4 &&
                                 shown.recordClass == QLatin1String("Relationship"))
                                || (m_displayType == 28 && m_entityType != kSceneCardEntityType));
    const std::optional<FullViewKind> kind = fullViewOfClass(shown.recordClass);
    if (!opens || !kind)
        return activation;
    activation.action = CardListActivation::Action::FullView;
    activation.kind = *kind;
    activation.uuid = shown.uuid;
    if (auto *beat = dynamic_cast<Beat *>(shown.record.get()))
        activation.beatSheetUUID = beat->beatSheetUUID();
    return activation;
}

DividerAddRequest CardListModel::addRequest(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    return DividerAddRequest::of(m_rows[std::size_t(row)], m_entityUUID, m_entityType);
}
