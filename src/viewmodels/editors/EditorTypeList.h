#pragma once

#include <QString>

#include <memory>
#include <optional>

class ProjectSession;
class Story;

// The question whether a name typed into a type list becomes a new type: its
// alert's name (an identifier for look-ups, never compared), title and
// message keys.
struct NewTypeQuestion {
    QString name;
    QString titleKey;
    QString messageKey;
};

// The type list of an editor's combo box, in sort order, owned by the editor:
// its records (retained while the list lives), the exists test and the add of
// a new type with its question's keys.
class EditorTypeList
{
public:
    virtual ~EditorTypeList() = default;
    // Retains the live types (of the entity type, for the lists of one kind);
    // false when they cannot be read.
    virtual bool load(Story &project, qint64 entityType) = 0;
    virtual int size() const = 0;
    virtual QString title(int index) const = 0;
    virtual QString uuid(int index) const = 0;
    virtual QString fill(int index) const = 0;
    virtual QString textColour(int index) const = 0;
    // Whether a live type of the list's table (and entity type) has the title,
    // as that table compares titles.
    virtual bool exists(Story &project, const QString &title) const = 0;
    // Inserts a new type of the title last in the list (its own undo step);
    // its index, or nothing when it could not be written.
    // undoTitleKey: the step's title, the list's own when empty.
    virtual std::optional<int> add(ProjectSession &session, Story &shown, const QString &title,
                                   const QString &undoTitleKey = {}) = 0;
    virtual NewTypeQuestion newTypeQuestion() const = 0;
    virtual const char *undoTitle() const = 0;

    // The entry of the type; -1 for an empty key or a type not in the list.
    int indexOf(const QString &uuid) const;
};

enum class EditorTypeTable {
    NoteType,
    BoardLabelType,
    EntityNoteType,
    EntityFactTopic,
    EntityTrackingType,
    AttachmentType,
    EntityAttachmentType,
    RelationshipType,
    RelationshipMemberType,
};

std::unique_ptr<EditorTypeList> makeEditorTypeList(EditorTypeTable table);
