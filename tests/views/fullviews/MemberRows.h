#pragma once

#include "views/fullviews/RelationshipMemberListView.h"

#include <QWidget>

// The card in a row of a relationship's members list, nullptr for none.
inline QWidget *cardOfRow(RelationshipMemberListView &members, int row)
{
    QWidget *shown = members.rowWidgets().at(std::size_t(row));
    for (const char *name :
         {"RelationshipMemberViewController", "RelationshipMemberConflictViewController"}) {
        if (auto *card = shown->findChild<QWidget *>(QLatin1String(name)))
            return card;
    }
    return nullptr;
}
