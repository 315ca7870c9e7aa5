#pragma once

#include "viewmodels/cardlists/CardListRow.h"

#include <QtGlobal>

class ProjectSession;
class QWidget;
class Story;

// What a row widget is shown with besides its row: the project, the story on
// show and its session (for observers and edits), and the list's zoom.
struct CardRowContext {
    Story *project = nullptr;
    Story *shownStory = nullptr;
    ProjectSession *session = nullptr;
    double zoom = 1.0;
    bool showToolTips = false;      // the user's preference for tool tips
};

// A widget that shows one row of a card list (CardListView) and, for the
// cards, one card of a board. The list makes row widgets only for the rows in
// view and reuses them: a widget is configured for one row, cleared when the
// row scrolls out or goes away, and configured again for another row of the
// same kind.
class CardRowWidget
{
public:
    virtual ~CardRowWidget() = default;

    // The widget itself; the list parents and places it.
    virtual QWidget *widget() = 0;

    // Shows the row: takes what it needs of row.record, starts the observers
    // it needs (with the widget as context object) and lays itself out at
    // the context's zoom. Called on a new widget and on a reused one, which
    // was cleared first.
    virtual void configure(const CardListRow &row, const CardRowContext &context) = 0;

    // Gives up what configure took: observers stopped, labels and references
    // dropped, so that a cleared widget shows and pins nothing.
    virtual void clear() = 0;

    // Drawn as selected or not; rows are not selected unless the list says so.
    virtual void setSelected(bool selected) { Q_UNUSED(selected); }

    // The height the widget laid itself out at for its row, once configured
    // at the list's width: a card whose texts run longer than its kind's
    // height answers more, and the list gives its row that height. 0 keeps
    // the factory's height.
    virtual qreal laidOutHeight() const { return 0; }
};

// Makes the row widgets of a list and answers their heights. A height is a
// pure function of the row's kind, its variant, the width and the zoom: the
// list asks it without a widget and caches the answer per those four, so a
// zoom starts from the unzoomed size every time and never compounds. A row
// whose widget laid itself out taller or shorter takes that height once it
// has been shown (CardRowWidget::laidOutHeight).
class CardRowFactory
{
public:
    virtual ~CardRowFactory() = default;

    // A new widget of the kind, parented to parent.
    virtual CardRowWidget *createRow(CardRowKind kind, QWidget *parent) = 0;

    // The height in points of a row of the kind and variant at width points
    // and zoom (1.0 for 100 per cent).
    virtual qreal rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const = 0;
};
