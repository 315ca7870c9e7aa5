#pragma once

#include "viewmodels/cardlists/DividerForm.h"
#include "viewmodels/editors/AddEntityChooser.h"
#include "views/notes/PopoverEditor.h"

#include <functional>
#include <optional>

class CardListView;

// What a full view does with the calls of its add-to-entity chooser: a note,
// fact or tracking entry of the chosen type added to its list, an object of
// the chosen kind linked or made a member (the kind modes), and its list read
// again after a type was added in the bar. A call without a handler does
// nothing.
class ChooserHandlers final : public AddEntityChooserDelegate
{
public:
    std::function<void(const DividerAddRequest &request)> addAnnotation;
    std::function<void(int kind)> addOfKind;
    std::function<void()> typeAdded;

    void addEntityNoteOfType(const QString &uuid) override;
    void addEntityFactOfTopic(const QString &uuid) override;
    void addEntityTrackingOfType(const QString &uuid) override;
    void addRelationshipMemberOfType(int kind) override { ofKind(kind); }
    void addSetupEntityOfType(int kind) override { ofKind(kind); }
    void addPayoffEntityOfType(int kind) override { ofKind(kind); }
    void addedEntityNoteType(const QString &) override { added(); }
    void addedEntityFactTopic(const QString &) override { added(); }
    void addedEntityTrackingType(const QString &) override { added(); }

    // Adds the annotation to the list's object as one step; the editor of
    // the new annotation to open, or none when nothing was added.
    static std::optional<EditRequest> addTo(CardListView &list, const DividerAddRequest &request);

private:
    void annotation(DividerAddRequest::Kind kind, const QString &typeUUID);
    void ofKind(int kind)
    {
        if (addOfKind)
            addOfKind(kind);
    }
    void added()
    {
        if (typeAdded)
            typeAdded();
    }
};
