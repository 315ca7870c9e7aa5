/*
 * Fills a chooser's rows from the project according to its mode and turns the user's choice into
 * calls on the owner's delegate. refresh() clears the old rows and branches to boards, kinds,
 * types or scene objects; row i then stands for item i of m_types or m_records, or for kind i + 1
 * in the kind modes. Board modes report to the owner as soon as a row is selected, the other modes
 * when add() is called. addType() stores a typed name as a new type, selects its row and then
 * tells the owner. The mode and the UUIDs must be set before the rows are filled, because the
 * queries read them.
 */
#include "viewmodels/editors/AddEntityChooser.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/RelationshipType.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "viewmodels/editors/EditorTypeList.h"

#include <type_traits>

namespace {

// The keys of a mode: its caption, tool tips and info key, and for the modes
// that take new types the question's alert name, title and message and the
// new type's undo title.
struct ModeKeys {
    int mode;
    const char *caption;
    const char *addTip;
    const char *comboTip;
    const char *info;
    const char *alertName;
    const char *alertTitle;
    const char *alertMessage;
    const char *undoTitle;
};

// The board modes, 29 to 35, have no entry here, so keysOf() returns null for them. Each mode
// listed in typeTableOf() must have an entry, since addType() uses the result of keysOf() without
// testing it.
constexpr ModeKeys kModes[] = {
    {4, "RELATIONSHIPTYPE", "TTADDRELATIONSHIP", "TTADDRELATIONSHIPTYPE",
     "IBADDNEWRELATIONSHIPTYPE", "addRelationshipType", "RELATIONSHIPTYPE",
     "RELATIONSHIPTYPEDOESNOTEXIST", "ADDEDRELATIONSHIPTYPE"},
    {9, "", "TTADDENTITYNOTE", "TTADDENTITYNOTETYPE", "IBADDNEWNOTETYPE", "addEntityNoteType",
     "ENTITYNOTETYPE", "NOTETYPEDOESNOTEXIST", "ADDEDENTITYNOTETYPE"},
    {12, "RELATIONSHIPMEMBERTYPE", "TTADDRELATIONSHIPMEMBER", "ITTRELATIONSHIPMEMBERTYPE",
     "IBADDRELATIONSHIPMEMBER", "", "", "", ""},
    {13, "ADDENTITYOFTYPE", "TTADDSETUPENTITY", "TTADDSETUPENTITYOFTYPE", "IBADDSETUPENTITY", "",
     "", "", ""},
    {14, "ADDENTITYOFTYPE", "TTADDPAYOFFENTITY", "TTADDPAYOFFENTITYOFTYPE", "IBADDPAYOFFENTITY",
     "", "", "", ""},
    {19, "FACTTYPE", "TTADDFACT", "TTADDFACTTYPE", "IBADDNEWFACTTYPE", "addEntityFactTopic",
     "ENTITYFACTTOPIC", "ENTITYFACTTOPICDOESNOTEXIST", "ADDEDENTITYFACTTOPIC"},
    {20, "TRACKINGTYPE", "TTADDTRACKING", "TTADDTRACKINGTYPE", "IBADDNEWTRACKINGTYPE",
     "addTrackingType", "TRACKINGTYPE", "TRACKINGTYPEDOESNOTEXIST", "ADDEDENTITYTRACKINGTYPE"},
    {21, "CHARACTERS", "TTADDCHARACTERTOSCENE", "", "IBADDSCENECARDCHARACTER", "", "", "", ""},
    {22, "THINGS", "TTADDTHINGTOSCENE", "", "IBADDSCENECARDTHING", "", "", "", ""},
    {23, "RELATIONSHIPS", "TTADDRELATIONSHIPTOSCENE", "", "IBADDSCENECARDRELATIONSHIP", "", "",
     "", ""},
};

const ModeKeys *keysOf(int mode)
{
    for (const ModeKeys &keys : kModes) {
        if (keys.mode == mode)
            return &keys;
    }
    return nullptr;
}

QString key(const char *text)
{
    // A null text gives a null QString, so a missing key needs no test at the call.
    return text ? QString::fromLatin1(text) : QString();
}

// The kinds of the kind modes, by row: 1 character, 2 location, 3 thing,
// 4 relationship; the titles and messages of their alerts.
struct KindKeys {
    // The row key is localized when the rows are filled; the other three are handed on as keys in
    // a Message.
    const char *row;
    const char *addTitle;
    const char *none;
    const char *noneLeft;
};

// The order is fixed by the kind codes: kind k sits at index k - 1, and add() indexes this table
// with the selected row. Relationship has to stay last, because the member mode offers only the
// first three.
constexpr KindKeys kKinds[] = {
    {"CHARACTER", "ADDCHARACTER", "NOCHARACTERS", "NOCHARACTERSLEFT"},
    {"LOCATION", "ADDLOCATION", "NOLOCATIONS", "NOLOCATIONSLEFT"},
    {"THING", "ADDTHING", "NOTHINGS", "NOTHINGSLEFT"},
    {"RELATIONSHIP", "ADDRELATIONSHIP", "NORELATIONSHIPS", "NORELATIONSHIPSLEFT"},
};

bool anyOfKind(Story &project, int kind)
{
    switch (kind) {
    case 1: return Character::anyCharacters(project);
    case 2: return SceneLocation::anySceneLocations(project);
    case 3: return Thing::anyThings(project);
    case 4: return Relationship::anyRelationships(project);
    default: return false;
    }
}

// Decides two things at once: a mode with a table here has its rows loaded from an EditorTypeList,
// and takesNewTypes() is true for it.
std::optional<EditorTypeTable> typeTableOf(int mode)
{
    switch (mode) {
    case AddEntityChooser::RelationshipTypes: return EditorTypeTable::RelationshipType;
    case AddEntityChooser::EntityNoteTypes: return EditorTypeTable::EntityNoteType;
    case AddEntityChooser::FactTopics: return EditorTypeTable::EntityFactTopic;
    case AddEntityChooser::TrackingTypes: return EditorTypeTable::EntityTrackingType;
    default: return std::nullopt;
    }
}

} // namespace

// The records behind the rows of the scene and board modes.
class AddEntityChooser::Rows
{
public:
    // Virtual because the chooser deletes a RowsOf through a pointer to this base.
    virtual ~Rows() = default;
    // The index must be in range, as RowsOf does not check it; uuidAt(), select() and add() pass
    // only indexes of listed rows.
    virtual QString uuid(int index) const = 0;
    // Null unless the rows are boards, which lets select() ask without knowing the record type.
    virtual const Board *board(int) const { return nullptr; }
};

namespace {

template <class T>
class RowsOf final : public AddEntityChooser::Rows
{
public:
    QString uuid(int index) const override { return items[index]->uuid(); }
    const Board *board(int index) const override
    {
        // Decided at compile time, so the conversion to a Board pointer is not compiled for other
        // record types.
        if constexpr (std::is_same_v<T, Board>)
            return items[index].get();
        else
            return nullptr;
    }
    RecordList<T> items;
};

template <class T>
QStringList titlesOf(const RecordList<T> &items)
{
    QStringList titles;
    for (const auto &item : items) {
        // Characters take their row text from characterName(), the other types from title(); the
        // compile-time choice means T needs only the one it uses.
        if constexpr (std::is_same_v<T, Character>)
            titles << item->characterName();
        else
            titles << item->title();
    }
    return titles;
}

} // namespace

AddEntityChooser::AddEntityChooser(ProjectSession &session, Story &shown,
                                   AddEntityChooserDelegate *delegate)
    : m_session(session), m_shown(shown), m_delegate(delegate)
{
}

// Defined here, where Rows is a complete type, because destroying the unique_ptr to it needs the
// full class; the header only declares it.
AddEntityChooser::~AddEntityChooser() = default;

bool AddEntityChooser::isBoardMode() const
{
    return (m_mode >= FirstObjectBoards && m_mode <= LastObjectBoards) || m_mode == SceneCardBoards;
}

bool AddEntityChooser::isKindMode() const
{
    return m_mode == MemberKinds || m_mode == SetupKinds || m_mode == PayoffKinds;
}

bool AddEntityChooser::isSceneMode() const
{
    return m_mode >= SceneCharacters && m_mode <= SceneRelationships;
}

bool AddEntityChooser::takesNewTypes() const
{
    return typeTableOf(m_mode).has_value();
}

std::vector<int> AddEntityChooser::followedTables() const
{
    switch (m_mode) {
    case SceneCharacters: return {SceneCardCharacter::kTableNumber, Character::kTableNumber};
    case SceneThings: return {SceneCardThing::kTableNumber, Thing::kTableNumber};
    case SceneRelationships: return {SceneCardRelationship::kTableNumber, Relationship::kTableNumber};
    case RelationshipTypes: return {RelationshipType::kTableNumber};
    case EntityNoteTypes: return {EntityNoteType::kTableNumber};
    case FactTopics: return {EntityFactTopic::kTableNumber};
    case TrackingTypes: return {EntityTrackingType::kTableNumber};
    // A kind's "+" shows while an object of it is left unlinked.
    case SetupKinds:
        return {SetupEntity::kTableNumber, Character::kTableNumber, SceneLocation::kTableNumber,
                Thing::kTableNumber, Relationship::kTableNumber};
    case PayoffKinds:
        return {PayoffEntity::kTableNumber, Character::kTableNumber, SceneLocation::kTableNumber,
                Thing::kTableNumber, Relationship::kTableNumber};
    default: return {};
    }
}

QString AddEntityChooser::captionKey() const
{
    // Answered before the table lookup, which would find no entry for a board mode.
    if (isBoardMode())
        return QStringLiteral("BOARDS");
    const ModeKeys *keys = keysOf(m_mode);
    return keys ? key(keys->caption) : QString();
}

QString AddEntityChooser::addToolTipKey() const
{
    const ModeKeys *keys = keysOf(m_mode);
    return keys ? key(keys->addTip) : QString();
}

QString AddEntityChooser::comboToolTipKey() const
{
    const ModeKeys *keys = keysOf(m_mode);
    return keys ? key(keys->comboTip) : QString();
}

QString AddEntityChooser::infoKey() const
{
    const ModeKeys *keys = keysOf(m_mode);
    return keys ? key(keys->info) : QString();
}

bool AddEntityChooser::setEntityType(int entityType)
{
    // Stored before the refresh, since loading the type list reads it.
    m_entityType = entityType;
    return refresh();
}

bool AddEntityChooser::refresh()
{
    Story &project = m_session.project();
    // Everything from the last fill is dropped first, so a changed mode or a failed read cannot
    // leave rows paired with records of another list.
    m_rows.clear();
    m_selected = -1;
    m_records.reset();
    m_types.reset();
    if (isBoardMode()) {
        // Boards are picked, not added, so the button is hidden; the owner hears of the choice
        // through select().
        m_addShown = false;
        return fillBoards();
    }
    if (isKindMode())
        return fillKinds();
    bool ok = true;
    if (const std::optional<EditorTypeTable> table = typeTableOf(m_mode)) {
        m_types = makeEditorTypeList(*table);
        ok = m_types->load(project, m_entityType);
        // The loop does not start after a failed load, so no titles are taken from that list.
        for (int i = 0; ok && i < m_types->size(); ++i)
            m_rows << m_types->title(i);
    } else if (m_mode == SceneCharacters) {
        auto rows = std::make_unique<RowsOf<Character>>();
        ok = Character::retainCharactersNotLinkedToSceneCardUUIDIntoItems(project, m_sceneCardUUID,
                                                                         rows->items);
        // Sorting comes before the titles are taken, so that title i and record i belong to the
        // same character. The thing and relationship branches keep the same order of steps.
        Character::sortByCharacterTypeThenSortOrder(rows->items);
        m_rows = titlesOf(rows->items);
        m_records = std::move(rows);
    } else if (m_mode == SceneThings) {
        auto rows = std::make_unique<RowsOf<Thing>>();
        ok = Thing::retainThingsNotLinkedToSceneCardUUIDIntoItems(project, m_sceneCardUUID,
                                                                 rows->items);
        MasterOrdering::sortBySortOrder(rows->items);
        m_rows = titlesOf(rows->items);
        m_records = std::move(rows);
    } else if (m_mode == SceneRelationships) {
        auto rows = std::make_unique<RowsOf<Relationship>>();
        ok = Relationship::retainRelationshipsNotLinkedToSceneCardUUIDIntoItems(
            project, m_sceneCardUUID, rows->items);
        Relationship::sortByRelationshipTypeThenSortOrder(rows->items);
        m_rows = titlesOf(rows->items);
        m_records = std::move(rows);
    } else {
        return true;                // a mode that offers nothing
    }
    // The scene branches take titles even when the read failed; clearing them here gives an empty
    // list and not a partial one.
    if (!ok) {
        m_rows.clear();
        m_records.reset();
    }
    // With no candidates the button is disabled and the selection stays at -1.
    m_addEnabled = !m_rows.isEmpty();
    if (!m_rows.isEmpty())
        m_selected = 0;
    return ok;
}

bool AddEntityChooser::fillKinds()
{
    // A relationship's members are characters, locations or things, so kind 4 is left out for that
    // mode.
    const int kinds = m_mode == MemberKinds ? 3 : 4;
    for (int i = 0; i < kinds; ++i)
        m_rows << localizedString(QLatin1String(kKinds[i].row));
    // Goes through select() and not a plain assignment, because in the set-up and pay-off modes
    // that call also works out whether the add button shows.
    select(0);
    return true;
}

// The boards are sorted by beat sheet; a single story's rows name the beat
// sheet too, once when the board is named after it.
bool AddEntityChooser::fillBoards()
{
    Story &project = m_session.project();
    auto rows = std::make_unique<RowsOf<Board>>();
    if (m_mode == SceneCardBoards)
        Board::retainBoardsSceneCardIsOnInStory(project, m_entityUUID, m_shown, rows->items);
    else
        Board::retainBoardsEntityIsOnForEntityTypeInStory(
            project, m_entityUUID, m_mode - FirstObjectBoards + 1, m_shown, rows->items);
    Board::sortByBeatSheetActiveBoard(project, rows->items);
    const bool singleStory = m_shown.storyFileType() == 1;
    for (const auto &board : rows->items) {
        // The beat sheet is looked up by the board's entity UUID, and only in a single story. A
        // sheet that is not found leaves the row with the board's title alone.
        const auto sheet = singleStory ? records<BeatSheet>(project).getForUUID(board->entityUUID())
                                       : nullptr;
        m_rows << boardRowText(sheet ? std::optional<QString>(sheet->title()) : std::nullopt,
                               board->title());
    }
    // The records must be in place before select(0), which takes the board it reports from
    // m_records.
    m_records = std::move(rows);
    if (!m_rows.isEmpty())
        select(0);
    return true;
}

QString AddEntityChooser::boardRowText(const std::optional<QString> &sheetTitle,
                                      const QString &boardTitle)
{
    if (!sheetTitle || *sheetTitle == boardTitle)
        return boardTitle;
    // Passing both titles in one arg() call keeps a "%2" inside the sheet's title from being
    // replaced. Sheet "Act One" with board "Draft" gives "Act One/Draft"; if both are "Draft" the
    // row is just "Draft".
    return QStringLiteral("%1/%2").arg(*sheetTitle, boardTitle);
}

QString AddEntityChooser::uuidAt(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return QString();
    // refresh() fills at most one of m_types and m_records. The kind modes have neither, which is
    // why their rows have no UUID.
    if (m_types)
        return m_types->uuid(index);
    return m_records ? m_records->uuid(index) : QString();
}

int AddEntityChooser::indexOf(const QString &uuid) const
{
    // An empty UUID is turned away at once; otherwise it would match the first row of a kind mode,
    // where uuidAt() is empty.
    for (int i = 0; !uuid.isEmpty() && i < m_rows.size(); ++i) {
        if (uuidAt(i) == uuid)
            return i;
    }
    return -1;
}

void AddEntityChooser::select(int index)
{
    // An index outside the rows clears the selection to -1 and tells nobody.
    m_selected = index >= 0 && index < m_rows.size() ? index : -1;
    if (m_selected < 0)
        return;
    if (isBoardMode()) {
        // The owner is told on each call, also when the same row is selected again.
        if (const Board *board = m_records ? m_records->board(m_selected) : nullptr;
            board && m_delegate)
            m_delegate->boardSelected(*board);
        return;
    }
    // Row 0 is kind 1, hence the + 1. The member mode leaves the button alone and lets add()
    // answer with a message when nothing is left.
    if (m_mode == SetupKinds || m_mode == PayoffKinds)
        m_addShown = anyLeftOfKind(m_selected + 1);
}

// Whether an object of the kind is left for the set-up, pay-off or
// relationship the chooser is for.
bool AddEntityChooser::anyLeftOfKind(int kind) const
{
    Story &project = m_session.project();
    // With no object of the kind in the project none can be left, so the link queries are skipped.
    if (!anyOfKind(project, kind))
        return false;
    switch (m_mode) {
    case SetupKinds:
        return SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(project, kind, m_entityUUID);
    case PayoffKinds:
        return PayoffEntity::anyEntitiesOfTypeNotLinkedToPayoffUUID(project, kind, m_entityUUID);
    case MemberKinds:
        switch (kind) {
        case 1: return Relationship::anyCharactersNotMembersOfRelationshipUUID(project, m_entityUUID);
        case 2:
            return Relationship::anySceneLocationsNotMembersOfRelationshipUUID(project,
                                                                               m_entityUUID);
        case 3: return Relationship::anyThingsNotMembersOfRelationshipUUID(project, m_entityUUID);
        default: return false;
        }
    default:
        return true;
    }
}

std::optional<AddEntityChooser::Message> AddEntityChooser::add()
{
    // Without a delegate nothing happens at all, and the kind messages are not returned either.
    if (m_selected < 0 || !m_delegate)
        return std::nullopt;
    if (isKindMode()) {
        const int kind = m_selected + 1;
        // In range because the kind modes list three or four rows, and this table has four.
        const KindKeys &keys = kKinds[m_selected];
        // Tested before anyLeftOfKind(), which is also false when the project has no such object
        // and would lead to the none-left message.
        if (!anyOfKind(m_session.project(), kind))
            return Message{key(keys.addTitle), key(keys.none)};
        if (!anyLeftOfKind(kind))
            return Message{key(keys.addTitle), key(keys.noneLeft)};
        if (m_mode == MemberKinds)
            m_delegate->addRelationshipMemberOfType(kind);
        else if (m_mode == SetupKinds)
            m_delegate->addSetupEntityOfType(kind);
        else
            m_delegate->addPayoffEntityOfType(kind);
        return std::nullopt;
    }
    // Type modes take the UUID from the type list and scene modes from the held records.
    const QString uuid = m_types ? m_types->uuid(m_selected)
                         : m_records ? m_records->uuid(m_selected)
                                     : QString();
    switch (m_mode) {
    // The only call that also passes the entity type the types were loaded for.
    case RelationshipTypes: m_delegate->addRelationshipOfType(uuid, m_entityType); break;
    case EntityNoteTypes: m_delegate->addEntityNoteOfType(uuid); break;
    case FactTopics: m_delegate->addEntityFactOfTopic(uuid); break;
    case TrackingTypes: m_delegate->addEntityTrackingOfType(uuid); break;
    case SceneCharacters: m_delegate->addCharacterToScene(uuid); break;
    case SceneThings: m_delegate->addThingToScene(uuid); break;
    case SceneRelationships: m_delegate->addRelationshipToScene(uuid); break;
    // Board modes end here without a call, as their choice has already been reported by select().
    default: break;
    }
    return std::nullopt;
}

std::optional<NewTypeQuestion> AddEntityChooser::newTypeQuestion() const
{
    const ModeKeys *keys = takesNewTypes() ? keysOf(m_mode) : nullptr;
    if (!keys)
        return std::nullopt;
    return NewTypeQuestion{key(keys->alertName), key(keys->alertTitle), key(keys->alertMessage)};
}

bool AddEntityChooser::typeExists(const QString &title) const
{
    // False as long as no type list is loaded, as before the first fill or in a mode without
    // types.
    return m_types && m_types->exists(m_session.project(), title);
}

std::optional<int> AddEntityChooser::addType(const QString &title)
{
    // Trimming serves only to refuse blank names; the title is handed to the list as typed.
    if (!m_types || !takesNewTypes() || title.trimmed().isEmpty())
        return std::nullopt;
    // A follower reads the rows again while the step is told: the list adding
    // the type stays while it adds, and rows read with the type list it.
    const std::shared_ptr<EditorTypeList> list = m_types;
    const std::optional<int> added = list->add(m_session, m_shown, title,
                                               key(keysOf(m_mode)->undoTitle));
    if (!added)
        return std::nullopt;
    // Read from the local list, because m_types may have been replaced by a refresh during the
    // add.
    const QString uuid = list->uuid(*added);
    int index = indexOf(uuid);
    // If the rows were read again during the add, the new type is usually found by its UUID. If
    // the search finds nothing, its title is appended: with three rows listed, it becomes row 3.
    if (index < 0) {
        m_rows << list->title(*added);
        index = int(m_rows.size()) - 1;
    }
    m_selected = index;
    // The list may have been empty until now, which had disabled the button.
    m_addEnabled = true;
    // Told last, so an owner that asks the chooser back finds the new row listed and selected.
    if (m_delegate) {
        switch (m_mode) {
        case RelationshipTypes: m_delegate->addedRelationshipType(uuid); break;
        case EntityNoteTypes: m_delegate->addedEntityNoteType(uuid); break;
        case FactTopics: m_delegate->addedEntityFactTopic(uuid); break;
        // Stands for the tracking types, the last of the four modes that takesNewTypes() lets
        // through.
        default: m_delegate->addedEntityTrackingType(uuid); break;
        }
    }
    return index;
}

void AddEntityChooser::declineType()
{
    // Assigned directly, so the owner is not called; with no rows the selection stays empty.
    m_selected = m_rows.isEmpty() ? -1 : 0;
}
