#pragma once

#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/CardListSource.h"

#include <QString>

#include <vector>

class ProjectSession;
class Story;

// What the rows of one card list carry when dragged, which drops the list
// takes and what a drop writes. This list's own rows move and their records
// take their new sort orders (and types) in one undo step "Reorder"; board
// cards and sequences from another view move into the holding area or onto
// the board list (BoardListDrops). Nothing is registered when nothing
// changed. The list follows the rows a drop wrote, as any list does.
class CardListDrops
{
public:
    // What a drop did.
    struct Outcome {
        bool taken = false;         // false: refused, or a write failed (nothing kept)
        bool readAgain = false;     // the step could not be registered: read the list again
        bool orderChanged = false;  // a plain list's records took other sort orders
    };

    // The rows are the list's, as shown now.
    CardListDrops(ProjectSession &session, Story &shownStory, const CardListSource &source,
                  const std::vector<CardListRow> &rows);

    QString dragString(int row) const;
    bool canDrop(const CardListDrag::DropQuery &query) const;
    Outcome drop(const CardListDrag::DropQuery &query) const;

private:
    CardListDrag::ListInputs listInputs() const;
    CardListDrag::RowFacts rowFacts() const;
    Outcome reorder(const CardListDrag::DropQuery &query) const;
    Outcome renumberStories(const std::vector<CardListRow> &inNewOrder) const;

    ProjectSession &m_session;
    Story &m_shown;
    const CardListSource &m_source;
    const std::vector<CardListRow> &m_rows;
};
