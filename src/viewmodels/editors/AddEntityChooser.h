#pragma once

#include "viewmodels/editors/EditorTypeList.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Board;
class ProjectSession;
class Story;

// What the add-to-entity chooser hands its owner. Every method does nothing
// unless the owner overrides it, so an owner takes only the calls of the
// modes it uses.
class AddEntityChooserDelegate
{
public:
    virtual ~AddEntityChooserDelegate() = default;
    virtual void addEntityNoteOfType(const QString &) {}
    virtual void addRelationshipOfType(const QString &, int /*entityType*/) {}
    virtual void addRelationshipMemberOfType(int) {}
    virtual void addSetupEntityOfType(int) {}
    virtual void addPayoffEntityOfType(int) {}
    virtual void addEntityFactOfTopic(const QString &) {}
    virtual void addEntityTrackingOfType(const QString &) {}
    virtual void addCharacterToScene(const QString &) {}
    virtual void addThingToScene(const QString &) {}
    virtual void addRelationshipToScene(const QString &) {}
    virtual void boardSelected(const Board &) {}
    virtual void addedEntityNoteType(const QString &) {}
    virtual void addedRelationshipType(const QString &) {}
    virtual void addedEntityFactTopic(const QString &) {}
    virtual void addedEntityTrackingType(const QString &) {}
};

// The one-row chooser of a full view, without widgets: the mode (what it
// offers), the object it is for, the rows of its combo box, the add button's
// state and what pressing it asks of the owner, and the new types typed into
// it, each stored as one undo step. The records behind the rows are held
// while the chooser lives.
class AddEntityChooser
{
public:
    enum Mode : int {
        RelationshipTypes = 4,
        EntityNoteTypes = 9,
        MemberKinds = 12,
        SetupKinds = 13,
        PayoffKinds = 14,
        FactTopics = 19,
        TrackingTypes = 20,
        SceneCharacters = 21,
        SceneThings = 22,
        SceneRelationships = 23,
        FirstObjectBoards = 29,     // 29 to 34: boards showing an object of type code - 28
        LastObjectBoards = 34,
        SceneCardBoards = 35,
    };
    // A message alert for the add button: title and message keys.
    struct Message {
        QString titleKey;
        QString messageKey;
    };

    AddEntityChooser(ProjectSession &session, Story &shown, AddEntityChooserDelegate *delegate);
    ~AddEntityChooser();

    // Set in this order: the mode, the objects it needs, then the entity type,
    // which fills the rows (boards: and tells the owner the first board).
    void setSelectingObjectType(int mode) { m_mode = mode; }
    void setEntityUUID(const QString &uuid) { m_entityUUID = uuid; }
    void setSceneCardUUID(const QString &uuid) { m_sceneCardUUID = uuid; }
    // False when the rows cannot be read.
    bool setEntityType(int entityType);
    // Reads the rows again (the scene modes after a change of the scene's
    // links); row 0 is selected.
    bool refresh();

    int mode() const { return m_mode; }
    int entityType() const { return m_entityType; }
    QString entityUUID() const { return m_entityUUID; }
    QString sceneCardUUID() const { return m_sceneCardUUID; }
    bool isBoardMode() const;
    bool isKindMode() const;
    bool isSceneMode() const;
    // Whether typed names may become new types (modes 4, 9, 19, 20); the
    // kind modes are picked from the list only.
    bool takesNewTypes() const;
    // The tables whose rows the mode's candidates are read from and which
    // change them: the scene's links of the kind and the objects of the kind
    // in the scene modes, the types in the type modes, the set-up's or
    // pay-off's links and the objects in their kind modes; none in the others.
    std::vector<int> followedTables() const;
    bool isEditable() const { return !isKindMode(); }

    // The caption's key ("" keeps the bar's own), the add button's and the
    // combo box's tool tip keys and the info key of the mode.
    QString captionKey() const;
    QString addToolTipKey() const;
    QString comboToolTipKey() const;
    QString infoKey() const;

    QStringList rows() const { return m_rows; }
    int selected() const { return m_selected; }
    // The key of the record behind a row; "" in the kind modes and out of range.
    QString uuidAt(int index) const;
    // The row of the record of the key; -1 when it is not listed.
    int indexOf(const QString &uuid) const;
    // A row chosen: a board mode tells the owner; a set-up or pay-off kind
    // mode shows the add button only when an object of the kind is left.
    void select(int index);
    bool addButtonShown() const { return m_addShown; }
    bool addButtonEnabled() const { return m_addEnabled; }
    // A board mode that found no board shows the not-on-boards label.
    bool notOnBoards() const { return isBoardMode() && m_rows.isEmpty(); }

    // The add button: the owner's call for the chosen row, or the message
    // shown instead (nothing of the kind, or nothing of it left).
    std::optional<Message> add();

    // The add-new type question (nothing for a mode that takes no new
    // types), whether a live type of the title exists as the mode's list
    // compares titles, the add (one undo step; selects the new row and tells
    // the owner) and the No (the text cleared, row 0 selected).
    std::optional<NewTypeQuestion> newTypeQuestion() const;
    bool typeExists(const QString &title) const;
    std::optional<int> addType(const QString &title);
    void declineType();

    // A board's row: the board's title, or in a single story, when the board
    // is not named exactly like its beat sheet, the beat sheet's title, a
    // slash and the board's title. sheetTitle is the beat sheet's title in a
    // single story; none elsewhere, or when the beat sheet cannot be read.
    static QString boardRowText(const std::optional<QString> &sheetTitle,
                                const QString &boardTitle);

    class Rows;

private:
    bool fillKinds();
    bool fillBoards();
    bool anyLeftOfKind(int kind) const;

    ProjectSession &m_session;
    Story &m_shown;
    AddEntityChooserDelegate *m_delegate;
    int m_mode = 0;
    int m_entityType = 0;
    QString m_entityUUID;
    QString m_sceneCardUUID;
    std::shared_ptr<EditorTypeList> m_types;
    std::unique_ptr<Rows> m_records;
    QStringList m_rows;
    int m_selected = -1;
    bool m_addShown = true;
    bool m_addEnabled = true;
};
