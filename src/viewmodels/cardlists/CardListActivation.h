#pragma once

#include "core/WindowKinds.h"
#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/CardListSource.h"

#include <QString>

// What a double click on a row of a card list opens. Divider and header rows
// open nothing.
struct CardListActivation {
    enum class Action {
        None,
        FullView,               // the object's full view: kind, uuid (and beat sheet)
        OpenStoryGroupStory,    // a member story of a series, by uuid
        EditChapter,            // the chapter title editor of a novel's chapter
        EditAnnotation,         // the editor of a note, fact, tracking entry, attachment
                                // or scene link: recordClass, uuid
        OpenBoardObject,        // a card, label or sequence of a board list: what the
                                // canvas opens on a double click (recordClass, uuid)
    };
    Action action = Action::None;
    FullViewKind kind = FullViewKind::Beat;
    QString uuid;
    QString beatSheetUUID;
    QString recordClass;

    bool operator==(const CardListActivation &) const = default;

    // What a double click on the row of the list opens; storyFileType is the
    // shown story's (4 a novel, whose member stories are chapters).
    static CardListActivation of(const CardListSource &source, const CardListRow &row,
                                 int storyFileType);
};
