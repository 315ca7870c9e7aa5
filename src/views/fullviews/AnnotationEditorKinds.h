#pragma once

#include "viewmodels/cardlists/DividerForm.h"
#include "views/cards/CardViewController.h"
#include "views/notes/PopoverEditor.h"

#include <QString>

#include <optional>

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

} // namespace AnnotationEditorKinds
