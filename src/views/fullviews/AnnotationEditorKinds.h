#pragma once

#include "viewmodels/cardlists/CardListActivation.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "views/cards/CardViewController.h"
#include "views/common/PopoverEditor.h"

#include <QString>

#include <optional>

class Story;

// Which popup editor a full view's list asks for: by the record class of a
// double-clicked row, by the target of a card's edit button, for the link
// just added to a scene (the list's display type, 21 to 23) and for an
// annotation just added (a note, fact or tracking entry). None for rows and
// cards whose editor a full view does not open.
namespace AnnotationEditorKinds {

std::optional<EditRequest::Kind> ofRecordClass(const QString &recordClass);
std::optional<EditRequest::Kind> ofCardTarget(CardViewController::Target target);
std::optional<EditRequest::Kind> ofSceneLinkList(int displayType);
std::optional<EditRequest::Kind> ofAddRequest(DividerAddRequest::Kind kind);

// The request for the editor of the record.
EditRequest request(EditRequest::Kind kind, const QString &uuid, bool isNew = false);

// What a row's double click or a card's edit button in a full view's list
// asks for: an editor in the full view's window, or another full view.
struct ListAction {
    std::optional<EditRequest> edit;
    std::optional<FullViewKind> open;
    QString uuid;               // of the full view to open
};
ListAction ofActivation(const CardListActivation &activation);
// The edit button of a board card, label or sequence, or of a card's tracking
// entry, in a full view's boards tab: a scene card's and a sequence's full
// view, the editor of the other cards, labels and entries; nothing for a
// record no longer there.
ListAction ofBoardCard(Story &project, CardViewController::Target target, const QString &uuid);

} // namespace AnnotationEditorKinds
