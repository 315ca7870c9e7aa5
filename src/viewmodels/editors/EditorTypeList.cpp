/*
 * Supplies the type lists behind the editors' combo boxes, one template serving nine tables.
 * makeEditorTypeList() picks the table, TypeListOf holds the retained records and the entity type,
 * and TypeTraits supplies what differs by table: how rows are read, how titles are compared, the
 * highest sort order and the text keys. A new list is empty until load() fills it, and load() also
 * sets the entity type that exists() and add() use afterwards. add() writes a new record as an
 * undo step and then puts the same record at the end of the loaded list, so indexes handed out
 * before stay valid.
 */
#include "viewmodels/editors/EditorTypeList.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/picklists/RelationshipType.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"

// Searches the entries from the front through the virtual uuid(), so it works for each table and
// follows the order of the loaded list. The result changes meaning after another load().
int EditorTypeList::indexOf(const QString &uuid) const
{
    // A record without a type has an empty key; it is answered here rather than compared with the
    // entries.
    if (uuid.isEmpty())
        return -1;
    for (int i = 0; i < size(); ++i) {
        if (this->uuid(i) == uuid)
            return i;
    }
    return -1;
}

namespace {

// Colours given to a new type of an entity list. add() sets them as a pair, and leaves them out
// for the lists of a whole table.
const QString kNewTypeFill = QStringLiteral("255|255|255|255");
const QString kNewTypeText = QStringLiteral("0|0|0|255");

// The per-table parts of a type list: its retain, its exists test, its
// highest sort order and the keys of its add-new question.
template <class T>
struct TypeTraits;

// The primary template has no body, so a table without a specialisation fails to compile. This one
// reads the whole table: the unnamed qint64 is the entity type, which plays no part here.
template <>
struct TypeTraits<NoteType> {
    static bool retain(Story &project, qint64, RecordList<NoteType> &items)
    {
        return records<NoteType>(project).retainAll(items);
    }
    static bool exists(Story &project, const QString &title, qint64)
    {
        return NoteType::noteTypeExists(project, title);
    }
    static qint64 maxSortOrder(Story &project) { return NoteType::maxNoteTypeSortOrder(project); }
    static constexpr bool entityList = false;
    // The order is fixed, as the keys are read by position: 0 is the question's name, 1 its title,
    // 2 its message and 3 the undo title.
    static constexpr const char *keys[4] = {"newNoteType", "ADDNOTETYPE", "NOTETYPEDOESNOTEXIST",
                                            "ADDNOTETYPE"};
};

template <>
struct TypeTraits<BoardLabelType> {
    static bool retain(Story &project, qint64, RecordList<BoardLabelType> &items)
    {
        return records<BoardLabelType>(project).retainAll(items);
    }
    static bool exists(Story &project, const QString &title, qint64)
    {
        return BoardLabelType::boardLabelTypeExists(project, title);
    }
    static qint64 maxSortOrder(Story &) { return 0; }
    static constexpr bool entityList = false;
    // There is no question and no undo title for label types, so a caller that adds one has to
    // pass its own undoTitleKey. NoteEditing offers no adding for labels.
    static constexpr const char *keys[4] = {"", "", "", ""};
};

// Rows and title test both take the entity type here, so a title is looked for among the types of
// that one entity type.
template <>
struct TypeTraits<EntityNoteType> {
    static bool retain(Story &project, qint64 entityType, RecordList<EntityNoteType> &items)
    {
        return EntityNoteType::retainEntityNoteTypesForEntityTypeIntoItems(project, entityType,
                                                                           items);
    }
    static bool exists(Story &project, const QString &title, qint64 entityType)
    {
        return EntityNoteType::entityEntityNoteTypeExistsForEntityType(project, title, entityType);
    }
    // No entity type is passed, so the number given to a new entry does not depend on which entity
    // type's list it joins.
    static qint64 maxSortOrder(Story &project)
    {
        return EntityNoteType::maxEntityNoteTypeSortOrder(project);
    }
    static constexpr bool entityList = true;
    static constexpr const char *keys[4] = {"newEntityNoteType", "ADDENTITYNOTETYPE",
                                            "NOTETYPEDOESNOTEXIST", "ADDENTITYNOTETYPE"};
};

template <>
struct TypeTraits<EntityFactTopic> {
    static bool retain(Story &project, qint64 entityType, RecordList<EntityFactTopic> &items)
    {
        return EntityFactTopic::retainEntityFactTopicsForEntityTypeIntoItems(project, entityType,
                                                                             items);
    }
    static bool exists(Story &project, const QString &title, qint64 entityType)
    {
        return EntityFactTopic::entityEntityFactTopicExistsForEntityType(project, title,
                                                                         entityType);
    }
    static qint64 maxSortOrder(Story &project)
    {
        return EntityFactTopic::maxEntityFactTopicSortOrder(project);
    }
    static constexpr bool entityList = true;
    static constexpr const char *keys[4] = {"newEntityFactTopic", "ADDENTITYFACTTOPIC",
                                            "ENTITYFACTTOPICDOESNOTEXIST", "ADDENTITYFACTTOPIC"};
};

template <>
struct TypeTraits<EntityTrackingType> {
    static bool retain(Story &project, qint64 entityType, RecordList<EntityTrackingType> &items)
    {
        return EntityTrackingType::retainEntityTrackingTypesForEntityTypeIntoItems(
            project, entityType, items);
    }
    static bool exists(Story &project, const QString &title, qint64 entityType)
    {
        return EntityTrackingType::entityEntityTrackingTypeExistsForEntityType(project, title,
                                                                               entityType);
    }
    static qint64 maxSortOrder(Story &project)
    {
        return EntityTrackingType::maxEntityTrackingTypeSortOrder(project);
    }
    static constexpr bool entityList = true;
    // The question's title and the undo step's title are separate keys here, so changing one
    // leaves the other as it is.
    static constexpr const char *keys[4] = {"newTrackingType", "ADDTRACKINGTYPE",
                                            "TRACKINGTYPEDOESNOTEXIST", "ADDENTITYTRACKINGTYPE"};
};

template <>
struct TypeTraits<AttachmentType> {
    static bool retain(Story &project, qint64, RecordList<AttachmentType> &items)
    {
        return records<AttachmentType>(project).retainAll(items);
    }
    static bool exists(Story &project, const QString &title, qint64)
    {
        return AttachmentType::attachmentTypeExists(project, title);
    }
    static qint64 maxSortOrder(Story &project)
    {
        return AttachmentType::maxAttachmentTypeSortOrder(project);
    }
    // False keeps add() from setting an entity type or the default colours on the new record.
    static constexpr bool entityList = false;
    static constexpr const char *keys[4] = {"newAttachmentType", "ADDATTACHMENTTYPE",
                                            "ATTACHMENTTYPEDOESNOTEXIST", "ADDATTACHMENTTYPE"};
};

template <>
struct TypeTraits<EntityAttachmentType> {
    static bool retain(Story &project, qint64 entityType, RecordList<EntityAttachmentType> &items)
    {
        return EntityAttachmentType::retainEntityAttachmentTypesForEntityTypeIntoItems(
            project, entityType, items);
    }
    static bool exists(Story &project, const QString &title, qint64 entityType)
    {
        return EntityAttachmentType::entityAttachmentTypeTitleExistsForEntityType(project, title,
                                                                                  entityType);
    }
    static qint64 maxSortOrder(Story &project)
    {
        return EntityAttachmentType::maxEntityAttachmentTypeSortOrder(project);
    }
    static constexpr bool entityList = true;
    static constexpr const char *keys[4] = {"newEntityAttachmentType", "ADDENTITYATTACHMENTTYPE",
                                            "ENTITYATTACHMENTTYPEDOESNOTEXIST",
                                            "ADDENTITYATTACHMENTTYPE"};
};

// This table is read whole, like the note types.
template <>
struct TypeTraits<RelationshipType> {
    static bool retain(Story &project, qint64, RecordList<RelationshipType> &items)
    {
        return records<RelationshipType>(project).retainAll(items);
    }
    static bool exists(Story &project, const QString &title, qint64)
    {
        return RelationshipType::relationshipTypeExists(project, title);
    }
    static qint64 maxSortOrder(Story &project)
    {
        return RelationshipType::maxRelationshipTypeSortOrder(project);
    }
    static constexpr bool entityList = false;
    static constexpr const char *keys[4] = {"addRelationshipType", "RELATIONSHIPTYPE",
                                            "RELATIONSHIPTYPEDOESNOTEXIST",
                                            "ADDEDRELATIONSHIPTYPE"};
};

// The list is narrowed to one entity type but the title test is not, so exists() can be true for a
// title that no entry of the loaded list shows.
template <>
struct TypeTraits<RelationshipMemberType> {
    static bool retain(Story &project, qint64 entityType,
                       RecordList<RelationshipMemberType> &items)
    {
        return RelationshipMemberType::retainRelationshipMemberTypesForEntityTypeIntoItems(
            project, entityType, items);
    }
    // Titles are compared over the types of every entity type.
    static bool exists(Story &project, const QString &title, qint64)
    {
        return RelationshipMemberType::relationshipMemberTypeExists(project, title);
    }
    static qint64 maxSortOrder(Story &project)
    {
        return RelationshipMemberType::maxRelationshipMemberTypeSortOrder(project);
    }
    static constexpr bool entityList = true;
    static constexpr const char *keys[4] = {"newMemberType", "ADDMEMBERTYPE",
                                            "RELATIONSHIPMEMBERTYPEDOESNOTEXIST",
                                            "ADDEDRELATIONSHIPMEMBERTYPE"};
};

// The one implementation of the interface. Its methods reach a table through Traits or through
// members that the record types have in common, so a new table needs a specialisation, an
// enumerator and a case in the factory, but no new class.
template <class T>
class TypeListOf final : public EditorTypeList
{
    using Traits = TypeTraits<T>;

public:
    bool load(Story &project, qint64 entityType) override
    {
        // Set before the read, so exists() and add() use this entity type even when the read
        // fails.
        m_entityType = entityType;
        // The earlier entries go first, so that a reload does not mix them with the new ones.
        m_items.release();
        if (!Traits::retain(project, entityType, m_items))
            return false;
        // Positions in the sorted list are the indexes callers work with, so sorting has to come
        // before any index is given out.
        MasterOrdering::sortBySortOrder(m_items);
        return true;
    }
    int size() const override { return int(m_items.size()); }
    // The index is not checked here or in the other getters: callers keep it from 0 to size() - 1,
    // as NoteEditing does before it asks for a colour.
    QString title(int i) const override { return m_items[i]->title(); }
    QString uuid(int i) const override { return m_items[i]->uuid(); }
    // Relationship types have no colours of their own.
    QString fill(int i) const override
    {
        // Decided at compile time: a record type without this getter yields an empty string
        // instead of failing to compile.
        if constexpr (requires(const T &type) { type.fillColor(); })
            return m_items[i]->fillColor();
        else
            return QString();
    }
    QString textColour(int i) const override
    {
        if constexpr (requires(const T &type) { type.textColor(); })
            return m_items[i]->textColor();
        else
            return QString();
    }
    bool exists(Story &project, const QString &title) const override
    {
        return Traits::exists(project, title, m_entityType);
    }
    // Builds the record in memory, inserts it within one undo step and then adds it to the list.
    // The title is taken as it is: blank or repeated titles are not refused here, so a caller has
    // to test for them before.
    std::optional<int> add(ProjectSession &session, Story &shown, const QString &title,
                           const QString &undoTitleKey) override
    {
        Story &project = session.project();
        auto type = std::make_shared<T>();
        type->setTitle(title);
        // The record names the shown story, while it is inserted into the session's project; the
        // two are separate arguments and should not be swapped.
        type->setStoryUUID(shown.storyUUID());
        // load() asks for the rows of one entity type, so a row of such a list has to carry it to
        // be found again.
        if constexpr (Traits::entityList)
            type->setEntityType(m_entityType);
        // The test looks for setFillColor() alone, so a record type that has it must offer
        // setTextColor() too.
        if constexpr (Traits::entityList && requires(T &t) { t.setFillColor(kNewTypeFill); }) {
            type->setFillColor(kNewTypeFill);
            type->setTextColor(kNewTypeText);
        }
        // With a highest sort order of 7 the new type gets 8, so a later load() sorts it to the
        // end, where this method lists it now.
        type->setSortOrder(Traits::maxSortOrder(project) + 1);
        // An empty key falls back to the table's own undo title. The lambda captures by reference,
        // so the record it fills is the one listed below.
        const EditOutcome outcome = editAsOneStep(
            session, undoTitleKey.isEmpty() ? QString::fromLatin1(undoTitle()) : undoTitleKey,
            [&](UndoableEdit &edit) { return type->insertIntoDatabase(project, true, edit.context()); });
        // Tested before the list is touched: a step that wrote nothing leaves the entries as they
        // were.
        if (outcome != EditOutcome::Changed)
            return std::nullopt;
        // A list read again during the step (its owner follows the undo
        // stack) may have cached the new row already: this list then holds
        // that object, so that the new type is the one listed last.
        if (!records<T>(project).addToCache(type, m_items)) {
            records<T>(project).retainUUID(m_items, type->uuid());
        }
        // The index returned below is right only if the new type stands last, so this is checked
        // by key. With five entries before, the list now has six and the answer is 5.
        if (m_items.empty() || m_items.back()->uuid() != type->uuid())
            return std::nullopt;
        return size() - 1;
    }
    NewTypeQuestion newTypeQuestion() const override
    {
        return {QString::fromLatin1(Traits::keys[0]), QString::fromLatin1(Traits::keys[1]),
                QString::fromLatin1(Traits::keys[2])};
    }
    const char *undoTitle() const override { return Traits::keys[3]; }

private:
    RecordList<T> m_items;
    // Stays 0 until load() is called.
    qint64 m_entityType = 0;
};

} // namespace

std::unique_ptr<EditorTypeList> makeEditorTypeList(EditorTypeTable table)
{
    // Without a default case a compiler can warn about an enumerator that has no list. The nullptr
    // below is reached only by a value that is none of the enumerators.
    switch (table) {
    case EditorTypeTable::NoteType: return std::make_unique<TypeListOf<NoteType>>();
    case EditorTypeTable::BoardLabelType: return std::make_unique<TypeListOf<BoardLabelType>>();
    case EditorTypeTable::EntityNoteType: return std::make_unique<TypeListOf<EntityNoteType>>();
    case EditorTypeTable::EntityFactTopic: return std::make_unique<TypeListOf<EntityFactTopic>>();
    case EditorTypeTable::EntityTrackingType:
        return std::make_unique<TypeListOf<EntityTrackingType>>();
    case EditorTypeTable::AttachmentType: return std::make_unique<TypeListOf<AttachmentType>>();
    case EditorTypeTable::EntityAttachmentType:
        return std::make_unique<TypeListOf<EntityAttachmentType>>();
    case EditorTypeTable::RelationshipType:
        return std::make_unique<TypeListOf<RelationshipType>>();
    case EditorTypeTable::RelationshipMemberType:
        return std::make_unique<TypeListOf<RelationshipMemberType>>();
    }
    return nullptr;
}
