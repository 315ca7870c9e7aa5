#pragma once

#include "viewmodels/cardlists/CardListActivation.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/common/CardRowWidget.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPoint>
#include <QPointer>

#include <map>
#include <optional>
#include <vector>

class QMimeData;

// A vertically scrolling list of cards over a CardListModel. It makes row
// widgets only for the rows in view and, once it has scrolled, a margin
// around them, and reuses them: a row that scrolls out is cleared and its
// widget waits for the next row of its kind. Row heights come from the factory's pure function, cached
// per kind, variant, width and zoom, so measuring again never rescales.
//
// The list keeps its place: before the model resets it stores the first
// visible row's fraction in the list's scroll setting, and after the reset
// it scrolls to the stored fraction of its new height.
//
// Rows are dragged as their object strings; drops above a row are put to the
// model, which decides and writes. A double click on a row asks the model
// what it opens; dividers open nothing. A click selects a row only in the
// lists that choose a set-up or pay-off and in the filter check boxes, and
// the selection is acted on at once. A divider's add button asks for an
// add. The list registers no undo step itself.
class CardListView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CardListView(CardRowFactory &factory, QWidget *parent = nullptr);
    ~CardListView() override;

    void setModel(CardListModel *model);
    CardListModel *model() const { return m_model; }

    // Lays every row out again: after the width or the zoom changed.
    void refreshList();
    // Whether rows show their tool tips (the user's preference).
    void setShowToolTips(bool show);
    // The theme background of the list, by the entity type of the object it
    // shows: 8 (a beat) the beats background, 1 to 6 that kind's background.
    // A list without such an object keeps its own background. Runs again at
    // every theme change and every rebuild; the rows recolour themselves.
    void themeChanged();
    static int themeContainerOfEntityType(int entityType);

    // Rows and places in viewport coordinates.
    int rowAt(int y) const;
    QRect rowRect(int row) const;
    int firstVisibleRow() const;
    qreal contentHeight() const;
    // The widget showing the row, none while the row is out of view.
    CardRowWidget *rowWidget(int row) const;
    // Every row widget made so far (shown or waiting for reuse).
    int createdWidgetCount() const { return m_created; }

    // The mime data of a drag of the row (none for a row that cannot be
    // dragged); the drag counts as this list's until endRowDrag.
    QMimeData *beginRowDrag(int row);
    void endRowDrag();

    // While a popup editor of a row is open, the rest of the window is
    // covered: a translucent view (black at 64 of 255) over content, above
    // its other children. A second cover while covered does nothing. The
    // window is told to refuse closing while covered.
    void coverWindow(QWidget *content);
    void uncoverWindow();
    bool isCoveringWindow() const { return !m_cover.isNull(); }
    Q_SIGNAL void preventClosingChanged(bool prevent);

    // Selects the row as a click on it does, where the list selects rows
    // (CardListModel::select): a chosen set-up or pay-off is reported, ticks
    // show in their rows; no row stays selected.
    void selectRow(int row);
    Q_SIGNAL void setupSelected(const QString &setupUUID);
    Q_SIGNAL void payoffSelected(const QString &payoffUUID);

    Q_SIGNAL void activated(const CardListActivation &activation);
    Q_SIGNAL void addRequested(const DividerAddRequest &request);

protected:
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Shown {
        CardRowKind kind;
        CardRowWidget *widget;
        const BaseDatabaseObject *record;
    };

    void modelAboutToReset();
    void modelWasReset();
    void relayout();
    void releaseAllRows();
    // The rows moved: widgets stay with their records and only move.
    void rowsMoved();
    void releaseRow(int row);
    // Rows from `from` on moved by `by` rows, as rows went or came before them.
    void shiftRows(int from, int by);
    // Hides the spare widgets still shown.
    void hideSpareRows();
    void placeRows();
    CardRowWidget *takeWidget(CardRowKind kind);
    CardRowContext context() const;
    qreal heightOf(int row);
    // Configures the widget for the row at the list's width; true when the
    // row's height changed with what the widget laid itself out at.
    bool configureRow(int row, CardRowWidget *widget);
    void watchTree(QWidget *widget);
    // A shown row's widget that laid itself out at another height (its card
    // bound again by its follower, a link added to it) is measured at it and
    // the rows under it move, on the next turn of the event loop.
    void remeasureLater();
    void remeasureRows();
    bool handleMouse(QEvent *event, const QPoint &viewportPos);
    int dropRowAt(int y) const;
    bool answerDrag(QDropEvent *event, bool dropping);

    CardRowFactory &m_factory;
    QPointer<CardListModel> m_model;
    QPointer<QWidget> m_cover;
    std::vector<qreal> m_tops;              // top of each row; one more entry: the end
    std::map<int, Shown> m_shown;           // rows with a widget, by row
    // While the rows are placed after a move: the widgets that showed a
    // record, to show it again in its new row.
    QHash<const BaseDatabaseObject *, Shown> m_moved;
    QHash<int, std::vector<CardRowWidget *>> m_spare;
    QHash<QWidget *, CardRowWidget *> m_rowOfWidget;
    QHash<quint64, qreal> m_heights;        // by kind, variant, width and zoom
    // The heights rows' widgets laid themselves out at, by record, for the
    // width and zoom they were measured at.
    QHash<const BaseDatabaseObject *, qreal> m_measured;
    int m_measuredWidth = -1;
    qreal m_measuredZoom = 0;
    int m_remeasures = 0;                   // nested relayouts after measuring
    bool m_remeasureQueued = false;
    int m_created = 0;
    bool m_showToolTips = false;
    std::optional<std::pair<int, int>> m_dragRange;
    int m_pressRow = -1;
    bool m_scrolled = false;                // scrolled once: the margin's rows are made too
    QPoint m_pressPos;
};
