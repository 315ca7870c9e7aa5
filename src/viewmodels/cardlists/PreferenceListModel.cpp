/*
 * Serves one pick list as a flat Qt list model, whatever record class lies behind it. The list
 * type's family selects a pair of record classes, the scope selects the project or master one of
 * the pair, and the templates below are compiled for that class. Edits go through writeEdit and do
 * not touch the shown rows themselves. The rows change when refresh reads the table again, called
 * by the session's subscription for a project and by writeEdit for the master file. Records are
 * held in a Held, which is built completely before it takes the place of the old one.
 */
#include "PreferenceListModel.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterData.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterNoteType.h"
#include "master/MasterOrdering.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterSequenceType.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Act.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/picklists/RelationshipType.h"
#include "records/picklists/SequenceType.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QUuid>

using PreferenceListTypes::Family;

// The listed records, one retained count each: a RecordList of the list's
// record class behind a type-free handle, and the records in row order.
struct PreferenceListModel::Held {
    // The shared pointer remembers how to destroy the RecordList it was made with, so the element
    // type can be dropped here.
    std::shared_ptr<void> list;
    // Base pointers to the same records that the list retains. They keep a record readable after
    // the list has released it, which refresh relies on.
    std::vector<std::shared_ptr<BaseDatabaseObject>> rows;

    template <class T>
    RecordList<T> &listOf()
    {
        // The list is created at first use with the T of that call. Later calls must name the same
        // T, since the cast back is unchecked; this holds because family and scope stay the same
        // for the life of a model.
        if (!list)
            list = std::make_shared<RecordList<T>>();
        return *static_cast<RecordList<T> *>(list.get());
    }
};

namespace {

template <class P, class M>
struct RecordTypes {
    using Project = P;
    using Master = M;
};

// These concepts ask at compile time which accessors a record class has. Helpers below use them to
// leave out code that would not compile for a class without that field.
template <class T>
concept HasEntityType = requires(T t) { t.entityType(); };
template <class T>
concept HasIndicator = requires(T t) { t.indicatorColor(); };
template <class T>
concept HasFill = requires(T t) { t.fillColor(); };
template <class T>
concept HasText = requires(T t) { t.textColor(); };
template <class T>
concept HasStory = requires(T t) { t.storyUUID(); };

const QString kWhite = QStringLiteral("255|255|255|255");
const QString kBlack = QStringLiteral("0|0|0|255");

// Whether the project class's title test ignores letter case; master tests
// compare exactly.
template <class T>
constexpr bool titleTestIgnoresCase()
{
    // Act, ColorCode, BoardLabelType and AttachmentType are not named here, so their project
    // titles compare exactly: "Red" and "red" can stand side by side as colour codes, but not as
    // note types.
    return std::is_same_v<T, CharacterType> || std::is_same_v<T, EntityAttachmentType> ||
           std::is_same_v<T, EntityFactTopic> || std::is_same_v<T, EntityNoteType> ||
           std::is_same_v<T, EntityTrackingType> || std::is_same_v<T, NoteType> ||
           std::is_same_v<T, RelationshipMemberType> || std::is_same_v<T, RelationshipType> ||
           std::is_same_v<T, SequenceType>;
}

// The title test covers one entity type for the entity-typed lists, except
// the relationship member types, whose three lists are tested together.
template <class T>
constexpr bool titleTestPerEntityType()
{
    // The entity type is part of the test only when this is true: the same title may then occur
    // once under each entity type.
    return HasEntityType<T> && !std::is_same_v<T, RelationshipMemberType> &&
           !std::is_same_v<T, MasterRelationshipMemberType>;
}

// Whether a live item other than exceptUUID has the title. Yes when the
// titles cannot be read: a title that may be taken is not stored.
template <class T>
bool titleTaken(RecordOwner &owner, const QString &title, qint64 entityType,
                const QString &exceptUUID, bool master)
{
    // The owner passed in must match T: the master flag turns case folding off, and the query runs
    // on that owner's table.
    const Qt::CaseSensitivity sensitivity =
        !master && titleTestIgnoresCase<T>() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    bool ok = true;
    bool found = false;
    // The entityType argument is used only in the first branch, so callers may pass 0 for a class
    // without one.
    if constexpr (titleTestPerEntityType<T>())
        found = RecordQueries::titleExistsForEntityType<T>(owner, title, sensitivity, entityType,
                                                           &ok, exceptUUID);
    else
        found = RecordQueries::titleExists<T>(owner, title, sensitivity, &ok, exceptUUID);
    return found || !ok;
}

template <class T>
bool retainItems(RecordOwner &owner, int entityType, RecordList<T> &items)
{
    // Lists that share a table are told apart by the EntityType column; for the other classes the
    // whole table is the list.
    if constexpr (HasEntityType<T>)
        return RecordQueries::retainWhere(owner, items, T::Col::EntityType, qint64(entityType));
    else
        return records<T>(owner).retainAll(items);
}

// Whether the item is in use; of the master classes only acts are tested.
// Yes when it cannot be told.
template <class T>
bool inUse(RecordOwner &owner, const QString &uuid)
{
    // The casts are unchecked. The master branch needs the master file as owner and the others a
    // project, which holds as long as T and owner come from the same scope.
    if constexpr (std::is_same_v<T, MasterAct>)
        return static_cast<MasterData &>(owner).masterActIsInUse(uuid);
    else if constexpr (std::is_same_v<T, CharacterType>)
        return CharacterType::characterTypeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, RelationshipType>)
        return RelationshipType::relationshipTypeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, RelationshipMemberType>)
        return RelationshipMemberType::relationshipMemberTypeIsInUse(static_cast<Story &>(owner),
                                                                     uuid);
    else if constexpr (std::is_same_v<T, EntityFactTopic>)
        return EntityFactTopic::entityFactTopicIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, EntityTrackingType>)
        return EntityTrackingType::entityTrackingTypeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, EntityNoteType>)
        return EntityNoteType::entityNoteTypeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, EntityAttachmentType>)
        return EntityAttachmentType::entityAttachmentTypeIsInUse(static_cast<Story &>(owner),
                                                                 uuid);
    else if constexpr (std::is_same_v<T, Act>)
        return Act::actIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, ColorCode>)
        return ColorCode::colorCodeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, SequenceType>)
        return SequenceType::sequenceTypeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, BoardLabelType>)
        return BoardLabelType::boardLabelTypeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, NoteType>)
        return NoteType::noteTypeIsInUse(static_cast<Story &>(owner), uuid);
    else if constexpr (std::is_same_v<T, AttachmentType>)
        return AttachmentType::attachmentTypeIsInUse(static_cast<Story &>(owner), uuid);
    else
        return false;
}

template <class T>
QString mainColor(const T &record)
{
    // The indicator colour is asked for first, so it wins in a class that has both. setMainColor
    // must keep the same order, or a colour would be read from one field and written to another.
    if constexpr (HasIndicator<T>)
        return record.indicatorColor();
    else if constexpr (HasFill<T>)
        return record.fillColor();
    else
        return QString();
}

template <class T>
void setMainColor(T &record, const QString &color)
{
    if constexpr (HasIndicator<T>)
        record.setIndicatorColor(color);
    else if constexpr (HasFill<T>)
        record.setFillColor(color);
}

template <class T>
QString textColor(const T &record)
{
    // A class without a text colour answers with an empty text, and the setter below leaves it
    // unchanged.
    if constexpr (HasText<T>)
        return record.textColor();
    else
        return QString();
}

template <class T>
void setTextColor(T &record, const QString &color)
{
    if constexpr (HasText<T>)
        record.setTextColor(color);
}

template <class T>
void setEntityType(T &record, int entityType)
{
    // Does nothing for a class without an entity type, so addItem can call it for every list.
    if constexpr (HasEntityType<T>)
        record.setEntityType(entityType);
}

template <class T>
void setNewColors(T &record, PreferenceListTypes::NewColors colors)
{
    // A colour is set only when the flag is on and the class has the field. With the flag off the
    // record keeps the value it was constructed with.
    if constexpr (HasFill<T>) {
        if (colors.fill)
            record.setFillColor(kWhite);
    }
    if constexpr (HasText<T>) {
        if (colors.text)
            record.setTextColor(kBlack);
    }
}

// The master copy of a new project item: its UUID, entity type and the
// colours its list type copies, above the highest SortOrder of the whole
// master table. The title follows when the item is retitled.
template <class M, class P>
bool insertMasterCopy(MasterData &master, const P &item, int code)
{
    // Without a readable maximum no place above the others can be worked out, so nothing is
    // inserted. With a highest SortOrder of 12 the copy gets 13.
    bool ok = true;
    const qint64 highest = RecordQueries::maxSortOrder<M>(master, &ok);
    if (!ok)
        return false;
    M copy;
    // The shared UUID is the only link between the item and its copy: renameItem and deleteItem
    // find the copy by it.
    copy.setUUID(item.uuid());
    copy.setTitle(item.title());
    copy.setSortOrder(highest + 1);
    // Both classes must have the field, since one is read and the other written. The colour cases
    // below test both for the same reason.
    if constexpr (HasEntityType<M> && HasEntityType<P>)
        copy.setEntityType(item.entityType());
    using PreferenceListTypes::CopiedColors;
    switch (PreferenceListTypes::masterCopyColors(code)) {
    case CopiedColors::FillAndText:
        if constexpr (HasFill<M> && HasFill<P>)
            copy.setFillColor(item.fillColor());
        if constexpr (HasText<M> && HasText<P>)
            copy.setTextColor(item.textColor());
        break;
    case CopiedColors::Fill:
        if constexpr (HasFill<M> && HasFill<P>)
            copy.setFillColor(item.fillColor());
        break;
    // Here the copy gets the default colours whatever the project item has.
    case CopiedColors::WhiteAndBlack:
        setNewColors(copy, {true, true});
        break;
    case CopiedColors::None:
        break;
    }
    // The master file is written outside any session, so the context stays at its defaults.
    ChangeContext none;
    return copy.insertIntoDatabase(master, false, none);
}

QString newDeleteGroup()
{
    // Upper-case UUID text without braces, made anew for each project deletion.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

PreferenceListModel::~PreferenceListModel() = default;

// A project scope carries the master file as well, for the copies, so the session has to be tested
// first. Testing the master first would send project edits to the master file.
RecordOwner &PreferenceListModel::owner() const
{
    if (m_scope.session)
        return m_scope.session->project();
    return *m_scope.master;
}

// Calls f with an empty tag object whose type names the two record classes. Every case must give
// the same return type, because the function has a single deduced one. A new family needs a case
// here, or its lists fall through to the default value at the end.
template <class F>
auto PreferenceListModel::withRecordTypes(F f) const
{
    switch (m_type ? m_type->family : Family::None) {
    case Family::CharacterType: return f(RecordTypes<CharacterType, MasterCharacterType>{});
    case Family::RelationshipType:
        return f(RecordTypes<RelationshipType, MasterRelationshipType>{});
    case Family::EntityFactTopic: return f(RecordTypes<EntityFactTopic, MasterEntityFactTopic>{});
    case Family::EntityTrackingType:
        return f(RecordTypes<EntityTrackingType, MasterEntityTrackingType>{});
    case Family::EntityNoteType: return f(RecordTypes<EntityNoteType, MasterEntityNoteType>{});
    case Family::EntityAttachmentType:
        return f(RecordTypes<EntityAttachmentType, MasterEntityAttachmentType>{});
    case Family::Act: return f(RecordTypes<Act, MasterAct>{});
    case Family::ColorCode: return f(RecordTypes<ColorCode, MasterColorCode>{});
    case Family::SequenceType: return f(RecordTypes<SequenceType, MasterSequenceType>{});
    case Family::BoardLabelType: return f(RecordTypes<BoardLabelType, MasterBoardLabelType>{});
    case Family::NoteType: return f(RecordTypes<NoteType, MasterNoteType>{});
    case Family::AttachmentType: return f(RecordTypes<AttachmentType, MasterAttachmentType>{});
    case Family::RelationshipMemberType:
        return f(RecordTypes<RelationshipMemberType, MasterRelationshipMemberType>{});
    case Family::None: break;
    }
    // Without a family the result is a value-initialised one: false, 0, an empty text, or for
    // EditResult its first value, Done. Callers that return an EditResult therefore rule out a
    // missing type or row before they come here.
    return decltype(f(RecordTypes<CharacterType, MasterCharacterType>{}))();
}

PreferenceListModel::PreferenceListModel(const PreferenceListScope &scope, int listType,
                                         QObject *parent)
    : QAbstractListModel(parent), m_scope(scope), m_code(listType),
      m_type(PreferenceListTypes::listType(listType)), m_held(std::make_unique<Held>())
{
    // Master lists do not subscribe; writeEdit refreshes them. A list type without a list has no
    // table to follow.
    if (m_scope.session && m_type && !isMasterList()) {
        // The list's items follow their rows, whoever wrote them: this list,
        // another window, an undo or redo, a partner's batch.
        const int table = withRecordTypes(
            [](auto types) { return int(decltype(types)::Project::kTableNumber); });
        // The subscription is by table, so a change to an item of another entity type in the same
        // table also causes a refresh, which then finds the same rows.
        m_scope.session->subscribe(Follower::PickList, this, {table}, [this](const MatchedChanges &changes) {
            QSet<QString> deleted;
            // Only deletions need their keys passed on. Inserted and changed rows are found by
            // reading the table again.
            for (const RecordChangeRow *row : changes.rows) {
                if (row->change == RecordChange::Deleted)
                    deleted.insert(row->key);
            }
            refresh(deleted);
        });
    }
    // The result is not needed here: a failed read leaves an empty list, and reload can be called
    // again later.
    reload();
}

QStringList PreferenceListModel::snapshot() const
{
    // Both row values go into one arg call, so a "%1" or "%2" inside a title is not taken for a
    // placeholder.
    QStringList lines{QStringLiteral("list %1").arg(m_code)};
    for (int row = 0; row < rowCount(); ++row)
        lines << QStringLiteral("row %1 %2").arg(uuidAt(row), titleAt(row));
    return lines;
}

std::unique_ptr<QObject> PreferenceListModel::buildOn(ProjectSession &session) const
{
    // A project scope cannot be made without a master file, so there is nothing to build then.
    if (!m_scope.master)
        return nullptr;
    return std::make_unique<PreferenceListModel>(PreferenceListScope::ofProject(session, *m_scope.master), m_code);
}

// Runs f<T>() with T the list's record class in its scope.
#define QM_WITH_ITEM_CLASS(body)                                                                   \
    withRecordTypes([&](auto types) {                                                              \
        using Types = decltype(types);                                                             \
        auto run = [&]<class T>() { body };                                                        \
        if (isMasterList())                                                                        \
            return run.template operator()<typename Types::Master>();                              \
        return run.template operator()<typename Types::Project>();                                 \
    })

// Fills a fresh Held and leaves the model untouched. A list type without a list counts as read,
// with no rows. On false the Held is of no use and the caller drops it. Rows are copied only after
// sorting, so row numbers follow SortOrder.
bool PreferenceListModel::build(Held &held) const
{
    if (!m_type)
        return true;
    return QM_WITH_ITEM_CLASS({
        RecordList<T> &items = held.listOf<T>();
        if (!retainItems(owner(), m_type->entityType, items))
            return false;
        MasterOrdering::sortBySortOrder(items);
        for (const std::shared_ptr<T> &record : items)
            held.rows.push_back(record);
        return true;
    });
}

void PreferenceListModel::replace(std::unique_ptr<Held> held)
{
    // A reset makes views forget their selection and place, so this path serves full reads and
    // failures, while refresh handles ordinary changes.
    beginResetModel();
    // The old records go after the new ones were retained, so a record in
    // both stays the same cached object.
    std::swap(m_held, held);
    held.reset();
    endResetModel();
}

bool PreferenceListModel::reload()
{
    // The old records stay held while the new ones are read, which keeps the shown list usable
    // until the swap.
    auto held = std::make_unique<Held>();
    const bool built = build(*held);
    // A failed build is replaced by a new empty Held, not shown in part.
    replace(built ? std::move(held) : std::make_unique<Held>());
    return built;
}

void PreferenceListModel::refresh(const QSet<QString> &deleted)
{
    // A deleted item gives its count back as deleted, so that it is not
    // handed out again while its row stays deleted.
    if (!deleted.isEmpty()) {
        // The body is a single macro argument, so a comma in it must stand inside parentheses;
        // braces and template brackets do not protect it. The released records are still in rows,
        // so the removal loop below can read their UUIDs.
        QM_WITH_ITEM_CLASS({
            m_held->listOf<T>().releaseIf(
                [&deleted](const auto &listed) { return deleted.contains(listed->uuid()); }, true);
        });
    }
    auto held = std::make_unique<Held>();
    if (!build(*held)) {
        // When the items cannot be read, the list goes empty by a reset, as in reload, so that no
        // outdated rows stay on show.
        replace(std::make_unique<Held>());
        return;
    }
    // The rows shown become the rows read in place: those that went leave,
    // those that stay move into the order read, those that came arrive, and
    // every row shows its record again. The view keeps its place.
    std::vector<std::shared_ptr<BaseDatabaseObject>> &shown = m_held->rows;
    const std::vector<std::shared_ptr<BaseDatabaseObject>> &read = held->rows;
    QSet<QString> readKeys;
    for (const std::shared_ptr<BaseDatabaseObject> &record : read)
        readKeys.insert(record->uuid());
    QSet<QString> stayingKeys;
    // Going from the last row to the first keeps the row numbers still to be visited valid after
    // an erase.
    for (int row = int(shown.size()) - 1; row >= 0; --row) {
        if (readKeys.contains(shown[std::size_t(row)]->uuid())) {
            stayingKeys.insert(shown[std::size_t(row)]->uuid());
            continue;
        }
        // Each structural change stands between its own begin and end call, with the vector
        // changed in between. A view asking for rows must see the state that was announced.
        beginRemoveRows(QModelIndex(), row, row);
        shown.erase(shown.begin() + row);
        endRemoveRows();
    }
    // Rows before place are already in the order read. Example: shown A B C, read C A B. C is
    // found at row 2 and moved to 0, which gives C A B; A and B are then in place and nothing more
    // moves.
    int place = 0;
    for (const std::shared_ptr<BaseDatabaseObject> &record : read) {
        if (!stayingKeys.contains(record->uuid()))
            continue;
        int from = place;
        // The search needs no end test, because a staying key is known to be among the rows shown,
        // and those before place belong to records already handled.
        while (shown[std::size_t(from)]->uuid() != record->uuid())
            ++from;
        // The source is always below its destination here, so place can be passed as it is,
        // without the extra one that Qt expects for moves down the list.
        if (from != place) {
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), place);
            // Rotating the range brings the record at from up to place and shifts those between
            // down by one, keeping their order.
            std::rotate(shown.begin() + place, shown.begin() + from, shown.begin() + from + 1);
            endMoveRows();
        }
        ++place;
    }
    // The rows left are the read ones minus the new arrivals, in the same order, so a mismatch
    // means that read[row] is new. Example: shown A C, read A B C. Row 1 differs, B is inserted
    // there, and C then matches at row 2.
    for (std::size_t row = 0; row < read.size(); ++row) {
        if (row < shown.size() && shown[row]->uuid() == read[row]->uuid())
            continue;
        beginInsertRows(QModelIndex(), int(row), int(row));
        shown.insert(shown.begin() + qsizetype(row), read[row]);
        endInsertRows();
    }
    // The old records go after the new ones were retained, so a record in
    // both stays the same cached object.
    std::swap(m_held, held);
    // The reference shown points into the Held freed here and must not be used after this line.
    held.reset();
    // Titles and colours may have changed in rows that did not move, so all rows are announced. An
    // empty list has no valid first and last index and is left out.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

int PreferenceListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is an item, and items have no children.
    return parent.isValid() ? 0 : int(m_held->rows.size());
}

QVariant PreferenceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return titleAt(index.row());
}

QString PreferenceListModel::uuidAt(int row) const
{
    // Out-of-range rows give an empty text, so callers may pass a row of -1, for instance from
    // rowOf.
    if (row < 0 || row >= rowCount())
        return QString();
    return m_held->rows[std::size_t(row)]->uuid();
}

QString PreferenceListModel::titleAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    BaseDatabaseObject *record = m_held->rows[std::size_t(row)].get();
    // The cast is valid because build filled rows with records of the class that the macro picks
    // here.
    return QM_WITH_ITEM_CLASS({ return static_cast<T *>(record)->title(); });
}

qint64 PreferenceListModel::sortOrderAt(int row) const
{
    // 0 stands for no such row; addItem does not rely on it and tests for an empty list itself.
    if (row < 0 || row >= rowCount())
        return 0;
    BaseDatabaseObject *record = m_held->rows[std::size_t(row)].get();
    return QM_WITH_ITEM_CLASS({ return static_cast<T *>(record)->sortOrder(); });
}

int PreferenceListModel::rowOf(const QString &uuid) const
{
    // Compares UUIDs one by one, and gives -1 when none matches. The edits look up the row through
    // this each time, because a refresh may have moved it.
    for (std::size_t i = 0; i < m_held->rows.size(); ++i) {
        if (m_held->rows[i]->uuid() == uuid)
            return int(i);
    }
    return -1;
}

QString PreferenceListModel::colorAt(int row, Well well) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    BaseDatabaseObject *record = m_held->rows[std::size_t(row)].get();
    // An empty text can mean that the row does not exist or that the record class lacks that
    // colour.
    return QM_WITH_ITEM_CLASS({
        const T &item = *static_cast<T *>(record);
        return well == Well::Main ? mainColor(item) : textColor(item);
    });
}

bool PreferenceListModel::dragsLeaveApplication() const
{
    // The same list type in the master file stays inside the program, and its drag text gets no
    // UUID.
    return !isMasterList() && m_code == 33;
}

QString PreferenceListModel::dragString(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    QString text = QStringLiteral("PreferenceItem:%1").arg(row);
    // For row 2 of a list that may leave the program this gives "PreferenceItem:2:ColorCode:" and
    // the UUID; for other lists it ends after the 2.
    if (dragsLeaveApplication())
        text += QStringLiteral(":ColorCode:%1").arg(uuidAt(row));
    return text;
}

// Runs write(context) as one edit: in a project one undo step titled by the
// key, whole or not at all; in the master file at once, without texts.
template <class Write>
bool PreferenceListModel::writeEdit(const QString &titleKey, Write write,
                                    const QString &deletedUUID)
{
    // In the master file write receives a null edit, so a write function must not use that pointer
    // without a test.
    if (isMasterList()) {
        // The master file has no session to follow: the list reads what it wrote.
        ChangeContext none;
        if (!write(none, nullptr))
            return false;
        // The deleted key is needed only on this path. In a project the subscription collects the
        // deleted keys from the change rows.
        refresh(deletedUUID.isEmpty() ? QSet<QString>() : QSet<QString>{deletedUUID});
        return true;
    }
    // The list follows the rows its step wrote, as it follows any other.
    UndoableEdit edit(*m_scope.session, localizedString(titleKey));
    // The order matters: nothing is written without an active edit, and a write that returns false
    // never reaches commit.
    return edit.isActive() && write(edit.context(), &edit) && edit.commit();
}

PreferenceListModel::EditResult PreferenceListModel::addItem(const QString &title,
                                                             bool copyToMaster)
{
    // These two tests come before the class is chosen: a missing type would otherwise yield Done,
    // and an empty title is treated as an add given up.
    if (!m_type)
        return EditResult::NoItem;
    if (title.isEmpty())
        return EditResult::Unchanged;
    return QM_WITH_ITEM_CLASS({
        if (titleTaken<T>(owner(), title, m_type->entityType, QString(), isMasterList()))
            return EditResult::TitleTaken;
        auto record = std::make_shared<T>();
        record->setTitle(title);
        record->setSortOrder(m_held->rows.empty() ? 1 : sortOrderAt(rowCount() - 1) + 1);
        setEntityType(*record, m_type->entityType);
        setNewColors(*record, PreferenceListTypes::newItemColors(m_code, isMasterList()));
        if constexpr (HasStory<T>)
            record->setStoryUUID(m_scope.session->project().uuid());
        const bool written = writeEdit(QStringLiteral("ADDITEM"), [&](ChangeContext &context,
                                                                      UndoableEdit *edit) {
            // The record is not put into rows here. It appears when refresh reads the table, in
            // its sorted place. Its SortOrder is one above the last row shown, so a list numbered
            // 1, 2, 7 gives the new item 8.
            return record->insertIntoDatabase(owner(), true, context);
        });
        if (!written)
            return EditResult::Failed;
        if (!isMasterList() && copyToMaster) {
            using M = typename Types::Master;
            // The body is compiled for the master class too, where T and M are the same. This
            // drops the copying code there, although the runtime test has already excluded it.
            if constexpr (!std::is_same_v<T, M>) {
                // The project step is committed by now, so undoing it does not take the master
                // copy back.
                if (!insertMasterCopy<M>(*m_scope.master, *record, m_code))
                    return EditResult::Failed;  // the project item stays (logged)
            }
        }
        return EditResult::Done;
    });
}

PreferenceListModel::EditResult PreferenceListModel::renameItem(const QString &uuid,
                                                                const QString &title)
{
    // NoItem also covers an item that went away while the new title was being asked for.
    const int row = rowOf(uuid);
    if (row < 0)
        return EditResult::NoItem;
    BaseDatabaseObject *record = m_held->rows[std::size_t(row)].get();
    return QM_WITH_ITEM_CLASS({
        T &item = *static_cast<T *>(record);
        if (title.isEmpty() || item.title() == title)
            return EditResult::Unchanged;
        qint64 entityType = 0;
        if constexpr (HasEntityType<T>)
            entityType = item.entityType();
        if (titleTaken<T>(owner(), title, entityType, uuid, isMasterList()))
            return EditResult::TitleTaken;
        item.setTitle(title);
        const bool written = writeEdit(QStringLiteral("RENAMEITEM"), [&](ChangeContext &context,
                                                                         UndoableEdit *edit) {
            // The title is set on the cached record before the save, so the save writes what the
            // record now holds.
            return item.save(context);
        });
        if (!written)
            return EditResult::Failed;          // the edit read the record back
        if (isMasterList() || m_scope.master->masterSettingValueForKey(
                                  QStringLiteral("QMKSavePreferenceChangesToMaster")).toInt() != 1)
            return EditResult::Done;
        using M = typename Types::Master;
        if constexpr (!std::is_same_v<T, M>) {
            // The copy is looked up by the shared UUID. An item that was never copied has none,
            // and the rename is still Done.
            Retained<M> copy = records<M>(*m_scope.master).retainForUUID(uuid);
            if (copy) {
                copy->setTitle(title);
                // Written straight to the master file after the project's edit was committed, so
                // it is not part of the undo step.
                copy->quickSave();
            }
        }
        return EditResult::Done;
    });
}

PreferenceListModel::EditResult PreferenceListModel::deleteCheck(const QString &uuid) const
{
    // This must come first: an unknown UUID could otherwise be reported as not in use, and so as
    // deletable.
    if (rowOf(uuid) < 0)
        return EditResult::NoItem;
    return QM_WITH_ITEM_CLASS({
        return inUse<T>(owner(), uuid) ? EditResult::InUse : EditResult::Done;
    });
}

PreferenceListModel::EditResult PreferenceListModel::deleteItem(const QString &uuid,
                                                                bool alsoFromMaster)
{
    // The test is made again at the moment of deletion, as the item may have come into use, or
    // gone, since deleteCheck was asked.
    const EditResult check = deleteCheck(uuid);
    if (check != EditResult::Done)
        return check;
    // The row needs no range test: deleteCheck answers Done only for a UUID that is in the list.
    const int row = rowOf(uuid);
    // A shared pointer, not a raw one as in the other edits, because refresh drops this row and
    // gives its record back while the edit runs.
    std::shared_ptr<BaseDatabaseObject> record = m_held->rows[std::size_t(row)];
    return QM_WITH_ITEM_CLASS({
        T &item = *static_cast<T *>(record.get());
        const QString group = isMasterList() ? QString() : newDeleteGroup();
        const bool written = writeEdit(QStringLiteral("DELETEITEM"), [&](ChangeContext &context,
                                                                         UndoableEdit *edit) {
            // In a project the group is a new UUID for this one deletion; in the master file it is
            // empty.
            return item.deleteFromDatabaseWithGroupUUID(group, context);
        }, uuid);
        if (!written)
            return EditResult::Failed;
        if (isMasterList() || !alsoFromMaster)
            return EditResult::Done;
        using M = typename Types::Master;
        if constexpr (!std::is_same_v<T, M>) {
            // The master board beats of a style still name a master act: its
            // copy stays while one does.
            if (inUse<M>(*m_scope.master, uuid))
                return EditResult::Done;
            // Reached only after the project's deletion succeeded. Like the rename, this write
            // lies outside the undo step.
            Retained<M> copy = records<M>(*m_scope.master).retainForUUID(uuid);
            if (copy) {
                ChangeContext none;
                if (copy->deleteFromDatabaseWithGroupUUID(QString(), none))
                    copy.release(true);
            }
        }
        return EditResult::Done;
    });
}

PreferenceListModel::EditResult PreferenceListModel::moveRow(int from, int to)
{
    // The target to counts gaps in the old order, so it may equal count. Example with rows A B C
    // D: from 1 and to 3 means between C and D. Taking B out shifts that gap to 2, and the result
    // is A C B D.
    const int count = rowCount();
    if (from < 0 || from >= count || to < 0 || to > count)
        return EditResult::NoItem;
    // Works on a copy. The rows shown must keep their old order until refresh announces the moves
    // to the views.
    std::vector<std::shared_ptr<BaseDatabaseObject>> order = m_held->rows;
    const int destination = to > from ? to - 1 : to;
    // Both gaps next to the row lead here: for row 1 these are to 1 and to 2.
    if (destination == from)
        return EditResult::Unchanged;
    std::shared_ptr<BaseDatabaseObject> moved = order[std::size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + destination, moved);
    const bool written = QM_WITH_ITEM_CLASS({
        return writeEdit(QStringLiteral("Reorder"), [&](ChangeContext &context,
                                                        UndoableEdit *edit) {
            // Numbering the whole list from 1 also closes gaps left by deletions and separates
            // equal numbers.
            qint64 sortOrder = 0;
            for (const std::shared_ptr<BaseDatabaseObject> &record : order) {
                T &item = *static_cast<T *>(record.get());
                item.setSortOrder(++sortOrder);
                // Records that already had their number stay clean and are not written. With 1 to
                // 4 in the example above, only C and B are saved.
                if (!item.isDirty())
                    continue;
                // One failed save ends the loop, and writeEdit then reports the whole reorder as
                // failed.
                if (!item.save(context))
                    return false;
            }
            return true;
        });
    });
    if (!written) {
        // The records were renumbered in memory before the failure, so the list is read again in
        // full to match what is stored.
        reload();                               // the records were read back
        return EditResult::Failed;
    }
    return EditResult::Done;
}

PreferenceListModel::EditResult PreferenceListModel::setColor(const QString &uuid, Well well,
                                                              const QString &colorText)
{
    // The lookup also covers a list type without a list, whose rows are empty.
    const int row = rowOf(uuid);
    if (row < 0)
        return EditResult::NoItem;
    BaseDatabaseObject *record = m_held->rows[std::size_t(row)].get();
    return QM_WITH_ITEM_CLASS({
        T &item = *static_cast<T *>(record);
        if (well == Well::Main)
            setMainColor(item, colorText);
        else
            setTextColor(item, colorText);
        if (!item.isDirty())
            return EditResult::Unchanged;
        const bool written = writeEdit(QStringLiteral("CHANGECOLOR"), [&](ChangeContext &context,
                                                                          UndoableEdit *edit) {
            // Saves the record just changed; the row is repainted by the refresh that follows the
            // write.
            return item.save(context);
        });
        return written ? EditResult::Done : EditResult::Failed;
    });
}
