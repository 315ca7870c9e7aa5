#pragma once

#include "viewmodels/cardlists/DividerForm.h"
#include "viewmodels/editors/AddEntityChooser.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/common/PopoverEditor.h"

#include <QPointer>

#include <functional>
#include <optional>

class CardListView;
class ProjectSession;
class SectionHost;
class QWidget;
class Story;

// What a full view does with the calls of its add-to-entity chooser: a note,
// fact or tracking entry of the chosen type added to its list, or a
// relationship of the chosen type with the shown object as a member (both as
// a divider's add request); an object of the chosen kind linked or made a
// member (the kind modes); a character, thing or relationship linked to the
// scene (by the mode, 21 to 23, and the object's key); the chosen board
// shown; and its list read again after a type was added in the bar. A call
// without a handler does nothing.
//
// It also keeps the chooser of a host's tab (show, drop), which it answers.
class ChooserHandlers final : public AddEntityChooserDelegate
{
public:
    ChooserHandlers() = default;
    // The tab's chooser stops calling these handlers.
    ~ChooserHandlers() override;
    ChooserHandlers(const ChooserHandlers &) = delete;
    ChooserHandlers &operator=(const ChooserHandlers &) = delete;

    // Shows a fresh chooser of the mode in parent for the object of the key
    // (its entity UUID and scene card UUID), or none for mode 0; the chooser
    // shown stays when it offers the same types, which are the kind's and do
    // not change with the object. placed lays the host out once the new
    // chooser is there and before it is filled, since a board mode tells
    // its first board at once. A read-only file's chooser is disabled.
    void show(ProjectSession &session, Story &shownStory, QWidget *parent, int mode,
              int entityType, const QString &uuid, const std::function<void()> &placed);
    // Ends the tab's chooser and lets its view go (later: its own answer may
    // have led here).
    void drop();
    AddEntityNoteViewController *chooser() const { return m_chooser; }

    std::function<void(const DividerAddRequest &request)> addAnnotation;
    std::function<void(int kind)> addOfKind;
    std::function<void(int mode, const QString &uuid)> addToScene;
    std::function<void(const Board &board)> boardChosen;
    std::function<void()> typeAdded;
    // The chooser's advice button: the advice window of the identifier.
    std::function<void(const QString &identifier)> adviceWanted;

    void addEntityNoteOfType(const QString &uuid) override;
    void addEntityFactOfTopic(const QString &uuid) override;
    void addEntityTrackingOfType(const QString &uuid) override;
    // The request carries the type and the chooser's entity type as the
    // member's; the owner names the member.
    void addRelationshipOfType(const QString &uuid, int entityType) override;
    void addRelationshipMemberOfType(int kind) override { ofKind(kind); }
    void addSetupEntityOfType(int kind) override { ofKind(kind); }
    void addPayoffEntityOfType(int kind) override { ofKind(kind); }
    void addCharacterToScene(const QString &uuid) override
    {
        toScene(AddEntityChooser::SceneCharacters, uuid);
    }
    void addThingToScene(const QString &uuid) override
    {
        toScene(AddEntityChooser::SceneThings, uuid);
    }
    void addRelationshipToScene(const QString &uuid) override
    {
        toScene(AddEntityChooser::SceneRelationships, uuid);
    }
    void boardSelected(const Board &board) override
    {
        if (boardChosen)
            boardChosen(board);
    }
    void addedEntityNoteType(const QString &) override { added(); }
    void addedRelationshipType(const QString &) override { added(); }
    void addedEntityFactTopic(const QString &) override { added(); }
    void addedEntityTrackingType(const QString &) override { added(); }

    // Adds the annotation to the list's object as one step; the editor of
    // the new annotation to open, or none when nothing was added.
    static std::optional<EditRequest> addTo(CardListView &list, const DividerAddRequest &request);
    // A divider's add button in a full view's list of one object's notes,
    // facts, tracking entries or attachments: the annotation of the type
    // headed is added as one step and edit is told its editor to open; an
    // attachment's file is the one the writer picks in the open panel first.
    // An editor open in the window ends first (one that stays keeps it: no
    // panel, nothing added). Nothing is told once context has gone; the
    // other kinds add nothing here.
    static void addFromDivider(CardListView &list, const DividerAddRequest &request,
                               SectionHost &host, QObject *context,
                               std::function<void(const EditRequest &request)> edit);

private:
    void annotation(DividerAddRequest::Kind kind, const QString &typeUUID, int memberType = 0);
    void ofKind(int kind)
    {
        if (addOfKind)
            addOfKind(kind);
    }
    void toScene(int mode, const QString &uuid)
    {
        if (addToScene)
            addToScene(mode, uuid);
    }
    void added()
    {
        if (typeAdded)
            typeAdded();
    }

    QPointer<AddEntityNoteViewController> m_chooser;
};
