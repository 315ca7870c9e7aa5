#pragma once

#include "core/WindowKinds.h"

#include <array>

// The points in which the full views of the story-world objects differ: the
// frame (FullViewPresenter and the frame view) is the same for every view,
// and each view is these values and its layout.
struct FullViewTraits {
    // One text field below the name: its label, placeholder and the column
    // of the record it edits.
    struct Field {
        const char *objectName;     // "txtPurpose"
        const char *labelKey;
        const char *placeholderKey;
        // The advice button in front of the label, and the identifier of
        // its advice; none without a button.
        const char *adviceName = nullptr;
        const char *adviceIdentifier = nullptr;
    };

    // The record: its entity type (1 character, 2 location, 3 thing, 4
    // relationship) and full-view type.
    int entityType;
    FullViewKind kind;
    // The window title, "%1 - <kind> - %2" with the story's and the object's titles.
    const char *windowTitleFormat;
    // The story setting of the tab last shown.
    const QString *lastTabKey;
    // Undo titles: the name, the other fields.
    const char *nameUndoKey;
    const char *fieldsUndoKey;
    // The name's alerts: a duplicate (title, message), the rename hint's message.
    const char *nameAlertTitleKey;
    const char *nameExistsKey;
    const char *renameHintKey;
    // Leaving with a blank name: the title, the message for a named record and
    // the delete question for a record that never had a name.
    const char *blankTitleKey;
    const char *blankNameKey;
    const char *blankDeleteKey;
    // The name field's label and the four fields under it.
    const char *nameLabelKey;
    std::array<Field, 4> fields;
    // The boards tab's list of the object's board cards.
    int boardsDisplayType;
    // The picture shown without a primary image.
    const char *placeholderImage;
    // The theme type of the root view and the list column.
    int themeType;
    // Search-hit field codes: the name's, the four fields' following it.
    int firstFieldCode;
    // How far above the list column's bottom the history field ends.
    int historyBottomInset;
    // A tab of the frame's strip the kind does not have (-1: none); the kind's
    // stored tab numbers skip it.
    int missingTab = -1;

    static const FullViewTraits &thing();
    static const FullViewTraits &sceneLocation();
    static const FullViewTraits &character();
    static const FullViewTraits &relationship();
};
