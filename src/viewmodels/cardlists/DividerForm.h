#pragma once

#include "viewmodels/cardlists/CardListRow.h"

#include <QString>

class Story;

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
    // Points the title's designed size grows by (the act, board, story-group
    // and member-story headings are 2 points larger).
    qreal titleGrowth = 0;
    // A board whose title is not its beat sheet's shows both, one a line.
    bool twoLines = false;

    // The row's form; project looks up a board's beat sheet, storyFileType is
    // the shown story's (1 a single story, 2 a TV series ...).
    static DividerForm of(const CardListRow &row, Story *project = nullptr,
                          qint64 storyFileType = 1);
    // The theme colour kind of an entity type's objects (1 character 3 ...
    // 7 scene card 9, 8 beat 2); 0 for any other type.
    static int themeKindForEntityType(qint64 entityType);

    // The designed height of a divider, of one with a two-line title
    // (heightVariant kTwoLineVariant); it scales once from this, by the zoom,
    // and always spans the list's width.
    static constexpr qreal kDesignedHeight = 44.0;
    static constexpr qreal kTwoLineHeight = 46.0;
    static constexpr int kTwoLineVariant = 1;
    static qreal height(qreal zoom, int variant = 0)
    {
        return (variant == kTwoLineVariant ? kTwoLineHeight : kDesignedHeight) * zoom;
    }
    // The width the title is fitted to in a divider of that width and height:
    // right of the dot for the type kinds, 5 points in from each side for the others.
    qreal titleWidth(qreal width, qreal height) const
    {
        return showsDot ? width - (height / 2 + 15) - 5 : width - 10;
    }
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
