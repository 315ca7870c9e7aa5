#pragma once

#include "viewmodels/notes/NotesBoardLayout.h"

// A column heading of the given kind and type at x, 250 points wide, as the
// column layouts make them at 100 %.
inline NotesBoardLayout::Column notesColumn(NotesBoardLayout::Kind kind, const char *type, qreal x,
                                            int tag = 0)
{
    NotesBoardLayout::Column column;
    column.kind = kind;
    column.typeUUID = QString::fromLatin1(type);
    column.label = QRectF(x, 2, 250, 22);
    column.tag = tag;
    return column;
}
