/*
 * Fills the add bar's list for a numeric mode and adds new types to it. setMode stores the mode,
 * entity type and key, then reload reads the matching records into parallel titles and keys, so a
 * row index means the same record in uuidAt, indexOf and boardAt. The static key functions look up
 * a mode's texts in one table. addType checks the title, writes the record as one undo step, puts
 * it in the cache and reloads, after which row indexes taken earlier may point elsewhere.
 */
#include "viewmodels/fullviews/AddBarChoices.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/beats/EditStep.h"

namespace {

// The storyFileType value for which board rows start with the beat sheet's title.
constexpr qint64 kSingleStory = 1;

struct ModeTexts {
    int mode;
    const char *caption;
    const char *questionTitle;
    const char *questionMessage;
    const char *addedUndo;
};

// Only the type modes 4, 9, 19 and 20 have question and undo texts; the scene modes have just a
// caption. The board modes have no row here because textOf answers them itself.
constexpr ModeTexts kTexts[] = {
    {4, "RELATIONSHIPTYPE", "RELATIONSHIPTYPE", "RELATIONSHIPTYPEDOESNOTEXIST",
     "ADDEDRELATIONSHIPTYPE"},
    {9, "", "ENTITYNOTETYPE", "NOTETYPEDOESNOTEXIST", "ADDEDENTITYNOTETYPE"},
    {19, "FACTTYPE", "ENTITYFACTTOPIC", "ENTITYFACTTOPICDOESNOTEXIST", "ADDEDENTITYFACTTOPIC"},
    {20, "TRACKINGTYPE", "TRACKINGTYPE", "TRACKINGTYPEDOESNOTEXIST", "ADDEDENTITYTRACKINGTYPE"},
    {21, "CHARACTERS", "", "", ""},
    {22, "THINGS", "", "", ""},
    {23, "RELATIONSHIPS", "", "", ""},
};

const ModeTexts *textsOf(int mode)
{
    for (const ModeTexts &texts : kTexts) {
        if (texts.mode == mode)
            return &texts;
    }
    return nullptr;
}

// The member pointer picks the column, so the four public key functions share one lookup. Board
// modes share a single caption and give an empty string for the other columns, as does a mode
// without a row for every column.
QString textOf(int mode, const char *ModeTexts::*field)
{
    if (AddBarChoices::isBoardMode(mode))
        return field == &ModeTexts::caption ? QStringLiteral("BOARDS") : QString();
    const ModeTexts *texts = textsOf(mode);
    return texts ? QLatin1String(texts->*field) : QString();
}

// Characters are listed by characterName. This plain overload wins over the template below, which
// serves the records that have a title.
QString titleOf(const Character &character) { return character.characterName(); }
template <class T>
QString titleOf(const T &record) { return record.title(); }

// Runs f with the record class of a type mode.
template <class F>
auto withTypeClass(int mode, F f)
{
    // The null pointer only carries the record class into f and must not be dereferenced. The
    // default stands for mode 20, so callers check offersTypes first. f has to return the same
    // type for all four classes, as the return type is deduced.
    switch (mode) {
    case 4: return f(static_cast<RelationshipType *>(nullptr));
    case 9: return f(static_cast<EntityNoteType *>(nullptr));
    case 19: return f(static_cast<EntityFactTopic *>(nullptr));
    default: return f(static_cast<EntityTrackingType *>(nullptr));
    }
}

} // namespace

AddBarChoices::AddBarChoices(ProjectSession &session, Story &shownStory)
    : m_session(session), m_shown(shownStory)
{
}

AddBarChoices::~AddBarChoices() = default;

QString AddBarChoices::captionKey(int mode) { return textOf(mode, &ModeTexts::caption); }
QString AddBarChoices::questionTitleKey(int mode) { return textOf(mode, &ModeTexts::questionTitle); }
QString AddBarChoices::questionMessageKey(int mode)
{
    return textOf(mode, &ModeTexts::questionMessage);
}
QString AddBarChoices::addedUndoKey(int mode) { return textOf(mode, &ModeTexts::addedUndo); }

QString AddBarChoices::boardRowText(bool singleStory, const QString &beatSheetTitle,
                                    const QString &boardTitle)
{
    // In a single story, sheet "Plan" with board "Main" gives "Plan/Main", and "Plan" with "Plan"
    // gives "Plan"; elsewhere the row is just the board's title.
    if (!singleStory || beatSheetTitle == boardTitle)
        return singleStory ? beatSheetTitle : boardTitle;
    // The two-argument arg fills both places in one pass, so a %2 inside the sheet's title is left
    // as it is.
    return QStringLiteral("%1/%2").arg(beatSheetTitle, boardTitle);
}

// Drops the rows and the held records together. The mode, entity type and key stay, because reload
// clears first and then reads by them.
void AddBarChoices::clear()
{
    m_titles.clear();
    m_keys.clear();
    m_boards.clear();
    m_held.reset();
}

bool AddBarChoices::setMode(int mode, int entityType, const QString &uuid)
{
    m_mode = mode;
    m_entityType = entityType;
    m_uuid = uuid;
    return reload();
}

bool AddBarChoices::reload()
{
    clear();
    Story &project = m_session.project();
    // Keeps the list's counts and lists its records in their order.
    const auto take = [this](auto list, bool read) {
        // After a failed read the list is released before the loop, so no partial rows are shown.
        if (!read)
            list.release(false);
        for (const auto &record : list) {
            m_keys << record->uuid();
            m_titles << titleOf(*record);
        }
        // The shared_ptr<void> hides the list's class but still destroys it as the class it was
        // made with, so one member can hold the list of any mode.
        m_held = std::make_shared<decltype(list)>(std::move(list));
        return read;
    };
    // For the lists ordered by sort order alone. Sorting has to come before take, which fixes the
    // order of the rows.
    const auto sorted = [&take](auto list, bool read) {
        MasterOrdering::sortBySortOrder(list);
        return take(std::move(list), read);
    };
    const QString &uuid = m_uuid;
    const qint64 type = m_entityType;
    switch (m_mode) {
    case 4: {
        RecordList<RelationshipType> list;
        const bool read = records<RelationshipType>(project).retainAll(list);
        return sorted(std::move(list), read);
    }
    case 9: {
        RecordList<EntityNoteType> list;
        const bool read =
            EntityNoteType::retainEntityNoteTypesForEntityTypeIntoItems(project, type, list);
        return sorted(std::move(list), read);
    }
    case 19: {
        RecordList<EntityFactTopic> list;
        const bool read =
            EntityFactTopic::retainEntityFactTopicsForEntityTypeIntoItems(project, type, list);
        return sorted(std::move(list), read);
    }
    case 20: {
        RecordList<EntityTrackingType> list;
        const bool read = EntityTrackingType::retainEntityTrackingTypesForEntityTypeIntoItems(
            project, type, list);
        return sorted(std::move(list), read);
    }
    case 21: {
        RecordList<Character> list;
        const bool read =
            Character::retainCharactersNotLinkedToSceneCardUUIDIntoItems(project, uuid, list);
        // Characters are grouped by type before sort order, so this case sorts for itself and
        // calls take directly; mode 23 does the same for relationships.
        Character::sortByCharacterTypeThenSortOrder(list);
        return take(std::move(list), read);
    }
    case 22: {
        RecordList<Thing> list;
        const bool read = Thing::retainThingsNotLinkedToSceneCardUUIDIntoItems(project, uuid, list);
        return sorted(std::move(list), read);
    }
    case 23: {
        RecordList<Relationship> list;
        const bool read =
            Relationship::retainRelationshipsNotLinkedToSceneCardUUIDIntoItems(project, uuid, list);
        Relationship::sortByRelationshipTypeThenSortOrder(list);
        return take(std::move(list), read);
    }
    default:
        break;
    }
    // A mode without a list, or a board mode without an object, leaves the bar empty and counts as
    // a successful read.
    if (!isBoardMode(m_mode) || uuid.isEmpty())
        return true;
    RecordList<Board> boards;
    if (m_mode == 35)
        Board::retainBoardsSceneCardIsOnInStory(project, uuid, m_shown, boards);
    else
        Board::retainBoardsEntityIsOnForEntityTypeInStory(project, uuid, m_mode - 28, m_shown,
                                                          boards);
    Board::sortByBeatSheetActiveBoard(project, boards);
    const bool singleStory = m_shown.storyFileType() == kSingleStory;
    for (const std::shared_ptr<Board> &board : boards) {
        QString sheetTitle;
        // The sheet is looked up only where the row shows its title; a board whose sheet is not
        // found keeps an empty one.
        if (singleStory) {
            if (const std::shared_ptr<BeatSheet> sheet =
                    records<BeatSheet>(project).getForUUID(board->entityUUID()))
                sheetTitle = sheet->title();
        }
        m_keys << board->uuid();
        m_titles << boardRowText(singleStory, sheetTitle, board->title());
        // Pushed in step with m_keys and m_titles, so boardAt accepts the same index as uuidAt. In
        // the other modes m_boards stays empty.
        m_boards.push_back(board);
    }
    m_held = std::make_shared<RecordList<Board>>(std::move(boards));
    return true;
}

QString AddBarChoices::uuidAt(int index) const
{
    return index >= 0 && index < m_keys.size() ? m_keys[index] : QString();
}

int AddBarChoices::indexOf(const QString &uuid) const
{
    // An empty key is never searched for, and a key that is not in the list also gives -1.
    return uuid.isEmpty() ? -1 : int(m_keys.indexOf(uuid));
}

std::shared_ptr<Board> AddBarChoices::boardAt(int index) const
{
    return index >= 0 && index < int(m_boards.size()) ? m_boards[std::size_t(index)] : nullptr;
}

bool AddBarChoices::typeExists(const QString &title) const
{
    Story &project = m_session.project();
    // Relationship types are checked by title alone; the other three are checked within the bar's
    // entity type, so the same title may exist under another one.
    switch (m_mode) {
    case 4: return RelationshipType::relationshipTypeExists(project, title);
    case 9: return EntityNoteType::entityEntityNoteTypeExistsForEntityType(project, title,
                                                                           m_entityType);
    case 19: return EntityFactTopic::entityEntityFactTopicExistsForEntityType(project, title,
                                                                             m_entityType);
    case 20: return EntityTrackingType::entityEntityTrackingTypeExistsForEntityType(
        project, title, m_entityType);
    default: return false;
    }
}

QString AddBarChoices::addType(const QString &title)
{
    // The mode test also protects withTypeClass, whose default would take any other mode for
    // tracking types.
    if (!offersTypes(m_mode) || title.isEmpty() || typeExists(title))
        return QString();
    Story &project = m_session.project();
    return withTypeClass(m_mode, [&](auto *tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        auto type = std::make_shared<T>();
        type->setTitle(title);
        type->setStoryUUID(project.uuid());
        // Relationship types get no entity type. Each branch takes the highest sort order in its
        // own table plus 1, so after a highest of 7 the new type gets 8 and sorts last.
        if constexpr (std::is_same_v<T, RelationshipType>) {
            type->setSortOrder(RelationshipType::maxRelationshipTypeSortOrder(project) + 1);
        } else {
            type->setEntityType(m_entityType);
            if constexpr (std::is_same_v<T, EntityNoteType>)
                type->setSortOrder(EntityNoteType::maxEntityNoteTypeSortOrder(project) + 1);
            else if constexpr (std::is_same_v<T, EntityFactTopic>)
                type->setSortOrder(EntityFactTopic::maxEntityFactTopicSortOrder(project) + 1);
            else
                type->setSortOrder(EntityTrackingType::maxEntityTrackingTypeSortOrder(project) + 1);
        }
        const EditOutcome outcome =
            editAsOneStep(m_session, addedUndoKey(m_mode), [&](UndoableEdit &edit) {
                return type->insertIntoDatabase(project, true, edit.context());
            });
        // Only a written change goes on; otherwise the new object is dropped before it reaches the
        // cache and the list keeps its rows.
        if (outcome != EditOutcome::Changed)
            return QString();
        // The new type joins the cache, so the lists that read it share this object.
        RecordList<T> joined;
        records<T>(project).addToCache(type, joined);
        // Read again after the cache has the type, so the returned key can be looked up with
        // indexOf.
        reload();
        return type->uuid();
    });
}
