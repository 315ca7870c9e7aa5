#pragma once

#include "viewmodels/cardlists/CardListRow.h"

#include <QSet>
#include <QString>

#include <vector>

struct MatchedChanges;

// How a card list read again after a change differs from the rows shown,
// widget-free: the model announces the rows that went, came or moved as the
// plan says, so that its view keeps its scroll place and its cards.
struct CardListRowChanges {
    enum class Kind {
        Reset,          // the rows cannot be matched in order: the list is shown anew
        Moved,          // the same rows in another order: one layout change
        InPlace,        // the rows that stay keep their order; others leave or arrive
    };
    Kind kind = Kind::Reset;
    // Moved: for each row read, its place among the rows shown.
    std::vector<int> from;
    // InPlace: the places of the shown rows that went, last first, then
    // those of the rows read that came, first first.
    std::vector<int> removed;
    std::vector<int> inserted;
    // Moved and InPlace: the rows read whose records or texts changed.
    std::vector<int> changed;

    // What a change touched, for the rows that show it.
    struct Touched {
        QSet<QString> updated;      // keys of rows updated, inserted or restored
        // A change of what every row is drawn with (the list's object or
        // beat sheet, the pictures): every row shows again.
        bool everyRow = false;
    };
    static Touched touched(const MatchedChanges &changes, const QString &entityUUID,
                           const QString &beatSheetUUID);

    // The plan from the rows shown to the rows read.
    static CardListRowChanges between(const std::vector<CardListRow> &shown,
                                      const std::vector<CardListRow> &read,
                                      const Touched &touched);
};
