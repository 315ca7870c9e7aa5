#pragma once

#include "viewmodels/cardlists/CardListRow.h"

#include <QString>

// What a divider row shows and what its add button asks for, from its row:
// widget-free, so the title, colours, dot and add request are checked
// without a widget.
struct DividerForm {
    QString title;
    // The theme colour kind (2 board, 3 character ... 8 pay-off, 10 and 11 a
    // one-page and a multi-page section), kActColours the act colours, 0 none.
    static constexpr int kActColours = -1;
    int themeKind = 0;
    bool showsDot = false;      // the type kinds: a dot in the type's colour
    QString dotColorText;       // "r|g|b|a"
    QString toolTipKey;
    bool showsAdd = false;

    static DividerForm of(const CardListRow &row);

    // The designed height of a divider; it scales once from this, by the
    // zoom, and always spans the list's width.
    static constexpr qreal kDesignedHeight = 44.0;
    static qreal height(qreal zoom) { return kDesignedHeight * zoom; }
};

// What a divider's add button asks the window to add.
struct DividerAddRequest {
    enum class Kind {
        None, CharacterOfType, RelationshipOfType, Location, Thing, Setup, Payoff,
        // An annotation of the list's object, of the type headed.
        NoteOfType, FactOfTopic, TrackingOfType, AttachmentOfType,
    };
    Kind kind = Kind::None;
    QString typeUUID;           // the type headed, for the type kinds
    QString memberUUID;         // relationships of one object: that object
    int memberEntityType = 0;

    static DividerAddRequest of(const CardListRow &row, const QString &entityUUID,
                                int entityType);
    bool operator==(const DividerAddRequest &) const = default;
};
