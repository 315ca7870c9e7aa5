#pragma once

#include "views/common/PopoverEditor.h"

class SectionHost;

// The maker of a project window's popup editors, handed to its EditPopovers:
// the note editor for the note kinds of a request, the attachment editor for
// an attachment or an object's link to one, the link editor for a set-up's or
// pay-off's link to an object, and the member and conflict editors of a
// relationship member, on the window's project and shown story as they are
// when the request comes. nullptr for a request
// without a loaded project, for a record that cannot be read and for the
// kinds it does not make.
EditorFactory makeEditorFactory(SectionHost &host);
